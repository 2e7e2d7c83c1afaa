/*
 * Checks the league database's saved queries: the fields they begin with, the rows they give for
 * the fixture, and that the per-match totals in ＿試合別選手集計 and the totals queries built on them
 * agree with sums worked straight from データ項目 after each kind of insert, update and delete. Other
 * tests build a file, turn it back to layout 1, 2 or 3 by dropping and recreating objects and
 * setting user_version, then reopen it and expect kSchemaVersion, unchanged rows, matching totals
 * and layout 4's index, statistics and query plans. rowsOf reads through a Recordset with reals to
 * two decimals; typedRows reads through select() with each value's type.
 */
#include "store/database.h"
#include "store/recordset.h"
#include "support/builders.h"
#include "support/league_fixture.h"
#include "support/query_plan.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using store::Recordset;
using store::RecordsetType;
using support::LeagueTest;

namespace {

// Builds a QStringList from UTF-16 literals, for lists mixing full-width and half-width names.
QStringList strings(std::initializer_list<const char16_t *> list)
{
    QStringList out;
    for (const char16_t *s : list)
        out << QString::fromUtf16(s);
    return out;
}

// Every row of a recordset, the named fields joined by "|"; reals with two
// decimals, dates as yyyy-MM-dd.
QStringList rowsOf(Recordset &rs, const QStringList &fields)
{
    QStringList out;
    // Leaves the recordset at eof. Only values of type double get two decimals; integers print as
    // they are and a Null prints as an empty cell.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (const QString &f : fields) {
            const QVariant v = rs.value(f);
            if (v.typeId() == QMetaType::Double)
                cells << QString::number(v.toDouble(), 'f', 2);
            else if (v.typeId() == QMetaType::QDate)
                cells << v.toDate().toString(Qt::ISODate);
            else
                cells << v.toString();
        }
        out << cells.join(u'|');
    }
    return out;
}

QStringList rowsOf(store::Database &db, const QString &source, const QStringList &fields)
{
    // Opens the source read-only, as a Snapshot.
    Recordset rs(db, store::JetSql(source), RecordsetType::Snapshot);
    return rowsOf(rs, fields);
}

// The ten figures each totals query has after its leading fields.
const QStringList kFigures = strings({u"優Ｐ計", u"上位", u"上位率", u"合計点", u"平均点", u"ST",
                                      u"ST平均", u"スペア", u"ｽﾍﾟｱﾐｽ", u"スペア率"});

} // namespace

TEST_F(LeagueTest, SavedQueriesHaveTheColumnsTheirReadersUse)
{
    // query names a saved query and leading lists its first fields in order; only that many fields
    // are compared, so a query may have more after them.
    struct Case
    {
        const char16_t *query;
        QStringList leading;
    };
    const Case cases[] = {
        {u"通算成績", strings({u"選手ID", u"選手名", u"ゲーム"}) + kFigures},
        {u"シーズン成績２", strings({u"シーズンID", u"選手ID", u"選手名", u"ゲーム"}) + kFigures},
        {u"選手別成績２", strings({u"選手ID", u"シーズンID", u"ｹﾞｰﾑ数"}) + kFigures},
        {u"選手別通算成績２", strings({u"選手ID", u"ｹﾞｰﾑ数"}) + kFigures},
        {u"全選手成績２", strings({u"選手ID", u"シーズンID", u"ｹﾞｰﾑ数"}) + kFigures},
        {u"全選手通算成績２", strings({u"選手ID", u"ｹﾞｰﾑ数"}) + kFigures},
        {u"多シーズン成績の元",
         strings({u"シーズンID", u"選手ID", u"試合ID", u"ｹﾞｰﾑ", u"優Ｐ", u"上位", u"S10", u"ST", u"SP",
                  u"SPF"})},
        {u"＿各試合のデータ項目統計",
         strings({u"選手名", u"試合日", u"Ｇ数", u"上位計", u"得点計", u"最高点", u"ST計", u"ST最大",
                  u"SP計", u"SP最大", u"試合ID"})},
        {u"シーズン降順", strings({u"シーズンID", u"シーズン時期", u"シーズン名"})},
        {u"選手名とHDCP", strings({u"ID", u"シーズンID", u"シーズン時期", u"選手ID", u"選手名", u"ハンデ"})},
        {u"他データ読み込み用ダイナ", strings({u"選手ID", u"選手名", u"シーズンID", u"ハンデ"})},
    };
    for (const Case &c : cases) {
        Recordset rs(db(), store::JetSql(QString::fromUtf16(c.query)), RecordsetType::Snapshot);
        EXPECT_EQ(rs.fieldNames().mid(0, c.leading.size()), c.leading)
            << QString::fromUtf16(c.query).toStdString();
    }

    Recordset book(db(), store::JetSql(u"スコアブック"_s), RecordsetType::Snapshot);
    const QStringList names = book.fieldNames();
    // The scorebook's fields: twelve leading ones, then M11 at 12 to M03 at 32, S1 at 33 to S9 at
    // 41, then venue and season names at 42 and 43.
    EXPECT_EQ(names.mid(0, 12),
              strings({u"ID", u"選手ID", u"選手名", u"試合日", u"シーズンID", u"試合", u"試合ID", u"ｹﾞｰﾑ",
                       u"優Ｐ", u"入賞", u"S10", u"競技点"}));
    EXPECT_EQ(names.at(12), u"M11"_s);
    EXPECT_EQ(names.at(32), u"M03"_s);
    EXPECT_EQ(names.at(33), u"S1"_s);
    EXPECT_EQ(names.at(41), u"S9"_s);
    EXPECT_EQ(names.mid(42, 2), strings({u"会場名", u"シーズン名"}));
}

