/*
 * Tests the score-sheet and score-card writers against stored golden pages and against single
 * lines of their output. The ListWriters fixture fills a temporary database with the buildLeague
 * data and builds each ScoreSheetRequest with the database's folder as programDir, which is where
 * the night's result file is read from. It then decodes the written CP932 bytes and splits them at
 * CR LF so single rows can be checked. The score-card tests need no database: they build CardList
 * values by hand and pass them to writeScoreCards. Every request takes the fixed time kNow, so the
 * page's date line does not depend on the clock.
 */
#include "night_fixture.h"
#include "season_fixture.h"

#include "html/game_tables.h"
#include "html/page_error.h"
#include "html/score_card_writer.h"
#include "html/score_sheet_writer.h"
#include "support/builders.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The same instant goes into every request built here, so the date comment in each page head is
// the same on every run and matches the golden pages.
const QDateTime kNow(QDate(2024, 5, 6), QTime(22, 15, 30));

// The scorebook on one match (試合ID 3, season 2, number 2, 2024/04/08).
config::ScorebookChoice matchChoice(std::int64_t player, const QString &name)
{
    // The personal flag follows the player id, so a player of 0 makes the sheet for every player
    // of the match, as the all case of the golden test uses.
    config::ScorebookChoice c;
    c.playerId = player;
    c.personal = player != 0;
    c.playerName = name;
    // Mode 2 is the choice the title test shows naming the player and the date, and giving a
    // filter on both 選手ID and 試合ID.
    c.mode = 2;
    c.seasonId = 2;
    c.matchId = 3;
    c.seasonName = u"2024年"_s;
    c.matchDate = u"2024/04/08"_s;
    c.matchSeason = 2;
    c.matchNumber = 2;
    return c;
}

// Each test starts from the league that buildLeague writes into the database supplied by
// support::DatabaseTest.
class ListWriters : public support::DatabaseTest
{
protected:
    void SetUp() override { htmltest::buildLeague(db()); }

    // The folder holding the temporary database file; it is passed as programDir, and the tests
    // write the night's result file there with sokuhoResultFile.
    QString dir() { return QFileInfo(temp().path()).absolutePath(); }

    // Builds the request every sheet test shares: the same header, the title derived from the
    // choice, and a fixed description; the columns keep their default values unless a test changes
    // them.
    html::ScoreSheetRequest sheet(const config::ScorebookChoice &choice)
    {
        html::ScoreSheetRequest r;
        r.choice = choice;
        r.texts.header = html::scoreSheetHeader();
        r.texts.title = html::scoreSheetTitle(choice);
        r.texts.description = u"試合の記録です。"_s;
        r.programDir = dir();
        r.now = kNow;
        return r;
    }
    QByteArray write(const html::ScoreSheetRequest &r)
    {
        // Sheets are written with colouredSettings, whose eight colours all differ, so a colour
        // given to the wrong role shows up as a difference from the golden page.
        return html::writeScoreSheet(db(), htmltest::colouredSettings(), r);
    }
    // The writer ends lines with CR LF, so splitting on it gives one element per page line, with
    // an empty element after the final line end.
    QStringList lines(const html::ScoreSheetRequest &r) { return htmltest::pageText(write(r)).split(u"\r\n"_s); }
};

