/*
 * Builds the small version window: a grey, fixed-size panel with a one-entry menu bar and two
 * labels, the program's description and its version line. Both the menu entry and Escape close it
 * through the screen host held in the context, which also writes its position, so closeEvent only
 * accepts.
 */
#include "shell/form_version.h"

#include "platform/window_placement.h"
#include "shell/app_context.h"
#include "shell/form_menu.h"
#include "shell/screen_host.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace shell {

Form_version::Form_version(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(u"Form_version"_s);
    setWindowTitle(u"  Version"_s);
    // Setting the window colour alone is not enough; autoFillBackground makes the widget paint its
    // own background, so the grey actually shows.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    setAutoFillBackground(true);

    auto *bar = new QMenuBar(this);
    bar->setNativeMenuBar(false);
    QAction *back = bar->addAction(u"戻る"_s);
    back->setObjectName(u"menu_back"_s);
    connect(back, &QAction::triggered, this, [this] { m_ctx.host->close(this); });
    // The window itself takes the keyboard (it has no control that could),
    // so that its Escape shortcut works.
    setFocusPolicy(Qt::StrongFocus);
    // Escape closes the window as 戻る does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // This context limits Escape to when this window or one of its children has the focus, so
    // Escape pressed in another screen does not close it.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { m_ctx.host->close(this); });

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->setContentsMargins(30, 20, 30, 24);
    layout->setSpacing(12);

    auto *what = new QLabel(u"ボウリング データ入力・統計"_s, this);
    what->setObjectName(u"Label1"_s);
    QFont f = what->font();
    f.setPointSize(12);
    what->setFont(f);
    // The same QFont object is reused, so the title starts from the 12-point font and becomes
    // 16-point bold.
    auto *title = new QLabel(versionText(), this);
    title->setObjectName(u"Label2"_s);
    f.setPointSize(16);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(what);
    layout->addWidget(title);
    // The size is fixed at the layout's preferred size, widened to at least 320 pixels; the height
    // stays the layout's own.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

QString Form_version::versionText(int major, int minor, int revision)
{
    return u"ピノラ Pinora Ver "_s + QString::number(major) + u"."_s + QString::number(minor)
        + QString::number(revision);
}

QString Form_version::versionText()
{
    // The three parts come from the build's PINORA_VERSION_MAJOR, PINORA_VERSION_MINOR and
    // PINORA_VERSION_PATCH macros.
    return versionText(PINORA_VERSION_MAJOR, PINORA_VERSION_MINOR, PINORA_VERSION_PATCH);
}

void Form_version::closeEvent(QCloseEvent *event)
{
    // Its position is written by the screen host that opened it.
    event->accept();
}

} // namespace shell
