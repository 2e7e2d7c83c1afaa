/*
 * Tests the personal statistics controller on its own, with no widgets, over a temporary database
 * holding the personal league. The fixture gives the controller the database, a settings file in
 * the temporary folder and a shared ViewGlobals, then loads it once. Tests drive it as the screen
 * would: player row changes and clicks, leaving the player grid, choosing categories, moves,
 * season results, activation and opening from score entry. After each call they check the listed
 * game IDs, the position, the message, the sentence, the current game, the kojin_all flags, the
 * Shown flags and the height. Tests that add players afterwards must call load() or
 * openForPlayer() before the new player can be found.
 */
#include "views/kojin_controller.h"

#include "config/settings_store.h"
#include "config/view_globals.h"
#include "store/recordset.h"
#include "support/temp_database.h"
#include "views/kojin_fixture.h"

#include <gtest/gtest.h>

#include <QSet>

#include <memory>

using namespace Qt::StringLiterals;
using views::KojinController;

namespace {

class KojinControllerTest : public support::DatabaseTest
{
protected:
    void SetUp() override
    {
        // The league is added before the controller exists, so its first load() already sees every
        // player.
        views_test::addKojinLeague(db());
        store = std::make_unique<config::SettingsStore>(temp().filePath(u"Pinora32.ini"_s));
        // The controller is declared after store and globals, so it is destroyed before the
        // objects it was given.
        controller = std::make_unique<KojinController>(db(), *store, globals);
        controller->load();
    }
    KojinController &c() { return *controller; }

    // The game IDs of the list in its order.
    QList<qint64> ids() const
    {
        QList<qint64> out;
        // games() is null until a category has been chosen; the helper then returns an empty list.
        store::Recordset *rs = controller->games();
        if (!rs)
            return out;
        const int id = rs->fieldIndex(u"ID"_s);
        for (int row = 0; rs->hasRow(row); ++row)
            out << rs->valueAt(row, id).toLongLong();
        return out;
    }
    // Clicks the player's row of the player grid.
    void clickPlayer(qint64 playerId)
    {
        // playerRow() gives -1 for an ID not loaded, which the ASSERT turns into a failure.
        const int row = c().playerRow(playerId);
        ASSERT_GE(row, 0);
        // The row is changed before the click, as the grid does, so the click acts on the new
        // player.
        c().playerRowChanged(row);
        c().playerGridClicked();
    }

