/*
 * Tests the common writer frame through TestWriter, a WriterScreen whose page is a fixed byte
 * string or a thrown html::WriteError, and the colour screen its colour button opens. Each test
 * opens the writer through the host under key Form_HTML, then drives its buttons, menu actions and
 * file box. It then checks the file on disk, the messages, file dialogs, colour dialogs and
 * commands the scripted desktop recorded, and the settings store. Deferred deletions are flushed
 * before a test checks that a closed screen has left the main window.
 */
#include "html_ui_fixture.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "html/page_error.h"
#include "html_ui/form_html_color.h"
#include "html_ui/writer_screen.h"
#include "shell/form_wait.h"
#include "support/ui_events.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// A writer of the common frame whose page is a fixed text, or a failure.
class TestWriter : public html_ui::WriterScreen
{
public:
    // The spec gives key, caption, position prefix, default file name and end caption; the opening
    // test reads several of them back from the screen.
    explicit TestWriter(shell::AppContext &ctx) : WriterScreen(ctx, spec()) {}
    static html_ui::WriterSpec spec()
    {
        html_ui::WriterSpec s;
        s.key = u"Form_HTML"_s;
        s.caption = u"テスト"_s;
        s.positionPrefix = u"html"_s;
        s.defaultFileName = u"score.htm"_s;
        s.endCaption = u"戻　る (&B)"_s;
        return s;
    }
    // Public so a test can change the page, force a failure and count writePage calls between
    // steps.
    QByteArray page = "<HTML>\r\n";
    bool fail = false;
    int writes = 0;

protected:
    // writeWith gets the page from the lambda, and the screen closes only when it reports success.
    // After a failure the screen stays open for a corrected try, as the failing-page test shows.
    void writePage() override
    {
        ++writes;
        if (writeWith([this] {
                // The error is thrown while the page is being produced, and the old file at the
                // path keeps its bytes, as the failing-page test checks.
                if (fail)
                    throw html::WriteError("unreadable");
                return page;
            }))
            closeScreen();
    }
};

