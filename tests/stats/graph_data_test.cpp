/*
 * Checks the figures behind the statistics graphs against a small league of four players, three
 * seasons and four matches. pointRace builds cumulative win-point series per match number.
 * kojinTables collects per-season figures for one player and for everyone, kojinSeries turns one
 * kind of figure into scaled plot values, and chartRow and chartCaption read a row of the season
 * view. Each test adds its own games through add(), which maps the Game fields one to one onto the
 * builder's GameSpec.
 */
#include "stats/chart_data.h"
#include "stats/kojin_graph_data.h"
#include "stats/point_race.h"
#include "store/recordset.h"
#include "support/builders.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

struct Game
{
    // The fields follow the order of the brace lists in the tests: player ID, match ID, game
    // number, win points, score, upper-half flag, strikes, spares and missed spares.
    int player, match, game, points, score, upper, strikes, spares, missed;
};

// Players 1 山田, 2 佐藤, 3 鈴木, 4 田中; season 1 with matches numbered 1, 3
// and 2 (match IDs 1, 2, 3, number 3 stored before 2), season 2 with match 4
// (number 1), season 3 without matches.
class GraphDataTest : public support::DatabaseTest
{
protected:
    void SetUp() override
    {
        const char16_t *names[] = { u"山田", u"佐藤", u"鈴木", u"田中" };
        for (int p = 1; p <= 4; ++p)
            support::addPlayer(db(), p, QString::fromUtf16(names[p - 1]));
        for (int s = 1; s <= 3; ++s)
            support::addSeason(db(), u"期"_s + QString::number(s));
        // Indexed by match ID minus one: match IDs 1 to 4 carry the numbers 1, 3, 2 and 1, so the
        // ID order differs from the number order within season 1.
        const int numbers[] = { 1, 3, 2, 1 };
        for (int m = 1; m <= 4; ++m) {
            support::MatchSpec spec;
            spec.matchId = m;
            // Match IDs 1 to 3 belong to season 1 and match ID 4 belongs to season 2; season 3
            // gets no match.
            spec.seasonId = m <= 3 ? 1 : 2;
            spec.number = numbers[m - 1];
            support::addMatch(db(), spec);
        }
    }

    void add(const QList<Game> &games)
    {
        for (const Game &g : games) {
            support::GameSpec spec;
            spec.playerId = g.player;
            spec.matchId = g.match;
            spec.game = g.game;
            spec.winPoints = g.points;
            spec.score = g.score;
            spec.upper = g.upper;
            spec.strikes = g.strikes;
            spec.spares = g.spares;
            spec.missed = g.missed;
            support::addGame(db(), spec);
        }
    }
};

TEST_F(GraphDataTest, PointRaceTotalsByMatchNumberInStatisticsOrder)
{
    add({
        { 1, 1, 1, 5, 200, 1, 5, 3, 1 }, { 2, 1, 1, 3, 150, 0, 2, 3, 1 }, { 3, 1, 1, 0, 120, 0, 1, 2, 2 },
        // Match ID 2 is number 3: 佐藤's second row with points is not counted.
        { 1, 2, 1, 0, 180, 0, 3, 3, 1 }, { 2, 2, 1, 4, 190, 1, 4, 3, 1 }, { 2, 2, 2, 9, 150, 0, 2, 3, 1 },
        // Match ID 3 is number 2: 鈴木 scores only here.
        { 1, 3, 1, 2, 170, 0, 3, 3, 1 }, { 3, 3, 1, 1, 160, 1, 2, 3, 1 },
        // Another season's points stay out.
        { 1, 4, 1, 50, 170, 0, 3, 3, 1 },
    });
    // Win points 山田 7, 佐藤 16 (both of its rows), 鈴木 1.
    const stats::PointRace race = stats::pointRace(db(), 1, 10);
    // Only the three players with season-1 games are listed, and 田中 is absent. The limit of 10 is
    // not reached.
    ASSERT_EQ(race.players(), 3);
    EXPECT_EQ(race.playerIds, (QList<std::int64_t> { 2, 1, 3 }));
    EXPECT_EQ(race.names, (QStringList { u"佐藤"_s, u"山田"_s, u"鈴木"_s }));
    EXPECT_EQ(race.matches, 3);
    // Index 0 is a zero start and index i is the running total through match number i. For 佐藤 that
    // is 3 at number 1, no row at number 2 (ID 3), and 4 added at number 3 (ID 2), giving 0, 3, 3,
    // 7.
    EXPECT_EQ(race.totals[0], (QList<std::int64_t> { 0, 3, 3, 7 }));
    EXPECT_EQ(race.totals[1], (QList<std::int64_t> { 0, 5, 7, 7 }));
    EXPECT_EQ(race.totals[2], (QList<std::int64_t> { 0, 0, 1, 1 }));
    EXPECT_EQ(race.maxTotal(), 7);
}

