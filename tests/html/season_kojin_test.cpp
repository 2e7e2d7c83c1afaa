/*
 * Checks the season results page and the personal page writers on the five-season league from
 * buildSeasonLeague. The pages are compared against hand-written golden pages and against single
 * written lines. SeasonPages writes through the default requests with coloured settings.
 * PersonalCells replaces the per-season view 選手別成績２ with a SELECT of fixed values, so the
 * formatting of individual cells can be pinned. The tests also fix the default file names, headers
 * and titles, the query texts, and the cases that throw WriteError: a range without rows, and a
 * personal page with neither table chosen.
 */
#include "night_fixture.h"
#include "season_fixture.h"

#include "html/kojin_writer.h"
#include "html/page_error.h"
#include "html/season_writer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SeasonPages : public support::DatabaseTest
{
protected:
    void SetUp() override { htmltest::buildSeasonLeague(db()); }

    QByteArray season(const html::SeasonSelection &s)
    {
        return html::writeSeasonResults(db(), htmltest::colouredSettings(), htmltest::seasonRequest(s));
    }
    QStringList seasonLines(const html::SeasonSelection &s)
    {
        // Splits at CR LF, so each element is one written line without its line end.
        return htmltest::pageText(season(s)).split(u"\r\n"_s);
    }
    QStringList kojinLines(const html::KojinRequest &r)
    {
        return htmltest::pageText(html::writeKojin(db(), htmltest::colouredSettings(), r)).split(u"\r\n"_s);
    }
};

// The default selection is the all-time range. Its defaults and its query below are the all-time
// ones.
html::SeasonSelection allTime()
{
    return {};
}

html::SeasonSelection oneSeason(int season)
{
    html::SeasonSelection s;
    s.mode = html::SeasonSelection::Season;
    s.seasonId = season;
    return s;
}

// The description becomes the range page's title, as DefaultsOfEachRange shows.
html::SeasonSelection matches(int first, int last, const QString &description)
{
    html::SeasonSelection s;
    s.mode = html::SeasonSelection::Matches;
    s.firstMatch = first;
    s.lastMatch = last;
    s.description = description;
    return s;
}

