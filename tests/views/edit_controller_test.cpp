/*
 * Exercises views::EditController without widgets. It runs over a test database filled by
 * views_test::addLeague and a scripted desktop that records beeps and messages and supplies
 * answers to questions. Each test narrows the conditions first, the match with moveMatch and the
 * player with choosePlayer, and then calls loadGames. It then edits named fields with setText and
 * checks what text, saveChanges, moveGame and deleteCurrent leave behind: in the controller, in
 * the three game tables (データ項目, マーク, フレーム) and in the statistics queries.
 */
#include "views/edit_controller.h"

#include "config/settings.h"
#include "platform/scripted_desktop.h"
#include "store/database.h"
#include "support/temp_database.h"
#include "views/seiseki_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using views::EditController;

namespace {

// The small league of the season statistics (players 1 山田, 2 佐藤, 3 鈴木;
// match 1 with two games of 山田 and 佐藤 and one of 鈴木, matches 2 and 3
// with one game each), edited through the controller.
class EditControllerTest : public support::DatabaseTest
{
protected:
    void SetUp() override
    {
        views_test::addLeague(db());
        // Set to the eleven game rows of the league, so the deletion tests can watch the count
        // drop: 11 to 10 after one deletion, 11 to 8 after three.
        settings.all_data_cnt = 11;
        // load runs after the league and the settings are in place, so the lists it fills see the
        // data.
        ctl.load();
    }
    // Loads the games of a match (1-based position in the list) and player.
    void loadGames(int matchPosition, std::int64_t player)
    {
        // moveMatch(0) goes to the first match and each moveMatch(2) one forward. For example,
        // position 3 is reached by 0, 2, 2.
        ctl.moveMatch(0);
        for (int i = 1; i < matchPosition; ++i)
            ctl.moveMatch(2);
        // The player is chosen by id, not by row, because the all-players entry (id 0) takes a row
        // of its own.
        for (int row = 0; row < ctl.players().size(); ++row)
            if (ctl.players().at(row).id == player)
                ctl.choosePlayer(row);
        // A fatal assertion here returns from this helper only, not from the calling test.
        ASSERT_EQ(ctl.playerId(), player);
        ASSERT_TRUE(ctl.loadGames());
    }
    // "player/game" of every game loaded, in order.
    QStringList loaded()
    {
        QStringList out;
        // Rewinds to the first game. The walk below leaves the current row on the last game.
        ctl.moveGame(0);
        for (int i = 0; i < ctl.gameCount(); ++i) {
            EXPECT_TRUE(ctl.setGameRow(i));
            // Entries look like "2/1": player 2, game 1.
            out << ctl.text(u"Txt_sensyuID(0)"_s) + u'/' + ctl.text(u"Txt_game(0)"_s);
        }
        return out;
    }
    // Binds the current game's id to the query's single placeholder.
    QVariant stored(const QString &sql) { return db().scalar(sql, { qint64(ctl.currentGameId()) }); }