TEST_F(GraphDataTest, PointRaceStopsAtTheRowsThereAre)
{
    add({ { 1, 1, 1, 5, 200, 1, 5, 3, 1 }, { 2, 2, 1, 3, 150, 0, 2, 3, 1 } });
    // With a limit of 3 but only two players having rows, two are returned; a limit of 1 keeps
    // just the first-ranked player.
    const stats::PointRace two = stats::pointRace(db(), 1, 3);
    EXPECT_EQ(two.players(), 2);
    EXPECT_EQ(stats::pointRace(db(), 1, 1).playerIds, (QList<std::int64_t> { 1 }));
    // Season 3 has no matches, so there are no players and maxTotal is 0.
    const stats::PointRace none = stats::pointRace(db(), 3, 3);
    EXPECT_EQ(none.players(), 0);
    EXPECT_EQ(none.maxTotal(), 0);
    // The highest season is 3, even though season 3 has no matches.
    EXPECT_EQ(stats::highestSeason(db()), 3);
}

TEST_F(GraphDataTest, PointRaceLeavesGapsInTheMatchNumbers)
{
    // Season 2 has only match number 1; a later match numbered 4 leaves 2 and 3 empty.
    support::MatchSpec late;
    late.matchId = 9;
    late.seasonId = 2;
    late.number = 4;
    support::addMatch(db(), late);
    add({ { 1, 4, 1, 2, 200, 1, 5, 3, 1 }, { 1, 9, 1, 6, 200, 1, 5, 3, 1 } });
    const stats::PointRace race = stats::pointRace(db(), 2, 3);
    // matches follows the highest match number, 4, not the two matches that exist. Numbers 2 and 3
    // carry the total 2 forward before the 6 of number 4 makes it 8.
    EXPECT_EQ(race.matches, 4);
    EXPECT_EQ(race.totals[0], (QList<std::int64_t> { 0, 2, 2, 2, 8 }));
}

TEST_F(GraphDataTest, KojinTablesAreSizedFromTheDataAndReadEitherGamesColumn)
{
    add({ { 1, 1, 1, 5, 200, 1, 4, 3, 1 }, { 1, 1, 2, 0, 100, 0, 2, 0, 0 }, { 2, 1, 1, 3, 150, 0, 2, 1, 1 },
          { 2, 4, 1, 6, 190, 1, 6, 2, 0 } });
    const stats::KojinTables t = stats::kojinTables(db(), 1, false);
    // Tables are indexed by season ID, and index 0 is unused, so two seasons give a size of 3.
    EXPECT_EQ(t.seasons(), 2);
    ASSERT_EQ(t.player.size(), 3);
    EXPECT_TRUE(t.player[1].present);
    EXPECT_FALSE(t.player[2].present);
    // 山田's season-1 figures: two games and 5 points. The average is (200 + 100) / 2 = 150, and the
    // spare rate is spares over spares plus misses, 3 / 4 = 0.75.
    EXPECT_EQ(t.player[1].games, 2);
    // The all-players table counts 佐藤's game as well: three games, 5 + 3 = 8 points and 450 pins
    // in season 1, plus one game in season 2.
    EXPECT_EQ(t.all[1].games, 3);
    EXPECT_EQ(t.all[2].games, 1);
    EXPECT_EQ(t.player[1].points, 5);
    EXPECT_EQ(t.all[1].points, 8);
    EXPECT_DOUBLE_EQ(t.player[1].average, 150);
    EXPECT_DOUBLE_EQ(t.player[1].spareRate, 0.75);
    EXPECT_DOUBLE_EQ(t.all[1].total, 450);
    // All players: the player's table is not read.
    const stats::KojinTables all = stats::kojinTables(db(), 1, true);
    EXPECT_FALSE(all.player[1].present);
}

