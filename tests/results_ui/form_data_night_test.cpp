// The results screen with a whole night: calculating with the three
// methods, the two views, the result text file and committing the night.

#include "results_fixture.h"

#include "config/settings.h"
#include "results/calc_options.h"
#include "results_ui/form_klv.h"
#include "results_ui/form_normaldata.h"
#include "scoring/night_file_writer.h"
#include "store/recordset.h"
#include "support/builders.h"
#include "support/qt_printers.h"
#include "text/cp932.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using results_ui::Form_Data;
using results_ui_test::Bowler;

namespace {

// Pads a name on the right to ten characters, the fixed name column of the views and the result
// file; a name longer than ten is kept whole, since leftJustified is not asked to truncate.
QString name10(const QString &name)
{
    return name.leftJustified(10);
}

// Three players, two games each, the third game of the night not bowled:
//   山田 (HCP 10): 110 (120), 90 (100)      1 strike, 1 spare
//   佐藤 (HCP 0):   90 (90), 141 (141)      3 strikes
//   鈴木 (HCP 30):  70 (100), 80 (110)
// By the best game with handicap 佐藤 is first, 山田 second, 鈴木 third.
std::vector<Bowler> threeBowlers()
{
    // Traced: 山田's first game is 10+9 in frame 1, 9 in each of frames 2 to 9 (72) and 9+1+9 in the
    // tenth, so 19+72+19 = 110. 佐藤's second game is 30, 29 and 19 for the three strikes plus 7 × 9
    // = 63, so 141.
    return {
        Bowler { 1, u"山田"_s, 10, { u"X 9- 9- 9- 9- 9- 9- 9- 9- 9/9"_s, u"9- 9- 9- 9- 9- 9- 9- 9- 9- 9-"_s } },
        Bowler { 2, u"佐藤"_s, 0, { u"9- 9- 9- 9- 9- 9- 9- 9- 9- 9-"_s, u"X X X 9- 9- 9- 9- 9- 9- 9-"_s } },
        Bowler { 3, u"鈴木"_s, 30, { u"7- 7- 7- 7- 7- 7- 7- 7- 7- 7-"_s, u"8- 8- 8- 8- 8- 8- 8- 8- 8- 8-"_s } },
    };
}

// Before each test it stores the three players, a season and venues up to id 2, then picks that
// season and venue for the match the results screen works on.
class NightScreen : public results_ui_test::ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        // A failed fixture setup leaves no usable database, so the seeding below is skipped.
        if (HasFatalFailure())
            return;
        store::Database &db = ctx().db;
        for (const Bowler &b : threeBowlers())
            support::addPlayer(db, b.id, b.name);
        // The season id is kept because the result file is named after it.
        season = int(support::addSeason(db, u"2024年度"_s));
        // The fixture's sheets are of venue 2.
        while (support::addVenue(db, u"中央ボウル"_s) < 2) {
        }
        // Venue 2 agrees with kaijo_id = 2, which make_night writes on every sheet.
        setMatch(season, 2);
    }

    // The calculation writes its text into the program folder, in a file whose name carries the
    // season id.
    QString resultFile() const { return QDir(app->context().programDir).filePath(u"SD-%1-4.txt"_s.arg(season)); }
    QString backupFile() const
    {
        return QDir(app->context().programDir).filePath(scoring::Night_file_writer::backup_file_name(2024, 5, 10));
    }
    // Returns an empty string when the file cannot be opened, so a missing file shows as a failed
    // comparison. Otherwise the bytes are decoded from CP932.
    QString readResultFile() const
    {
        QFile f(resultFile());
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return text::decodeCp932(f.readAll());
    }
    int rows(const QString &table) { return ctx().db.scalar(u"SELECT count(*) FROM "_s + table).toInt(); }

    // The screen for the night with the views' check boxes set.
    Form_Data *openNight(bool general = true, bool points = true)
    {
        // Bit 0 ticks the general view's box and bit 1 the points view's box; for example, (true,
        // false) stores 1 and the defaults store 3.
        ctx().settings.data_1 = std::uint8_t((general ? 1 : 0) | (points ? 2 : 0));
        return open(threeBowlers());
    }

    // Fills Txt_Pnt(0), Txt_Pnt(1) and so on in order; boxes past the end of the list keep their
    // text.
    static void setPoints(Form_Data *form, const QStringList &boxes)
    {
        for (int i = 0; i < boxes.size(); ++i)
            child<QLineEdit>(form, u"Txt_Pnt(%1)"_s.arg(i))->setText(boxes[i]);
    }

    // One expected line of the point list: the place, four spaces, the points and "p", three
    // spaces, the ten-column name and four trailing spaces.
    static QString klvLine(const QString &placing, const QString &points, const QString &name)
    {
        return placing + u"    "_s + points + u"p   "_s + name10(name) + u"    "_s;
    }

    int season = 0;
};