    config::Settings settings;
    platform::ScriptedDesktop desktop;
    EditController ctl{ db(), settings, desktop };
};

TEST_F(EditControllerTest, ConditionsOkWithPlayerZeroLoadsEveryGameOfTheMatchByGameAndPlayer)
{
    // Before any match is chosen, the button keeps its caption with the accelerator and is
    // disabled, and there is nothing to delete.
    EXPECT_EQ(ctl.okCaption(), u"条件ＯＫ (&O)"_s);
    EXPECT_FALSE(ctl.okEnabled());
    EXPECT_FALSE(ctl.deleteEnabled());
    EXPECT_EQ(ctl.players().first().name, u"全　員"_s);

    ctl.moveMatch(0);
    EXPECT_EQ(ctl.okCaption(), u"条件ＯＫ"_s);
    EXPECT_TRUE(ctl.okEnabled());
    ASSERT_TRUE(ctl.loadGames());
    // At row 0 the button offers to discard the changes. Once loaded() has walked to the last
    // game, its caption becomes the two-line one.
    EXPECT_EQ(ctl.okCaption(), u"変更取り消し"_s);
    EXPECT_TRUE(ctl.deleteEnabled());
    EXPECT_EQ(ctl.gameRow(), 0);
    // With player 0 the order is by game, then by player. The game-1 rows of players 1 to 3 come
    // first, then the game-2 rows, as in editSql's ORDER BY.
    EXPECT_EQ(loaded(), (QStringList{ u"1/1"_s, u"2/1"_s, u"3/1"_s, u"1/2"_s, u"2/2"_s }));
    EXPECT_EQ(ctl.okCaption(), u"このスコアの\n変更取り消し"_s);

    // The first game's fields, each from its own table's column.
    ctl.setGameRow(0);
    EXPECT_EQ(ctl.text(u"Txt_Sensyumei"_s), u"山田"_s);
    EXPECT_EQ(ctl.text(u"Txt_sensyuID(1)"_s), u"1"_s);
    EXPECT_EQ(ctl.text(u"Txt_siaiID(0)"_s), u"1"_s);
    EXPECT_EQ(ctl.text(u"Txt_siaiID(1)"_s), u"1"_s);
    // The tenth-frame score shows in the editable field and in a copy. Later tests show that the
    // copy follows edits.
    EXPECT_EQ(ctl.text(u"Txt_SCORE(10)"_s), u"180"_s);
    EXPECT_EQ(ctl.text(u"Txt_score10"_s), u"180"_s);
    EXPECT_EQ(ctl.text(u"Txt_etc(2)"_s), u"4"_s);
    EXPECT_EQ(ctl.text(u"Txt_MARK(0)"_s), u"9"_s);
    EXPECT_EQ(ctl.text(u"Txt_siaimei"_s), u"2024/04/01"_s);
    EXPECT_EQ(ctl.text(u"Txt_srsmei"_s), u"春"_s);

    // One player: his games only; choosing him asks for the conditions again.
    ctl.choosePlayer(2);
    EXPECT_EQ(ctl.okCaption(), u"条件ＯＫ"_s);
    ASSERT_TRUE(ctl.loadGames());
    // Only player 2's games are left, still in game order.
    EXPECT_EQ(loaded(), (QStringList{ u"2/1"_s, u"2/2"_s }));
    // editSql builds the query text only. A nonzero player adds a second condition; player 0
    // leaves only the match condition. Both keep the same ORDER BY.
    EXPECT_TRUE(EditController::editSql(7, 2).text().endsWith(
        u" WHERE (((データ項目.試合ID)=7) AND ((データ項目.選手ID)=2)) ORDER BY データ項目.試合ID, データ項目.ｹﾞｰﾑ, データ項目.選手ID;"_s));
    EXPECT_TRUE(EditController::editSql(7, 0).text().endsWith(
        u" WHERE (((データ項目.試合ID)=7)) ORDER BY データ項目.試合ID, データ項目.ｹﾞｰﾑ, データ項目.選手ID;"_s));
}

TEST_F(EditControllerTest, LimitsApplyAsTheTextChanges)
{
    // Each case types into one field of the freshly reloaded first game. It expects the text shown
    // back and the number of beeps.
    struct Case
    {
        const char16_t *control;
        const char16_t *typed;
        const char16_t *shown;
        int beeps;
    };
    // Counts are clamped silently: Txt_etc(2) shows 12 for 15 and 0 for -1, and Txt_etc(7) and (8)
    // raise values below 1 to 1. Scores keep what was typed but beep outside their range:
    // Txt_SCORE(3) beeps at 301 and -1 but not at 300, and Txt_SCORE(11) accepts -100 to 200
    // without a beep.
    const Case cases[] = {
        { u"Txt_etc(2)", u"15", u"12", 0 },   { u"Txt_etc(2)", u"-1", u"0", 0 },   { u"Txt_etc(3)", u"-3", u"0", 0 },
        { u"Txt_etc(3)", u"11", u"10", 0 },   { u"Txt_etc(4)", u"12", u"10", 0 },  { u"Txt_etc(5)", u"-2", u"0", 0 },
        { u"Txt_etc(0)", u"-5", u"0", 0 },    { u"Txt_etc(0)", u"9", u"9", 0 },    { u"Txt_etc(1)", u"2", u"1", 0 },
        { u"Txt_etc(6)", u"3", u"1", 0 },     { u"Txt_etc(6)", u"-1", u"-1", 0 },  { u"Txt_etc(7)", u"0", u"1", 0 },
        { u"Txt_etc(8)", u"-4", u"1", 0 },    { u"Txt_etc(8)", u"7", u"7", 0 },    { u"Txt_SCORE(3)", u"301", u"301", 1 },
        { u"Txt_SCORE(3)", u"-1", u"-1", 1 }, { u"Txt_SCORE(3)", u"300", u"300", 0 }, { u"Txt_SCORE(0)", u"320", u"320", 1 },
        { u"Txt_SCORE(10)", u"301", u"301", 1 }, { u"Txt_SCORE(11)", u"-100", u"-100", 0 },
        { u"Txt_SCORE(11)", u"200", u"200", 0 }, { u"Txt_SCORE(11)", u"201", u"201", 1 },
        { u"Txt_SCORE(11)", u"-101", u"-101", 1 },
        // Not a number: refused with a beep, the text before stays.
        { u"Txt_etc(2)", u"1x", u"4", 1 },    { u"Txt_SCORE(3)", u"abc", u"54", 1 }, { u"Txt_sensyuID(0)", u"a", u"1", 1 },
        // On the way to a number.
        { u"Txt_etc(2)", u"", u"", 0 },       { u"Txt_SCORE(11)", u"-", u"-", 0 },
        // Marks and the placing take any text; read-only fields take none.
        { u"Txt_MARK(3)", u"Ｘ", u"Ｘ", 0 },  { u"txt_nyusyo", u"１着", u"１着", 0 }, { u"Txt_Sensyumei", u"誰", u"山田", 0 },
    };
    // Player 0 of match 1. The first row is 山田's game 1, whose stored ST 4, SCORE(3) 54 and player
    // 1 reappear in the refused cases.
    loadGames(1, 0);
    for (const Case &c : cases) {
        const QString control = QString::fromUtf16(c.control);
        SCOPED_TRACE(control.toStdString() + " " + QString::fromUtf16(c.typed).toStdString());
        // Reloading drops the previous case's unsaved edit, so each case starts from the stored
        // values. Its result is not checked.
        ctl.loadGames(); // the first game as stored
        // Beeps are counted per case.
        desktop.clearRecords();
        // setText returns the text the field ends up with, which can differ from what was typed.
        EXPECT_EQ(ctl.setText(control, QString::fromUtf16(c.typed)), QString::fromUtf16(c.shown));
        EXPECT_EQ(ctl.text(control), QString::fromUtf16(c.shown));
        EXPECT_EQ(desktop.beeps(), c.beeps);
    }
}

TEST_F(EditControllerTest, TheTenthFrameTotalChangesTheGameScoreAndTheStatisticsSeeIt)
{
    loadGames(1, 1);
    const auto total = [this] {
        return db().scalar(u"SELECT 合計点 FROM 通算成績 WHERE 選手ID = 1"_s).toInt();
    };
    const auto matchTotal = [this] {
        return db().scalar(u"SELECT 得点計 FROM ＿各試合のデータ項目統計 WHERE 選手ID = 1 AND 試合ID = 1"_s).toInt();
    };
    // The personal records' figures of the season.
    const auto seasonTotal = [this] {
        return db().scalar(u"SELECT 合計点 FROM 選手別成績２ WHERE 選手ID = 1 AND シーズンID = 1"_s).toInt();
    };
    // Baselines from the fixture: 山田's all-time total is 700, his match-1 total 330 and his
    // season-1 total 540.
    ASSERT_EQ(total(), 700);
    ASSERT_EQ(matchTotal(), 330);
    ASSERT_EQ(seasonTotal(), 540);
    // Raising the tenth-frame score from 180 to 199 adds 19 to every total: 700 + 19 = 719, 330 +
    // 19 = 349, 540 + 19 = 559.
    EXPECT_EQ(ctl.setText(u"Txt_SCORE(10)"_s, u"199"_s), u"199"_s);
    EXPECT_EQ(ctl.text(u"Txt_score10"_s), u"199"_s);
    // ST changes as well, so the save can be checked against the per-match ST maximum.
    ctl.setText(u"Txt_etc(2)"_s, u"9"_s);
    EXPECT_TRUE(ctl.isDirty());
    // The totals are read again after saving, without the test recomputing anything.
    ASSERT_TRUE(ctl.saveChanges());
    EXPECT_FALSE(ctl.isDirty());
    EXPECT_EQ(stored(u"SELECT S10 FROM データ項目 WHERE ID = ?"_s).toInt(), 199);
    EXPECT_EQ(stored(u"SELECT S10 FROM マーク WHERE ID = ?"_s).toInt(), 199);
    EXPECT_EQ(stored(u"SELECT ST FROM データ項目 WHERE ID = ?"_s).toInt(), 9);
    EXPECT_EQ(total(), 719);
    EXPECT_EQ(matchTotal(), 349);
    EXPECT_EQ(seasonTotal(), 559);
    EXPECT_EQ(db().scalar(u"SELECT ST最大 FROM ＿各試合のデータ項目統計 WHERE 選手ID = 1 AND 試合ID = 1"_s).toInt(), 9);
    // The same game stays current; nothing was recomputed from the marks.
    EXPECT_EQ(ctl.gameRow(), 0);
    EXPECT_EQ(ctl.text(u"Txt_SCORE(9)"_s), stored(u"SELECT S9 FROM マーク WHERE ID = ?"_s).toString());
}

TEST_F(EditControllerTest, MovingToAnotherGameWritesTheEditAndReloadingDiscardsIt)
{
    loadGames(1, 0);
    const qint64 first = qint64(ctl.currentGameId());
    ctl.setText(u"Txt_etc(2)"_s, u"7"_s);
    ctl.setText(u"Txt_MARK(0)"_s, u"Ｘ"_s);
    // moveGame(2) moves to the next row. Leaving the first game writes its pending edits to both
    // the data and the mark tables.
    ASSERT_TRUE(ctl.moveGame(2));
    EXPECT_EQ(db().scalar(u"SELECT ST FROM データ項目 WHERE ID = ?"_s, { first }).toInt(), 7);
    // Txt_MARK(0) is stored in マーク's column M11.
    EXPECT_EQ(db().scalar(u"SELECT M11 FROM マーク WHERE ID = ?"_s, { first }).toString(), u"Ｘ"_s);

    // "変更取り消し": the list read again, the change not written is gone.
    const qint64 second = qint64(ctl.currentGameId());
    // This edit is never written, because loadGames reads the list again and drops it.
    ctl.setText(u"Txt_etc(3)"_s, u"9"_s);
    ASSERT_TRUE(ctl.loadGames());
    EXPECT_EQ(ctl.gameRow(), 0);
    ASSERT_TRUE(ctl.setGameRow(1));
    EXPECT_EQ(ctl.currentGameId(), second);
    // 2 is the stored SP; the typed 9 did not survive the reload.
    EXPECT_EQ(ctl.text(u"Txt_etc(3)"_s), u"2"_s);
    EXPECT_EQ(db().scalar(u"SELECT SP FROM データ項目 WHERE ID = ?"_s, { second }).toInt(), 2);
}

TEST_F(EditControllerTest, PlayerAndGameMustBeOnesTheNightCanHoldAndGoToAllThreeTables)
{
    struct Case
    {
        const char16_t *control;
        const char16_t *typed;
        const char16_t *message;
    };
    // Each refused value blocks both moving away and saving, shows its message and leaves the
    // stored row as player 1, game 1.
    const Case refused[] = {
        { u"Txt_sensyuID(0)", u"999",
          u"選手ID 999 の選手は登録されていません。登録済みの選手のID（0以外）を入力してください。" },
        { u"Txt_sensyuID(0)", u"0",
          u"選手ID 0 の選手は登録されていません。登録済みの選手のID（0以外）を入力してください。" },
        { u"Txt_game(0)", u"5", u"ゲームは 1 から 4 までの数を入力してください。" },
        { u"Txt_game(0)", u"0", u"ゲームは 1 から 4 までの数を入力してください。" },
        // 山田 has a second game in match 1 already.
        { u"Txt_game(0)", u"2", u"この試合には選手ID 1 の第2ゲームがすでにあります。" },
        { u"Txt_etc(2)", u"", u"「ST」には数値を入力してください。" },
        { u"Txt_SCORE(11)", u"-", u"「HCP」には数値を入力してください。" },
    };
    // With max_game set to 3, the game field's message gives the range 1 to 4.
    settings.max_game = 3;
    loadGames(1, 0);
    const qint64 id = qint64(ctl.currentGameId());
    for (const Case &c : refused) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        // Each case starts from the untouched first game, 山田's game 1.
        ASSERT_TRUE(ctl.loadGames());
        // Clearing the records makes lastMessageText refer to this case only.
        desktop.clearRecords();
        ctl.setText(QString::fromUtf16(c.control), QString::fromUtf16(c.typed));
        // A refused value keeps the current row where it was.
        EXPECT_FALSE(ctl.moveGame(2));
        EXPECT_EQ(ctl.currentGameId(), id);
        EXPECT_EQ(desktop.lastMessageText(), QString::fromUtf16(c.message));
        EXPECT_FALSE(ctl.saveChanges());
        EXPECT_EQ(db().scalar(u"SELECT 選手ID || '/' || ｹﾞｰﾑ FROM データ項目 WHERE ID = ?"_s, { id }).toString(),
                  u"1/1"_s);
    }

