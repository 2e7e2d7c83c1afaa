/*
 * Tests the per-player grouped results controller over the league fixture and a settings file. For
 * all time, one season or a range of match IDs it lists one row per player, ordered by win points
 * and then by average score, and expectedRows() checks those rows against its own GROUP BY over
 * the game rows. load() must succeed before anything else; it scans the season and match ID
 * bounds, sets the scroll bars and writes the bounds to the settings file. Later tests cover how
 * typed numbers are clamped to those bounds, when a run replaces the rows, the range kept through
 * deactivate and activate, the grid height and the printed text.
 */
#include "views/seiseki_controller.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "config/view_globals.h"
#include "stats/print_document.h"
#include "store/recordset.h"
#include "support/temp_database.h"
#include "views/seiseki_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using views::SeisekiController;

namespace {

class SeisekiControllerTest : public support::DatabaseTest
{
protected:
    // A new SettingsStore over Pinora32.ini in the directory from temp() is made before each test;
    // load() and deactivate() write into it.
    void SetUp() override
    {
        store = std::make_unique<config::SettingsStore>(temp().filePath(u"Pinora32.ini"_s));
    }
    // Replaces any earlier controller and leaves load() to the test, so a test can also check a
    // failing load.
    SeisekiController &make()
    {
        controller = std::make_unique<SeisekiController>(db(), *store, settings, globals);
        return *controller;
    }
    // The rows of a range worked out by grouping the game rows here.
    QList<QVariantList> expectedRows(const QString &where)
    {
        // Columns follow the field list checked below, with spares at index 9 and misses at 10 for
        // the spare rate; the join with 試合 supplies the season and match ID to filter on, and the
        // ordering matches the order the tests expect from the controller.
        return db().select(
            u"SELECT p.選手名, Count(*), Sum(d.優Ｐ), Sum(d.上位), Avg(d.上位), Sum(d.S10), Avg(d.S10), "
            u"Sum(d.ST), Avg(d.ST), Sum(d.SP), Sum(d.SPF) FROM データ項目 d JOIN 試合 m ON m.試合ID = d.試合ID "
            u"LEFT JOIN 選手 p ON p.選手ID = d.選手ID WHERE "_s
            + where + u" GROUP BY d.選手ID ORDER BY Sum(d.優Ｐ) DESC, Avg(d.S10) DESC"_s);
    }
    // Player names in row order; empty when there is no recordset yet.
    static QStringList names(store::Recordset *rs)
    {
        QStringList out;
        if (!rs)
            return out;
        for (int row = 0; rs->hasRow(row); ++row)
            out << rs->valueAt(row, rs->fieldIndex(u"選手名"_s)).toString();
        return out;
    }