    std::unique_ptr<config::SettingsStore> store;
    config::ViewGlobals globals;
    std::unique_ptr<KojinController> controller;
};

TEST_F(KojinControllerTest, FreshScreenListsEveryCategoryForAllPlayersInItsOrder)
{
    EXPECT_TRUE(globals.kojin_all);
    EXPECT_TRUE(globals.kojin_all_sel);
    EXPECT_EQ(c().playerId(), 0);
    EXPECT_EQ(c().playerName(), u"全　員"_s);
    const QList<qint64> expected[] = {
        { 3, 1, 6, 8, 10, 11 },                 // points > 0 by match, points descending
        { 1, 6, 11 },                           // firsts by match
        { 6, 3, 10, 1, 11, 9, 2, 7, 8, 4, 5 },  // scratch descending
        { 6, 3, 11, 1, 10, 9, 2, 8, 7, 5, 4 },  // handicapped descending
        {},                                     // all games: checked below (ties within a game number)
        { 3, 1, 5, 6, 8, 7, 11, 10, 9 },        // day's best by match, handicapped descending
        { 11, 6, 9, 10, 3, 8, 1, 7, 2, 4, 5 },  // strikes descending
        { 11, 10, 9, 8, 7, 4, 2, 1, 3, 6, 5 },  // spares descending
    };
    for (int category = 0; category < 8; ++category) {
        SCOPED_TRACE(category);
        c().chooseCategory(category);
        EXPECT_TRUE(c().message().isEmpty());
        // Positions count from 1, and each newly chosen category starts on its first game.
        EXPECT_EQ(c().position(), 1);
        // All games are ordered only by match and game number, so games with the same number may
        // come in any order, and the slices are compared as sets.
        if (category == 4) {
            const QList<qint64> all = ids();
            ASSERT_EQ(all.size(), 11);
            // Match 1's first games, its second games, then matches 2 and 3.
            EXPECT_EQ(QSet<qint64>(all.begin(), all.begin() + 3), (QSet<qint64> { 1, 3, 5 }));
            EXPECT_EQ(QSet<qint64>(all.begin() + 3, all.begin() + 5), (QSet<qint64> { 2, 4 }));
            EXPECT_EQ(QSet<qint64>(all.begin() + 5, all.begin() + 8), (QSet<qint64> { 6, 7, 8 }));
            EXPECT_EQ(QSet<qint64>(all.begin() + 8, all.end()), (QSet<qint64> { 9, 10, 11 }));
        } else {
            EXPECT_EQ(ids(), expected[category]);
        }
        // Each category that found games enables the moves, the score card and the list button.
        EXPECT_TRUE(c().shown().movesEnabled);
        EXPECT_TRUE(c().shown().htmlScore);
        EXPECT_TRUE(c().shown().listButton);
    }
}

TEST_F(KojinControllerTest, OnePlayerListsOnlyHisGamesInEachCategory)
{
    clickPlayer(1);
    // Leaving the player grid is what makes the flags follow the chosen player; both become false
    // here.
    c().playerGridLeft();
    EXPECT_FALSE(globals.kojin_all);
    EXPECT_FALSE(globals.kojin_all_sel);
    const QList<qint64> expected[] = {
        { 1, 6 }, { 1, 6 }, { 6, 1, 9, 2 }, { 6, 1, 9, 2 }, { 1, 2, 6, 9 }, { 1, 6, 9 }, { 6, 9, 1, 2 }, { 9, 2, 1, 6 },
    };
    for (int category = 0; category < 8; ++category) {
        SCOPED_TRACE(category);
        c().chooseCategory(category);
        EXPECT_EQ(ids(), expected[category]);
    }
}

TEST_F(KojinControllerTest, CategoryRightAfterClickingAPlayerListsThatPlayerOnly)
{
    // The grid has not lost the focus: the flags still say all players.
    clickPlayer(2);
    // The click alone has not changed the flags yet.
    ASSERT_TRUE(globals.kojin_all);
    // Menu entry 4 maps to category 2, the raw-score best, and choosing it takes the player from
    // the selected row and sets both flags false.
    c().chooseCategory(KojinController::menuCategory(4)); // 素点最高点
    EXPECT_EQ(ids(), (QList<qint64> { 3, 10, 7, 4 }));
    EXPECT_FALSE(globals.kojin_all);
    EXPECT_FALSE(globals.kojin_all_sel);
    EXPECT_EQ(c().sentence(), u"素点で1番目の点は200点 です。"_s);

    // The all-players row chosen again lists everybody.
    clickPlayer(0);
    c().chooseCategory(1);
    EXPECT_EQ(ids(), (QList<qint64> { 1, 6, 11 }));
    EXPECT_TRUE(globals.kojin_all);
    EXPECT_TRUE(globals.kojin_all_sel);
}

TEST_F(KojinControllerTest, MenuEntriesRunTheCategoriesInTheMenusOrder)
{
    // expected[k] is the category run by menu entry k; for example the first entry, 一着, runs
    // category 1.
    const int expected[] = { 1, 0, 5, 4, 2, 3, 6, 7 };
    const QString captions[] = { u"一着"_s,       u"ポイント"_s,   u"その日の最高点"_s, u"全ゲーム"_s,
                                 u"素点最高点"_s, u"HCP込み最高点（競技点）"_s, u"ストライク"_s, u"スペア"_s };
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(KojinController::menuCategory(k), expected[k]);
        EXPECT_EQ(KojinController::menuCaption(k), captions[k]);
    }
}