TEST_F(ListWriters, ScoreSheetsMatchTheirHandWrittenPages)
{
    // The match sheet also carries the night's records line, and that line is taken from this
    // result file in dir().
    htmltest::writeNightResultFile(dir());
    // 佐藤's games without an award (Null): the blank award cell.
    db().exec(u"UPDATE データ項目 SET 入賞 = NULL WHERE 選手ID = 3"_s);
    // Player 0 with the match choice: every player's games of 試合ID 3.
    html::ScoreSheetRequest all = sheet(matchChoice(0, QString()));

    html::ScoreSheetRequest none = sheet(matchChoice(1, u"山田太郎"_s));
    // All seven column flags are off.
    none.columns = {false, false, false, false, false, false, false};

    // Built without matchChoice, so mode, season and match keep their default values; only the
    // marks column is turned off.
    config::ScorebookChoice sato;
    sato.playerId = 3;
    sato.personal = true;
    sato.playerName = u"佐藤"_s;
    html::ScoreSheetRequest noMarks = sheet(sato);
    noMarks.columns.marks = false;

    // Each case pairs a golden file name with its request; SCOPED_TRACE puts that name into any
    // failure message.
    const struct {
        const char *golden;
        html::ScoreSheetRequest request;
    } cases[] = {{"sheet_match.htm", all}, {"sheet_none.htm", none}, {"sheet_nomarks.htm", noMarks}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        htmltest::expectSamePage(htmltest::goldenPage(QString::fromLatin1(c.golden)), write(c.request));
    }
}

TEST_F(ListWriters, ScoreSheetTitlesFollowTheChoice)
{
    // A default choice gives the bare title; with mode 1 the season name is put in front of it.
    config::ScorebookChoice c;
    EXPECT_EQ(html::scoreSheetTitle(c), u"スコアシート"_s);
    c.mode = 1;
    c.seasonName = u"2024年"_s;
    EXPECT_EQ(html::scoreSheetTitle(c), u"2024年のスコアシート"_s);
    c = matchChoice(1, u"山田太郎"_s);
    EXPECT_EQ(html::scoreSheetTitle(c), u"山田太郎選手の2024/04/08のスコアシート"_s);
    // The filter is a condition text: mode 2 joins the player and match conditions with and, mode
    // 0 keeps only the player condition including its trailing space, and player 0 gives an empty
    // filter.
    EXPECT_EQ(html::scoreSheetFilter(c), u"選手ID = 1 and 試合ID = 3"_s);
    c.mode = 0;
    EXPECT_EQ(html::scoreSheetFilter(c), u"選手ID = 1 "_s);
    c.playerId = 0;
    EXPECT_EQ(html::scoreSheetFilter(c), QString());
}

TEST_F(ListWriters, RecordsLineFollowsTheResultFile)
{
    const QString path = html::sokuhoResultFile(dir(), 2, 2);
    // The heading uses U+3000 ideographic spaces, the same form as the heading line in
    // writeNightResultFile.
    const QString heading = u"☆☆☆\u3000\u3000達成された通算記録\u3000\u3000☆☆☆"_s;
    const QString hr = u"<HR>"_s;
    // Missing file: the line is dropped, the page goes on with <HR>.
    QStringList l = lines(sheet(matchChoice(0, QString())));
    // The index found on the page without a result file is reused for the later pages, which works
    // only while the lines above the records line stay the same when the file appears.
    qsizetype i = l.indexOf(u"</Table><center><HR>"_s);
    ASSERT_GE(i, 0);
    EXPECT_EQ(l.at(i + 1), hr);
    // A file without the heading: the heading alone.
    htmltest::writeCp932Lines(path, {u"2024年4月8日 の試合結果です。"_s, u"優勝 190"_s});
    l = lines(sheet(matchChoice(0, QString())));
    // The file holds only placings here, yet the line is the red heading alone; none of the file's
    // placing lines are copied.
    EXPECT_EQ(l.at(i + 1), u"<font color=FF0000>"_s + heading + u"</font>"_s);
    // Items after the heading joined by <BR>, a comma ending an item too.
    htmltest::writeCp932Lines(path, {heading, u"通算ゲーム　100ゲーム 山田太郎,A&B"_s});
    l = lines(sheet(matchChoice(0, QString())));
    // The comma in 山田太郎,A&B splits it into two items, each after a <BR>, and A&B is escaped to
    // A&amp;B.
    EXPECT_EQ(l.at(i + 1),
              u"<font color=FF0000>"_s + heading + u"<BR>通算ゲーム　100ゲーム 山田太郎<BR>A&amp;B</font>"_s);
}