// One point method, with the box texts it needs and the points each place should get.
struct MethodCase {
    const char *what;
    int method; // Opt_PntCalc
    QStringList boxes; // Txt_Pnt(0..) for the manual method
    std::array<QString, 3> points; // 佐藤, 山田, 鈴木 (places 1, 2, 3), as the files write them
};

// Each test runs once for every MethodCase.
class NightMethods : public NightScreen, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(NightMethods, CalculationFillsThePointListAndTheResultFile)
{
    const MethodCase &c = GetParam();
    Form_Data *form = openNight();
    // The method's index is the index of its option button.
    child<QRadioButton>(form, u"Opt_PntCalc(%1)"_s.arg(c.method))->click();
    setPoints(form, c.boxes);
    // Cmd_Data calculates the night. It shows no message when the night calculates and its file is
    // written.
    click(form, u"Cmd_Data"_s);
    EXPECT_TRUE(desktop.messages().empty());
    ASSERT_TRUE(form->canCommit());
    EXPECT_TRUE(child<QPushButton>(form, u"Cmd_File"_s)->isEnabled());
    EXPECT_TRUE(child<QAction>(form, u"menu_save"_s)->isEnabled());
    // The calculation narrows the screen again.
    EXPECT_EQ(form->widthTwips(), Form_Data::narrow_width);

    // The point view opens because openNight ticks its box by default.
    ASSERT_NE(form->klvView(), nullptr);
    EXPECT_TRUE(shown(u"Form_KLV"_s));
    auto *list = child<QListWidget>(form->klvView(), u"List_klv"_s);
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    // The order follows each player's best game with handicap: 佐藤 141, 山田 110 + 10 = 120 and 鈴木 80
    // + 30 = 110.
    EXPECT_EQ(lines, (QStringList { klvLine(u"１着"_s, c.points[0], u"佐藤"_s),
                                    klvLine(u"２着"_s, c.points[1], u"山田"_s),
                                    klvLine(u"３着"_s, c.points[2], u"鈴木"_s) }));

    // Pads a score to at least two digits with zeros; three-digit scores such as 141 stay as they
    // are.
    auto score = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    // Each line of the file holds the place, the scratch score of the best game, its score with
    // handicap, the points and the name, ended with CRLF.
    auto fileLine = [&](const QString &placing, int scratch, int hcp, const QString &points, const QString &name) {
        return placing + u"   "_s + score(scratch) + u" >> "_s + score(hcp) + u"点  "_s + points + u"p   "_s
            + name10(name) + u"\r\n"_s;
    };
    // The file has a dated heading line and a column heading, then one line per place in the same
    // order as the point list.
    EXPECT_EQ(readResultFile(), u"2024年5月10日 の試合結果です。\r\n順位　 素点　競技点　優Ｐ 　選手名\r\n"_s
                                    + fileLine(u"１着"_s, 141, 141, c.points[0], u"佐藤"_s)
                                    + fileLine(u"２着"_s, 110, 120, c.points[1], u"山田"_s)
                                    + fileLine(u"３着"_s, 80, 110, c.points[2], u"鈴木"_s));
}

// With three bowlers the upper weighted method gives 12 to first place and nothing to the others.
// Linear gives count − place + 1, which is 3, 2 and 1. Points are written with at least two
// digits, so 3 shows as 03 and −1 as −01.
INSTANTIATE_TEST_SUITE_P(
    Methods, NightMethods,
    ::testing::Values(MethodCase { "upper weighted: three bowlers, only the first scores", 0, {}, { u"12"_s, u"00"_s, u"00"_s } },
                      MethodCase { "linear", 1, {}, { u"03"_s, u"02"_s, u"01"_s } },
                      // Halves are rounded away from zero.
                      MethodCase { "manual", 2, { u"20"_s, u"12.5"_s, u"-0.5"_s }, { u"20"_s, u"13"_s, u"-01"_s } }),
    [](const ::testing::TestParamInfo<MethodCase> &info) {
        // Names come from the index because parameter names may hold only letters, digits and
        // underscores, and the description has spaces.
        return std::string(info.index == 0 ? "UpperWeighted" : info.index == 1 ? "Linear" : "Manual");
    });

