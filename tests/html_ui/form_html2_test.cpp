/*
 * Drives the season-results HTML screen through its widgets and checks what it writes, proposes
 * and remembers. Each test sets `range`, which the screen reads through the callback given at
 * opening. A test can therefore change the range after opening and then call rangeChanged, reopen,
 * or just press OK. The written file is compared with a page built directly by writeSeasonResults
 * from the same selection and texts, with the date line removed from both. Shown messages and
 * launched commands are read from the fixture's desktop record.
 */
#include "html_ui_fixture.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "html/season_writer.h"
#include "html_ui/form_html2.h"
#include "shell/form_wait.h"
#include "shell/screen_host.h"
#include "support/ui_events.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using html_ui::Form_HTML2;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A page without its date line.
QByteArray withoutDate(const QByteArray &page)
{
    // Splitting on '\n' keeps each CR, so removing index 1 drops exactly the second line. A page
    // of a single line is returned unchanged.
    QList<QByteArray> lines = page.split('\n');
    if (lines.size() > 1)
        lines.removeAt(1);
    return lines.join('\n');
}

class FormHtml2Test : public html_ui_test::HtmlUiFixture
{
protected:
    // The range as the season statistics would give it; tests change it.
    html::SeasonSelection range;

    Form_HTML2 *open()
    {
        // The lambda captures this, so the form sees the value range has when it asks, not the
        // value it had at opening.
        return html_ui::openHtml2(ctx(), [this] { return range; });
    }
    static QString text(QWidget *form, const QString &name) { return child<QLineEdit>(form, name)->text(); }
    // Builds the expected page at the current time. Its date line differs from the written one and
    // is removed by withoutDate before comparing.
    QByteArray page(const html::SeasonSelection &s, const html::PageTexts &texts)
    {
        html::SeasonRequest r;
        r.selection = s;
        r.texts = texts;
        r.now = QDateTime::currentDateTime();
        return html::writeSeasonResults(ctx().db, ctx().settings, r);
    }
};

html::SeasonSelection season(int id)
{
    html::SeasonSelection s;
    s.mode = html::SeasonSelection::Season;
    s.seasonId = id;
    return s;
}

TEST_F(FormHtml2Test, OpensWithTheDefaultsOfItsRangeAndWritesThePage)
{
    range = season(1);
    Form_HTML2 *form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"HTML形式でシーズン成績を出力します。"_s);
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_End"_s)->text(), u"取消・戻る (&B)"_s);
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_color"_s)->text(), u"色指定 (&C)"_s);
    EXPECT_EQ(child<QAction>(form, u"menu_end"_s)->text(), u" やめる\u3000(&X)"_s);
    // The proposed English title is the season number followed by "th" for any number, so season 2
    // gives "2th series".
    EXPECT_EQ(text(form, u"Txt_jofo(0)"_s), u"1th series"_s);
    EXPECT_EQ(text(form, u"Txt_jofo(1)"_s), u"第1期のシリーズ成績"_s);
    EXPECT_TRUE(child<QPlainTextEdit>(form, u"Txt_jofo(2)"_s)->toPlainText().isEmpty());
    const QString file = programFile(u"season.htm"_s);
    EXPECT_EQ(text(form, u"Txt_file"_s), file);

    child<QPlainTextEdit>(form, u"Txt_jofo(2)"_s)->setPlainText(u"春の成績です。"_s);
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessageText().toStdString();
    // Runs the pending deferred deletions, so a form that closed itself is gone from the screen
    // host before the check.
    flushDeletes();
    EXPECT_EQ(screen(u"Form_HTML2"_s), nullptr);  // closed after writing
    const QByteArray written = fileBytes(file);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(withoutDate(written),
              withoutDate(page(season(1), {u"1th series"_s, u"第1期のシリーズ成績"_s, u"春の成績です。"_s})));
    // The file is CP932, so it is decoded before searching for the full-width text.
    EXPECT_TRUE(text::decodeCp932(written).contains(u"Ａ＆Ｂ"_s));
    // Nothing shown in a browser unless すぐ表示 is checked.
    EXPECT_TRUE(desktop.commands().empty());
    // Writing stores the unchecked show-at-once box as "0" under setting/br_open.
    EXPECT_EQ(ctx().store.get(u"setting"_s, u"br_open"_s), u"0"_s);
}

