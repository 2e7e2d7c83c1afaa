#include "entry/form_info.h"

#include "shell/screen_host.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace entry {

Form_INFO::Form_INFO(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"Form_INFO"_s);
    setWindowTitle(caption());

    auto *bar = new QMenuBar(this);
    bar->setNativeMenuBar(false);
    QAction *off = bar->addAction(u"閉じる(&X)"_s);
    off->setObjectName(u"menu_off"_s);
    connect(off, &QAction::triggered, this, &Form_INFO::closeInfo);

    Txt_INFO = new QPlainTextEdit(this);
    Txt_INFO->setObjectName(u"Txt_INFO"_s);
    Txt_INFO->setReadOnly(true);
    Txt_INFO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Txt_INFO->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Txt_INFO->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font = Txt_INFO->font();
    font.setPointSize(11);
    Txt_INFO->setFont(font);
    Txt_INFO->setFixedSize(700, 280);

    auto *ok = new QPushButton(u"閉じる (&C)"_s, this);
    ok->setObjectName(u"Cmd_OK"_s);
    ok->setMinimumSize(120, 30);
    connect(ok, &QPushButton::clicked, this, &Form_INFO::closeInfo);
    // Escape closes the window as 閉じる does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &Form_INFO::closeInfo);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addWidget(Txt_INFO);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setFixedSize(sizeHint());
}

Form_INFO::~Form_INFO() = default;

QString Form_INFO::caption()
{
    return u"入力情報"_s;
}

QWidget *Form_INFO::frame()
{
    // The frame the screen host put it in, else the window itself.
    return parentWidget() ? parentWidget() : this;
}

bool Form_INFO::isShown()
{
    return frame()->isVisible();
}

void Form_INFO::showText(const QString &text)
{
    QWidget *target = frame();
    // Line breaks are CR LF; the box breaks lines at LF only.
    QString shown = text;
    shown.replace(u"\r\n"_s, u"\n"_s);
    shown.replace(u'\r', u'\n');
    Txt_INFO->setPlainText(shown);
    Txt_INFO->moveCursor(QTextCursor::Start);
    target->show();
    target->raise();
    if (target != this) show();
}

QString Form_INFO::text() const
{
    return Txt_INFO->toPlainText();
}

void Form_INFO::closeInfo()
{
    Txt_INFO->clear();
    // Hidden through the screen host, which hands the keyboard back to the
    // sheet under it.
    if (m_host)
        m_host->hide(this);
    else
        frame()->hide();
}

void Form_INFO::closeEvent(QCloseEvent *event)
{
    // Closed as a window of its own: the text goes and the window only hides.
    Txt_INFO->clear();
    QWidget::closeEvent(event);
}

} // namespace entry