TEST_F(LeagueTest, AllTimeTotalsPerPlayerInWinPointOrder)
{
    // Figures are worked from the game rows: 上位率 is 上位 over ゲーム (山田 1/4 = 0.25), 平均点 is 合計点 over
    // ゲーム (鈴木 560/3 = 186.67), スペア率 is スペア over スペア plus ｽﾍﾟｱﾐｽ (鈴木 10/11 = 0.91, 山田 12/19 =
    // 0.63).
    EXPECT_EQ(rowsOf(db(), u"通算成績"_s,
                     strings({u"選手ID", u"選手名", u"ゲーム", u"優Ｐ計", u"上位", u"上位率", u"合計点",
                              u"平均点", u"ST", u"ST平均", u"スペア", u"ｽﾍﾟｱﾐｽ", u"スペア率"})),
              strings({u"2|鈴木|3|12|3|1.00|560|186.67|10|3.33|10|1|0.91",
                       // 10 points each: the better average first
                       u"3|O'Neil|1|10|1|1.00|190|190.00|4|4.00|4|0|1.00",
                       u"1|山田|4|10|1|0.25|660|165.00|10|2.50|12|7|0.63"}));
}

TEST_F(LeagueTest, SeasonTotalsBySeasonThenWinPoints)
{
    // Season 1's rows come before season 2's, each season by win points, most first.
    EXPECT_EQ(rowsOf(db(), u"シーズン成績２"_s,
                     strings({u"シーズンID", u"選手ID", u"選手名", u"ゲーム", u"優Ｐ計", u"合計点", u"平均点"})),
              strings({u"1|2|鈴木|3|12|560|186.67", u"1|1|山田|3|10|490|163.33",
                       u"2|3|O'Neil|1|10|190|190.00", u"2|1|山田|1|0|170|170.00"}));
}

TEST_F(LeagueTest, PersonalAndAllPlayersTables)
{
    const QStringList f = strings({u"選手ID", u"シーズンID", u"ｹﾞｰﾑ数", u"優Ｐ計", u"合計点", u"スペア率"});
    // A saved query read through a filtering SELECT. 全選手成績２ sums all players into one row per
    // season with 選手ID 0, e.g. season 1: 490 + 560 = 1050 points and 10 + 12 = 22 win points.
    Recordset personal(
        db(), store::JetSql(u"SELECT * FROM 選手別成績２ where 選手ID=1"_s), RecordsetType::Snapshot);
    EXPECT_EQ(rowsOf(personal, f), strings({u"1|1|3|10|490|0.60", u"1|2|1|0|170|0.75"}));
    EXPECT_EQ(rowsOf(db(), u"全選手成績２"_s, f),
              strings({u"0|1|6|22|1050|0.73", u"0|2|2|10|360|0.88"}));

    const QStringList g = strings({u"選手ID", u"ｹﾞｰﾑ数", u"優Ｐ計", u"合計点", u"ST平均"});
    EXPECT_EQ(rowsOf(db(), u"選手別通算成績２"_s, g),
              strings({u"1|4|10|660|2.50", u"2|3|12|560|3.33", u"3|1|10|190|4.00"}));
    // All-time, all players: 8 games, 660 + 560 + 190 = 1410 points, 10 + 12 + 10 = 32 win points
    // and (10 + 10 + 4) / 8 = 3.00 strikes a game.
    EXPECT_EQ(rowsOf(db(), u"全選手通算成績２"_s, g), strings({u"0|8|32|1410|3.00"}));
}

TEST_F(LeagueTest, PerSeasonSourceHasOneRowPerGameWithItsSeason)
{
    // One row per game, eight in all; player 3's only game is in season 2.
    Recordset rs(db(), store::JetSql(u"多シーズン成績の元"_s), RecordsetType::Snapshot);
    EXPECT_EQ(rs.recordCount(), 8);
    rs.findFirst(u"選手ID = 3"_s);
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.value(u"シーズンID"_s).toInt(), 2);
    EXPECT_EQ(rs.value(u"S10"_s).toInt(), 190);
}

