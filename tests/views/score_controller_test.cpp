/*
 * Drives the score list controller over a temporary database filled by the league fixture, the way
 * the screen would: player option, player choice, mode, move buttons, show, row changes, activate,
 * deletes and printing. make() builds the controller from the fixture's settings, view globals and
 * scripted desktop, so each test reads those objects directly afterwards. The desktop records
 * every message box and answers with the next queued answer or, when none is queued, with the
 * box's default; delete tests therefore queue two Yes answers for the two questions. After each
 * delete the tests count rows in every table the controller is expected to touch, the per-match
 * totals included.
 */
#include "views/score_controller.h"

#include "config/settings.h"
#include "config/view_globals.h"
#include "platform/scripted_desktop.h"
#include "stats/print_document.h"
#include "store/recordset.h"
#include "store/transaction.h"
#include "support/temp_database.h"
#include "views/seiseki_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using scoring::PinState;
using views::ScoreController;

namespace {

class ScoreControllerTest : public support::DatabaseTest
{
protected:
    // Replaces any controller from an earlier call and hooks the delete report before load(), so a
    // count reported by any later call lands in deletedReports.
    ScoreController &make()
    {
        controller = std::make_unique<ScoreController>(db(), settings, globals, desktop);
        // Each successful delete reports its count; declined or failed deletes must leave this
        // list empty.
        controller->setDeleted([this](int n) { deletedReports << n; });
        controller->load();
        return *controller;
    }
    // The shown games as "player/match/game".
    QStringList games() const
    {
        QStringList out;
        // list() is null until a list has been shown, and games() then gives an empty list.
        store::Recordset *rs = controller->list();
        if (!rs)
            return out;
        // Rows are walked from 0 until hasRow() fails; the three columns join as, e.g., "山田/1/2"
        // for player 山田, match ID 1, game 2.
        for (int row = 0; rs->hasRow(row); ++row)
            out << rs->valueAt(row, rs->fieldIndex(u"選手名"_s)).toString() + u'/'
                    + rs->valueAt(row, rs->fieldIndex(u"試合ID"_s)).toString() + u'/'
                    + rs->valueAt(row, rs->fieldIndex(u"ｹﾞｰﾑ"_s)).toString();
        return out;
    }
    // Runs a one-value query; a NULL result, such as a sum over no rows, reads as 0 through
    // toInt().
    int count(const QString &sql) { return db().scalar(sql).toInt(); }

    config::Settings settings;
    config::ViewGlobals globals;
    platform::ScriptedDesktop desktop;
    std::unique_ptr<ScoreController> controller;
    // Counts passed to the delete callback, in call order.
    QList<int> deletedReports;
};

TEST_F(ScoreControllerTest, TheChoiceGivesTheFilterAndTheGamesInSeasonMatchGameOrder)
{
    views_test::addLeague(db());
    ScoreController &c = make();
    struct Case
    {
        int playerOption;
        std::int64_t player;
        int mode;
        QString filter;
        QStringList games;
    };
    // Rows come out by match, then game, then player: match 1 gives its five games with every
    // player's game 1 before any game 2. The player-only filter keeps a trailing space, which the
    // expected text must match exactly.
    const Case cases[] = {
        { 0, 0, 0, u""_s,
          { u"山田/1/1"_s, u"佐藤/1/1"_s, u"鈴木/1/1"_s, u"山田/1/2"_s, u"佐藤/1/2"_s, u"山田/2/1"_s,
            u"佐藤/2/1"_s, u"鈴木/2/1"_s, u"山田/3/1"_s, u"佐藤/3/1"_s, u"鈴木/3/1"_s } },
        { 1, 1, 0, u"選手ID = 1 "_s, { u"山田/1/1"_s, u"山田/1/2"_s, u"山田/2/1"_s, u"山田/3/1"_s } },
        // The season list stands at its last season, the match list at its last match.
        { 0, 0, 1, u"シーズンID = 2"_s, { u"山田/3/1"_s, u"佐藤/3/1"_s, u"鈴木/3/1"_s } },
        { 1, 2, 1, u"選手ID = 2 and シーズンID = 2"_s, { u"佐藤/3/1"_s } },
        { 1, 3, 2, u"選手ID = 3 and 試合ID = 3"_s, { u"鈴木/3/1"_s } },
        { 0, 0, 2, u"試合ID = 3"_s, { u"山田/3/1"_s, u"佐藤/3/1"_s, u"鈴木/3/1"_s } },
    };
    // All cases run on one controller, so each sets every choice it depends on; after show() the
    // first row is current and the record and delete controls are up.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.filter.toStdString());
        c.clickPlayerOption(k.playerOption);
        if (k.playerOption == 1)
            c.choosePlayer(k.player);
        c.clickMode(k.mode);
        EXPECT_EQ(c.filter(), k.filter);
        c.show();
        EXPECT_EQ(games(), k.games);
        EXPECT_TRUE(c.gridShown());
        EXPECT_TRUE(c.recordControlsShown());
        EXPECT_TRUE(c.deleteMenusEnabled());
        EXPECT_EQ(c.currentRow(), 0);
    }
    // A season moved to by the buttons.
    c.clickPlayerOption(0);
    // Season mode with button 0 goes to the first season, whose matches 1 and 2 hold eight of the
    // eleven games.
    c.clickMode(1);
    c.move(0);
    c.show();
    EXPECT_EQ(c.filter(), u"シーズンID = 1"_s);
    EXPECT_EQ(games().size(), 8);
}

