/*
 * Tests the handicap, player and season master grids through their controllers. Each test edits a
 * controller's MasterGridModel with setData, as a view would, then checks the database and the
 * messages recorded by the scripted desktop. The fixture database holds players 1 and 2, one
 * season, and a handicap of 20 for player 1 in that season, so row 0 of the handicap grid is
 * always that handicap. Before any delete, answerNext queues the answer to the confirmation
 * prompt. The last test checks the thousands grouping used in the refusal counts.
 */
#include "setup/hdcp_controller.h"
#include "setup/master_checks.h"
#include "setup/newplayer_controller.h"
#include "setup/srs_controller.h"

#include "platform/scripted_desktop.h"
#include "store/recordset.h"
#include "store/transaction.h"
#include "support/builders.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using setup::HdcpController;
using setup::MasterGridModel;
using setup::NewPlayerController;
using setup::SrsController;

namespace {

class MasterGridsTest : public support::DatabaseTest
{
protected:
    // Player 2 gets no handicap in this season, so tests can add one for player 2 without hitting
    // the duplicate check. season keeps the new season's ID for the SQL and the typed values
    // below.
    void SetUp() override
    {
        support::addPlayer(db(), 1, u"山田"_s);
        support::addPlayer(db(), 2, u"鈴木"_s);
        season = support::addSeason(db(), u"2024春"_s, u"2024年4月～9月"_s);
        support::addHandicap(db(), 1, int(season), 20);
    }
    // Types a value into a cell as a view's editor does.
    static bool type(MasterGridModel &m, int row, int column, const QVariant &value)
    {
        // The model's setData result is returned unchanged, so false means the model refused the
        // value. In the tests below each refusal also leaves a message on the desktop.
        return m.setData(m.index(row, column), value, Qt::EditRole);
    }
    static QVariant cell(MasterGridModel &m, int row, int column)
    {
        return m.data(m.index(row, column), Qt::EditRole);
    }
    // Returns the first column of the first row as a number, so the same helper serves COUNT(*)
    // queries and single-value lookups.
    qint64 count(const QString &sql) { return db().scalar(sql).toLongLong(); }
    // Stores games of a player in one match, straight into the game table.
    void addGames(int playerId, int games)
    {
        // Adds one match in the fixture season, then writes all the games inside one transaction
        // that commits once. Game numbers cycle through 1..10 (g = 0 gives 1, g = 9 gives 10, g =
        // 10 gives 1 again), and every game scores 150.
        support::MatchSpec match;
        match.seasonId = int(season);
        support::addMatch(db(), match);
        store::Transaction t(db());
        for (int g = 0; g < games; ++g) {
            support::GameSpec game;
            game.playerId = playerId;
            game.game = 1 + g % 10;
            game.score = 150;
            support::addGame(db(), game);
        }
        t.commit();
    }