// Every figure of the all-players table must equal the matching column of allPlayersSeasonQuery,
// row by row over the seasons the query returns.
TEST_F(GraphDataTest, AllPlayersTableHasTheFiguresOfTheQueryOverEveryGame)
{
    add({ { 1, 1, 1, 5, 200, 1, 4, 3, 1 }, { 1, 1, 2, 0, 100, 0, 2, 0, 0 }, { 2, 3, 1, 3, 150, 0, 2, 1, 1 },
          { 2, 4, 1, 6, 190, 1, 6, 2, 0 }, { 3, 4, 1, 0, 120, 0, 0, 0, 0 } });
    const stats::KojinTables t = stats::kojinTables(db(), 1, true, 1);
    store::Recordset rows(db(), stats::allPlayersSeasonQuery(), store::RecordsetType::Snapshot);
    int seasons = 0;
    for (; !rows.eof(); rows.moveNext(), ++seasons) {
        const int s = rows.value(u"シーズンID"_s).toInt();
        SCOPED_TRACE(s);
        ASSERT_LT(s, t.all.size());
        const stats::SeasonFigures &f = t.all[s];
        EXPECT_DOUBLE_EQ(f.games, rows.value(u"ゲーム"_s).toDouble());
        EXPECT_DOUBLE_EQ(f.points, rows.value(u"優Ｐ計"_s).toDouble());
        EXPECT_DOUBLE_EQ(f.upper, rows.value(u"上位"_s).toDouble());
        EXPECT_DOUBLE_EQ(f.upperRate, rows.value(u"上位率"_s).toDouble());
        EXPECT_DOUBLE_EQ(f.total, rows.value(u"合計点"_s).toDouble());
        EXPECT_DOUBLE_EQ(f.average, rows.value(u"平均点"_s).toDouble());
        EXPECT_DOUBLE_EQ(f.strikes, rows.value(u"ST"_s).toDouble());
        EXPECT_DOUBLE_EQ(f.stAverage, rows.value(u"ST平均"_s).toDouble());
        EXPECT_DOUBLE_EQ(f.spares, rows.value(u"スペア"_s).toDouble());
        EXPECT_DOUBLE_EQ(f.missed, rows.value(u"ｽﾍﾟｱﾐｽ"_s).toDouble());
        EXPECT_DOUBLE_EQ(f.spareRate, rows.value(u"スペア率"_s).toDouble());
    }
    EXPECT_EQ(seasons, 2);
    EXPECT_EQ(t.seasons(), 2);
    // One player without the share: all players' table is not read, the
    // seasons still reach the highest with games.
    const stats::KojinTables one = stats::kojinTables(db(), 3, false, 1);
    EXPECT_FALSE(one.all[2].present);
    EXPECT_TRUE(one.player[2].present);
    EXPECT_EQ(one.seasons(), 2);
}

TEST_F(GraphDataTest, KojinSeriesScalesAndSteps)
{
    add({ { 1, 1, 1, 30, 200, 1, 4, 3, 1 }, { 1, 4, 1, 0, 160, 0, 2, 2, 2 }, { 2, 4, 1, 20, 150, 1, 2, 1, 1 } });
    const stats::KojinTables t = stats::kojinTables(db(), 1, false);
    struct Case
    {
        int k;
        bool all;
        double scale, step;
        double v1, v2;
    };
    const Case cases[] = {
        { 1, false, 100, 10, 30, 0 },        // Int(3100 / 31)
        { 3, false, 3100, 5, 1, 0 },         // Int(3100 / 1 / 10) × 10
        { 4, false, 30, 10, 100, 0 },        // Int(3100 / 100 / 10) × 10
        { 5, false, 15.5, 1000, 200, 160 },  // Int(3100 × 10 / 200) / 10
        { 6, false, 15, 20, 200, 160 },      // Int(3100 / 200)
        { 7, false, 775, 10, 4, 2 },         // Int(3100 / 4)
        { 8, false, 770, 0.5, 4, 2 },        // Int(3100 / 4 / 10) × 10
        { 9, false, 775, 10, 3, 2 },         // Int(3100 / (3 + 1))
        { 10, false, 40, 10, 75, 50 },       // Int(3100 / 75 / 10) × 10
        { 1, true, 100, 100, 30, 20 },       // step 100 for all players
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.k);
        const stats::KojinSeries s = stats::kojinSeries(t, c.k, c.all);
        EXPECT_TRUE(s.reason.isEmpty()) << s.reason.toStdString();
        EXPECT_DOUBLE_EQ(s.scale, c.scale);
        EXPECT_DOUBLE_EQ(s.step, c.step);
        ASSERT_EQ(s.values.size(), 3);
        EXPECT_DOUBLE_EQ(s.values[1], c.v1);
        EXPECT_DOUBLE_EQ(s.values[2], c.v2);
    }
}