TEST_F(ScoreControllerTest, AnotherPlayerResetsTheMatchChoiceAndHidesTheRecordControls)
{
    views_test::addLeague(db());
    ScoreController &c = make();
    c.clickPlayerOption(1);
    c.choosePlayer(1);
    c.clickMode(2);
    c.show();
    ASSERT_TRUE(c.recordControlsShown());
    ASSERT_TRUE(c.deleteOneShown());

    // Choosing another player drops the mode back to 0, so the record controls and the single
    // delete stay hidden until the list is shown again.
    c.choosePlayer(2);
    EXPECT_EQ(c.playerId(), 2);
    EXPECT_EQ(c.mode(), 0);
    EXPECT_FALSE(c.recordControlsShown());
    EXPECT_FALSE(c.deleteOneShown());
    EXPECT_EQ(c.filter(), u"選手ID = 2 "_s);

    // "全体" writes 0 as the player.
    c.clickPlayerOption(0);
    EXPECT_EQ(c.playerId(), 0);
    // With option 0 the player grid hides and the filter is empty, which lists every game.
    EXPECT_FALSE(c.playerGridShown());
    EXPECT_EQ(c.filter(), u""_s);
}

TEST_F(ScoreControllerTest, MoveButtonsByPosition)
{
    struct Case
    {
        int button, position, count;
        bool matchList;
        int expected;
    };
    // The buttons as the cases show them: 0 goes to 1; 1 goes back ten, not below 1 (12 to 2, 11
    // to 1); 2 goes back one, not below 1; 3 goes forward one; 4 goes forward ten, not past the
    // count (19 to 29, 20 to 30); 5 goes to the count. With no records, button 0 gives 0.
    const Case cases[] = {
        { 0, 7, 30, false, 1 },  { 0, 7, 30, true, 1 },
        { 1, 11, 30, false, 1 }, { 1, 12, 30, false, 2 }, { 1, 25, 30, true, 15 }, { 1, 3, 30, true, 1 },
        { 2, 1, 30, false, 1 },  { 2, 2, 30, false, 1 },  { 2, 9, 30, true, 8 },
        { 3, 29, 30, false, 30 }, { 3, 30, 30, false, 30 },
        // The match list stops one record earlier on ">".
        { 3, 28, 30, true, 29 }, { 3, 29, 30, true, 29 }, { 3, 30, 30, true, 30 },
        { 4, 5, 30, false, 15 }, { 4, 19, 30, false, 29 }, { 4, 20, 30, false, 30 }, { 4, 29, 30, true, 30 },
        { 5, 3, 30, false, 30 }, { 5, 3, 30, true, 30 },
        { 3, 1, 1, false, 1 },   { 4, 1, 1, true, 1 },    { 0, 1, 0, false, 0 },
    };
    // movedPosition is static, so no database or controller is needed; the message names the
    // failing case.
    for (const Case &k : cases)
        EXPECT_EQ(ScoreController::movedPosition(k.button, k.position, k.count, k.matchList), k.expected)
            << k.button << " from " << k.position << " of " << k.count << (k.matchList ? " matches" : " seasons");
}