TEST_F(SeasonPages, EachRangeMatchesItsHandWrittenPage)
{
    const struct {
        const char *golden;
        html::SeasonSelection selection;
    } cases[] = {
        {"season_all.htm", allTime()},
        {"season_3.htm", oneSeason(3)},
        {"season_select.htm", matches(4, 5, html::matchRangeDescription(db(), 4, 5))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        htmltest::expectSamePage(htmltest::goldenPage(QString::fromLatin1(c.golden)), season(c.selection));
    }
}

TEST_F(SeasonPages, EachPersonalChoiceMatchesItsHandWrittenPage)
{
    // Three requests. range covers seasons 3 to 5 of the player who played every season. noGames
    // is 佐藤, who played only season 1, asked for seasons 3 to 5 with the all-time table off.
    // allOnly is A&B with only the all-time table.
    html::KojinRequest range = htmltest::kojinRequest(1, u"山田太郎"_s, 3, 5);
    html::KojinRequest noGames = htmltest::kojinRequest(4, u"佐藤"_s, 3, 5);
    noGames.allTime = false;
    html::KojinRequest allOnly = htmltest::kojinRequest(2, u"A&B"_s, 1, 5);
    allOnly.seasons = false;
    const struct {
        const char *golden;
        html::KojinRequest request;
    } cases[] = {{"kojin_range.htm", range}, {"kojin_nogames.htm", noGames}, {"kojin_alltime.htm", allOnly}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        htmltest::expectSamePage(htmltest::goldenPage(QString::fromLatin1(c.golden)),
                                 html::writeKojin(db(), htmltest::colouredSettings(), c.request));
    }
}

TEST_F(SeasonPages, DefaultsOfEachRange)
{
    const html::SeasonDefaults all = html::seasonDefaults(allTime());
    EXPECT_EQ(all.fileName, u"all.htm"_s);
    EXPECT_EQ(all.header, u"All series"_s);
    EXPECT_EQ(all.title, u"通算成績"_s);
    // "th" for every number, 1, 2 and 3 too.
    for (int s : {1, 2, 3, 11}) {
        const html::SeasonDefaults one = html::seasonDefaults(oneSeason(s));
        EXPECT_EQ(one.fileName, u"season.htm"_s);
        EXPECT_EQ(one.header, QString::number(s) + u"th series"_s);
        EXPECT_EQ(one.title, u"第"_s + QString::number(s) + u"期のシリーズ成績"_s);
    }
    const html::SeasonDefaults range = html::seasonDefaults(matches(2, 4, u"A から B まで"_s));
    EXPECT_EQ(range.fileName, u"select.htm"_s);
    EXPECT_EQ(range.header, u"Select DATA"_s);
    EXPECT_EQ(range.title, u"A から B まで"_s);
    // The description reads "first date から last date まで" with dates as yyyy/MM/dd. Match 99 does
    // not exist, so its date is empty, which leaves two blanks between から and まで.
    EXPECT_EQ(html::matchRangeDescription(db(), 1, 6), u"2020/04/06 から 2024/04/01 まで"_s);
    EXPECT_EQ(html::matchRangeDescription(db(), 1, 99), u"2020/04/06 から  まで"_s);

    const html::KojinDefaults player = html::kojinDefaults(u"山田太郎"_s);
    EXPECT_EQ(player.fileName, u"player.htm"_s);
    EXPECT_EQ(player.header, u"Player's"_s);
    EXPECT_EQ(player.title, u"山田太郎選手のシーズン別成績"_s);
}

TEST_F(SeasonPages, QueryTextsAndFilter)
{
    // Each range reads its rows differently. All-time reads a view whole. One season filters
    // シーズン成績２ with "=id", written with no blank after '='. A match range builds its own grouped
    // query with Between first And last, ordered by total win points, then by average score.
    EXPECT_EQ(html::seasonResultsSql(allTime()).text(), u"SELECT * FROM 通算成績"_s);
    EXPECT_EQ(
        html::seasonResultsSql(oneSeason(12)).text(), u"SELECT * FROM シーズン成績２ WHERE シーズンID =12"_s);
    EXPECT_EQ(html::seasonResultsSql(matches(7, 19, QString())).text(),
        u"SELECT DISTINCTROW  First(選手.選手名) AS 選手名, Count(データ項目.ｹﾞｰﾑ) AS ゲーム, "
        u"Sum(データ項目.優Ｐ) AS 優Ｐ計, Sum(データ項目.上位) AS 上位, Avg(データ項目.上位) AS 上位率, "
        u"Sum(データ項目.S10) AS 合計点, Avg(データ項目.S10) AS 平均点, Sum(データ項目.ST) AS ST, "
        u"Avg(データ項目.ST) AS ST平均, Sum(データ項目.SP) AS スペア, Sum(データ項目.SPF) AS ｽﾍﾟｱﾐｽ, "
        u"[スペア]/([スペア]+[ｽﾍﾟｱﾐｽ]) AS スペア率 FROM 選手 RIGHT JOIN (試合 RIGHT JOIN データ項目 ON "
        u"試合.試合ID = データ項目.試合ID) ON 選手.選手ID = データ項目.選手ID WHERE "
        u"(((試合.試合ID) Between 7 And 19 )) GROUP BY データ項目.選手ID ORDER BY Sum(データ項目.優Ｐ) DESC , Avg(データ項目.S10) DESC;"_s);
    // The inclusive season range becomes exclusive bounds: first 3 is written ">2" and last 5 is
    // written "<6".
    EXPECT_EQ(html::kojinSeasonFilter(17, 3, 5), u"選手ID = 17 and シーズンID >2 and シーズンID  <6"_s);
}

// The season page writes its colour values without '#', unlike the personal page, whose cells
// carry '#'.
TEST_F(SeasonPages, EveryColourOfTheSeasonPageStandsWithoutHash)
{
    for (const html::SeasonSelection &s : {allTime(), oneSeason(3), matches(1, 6, QString())}) {
        const QString page = htmltest::pageText(season(s));
        EXPECT_FALSE(page.contains(u'#')) << page.left(300).toStdString();
        EXPECT_TRUE(page.contains(u"<BODY bgcolor=FFFFE1>\r\n"_s));
        EXPECT_TRUE(page.contains(u"<TR ALIGN=right BGCOLOR=00FF00><TD ALIGN=center><FONT COLOR=0000FF>\r\n"_s));
    }
}

TEST_F(SeasonPages, RangeWithoutGamesWritesNoPage)
{
    // Season 9 and matches past the last have no rows: the total row would divide by zero.
    for (const html::SeasonSelection &s : {oneSeason(9), matches(7, 9, QString())})
        EXPECT_THROW(season(s), html::WriteError);
}

TEST_F(SeasonPages, RangeOfPerfectGamesLeavesTheTotalSpareRateEmpty)
{
    // Match 6 holds only two 300 games, so スペア and ｽﾍﾟｱﾐｽ are both 0 and the spare rate is 0/0.
    const QStringList lines = seasonLines(matches(6, 6, QString()));
    // The row's own rate is Null too: its cell is empty.
    EXPECT_TRUE(lines.contains(u"<TD BGCOLOR=FFFF00><FONT COLOR=000080>\u3000</font></TD>"_s));
    // Cells are counted back from the first line that is exactly </TR>. The last cell is the spare
    // rate (empty), the third from last is spares (0), and the eighth from last is the upper rate:
    // 2 upper of 2 games gives 100.0%.
    const qsizetype end = lines.indexOf(u"</TR>"_s);
    ASSERT_GT(end, 0);
    EXPECT_EQ(lines.at(end - 1), u"<TD BGCOLOR=00FFFF><FONT COLOR=800000></font></TD>"_s);
    EXPECT_EQ(lines.at(end - 3), u"<TD BGCOLOR=00FFFF><FONT COLOR=800000>0</font></TD>"_s);  // spares
    EXPECT_EQ(lines.at(end - 8), u"<TD BGCOLOR=00FFFF><FONT COLOR=800000> 100.0% </font></TD>"_s);
}

TEST_F(SeasonPages, PersonalDescriptionStandsOnceAtTheEnd)
{
    // The two-line description is written once, at the end, as a <P align=center> paragraph whose
    // line break is kept. It is not written as a <center> line.
    html::KojinRequest r = htmltest::kojinRequest(1, u"山田太郎"_s, 1, 5);
    r.texts.description = u"一行目\n二行目"_s;
    const QStringList lines = kojinLines(r);
    EXPECT_EQ(lines.count(u"<HTML><HEAD>"_s), 1);
    EXPECT_EQ(lines.count(u"</BODY></HTML>"_s), 1);
    EXPECT_FALSE(lines.contains(u"<center>一行目"_s));
    const qsizetype p = lines.indexOf(u"<P align=center>一行目"_s);
    ASSERT_GT(p, 0);
    EXPECT_EQ(lines.at(p + 1), u"二行目</p>"_s);
    // Seasons 1 to 5 listed, in order: the cell after each row's opening.
    const QString seasonCell = u"<TD ALIGN=right BGCOLOR=#00FF00><FONT COLOR=#0000FF>\u3000 "_s;
    int seasons = 0;
    // A season row is recognised by the line after <TR VALIGN=bottom> starting with the season
    // cell. The numbers have to run 1, 2, 3 in turn, so any row missing or out of order fails.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i - 1) == u"<TR VALIGN=bottom>"_s && lines.at(i).startsWith(seasonCell)) {
            EXPECT_EQ(lines.at(i).mid(seasonCell.size()), QString::number(++seasons) + u"\u3000</FONT></TD>"_s);
        }
    }
    EXPECT_EQ(seasons, 5);
}