TEST_F(GraphDataTest, KojinShareOfWinPoints)
{
    // Season 1: 山田 30 of 40; season 2: nobody scores.
    add({ { 1, 1, 1, 30, 200, 1, 4, 3, 1 }, { 2, 1, 1, 10, 150, 1, 2, 1, 1 }, { 1, 4, 1, 0, 160, 0, 2, 2, 2 } });
    const stats::KojinSeries s = stats::kojinSeries(stats::kojinTables(db(), 1, false), 2, false);
    // The expected share for season 1 is written as 30.1 / 40.1 × 100, about 75.06. Season 2,
    // where nobody scores, gives 0.
    EXPECT_NEAR(s.values[1], 30.1 / 40.1 * 100, 1e-9);
    EXPECT_DOUBLE_EQ(s.values[2], 0);
    EXPECT_DOUBLE_EQ(s.scale, 30); // Int(3100 / Int(75.06 + 5) / 10) × 10
    // Kind 2 drawn for all players is the one combination that counts as a share of all, and the
    // fixed message belongs to it.
    EXPECT_TRUE(stats::isShareOfAll(2, true));
    EXPECT_FALSE(stats::isShareOfAll(2, false));
    EXPECT_FALSE(stats::isShareOfAll(1, true));
    EXPECT_EQ(stats::shareOfAllMessage(), u"全員による占有率は常に100%ですね。"_s);
}

TEST_F(GraphDataTest, KojinSeriesWithoutValuesHasAReason)
{
    // 山田 never makes a strike nor an upper-half game.
    add({ { 1, 1, 1, 0, 100, 0, 0, 0, 0 } });
    const stats::KojinTables t = stats::kojinTables(db(), 1, false);
    // With every strike and upper-half figure at zero, these kinds have no value to scale by and
    // return a reason instead.
    for (int k : { 3, 4, 7, 8, 10 }) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(stats::kojinSeries(t, k, false).reason.isEmpty());
    }
    // Win points and spares divide by max + 1: a flat line at 0.
    EXPECT_TRUE(stats::kojinSeries(t, 1, false).reason.isEmpty());
    EXPECT_TRUE(stats::kojinSeries(t, 9, false).reason.isEmpty());
}

TEST_F(GraphDataTest, LargeTotalsOfAllPlayersGetARealScaleAndFewLabels)
{
    // 2000 games of 200 in season 1: 400,000 pins, 8,000 strikes.
    db().exec(u"BEGIN"_s);
    QList<Game> games;
    // Player i % 4 + 1 in match i % 3 + 1 keeps every game in season 1. The game number i / 12 + 1
    // keeps each player's rows within a match distinct.
    for (int i = 0; i < 2000; ++i)
        games.append({ 1 + i % 4, 1 + i % 3, 1 + i / 12, 0, 200, 0, 4, 3, 1 });
    add(games);
    db().exec(u"COMMIT"_s);
    const stats::KojinTables t = stats::kojinTables(db(), 1, true);
    for (int k : { 5, 7, 9 }) {
        SCOPED_TRACE(k);
        const stats::KojinSeries s = stats::kojinSeries(t, k, true);
        ASSERT_TRUE(s.reason.isEmpty());
        // The largest value reaches the top, not beyond it, and not flat.
        EXPECT_NEAR(5 + s.scale * s.values[1], 3105, 40);
        // The count of labelled lines up the 3100-unit height must stay between 3 and 11, whatever
        // the size of the totals.
        const double lines = std::floor(3100 / (s.step * s.scale)) + 1;
        EXPECT_LE(lines, 11);
        EXPECT_GE(lines, 3);
    }
}

TEST_F(GraphDataTest, ChartRowAndCaption)
{
    add({ { 1, 1, 1, 5, 200, 1, 4, 3, 1 }, { 1, 1, 2, 0, 100, 0, 2, 1, 3 } });
    // The row is read from the シーズン成績２ view filtered to season 1, where 山田 has his two games.
    store::Recordset rows(db(), store::JetSql(u"SELECT * FROM シーズン成績２ WHERE シーズンID=1"_s),
        store::RecordsetType::Snapshot);
    const config::ChartRow r = stats::chartRow(rows, 0, 1, u"1"_s);
    EXPECT_EQ(r.name, u"山田"_s);
    // The spare rate is (3 + 1) / (3 + 1 + 1 + 3) = 0.5. The strike average is (4 + 2) / 2 = 3,
    // the upper rate 1 / 2 and the average 150.
    EXPECT_NEAR(r.spareRate, 0.5, 1e-5);
    EXPECT_DOUBLE_EQ(r.stAverage, 3);
    EXPECT_DOUBLE_EQ(r.upperRate, 0.5);
    EXPECT_DOUBLE_EQ(r.average, 150);
    EXPECT_EQ(r.caption, u"山田 1期"_s);
    // The second argument chooses the caption's suffix: 0 and 1 give different suffixes and 2
    // gives the name alone.
    EXPECT_EQ(stats::chartCaption(u"山田"_s, 0, u"1"_s), u"山田 通算"_s);
    EXPECT_EQ(stats::chartCaption(u"山田"_s, 2, u"1"_s), u"山田"_s);
    // Asking for row 5 of a one-row recordset throws store::Error.
    EXPECT_THROW(stats::chartRow(rows, 5, 1, u"1"_s), store::Error);
}

} // namespace
