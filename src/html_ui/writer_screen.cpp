/*
 * The shared widgets and menus of a page writer screen, built once in the constructor around a
 * WriterController that holds the texts, the output file and すぐ表示. Edits flow from each control
 * into the controller as the user types, while showWriterState copies the controller back into the
 * controls after loading and after the save dialog. Every write request goes through ok() into the
 * subclass's writePage(), and writeWith lets that page be written with the host's wait banner
 * around it. A close event unloads the screen once, so br_open is stored.
 */
#include "html_ui/writer_screen.h"

#include "html_ui/form_html_color.h"
#include "shell/app_context.h"
#include "shell/browser_launch.h"
#include "shell/form_wait.h"
#include "shell/screen_host.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace html_ui {

WriterScreen::WriterScreen(shell::AppContext &ctx, WriterSpec spec, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_spec(std::move(spec)),
      m_writer(ctx.desktop, ctx.store, ctx.settings, ctx.programDir)
{
    setObjectName(m_spec.key);
    setWindowTitle(m_spec.caption);
    // The controller loads before build() and showWriterState(), so the controls open with the
    // stored すぐ表示 and file; build() must precede showWriterState() because that dereferences the
    // control pointers.
    m_writer.load(m_spec.defaultFileName);
    build();
    showWriterState();
}

void WriterScreen::build()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    bar->setGeometry(0, 0, kWidth, 22);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    menu_save = file->addAction(u"出力する(&S)"_s);
    menu_save->setObjectName(u"menu_save"_s);
    connect(menu_save, &QAction::triggered, this, &WriterScreen::ok);
    file->addSeparator();
    menu_end = file->addAction(m_spec.quitMenuCaption);
    menu_end->setObjectName(u"menu_end"_s);
    connect(menu_end, &QAction::triggered, this, &WriterScreen::closeScreen);
    menu_color = bar->addAction(u"色指定(&C)"_s);
    menu_color->setObjectName(u"menu_color"_s);
    connect(menu_color, &QAction::triggered, this, &WriterScreen::openColours);
    if (!m_spec.helpWord.isEmpty()) {
        QAction *help = bar->addAction(u"ヘルプ(&H)"_s);
        help->setObjectName(u"menu_help"_s);
        connect(help, &QAction::triggered, this,
                [this] { shell::BrowserLaunch::openHelp(m_ctx, m_spec.helpWord); });
    }

    // Four captions for the four slots of m_captions: 0 and 1 label the line edits, 2 the
    // description box and 3 the file box.
    const QString captions[] = { u"ＨＴＭＬ ヘッダ"_s, u"ＨＴＭＬ タイトル"_s, u"説明文"_s,
                                 u"ＨＴＭＬ ファイルネーム"_s };
    for (std::size_t i = 0; i < m_captions.size(); ++i) {
        m_captions[i] = new QLabel(captions[i], this);
        m_captions[i]->setObjectName(u"Label_jofo("_s + QString::number(i) + u')');
    }
    // Only two line edits exist, so only captions 0 and 1 get their buddies here; 2 and 3 are
    // paired below.
    for (std::size_t i = 0; i < Txt_jofo.size(); ++i) {
        Txt_jofo[i] = new QLineEdit(this);
        Txt_jofo[i]->setObjectName(u"Txt_jofo("_s + QString::number(i) + u')');
        m_captions[i]->setBuddy(Txt_jofo[i]);
    }
    // textEdited fires only for the user's typing, not for setText, so showWriterState never
    // writes back into the controller through these.
    connect(Txt_jofo[0], &QLineEdit::textEdited, this, [this](const QString &t) { m_writer.texts().header = t; });
    connect(Txt_jofo[1], &QLineEdit::textEdited, this, [this](const QString &t) { m_writer.texts().title = t; });
    Txt_jofo2 = new QPlainTextEdit(this);
    Txt_jofo2->setObjectName(u"Txt_jofo(2)"_s);
    Txt_jofo2->setTabChangesFocus(true);
    m_captions[2]->setBuddy(Txt_jofo2);
    connect(Txt_jofo2, &QPlainTextEdit::textChanged, this,
            [this] { m_writer.texts().description = Txt_jofo2->toPlainText(); });

    Txt_file = new QLineEdit(this);
    Txt_file->setObjectName(u"Txt_file"_s);
    m_captions[3]->setBuddy(Txt_file);
    connect(Txt_file, &QLineEdit::textEdited, this, [this](const QString &t) { m_writer.setFilePath(t); });
    // Enter writes only when the spec allows it and under the same enabled state that ok() checks.
    connect(Txt_file, &QLineEdit::returnPressed, this, [this] {
        if (m_spec.enterWrites && Cmd_OK->isEnabled())
            ok();
    });
    cmd_filename = new QPushButton(u"HTMLファイル　場所と名前の指定"_s, this);
    cmd_filename->setObjectName(u"cmd_filename"_s);
    connect(cmd_filename, &QPushButton::clicked, this, &WriterScreen::chooseFile);

    Chk_open = new QCheckBox(u"すぐ表示"_s, this);
    Chk_open->setObjectName(u"Chk_open"_s);
    connect(Chk_open, &QCheckBox::toggled, this, [this](bool on) { m_writer.setOpenAfterWriting(on); });
    Cmd_color = new QPushButton(m_spec.colorCaption, this);
    Cmd_color->setObjectName(u"Cmd_color"_s);
    connect(Cmd_color, &QPushButton::clicked, this, &WriterScreen::openColours);
    Cmd_OK = new QPushButton(u"Ｏ　Ｋ (&Save)"_s, this);
    Cmd_OK->setObjectName(u"Cmd_OK"_s);
    connect(Cmd_OK, &QPushButton::clicked, this, &WriterScreen::ok);
    Cmd_End = new QPushButton(m_spec.endCaption, this);
    Cmd_End->setObjectName(u"Cmd_End"_s);
    connect(Cmd_End, &QPushButton::clicked, this, &WriterScreen::closeScreen);

    // A top of 30 leaves room below the 22-pixel menu bar.
    placeCommon(30);
}