TEST_F(ScoreControllerTest, MatchIdsThatAreNotPositionsMoveByPosition)
{
    support::addSeason(db(), u"春"_s);
    // Ten matches with IDs 101 to 110 in one season, so the IDs differ from the list positions 1
    // to 10 and each expected ID checks that moves count positions.
    for (int id = 101; id <= 110; ++id) {
        support::MatchSpec m;
        m.matchId = id;
        m.number = id - 100;
        m.date = QDate(2024, 4, id - 100);
        support::addMatch(db(), m);
    }
    ScoreController &c = make();
    // Match mode starts at the last match, position 10.
    c.clickMode(2);
    ASSERT_NE(c.currentMatch(), nullptr);
    EXPECT_EQ(c.currentMatch()->id, 110);
    c.move(0);
    EXPECT_EQ(c.currentMatch()->id, 101);
    c.move(3);
    EXPECT_EQ(c.currentMatch()->id, 102);
    // From position 2, forward ten clamps at the count, 10.
    c.move(4);
    EXPECT_EQ(c.currentMatch()->id, 110);
    c.move(2);
    EXPECT_EQ(c.currentMatch()->id, 109);
    c.move(3); // at N - 1: ">" stays
    EXPECT_EQ(c.currentMatch()->id, 109);
    // Back ten from position 9 clamps at 1, and the whole match record, date and number included,
    // follows the move.
    c.move(1);
    EXPECT_EQ(c.currentMatch()->id, 101);
    EXPECT_EQ(c.currentMatch()->date, QDate(2024, 4, 1));
    EXPECT_EQ(c.currentMatch()->number, 1);
    c.move(5);
    EXPECT_EQ(c.currentMatch()->id, 110);
    // The filter names the match ID, not the position.
    c.show();
    EXPECT_EQ(c.filter(), u"試合ID = 110"_s);
}

// Pin sets: the pins standing after a ball, bit n for pin n + 1.
constexpr int pin(int n) { return 1 << (n - 1); }

TEST_F(ScoreControllerTest, PinViewOfTheCurrentGame)
{
    views_test::addLeague(db());
    // A game with pins: frame 1 a strike (its second ball's set must not
    // colour it), frame 2 a nine and a spare, frame 3 pins 7 and 10 left and
    // pin 10 still standing after the second ball; the rest without pins.
    support::GameSpec g;
    // Game 2 of player 1 in match 3 is added beside the fixture's games; codes and pins pair up
    // ball by ball, two balls to each of three frames.
    g.playerId = 1;
    g.matchId = 3;
    g.game = 2;
    g.date = QDate(2024, 6, 1);
    g.codes = { 10, 30, 9, 20, 8, 9 };
    g.pins = { 0, pin(1) | pin(2) | pin(3), pin(10), 0, pin(7) | pin(10), pin(10) };
    const qint64 withPins = support::addGame(db(), g);
    ScoreController &c = make();
    c.show();
    // The added game is found by its ID, since its position depends on the list's sort.
    const int row = [&] {
        for (int r = 0; c.list()->hasRow(r); ++r)
            if (c.list()->valueAt(r, c.list()->fieldIndex(u"ID"_s)).toLongLong() == withPins)
                return r;
        return -1;
    }();
    ASSERT_GE(row, 0);

    // The first game was entered by marks only: every pin grey.
    for (const scoring::PinDiagram &d : c.pins())
        for (PinState s : d)
            EXPECT_EQ(s, PinState::Unrecorded);

    // Making that row current loads its pins; the diagrams follow the current row.
    c.setCurrentRow(row);
    EXPECT_EQ(c.currentGameId(), withPins);
    const scoring::PinDiagrams &p = c.pins();
    // Each frame's state comes from both balls: a pin standing after the first ball only is
    // StoodFirst, standing after both is StoodBoth, otherwise Down; frame 1's strike stays all
    // Down despite its second set. Diagrams 4 to 12 have no pins and stay Unrecorded.
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_EQ(p[0][n], PinState::Down);
        EXPECT_EQ(p[1][n], n == 9 ? PinState::StoodFirst : PinState::Down);
        EXPECT_EQ(p[2][n], n == 9 ? PinState::StoodBoth : n == 6 ? PinState::StoodFirst : PinState::Down);
        for (int k = 3; k < 12; ++k)
            EXPECT_EQ(p[k][n], PinState::Unrecorded) << k;
    }

    // A game without its フレーム row, and no game at all: grey, never the
    // pins of the game shown before.
    db().exec(u"DELETE FROM フレーム WHERE ID = ?"_s, { withPins });
    // Leaving the row and coming back rereads it; with its フレーム row deleted the pins must go grey
    // rather than keep the last diagram.
    c.setCurrentRow(0);
    c.setCurrentRow(row);
    EXPECT_EQ(c.pins()[2][9], PinState::Unrecorded);
    // Row -1 means no current game: no ID and an all-grey diagram.
    c.setCurrentRow(-1);
    EXPECT_FALSE(c.currentGameId().has_value());
    EXPECT_EQ(c.pins()[0][0], PinState::Unrecorded);
}