TEST_F(KojinControllerTest, EmptyListsGiveTheCategorysMessageAndHideTheCardButton)
{
    // 佐藤 has no game placed first, so category 1 finds nothing.
    clickPlayer(2); // 佐藤: never first
    c().chooseCategory(1);
    EXPECT_EQ(c().message(), u"一着データがありません"_s);
    EXPECT_FALSE(c().shown().htmlScore);
    EXPECT_FALSE(c().shown().movesEnabled);
    EXPECT_EQ(c().sentence(), QString());
    // With an empty list the current game's texts are cleared as well.
    EXPECT_EQ(c().game().marks[0], QString());

    // A player without games: the points category and the others.
    support::addPlayer(db(), 4, u"新人"_s);
    // load() reads the players again; without it clickPlayer finds no row for player 4.
    controller->load();
    clickPlayer(4);
    // Only categories 0 and 1 have their own message; category 2 stands for the others with the
    // plain text.
    c().chooseCategory(0);
    EXPECT_EQ(c().message(), u"ポイントのあるデータがありません"_s);
    c().chooseCategory(2);
    EXPECT_EQ(c().message(), u"データがありません"_s);
    c().chooseCategory(1);
    EXPECT_EQ(c().message(), u"一着データがありません"_s);
}

TEST_F(KojinControllerTest, SentenceOfEachCategoryForItsGame)
{
    struct Case
    {
        int category;
        // Button 3 is ">", one game on, so the position expected is moves + 1.
        int moves; // ">" presses from the first game
        QString sentence;
    };
    const Case cases[] = {
        { 0, 0, u"第1回目の入賞です。２着でした。\n勝利ポイントは5p でした。"_s },
        { 1, 1, u"第2回目の一着です。\n勝利ポイントは5p でした。"_s },
        { 2, 2, u"素点で3番目の点は190点 です。"_s },
        { 3, 1, u"ハンデ込みで2番目の点は\n  200点 です。"_s },
        { 4, 10, u"参加　第11ゲームのスコアです。"_s },
        { 6, 0, u"ストライク数　Best1は\n 　　 10個 です。"_s },
        { 7, 3, u"スペア数　Best4は\n 　　 7個 です。"_s },
        // The day's best of all players: the name of the game's player.
        { 5, 0, u"佐藤選手のこの日の最高点です。２着で入賞しました。勝利ポイントは5p でした。"_s },
        { 5, 5, u"佐藤選手のこの日の最高点です。 ４着で、勝利ポイントはありませんでした。"_s },
        { 5, 2, u"鈴木選手のこの日の最高点です。 \n勝利ポイントはありませんでした。"_s },
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.sentence.toStdString());
        c().chooseCategory(k.category);
        for (int i = 0; i < k.moves; ++i)
            c().move(3);
        EXPECT_EQ(c().position(), k.moves + 1);
        EXPECT_EQ(c().sentence(), k.sentence);
    }
}

TEST_F(KojinControllerTest, DaysBestOfOnePlayerCountsHisMatches)
{
    struct Case
    {
        qint64 player;
        int moves;
        QString sentence;
    };
    const Case cases[] = {
        { 1, 0, u"山田選手の第1回目の試合の最高点です。 １着で入賞しました。勝利ポイントは3p でした。"_s },
        { 2, 1, u"佐藤選手の第2回目の試合の最高点です。 ４着で、勝利ポイントはありませんでした。"_s },
        // No points and no placing (stored as four blanks): the line break.
        { 1, 2, u"山田選手の第3回目の試合の最高点です。 \n勝利ポイントはありませんでした。"_s },
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.sentence.toStdString());
        clickPlayer(k.player);
        c().chooseCategory(5);
        for (int i = 0; i < k.moves; ++i)
            c().move(3);
        EXPECT_EQ(c().sentence(), k.sentence);
    }
}

TEST_F(KojinControllerTest, MovesFollowTheirRules)
{
    // Category 2 lists every game by raw score, eleven in all.
    c().chooseCategory(2); // eleven games
    struct Step
    {
        int button;
        int position;
    };
    // Buttons 0 to 5 are "|<", "《", "<", ">", "》" and ">|"; the double arrows move ten when there
    // is room and otherwise stop at the first or last game.
    const Step steps[] = {
        { 2, 1 },  // "<" on the first does nothing
        { 5, 11 }, // ">|"
        { 3, 11 }, // ">" on the last does nothing
        { 0, 1 },  // "|<"
        { 3, 2 }, { 3, 3 }, { 3, 4 }, { 3, 5 },
        { 1, 1 },  // "《" from 5 goes back 4
        { 4, 11 }, // "》" with ten or fewer after: to the last
        { 1, 1 },  // "《" from 11 goes back 10
        { 3, 2 }, { 2, 1 },
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.button);
        c().move(s.button);
        EXPECT_EQ(c().position(), s.position);
    }
    // Back on position 1 of the raw-score list, the top score 210 is reported.
    EXPECT_EQ(c().sentence(), u"素点で1番目の点は210点 です。"_s);
}

