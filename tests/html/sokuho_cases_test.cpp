/*
 * Covers the news page writer case by case on the buildLeague night. It checks the proposed
 * defaults, when a result file counts as readable, and how its lines become the placings and
 * records boxes. It also checks the message box, score cards with and without sheets, and the
 * season and all-time ranges. StatsTable cases write one table directly to check its empty cells.
 * page() writes with default settings and only the sections built by only(), returning text lines.
 * Missing inputs, such as an absent result file with placings or records on, or a dropped table,
 * must throw html::WriteError.
 */
#include "night_fixture.h"

#include "html/page_colours.h"
#include "html/page_error.h"
#include "html/page_writer.h"
#include "html/sokuho_writer.h"
#include "html/stats_table.h"
#include "store/recordset.h"
#include "support/builders.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SokuhoCases : public support::DatabaseTest
{
protected:
    void SetUp() override { htmltest::buildLeague(db()); }

    // temp() is not const, hence the const_cast. Returns the absolute folder of the database file,
    // where result files are written.
    QString dir() const { return QFileInfo(const_cast<SokuhoCases *>(this)->temp().path()).absolutePath(); }

    // The page with only the given sections, as text lines.
    QStringList page(const html::SokuhoSections &sections, const QString &resultFile = QString(),
                     const QString &message = QString())
    {
        html::SokuhoRequest r = htmltest::nightRequest(resultFile);
        r.sections = sections;
        r.texts.description = message;
        QStringList lines = htmltest::pageText(html::writeSokuho(db(), config::Settings(), r)).split(u"\r\n"_s);
        // The page ends with CR LF, so splitting leaves an empty last element, which is removed
        // here.
        lines.removeLast();
        return lines;
    }
};

// Every other section is set to false explicitly, so only placings and records can be on.
html::SokuhoSections only(bool placings, bool records)
{
    html::SokuhoSections s{};
    s.placings = placings;
    s.records = records;
    s.sheets = s.cards = s.day = s.season = s.allTime = false;
    return s;
}

TEST(SokuhoDefaults, ConfirmationProposesFileHeaderAndTitle)
{
    // Worked example: folder ".../Pinora32", season 5, match 12 gives "news5_12.htm", header
    // "News5-12" and the season and match in the title. A trailing '/' in the folder is not
    // doubled, and the result file is named SD-season-match.txt.
    const html::SokuhoDefaults d = html::sokuhoDefaults(u"/home/club/Pinora32"_s, 5, 12);
    EXPECT_EQ(d.filePath, u"/home/club/Pinora32/news5_12.htm"_s);
    EXPECT_EQ(d.header, u"News5-12"_s);
    EXPECT_EQ(d.title, u"第5シーズン　第12試合のニュースです。"_s);
    EXPECT_EQ(html::sokuhoDefaults(u"/srv/"_s, 1, 2).filePath, u"/srv/news1_2.htm"_s);
    EXPECT_EQ(html::sokuhoResultFile(u"/srv"_s, 5, 12), u"/srv/SD-5-12.txt"_s);
}

// The file has to hold a non-blank first item to be readable. Missing, empty and blank-only files
// all fail.
TEST_F(SokuhoCases, ResultFileReadableOnlyWithAFirstItem)
{
    const QString path = html::sokuhoResultFile(dir(), 2, 2);
    EXPECT_FALSE(html::resultFileReadable(path));  // missing
    htmltest::writeCp932Lines(path, {});
    EXPECT_FALSE(html::resultFileReadable(path));  // empty
    htmltest::writeCp932Lines(path, {QString(), QString()});
    EXPECT_FALSE(html::resultFileReadable(path));  // blank lines only
    htmltest::writeCp932Lines(path, {u"2024年4月8日 の試合結果です。"_s});
    EXPECT_TRUE(html::resultFileReadable(path));
}