TEST_F(SeasonPages, PersonalPageNeedsOneTable)
{
    // With both tables switched off there is nothing to write, and writeKojin throws.
    html::KojinRequest r = htmltest::kojinRequest(1, u"山田太郎"_s, 1, 5);
    r.seasons = false;
    r.allTime = false;
    EXPECT_THROW(html::writeKojin(db(), htmltest::colouredSettings(), r), html::WriteError);
}

// The per-season query replaced by rows of chosen values.
class PersonalCells : public support::DatabaseTest
{
protected:
    void SetUp() override { htmltest::buildSeasonLeague(db()); }

    // Replaces the view the personal page reads its per-season rows from. DROP VIEW runs first, so
    // the view has to exist already, as buildSeasonLeague leaves it.
    void seasonRows(const QString &select)
    {
        db().exec(u"DROP VIEW 選手別成績２"_s);
        db().exec(u"CREATE VIEW 選手別成績２ AS "_s + select);
    }
    QStringList lines(const html::KojinRequest &r)
    {
        return htmltest::pageText(html::writeKojin(db(), htmltest::colouredSettings(), r)).split(u"\r\n"_s);
    }
};

TEST_F(PersonalCells, TopRateIsRoundedToOnePlaceAfterAnIdeographicSpaceAndABlank)
{
    // Worked values: 上位率 0.4567 becomes " 45.7%", 平均点 150.04 becomes " 150.0", ST平均 2.005 becomes
    // "2.01" with no blank, and スペア率 0.75 becomes " 75.0%". Each sits between ideographic spaces.
    seasonRows(u"SELECT 1 AS 選手ID, 3 AS シーズンID, 10 AS ｹﾞｰﾑ数, 5 AS 優Ｐ計, 4 AS 上位, 0.4567 AS 上位率, "
               u"1500 AS 合計点, 150.04 AS 平均点, 20 AS ST, 2.005 AS ST平均, 30 AS スペア, 10 AS ｽﾍﾟｱﾐｽ, "
               u"0.75 AS スペア率"_s);
    // The range is season 3 only and the all-time table is off, so the page holds just the chosen
    // row and its total.
    html::KojinRequest r = htmltest::kojinRequest(1, u"山田太郎"_s, 3, 3);
    r.allTime = false;
    const QStringList l = lines(r);
    const QString emphasis = u"<TD ALIGN=right BGCOLOR=#FFFF00><FONT COLOR=#000080>"_s;
    EXPECT_TRUE(l.contains(emphasis + u"\u3000 45.7%\u3000</font></TD>"_s));
    EXPECT_TRUE(l.contains(emphasis + u"\u3000 150.0\u3000</font></TD>"_s));
    EXPECT_TRUE(l.contains(emphasis + u"\u30002.01\u3000</font></TD>"_s));
    EXPECT_TRUE(l.contains(emphasis + u"\u3000 75.0%\u3000</font></TD>"_s));
}