    std::unique_ptr<config::SettingsStore> store;
    config::Settings settings;
    config::ViewGlobals globals;
    std::unique_ptr<SeisekiController> controller;
};

TEST_F(SeisekiControllerTest, EachRangeShowsTheGroupedGameRowsInWinPointOrder)
{
    views_test::addLeague(db());
    struct Case
    {
        int option;
        QString season, first, last;
        QString where;
        QStringList order;
        bool seasonZeroGuard; // spare rate over spares + misses + 0.000001
    };
    // The cases share one controller, so season and match texts set by one case stay for the next;
    // each option click runs the range and writes the option to globals.Seiseki_mode.
    const Case cases[] = {
        { 0, {}, {}, {}, u"1 = 1"_s, { u"佐藤"_s, u"山田"_s, u"鈴木"_s }, false },
        { 1, u"1"_s, {}, {}, u"m.シーズンID = 1"_s, { u"山田"_s, u"佐藤"_s, u"鈴木"_s }, true },
        { 1, u"2"_s, {}, {}, u"m.シーズンID = 2"_s, { u"佐藤"_s, u"鈴木"_s, u"山田"_s }, true },
        { 2, {}, u"2"_s, u"3"_s, u"m.試合ID BETWEEN 2 AND 3"_s, { u"佐藤"_s, u"山田"_s, u"鈴木"_s }, false },
        { 2, {}, u"2"_s, u"2"_s, u"m.試合ID = 2"_s, { u"山田"_s, u"鈴木"_s, u"佐藤"_s }, false },
    };
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    for (const Case &k : cases) {
        SCOPED_TRACE(k.where.toStdString());
        if (!k.season.isEmpty())
            c.setSeasonText(k.season);
        if (!k.first.isEmpty()) {
            c.setMatchText(0, k.first);
            c.setMatchText(1, k.last);
        }
        c.clickOption(k.option);
        EXPECT_EQ(globals.Seiseki_mode, k.option);
        store::Recordset *rs = c.rows();
        ASSERT_NE(rs, nullptr);
        const QList<QVariantList> expected = expectedRows(k.where);
        EXPECT_EQ(names(rs), k.order);
        ASSERT_EQ(rs->recordCount(), expected.size());
        const QStringList fields = { u"選手名"_s, u"ゲーム"_s, u"優Ｐ計"_s, u"上位"_s, u"上位率"_s, u"合計点"_s,
                                     u"平均点"_s, u"ST"_s, u"ST平均"_s, u"スペア"_s, u"ｽﾍﾟｱﾐｽ"_s };
        for (int row = 0; row < expected.size(); ++row) {
            // Names compare as text and every other column as a number within 1e-9, since averages
            // and rates are fractions.
            for (int f = 0; f < fields.size(); ++f) {
                const QVariant got = rs->valueAt(row, rs->fieldIndex(fields[f]));
                if (f == 0)
                    EXPECT_EQ(got.toString(), expected[row][f].toString());
                else
                    EXPECT_NEAR(got.toDouble(), expected[row][f].toDouble(), 1e-9) << fields[f].toStdString();
            }
            // The season query adds 0.000001 to the divisor, so its rate is never NULL, while the
            // other ranges leave the cell NULL when spares and misses are both 0; 9 spares and 3
            // misses give 9 / 12.000001 for a season and 0.75 elsewhere.
            const double spares = expected[row][9].toDouble();
            const double missed = expected[row][10].toDouble();
            const QVariant rate = rs->valueAt(row, rs->fieldIndex(u"スペア率"_s));
            if (k.seasonZeroGuard)
                EXPECT_NEAR(rate.toDouble(), spares / (spares + missed + 0.000001), 1e-12);
            else if (spares + missed == 0)
                EXPECT_TRUE(rate.isNull());
            else
                EXPECT_NEAR(rate.toDouble(), spares / (spares + missed), 1e-12);
        }
    }
}

TEST_F(SeisekiControllerTest, APlayerWithoutSparesShowsZeroForTheSeasonAndAnEmptyCellForMatches)
{
    views_test::addLeague(db());
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    c.setSeasonText(u"1"_s);
    c.clickOption(1);
    store::Recordset *rs = c.rows();
    ASSERT_EQ(names(rs).value(2), u"鈴木"_s);
    // 鈴木 has neither spares nor misses in season 1: the guarded divisor gives 0 there, while the
    // match range gives NULL.
    const QVariant seasonRate = rs->valueAt(2, rs->fieldIndex(u"スペア率"_s));
    EXPECT_FALSE(seasonRate.isNull());
    EXPECT_EQ(seasonRate.toDouble(), 0.0);
    c.clickOption(2);
    rs = c.rows();
    ASSERT_EQ(names(rs).value(2), u"鈴木"_s);
    EXPECT_TRUE(rs->valueAt(2, rs->fieldIndex(u"スペア率"_s)).isNull());
}

TEST_F(SeisekiControllerTest, TheQueriesAreTheQuotedTextsWithTheNumbersOfTheBoxes)
{
    views_test::addLeague(db());
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    c.clickOption(1);
    // The query text takes the box's leading number as typed, 12 from "12abc", without clamping it
    // to the season bounds.
    c.setSeasonText(u"12abc"_s);
    EXPECT_TRUE(c.selectedQuery().text().endsWith(
        u"HAVING (((試合.シーズンID)=12)) ORDER BY 試合.シーズンID, Sum(データ項目.優Ｐ) DESC , Avg(データ項目.S10) DESC;"_s));
    c.clickOption(2);
    // "x" reads as 0, and " 7" as 7 with the leading space skipped.
    c.setMatchText(0, u"x"_s);
    c.setMatchText(1, u" 7"_s);
    EXPECT_TRUE(c.selectedQuery().text().startsWith(u"SELECT DISTINCTROW  First(選手.選手名) AS 選手名, "_s));
    EXPECT_TRUE(c.selectedQuery().text().contains(
        u"WHERE (((試合.試合ID) Between 0 And 7 )) GROUP BY データ項目.選手ID "_s));
    // numberOf reads the leading digits, 7 from "007", and gives 0 for an empty text.
    EXPECT_EQ(SeisekiController::numberOf(u"007"_s), 7);
    EXPECT_EQ(SeisekiController::numberOf(u""_s), 0);
}

TEST_F(SeisekiControllerTest, LoadScansTheBoundsSetsTheScrollBarsAndWritesTheSettings)
{
    views_test::addLeague(db());
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    // Bounds from the fixture are seasons 1 to 2 and match IDs 1 to 3; the season starts at its
    // last value and the match range spans all matches.
    EXPECT_EQ(c.srsMin(), 1);
    EXPECT_EQ(c.srsMax(), 2);
    EXPECT_EQ(c.siaiMin(), 1);
    EXPECT_EQ(c.siaiMax(), 3);
    EXPECT_EQ(c.season().value, 2);
    EXPECT_EQ(c.seasonText(), u"2"_s);
    EXPECT_EQ(c.match(0).value, 1);
    EXPECT_EQ(c.match(1).value, 3);
    EXPECT_EQ(c.matchText(0), u"1"_s);
    EXPECT_EQ(c.matchText(1), u"3"_s);
    // The bounds are written as text under the Setting section, and the match maximum also goes
    // into settings.
    EXPECT_EQ(store->get(u"Setting"_s, u"srs_max"_s), u"2"_s);
    EXPECT_EQ(store->get(u"Setting"_s, u"srs_min"_s), u"1"_s);
    EXPECT_EQ(store->get(u"Setting"_s, u"siai_max"_s), u"3"_s);
    EXPECT_EQ(store->get(u"Setting"_s, u"siai_min"_s), u"1"_s);
    EXPECT_EQ(settings.siai_max, 3);
    // The range of a match shows its dates.
    c.clickOption(2);
    // The info line shows the dates of the first and last match of the range.
    EXPECT_EQ(c.info(), u"2024/04/01 から 2024/06/01 まで"_s);
    EXPECT_TRUE(c.matchChoiceShown());
    EXPECT_FALSE(c.seasonChoiceShown());
    EXPECT_TRUE(c.htmlReady());
}

TEST_F(SeisekiControllerTest, BoundsNeverNarrowerThanOneToTheRowCount)
{
    struct Case
    {
        QList<int> seasonIds;
        QList<int> matchIds;
        int srsMin, srsMax, siaiMin, siaiMax;
    };
    // No bound is narrower than 1 to the row count: seasons 5, 6, 7 give 1 to 7; seasons 0, 1, 2
    // give 0 to 3, since ID 0 lowers the minimum and three rows raise the maximum past 2; match
    // IDs 4, 9, 30 give 1 to 30.
    const Case cases[] = {
        { { 5, 6, 7 }, { 10, 11 }, 1, 7, 1, 11 },
        { { 0, 1, 2 }, { 1, 2 }, 0, 3, 1, 2 },
        { { 2 }, { 4, 9, 30 }, 1, 2, 1, 30 },
    };
    for (const Case &k : cases) {
        // Each case uses its own database but the shared settings store.
        support::TempDatabase temp;
        for (int id : k.seasonIds)
            temp.db().exec(u"INSERT INTO シーズン (シーズンID, シーズン名) VALUES (?, 'x')"_s, { id });
        for (int id : k.matchIds) {
            support::MatchSpec m;
            m.matchId = id;
            support::addMatch(temp.db(), m);
        }
        SeisekiController c(temp.db(), *store, settings, globals);
        ASSERT_TRUE(c.load());
        EXPECT_EQ(c.srsMin(), k.srsMin);
        EXPECT_EQ(c.srsMax(), k.srsMax);
        EXPECT_EQ(c.siaiMin(), k.siaiMin);
        EXPECT_EQ(c.siaiMax(), k.siaiMax);
        EXPECT_EQ(c.season().min, k.srsMin);
        EXPECT_EQ(c.season().max, k.srsMax);
    }
}

TEST_F(SeisekiControllerTest, AnEmptyDatabaseFailsTheLoadWithItsMessageAndNoRows)
{
    SeisekiController &c = make();
    // An empty database fails the load: no rows, no grid and no bounds written to the settings
    // file.
    EXPECT_FALSE(c.load());
    EXPECT_EQ(SeisekiController::loadFailureText(), u"まだデータが入っていないか不正なデータベースです。"_s);
    EXPECT_EQ(c.rows(), nullptr);
    EXPECT_FALSE(c.gridShown());
    EXPECT_FALSE(store->contains(u"Setting"_s, u"srs_max"_s));
}

TEST_F(SeisekiControllerTest, TheEndOfTheMatchRangeNeverLiesBeforeItsStart)
{
    views_test::addLeague(db());
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    // Raising the start to 2 leaves the end at 3.
    c.setMatch(0, 2);
    EXPECT_EQ(c.match(0).value, 2);
    EXPECT_EQ(c.match(1).value, 3);
    c.setMatch(1, 1); // below the start: back to the start
    EXPECT_EQ(c.match(1).value, 2);
    EXPECT_EQ(c.matchText(1), u"2"_s);
    c.setMatch(1, 3);
    c.setMatch(0, 3); // past the end drags the end along
    EXPECT_EQ(c.match(1).value, 3);
    c.setMatch(0, 1);
    // Start and end both at 1, then moving the start to 3 drags the end and both texts to 3.
    c.setMatch(1, 1);
    c.setMatch(0, 3);
    EXPECT_EQ(c.match(1).value, 3);
    EXPECT_EQ(c.matchText(0), u"3"_s);
    EXPECT_EQ(c.matchText(1), u"3"_s);
    c.setMatch(1, 99); // the scroll bar stops at its end
    EXPECT_EQ(c.match(1).value, 3);
}

TEST_F(SeisekiControllerTest, TypedMatchNumbersRunAsTheRangeOfTheScrollBarsWithTheDatesOfBothEnds)
{
    views_test::addLeague(db());
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    c.clickOption(2);
    struct Case
    {
        QString first, last;     // typed
        QString shownFirst, shownLast;
        QString info;
        QStringList names;
    };
    const QStringList season2 { u"佐藤"_s, u"鈴木"_s, u"山田"_s };
    const QStringList all { u"佐藤"_s, u"山田"_s, u"鈴木"_s };
    // run() clamps typed numbers to the bounds 1 to 3: 800 and 720 become 3, 0 becomes 1, an
    // eleven-digit number becomes 3, and an end before its start, or an empty end read as 0, is
    // raised to the start.
    const Case cases[] = {
        { u"800"_s, u"3"_s, u"3"_s, u"3"_s, u"2024/06/01 から 2024/06/01 まで"_s, season2 },
        { u"800"_s, u"720"_s, u"3"_s, u"3"_s, u"2024/06/01 から 2024/06/01 まで"_s, season2 },
        { u"0"_s, u"99999999999"_s, u"1"_s, u"3"_s, u"2024/04/01 から 2024/06/01 まで"_s, all },
        { u"3"_s, u"1"_s, u"3"_s, u"3"_s, u"2024/06/01 から 2024/06/01 まで"_s, season2 },
        { u"2"_s, u""_s, u"2"_s, u"2"_s, u"2024/05/01 から 2024/05/01 まで"_s,
          { u"山田"_s, u"鈴木"_s, u"佐藤"_s } },
    };
    for (const Case &k : cases) {
        c.setMatchText(0, k.first);
        c.setMatchText(1, k.last);
        c.run();
        EXPECT_EQ(c.matchText(0), k.shownFirst) << k.first.toStdString();
        EXPECT_EQ(c.matchText(1), k.shownLast) << k.first.toStdString();
        EXPECT_EQ(c.match(0).value, k.shownFirst.toInt()) << k.first.toStdString();
        EXPECT_EQ(c.match(1).value, k.shownLast.toInt()) << k.first.toStdString();
        EXPECT_EQ(c.info(), k.info) << k.first.toStdString();
        EXPECT_EQ(names(c.rows()), k.names) << k.first.toStdString();
        EXPECT_EQ(c.printQuery(2), c.selectedQuery()) << "the printout prints the range shown";
    }
}

TEST_F(SeisekiControllerTest, ATypedSeasonRunsAsTheSeasonOfTheScrollBar)
{
    views_test::addLeague(db());
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    c.clickOption(1);
    // 99 clamps to the last season, 2; 0 and text without digits read as 0 and clamp to 1.
    const struct
    {
        QString typed, shown;
    } cases[] = { { u"99"_s, u"2"_s }, { u"0"_s, u"1"_s }, { u"abc"_s, u"1"_s }, { u"1"_s, u"1"_s } };
    for (const auto &k : cases) {
        c.setSeasonText(k.typed);
        c.run();
        EXPECT_EQ(c.seasonText(), k.shown) << k.typed.toStdString();
        EXPECT_EQ(c.season().value, k.shown.toInt()) << k.typed.toStdString();
        ASSERT_NE(c.rows(), nullptr);
        EXPECT_FALSE(c.rows()->eof()) << k.typed.toStdString() << ": the season's rows, not an empty grid";
        EXPECT_EQ(c.rows()->value(u"シーズンID"_s).toInt(), k.shown.toInt()) << k.typed.toStdString();
    }
}

TEST_F(SeisekiControllerTest, AMatchNumberWithoutAMatchTakesTheNearestDateInsideTheRange)
{
    views_test::addLeague(db());
    // Match 4 was deleted: the IDs run 1, 2, 3, 5.
    support::MatchSpec m;
    m.matchId = 5;
    m.seasonId = 2;
    m.number = 2;
    m.date = QDate(2024, 8, 1);
    // The match IDs are now 1, 2, 3 and 5, so load() gives a match maximum of 5.
    support::addMatch(db(), m);
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    c.clickOption(2);
    struct Case
    {
        QString first, last, info;
    };
    // An end with no match takes the nearest match date inside the range: 2 to 4 ends at match 3's
    // date and 4 to 9 starts at match 5's; 4 to 4 holds no match and shows the empty-range text.
    const Case cases[] = {
        { u"2"_s, u"4"_s, u"2024/05/01 から 2024/06/01 まで"_s },
        { u"4"_s, u"9"_s, u"2024/08/01 から 2024/08/01 まで"_s },
        { u"4"_s, u"4"_s, u"この範囲には試合がありません。"_s },
    };
    for (const Case &k : cases) {
        c.setMatchText(0, k.first);
        c.setMatchText(1, k.last);
        c.run();
        EXPECT_EQ(c.info(), k.info) << k.first.toStdString() << "-" << k.last.toStdString();
    }
    // After the last case the end text stays 4 and the grid has no rows.
    EXPECT_EQ(c.matchText(1), u"4"_s);
    EXPECT_TRUE(names(c.rows()).isEmpty());
}

TEST_F(SeisekiControllerTest, AlwaysShowRunsAtEveryStepOtherwiseOnlyGo)
{
    views_test::addLeague(db());
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    int runs = 0;
    c.setRowsReplaced([&] { ++runs; });
    // Clicking an option runs once.
    c.clickOption(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(names(c.rows()).value(0), u"佐藤"_s); // season 2
    // Without always-show, moving the season changes nothing shown until run(), and Go stays
    // enabled.
    c.setSeason(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(names(c.rows()).value(0), u"佐藤"_s);
    EXPECT_TRUE(c.goEnabled());
    c.run();
    EXPECT_EQ(names(c.rows()).value(0), u"山田"_s);

    // Turning always-show on disables Go and runs at once: the run() above and this one make 3.
    c.setAlwaysShow(true);
    EXPECT_FALSE(c.goEnabled());
    EXPECT_EQ(runs, 3);
    // Each change now runs: the season move makes 4, and the option click and two match moves make
    // 7.
    c.setSeason(2);
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(names(c.rows()).value(0), u"佐藤"_s);
    c.clickOption(2);
    c.setMatch(0, 2);
    c.setMatch(1, 2);
    EXPECT_EQ(runs, 7);
    EXPECT_EQ(names(c.rows()), (QStringList { u"山田"_s, u"鈴木"_s, u"佐藤"_s }));
    EXPECT_EQ(c.info(), u"2024/05/01 から 2024/05/01 まで"_s);
}

TEST_F(SeisekiControllerTest, ActivateAndDeactivateKeepTheRangeAndCheckBoxInTheSettings)
{
    views_test::addLeague(db());
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    c.clickOption(2);
    c.setAlwaysShow(true);
    // deactivate() stores the option and always-show state, which a later controller restores on
    // activate().
    c.deactivate();
    EXPECT_EQ(store->get(u"Setting"_s, u"seiseki_when"_s), u"2"_s);
    EXPECT_EQ(store->get(u"Setting"_s, u"seiseki_srs"_s), u"1"_s);

    SeisekiController &again = make();
    ASSERT_TRUE(again.load());
    int runs = 0;
    again.setRowsReplaced([&] { ++runs; });
    // The stored match maximum is lowered behind the controller, so activate() must clamp the
    // restored end to 2.
    store->set(u"Setting"_s, u"siai_max"_s, u"2"_s); // fewer matches than at load
    again.activate();
    EXPECT_EQ(again.selectedOption(), 2);
    EXPECT_TRUE(again.alwaysShow());
    EXPECT_EQ(again.match(1).max, 2);
    EXPECT_EQ(again.match(1).value, 2);
    EXPECT_EQ(again.matchText(1), u"2"_s);
    // activate() restores the option and always-show and runs at least twice.
    EXPECT_GE(runs, 2);
    // Activated again with nothing changed: no new run.
    const int before = runs;
    again.activate();
    EXPECT_EQ(runs, before);
}

TEST_F(SeisekiControllerTest, GridHeightShowsWholeRows)
{
    // A height up to 2050 gives no row count and 2051 gives 2; a height short of the next whole
    // row keeps the count, as 6897 keeps 19 where 6900 gives 20.
    EXPECT_EQ(SeisekiController::gridRows(2050), std::nullopt);
    EXPECT_EQ(SeisekiController::gridRows(2051), 2);
    EXPECT_EQ(SeisekiController::gridRows(6650), 19);
    EXPECT_EQ(SeisekiController::gridRows(6897), 19);
    EXPECT_EQ(SeisekiController::gridRows(6900), 20);
}

// Printouts written by hand from the printed table's columns and patterns.
TEST_F(SeisekiControllerTest, PrintoutOfASeason)
{
    views_test::addLeague(db());
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    c.setSeasonText(u"1"_s);
    c.clickOption(1);
    // Season 1 printed at zoom 80, one line per player between rules; for 山田, 2 of 3 games on top
    // gives 66.7%, 540 / 3 gives 180.0, 13 strikes / 3 gives 4.33, and 9 spares against 3 misses
    // give 75.0%.
    const stats::PrintDocument doc = c.printDocument();
    EXPECT_EQ(doc.zoom(), 80);
    const QString rule(85, u'-');
    const QStringList expected = {
        u"    ｼｰｽﾞﾝ　 選手名   Game 優Ｐ  上位 上位率 合計点 平均点 ST  STAve SP○ SP× ＳＰ率"_s,
        rule,
        u"        1    山田        3     9     2   66.7%    540   180.0   13   4.33    9     3    75.0%"_s,
        u"        1    佐藤        3     6     1   33.3%    460   153.3    9   3.00    8     5    61.5%"_s,
        // The printout reads the saved season query, whose spare rate is empty
        // without spares and misses (the grid's own season query shows 0).
        u"        1    鈴木        2     2     0    0.0%    230   115.0    1   0.50    0     0         "_s,
        rule,
    };
    EXPECT_EQ(doc.textLines(), expected);
}

TEST_F(SeisekiControllerTest, PrintoutOfAMatchRangeAndOfAllTime)
{
    views_test::addLeague(db());
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    c.setMatchText(0, u"2"_s);
    c.setMatchText(1, u"2"_s);
    // Match 2 alone: the season column stays blank, and 佐藤's rate is 3 spares against 2 misses,
    // 60.0%.
    c.clickOption(2);
    const QString rule(85, u'-');
    EXPECT_EQ(c.printDocument().textLines(),
              (QStringList {
                  u"    ｼｰｽﾞﾝ　 選手名   Game 優Ｐ  上位 上位率 合計点 平均点 ST  STAve SP○ SP× ＳＰ率"_s,
                  rule,
                  u"             山田        1     5     1  100.0%    210   210.0    7   7.00    2     0   100.0%"_s,
                  u"             鈴木        1     2     0    0.0%    130   130.0    1   1.00    0     0         "_s,
                  u"             佐藤        1     1     0    0.0%    140   140.0    2   2.00    3     2    60.0%"_s,
                  rule,
              }));
    // The all-time line labels its first column 通算; 佐藤 has 650 over 4 games, 162.5, and 10 spares
    // against 6 misses, 62.5%.
    c.clickOption(0);
    const QStringList all = c.printDocument().textLines();
    ASSERT_EQ(all.size(), 6);
    EXPECT_EQ(all[2], u"    通算    佐藤         4    12     2   50.0%    650   162.5   14   3.50   10     6    62.5%"_s);
}

TEST_F(SeisekiControllerTest, TheSeasonHtmlEntryMakesThePrintoutTheSeasonOfTheBox)
{
    views_test::addLeague(db());
    SeisekiController &c = make();
    ASSERT_TRUE(c.load());
    c.setSeasonText(u"1"_s);
    c.setMatchText(0, u"2"_s);
    c.setMatchText(1, u"2"_s);
    c.clickOption(2);
    // setModeForHtml(0) sets the global mode to 1 while the option and grid stay at the match
    // range; the printout then follows the season box, 1, not the grid.
    c.setModeForHtml(0);
    EXPECT_EQ(globals.Seiseki_mode, 1);
    EXPECT_EQ(c.selectedOption(), 2); // the option and grid stay
    EXPECT_EQ(names(c.rows()).value(0), u"山田"_s);
    const QStringList lines = c.printDocument().textLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[2].startsWith(u"        1    山田        3     9"_s)) << lines[2].toStdString();
    // Entry 1 sets mode 0, and the printout becomes all time.
    c.setModeForHtml(1);
    EXPECT_EQ(globals.Seiseki_mode, 0);
    EXPECT_TRUE(c.printDocument().textLines()[2].startsWith(u"    通算    佐藤"_s));
}

} // namespace