TEST_F(LeagueTest, ScorebookListsEveryGameBySeasonMatchAndGame)
{
    // Ordered by season, match and game, and by ID within a game: 7 of 鈴木 before 8 of 山田.
    EXPECT_EQ(rowsOf(db(), u"スコアブック"_s,
                     strings({u"ID", u"選手名", u"シーズンID", u"試合", u"ｹﾞｰﾑ", u"試合日", u"会場名",
                              u"シーズン名"})),
              strings({u"1|山田|1|1|1|2024-04-01|中央|春", u"2|鈴木|1|1|1|2024-04-01|中央|春",
                       u"3|山田|1|1|2|2024-04-01|中央|春", u"4|鈴木|1|1|2|2024-04-01|中央|春",
                       u"7|鈴木|1|2|1|2024-04-08|中央|春", u"8|山田|1|2|1|2024-04-08|中央|春",
                       // no venue recorded: the games still show
                       u"5|O'Neil|2|1|1|2024-10-01||秋", u"6|山田|2|1|1|2024-10-01||秋"}));
    Recordset rs(db(), store::JetSql(u"スコアブック"_s), RecordsetType::Snapshot);
    EXPECT_EQ(rs.value(u"M11"_s).toString(), u"9"_s);
    EXPECT_EQ(rs.value(u"S10"_s).toInt(), 200);
    EXPECT_EQ(rs.value(u"競技点"_s).toInt(), 210);
    EXPECT_EQ(rs.value(u"S5"_s).toInt(), 100);
}

TEST_F(LeagueTest, PerMatchFiguresForEachPlayer)
{
    // One row per match and player, by match, then player ID; 試合日 is the match's date and Ｇ数 its
    // games.
    EXPECT_EQ(rowsOf(db(), u"＿各試合のデータ項目統計"_s,
                     strings({u"試合ID", u"選手名", u"試合日", u"Ｇ数", u"上位計", u"得点計", u"最高点",
                              u"ST計", u"ST最大", u"SP計", u"SP最大"})),
              strings({u"1|山田|2024-04-01|2|1|350|200|7|5|7|4",
                       u"1|鈴木|2024-04-01|2|2|340|180|4|3|8|5",
                       u"2|山田|2024-04-08|1|0|140|140|1|1|2|2",
                       u"2|鈴木|2024-04-08|1|1|220|220|6|6|2|2",
                       u"3|山田|2024-10-01|1|0|170|170|2|2|3|3",
                       u"3|O'Neil|2024-10-01|1|1|190|190|4|4|4|4"}));
}

TEST_F(LeagueTest, SeasonsNewestFirstAndHandicapsWithNames)
{
    // Newest season first.
    EXPECT_EQ(rowsOf(db(), u"シーズン降順"_s, strings({u"シーズンID", u"シーズン名", u"シーズン時期"})),
              strings({u"2|秋|2024後期", u"1|春|2024前期"}));
    // Only players with a handicap row; the merge list below shows every player, those without
    // handicaps with empty シーズンID and ハンデ.
    EXPECT_EQ(rowsOf(db(), u"選手名とHDCP"_s,
                     strings({u"ID", u"シーズンID", u"シーズン時期", u"選手ID", u"選手名", u"ハンデ"})),
              strings({u"1|1|2024前期|1|山田|10", u"2|1|2024前期|2|鈴木|20"}));
    // Every player, with a handicap row or without one.
    EXPECT_EQ(rowsOf(db(), u"他データ読み込み用ダイナ"_s,
                     strings({u"選手ID", u"選手名", u"シーズンID", u"ハンデ"})),
              strings({u"0|全　員||", u"1|山田|1|10", u"2|鈴木|1|20", u"3|O'Neil||"}));
}

TEST_F(LeagueTest, FirstPlacesMatchThePaddedPlacing)
{
    Recordset rs(
        db(), store::JetSql(u"SELECT * FROM スコアブック WHERE 入賞='１着'"_s), RecordsetType::Snapshot);
    EXPECT_EQ(rs.recordCount(), 3);
}