TEST_F(ListWriters, NamesAreCutAndScoresThatDoNotFitAreWrittenWhole)
{
    // A name of nine characters; the sheet keeps only its first eight.
    support::addPlayer(db(), 9, u"長谷川左衛門之介様"_s);
    support::GameSpec g;
    g.playerId = 9;
    g.matchId = 4;
    g.game = 2;
    g.score = 0;
    // Score 0 with handicap -100 gives -100 after >>, four characters, which is written whole
    // instead of being cut to three.
    g.handicap = -100;
    g.date = QDate(2024, 4, 15);
    support::addGame(db(), g);
    config::ScorebookChoice c;
    c.playerId = 9;
    const QStringList l = lines(sheet(c));
    EXPECT_TRUE(l.contains(u"<FONT COLOR=#000080>長谷川左衛門之介</font></TD>"_s)) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(u"<FONT COLOR=#000080>   0>>-100</font></TD>"_s)) << l.join(u'\n').toStdString();
    // lastThree pads a number to three characters on the left and leaves a longer one whole: 95
    // becomes " 95", 1000 stays "1000".
    EXPECT_EQ(html::lastThree(95), u" 95"_s);
    EXPECT_EQ(html::lastThree(1000), u"1000"_s);
}

TEST_F(ListWriters, AScoreSheetWithoutItsQueryFails)
{
    // Without the スコアブック view the sheet's query fails, and the writer reports that as
    // html::WriteError.
    db().exec(u"DROP VIEW スコアブック"_s);
    EXPECT_THROW(write(sheet({})), html::WriteError);
}

// Fills one card for season 2, match 2, game 1 of 2024/04/08; marks and totals shorter than the 21
// and 10 slots leave the rest empty, because QStringList::value returns an empty string past the
// end.
config::CardGame scorebookCard(const QString &name, const QString &points, const QString &award,
                               const QStringList &marks, const QStringList &totals, const QString &score,
                               const QString &handicapped)
{
    config::CardGame g;
    g.name = name;
    g.date = u"2024/04/08"_s;
    g.season = u"2"_s;
    g.match = u"2"_s;
    g.game = u"1"_s;
    g.winPoints = points;
    g.award = award;
    for (int i = 0; i < 21; ++i)
        g.marks[std::size_t(i)] = marks.value(i);
    for (int i = 0; i < 10; ++i)
        g.totals[std::size_t(i)] = totals.value(i);
    g.score = score;
    g.handicapped = handicapped;
    return g;
}

// Ten frames of 9 followed by a miss, then an empty 21st slot: the marks of a 90 game whose totals
// run 9, 18, up to 90.
QStringList nineMiss()
{
    QStringList m;
    for (int f = 0; f < 10; ++f)
        m << u"9"_s << u"-"_s;
    m << QString();
    return m;
}

// No database or programDir is set: score cards are written from the given games and texts alone.
html::ScoreCardRequest cardRequest(const config::CardList &cards)
{
    html::ScoreCardRequest r;
    r.cards = cards;
    r.texts.header = html::scoreCardHeader();
    r.texts.title = html::scoreCardTitle();
    r.texts.description = u"今週のスコアです。"_s;
    r.now = kNow;
    return r;
}