TEST_F(PersonalCells, ValuesWiderThanTheirColumnsAreWrittenWhole)
{
    // Every value has more digits than its column holds. Each must still be written in full after
    // one blank, not cut.
    seasonRows(u"SELECT 1 AS 選手ID, 1234 AS シーズンID, 5678 AS ｹﾞｰﾑ数, 98765 AS 優Ｐ計, 4321 AS 上位, 0.5 AS 上位率, "
               u"1234567 AS 合計点, 217.4 AS 平均点, 54321 AS ST, 9.6 AS ST平均, 76543 AS スペア, 65432 AS ｽﾍﾟｱﾐｽ, "
               u"0.5 AS スペア率"_s);
    html::KojinRequest r = htmltest::kojinRequest(1, u"山田太郎"_s, 1234, 1234);
    r.allTime = false;
    const QString page = lines(r).join(u'\n');
    const QString plain = u"<TD ALIGN=right BGCOLOR=#00FF00><FONT COLOR=#0000FF>\u3000"_s;
    for (const char *v : {" 1234", " 5678", " 4321", " 1234567", " 54321", " 76543", " 65432"})
        EXPECT_TRUE(page.contains(plain + QString::fromLatin1(v) + u"\u3000</FONT></TD>"_s)) << v;
    // 優Ｐ計 is checked by its value and closing only, without the plain cell opening used for the
    // others.
    EXPECT_TRUE(page.contains(u"\u3000 98765\u3000</FONT></TD>"_s));
    // The total row's sums and averages, whole too.
    const QString total = u"<TD ALIGN=right BGCOLOR=#00FFFF><FONT COLOR=#800000>"_s;
    // In the total row, the sum of scores closes with </font> and the sum of points with </FONT>.
    // Both casings occur, so each string is matched exactly.
    EXPECT_TRUE(page.contains(total + u"1234567</font></TD>"_s));
    EXPECT_TRUE(page.contains(total + u"98765</FONT></TD>"_s));
}

TEST_F(PersonalCells, TotalSpareRateOfPerfectGamesIsEmpty)
{
    // Season 5 holds two 300 games with no spare chance. The total spare rate is empty, and the
    // upper rate, eighth cell from the end, is 100.0% followed by an ideographic space.
    html::KojinRequest r = htmltest::kojinRequest(1, u"山田太郎"_s, 5, 5);
    r.allTime = false;
    const QStringList l = lines(r);
    const qsizetype end = l.lastIndexOf(u"</TR>"_s);
    ASSERT_GT(end, 0);
    EXPECT_EQ(l.at(end - 1), u"<TD ALIGN=right BGCOLOR=#00FFFF><FONT COLOR=#800000></font></TD>"_s);
    EXPECT_EQ(l.at(end - 8), u"<TD ALIGN=right BGCOLOR=#00FFFF><FONT COLOR=#800000> 100.0%\u3000</font></TD>"_s);
}

} // namespace