namespace {

// The per-match figures grouped straight from the game rows: what
// ＿各試合のデータ項目統計 must hold, in its order.
const QString kPerMatchFromGames =
    u"SELECT 選手.選手名, g.* FROM (SELECT d.試合ID AS 試合ID, d.選手ID AS 選手ID, Min(d.試合日), "
    u"Count(*), Sum(d.上位), Sum(d.S10), Max(d.S10), Sum(d.ST), Max(d.ST), Sum(d.SP), Max(d.SP) "
    u"FROM データ項目 AS d GROUP BY d.試合ID, d.選手ID) AS g LEFT JOIN 選手 ON 選手.選手ID = g.選手ID "
    u"ORDER BY g.試合ID, g.選手ID"_s;

// The view's fields in the order the grouped SELECT above returns them, 選手名 first, so the two can
// be compared row for row.
const QString kPerMatchView =
    u"SELECT 選手名, 試合ID, 選手ID, 試合日, Ｇ数, 上位計, 得点計, 最高点, ST計, ST最大, SP計, SP最大 "
    u"FROM ＿各試合のデータ項目統計"_s;

// The per-player, per-season and all-players sums, each read from its saved
// query and worked out straight from the game rows: the queries add up the
// per-match totals and must give the same values of the same types.
struct SumsCase
{
    // Named in failure messages; fromQuery reads the saved query and fromGames works the same
    // values out of データ項目.
    const char *what;
    QString fromQuery;
    QString fromGames;
};

// Pairs with kFigureSums in order: Sum(優Ｐ) with 優Ｐ計, 上位 with 上位, S10 with 合計点, ST with ST, SP with
// スペア, SPF with ｽﾍﾟｱﾐｽ; Count(*) matches the game count each query reads before them.
const QString kGameSums =
    u"Count(*), Sum(d.優Ｐ), Sum(d.上位), Sum(d.S10), Sum(d.ST), Sum(d.SP), Sum(d.SPF)"_s;
const QString kFigureSums = u"優Ｐ計, 上位, 合計点, ST, スペア, ｽﾍﾟｱﾐｽ"_s;

const QList<SumsCase> &sumsCases()
{
    // Built once, on first use. Rates multiply by 1.0 so SQLite divides as reals, and NULLIF turns
    // a zero divisor into Null. Season sums LEFT JOIN 試合, so a game with no match still counts
    // under a Null season, and GROUP BY names result columns by position.
    static const QList<SumsCase> cases{
        {"通算成績", u"SELECT 選手ID, ゲーム, "_s + kFigureSums + u" FROM 通算成績 ORDER BY 選手ID"_s,
         u"SELECT d.選手ID, "_s + kGameSums + u" FROM データ項目 AS d GROUP BY d.選手ID"_s},
        {"選手別通算成績２",
         u"SELECT 選手ID, ｹﾞｰﾑ数, "_s + kFigureSums + u", スペア率 FROM 選手別通算成績２"_s,
         u"SELECT d.選手ID, "_s + kGameSums
             + u", Sum(d.SP) * 1.0 / NULLIF(Sum(d.SP) + Sum(d.SPF), 0) FROM データ項目 AS d "
               u"GROUP BY d.選手ID"_s},
        {"シーズン成績２",
         u"SELECT シーズンID, 選手ID, ゲーム, "_s + kFigureSums
             + u" FROM シーズン成績２ ORDER BY シーズンID, 選手ID"_s,
         u"SELECT 試合.シーズンID, d.選手ID, "_s + kGameSums
             + u" FROM データ項目 AS d LEFT JOIN 試合 ON 試合.試合ID = d.試合ID GROUP BY 1, 2"_s},
        {"選手別成績２", u"SELECT 選手ID, シーズンID, ｹﾞｰﾑ数, "_s + kFigureSums + u" FROM 選手別成績２"_s,
         u"SELECT d.選手ID, 試合.シーズンID, "_s + kGameSums
             + u" FROM データ項目 AS d LEFT JOIN 試合 ON 試合.試合ID = d.試合ID GROUP BY 1, 2"_s},
        {"全選手成績２", u"SELECT シーズンID, ｹﾞｰﾑ数, "_s + kFigureSums + u" FROM 全選手成績２"_s,
         u"SELECT 試合.シーズンID, "_s + kGameSums
             + u" FROM データ項目 AS d LEFT JOIN 試合 ON 試合.試合ID = d.試合ID GROUP BY 1"_s},
        {"全選手通算成績２", u"SELECT ｹﾞｰﾑ数, "_s + kFigureSums + u", 平均点 FROM 全選手通算成績２"_s,
         u"SELECT "_s + kGameSums + u", Sum(d.S10) * 1.0 / Count(*) FROM データ項目 AS d"_s},
    };
    return cases;
}

// Rows with each value's SQLite type, so 150 and 150.0 or '' and Null differ.
QStringList typedRows(store::Database &db, const QString &sql)
{
    QStringList out;
    const QList<QVariantList> rows = db.select(sql);
    for (const QVariantList &r : rows) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << (v.isNull() ? u"NULL"_s : QString::fromLatin1(v.typeName()) + u':' + v.toString());
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

TEST_F(LeagueTest, PerMatchFiguresFollowEveryChangeOfTheGameRows)
{
    // Compares the per-match view and every totals query with sums from the game rows; the step
    // tells which change broke them.
    const auto same = [&](const char *step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(typedRows(db(), kPerMatchView), typedRows(db(), kPerMatchFromGames));
        for (const SumsCase &c : sumsCases())
            EXPECT_EQ(typedRows(db(), c.fromQuery), typedRows(db(), c.fromGames)) << c.what;
    };
    same("stored league");
    // The fixture's eight games form six match-and-player groups.
    ASSERT_EQ(db().scalar(u"SELECT count(*) FROM ＿各試合のデータ項目統計"_s).toInt(), 6);

    support::GameSpec g;
    g.playerId = 1;
    g.matchId = 1;
    g.game = 3;
    g.score = 250;
    g.strikes = 9;
    // A third game of player 1 in match 1 joins an existing group, so that group's totals change
    // and no row is added.
    const qint64 added = support::addGame(db(), g);
    same("a game added to a match and player");
    // Nulls in ST and SPF must leave Sum and Max over the remaining games.
    db().exec(u"UPDATE データ項目 SET S10 = 90, ST = NULL, 上位 = 1, 優Ｐ = 7, SPF = NULL WHERE ID = ?"_s,
              {added});
    same("figures changed");
    db().exec(u"UPDATE データ項目 SET 優Ｐ = 3, SPF = 2 WHERE ID = ?"_s, {added});
    same("figures changed");
    // The game leaves one group and joins another, so both must be worked out again; a Null date
    // tests Min.
    db().exec(u"UPDATE データ項目 SET 試合ID = 2, 選手ID = 3, 試合日 = NULL WHERE ID = ?"_s, {added});
    same("the game moved to another match and player");
    // A Null match and player form a group of their own, as GROUP BY gives them.
    db().exec(u"UPDATE データ項目 SET 試合ID = NULL, 選手ID = NULL WHERE ID = 1"_s);
    same("a game without match and player");
    // Game 3 is by now 山田's only game of match 1, so giving it to 鈴木 must remove that group.
    db().exec(u"UPDATE データ項目 SET 選手ID = 2 WHERE ID = 3"_s);
    same("a player's only game of a match given to another");
    // Game 5 goes through deleteGame, then only game 2's mark row is deleted; the totals must
    // agree with whatever each leaves in データ項目.
    db().deleteGame(5);
    same("a match's game deleted");
    db().exec(u"DELETE FROM マーク WHERE ID = 2"_s);
    same("a game deleted through its marks");
    // With every game gone the totals table must be empty too.
    db().exec(u"DELETE FROM データ項目"_s);
    same("every game deleted");
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ＿試合別選手集計"_s).toInt(), 0);
}

TEST(SavedQueriesUpgrade, AnOlderFileGetsItsPerMatchTotalsWorkedOut)
{
    // The directory and its files are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.mdb"_s);
    QStringList expected;
    {
        // Scoped so the old database is closed before the file is opened again.
        store::Database old;
        old.create(path);
        support::addPlayer(old, 1, u"山田"_s);
        for (int match = 1; match <= 3; ++match)
            for (int game = 1; game <= 2; ++game) {
                support::GameSpec g;
                g.playerId = 1;
                g.matchId = match;
                g.game = game;
                // Scores differ for every match and game, so a wrong grouping shows.
                g.score = 100 + 10 * match + game;
                support::addGame(old, g);
            }
        // Taken from the same game rows before the layout is taken back.
        expected = typedRows(old, kPerMatchFromGames);
        // A file of the first layout: the view grouped the game rows itself.
        old.exec(u"DROP TABLE ＿試合別選手集計"_s);
        for (const QString &t : {u"追加"_s, u"削除"_s, u"変更"_s})
            old.exec(u"DROP TRIGGER ＿試合別選手集計_"_s + t);
        old.exec(u"DROP VIEW ＿各試合のデータ項目統計"_s);
        // A placeholder view, so the figures can match only if opening builds the view again.
        old.exec(u"CREATE VIEW ＿各試合のデータ項目統計 AS SELECT 1 AS 選手名"_s);
        // user_version marks the file's layout; opening is expected to raise it to kSchemaVersion.
        old.exec(u"PRAGMA user_version = 1"_s);
    }
    store::Database db;
    db.open(path);
    EXPECT_EQ(db.schemaVersion(), store::Database::kSchemaVersion);
    // Three matches of one player give three groups.
    ASSERT_EQ(expected.size(), 3);
    EXPECT_EQ(typedRows(db, kPerMatchView), expected);
    support::GameSpec g;
    g.playerId = 1;
    g.matchId = 3;
    g.game = 3;
    g.score = 300;
    // A game added after the upgrade must reach the totals, which needs working triggers.
    support::addGame(db, g);
    EXPECT_EQ(typedRows(db, kPerMatchView), typedRows(db, kPerMatchFromGames));
}

TEST(SavedQueriesUpgrade, AFileOfLayout2GetsThePointsAndMissedSparesOfItsMatches)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"v2.mdb"_s);
    {
        store::Database old;
        old.create(path);
        support::addPlayer(old, 1, u"山田"_s);
        support::addPlayer(old, 2, u"鈴木"_s);
        for (int match = 1; match <= 2; ++match)
            for (int player = 1; player <= 2; ++player) {
                support::GameSpec g;
                g.playerId = player;
                g.matchId = match;
                g.game = 1;
                g.score = 120 + 10 * match + player;
                // Win points are 2 × player + match and missed spares equal the player: player 1
                // gets 3 + 4 = 7 and 2 missed, player 2 gets 5 + 6 = 11 and 4, the figures checked
                // after the upgrade.
                g.winPoints = 2 * player + match;
                g.missed = player;
                support::addGame(old, g);
            }
        // The layout-2 totals: no sums of points and missed spares, the
        // triggers filling the eleven columns by position, the narrower index.
        for (const QString &v : {u"通算成績"_s, u"シーズン成績２"_s, u"選手別成績２"_s, u"選手別通算成績２"_s,
                                 u"全選手成績２"_s, u"全選手通算成績２"_s})
            old.exec(u"DROP VIEW "_s + v); // they read the columns of layout 3
        old.exec(u"DROP INDEX ＿試合別選手集計_選手"_s);
        for (const QString &t : {u"追加"_s, u"削除"_s, u"変更"_s})
            old.exec(u"DROP TRIGGER ＿試合別選手集計_"_s + t);
        // The layout-2 totals table has no 優Ｐ計 or SPF計.
        old.exec(u"ALTER TABLE ＿試合別選手集計 DROP COLUMN 優Ｐ計"_s);
        old.exec(u"ALTER TABLE ＿試合別選手集計 DROP COLUMN SPF計"_s);
        // The layout-2 insert trigger deletes the new game's group and inserts it again, worked
        // out from データ項目, filling eleven columns by position.
        old.exec(u"CREATE TRIGGER ＿試合別選手集計_追加 AFTER INSERT ON データ項目 BEGIN "
                 u"DELETE FROM ＿試合別選手集計 WHERE 試合ID IS NEW.試合ID AND 選手ID IS NEW.選手ID; "
                 u"INSERT INTO ＿試合別選手集計 SELECT 試合ID, 選手ID, Min(試合日), Count(*), Sum(上位), "
                 u"Sum(S10), Max(S10), Sum(ST), Max(ST), Sum(SP), Max(SP) FROM データ項目 "
                 u"WHERE 試合ID IS NEW.試合ID AND 選手ID IS NEW.選手ID GROUP BY 試合ID, 選手ID; END"_s);
        // The match index again with its layout-2 columns.
        old.exec(u"DROP INDEX データ項目_試合"_s);
        old.exec(u"CREATE INDEX データ項目_試合 ON データ項目 (試合ID, 選手ID, 上位, S10, ST, SP, 試合日)"_s);
        old.exec(u"PRAGMA user_version = 2"_s);
    }
    store::Database db;
    db.open(path);
    EXPECT_EQ(db.schemaVersion(), store::Database::kSchemaVersion);
    const auto same = [&](const char *step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(typedRows(db, kPerMatchView), typedRows(db, kPerMatchFromGames));
        for (const SumsCase &c : sumsCases())
            EXPECT_EQ(typedRows(db, c.fromQuery), typedRows(db, c.fromGames)) << c.what;
    };
    same("upgraded");
    EXPECT_EQ(typedRows(db, u"SELECT 選手ID, 優Ｐ計, ｽﾍﾟｱﾐｽ FROM 通算成績 ORDER BY 選手ID"_s),
              (QStringList{u"qlonglong:1|qlonglong:7|qlonglong:2"_s,
                           u"qlonglong:2|qlonglong:11|qlonglong:4"_s}));
    support::GameSpec g;
    g.playerId = 2;
    g.matchId = 2;
    g.game = 2;
    g.winPoints = 1;
    // A second game for player 2 in match 2, added after the upgrade.
    support::addGame(db, g);
    same("a game added after the upgrade");
    // The match index covers the season statistics' totals again.
    EXPECT_EQ(db.select(u"PRAGMA index_info(データ項目_試合)"_s).size(), 10);
}