TEST_F(KojinControllerTest, LongListMovesTenWithTheDoubleArrows)
{
    // Thirty more games of 鈴木, so "》" and "《" move by ten.
    for (int i = 0; i < 30; ++i) {
        support::GameSpec g;
        g.playerId = 3;
        g.matchId = 3;
        g.game = 2 + i;
        g.score = 50 + i;
        g.dayRank = 0;
        g.date = QDate(2024, 6, 1);
        support::addGame(db(), g);
    }
    c().chooseCategory(2); // 41 games
    // "》" from 1 goes 11, 21, 31, 41; "《" goes back the same way; from 40, "《" gives 30, exactly
    // ten back.
    const std::pair<int, int> steps[] = { { 4, 11 }, { 4, 21 }, { 4, 31 }, { 4, 41 }, { 1, 31 }, { 1, 21 },
                                          { 1, 11 }, { 1, 1 }, { 5, 41 }, { 2, 40 }, { 1, 30 } };
    for (const auto &[button, position] : steps) {
        c().move(button);
        EXPECT_EQ(c().position(), position) << button;
    }
}

TEST_F(KojinControllerTest, CurrentGameShowsItsSheetAndPins)
{
    clickPlayer(1);
    // Player 1's raw-score list starts with game 6, his best.
    c().chooseCategory(2); // game 6 first
    const views::KojinGameView &g = c().game();
    EXPECT_EQ(g.id, 6);
    EXPECT_EQ(g.marks[0], u"9"_s);
    EXPECT_EQ(g.marks[1], u"-"_s);
    EXPECT_EQ(g.marks[18], u"9"_s);
    // scores[0] is 競技点, scores[1] to scores[10] are the frames S1 to S10 and scores[11] is HCP;
    // 210 + 12 = 222.
    EXPECT_EQ(g.scores[0], u"222"_s);  // 競技点
    EXPECT_EQ(g.scores[1], u"21"_s);   // S1
    EXPECT_EQ(g.scores[9], u"189"_s);  // S9
    EXPECT_EQ(g.scores[10], u"210"_s); // S10
    EXPECT_EQ(g.scores[11], u"12"_s);  // HCP
    EXPECT_EQ(g.date, u"2024/05/01"_s);
    EXPECT_EQ(g.game, u"1"_s);
    EXPECT_EQ(c().playerName(), u"山田"_s);

    using scoring::PinState;
    scoring::PinDiagram frame1;
    frame1.fill(PinState::Down);
    // In frame 1 every pin fell except pin index 6, standing after the first ball, and pin index
    // 9, standing after both balls.
    frame1[6] = PinState::StoodFirst;
    frame1[9] = PinState::StoodBoth;
    EXPECT_EQ(g.pins[0], frame1);
    scoring::PinDiagram grey;
    grey.fill(PinState::Unrecorded);
    // Every diagram after the first, indexes 1 to 11, is marked unrecorded.
    for (int k = 1; k < 12; ++k)
        EXPECT_EQ(g.pins[k], grey) << k;

    // The next game has no pins recorded.
    c().move(3);
    EXPECT_EQ(c().game().id, 1);
    EXPECT_EQ(c().game().pins[0], grey);
    // The list grid's row chosen.
    c().moveTo(3);
    EXPECT_EQ(c().position(), 4);
    EXPECT_EQ(c().game().id, 2);
}

