/*
 * Builds a small scorebook in a temporary database and checks the game text export built by
 * stats::gameText and written by stats::writeGameTextFile. Whole files are compared byte for byte
 * against hand-written golden files. Further tests cover the selection by player, match or season,
 * marks kept as stored, the per-mark two-character conversion of Mark_chenge, and failures that
 * must leave an existing file intact.
 */
#include "stats/game_text.h"

#include "support/builders.h"
#include "support/temp_database.h"
#include "text/text_error.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::array<QString, 11> defaultMarks()
{
    // Index 0 is empty and indexes 1 to 8 are the split marks. Index 9 and index 10 map to the
    // marks written as a slash and as an asterisk, as the Mark_chenge cases show.
    return {QString(), u"1s"_s, u"2s"_s, u"3s"_s, u"4s"_s, u"5s"_s, u"6s"_s, u"7s"_s, u"8s"_s, u"／"_s, u"＊"_s};
}

QByteArray golden(const char *name)
{
    // A missing golden file yields an empty array, so the comparison fails instead of throwing.
    QFile f(QStringLiteral(STATS_TEST_GOLDEN "/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One night of three games: every kind of mark, a name of nine characters
// with a handicapped score of -100, a short name whose tenth frame has two balls.
class GameText : public support::DatabaseTest
{
protected:
    void SetUp() override
    {
        support::addPlayer(db(), 1, u"山田太郎"_s);
        support::addPlayer(db(), 2, u"長谷川左衛門之介様"_s);
        support::addPlayer(db(), 3, u"A&B"_s);
        support::addSeason(db(), u"2024年"_s);
        support::addMatch(db(), {1, 1, 1, QDate(2024, 4, 8), 1, 190, 190});
        support::GameSpec best;
        best.playerId = 1;
        best.matchId = 1;
        best.game = 1;
        best.score = 190;
        best.winPoints = 5;
        best.placing = u"優勝"_s;
        best.date = QDate(2024, 4, 8);
        best.marks = QStringList {u"＊"_s, u"　"_s, u"7s"_s, u"／"_s, u"９"_s, u"－"_s, u"Ｇ"_s, u"／"_s, u"＊"_s,
                                  u"　"_s, u"＊"_s, u"　"_s, u"８"_s, u"１"_s, u"Ｆ"_s, u"９"_s, u"＊"_s, u"　"_s,
                                  u"＊"_s, u"＊"_s, u"７"_s};
        const qint64 bestId = support::addGame(db(), best);
        // Clearing one stored mark to NULL makes the writer handle a missing mark.
        db().exec(u"UPDATE マーク SET M92 = NULL WHERE ID = ?"_s, {bestId});
        support::GameSpec low;
        low.playerId = 2;
        low.matchId = 1;
        low.game = 2;
        low.score = 0;
        low.handicap = -100;
        low.date = QDate(2024, 4, 8);
        support::addGame(db(), low);
        support::GameSpec two;
        two.playerId = 3;
        two.matchId = 1;
        two.game = 3;
        two.score = 90;
        two.handicap = 10;
        two.placing = u"　"_s;
        two.date = QDate(2024, 4, 8);
        const qint64 twoId = support::addGame(db(), two);
        db().exec(u"UPDATE マーク SET M03 = NULL WHERE ID = ?"_s, {twoId});
    }

    stats::GameTextRequest request(bool compact)
    {
        stats::GameTextRequest r;
        r.compact = compact;
        r.spearMarks = defaultMarks();
        return r;
    }
    // The output file sits in the temporary database's folder, so it goes away with it.
    QString path() { return QFileInfo(temp().path()).absolutePath() + u"/data.txt"_s; }
    QByteArray written(const stats::GameTextRequest &r)
    {
        // The text is written through the real writer and read back as bytes, so encoding and CRLF
        // line ends are part of the comparison.
        stats::writeGameTextFile(path(), stats::gameText(db(), r));
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(GameText, CompactAndDetailedFilesMatchTheirHandWrittenFiles)
{
    EXPECT_EQ(golden("games_compact.txt"), written(request(true)));
    EXPECT_EQ(golden("games_detailed.txt"), written(request(false)));
}

TEST_F(GameText, TheChoiceOfTheListIsWritten)
{
    stats::GameTextRequest r = request(true);
    // Player 3 alone yields one CRLF-ended line, and the name is written in full-width characters.
    r.playerId = 3;
    EXPECT_TRUE(stats::gameText(db(), r).startsWith(u"Ａ＆Ｂ"_s));
    EXPECT_EQ(stats::gameText(db(), r).count(u"\r\n"_s), 1);
    r.playerId = 0;
    // Mode 2 with match 2, which has no games, gives an empty string rather than an error.
    r.mode = 2;
    r.matchId = 2;
    EXPECT_EQ(stats::gameText(db(), r), QString());
    r.mode = 1;
    r.seasonId = 1;
    // Mode 1 selects season 1, whose three games give three lines.
    EXPECT_EQ(stats::gameText(db(), r).count(u"\r\n"_s), 3);
}

TEST_F(GameText, MarksAsStoredAreWrittenUnchanged)
{
    stats::GameTextRequest r = request(false);
    // With asStored set, the marks appear exactly as saved, including full-width characters and
    // blanks.
    r.asStored = true;
    r.playerId = 1;
    EXPECT_EQ(stats::gameText(db(), r),
              u"山田太郎選手  2024年 第1試合 第1ゲーム    優勝   5p＊　 7s／ ９－ Ｇ／ ＊　 ＊　 ８１ Ｆ９ ＊   ＊＊７"
              u" === 素点190点　競技点190点 ===\r\n"_s);
}

TEST(MarkChenge, EachMarkBecomesTwoCharacters)
{
    const struct {
        const char *mark;
        const char *written;
    } cases[] = {{"＊", " *"}, {"／", " /"}, {"7s", "s7"}, {"1s", "s1"}, {"７", " 7"}, {"7", " 7"},
                 {"Ｇ", " G"}, {"－", " -"}, {"Ｆ", " F"}, {"　", "  "}, {"", "  "}, {"  ", "  "}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mark);
        // Every mark becomes exactly two characters. Split marks swap to s then the digit, single
        // marks become half-width after a space, and blank or empty marks become two spaces.
        EXPECT_EQ(stats::Mark_chenge(QString::fromUtf8(c.mark), false, defaultMarks()), QString::fromUtf8(c.written));
    }
    std::array<QString, 11> marks = defaultMarks();
    marks[10] = u"Ｘ"_s;
    // With the strike mark changed to Ｘ, Ｘ is written as a strike.
    EXPECT_EQ(stats::Mark_chenge(u"Ｘ"_s, false, marks), u" *"_s);
    EXPECT_EQ(stats::Mark_chenge(u"＊"_s, false, marks), u" *"_s);  // no mark: the text itself, half-width
}

TEST_F(GameText, AFileThatCannotBeWrittenLeavesTheOldOne)
{
    QFile old(path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\r\n");
    old.close();
    // A path under a plain file cannot be opened, so writing throws text::FileError. The old file
    // is checked afterwards to show it is still intact.
    EXPECT_THROW(stats::writeGameTextFile(path() + u"/nofolder/data.txt"_s, u"x"_s), text::FileError);
    db().exec(u"DROP VIEW スコアブック"_s);
    // Without the scorebook view, building the text throws before any file is touched.
    EXPECT_ANY_THROW(stats::gameText(db(), request(true)));
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old\r\n"));
}

} // namespace