namespace {

// The season statistics' totals over a range of matches, as the screen asks
// for them.
QString matchRangeQuery(int first, int last)
{
    // A Jet text with First, Avg, bracketed references to the aliases スペア and ｽﾍﾟｱﾐｽ, and an
    // inclusive Between on match IDs; first and last are written in as numbers.
    return u"SELECT DISTINCTROW  First(選手.選手名) AS 選手名, Count(データ項目.ｹﾞｰﾑ) AS ゲーム, "
           u"Sum(データ項目.優Ｐ) AS 優Ｐ計, Sum(データ項目.上位) AS 上位, Avg(データ項目.上位) AS 上位率, "
           u"Sum(データ項目.S10) AS 合計点, Avg(データ項目.S10) AS 平均点, Sum(データ項目.ST) AS ST, "
           u"Avg(データ項目.ST) AS ST平均, Sum(データ項目.SP) AS スペア, Sum(データ項目.SPF) AS ｽﾍﾟｱﾐｽ, "
           u"[スペア]/([スペア]+[ｽﾍﾟｱﾐｽ]) AS スペア率 FROM 選手 RIGHT JOIN (試合 RIGHT JOIN データ項目 ON "
           u"試合.試合ID = データ項目.試合ID) ON 選手.選手ID = データ項目.選手ID WHERE (((試合.試合ID) Between "_s
        + QString::number(first) + u" And "_s + QString::number(last)
        + u" )) GROUP BY データ項目.選手ID ORDER BY Sum(データ項目.優Ｐ) DESC , Avg(データ項目.S10) DESC;"_s;
}

const QStringList kMatchRangeFields = strings({u"選手名", u"ゲーム", u"優Ｐ計", u"上位", u"上位率", u"合計点",
                                               u"平均点", u"ST", u"ST平均", u"スペア", u"ｽﾍﾟｱﾐｽ", u"スペア率"});

// The match ranges the tests read: every match, a middle part, one match.
const QList<std::pair<int, int>> kRanges{{1, 4}, {2, 3}, {3, 3}};

QStringList matchRangeRows(store::Database &db)
{
    QStringList out;
    for (const auto &[first, last] : kRanges) {
        Recordset rs(db, store::JetSql(matchRangeQuery(first, last)), RecordsetType::Snapshot);
        // Each range adds a caption line "first-last:" before its rows, so rows of different
        // ranges cannot be confused.
        out << u"%1-%2:"_s.arg(first).arg(last) << rowsOf(rs, kMatchRangeFields);
    }
    return out;
}

// Four matches of two seasons, three players with two games a match (one of
// them with neither spares nor missed spares, one playing only some matches).
void addRangeLeague(store::Database &db)
{
    support::addPlayer(db, 1, u"山田"_s);
    support::addPlayer(db, 2, u"鈴木"_s);
    support::addPlayer(db, 3, u"O'Neil"_s);
    for (int match = 1; match <= 4; ++match) {
        support::MatchSpec m;
        m.matchId = match;
        // Matches 1 and 2 are season 1 and matches 3 and 4 season 2, each numbered 1 and 2 within
        // its season; dates are a week apart from 2024-04-08.
        m.seasonId = match <= 2 ? 1 : 2;
        m.number = match <= 2 ? match : match - 2;
        m.date = QDate(2024, 4, 1).addDays(7 * match);
        support::addMatch(db, m);
        for (int player = 1; player <= 3; ++player) {
            // Player 3 plays only matches 2 and 4, so there are 2 × 4 × 2 + 2 × 2 = 20 games.
            if (player == 3 && match % 2 == 1)
                continue;
            for (int game = 1; game <= 2; ++game) {
                support::GameSpec g;
                g.playerId = player;
                g.matchId = match;
                g.game = game;
                g.date = m.date;
                // Figures vary with player, match and game; for player 1, match 1, game 1 the
                // score is 100 + 13 + 7 + 5 = 125 and the win points (1 + 1 + 1) % 4 = 3.
                g.score = 100 + 13 * player + 7 * match + 5 * game;
                g.winPoints = (player + match + game) % 4;
                g.upper = (player + game) % 2;
                g.strikes = (player * match + game) % 6;
                // Player 2 has neither spares nor missed spares, so its スペア率 divides zero by zero.
                g.spares = player == 2 ? 0 : (match + game) % 5;
                g.missed = player == 2 ? 0 : (player + match) % 3;
                support::addGame(db, g);
            }
        }
    }
}

// What layout 4 adds: the player index with the game number, the statistics
// of the game rows' indexes, and with them the plans they are there for.
void expectLayout4(store::Database &db)
{
    EXPECT_EQ(db.schemaVersion(), store::Database::kSchemaVersion);
    QStringList columns;
    const QList<QVariantList> info = db.select(u"PRAGMA index_info(データ項目_選手)"_s);
    // index_info's third column is the column name.
    for (const QVariantList &r : info)
        columns << r.at(2).toString();
    EXPECT_EQ(columns, strings({u"選手ID", u"試合ID", u"優Ｐ", u"上位", u"S10", u"ST", u"SP", u"SPF", u"ｹﾞｰﾑ"}));
    // Only the game rows' indexes have figures (and, from layout 5, the
    // matches' index by season and match number; from layout 6 the game
    // rows' indexes by score, strikes and spares).
    EXPECT_EQ(typedRows(db, u"SELECT tbl, idx, stat FROM sqlite_stat1 ORDER BY idx"_s),
              strings({u"QString:データ項目|QString:データ項目_SP|QString:84678 7698 14 sz=250",
                       u"QString:データ項目|QString:データ項目_ST|QString:84678 6514 14 sz=250",
                       u"QString:データ項目|QString:データ項目_競技点|QString:84678 437 sz=250",
                       u"QString:データ項目|QString:データ項目_素点|QString:84678 404 sz=250",
                       u"QString:データ項目|QString:データ項目_試合|QString:84678 118 4 3 1 1 1 1 1 1 1",
                       u"QString:データ項目|QString:データ項目_試合ゲーム|QString:84678 118 30",
                       u"QString:データ項目|QString:データ項目_選手|QString:84678 662 4 3 3 1 1 1 1 1 sz=100",
                       u"QString:試合|QString:試合_シーズン|QString:720 24 1"}));
    // The match range reads the player index alone, one player after
    // another, without sorting the games by player.
    const QStringList range = support::queryPlan(db, store::JetSql(matchRangeQuery(1, 720)));
    EXPECT_TRUE(range.first().startsWith(u"SEARCH データ項目 USING COVERING INDEX データ項目_選手 "_s))
        << range.join(u'\n').toStdString();
    EXPECT_FALSE(range.contains(u"USE TEMP B-TREE FOR GROUP BY"_s)) << range.join(u'\n').toStdString();
    // The whole scorebook still passes over the games in the order they are
    // stored (through the match index), not player by player.
    EXPECT_EQ(support::queryPlan(db, store::JetSql(u"SELECT * FROM スコアブック"_s)).first(),
        u"SCAN d USING INDEX データ項目_試合"_s);
}

} // namespace