TEST_F(NightScreen, AwardViewShowsTheWinnersAndTheBest10Lists)
{
    // Only the general view is asked for, so no point view is created.
    Form_Data *form = openNight(true, false);
    click(form, u"Cmd_Data"_s);
    ASSERT_TRUE(form->canCommit());
    EXPECT_EQ(form->klvView(), nullptr);
    results_ui::Form_NormalDATA *view = form->normalView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(shown(u"Form_NormalDATA"_s));
    EXPECT_EQ(view->windowTitle(), u"一般的な表彰データ"_s);

    const std::array<std::pair<QString, QString>, 6> winners { {
        { name10(u"佐藤"_s), u"141"_s }, // トップ賞
        { name10(u"佐藤"_s), u"141"_s }, // ハイゲーム
        { name10(u"佐藤"_s), u"3"_s }, // 最多ストライク
        { name10(u"山田"_s), u"1"_s }, // 最多スペア
        { name10(u"佐藤"_s), u"115.5"_s }, // アベレージ賞: (90 + 141) / 2
        { name10(u"山田"_s), u"100"_s }, // ブービー賞: the place above the last
    } };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(child<QLineEdit>(view, u"Txt_Name(%1)"_s.arg(i))->text(), winners[std::size_t(i)].first);
        EXPECT_EQ(child<QLineEdit>(view, u"Txt_Ten(%1)"_s.arg(i))->text(), winners[std::size_t(i)].second);
    }

    auto *names = child<QPlainTextEdit>(view, u"Txt_B10(0)"_s);
    auto *figures = child<QPlainTextEdit>(view, u"Txt_B10(1)"_s);
    // The Best 10 lists stay empty until one of their buttons is clicked.
    EXPECT_TRUE(names->toPlainText().isEmpty());
    // Button 2 lists strikes: 佐藤 has 3, 山田 has 1 and 鈴木 has 0.
    click(view, u"Cmd_B10(2)"_s);
    EXPECT_EQ(names->toPlainText(), name10(u"佐藤"_s) + u'\n' + name10(u"山田"_s) + u'\n' + name10(u"鈴木"_s) + u'\n');
    EXPECT_EQ(figures->toPlainText(), u"3\n1\n0\n"_s);
    // Button 4 lists scratch averages with one decimal, zero-padded to three integer digits after
    // a leading space: (110 + 90) / 2 = 100.0 and (70 + 80) / 2 = 75.0.
    click(view, u"Cmd_B10(4)"_s);
    EXPECT_EQ(figures->toPlainText(), u" 115.5\n 100.0\n 075.0\n"_s);
}

TEST_F(NightScreen, RecalculatingAfterAChangeRewritesTheFileAndRefreshesTheViews)
{
    Form_Data *form = openNight();
    click(form, u"Cmd_Data"_s);
    ASSERT_TRUE(form->canCommit());
    // QPointer turns null if the view is deleted, so the checks below can tell that the same
    // window was reused.
    QPointer<results_ui::Form_KLV> klv = form->klvView();
    ASSERT_TRUE(klv);
    const QString first = readResultFile();
    // The first calculation uses method 0, which gives first place 12 points.
    ASSERT_TRUE(first.contains(u"12p   "_s));

    // A change of option takes the commit back until the next calculation.
    child<QRadioButton>(form, u"Opt_PntCalc(1)"_s)->click();
    // Calculating again restores the commit. It updates the open point view in place instead of
    // opening another.
    click(form, u"Cmd_Data"_s);
    EXPECT_TRUE(form->canCommit());
    EXPECT_EQ(form->klvView(), klv.data());
    EXPECT_EQ(klv->lines().value(0), klvLine(u"１着"_s, u"03"_s, u"佐藤"_s));
    const QString second = readResultFile();
    EXPECT_TRUE(second.startsWith(u"2024年5月10日 の試合結果です。\r\n"_s));
    // Two heading lines plus three player lines: the file is rewritten, not appended to.
    EXPECT_EQ(second.count(u"\r\n"_s), 5);
    EXPECT_FALSE(second.contains(u"12p   "_s));

    // A view the operator no longer asks for is still kept current while open.
    child<QCheckBox>(form, u"Chk_Data(1)"_s)->click();
    // With the points box now unticked, the method goes back to upper weighted so that the open
    // view must change from 03 to 12.
    child<QRadioButton>(form, u"Opt_PntCalc(0)"_s)->click();
    click(form, u"Cmd_Data"_s);
    EXPECT_EQ(klv->lines().value(0), klvLine(u"１着"_s, u"12"_s, u"佐藤"_s));
}