TEST_F(ScoreControllerTest, DeleteQuestionsDefaultToNo)
{
    views_test::addLeague(db());
    ScoreController &c = make();
    c.show();
    // Enter on both questions: the default answer, No, at the first.
    EXPECT_FALSE(c.deleteCurrent());
    ASSERT_EQ(desktop.messages().size(), 1u);
    const platform::Message &m = desktop.messages()[0].message;
    EXPECT_EQ(m.text, u"１件のデータを\r\nデータベースから削除します。\r\nよろしいですか？"_s);
    EXPECT_EQ(m.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(m.icon, platform::Icon::Critical);
    EXPECT_EQ(m.defaultButton, 1);
    EXPECT_TRUE(m.systemModal);
    EXPECT_EQ(desktop.messages()[0].answer, platform::Answer::No);

    // One Yes queued: the first question takes it and the second, with nothing queued, takes its
    // default No, so three boxes in all and still nothing deleted.
    desktop.answerNext(platform::Answer::Yes);
    EXPECT_FALSE(c.deleteCurrent());
    ASSERT_EQ(desktop.messages().size(), 3u);
    EXPECT_EQ(desktop.messages()[2].message.text, u"くどいですけど、本当に削除していいですね？"_s);
    EXPECT_EQ(desktop.messages()[2].message.defaultButton, 1);
    EXPECT_EQ(desktop.messages()[2].answer, platform::Answer::No);

    // Delete-all asks its own first question, again defaulting to No; the table, the shown list
    // and the delete reports stay as they were.
    EXPECT_FALSE(c.deleteAll());
    ASSERT_EQ(desktop.messages().size(), 4u);
    EXPECT_EQ(desktop.messages()[3].message.text,
              u"現在表示中の全データを\r\nデータベースから削除します。\r\nよろしいですか？"_s);
    EXPECT_EQ(desktop.messages()[3].message.defaultButton, 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM データ項目"_s), 11);
    EXPECT_EQ(games().size(), 11);
    EXPECT_TRUE(deletedReports.isEmpty());
}

TEST_F(ScoreControllerTest, DeletingTheCurrentGameMovesToTheNextAndKeepsTheCount)
{
    views_test::addLeague(db());
    // The stored game count starts equal to the fixture's eleven games so that the decrement can
    // be checked.
    settings.all_data_cnt = 11;
    ScoreController &c = make();
    c.show();
    // Row 1 is 佐藤's game 1 of match 1; the row after it is kept to check where the cursor lands.
    c.setCurrentRow(1);
    const qint64 id = *c.currentGameId();
    const QString next = games().at(2);
    desktop.answerNext(platform::Answer::Yes);
    desktop.answerNext(platform::Answer::Yes);
    // Both questions answered Yes, and exactly two boxes are shown: no further box follows a
    // single delete.
    EXPECT_TRUE(c.deleteCurrent());
    EXPECT_EQ(desktop.messages().size(), 2u);
    // The game's rows are gone from all three game tables, keyed by its ID.
    for (const char16_t *table : { u"データ項目", u"マーク", u"フレーム" })
        EXPECT_EQ(count(u"SELECT count(*) FROM "_s + QString::fromUtf16(table) + u" WHERE ID = "_s
                        + QString::number(id)),
                  0);
    EXPECT_EQ(games().size(), 10);
    // The current row stays at 1, now holding the game that followed; the stored count drops by
    // one and the callback gets 1.
    EXPECT_EQ(c.currentRow(), 1);
    EXPECT_EQ(games().at(1), next);
    EXPECT_EQ(settings.all_data_cnt, 10);
    EXPECT_EQ(deletedReports, QList<int>{ 1 });
    // 佐藤's totals of match 1 now count one game.
    EXPECT_EQ(count(u"SELECT Ｇ数 FROM ＿試合別選手集計 WHERE 試合ID = 1 AND 選手ID = 2"_s), 1);
}

TEST_F(ScoreControllerTest, DeletingAllShownGamesTakesTheirRowsTotalsAndEmptyMatch)
{
    views_test::addLeague(db());
    settings.all_data_cnt = 11;
    ScoreController &c = make();
    c.clickMode(2); // match 3, the last
    c.show();
    ASSERT_EQ(games().size(), 3);
    // One of them is deleted elsewhere after the list was shown: the message
    // counts the games really deleted.
    const qint64 gone = c.list()->valueAt(0, c.list()->fieldIndex(u"ID"_s)).toLongLong();
    // deleteGame removes it outside the controller, so the shown list still has three rows.
    db().deleteGame(gone);
    desktop.answerNext(platform::Answer::Yes);
    desktop.answerNext(platform::Answer::Yes);
    EXPECT_TRUE(c.deleteAll());
    // The report counts the games actually deleted, 2, and the stored count goes from 11 to 9 by
    // that same number.
    EXPECT_EQ(desktop.lastMessageText(), u"2件のデータを削除しました。"_s);
    // With the list emptied, the grid, the single delete and the delete menus all go away.
    EXPECT_FALSE(c.gridShown());
    EXPECT_FALSE(c.deleteOneShown());
    EXPECT_FALSE(c.deleteMenusEnabled());
    EXPECT_EQ(c.lastDeleted(), 2);
    EXPECT_EQ(settings.all_data_cnt, 9);
    // Every table keyed by match 3 is empty, the per-match totals included, and 8 of the 11 games
    // remain.
    for (const char16_t *table : { u"データ項目", u"マーク", u"フレーム", u"＿試合別選手集計" })
        EXPECT_EQ(count(u"SELECT count(*) FROM "_s + QString::fromUtf16(table) + u" WHERE 試合ID = 3"_s), 0)
            << QString::fromUtf16(table).toStdString();
    EXPECT_EQ(count(u"SELECT count(*) FROM データ項目"_s), 8);
    // The match went with its last game; the match list lost it.
    EXPECT_EQ(count(u"SELECT count(*) FROM 試合 WHERE 試合ID = 3"_s), 0);
    // The controller's match list is read again after the delete and holds 2 matches.
    EXPECT_EQ(c.matches().size(), 2);
    EXPECT_EQ(count(u"SELECT count(*) FROM 試合"_s), 2);
}

TEST_F(ScoreControllerTest, AFailureHalfWayThroughDeletingAllDeletesNothing)
{
    views_test::addLeague(db());
    settings.all_data_cnt = 11;
    ScoreController &c = make();
    c.clickMode(1); // season 2: match 3, three games
    c.show();
    ASSERT_EQ(games().size(), 3);
    // The second listed game's ID picks the row that will fail.
    const qint64 second = c.list()->valueAt(1, c.list()->fieldIndex(u"ID"_s)).toLongLong();
    // The trigger aborts only on that game's フレーム row, so the delete fails partway; every check
    // below expects the state from before the call.
    db().exec(u"CREATE TRIGGER 失敗 BEFORE DELETE ON フレーム WHEN OLD.ID = "_s + QString::number(second)
              + u" BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    // A full copy of the totals table, compared row for row afterwards.
    const QList<QVariantList> totals = db().select(u"SELECT * FROM ＿試合別選手集計 ORDER BY 試合ID, 選手ID"_s);
    desktop.answerNext(platform::Answer::Yes);
    desktop.answerNext(platform::Answer::Yes);
    EXPECT_FALSE(c.deleteAll());
    // The failure message begins with the text saying nothing was changed; more text may follow
    // it.
    EXPECT_TRUE(desktop.lastMessageText().startsWith(
        u"データを削除できませんでした。データベースは変更されていません。"_s));
    EXPECT_EQ(count(u"SELECT count(*) FROM データ項目 WHERE 試合ID = 3"_s), 3);
    EXPECT_EQ(count(u"SELECT count(*) FROM マーク WHERE 試合ID = 3"_s), 3);
    EXPECT_EQ(count(u"SELECT count(*) FROM フレーム WHERE 試合ID = 3"_s), 3);
    EXPECT_EQ(count(u"SELECT count(*) FROM 試合 WHERE 試合ID = 3"_s), 1);
    EXPECT_EQ(db().select(u"SELECT * FROM ＿試合別選手集計 ORDER BY 試合ID, 選手ID"_s), totals);
    // Neither the stored count nor the delete report moves on a failure.
    EXPECT_EQ(settings.all_data_cnt, 11);
    EXPECT_TRUE(deletedReports.isEmpty());
    // The list is still shown with its delete buttons.
    EXPECT_EQ(games().size(), 3);
    EXPECT_TRUE(c.gridShown());
    EXPECT_TRUE(c.deleteMenusEnabled());
}

TEST_F(ScoreControllerTest, APrintoutPreparedAndThenDiscardedPrintsNothing)
{
    views_test::addLeague(db());
    ScoreController &c = make();
    QList<bool> banner;
    // The callback records each show and hide of the preparing notice.
    c.setPrintBanner([&](bool shown) { banner << shown; });
    c.show();
    // Without print preparation no button shows and no job is pending.
    EXPECT_FALSE(c.printButtonShown());
    EXPECT_FALSE(c.printJob().isPending());

    c.setPreparePrint(true);
    c.show();
    // Preparing showed the banner and then hid it, in that order.
    EXPECT_EQ(banner, (QList<bool>{ true, false }));
    EXPECT_TRUE(c.printButtonShown());
    EXPECT_TRUE(c.printButtonEnabled());
    EXPECT_TRUE(c.printMenuEnabled());
    ASSERT_TRUE(c.printJob().isPending());
    // Header, rule, 11 games, rule.
    EXPECT_EQ(c.printJob().pending()->textLines().size(), 14);
    // close() discards the pending job, so nothing can be taken afterwards.
    c.close();
    EXPECT_FALSE(c.takePrintout().has_value());

    // Shown again without Chk_Prn: the one prepared before is dropped.
    c.show();
    c.setPreparePrint(false);
    c.show();
    EXPECT_FALSE(c.printButtonShown());
    EXPECT_FALSE(c.takePrintout().has_value());

    // Prepared and printed once.
    c.setPreparePrint(true);
    c.show();
    // takePrintout() hands the job over once: the button then disables and a second take finds
    // nothing.
    EXPECT_TRUE(c.takePrintout().has_value());
    EXPECT_FALSE(c.printButtonEnabled());
    EXPECT_FALSE(c.takePrintout().has_value());
}

TEST_F(ScoreControllerTest, TheCardHandOffAndTheWayBack)
{
    views_test::addLeague(db());
    ScoreController &c = make();
    c.show();
    c.setCurrentRow(4);
    const qint64 id = *c.currentGameId();
    // The hand-off writes this screen's caller name, the row count and a bookmark into the
    // globals.
    c.handOffToCards();
    EXPECT_EQ(globals.card_caller, u"Form_Score no Hyoji Score"_s);
    EXPECT_EQ(globals.card_count, 11);
    EXPECT_GE(globals.card_bookmark, 0);

    // The personal records screen writes its own bookmark meanwhile.
    globals.card_caller = u"Form_Kojin no Hyoji Score"_s;
    globals.card_bookmark = 1;
    c.setCurrentRow(7);
    // activate() returns to row 4 and its game even though the globals now name another caller, so
    // the return does not follow those globals.
    c.activate();
    EXPECT_EQ(c.currentRow(), 4);
    EXPECT_EQ(c.currentGameId(), id);
    // Once only.
    c.setCurrentRow(7);
    // A second activate leaves the cursor at row 7: the return happens once per hand-off.
    c.activate();
    EXPECT_EQ(c.currentRow(), 7);

    // A game deleted since is not returned to.
    c.setCurrentRow(2);
    c.handOffToCards();
    // The remembered game is deleted before coming back, so activate() stays at row 7.
    db().deleteGame(*c.currentGameId());
    c.setCurrentRow(7);
    c.activate();
    EXPECT_EQ(c.currentRow(), 7);
}

TEST_F(ScoreControllerTest, ActivateReadsTheListsAgainKeepingTheCurrentRecords)
{
    views_test::addLeague(db());
    ScoreController &c = make();
    // Season mode, then button 0 to the first season, 春.
    c.clickMode(1);
    c.move(0);
    ASSERT_EQ(c.currentSeason()->name, u"春"_s);
    // A season added behind the controller appears only after activate() rereads the lists; the
    // current season is kept, and button 5 reaches the new last one.
    support::addSeason(db(), u"秋"_s);
    c.activate();
    EXPECT_EQ(c.seasons().size(), 3);
    EXPECT_EQ(c.currentSeason()->name, u"春"_s);
    c.move(5);
    EXPECT_EQ(c.currentSeason()->name, u"秋"_s);
}

TEST_F(ScoreControllerTest, ActivateReadsTheGameListAgainOnlyAfterStoredGamesChangedAtTheSameGame)
{
    views_test::addLeague(db());
    ScoreController &c = make();
    c.show();
    // Row 3 is 山田's game 2 of match 1, the game made current below.
    ASSERT_EQ(games().at(3), u"山田/1/2"_s);
    c.setCurrentRow(3);
    const std::int64_t current = *c.currentGameId();
    // Comparing the recordset pointer shows whether activate() built a new list.
    const store::Recordset *before = c.list();
    auto idAt = [&](int row) {
        return c.list()->valueAt(row, c.list()->fieldIndex(u"ID"_s)).toLongLong();
    };
    // Deletes a game's rows from the three game tables directly, bypassing the controller.
    auto removeGame = [&](std::int64_t id) {
        for (const QString &table : { u"フレーム"_s, u"マーク"_s, u"データ項目"_s })
            db().exec(u"DELETE FROM "_s + table + u" WHERE ID = ?"_s, { qint64(id) });
    };

    // Nothing changed: the list of before stays.
    c.activate();
    EXPECT_EQ(c.list(), before);

    // A game before the current one deleted and the current one edited.
    const std::int64_t second = idAt(1);
    // Both edits happen directly in the database; only storedGamesChanged() tells the controller,
    // and the next activate() rereads.
    db().exec(u"UPDATE データ項目 SET S10 = 250 WHERE ID = ?"_s, { qint64(current) });
    removeGame(second);
    c.storedGamesChanged();
    c.activate();
    EXPECT_NE(c.list(), before);
    EXPECT_EQ(c.currentGameId(), current);
    // With one earlier game gone, the current game moves from row 3 to row 2 and shows the edited
    // score.
    EXPECT_EQ(c.currentRow(), 2);
    EXPECT_EQ(c.list()->valueAt(2, c.list()->fieldIndex(u"S10"_s)).toInt(), 250);
    EXPECT_TRUE(c.recordControlsShown());

    // The current game gone: the same row, now the next game.
    removeGame(current);
    c.storedGamesChanged();
    c.activate();
    EXPECT_EQ(c.currentRow(), 2);
    EXPECT_EQ(games().at(2), u"佐藤/1/2"_s);
    EXPECT_EQ(c.currentGameId(), idAt(2));
    // A further activate without a new change keeps the same recordset.
    const store::Recordset *now = c.list();
    c.activate();
    EXPECT_EQ(c.list(), now);
}

} // namespace

namespace {

TEST_F(ScoreControllerTest, AnEmptyListHidesTheControlsOfTheListBefore)
{
    views_test::addLeague(db());
    support::addPlayer(db(), 4, u"新人"_s); // no games yet
    ScoreController &c = make();
    // The first show has rows, so its delete and print controls are up before the empty list
    // replaces it.
    c.setPreparePrint(true);
    c.show();
    ASSERT_TRUE(c.deleteOneShown());
    ASSERT_TRUE(c.printButtonEnabled());

    c.clickPlayerOption(1);
    c.choosePlayer(4);
    c.show();
    // The grid stays visible though empty, with row -1 and the record and delete controls hidden.
    EXPECT_TRUE(c.gridShown());
    EXPECT_EQ(c.currentRow(), -1);
    EXPECT_FALSE(c.recordControlsShown());
    EXPECT_FALSE(c.deleteOneShown());
    EXPECT_FALSE(c.deleteMenusEnabled());
    // The print button follows Chk_Prn but has nothing to print.
    EXPECT_TRUE(c.printButtonShown());
    EXPECT_FALSE(c.printButtonEnabled());
    EXPECT_FALSE(c.printMenuEnabled());
    // Nothing to delete: no question is asked.
    EXPECT_FALSE(c.deleteCurrent());
    EXPECT_TRUE(desktop.messages().empty());
}

} // namespace

namespace {

TEST_F(ScoreControllerTest, AFailureInALaterStatementOfALongDeleteDeletesNothing)
{
    views_test::addLeague(db());
    {
        // 600 more games in a match of their own: the delete takes them in
        // more than one statement.
        store::Transaction t(db());
        support::MatchSpec m;
        m.matchId = 4;
        m.seasonId = 2;
        m.number = 2;
        support::addMatch(db(), m);
        for (int i = 0; i < 600; ++i) {
            support::GameSpec g;
            // Players 1 to 3 in turn, each reaching game 200.
            g.playerId = 1 + i % 3;
            g.matchId = 4;
            g.game = 1 + i / 3;
            support::addGame(db(), g);
        }
        t.commit();
    }
    ScoreController &c = make();
    c.clickMode(2);
    c.show();
    // Match mode starts at the last match, now the new match 4.
    ASSERT_EQ(c.currentMatch()->id, 4);
    // The failing game sits at row 550, near the end of the 600.
    const qint64 late = c.list()->valueAt(550, c.list()->fieldIndex(u"ID"_s)).toLongLong();
    db().exec(u"CREATE TRIGGER 失敗 BEFORE DELETE ON マーク WHEN OLD.ID = "_s + QString::number(late)
              + u" BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    desktop.answerNext(platform::Answer::Yes);
    desktop.answerNext(platform::Answer::Yes);
    EXPECT_FALSE(c.deleteAll());
    // All of match 4's game rows, its totals (Ｇ数 summing to 600) and the match itself remain.
    EXPECT_EQ(count(u"SELECT count(*) FROM データ項目 WHERE 試合ID = 4"_s), 600);
    EXPECT_EQ(count(u"SELECT count(*) FROM マーク WHERE 試合ID = 4"_s), 600);
    EXPECT_EQ(count(u"SELECT count(*) FROM フレーム WHERE 試合ID = 4"_s), 600);
    EXPECT_EQ(count(u"SELECT sum(Ｇ数) FROM ＿試合別選手集計 WHERE 試合ID = 4"_s), 600);
    EXPECT_EQ(count(u"SELECT count(*) FROM 試合 WHERE 試合ID = 4"_s), 1);

    // Without the fault all 600 go, with their match.
    db().exec(u"DROP TRIGGER 失敗"_s);
    desktop.answerNext(platform::Answer::Yes);
    desktop.answerNext(platform::Answer::Yes);
    // With the trigger dropped, the same delete removes all 600 and the emptied match, leaving the
    // fixture's 11 games.
    EXPECT_TRUE(c.deleteAll());
    EXPECT_EQ(desktop.lastMessageText(), u"600件のデータを削除しました。"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM データ項目"_s), 11);
    EXPECT_EQ(count(u"SELECT count(*) FROM 試合 WHERE 試合ID = 4"_s), 0);
}

} // namespace