void WriterScreen::placeCommon(int top)
{
    constexpr int boxX = 176;
    constexpr int boxW = kWidth - boxX - 8;
    // With top 30: header at 30, title at 58, description at 86 (70 high), file at 162,
    // cmd_filename at 190, buttons at 226, giving a fixed size of 560 by 262. Boxes are 376 wide,
    // and Cmd_End ends at 552, keeping the same right margin of 8.
    int y = top;
    for (std::size_t i = 0; i < 2; ++i) {
        m_captions[i]->setGeometry(8, y, boxX - 12, 22);
        Txt_jofo[i]->setGeometry(boxX, y, boxW, 22);
        y += 28;
    }
    m_captions[2]->setGeometry(8, y, boxX - 12, 22);
    Txt_jofo2->setGeometry(boxX, y, boxW, 70);
    y += 76;
    m_captions[3]->setGeometry(8, y, boxX - 12, 22);
    Txt_file->setGeometry(boxX, y, boxW, 22);
    y += 28;
    cmd_filename->setGeometry(boxX, y, 250, 26);
    y += 36;
    Chk_open->setGeometry(8, y + 3, 100, 20);
    Cmd_color->setGeometry(boxX, y, 110, 28);
    Cmd_OK->setGeometry(296, y, 114, 28);
    Cmd_End->setGeometry(418, y, kWidth - 426, 28);
    setFixedSize(kWidth, y + 36);
}

void WriterScreen::setWriteEnabled(bool enabled)
{
    Cmd_OK->setEnabled(enabled);
    menu_save->setEnabled(enabled);
}

void WriterScreen::showWriterState()
{
    const html::PageTexts &t = m_writer.texts();
    // Comparing first leaves an unchanged control alone, so its cursor and undo history survive,
    // and the plain text edit sends no textChanged.
    if (Txt_jofo[0]->text() != t.header)
        Txt_jofo[0]->setText(t.header);
    if (Txt_jofo[1]->text() != t.title)
        Txt_jofo[1]->setText(t.title);
    if (Txt_jofo2->toPlainText() != t.description)
        Txt_jofo2->setPlainText(t.description);
    if (Txt_file->text() != m_writer.filePath())
        Txt_file->setText(m_writer.filePath());
    Chk_open->setChecked(m_writer.openAfterWriting());
}

void WriterScreen::ok()
{
    // Every entry point, not only the button, obeys setWriteEnabled through this check.
    if (!Cmd_OK->isEnabled())
        return;
    writePage();
}

bool WriterScreen::writeWith(const std::function<QByteArray()> &makePage)
{
    return m_writer.write(makePage, busyBanner());
}

std::function<void(bool)> WriterScreen::busyBanner() const
{
    // The lambda holds the host pointer, not this; with no host the banner calls do nothing and
    // the write still runs.
    shell::ScreenHost *host = m_ctx.host;
    return [host](bool busy) {
        if (!host)
            return;
        if (busy)
            host->waitBanner().showNow();
        else
            host->waitBanner().hideNow();
    };
}

void WriterScreen::chooseFile()
{
    // The controls are refreshed only when a path was chosen; a cancel leaves Txt_file as it was.
    if (m_writer.chooseFile())
        showWriterState();
}

void WriterScreen::openColours()
{
    openHtmlColor(m_ctx);
}

void WriterScreen::closeScreen()
{
    // Without a host the widget closes itself, which runs closeEvent and so unload().
    if (m_ctx.host)
        m_ctx.host->close(this);
    else
        close();
}

void WriterScreen::unload()
{
    // Stores すぐ表示 through the controller.
    m_writer.save();
}

void WriterScreen::closeEvent(QCloseEvent *event)
{
    // The flag makes unload() run only once, however many close events arrive.
    if (!m_unloaded) {
        m_unloaded = true;
        unload();
    }
    QWidget::closeEvent(event);
}

} // namespace html_ui