TEST_F(SokuhoCases, PlacingsAndRecordsFromTheResultFile)
{
    const QString path = html::sokuhoResultFile(dir(), 2, 2);
    struct Case {
        const char *what;
        QStringList file;
        QString placings;
        QString records;
    } cases[] = {
        {"heading with records",
         {u"日付"_s, u"順位 なんでも"_s, u"優勝 A<B>"_s, u"☆☆☆　　達成された通算記録　　☆☆☆"_s, u"記録1"_s, u"記録2"_s},
         u"<BR>　日付<BR>　順位 得点 競技点 優Ｐ 選手名<BR>　優勝 A&lt;B&gt;"_s,
         u"<font color=000000>☆☆☆　　達成された通算記録　　☆☆☆<BR>　記録1<BR>　記録2</font>"_s},
        {"no records heading",
         {u"日付"_s, u"順位"_s, u"2位 X"_s},
         u"<BR>　日付<BR>　順位 得点 競技点 優Ｐ 選手名<BR>　2位 X"_s,
         u"<font color=000000>☆☆☆　　達成された通算記録　　☆☆☆</font>"_s},
        {"heading followed by nothing",
         {u"日付"_s, QString(), u"☆☆☆　　達成された通算記録　　☆☆☆"_s},
         u"<BR>　日付"_s,
         u"<font color=000000>☆☆☆　　達成された通算記録　　☆☆☆</font>"_s},
        {"items split at commas, leading blanks dropped",
         {u"  a, b"_s},
         u"<BR>　a<BR>　b"_s,
         u"<font color=000000>☆☆☆　　達成された通算記録　　☆☆☆</font>"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        htmltest::writeCp932Lines(path, c.file);
        const QStringList lines = page(only(true, true), path);
        const qsizetype start = lines.indexOf(u"<center><TABLE border= 1>"_s);
        ASSERT_GE(start, 0);
        const QStringList expected{u"<center><TABLE border= 1>"_s, u"<TR><TD align=left>"_s, c.placings,
                                   u"</TD></TR>"_s, u"<TR><TD align=left>"_s, c.records,
                                   u"<BR></TD></TR>"_s, u"</TABLE><HR><BR></CENTER>"_s};
        EXPECT_EQ(lines.mid(start, expected.size()), expected);
    }
}

TEST_F(SokuhoCases, MessageStandsTwiceAlsoWhenEmpty)
{
    // With both sections off, the result table is empty. The message box still appears twice, even
    // when empty, followed by <HR> and the end of the page.
    const QStringList box{u"<center><TABLE border=1><TR><TD>"_s, QString(), u"</TD></TR></Table></center><HR>"_s};
    const QStringList lines = page(only(false, false));
    const QStringList tail = lines.mid(lines.indexOf(u"<center><TABLE border= 1>"_s));
    const QStringList expected = QStringList{u"<center><TABLE border= 1>"_s, u"</TABLE><HR><BR></CENTER>"_s} + box
        + box + QStringList{u"<HR>"_s, u"</BODY></HTML>"_s};
    EXPECT_EQ(tail, expected);
    const QStringList typed = page(only(false, false), QString(), u"<b>集合</b> 19時"_s);
    // The typed message is written as typed, without escaping its HTML.
    EXPECT_EQ(typed.count(u"<b>集合</b> 19時"_s), 2);  // typed text as typed
}

TEST_F(SokuhoCases, MissingResultFileWithPlacingsOnIsAWriteError)
{
    // Either section on, with no file at the path, is enough to throw.
    EXPECT_THROW(page(only(true, false), html::sokuhoResultFile(dir(), 2, 2)), html::WriteError);
    EXPECT_THROW(page(only(false, true), html::sokuhoResultFile(dir(), 2, 2)), html::WriteError);
}

TEST_F(SokuhoCases, ScratchGameCardShowsHandicapZero)
{
    html::SokuhoSections s = only(false, false);
    s.cards = true;
    const QString text = page(s).join(u'\n');
    // The third card (山田太郎's second game, scratch): handicap " 0 ", the
    // handicapped 90 after the running scores.
    EXPECT_TRUE(text.contains(u"<TD align=center><FONT COLOR=#000000> 0 </FONT></TD>\n"_s));
    EXPECT_TRUE(text.contains(u"<TD align=center><FONT COLOR=#000000> 10 </FONT></TD>\n"_s));
    // A game without win points: the line after the title is "<BR>" alone.
    EXPECT_TRUE(text.contains(u"A&amp;B選手　　2024/04/08 の 第１ゲーム　　\n<BR>\n</font>"_s));
}

TEST_F(SokuhoCases, CardsAloneOpenTheGameRowsThemselves)
{
    // With sheets, the cards follow the sheets. Written alone, the cards must open their own game
    // rows, so everything from the スコアブック heading on is identical both ways, including the three
    // cards (lines with "の 第").
    html::SokuhoSections both = only(false, false);
    both.sheets = both.cards = true;
    html::SokuhoSections cards = only(false, false);
    cards.cards = true;
    const QStringList withSheets = page(both);
    const QStringList alone = page(cards);
    const qsizetype from = withSheets.indexOf(u"スコアブック</font></H2></Center>"_s);
    ASSERT_GT(from, 0);
    const qsizetype aloneFrom = alone.indexOf(u"スコアブック</font></H2></Center>"_s);
    EXPECT_EQ(withSheets.mid(from), alone.mid(aloneFrom));
    EXPECT_EQ(alone.filter(u"の 第"_s).size(), 3);
}

TEST_F(SokuhoCases, SeasonAndAllTimeRangesEndAtThisMatch)
{
    html::SokuhoSections s = only(false, false);
    s.season = s.allTime = true;
    const QString text = page(s).join(u'\n');
    // Match 4 (佐藤's 200 after this night) is in neither table.
    EXPECT_FALSE(text.contains(u"200"_s));
    EXPECT_TRUE(text.contains(u"佐藤      </TD>\n<TD ALIGN=center> 1 　</TD>"_s));  // season: match 2 only
    EXPECT_TRUE(text.contains(u"佐藤      </TD>\n<TD ALIGN=center> 2 　</TD>"_s));  // all-time: matches 1 and 2
}

TEST_F(SokuhoCases, SeasonStandingsKeepNamesakesApart)
{
    // A second member called 佐藤 bowls in the same season: two rows, each
    // with his own game, never one row of both.
    support::addPlayer(db(), 4, u"佐藤"_s);
    support::GameSpec g;
    g.playerId = 4;
    g.matchId = 2;
    g.score = 170;
    support::addGame(db(), g);
    html::SokuhoSections s = only(false, false);
    s.season = true;
    const QString text = page(s).join(u'\n');
    // Two rows of one game each. A single merged row would show 2 instead.
    EXPECT_EQ(text.count(u"佐藤      </TD>\n<TD ALIGN=center> 1 　</TD>"_s), 2);
    EXPECT_FALSE(text.contains(u"佐藤      </TD>\n<TD ALIGN=center> 2 　</TD>"_s));
}

// One table written directly through writeStatsTable: its style, its query, and the eleven value
// cells expected in its total row.
struct StatsCase {
    const char *what;
    html::StatsTableStyle style;
    store::JetSql sql;
    QStringList totals;  // the total row's eleven value cells
};

TEST_F(SokuhoCases, StatsTablesWithoutRowsOrSparesHaveEmptyCells)
{
    // A night of one 300 game (no spare chance) and one of no games at all.
    support::addMatch(db(), {5, 2, 4, QDate(2024, 4, 22), 1, 300, 300});
    support::GameSpec perfect;
    perfect.playerId = 1;
    perfect.matchId = 5;
    perfect.score = 300;
    perfect.winPoints = 1;
    perfect.upper = 1;
    perfect.strikes = 12;
    support::addGame(db(), perfect);
    support::addMatch(db(), {6, 2, 5, QDate(2024, 4, 29), 0, 0, 0});

    const html::PageColours c = html::PageColours::from(config::Settings());
    const QString open = u"<TD BGCOLOR=#FFFFE1><FONT COLOR=#000000>"_s;
    // Worked for the 300 game: 1 game, 1 win point, 1 upper, 100.0% upper rate, total 300, average
    // 300.0, 12 strikes, 12.00 per game, 0 spares, 0 missed, and an empty spare rate. With no
    // games, all eleven cells are empty. The second cell closes with </FONT> in both cases.
    const StatsCase cases[] = {
        {"a 300 game", html::StatsTableStyle::match(), html::sokuhoMatchStatsSql(5),
         {open + u"1</font></TD>"_s, open + u"1</FONT></TD>"_s, open + u"1</font></TD>"_s,
          open + u" 100.0%</font></TD>"_s, open + u"300</font></TD>"_s, open + u" 300.0</font></TD>"_s,
          open + u"12</font></TD>"_s, open + u"12.00</font></TD>"_s, open + u"0</font></TD>"_s,
          open + u"0</font></TD>"_s, open + u"</font></TD>"_s}},
        {"no games", html::StatsTableStyle::allTime(), html::sokuhoMatchStatsSql(6),
         {open + u"</font></TD>"_s, open + u"</FONT></TD>"_s, open + u"</font></TD>"_s, open + u"</font></TD>"_s,
          open + u"</font></TD>"_s, open + u"</font></TD>"_s, open + u"</font></TD>"_s, open + u"</font></TD>"_s,
          open + u"</font></TD>"_s, open + u"</font></TD>"_s, open + u"</font></TD>"_s}},
    };
    for (const StatsCase &sc : cases) {
        SCOPED_TRACE(sc.what);
        html::PageWriter w;
        store::Recordset rows(db(), sc.sql);
        html::writeStatsTable(w, c, sc.style, u"見出し"_s, rows);
        QStringList lines = w.text().split(u"\r\n"_s);
        lines.removeLast();
        // The total row opens with <TR ALIGN=center>. Its eleven value cells start two lines
        // later, and are followed by </TR> and the end of the table.
        const qsizetype total = lines.indexOf(u"<TR ALIGN=center>"_s);
        ASSERT_GT(total, 0);
        EXPECT_EQ(lines.mid(total + 2, 11), sc.totals);
        EXPECT_EQ(lines.mid(total + 13), (QStringList{u"</TR>"_s, u"</Table></center><HR>"_s}));
        if (QString(QLatin1String(sc.what)) == u"a 300 game"_s) {
            // The row's spare rate cell is empty too (no division by zero).
            EXPECT_TRUE(lines.contains(u"<TD ALIGN=center BGCOLOR=#FFFFE1><FONT COLOR=#000000>　</font></TD>"_s));
        } else {
            EXPECT_EQ(total, 17);  // heading (3), table and header row (14), no player rows
        }
    }
}

TEST_F(SokuhoCases, MissingDatabaseTableIsAWriteError)
{
    // Dropping a table that the sheets read must make the writer throw WriteError instead of
    // returning a page.
    db().exec(u"DROP TABLE 会場"_s);
    html::SokuhoSections s = only(false, false);
    s.sheets = true;
    EXPECT_THROW(page(s), html::WriteError);
}

} // namespace