TEST_F(KojinControllerTest, SeasonResultsOfOnePlayerAndOfAllPlayers)
{
    clickPlayer(1);
    c().playerGridLeft();
    // The season-results button is enabled once one player is chosen and is disabled while those
    // results are shown.
    EXPECT_TRUE(c().shown().tsusanEnabled);
    c().seasonResults();
    EXPECT_FALSE(c().shown().srs);
    EXPECT_TRUE(c().shown().html);
    EXPECT_TRUE(c().shown().seasonGrid);
    EXPECT_TRUE(c().shown().allTimeGrid);
    EXPECT_FALSE(c().shown().tsusanEnabled);
    EXPECT_GE(c().heightTwips(), 7300);

    struct Row
    {
        qint64 season, games, points, total;
    };
    auto rowsOf = [](store::Recordset *rs) {
        QList<QList<qint64>> out;
        if (!rs)
            return out;
        // The all-time view has no シーズンID field, so fieldIndex gives -1 and the row stores -1 for
        // it.
        const int season = rs->fieldIndex(u"シーズンID"_s);
        for (int row = 0; rs->hasRow(row); ++row) {
            out << QList<qint64> { season >= 0 ? rs->valueAt(row, season).toLongLong() : -1,
                                   rs->valueAt(row, rs->fieldIndex(u"ｹﾞｰﾑ数"_s)).toLongLong(),
                                   rs->valueAt(row, rs->fieldIndex(u"優Ｐ計"_s)).toLongLong(),
                                   rs->valueAt(row, rs->fieldIndex(u"合計点"_s)).toLongLong() };
        }
        return out;
    };
    // 山田: season 1 games 1, 2, 6; season 2 game 9.
    EXPECT_EQ(rowsOf(c().seasonRows()), (QList<QList<qint64>> { { 1, 3, 8, 540 }, { 2, 1, 0, 160 } }));
    EXPECT_EQ(rowsOf(c().allTimeRows()), (QList<QList<qint64>> { { -1, 4, 8, 700 } }));
    EXPECT_EQ(c().playerName(), u"山田"_s);
    EXPECT_FALSE(c().htmlRefusal().has_value());

    clickPlayer(0);
    c().seasonResults();
    // For everybody, 1230 + 520 = 1750 points over 8 + 3 = 11 games and 15 + 9 = 24 win points.
    EXPECT_EQ(rowsOf(c().seasonRows()), (QList<QList<qint64>> { { 1, 8, 15, 1230 }, { 2, 3, 9, 520 } }));
    EXPECT_EQ(rowsOf(c().allTimeRows()), (QList<QList<qint64>> { { -1, 11, 24, 1750 } }));
    EXPECT_EQ(c().playerId(), 0);
    EXPECT_EQ(c().playerName(), u"全　員"_s);
    // For all players the HTML output is refused with a pointer to the top menu.
    ASSERT_TRUE(c().htmlRefusal().has_value());
    EXPECT_EQ(*c().htmlRefusal(), u"全員の成績のhtmlは、トップメニューから[統計成績]を選んで行ってください。"_s);
}

TEST_F(KojinControllerTest, StoredGamesChangedReadsTheListsAgainAtTheNextActivationAtTheSameGame)
{
    clickPlayer(1);
    c().playerGridLeft();
    c().chooseCategory(2); // raw scores, best first
    ASSERT_EQ(ids(), (QList<qint64> { 6, 1, 9, 2 }));
    c().move(3);
    ASSERT_EQ(c().game().id, 1);
    c().seasonResults();
    const store::Recordset *list = c().games();
    const store::Recordset *seasons = c().seasonRows();
    auto total = [](store::Recordset *rs) {
        return rs->valueAt(0, rs->fieldIndex(u"合計点"_s)).toLongLong();
    };
    ASSERT_EQ(total(c().allTimeRows()), 700);

    // Nothing changed: nothing is read again.
    c().activate();
    EXPECT_EQ(c().games(), list);
    EXPECT_EQ(c().seasonRows(), seasons);

    // Game 1 raised to the best score: the same game, now first.
    const qint64 before = db().scalar(u"SELECT S10 FROM データ項目 WHERE ID = 1"_s).toLongLong();
    // Both tables are changed because the list query joins マーク with データ項目.
    db().exec(u"UPDATE データ項目 SET S10 = 300 WHERE ID = 1"_s);
    db().exec(u"UPDATE マーク SET S10 = 300 WHERE ID = 1"_s);
    // storedGamesChanged() only marks the lists as stale; they are read again at the next
    // activate().
    c().storedGamesChanged();
    c().activate();
    EXPECT_EQ(ids(), (QList<qint64> { 1, 6, 9, 2 }));
    // After reading again the controller stays on the same game, now at position 1.
    EXPECT_EQ(c().game().id, 1);
    EXPECT_EQ(c().position(), 1);
    EXPECT_EQ(c().game().scores[10], u"300"_s);
    EXPECT_EQ(c().playerName(), u"山田"_s);
    // The all-time total is the old 700 with game 1's S10 swapped for 300.
    EXPECT_EQ(total(c().allTimeRows()), 700 - before + 300);
    EXPECT_TRUE(c().shown().seasonGrid);

    // Game 1 deleted: the same place in the list, on the game now there.
    for (const QString &table : { u"フレーム"_s, u"マーク"_s, u"データ項目"_s })
        db().exec(u"DELETE FROM "_s + table + u" WHERE ID = 1"_s);
    c().storedGamesChanged();
    c().activate();
    EXPECT_EQ(ids(), (QList<qint64> { 6, 9, 2 }));
    // With the game gone, the position is kept and the game now there, game 6, is shown.
    EXPECT_EQ(c().position(), 1);
    EXPECT_EQ(c().game().id, 6);
    EXPECT_EQ(total(c().allTimeRows()), 700 - before);
}