TEST(ScoreCards, EachCallerMatchesItsHandWrittenPage)
{
    config::CardList scorebook;
    scorebook.caller = config::CardCaller::Scorebook;
    // The first card repeats the marks and totals of 山田太郎's 190 game in buildLeague, with an empty
    // slot where that game's frame-9 second ball is stored as Null.
    scorebook.games << scorebookCard(u"山田太郎"_s, u"3"_s, u"１着"_s,
                                     {u"＊"_s, u"　"_s, u"7s"_s, u"／"_s, u"９"_s, u"－"_s, u"Ｇ"_s, u"／"_s,
                                      u"＊"_s, u"　"_s, u"＊"_s, u"　"_s, u"８"_s, u"１"_s, u"Ｆ"_s, u"９"_s,
                                      u"＊"_s, QString(), u"＊"_s, u"＊"_s, u"７"_s},
                                     {u"20"_s, u"39"_s, u"48"_s, u"68"_s, u"96"_s, u"115"_s, u"124"_s, u"133"_s,
                                      u"163"_s, u"190"_s},
                                     u"190"_s, u"200"_s)
                     << scorebookCard(u"A&B"_s, u"0"_s, u"　"_s, nineMiss(),
                                      {u"9"_s, u"18"_s, u"27"_s, u"36"_s, u"45"_s, u"54"_s, u"63"_s, u"72"_s,
                                       u"81"_s, u"90"_s},
                                      u"90"_s, u"85"_s);

    config::CardList kojin;
    // The personal card carries the what text and a handicap instead of season, match and award.
    kojin.caller = config::CardCaller::Personal;
    config::CardGame g;
    g.name = u"山田太郎"_s;
    g.date = u"2024/04/08"_s;
    g.game = u"2"_s;
    g.what = u"この選手の最高得点です。"_s;
    const QStringList marks = nineMiss();
    for (int i = 0; i < 21; ++i)
        g.marks[std::size_t(i)] = marks.at(i);
    // Frame 1 becomes a strike and frame 10 a strike, 9, spare, so the totals run 10+9 = 19, then
    // 9 more per frame to 91, and 91+20 = 111; the handicapped 121 is 111 plus the handicap 10.
    g.marks[0] = u"＊"_s;
    g.marks[1] = u"　"_s;
    g.marks[18] = u"＊"_s;
    g.marks[19] = u"９"_s;
    g.marks[20] = u"／"_s;
    const QStringList totals {u"19"_s, u"28"_s, u"37"_s, u"46"_s, u"55"_s, u"64"_s, u"73"_s, u"82"_s, u"91"_s,
                              u"111"_s};
    for (int i = 0; i < 10; ++i)
        g.totals[std::size_t(i)] = totals.at(i);
    g.score = u"111"_s;
    g.handicapped = u"121"_s;
    g.handicap = u"10"_s;
    kojin.games << g;

    const struct {
        const char *golden;
        config::CardList cards;
    } cases[] = {{"cards_score.htm", scorebook}, {"cards_kojin.htm", kojin}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        // Both cases go through the same writeScoreCards call and differ only in the card list,
        // its caller included.
        htmltest::expectSamePage(htmltest::goldenPage(QString::fromLatin1(c.golden)),
                                 html::writeScoreCards(htmltest::colouredSettings(), cardRequest(c.cards)));
    }
}

TEST(ScoreCards, NoCallerWritesNoCard)
{
    config::CardList none;
    // One default game with the caller left at its default value.
    none.games << config::CardGame();
    const QStringList l =
        htmltest::pageText(html::writeScoreCards(config::Settings(), cardRequest(none))).split(u"\r\n"_s);
    // The first twelve lines are the page head; after them come only the description, the closing
    // lines and the empty element after the final CR LF, so the game produced no card.
    EXPECT_EQ(l.mid(12), (QStringList {u"<CENTER>今週のスコアです。"_s, u"</Center>"_s, u"<HR>"_s,
                                       u"</BODY></HTML>"_s, QString()}));
    // cardCallerOf maps a calling form's name to a CardCaller, and a name that matches neither
    // form gives None.
    EXPECT_EQ(html::cardCallerOf(u"Form_Kojin no Hyoji Score"_s), config::CardCaller::Personal);
    EXPECT_EQ(html::cardCallerOf(u"Form_Score no Hyoji Score"_s), config::CardCaller::Scorebook);
    EXPECT_EQ(html::cardCallerOf(u"Form_Seiseki"_s), config::CardCaller::None);
}

} // namespace