TEST_F(NightScreen, NightNobodyBowledCannotBeCommitted)
{
    // Two players without a single bowled game.
    Form_Data *form = open({ Bowler { 1, u"山田"_s, 10, {} }, Bowler { 2, u"佐藤"_s, 0, {} } });
    click(form, u"Cmd_Data"_s);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].message.text, u"投球されたゲームがありません。"_s);
    EXPECT_FALSE(form->canCommit());
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_File"_s)->isEnabled());
    EXPECT_FALSE(child<QAction>(form, u"menu_save"_s)->isEnabled());
    EXPECT_EQ(form->normalView(), nullptr);
    EXPECT_EQ(form->klvView(), nullptr);
    // A night with no games writes no file either.
    EXPECT_FALSE(QFile::exists(resultFile()));
}

TEST_F(NightScreen, PointBoxWithoutANumberIsNamedAndFocused)
{
    Form_Data *form = openNight();
    // The focus checks below need an active window.
    QApplication::setActiveWindow(app->mainWindow());
    child<QRadioButton>(form, u"Opt_PntCalc(2)"_s)->click();
    click(form, u"Cmd_Data"_s);
    ASSERT_TRUE(form->canCommit()); // every box starts at 0

    child<QRadioButton>(form, u"Opt_PntCalc(2)"_s)->click();
    // The fifth box holds full-width characters, which are not a number, so the message names
    // place 5 and focus goes to Txt_Pnt(4).
    setPoints(form, { u"20"_s, u"10"_s, u"5"_s, u"3"_s, u"２Ｏ"_s });
    click(form, u"Cmd_Data"_s);
    ASSERT_EQ(desktop.messages().size(), 1u);
    // The allowed range is that of a 16-bit signed integer.
    EXPECT_EQ(desktop.messages()[0].message.text,
              u"「５着」のポイントが数字ではありません。\r-32768 から 32767 までの数を入れてください。"_s);
    EXPECT_FALSE(form->canCommit());
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_File"_s)->isEnabled());
    EXPECT_EQ(form->widthTwips(), Form_Data::wide_width);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form, u"Txt_Pnt(4)"_s));
    // The views of the earlier calculation do not stay with figures of other options.
    EXPECT_EQ(form->klvView(), nullptr);
    EXPECT_EQ(form->normalView(), nullptr);

    // 99999 is beyond 32767. Box 4 is corrected at the same time, so box 29, captioned "30着以下", is
    // the first to fail.
    child<QLineEdit>(form, u"Txt_Pnt(29)"_s)->setText(u"99999"_s);
    child<QLineEdit>(form, u"Txt_Pnt(4)"_s)->setText(u"2"_s);
    click(form, u"Cmd_Data"_s);
    // One new message, added to the earlier one.
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_TRUE(desktop.messages()[1].message.text.startsWith(u"「30着以下」のポイント"_s));
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form, u"Txt_Pnt(29)"_s));
}

TEST_F(NightScreen, ResultFileThatCannotBeWrittenKeepsTheCommitDisabled)
{
    // A folder in the way of the file.
    ASSERT_TRUE(QDir().mkpath(resultFile()));
    Form_Data *form = openNight();
    click(form, u"Cmd_Data"_s);
    // The error is reported once, and the commit stays off.
    ASSERT_EQ(desktop.messages().size(), 1u);
    const QString shownText = desktop.messages()[0].message.text;
    // The message carries the file's path between CR separators.
    EXPECT_TRUE(shownText.startsWith(u"結果のファイルを書き込めませんでした。\r"_s + resultFile() + u'\r'))
        << shownText.toStdString();
    EXPECT_TRUE(shownText.endsWith(u"\rデータベースへの書き込みはできません。"_s));
    EXPECT_FALSE(form->canCommit());
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_File"_s)->isEnabled());

    // Out of the way, the next calculation succeeds.
    ASSERT_TRUE(QDir().rmdir(resultFile()));
    // The message count staying at one shows the second calculation raised no error.
    click(form, u"Cmd_Data"_s);
    EXPECT_EQ(desktop.messages().size(), 1u);
    EXPECT_TRUE(form->canCommit());
}

} // namespace