class WriterScreenTest : public html_ui_test::HtmlUiFixture
{
protected:
    TestWriter *openWriter()
    {
        auto *form = new TestWriter(ctx());
        // Opened under the spec's key, so screen(u"Form_HTML") finds it until it closes.
        ctx().host->open(form, { u"Form_HTML"_s, u"html"_s, shell::Frame::Fixed });
        return form;
    }
    QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        // An absent or unreadable file gives empty bytes, so it compares equal to an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(WriterScreenTest, opening_proposes_the_default_file_and_reads_br_open)
{
    // Set before opening, because the check box takes its state from br_open when the screen
    // opens.
    ctx().store.set(u"setting"_s, u"br_open"_s, u"1"_s);
    TestWriter *form = openWriter();
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_file"_s)->text(), programFile(u"score.htm"_s));
    EXPECT_TRUE(child<QCheckBox>(form, u"Chk_open"_s)->isChecked());
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_End"_s)->text(), u"戻　る (&B)"_s);
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_OK"_s)->text(), u"Ｏ　Ｋ (&Save)"_s);
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_color"_s)->text(), u"色指定 (&C)"_s);
    EXPECT_EQ(child<QPushButton>(form, u"cmd_filename"_s)->text(), u"HTMLファイル　場所と名前の指定"_s);
    EXPECT_EQ(child<QAction>(form, u"menu_save"_s)->text(), u"出力する(&S)"_s);
    EXPECT_EQ(child<QAction>(form, u"menu_end"_s)->text(), u"やめる(&X)"_s);
    EXPECT_EQ(child<QAction>(form, u"menu_color"_s)->text(), u"色指定(&C)"_s);

    // Closing writes the check box back.
    child<QCheckBox>(form, u"Chk_open"_s)->click();
    child<QPushButton>(form, u"Cmd_End"_s)->click();
    // The end button closes without writing a page.
    EXPECT_EQ(form->writes, 0);
    flushDeletes();
    EXPECT_EQ(screen(u"Form_HTML"_s), nullptr);
    EXPECT_EQ(ctx().store.get(u"setting"_s, u"br_open"_s), u"0"_s);
}

TEST_F(WriterScreenTest, the_save_dialog_sets_the_file_and_a_cancel_keeps_it)
{
    TestWriter *form = openWriter();
    auto *file = child<QLineEdit>(form, u"Txt_file"_s);
    const QString chosen = tmp.filePath(u"pages/week.html"_s);
    // The scripted desktop answers the next file dialog with this path; std::nullopt further down
    // answers it as cancelled.
    desktop.fileNext(chosen);
    child<QPushButton>(form, u"cmd_filename"_s)->click();
    ASSERT_EQ(desktop.fileDialogs().size(), 1u);
    const platform::ScriptedDesktop::ShownFileDialog &shown = desktop.fileDialogs()[0];
    EXPECT_TRUE(shown.save);
    // The first dialog starts from the proposed default file in the program folder.
    EXPECT_EQ(shown.spec.fileName, programFile(u"score.htm"_s));
    EXPECT_EQ(shown.spec.folder, ctx().programDir);
    EXPECT_EQ(shown.spec.filter, u"HTMLファイル (*.htm)|*.htm|HTMLファイル (*.html)|*.html"_s);
    EXPECT_EQ(file->text(), chosen);

    // Cancelled: the path stays; the dialog starts from the path typed.
    type(file, tmp.filePath(u"typed.htm"_s));
    desktop.fileNext(std::nullopt);
    child<QPushButton>(form, u"cmd_filename"_s)->click();
    ASSERT_EQ(desktop.fileDialogs().size(), 2u);
    EXPECT_EQ(desktop.fileDialogs()[1].spec.fileName, tmp.filePath(u"typed.htm"_s));
    EXPECT_EQ(file->text(), tmp.filePath(u"typed.htm"_s));
}

TEST_F(WriterScreenTest, enter_in_the_file_box_writes_the_page_and_closes)
{
    TestWriter *form = openWriter();
    auto *file = child<QLineEdit>(form, u"Txt_file"_s);
    const QString path = tmp.filePath(u"enter.htm"_s);
    type(file, path);
    // Return in the file box acts as OK: one page is written and the screen closes.
    ui::key(file, Qt::Key_Return, u"\r"_s);
    EXPECT_EQ(form->writes, 1);
    EXPECT_EQ(fileBytes(path), QByteArray("<HTML>\r\n"));
    flushDeletes();
    EXPECT_EQ(screen(u"Form_HTML"_s), nullptr);
    EXPECT_TRUE(desktop.messages().empty());
    // The wait banner is gone again.
    EXPECT_FALSE(app->mainWindow()->waitBanner().isVisible());
}

TEST_F(WriterScreenTest, a_file_in_a_missing_folder_gives_the_message_and_the_screen_stays)
{
    TestWriter *form = openWriter();
    auto *file = child<QLineEdit>(form, u"Txt_file"_s);
    // The folder does not exist, so the write fails and no file appears there.
    const QString path = tmp.filePath(u"no such folder/page.htm"_s);
    type(file, path);
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    flushDeletes();
    // This is the same message a failing page gives; the screen stays so the path can be
    // corrected.
    EXPECT_EQ(desktop.lastMessageText(), u"ファイル名がおかしいようです。"_s);
    EXPECT_EQ(screen(u"Form_HTML"_s), form);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(app->mainWindow()->waitBanner().isVisible());
}

TEST_F(WriterScreenTest, a_page_that_fails_leaves_the_old_file_as_it_was)
{
    // A previous page sits at the default path, and the failing write must leave its bytes as they
    // were.
    const QString path = programFile(u"score.htm"_s);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("good page");
    }
    TestWriter *form = openWriter();
    form->fail = true;
    // The save action gives the same message and keeps the old file, just as OK does further down.
    child<QAction>(form, u"menu_save"_s)->trigger();
    EXPECT_EQ(desktop.lastMessageText(), u"ファイル名がおかしいようです。"_s);
    EXPECT_EQ(fileBytes(path), QByteArray("good page"));
    flushDeletes();
    EXPECT_EQ(screen(u"Form_HTML"_s), form);