TEST_F(FormHtml2Test, ANewRangeProposesItsOwnFileAndTexts)
{
    // Left open for all time, pressed again after choosing season 2.
    Form_HTML2 *form = open();
    ASSERT_NE(form, nullptr);
    // A default-constructed range gives the all-time proposals: "All series", "通算成績" and all.htm.
    EXPECT_EQ(text(form, u"Txt_jofo(0)"_s), u"All series"_s);
    EXPECT_EQ(text(form, u"Txt_jofo(1)"_s), u"通算成績"_s);
    EXPECT_EQ(text(form, u"Txt_file"_s), programFile(u"all.htm"_s));
    child<QPlainTextEdit>(form, u"Txt_jofo(2)"_s)->setPlainText(u"説明"_s);

    range = season(2);
    // Replaces the two titles and the file name with the new range's proposals, but keeps the free
    // text typed into Txt_jofo(2).
    form->rangeChanged();
    EXPECT_EQ(text(form, u"Txt_jofo(0)"_s), u"2th series"_s);
    EXPECT_EQ(text(form, u"Txt_jofo(1)"_s), u"第2期のシリーズ成績"_s);
    EXPECT_EQ(text(form, u"Txt_file"_s), programFile(u"season.htm"_s));
    EXPECT_EQ(child<QPlainTextEdit>(form, u"Txt_jofo(2)"_s)->toPlainText(), u"説明"_s);

    // A title typed for the same range stays when the range is read again,
    // also when what the range does not use has changed.
    html_ui_test::HtmlUiFixture::type(child<QLineEdit>(form, u"Txt_jofo(1)"_s), u"夏の成績"_s);
    // Only the match bounds and the description change, while the mode and season id stay the
    // same, so the typed title survives.
    range.firstMatch = 5;
    range.description = u"x"_s;
    form->rangeChanged();
    EXPECT_EQ(text(form, u"Txt_jofo(1)"_s), u"夏の成績"_s);

    // Changed again without a word to this screen: writing reads it anew.
    range = html::SeasonSelection{html::SeasonSelection::Matches, 0, 3, 3, u"2024/01/22 から 2024/01/22 まで"_s};
    // Opening again returns the same form and reads the range anew; a Matches range proposes its
    // description as the title and select.htm as the file.
    EXPECT_EQ(html_ui::openHtml2(ctx(), [this] { return range; }), form);
    EXPECT_EQ(text(form, u"Txt_jofo(1)"_s), u"2024/01/22 から 2024/01/22 まで"_s);
    // This change comes after the last read and without rangeChanged. The expected page is built
    // from the current range, so OK reads the range again when it writes.
    range.lastMatch = 4;
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    const QByteArray written = fileBytes(programFile(u"select.htm"_s));
    EXPECT_EQ(withoutDate(written), withoutDate(page(range, {u"Select DATA"_s, range.description, u"説明"_s})));
    // Only the file proposed for the current range is written.
    EXPECT_FALSE(QFile::exists(programFile(u"all.htm"_s)));
    EXPECT_FALSE(QFile::exists(programFile(u"season.htm"_s)));
}

TEST_F(FormHtml2Test, ARangeWithoutGamesKeepsTheOldPageAndTheScreen)
{
    range = season(2);  // no games in season 2
    Form_HTML2 *form = open();
    ASSERT_NE(form, nullptr);
    const QString file = programFile(u"season.htm"_s);
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old page\r\n");
    }
    // Enter in the file box writes as OK does.
    ui::key(child<QLineEdit>(form, u"Txt_file"_s), Qt::Key_Return, u"\r"_s);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.lastMessageText(), u"ファイル名がおかしいようです。"_s);
    EXPECT_EQ(fileBytes(file), QByteArray("old page\r\n"));
    flushDeletes();
    EXPECT_EQ(screen(u"Form_HTML2"_s), form);
    EXPECT_FALSE(ctx().host->waitBanner().isVisible());
}

TEST_F(FormHtml2Test, ShowAtOnceOpensTheBrowserAndIsKept)
{
    // Any browser path will do. The command launched for it gets the written file as its last
    // argument.
    ctx().settings.brw = u"/usr/bin/firefox"_s;
    Form_HTML2 *form = open();
    ASSERT_NE(form, nullptr);
    child<QCheckBox>(form, u"Chk_open"_s)->setChecked(true);
    // The save menu action writes the page as OK does, and the checked box is stored as "1".
    child<QAction>(form, u"menu_save"_s)->trigger();
    ASSERT_EQ(desktop.commands().size(), 1u);
    EXPECT_EQ(desktop.commands()[0].arguments.last(), programFile(u"all.htm"_s));
    EXPECT_EQ(ctx().store.get(u"setting"_s, u"br_open"_s), u"1"_s);
}

TEST_F(FormHtml2Test, BackClosesWithoutWriting)
{
    Form_HTML2 *form = open();
    ASSERT_NE(form, nullptr);
    // Its help page, copied into the program folder at start, in the browser.
    child<QAction>(form, u"menu_help"_s)->trigger();
    ASSERT_EQ(desktop.commands().size(), 1u);
    EXPECT_EQ(desktop.commands()[0].arguments.last(), programFile(u"ph_html2.htm"_s));
    QFile help(programFile(u"ph_html2.htm"_s));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    // The help page is read as UTF-8 text.
    EXPECT_TRUE(QString::fromUtf8(help.readAll()).contains(u"<h1>ピノラ － シーズン成績のHTML出力</h1>"_s));

    child<QPushButton>(form, u"Cmd_End"_s)->click();
    flushDeletes();
    EXPECT_EQ(screen(u"Form_HTML2"_s), nullptr);
    // Back writes no page at all, even the one proposed for the range.
    EXPECT_FALSE(QFile::exists(programFile(u"all.htm"_s)));
}

} // namespace