    // 鈴木's one game of match 1 becomes game 3: all three tables change.
    ASSERT_TRUE(ctl.loadGames());
    // Row 2 is 鈴木's game 1 in the player-0 order.
    ASSERT_TRUE(ctl.setGameRow(2));
    const qint64 suzuki = qint64(ctl.currentGameId());
    EXPECT_EQ(ctl.setText(u"Txt_game(0)"_s, u"3"_s), u"3"_s);
    // Txt_game(1) is a copy that follows the typed game.
    EXPECT_EQ(ctl.text(u"Txt_game(1)"_s), u"3"_s);
    ASSERT_TRUE(ctl.saveChanges()) << desktop.lastMessageText().toStdString();
    for (const QString &sql : { u"SELECT ｹﾞｰﾑ FROM データ項目 WHERE ID = ?"_s, u"SELECT ｹﾞｰﾑ FROM マーク WHERE ID = ?"_s,
                                u"SELECT ゲーム FROM フレーム WHERE ID = ?"_s })
        EXPECT_EQ(db().scalar(sql, { suzuki }).toInt(), 3) << sql.toStdString();
    // And then 佐藤's, in all three tables; the name follows.
    ASSERT_EQ(ctl.currentGameId(), suzuki);
    // 佐藤 has games 1 and 2 in match 1, so game 3 is free for him.
    EXPECT_EQ(ctl.setText(u"Txt_sensyuID(0)"_s, u"2"_s), u"2"_s);
    EXPECT_EQ(ctl.text(u"Txt_sensyuID(1)"_s), u"2"_s);
    ASSERT_TRUE(ctl.saveChanges()) << desktop.lastMessageText().toStdString();
    for (const QString &sql : { u"SELECT 選手ID FROM データ項目 WHERE ID = ?"_s, u"SELECT 選手ID FROM マーク WHERE ID = ?"_s,
                                u"SELECT 選手ID FROM フレーム WHERE ID = ?"_s })
        EXPECT_EQ(db().scalar(sql, { suzuki }).toInt(), 2) << sql.toStdString();
    EXPECT_EQ(ctl.text(u"Txt_Sensyumei"_s), u"佐藤"_s);
    // 鈴木 no longer has a game in match 1, and 佐藤 now has three there.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ＿各試合のデータ項目統計 WHERE 選手ID = 3 AND 試合ID = 1"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT Ｇ数 FROM ＿各試合のデータ項目統計 WHERE 選手ID = 2 AND 試合ID = 1"_s).toInt(), 3);
}