    // Corrected, it writes and closes.
    form->fail = false;
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    EXPECT_EQ(fileBytes(path), QByteArray("<HTML>\r\n"));
}

TEST_F(WriterScreenTest, the_browser_shows_the_page_when_asked_and_its_failure_says_nothing)
{
    struct Case
    {
        bool open;
        bool starts;
    };
    // The cases are: open and the browser starts, open and it fails to start, and not open. None
    // of them may show a message.
    for (const Case c : { Case { true, true }, Case { true, false }, Case { false, true } }) {
        SCOPED_TRACE(testing::Message() << c.open << c.starts);
        desktop.clearRecords();
        // The browser setting is split at spaces: the program is firefox and its arguments come
        // first, with the page path appended last.
        ctx().settings.brw = u"firefox -P club"_s;
        desktop.setCommandsStart(c.starts);
        TestWriter *form = openWriter();
        // The box starts from br_open, which an earlier case may have stored, so it is clicked
        // only when it differs from the case.
        if (child<QCheckBox>(form, u"Chk_open"_s)->isChecked() != c.open)
            child<QCheckBox>(form, u"Chk_open"_s)->click();
        child<QPushButton>(form, u"Cmd_OK"_s)->click();
        flushDeletes();
        EXPECT_EQ(screen(u"Form_HTML"_s), nullptr);
        EXPECT_TRUE(desktop.messages().empty());
        if (c.open) {
            ASSERT_EQ(desktop.commands().size(), 1u);
            EXPECT_EQ(desktop.commands()[0].program, u"firefox"_s);
            EXPECT_EQ(desktop.commands()[0].arguments, QStringList({ u"-P"_s, u"club"_s, programFile(u"score.htm"_s) }));
        } else {
            EXPECT_TRUE(desktop.commands().empty());
        }
        // Closing stores the box as br_open whatever the browser did.
        EXPECT_EQ(ctx().store.get(u"setting"_s, u"br_open"_s), c.open ? u"1"_s : u"0"_s);
    }
}

// The colour screen, opened by the writer's colour button.
class ColourScreenTest : public WriterScreenTest
{
protected:
    // The colour button opens Form_HTML_color; the result is null if no such screen is open.
    html_ui::Form_HTML_color *openColours()
    {
        TestWriter *form = openWriter();
        child<QPushButton>(form, u"Cmd_color"_s)->click();
        return qobject_cast<html_ui::Form_HTML_color *>(screen(u"Form_HTML_color"_s));
    }
    // The default "-" tells a key never written apart from one written empty.
    QString stored(const QString &key) const { return app->context().store.get(u"HTML_color"_s, key, u"-"_s); }
};

TEST_F(ColourScreenTest, ok_keeps_the_chosen_colours_and_writes_all_eight_keys)
{
    html_ui::Form_HTML_color *form = openColours();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"HTMLの色指定"_s);
    // Each label opens the dialog with its colour; the free area stands for
    // the title background.
    struct Click
    {
        const char16_t *label;
        std::int32_t chosen;
        const char *key;
    };
    // Seven labels map to seven keys; the click on the free area afterwards gives the eighth key,
    // all_back.
    const Click clicks[] = {
        { u"Lbl_color(3)", 0x0000FF, "all_fore" }, { u"Lbl_color(0)", 0x00FF00, "fore" },
        { u"Label2(1)", 0x112233, "back" },        { u"Lbl_color(1)", 0x445566, "syo_fore" },
        { u"Label2(2)", 0x778899, "syo_back" },    { u"Lbl_color(2)", 0x0A0B0C, "ave_fore" },
        { u"Label2(3)", 0x0D0E0F, "ave_back" },
    };
    for (const Click &c : clicks) {
        desktop.colorNext(c.chosen);
        ui::click(child<QLabel>(form, QString::fromUtf16(c.label)));
    }
    desktop.colorNext(0x123456);
    // This point near the bottom-left corner lies inside the form but outside every label.
    ui::click(form, QPoint(4, form->height() - 4));
    // Preset with the colours read at opening: backgrounds 14811135, texts 0.
    EXPECT_EQ(desktop.colorDialogs(),
              (std::vector<std::int32_t> { 0, 0, 14811135, 0, 14811135, 0, 14811135, 14811135 }));
    // A label shows its new colour.
    EXPECT_EQ(child<QLabel>(form, u"Label2(1)"_s)->palette().color(QPalette::Window), QColor(0x33, 0x22, 0x11));
    // Edits stay on the screen until it is confirmed, so the live setting still holds 0.
    EXPECT_EQ(ctx().settings.clr_fore, u"0"_s);

    // Cmd_End(1) keeps the edits: every key is stored and copied into ctx().settings.
    child<QPushButton>(form, u"Cmd_End(1)"_s)->click();
    flushDeletes();
    EXPECT_EQ(screen(u"Form_HTML_color"_s), nullptr);
    for (const Click &c : clicks)
        EXPECT_EQ(stored(QString::fromLatin1(c.key)), QString::number(c.chosen)) << c.key;
    EXPECT_EQ(stored(u"all_back"_s), QString::number(0x123456));
    EXPECT_EQ(ctx().settings.clr_back, QString::number(0x112233));
    EXPECT_EQ(ctx().settings.clr_all_back, QString::number(0x123456));
    EXPECT_EQ(ctx().settings.clr_ave_fore, QString::number(0x0A0B0C));
}