TEST(SavedQueriesUpgrade, ANewFileHasThePlayerIndexWithTheGameAndTheStatistics)
{
    QTemporaryDir dir;
    store::Database db;
    // A new file already has layout 4.
    db.create(dir.filePath(u"new.mdb"_s));
    expectLayout4(db);
    addRangeLeague(db);
    // The statistics are fixed: storing games leaves them as they are.
    expectLayout4(db);
    db.close();
    // Reopening must leave the index and statistics as they are.
    db.open(dir.filePath(u"new.mdb"_s));
    expectLayout4(db);
}

TEST(SavedQueriesUpgrade, AFileOfLayout3GetsThePlayerIndexAndStatisticsWithItsRowsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"v3.mdb"_s);
    QStringList games;
    QStringList ranges;
    {
        store::Database old;
        old.create(path);
        // The same league, then the player index back to its layout-3 columns without ｹﾞｰﾑ and the
        // statistics table dropped.
        addRangeLeague(old);
        // Layout 3: the player index without the game number, no statistics.
        old.exec(u"DROP INDEX データ項目_選手"_s);
        old.exec(u"CREATE INDEX データ項目_選手 ON データ項目 (選手ID, 試合ID, 優Ｐ, 上位, S10, ST, SP, SPF)"_s);
        old.exec(u"DROP TABLE sqlite_stat1"_s);
        old.exec(u"PRAGMA user_version = 3"_s);
        // Every row of the game, mark, frame and match tables, kept to show the upgrade changes
        // none.
        games = typedRows(old, u"SELECT * FROM データ項目 ORDER BY ID"_s)
            + typedRows(old, u"SELECT * FROM マーク ORDER BY ID"_s)
            + typedRows(old, u"SELECT * FROM フレーム ORDER BY ID"_s)
            + typedRows(old, u"SELECT * FROM 試合 ORDER BY 試合ID"_s);
        // The range results before the upgrade, which must come out the same after it.
        ranges = matchRangeRows(old);
        // The plan of layout 3: the games sorted by player.
        EXPECT_TRUE(support::queryPlan(old, store::JetSql(matchRangeQuery(1, 720)))
                        .contains(u"USE TEMP B-TREE FOR GROUP BY"_s));
    }
    // 20 games each in データ項目, マーク and フレーム, plus 4 matches.
    ASSERT_EQ(games.size(), 3 * 20 + 4);
    // Each range's caption and players (the third one is absent from the
    // single match).
    ASSERT_EQ(ranges.size(), 4 + 4 + 3);

    store::Database db;
    db.open(path);
    expectLayout4(db);
    EXPECT_EQ(typedRows(db, u"SELECT * FROM データ項目 ORDER BY ID"_s)
                  + typedRows(db, u"SELECT * FROM マーク ORDER BY ID"_s)
                  + typedRows(db, u"SELECT * FROM フレーム ORDER BY ID"_s)
                  + typedRows(db, u"SELECT * FROM 試合 ORDER BY 試合ID"_s),
              games);
    EXPECT_EQ(matchRangeRows(db), ranges);
    const auto totalsKept = [&](const char *step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(typedRows(db, kPerMatchView), typedRows(db, kPerMatchFromGames));
        for (const SumsCase &c : sumsCases())
            EXPECT_EQ(typedRows(db, c.fromQuery), typedRows(db, c.fromGames)) << c.what;
    };
    totalsKept("upgraded");
    // Ten groups: players 1 and 2 in all four matches, player 3 in matches 2 and 4.
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM ＿試合別選手集計"_s).toInt(), 10);
    // The triggers still keep the totals.
    support::GameSpec g;
    // Player 3 has no game in match 1, so this game makes a new group; deleting game 1 then
    // shrinks another.
    g.playerId = 3;
    g.matchId = 1;
    g.score = 222;
    g.winPoints = 5;
    g.missed = 1;
    support::addGame(db, g);
    totalsKept("a game added after the upgrade");
    db.deleteGame(1);
    totalsKept("a game deleted after the upgrade");
}