TEST_F(EditControllerTest, AnEditIsWrittenToBothTablesOrToNeither)
{
    // The trigger makes every update of マーク fail. The unchanged データ項目 values (180 and 4) below
    // show that the two writes are undone together.
    db().exec(u"CREATE TRIGGER 拒否 BEFORE UPDATE ON マーク BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    loadGames(1, 1);
    ctl.setText(u"Txt_SCORE(10)"_s, u"250"_s);
    ctl.setText(u"Txt_etc(2)"_s, u"8"_s);
    EXPECT_FALSE(ctl.saveChanges());
    EXPECT_TRUE(desktop.lastMessageText().startsWith(u"変更を保存できませんでした。データベースは変更されていません。"_s));
    EXPECT_EQ(stored(u"SELECT S10 FROM データ項目 WHERE ID = ?"_s).toInt(), 180);
    EXPECT_EQ(stored(u"SELECT ST FROM データ項目 WHERE ID = ?"_s).toInt(), 4);
    // The failed save keeps the edits pending.
    EXPECT_TRUE(ctl.isDirty());
}

TEST_F(EditControllerTest, DeleteAsksThenTakesTheGameAndShowsTheNext)
{
    int reported = 0;
    // Summing the reported counts would also show a second, unexpected call.
    ctl.setDeleted([&](int n) { reported += n; });
    loadGames(1, 0);
    ASSERT_TRUE(ctl.setGameRow(1));
    const qint64 id = qint64(ctl.currentGameId());

    // Cancel on the warning question leaves all 11 rows.
    desktop.answerNext(platform::Answer::Cancel);
    EXPECT_FALSE(ctl.deleteCurrent());
    // The only message shown is the question itself.
    ASSERT_EQ(desktop.messages().size(), 1u);
    const platform::Message &question = desktop.messages().front().message;
    EXPECT_EQ(question.text, u"表示中のデータを削除します。よろしいですか？"_s);
    EXPECT_EQ(question.buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(question.icon, platform::Icon::Warning);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM データ項目"_s).toInt(), 11);

    desktop.answerNext(platform::Answer::Ok);
    // With OK the game goes from all three tables, the callback reports 1 and all_data_cnt drops
    // from 11 to 10.
    EXPECT_TRUE(ctl.deleteCurrent());
    for (const QString &t : { u"データ項目"_s, u"マーク"_s, u"フレーム"_s })
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM "_s + t + u" WHERE ID = ?"_s, { id }).toInt(), 0);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(settings.all_data_cnt, 10);
    // The next game of the list: 鈴木's.
    EXPECT_EQ(ctl.gameCount(), 4);
    // The row number stays, and it now holds the game that followed.
    EXPECT_EQ(ctl.gameRow(), 1);
    EXPECT_EQ(ctl.text(u"Txt_Sensyumei"_s), u"鈴木"_s);
    // 佐藤 had two games in match 1; one is left.
    EXPECT_EQ(db().scalar(u"SELECT Ｇ数 FROM ＿各試合のデータ項目統計 WHERE 選手ID = 2 AND 試合ID = 1"_s).toInt(), 1);

    // The last game of the list: the one before it is shown.
    ASSERT_TRUE(ctl.moveGame(3));
    desktop.answerNext(platform::Answer::Ok);
    EXPECT_TRUE(ctl.deleteCurrent());
    EXPECT_EQ(ctl.gameCount(), 3);
    EXPECT_EQ(ctl.gameRow(), 2);
}

TEST_F(EditControllerTest, TheLastGameOfAMatchTakesTheMatchWithIt)
{
    loadGames(2, 3); // 鈴木's one game of match 2; 山田 and 佐藤 bowled there too
    ASSERT_EQ(ctl.gameCount(), 1);
    desktop.answerNext(platform::Answer::Ok);
    EXPECT_TRUE(ctl.deleteCurrent());
    EXPECT_EQ(ctl.gameCount(), 0);
    // The match stays, because 山田's and 佐藤's games of match 2 are still there.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM 試合 WHERE 試合ID = 2"_s).toInt(), 1);

    // Nothing shown: the failure message.
    desktop.answerNext(platform::Answer::Ok);
    EXPECT_FALSE(ctl.deleteCurrent());
    EXPECT_EQ(desktop.lastMessageText(), u"不正なデータorデータがありません"_s);

    // Player 0 reloads the two games left in match 2.
    loadGames(2, 0);
    ASSERT_EQ(ctl.gameCount(), 2);
    for (int i = 0; i < 2; ++i) {
        desktop.answerNext(platform::Answer::Ok);
        EXPECT_TRUE(ctl.deleteCurrent());
    }
    // Once its last game is gone, the match row goes too, and the match list runs 1, 3.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM 試合 WHERE 試合ID = 2"_s).toInt(), 0);
    ASSERT_EQ(ctl.matches().size(), 2);
    EXPECT_EQ(ctl.matches().at(1).id, 3);
    // Three games deleted in all: 11 - 3 = 8.
    EXPECT_EQ(settings.all_data_cnt, 8);
}

} // namespace