TEST_F(KojinControllerTest, AllPlayersSeasonResultsClearTheGameTexts)
{
    c().chooseCategory(2);
    ASSERT_FALSE(c().game().date.isEmpty());
    // Season results for everybody clear the current game's date, number and sentence.
    c().seasonResults();
    EXPECT_EQ(c().game().date, QString());
    EXPECT_EQ(c().game().game, QString());
    EXPECT_EQ(c().sentence(), QString());
    // The list grid gives way to the season grids, and back.
    EXPECT_FALSE(c().shown().listGrid);
    // showList() brings back the list grid, hides both season grids and enables the season-results
    // toggle.
    c().showList();
    EXPECT_TRUE(c().shown().listGrid);
    EXPECT_FALSE(c().shown().seasonGrid);
    EXPECT_FALSE(c().shown().allTimeGrid);
    EXPECT_TRUE(c().shown().srsEnabled);
}

TEST_F(KojinControllerTest, OpenedFromScoreEntryShowsThePlayerWithBothFlagsFalse)
{
    c().chooseCategory(2); // a list of everybody before
    // Opening from score entry sets both flags false, hides the player grid and shows no game
    // until a category is chosen.
    c().openForPlayer(2, u"佐藤"_s);
    EXPECT_FALSE(globals.kojin_all);
    EXPECT_FALSE(globals.kojin_all_sel);
    EXPECT_EQ(c().playerId(), 2);
    EXPECT_EQ(c().playerName(), u"佐藤"_s);
    EXPECT_FALSE(c().shown().playerGrid);
    EXPECT_TRUE(c().shown().srs);
    EXPECT_TRUE(c().shown().tsusanEnabled);
    EXPECT_FALSE(c().shown().movesEnabled);
    EXPECT_EQ(c().game().date, QString());
    EXPECT_EQ(c().sentence(), QString());
    // The players recordset is moved to the player's row as well.
    EXPECT_EQ(c().players()->absolutePosition(), c().playerRow(2));

    c().chooseCategory(7);
    EXPECT_EQ(ids(), (QList<qint64> { 10, 7, 4, 3 }));
    c().seasonResults();
    EXPECT_EQ(c().playerName(), u"佐藤"_s);
    ASSERT_TRUE(c().seasonRows());
    EXPECT_EQ(c().seasonRows()->valueAt(0, c().seasonRows()->fieldIndex(u"選手ID"_s)).toLongLong(), 2);

    // Deactivate shows the player grid again.
    c().deactivate();
    // Deactivating brings the player grid back for the next time the screen is used.
    EXPECT_TRUE(c().shown().playerGrid);

    // A player registered for a later night is in the list read again.
    support::addPlayer(db(), 9, u"新人"_s);
    // Player 9 is not in the loaded list; openForPlayer() reads the players again when needed.
    EXPECT_EQ(c().playerRow(9), -1);
    c().openForPlayer(9, u"新人"_s);
    ASSERT_GE(c().playerRow(9), 0);
    EXPECT_EQ(c().players()->absolutePosition(), c().playerRow(9));
    EXPECT_EQ(c().playerId(), 9);
}