TEST_F(ColourScreenTest, cancel_and_a_cancelled_dialog_drop_the_edits)
{
    // A key stored meanwhile is read into the live settings at opening.
    ctx().store.set(u"HTML_color"_s, u"syo_back"_s, u"255"_s);
    html_ui::Form_HTML_color *form = openColours();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(ctx().settings.clr_syo_back, u"255"_s);

    // A cancelled dialog leaves the label at its stored colour.
    desktop.colorNext(std::nullopt);
    ui::click(child<QLabel>(form, u"Label2(2)"_s));
    EXPECT_EQ(desktop.colorDialogs(), std::vector<std::int32_t> { 255 });
    // The stored number holds red in its lowest byte, so 255 shows as pure red, just as 0x112233
    // showed as 33, 22, 11 above.
    EXPECT_EQ(child<QLabel>(form, u"Label2(2)"_s)->palette().color(QPalette::Window), QColor(255, 0, 0));
    desktop.colorNext(0x00FF00);
    ui::click(child<QLabel>(form, u"Lbl_color(0)"_s));
    // The menu's end action drops the edit: neither the live setting nor the store changes.
    child<QAction>(form, u"menu_end"_s)->trigger();
    flushDeletes();
    EXPECT_EQ(screen(u"Form_HTML_color"_s), nullptr);
    EXPECT_EQ(ctx().settings.clr_fore, u"0"_s);
    EXPECT_EQ(stored(u"fore"_s), u"-"_s);

    // The menu's 決定する keeps them.
    form = openColours();
    desktop.colorNext(0x00FF00);
    ui::click(child<QLabel>(form, u"Lbl_color(0)"_s));
    // The save action writes the edit to both the live settings and the store.
    child<QAction>(form, u"menu_save"_s)->trigger();
    EXPECT_EQ(ctx().settings.clr_fore, QString::number(0x00FF00));
    EXPECT_EQ(stored(u"fore"_s), QString::number(0x00FF00));
}

TEST_F(ColourScreenTest, its_place_is_kept_under_htmlcolor)
{
    ctx().store.set(u"Form"_s, u"htmlcolor_Left"_s, u"10"_s);
    html_ui::Form_HTML_color *form = openColours();
    QMdiSubWindow *frame = shell::Form_menu::frameOf(form);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pos(), QPoint(2, 2));
    frame->move(90, 60);
    child<QPushButton>(form, u"Cmd_End(0)"_s)->click();
    flushDeletes();
    // The frame is moved to (90, 60), and its place is stored as 1350 and 900, fifteen times each
    // coordinate.
    EXPECT_EQ(ctx().store.get(u"Form"_s, u"htmlcolor_left"_s), u"1350"_s);
    EXPECT_EQ(ctx().store.get(u"Form"_s, u"htmlcolor_top"_s), u"900"_s);
}

} // namespace