    platform::ScriptedDesktop desktop;
    qint64 season = 0;
};

// --- handicaps ---

TEST_F(MasterGridsTest, HandicapOfAPlayerNotRegisteredIsRefusedAndTheAddingModeStays)
{
    HdcpController c(db(), desktop);
    // add opens a new row after the one stored handicap, which is why the row is 1.
    ASSERT_TRUE(c.add());
    const int row = c.currentRow();
    ASSERT_EQ(row, 1);
    EXPECT_TRUE(type(c.model(), row, HdcpController::ColSeasonId, QString::number(season)));
    EXPECT_TRUE(type(c.model(), row, HdcpController::ColPlayerId, u"77"_s));
    EXPECT_TRUE(type(c.model(), row, HdcpController::ColHcp, u"15"_s));

    // No player has ID 77, so finish fails. The mode stays Adding and nothing is written, so the
    // table still holds only the fixture's row.
    EXPECT_FALSE(c.finish());
    EXPECT_EQ(desktop.lastMessageText(), u"入力した選手IDに誤りがあります"_s);
    EXPECT_EQ(c.mode(), HdcpController::Mode::Adding);
    EXPECT_TRUE(c.controls().cmdAddVisible[2]);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ハンデ"_s), 1);
    // The row typed is still there to be corrected.
    EXPECT_EQ(cell(c.model(), row, HdcpController::ColPlayerId).toString(), u"77"_s);
    // Player 2 has no handicap in this season, so the corrected row passes and is stored with 15.
    EXPECT_TRUE(type(c.model(), row, HdcpController::ColPlayerId, u"2"_s));
    EXPECT_TRUE(c.finish());
    EXPECT_EQ(c.mode(), HdcpController::Mode::Viewing);
    EXPECT_EQ(count(u"SELECT ハンデ FROM ハンデ WHERE 選手ID = 2"_s), 15);
    // Read again, the new row shows the player's name.
    EXPECT_EQ(cell(c.model(), 1, HdcpController::ColName).toString(), u"鈴木"_s);
}

TEST_F(MasterGridsTest, ModeTableOfTheHandicapScreen)
{
    using C = HdcpController::Controls;
    struct Step
    {
        const char *action;
        HdcpController::Mode mode;
        C controls;
    };
    // The first change follows an add and the second follows a finish. Their expected controls
    // differ only in the first flag of the second group, so the table shows that the flags depend
    // on the step before and not on the mode alone.
    const Step steps[] = {
        { "start", HdcpController::Mode::Viewing, { { true, true, false }, true, { true, true, false }, true } },
        { "add", HdcpController::Mode::Adding, { { false, false, true }, false, { false, true, true }, false } },
        { "change", HdcpController::Mode::Changing, { { false, false, true }, false, { false, false, true }, false } },
        { "finish", HdcpController::Mode::Viewing, { { true, true, false }, true, { true, true, false }, true } },
        { "change", HdcpController::Mode::Changing, { { false, false, true }, false, { true, false, true }, false } },
        { "finish", HdcpController::Mode::Viewing, { { true, true, false }, true, { true, true, false }, true } },
    };
    HdcpController c(db(), desktop);
    for (const Step &s : steps) {
        const std::string a = s.action;
        if (a == "add") {
            // The start step calls nothing, so its checks describe the controller just after
            // construction.
            ASSERT_TRUE(c.add());
        } else if (a == "change") {
            ASSERT_TRUE(c.change());
        } else if (a == "finish") {
            ASSERT_TRUE(c.finish());
        }
        SCOPED_TRACE(a);
        EXPECT_EQ(c.mode(), s.mode);
        EXPECT_EQ(c.controls().cmdAddVisible, s.controls.cmdAddVisible);
        EXPECT_EQ(c.controls().cmdBackEnabled, s.controls.cmdBackEnabled);
        EXPECT_EQ(c.controls().menuHdcpEnabled, s.controls.menuHdcpEnabled);
        EXPECT_EQ(c.controls().menuOkEnabled, s.controls.menuOkEnabled);
        // Cells can be changed only while adding or changing.
        const bool editing = s.mode != HdcpController::Mode::Viewing;
        // Row 0 is the fixture's handicap, so this cell exists at every step.
        EXPECT_EQ(bool(c.model().flags(c.model().index(0, HdcpController::ColHcp)) & Qt::ItemIsEditable), editing);
        // back is accepted only while viewing and returns false while adding or changing.
        EXPECT_EQ(c.back(), !editing);
    }
    // No step shows a message, not even the refused back calls.
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(MasterGridsTest, HandicapRowsAreChecked)
{
    struct Case
    {
        QString seasonId;
        QString playerId;
        QString hcp;
        QString message; // empty: stored
    };
    const QString s = QString::number(season);
    const QString dup = u"このシーズンのこの選手のハンデはすでに登録されています。ハンデを変えるときは「データ変更」でその行のハンデを書き換えてください。"_s;
    // -100 is the lowest accepted handicap. Player 1 already has a handicap this season, so that
    // case gets the duplicate message. Season 99 does not exist, and player 0 is refused even
    // though the all-players row with ID 0 is in the player table.
    const Case cases[] = {
        { s, u"2"_s, u"-100"_s, {} },
        { s, u"1"_s, u"30"_s, dup },
        { u"99"_s, u"2"_s, u"10"_s, u"入力したシーズンIDに誤りがあります"_s },
        { s, u"0"_s, u"10"_s, u"入力した選手IDに誤りがあります"_s },
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.playerId.toStdString() + " " + k.hcp.toStdString());
        // Removes any row an earlier case stored. Every case then starts from the single fixture
        // handicap: an accepted case leaves 2 rows and a refused one leaves 1.
        db().exec(u"DELETE FROM ハンデ WHERE 選手ID <> 1"_s);
        desktop.clearRecords();
        // Each case gets a new controller, so mode and model start from the database as it stands
        // now.
        HdcpController c(db(), desktop);
        ASSERT_TRUE(c.add());
        type(c.model(), c.currentRow(), HdcpController::ColSeasonId, k.seasonId);
        type(c.model(), c.currentRow(), HdcpController::ColPlayerId, k.playerId);
        type(c.model(), c.currentRow(), HdcpController::ColHcp, k.hcp);
        EXPECT_EQ(c.finish(), k.message.isEmpty());
        // clearRecords emptied the log, so an empty expected message also checks that an accepted
        // row shows nothing.
        EXPECT_EQ(desktop.lastMessageText(), k.message);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM ハンデ"_s), k.message.isEmpty() ? 2 : 1);
    }
}

TEST_F(MasterGridsTest, HandicapOutsideItsRangeIsRefusedWhenTyped)
{
    HdcpController c(db(), desktop);
    ASSERT_TRUE(c.change());
    // A value above 200, below -100, non-numeric or fractional is refused at once when typed,
    // before finish is ever called.
    for (const QString &h : { u"201"_s, u"-101"_s, u"abc"_s, u"12.5"_s }) {
        EXPECT_FALSE(type(c.model(), 0, HdcpController::ColHcp, h));
        EXPECT_EQ(desktop.lastMessageText(), u"ハンデは -100 から 200 までの整数で入力してください。"_s);
    }
    // 200 is the upper bound and is accepted.
    EXPECT_TRUE(type(c.model(), 0, HdcpController::ColHcp, u"200"_s));
    ASSERT_TRUE(c.finish());
    EXPECT_EQ(count(u"SELECT ハンデ FROM ハンデ WHERE 選手ID = 1"_s), 200);
}

TEST_F(MasterGridsTest, NameChangedOnTheHandicapGridChangesThePlayer)
{
    HdcpController c(db(), desktop);
    ASSERT_TRUE(c.change());
    // The handicap grid also shows the player's name. finish writes an edit to that name into the
    // player table.
    EXPECT_TRUE(type(c.model(), 0, HdcpController::ColName, u"山田太郎"_s));
    ASSERT_TRUE(c.finish());
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 1"_s).toString(), u"山田太郎"_s);
    // A name Shift_JIS cannot hold is refused there too.
    ASSERT_TRUE(c.change());
    // The message quotes the one character that Shift_JIS lacks.
    EXPECT_FALSE(type(c.model(), 0, HdcpController::ColName, u"𠮷田"_s));
    EXPECT_EQ(desktop.lastMessageText(),
              u"「𠮷」はシフトJISにない文字で、結果やデータのファイルに書き出せないため、選手名に使えません。別の字に置き換えてください。"_s);
}

// --- players ---

TEST_F(MasterGridsTest, PlayerWithGamesIsNotDeletedAndTheMessageSaysHowMany)
{
    // 1234 games make the count in the message appear as 1,234.
    addGames(2, 1234);
    NewPlayerController c(db(), desktop);
    // Yes is queued so that, after the prompt, the refusal comes from the games check.
    desktop.answerNext(platform::Answer::Yes);
    EXPECT_FALSE(c.deleteRow(2)); // rows: 0 全　員, 1 山田, 2 鈴木
    EXPECT_EQ(desktop.lastMessageText(), u"この選手の記録が 1,234 ゲームあります。削除できません。"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM 選手 WHERE 選手ID = 2"_s), 1);
}

TEST_F(MasterGridsTest, PlayerDeletionAsksAndIsRefusedWhileHandicapsReferToIt)
{
    support::addPlayer(db(), 3, u"佐藤"_s);
    NewPlayerController c(db(), desktop);
    desktop.answerNext(platform::Answer::Yes);
    // Player 1 has the fixture handicap, so deletion is refused even after Yes.
    EXPECT_FALSE(c.deleteRow(1));
    EXPECT_EQ(desktop.lastMessageText(),
              u"この選手のハンデが 1 件登録されています。削除できません。先にハンデキャップの画面でハンデを削除してください。"_s);
    // No: nothing happens; Yes: the player without records goes.
    desktop.answerNext(platform::Answer::No);
    // Player 3 has no games and no handicaps, so only the answer decides. After No, the last
    // message is the confirmation prompt itself.
    EXPECT_FALSE(c.deleteRow(3));
    EXPECT_EQ(desktop.messages().back().message.text, u"選択した行を削除します。よろしいですか？"_s);
    desktop.answerNext(platform::Answer::Yes);
    EXPECT_TRUE(c.deleteRow(3));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM 選手 WHERE 選手ID = 3"_s), 0);
}

TEST_F(MasterGridsTest, AllPlayersRowCannotBeDeletedOrRenamed)
{
    NewPlayerController c(db(), desktop);
    const QString msg = u"「全　員」は全選手を選ぶための行です。削除したり名前を変えたりできません。"_s;
    // Row 0 is the all-players row, with ID 0.
    ASSERT_EQ(cell(c.model(), 0, NewPlayerController::ColId).toLongLong(), 0);
    EXPECT_FALSE(type(c.model(), 0, NewPlayerController::ColName, u"みんな"_s));
    EXPECT_EQ(desktop.lastMessageText(), msg);
    desktop.answerNext(platform::Answer::Yes);
    // Even with Yes queued, deletion is refused with the same message and the stored name is
    // unchanged.
    EXPECT_FALSE(c.deleteRow(0));
    EXPECT_EQ(desktop.lastMessageText(), msg);
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 0"_s).toString(), u"全　員"_s);
}

TEST_F(MasterGridsTest, NewPlayerIdTakenOrOutOfRangeIsRefusedAndTheRowKept)
{
    NewPlayerController c(db(), desktop);
    MasterGridModel &m = c.model();
    const int row = m.rowCount() - 1; // the new-row line
    // The player grid starts in adding mode, with a blank line after the stored rows.
    ASSERT_TRUE(m.isAdding());
    // 0 and 32001 lie just outside 1..32000, and "x" is not a number.
    for (const QString &id : { u"0"_s, u"32001"_s, u"x"_s }) {
        EXPECT_FALSE(type(m, row, NewPlayerController::ColId, id));
        EXPECT_EQ(desktop.lastMessageText(), u"選手IDは 1 から 32000 までの整数で入力してください。"_s);
    }
    // An ID that is already in use is refused, and the message names the player who holds it.
    EXPECT_FALSE(type(m, row, NewPlayerController::ColId, u"2"_s));
    EXPECT_EQ(desktop.lastMessageText(), u"選手ID 2 は「鈴木」が使っています。別の選手IDを入力してください。"_s);

    // A name typed first, then Back: the missing ID is asked for, the name kept.
    EXPECT_TRUE(type(m, row, NewPlayerController::ColName, u"高橋"_s));
    // With a name but no ID in the new row, saveAndRefresh fails and asks for the ID. The typed
    // name stays in the row.
    EXPECT_FALSE(c.saveAndRefresh());
    EXPECT_EQ(desktop.lastMessageText(), u"選手IDを入力してください。"_s);
    EXPECT_EQ(cell(m, row, NewPlayerController::ColName).toString(), u"高橋"_s);
    EXPECT_TRUE(type(m, row, NewPlayerController::ColId, u"32000"_s));
    EXPECT_TRUE(c.saveAndRefresh());
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 32000"_s).toString(), u"高橋"_s);
    // A new-row line again after the rows.
    EXPECT_EQ(m.storedRows(), 4);
    EXPECT_TRUE(m.isBlankNewRow());
}

TEST_F(MasterGridsTest, PlayerNamesEmptyOrOutsideShiftJisAreRefused)
{
    NewPlayerController c(db(), desktop);
    MasterGridModel &m = c.model();
    EXPECT_FALSE(type(m, 1, NewPlayerController::ColName, u""_s));
    EXPECT_EQ(desktop.lastMessageText(), u"選手名を入力してください。"_s);
    // Only 𠀋 is quoted, so the Shift_JIS check accepts 髙.
    EXPECT_FALSE(type(m, 1, NewPlayerController::ColName, u"髙橋𠀋"_s));
    EXPECT_EQ(desktop.lastMessageText(),
              u"「𠀋」はシフトJISにない文字で、結果やデータのファイルに書き出せないため、選手名に使えません。別の字に置き換えてください。"_s);
    // Neither refusal reached the player table.
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 1"_s).toString(), u"山田"_s);
    // A stored player's ID is not changed in the grid.
    EXPECT_FALSE(m.flags(m.index(1, NewPlayerController::ColId)) & Qt::ItemIsEditable);
}

TEST_F(MasterGridsTest, RenamedPlayerShowsInTheScorebookAndStatistics)
{
    addGames(1, 2);
    NewPlayerController c(db(), desktop);
    EXPECT_TRUE(type(c.model(), 1, NewPlayerController::ColName, u"山田一郎"_s));
    ASSERT_TRUE(c.saveAndRefresh());
    // Both are read after the save and must already show player 1's new name. The two games from
    // addGames give player 1 a row in each.
    store::Recordset book(db(), store::JetSql(u"SELECT 選手名 FROM スコアブック WHERE 選手ID = 1"_s),
        store::RecordsetType::Snapshot);
    ASSERT_FALSE(book.eof());
    EXPECT_EQ(book.value(u"選手名"_s).toString(), u"山田一郎"_s);
    store::Recordset total(db(), store::JetSql(u"SELECT 選手名 FROM 通算成績 WHERE 選手ID = 1"_s),
        store::RecordsetType::Snapshot);
    ASSERT_FALSE(total.eof());
    EXPECT_EQ(total.value(u"選手名"_s).toString(), u"山田一郎"_s);
}

// --- seasons ---

TEST_F(MasterGridsTest, SeasonNameBeingEditedIsStoredByBack)
{
    SrsController c(db(), desktop);
    // Typing changes only the model. The database keeps the old name until saveAndRefresh stores
    // it.
    EXPECT_TRUE(type(c.model(), 0, SrsController::ColName, u"2024年春季リーグ"_s));
    // Still pending until the row is left.
    EXPECT_EQ(db().scalar(u"SELECT シーズン名 FROM シーズン"_s).toString(), u"2024春"_s);
    EXPECT_TRUE(c.saveAndRefresh());
    EXPECT_EQ(db().scalar(u"SELECT シーズン名 FROM シーズン"_s).toString(), u"2024年春季リーグ"_s);
}

TEST_F(MasterGridsTest, SeasonAddedInTheGridIsInTheNewestFirstList)
{
    SrsController c(db(), desktop);
    const int row = c.model().rowCount() - 1;
    EXPECT_TRUE(type(c.model(), row, SrsController::ColPeriod, u"2024年10月～"_s));
    // With a period but no name, submit returns false and shows nothing, and the row stays
    // pending.
    EXPECT_FALSE(c.model().submit()); // no name yet: waits without a word
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_TRUE(type(c.model(), row, SrsController::ColName, u"2024秋"_s));
    EXPECT_TRUE(c.model().submit());
    // Opens the saved query by its name. Its first row is the newest season, which took the ID
    // after the fixture's season.
    store::Recordset list(db(), store::JetSql(u"シーズン降順"_s));
    EXPECT_EQ(list.value(u"シーズン名"_s).toString(), u"2024秋"_s);
    EXPECT_EQ(list.value(u"シーズンID"_s).toLongLong(), season + 1);
}

TEST_F(MasterGridsTest, SeasonWithMatchesOrHandicapsIsNotDeleted)
{
    SrsController c(db(), desktop);
    desktop.answerNext(platform::Answer::Yes);
    // The fixture handicap blocks the first delete.
    EXPECT_FALSE(c.deleteRow(0));
    EXPECT_EQ(desktop.lastMessageText(),
              u"このシーズンのハンデが 1 件登録されています。削除できません。先にハンデキャップの画面でハンデを削除してください。"_s);
    addGames(1, 3);
    desktop.answerNext(platform::Answer::Yes);
    EXPECT_FALSE(c.deleteRow(0));
    // The handicap still exists, yet the match message is shown, so matches are checked before
    // handicaps.
    EXPECT_EQ(desktop.lastMessageText(), u"このシーズンの試合が 1 試合（3 ゲーム）あります。削除できません。"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM シーズン"_s), 1);
}

TEST(MasterChecks, NumbersAreGroupedByThousands)
{
    // Grouping runs from the right in threes: 1234567 becomes 1 / 234 / 567.
    EXPECT_EQ(setup::master::grouped(0), u"0"_s);
    EXPECT_EQ(setup::master::grouped(999), u"999"_s);
    EXPECT_EQ(setup::master::grouped(1234), u"1,234"_s);
    EXPECT_EQ(setup::master::grouped(1234567), u"1,234,567"_s);
}

} // namespace