TEST_F(KojinControllerTest, ClickInThePlayerGridResetsTheDisplay)
{
    c().chooseCategory(2);
    c().showList();
    c().playerGridClicked();
    // A click in the player grid resets the display to the small height with only the player
    // choice enabled.
    const KojinController::Shown &s = c().shown();
    EXPECT_TRUE(s.tsusanEnabled);
    EXPECT_TRUE(s.srs);
    EXPECT_FALSE(s.html);
    EXPECT_FALSE(s.htmlScore);
    EXPECT_TRUE(s.menuEnabled);
    EXPECT_FALSE(s.movesEnabled);
    EXPECT_FALSE(s.listButtonEnabled);
    EXPECT_FALSE(s.listGrid);
    EXPECT_FALSE(s.alwaysListBox);
    EXPECT_EQ(c().heightTwips(), 4250);
    EXPECT_EQ(c().game().marks[0], QString());
    EXPECT_EQ(c().sentence(), QString());
}

TEST_F(KojinControllerTest, AlwaysListFollowsTheSettingAndShowsTheListWithEachCategory)
{
    EXPECT_FALSE(c().shown().menuEnabled);
    EXPECT_FALSE(c().shown().alwaysListBox);
    // The setting is read at activate(), not when it is written.
    store->set(u"setting"_s, u"kojin_score"_s, u"1"_s);
    c().activate();
    EXPECT_TRUE(c().alwaysList());
    EXPECT_FALSE(c().shown().listGrid); // no list yet
    c().chooseCategory(0);
    EXPECT_TRUE(c().shown().listGrid);
    EXPECT_TRUE(c().shown().alwaysListBox);
    // 7300 twips is the height with the list grid shown.
    EXPECT_EQ(c().heightTwips(), 7300);
    c().seasonResults();
    EXPECT_FALSE(c().shown().listGrid);
    // Any move shows the list again after season results hid it.
    c().move(3); // a move shows the list again
    EXPECT_TRUE(c().shown().listGrid);

    c().setAlwaysList(false);
    EXPECT_TRUE(c().shown().listButtonEnabled);
    c().deactivate();
    // The always-list choice is written back to the settings on deactivate().
    EXPECT_EQ(store->get(u"setting"_s, u"kojin_score"_s), u"0"_s);
}

TEST_F(KojinControllerTest, CategoryQueriesAreTheQuotedTexts)
{
    const QString head = u"SELECT DISTINCTROW データ項目.ID, データ項目.選手ID, 選手.選手名, データ項目.試合ID, "_s;
    const QString join = u" FROM 選手 RIGHT JOIN (マーク INNER JOIN データ項目 ON マーク.ID = データ項目.ID) ON "
                         u"選手.選手ID = データ項目.選手ID"_s;
    // Category 5 for player 12 filters on both the player and 当日=1 and orders by match only.
    const QString one = KojinController::categoryQuery(5, 12).text();
    EXPECT_TRUE(one.startsWith(head));
    EXPECT_TRUE(one.endsWith(join + u" WHERE (((データ項目.選手ID)=12) AND (データ項目.当日=1)) ORDER BY "
                                    u"データ項目.試合ID;"_s));
    const QString all = KojinController::categoryQuery(5, std::nullopt).text();
    // For all players it orders by match, then 競技点 descending, so each match's best comes first.
    EXPECT_TRUE(all.endsWith(join + u" WHERE ((データ項目.当日)=1) ORDER BY データ項目.試合ID,データ項目.競技点 desc;"_s));
    EXPECT_EQ(KojinController::seasonQuery(12).text(), u"SELECT * FROM 選手別成績２ where 選手ID=12"_s);
    EXPECT_EQ(KojinController::allTimeQuery(std::nullopt).text(), u"SELECT * FROM 全選手通算成績２"_s);
}

TEST_F(KojinControllerTest, HeightIsHeldAtTheSmallest)
{
    // The height is held at a minimum of 4250 twips, so 3000 is raised.
    c().setHeightTwips(3000);
    EXPECT_EQ(c().heightTwips(), 4250);
    c().setHeightTwips(5000);
    c().seasonResults();
    // Season results raise the height to 7300, and a click in the player grid brings it back to
    // 4250.
    EXPECT_EQ(c().heightTwips(), 7300);
    c().playerGridClicked();
    EXPECT_EQ(c().heightTwips(), 4250);
}

} // namespace
