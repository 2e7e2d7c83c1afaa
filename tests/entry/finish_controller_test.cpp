/*
 * Tests FinishController, which ends score entry. Cmd_INFO calculates the sheet on screen and
 * passes the half-entered check text to the check view. Cmd_TOKEI runs the handicap check, the
 * same check, the half-entered question and the one-bowler question in turn, and hands the ANA
 * table back in a FinishResult. Every question goes through the ScriptedDesktop, whose scripted
 * answer decides whether the step returned is GoOn or the step that stopped it. The fixture seats
 * three players around one empty seat and types marks with bowl, which shows a sheet and sends
 * each character to the controller as a key.
 */
#include "entry/finish_controller.h"

#include "config/settings.h"
#include "entry/entry_controller.h"
#include "platform/scripted_desktop.h"
#include "scoring/entry_check.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

using namespace Qt::StringLiterals;
using entry::FinishController;
using entry::FinishResult;
using entry::FinishStep;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using namespace scoring;

namespace {

const QString nine_misses = u"9-9-9-9-9-9-9-9-9-9-"_s; // a complete game of 90
const QString nothing_half_entered = u"入力途中のゲームはありません。"_s;

// Games 1..3; seat 0 山田, seat 1 鈴木, seat 2 empty, seat 3 佐藤; nothing bowled.
struct Finish : ::testing::Test
{
    // Games 0..2 here, shown to the operator as games 1..3.
    Night night{2};
    platform::ScriptedDesktop desktop;
    config::Settings settings;
    entry::EntryController entry{night, desktop};
    FinishController finish{entry, desktop, settings};
    QStringList shown; // what the check window was given

    void SetUp() override
    {
        night.resize_seats(3);
        // Seat 2 has id -1, the empty seat; the other seats get ids 7, 8 and 9.
        night.sen_id = {7, 8, -1, 9};
        night.sen_name = {u"山田太郎"_s, u"鈴木一郎"_s, u"選手名未入力"_s, u"佐藤"_s};
        night.INIT();
        // The check view is replaced by a recorder, so each text Cmd_INFO or Cmd_TOKEI would show
        // ends up in shown.
        finish.setCheckView([this](const QString &text) { shown << text; });
        entry.showSheet();
    }
    // Shows the sheet of (seat, game) and types the marks into it.
    void bowl(int seat, int game, const QString &keys)
    {
        night.cur_sen = seat;
        night.cur_game = game;
        entry.showSheet();
        for (QChar ch : keys)
            entry.keyPress(ch.unicode());
    }
    QString message(std::size_t i) const { return desktop.messages().at(i).message.text; }
};

TEST_F(Finish, Cmd_INFO_calculates_the_sheet_on_screen_before_the_check)
{
    bowl(0, 0, nine_misses);
    // Two boxes emptied on screen; the sheet still holds their balls.
    night.screen.Txt_MARK[4] = empty_slot_text();
    night.screen.Txt_MARK[5] = empty_slot_text();
    // A check of the sheets alone still finds nothing, so the half-entered game reported below
    // comes from Cmd_INFO calculating the screen first.
    ASSERT_EQ(entry_check_text(night), nothing_half_entered);

    const QString expected = u"\r\n山田太郎選手の 第 1ゲームが、入力途中です。\r\n"_s;
    EXPECT_EQ(finish.Cmd_INFO(), expected);
    EXPECT_EQ(shown, QStringList{expected});
    // The calculation carried the emptied boxes into the sheet, so the total drops from 90 to 81
    // and game 1 counts as half entered; Cmd_INFO itself asks nothing.
    EXPECT_EQ(night.cur_sheet().mark_cd[4], code_empty);
    EXPECT_EQ(night.screen.Txt_SCORE[10], u"81"_s); // frame 3 gone
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(Finish, Cmd_INFO_with_nothing_half_entered)
{
    bowl(0, 0, nine_misses);
    EXPECT_EQ(finish.Cmd_INFO(), u"入力途中のゲームはありません。"_s);
    EXPECT_EQ(shown, QStringList{nothing_half_entered});
}

// One case: the hcp_mynas setting, the handicap put on the sheet and whether Cmd_TOKEI must stop
// at the handicap step.
struct Handicap_case
{
    int hcp_mynas;
    int hcp;
    bool refused;
};

TEST_F(Finish, Cmd_TOKEI_handicap_check_on_the_handicap_shown)
{
    // Only a negative handicap with hcp_mynas 1 is refused; a zero or positive handicap, or
    // hcp_mynas 0, goes on.
    const std::vector<Handicap_case> cases = {
        {1, -1, true}, {1, -30, true}, {1, 0, false}, {1, 12, false}, {0, -5, false},
    };
    bowl(1, 0, nine_misses);
    // Two complete games by two bowlers, so neither the half-entered nor the one-bowler question
    // comes up; seat 0 stays on screen.
    bowl(0, 0, nine_misses);
    for (const Handicap_case &c : cases) {
        SCOPED_TRACE(testing::Message() << "hcp_mynas " << c.hcp_mynas << ", hcp " << c.hcp);
        desktop.clearRecords();
        shown.clear();
        settings.hcp_mynas = std::uint8_t(c.hcp_mynas);
        night.cur_sheet().hcp = c.hcp;
        // Cmd_KEISAN copies the handicap into box 11, which Cmd_TOKEI reads; next_slot is set to 5
        // so that a refusal can be seen resetting it to -1.
        entry.Cmd_KEISAN();
        ASSERT_EQ(night.screen.Txt_SCORE[11], QString::number(c.hcp));
        night.next_slot = 5;

        const FinishResult r = finish.Cmd_TOKEI();
        if (c.refused) {
            EXPECT_EQ(r.step, FinishStep::Handicap);
            EXPECT_EQ(desktop.beeps(), 1);
            ASSERT_EQ(desktop.messages().size(), 1u);
            EXPECT_EQ(message(0), u"ハンデを入力してください"_s);
            EXPECT_EQ(desktop.messages()[0].message.buttons, Buttons::Ok);
            EXPECT_EQ(night.next_slot, -1);
            EXPECT_TRUE(shown.isEmpty()); // stopped before the check
            EXPECT_TRUE(r.checkText.isEmpty());
        } else {
            EXPECT_EQ(r.step, FinishStep::GoOn);
            EXPECT_EQ(desktop.beeps(), 0);
            EXPECT_TRUE(desktop.messages().empty());
            EXPECT_EQ(shown, QStringList{nothing_half_entered});
        }
    }
}

TEST_F(Finish, Cmd_TOKEI_refuses_on_the_box_not_on_the_sheet)
{
    // The box is what the operator sees; the refusal follows it.
    settings.hcp_mynas = 1;
    bowl(0, 0, nine_misses);
    bowl(1, 0, nine_misses);
    night.screen.Txt_SCORE[11] = u"-2"_s;
    EXPECT_EQ(finish.Cmd_TOKEI().step, FinishStep::Handicap);
    night.screen.Txt_SCORE[11] = QString();
    EXPECT_EQ(finish.Cmd_TOKEI().step, FinishStep::GoOn);
}

TEST_F(Finish, Cmd_TOKEI_half_entered_question_yes_goes_back)
{
    // Seat 0 bowls frame 1 only, so game 1 is half entered; Yes returns HalfEntered with the check
    // text and no ANA data.
    bowl(0, 0, u"72"_s);
    bowl(1, 0, nine_misses);
    desktop.answerNext(Answer::Yes);
    const FinishResult r = finish.Cmd_TOKEI();
    EXPECT_EQ(r.step, FinishStep::HalfEntered);
    EXPECT_FALSE(r.goOn());
    const QString check = u"\r\n山田太郎選手の 第 1ゲームが、入力途中です。\r\n"_s;
    EXPECT_EQ(r.checkText, check);
    EXPECT_EQ(shown, QStringList{check}); // the check window shows what is missing
    ASSERT_EQ(desktop.messages().size(), 1u);
    const platform::Message &m = desktop.messages()[0].message;
    EXPECT_EQ(m.text, u"入力していないデータを入力してください"_s);
    EXPECT_EQ(m.buttons, Buttons::YesNo);
    EXPECT_EQ(m.icon, Icon::Warning);
    EXPECT_EQ(r.data.player_count(), 0); // ANA did not run
}

TEST_F(Finish, Cmd_TOKEI_half_entered_question_no_goes_on)
{
    bowl(0, 0, u"72"_s);
    bowl(1, 0, nine_misses);
    // No passes the half-entered game, so ANA runs; its result equals a fresh ANA of the night,
    // with 2 in game_ninzu's first entry for the two bowlers.
    desktop.answerNext(Answer::No);
    const FinishResult r = finish.Cmd_TOKEI();
    EXPECT_EQ(r.step, FinishStep::GoOn);
    EXPECT_EQ(desktop.messages().size(), 1u); // two bowlers: no second question
    EXPECT_EQ(r.data.game_ninzu.value(0), 2);
    EXPECT_EQ(r.data, ANA(night));
}

TEST_F(Finish, Cmd_TOKEI_marks_in_an_empty_seat_ask_too)
{
    bowl(0, 0, nine_misses);
    bowl(1, 0, nine_misses);
    night.cur_sen = 2; // an empty seat, reached without the screen's own rules
    night.cur_game = 1;
    night.clear_score();
    // A mark goes into both the empty seat's box and its sheet, so the check reports marks without
    // a player as well as game 2 half entered, and Yes keeps the operator in entry.
    night.screen.Txt_MARK[0] = u"５"_s;
    night.cur_sheet().mark_cd[0] = 5;
    desktop.answerNext(Answer::Yes);
    const FinishResult r = finish.Cmd_TOKEI();
    EXPECT_EQ(r.step, FinishStep::HalfEntered);
    EXPECT_EQ(r.checkText,
              u"選手名が入っていないのに入力しているところがあります。　 2ゲーム目の第 3番目です。\r\n"
              u"選手名未入選手の 第 2ゲームが、入力途中です。\r\n"_s);
}

TEST_F(Finish, Cmd_TOKEI_one_bowler_asks_the_five_line_question)
{
    // Only seat 3 bowls, in game 2. The one-bowler question comes up whatever the answer: No
    // returns OnePlayer and Yes goes on, and either way the ANA table is built, with id 9 and 90
    // at ana_tbl(1, 1).
    bowl(3, 1, nine_misses);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        desktop.clearRecords();
        desktop.answerNext(answer);
        const FinishResult r = finish.Cmd_TOKEI();
        ASSERT_EQ(desktop.messages().size(), 1u);
        const platform::Message &m = desktop.messages()[0].message;
        EXPECT_EQ(m.text, u"一人しか入力されていません。\r一人でも記録しますか？\r"
                          u"  ------------------------------------------ \r"
                          u" [はい] を選ぶと、次に進みます。\r[いいえ]を選ぶと、スコア入力に戻ります。"_s);
        EXPECT_EQ(m.buttons, Buttons::YesNo);
        EXPECT_EQ(m.icon, Icon::Question);
        EXPECT_EQ(r.step, answer == Answer::Yes ? FinishStep::GoOn : FinishStep::OnePlayer);
        EXPECT_EQ(r.data.player_count(), 1);
        EXPECT_EQ(r.data.game_count(), 1);
        EXPECT_EQ(r.data.ana_tbl(1, 1).sen_id, 9);
        EXPECT_EQ(r.data.ana_tbl(1, 1).fl_score[10], 90);
    }
}

TEST_F(Finish, Cmd_TOKEI_two_bowlers_are_not_asked)
{
    bowl(0, 0, nine_misses);
    bowl(3, 2, nine_misses);
    const FinishResult r = finish.Cmd_TOKEI();
    EXPECT_EQ(r.step, FinishStep::GoOn);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(r.checkText, nothing_half_entered);
    // Games 1 and 3 were bowled: two columns, the second one holding game 3.
    EXPECT_EQ(r.data.player_count(), 2);
    EXPECT_EQ(r.data.game_cnt, 2);
    // game_ninzu holds the total first and then one count per game: 2, then 1, 0 and 1; rows of
    // ana_tbl are players, so row 2 is seat 3.
    EXPECT_EQ(r.data.game_ninzu, (QList<int>{2, 1, 0, 1}));
    EXPECT_EQ(r.data.ana_tbl(2, 2).sen_id, 9);
    EXPECT_EQ(r.data.ana_tbl(2, 2).fl_score[10], 90);
    // Row 1, seat 0, did not bowl game 3, so that cell totals 0.
    EXPECT_EQ(r.data.ana_tbl(1, 2).fl_score[10], 0);
}

TEST_F(Finish, Cmd_TOKEI_nothing_bowled_asks_and_yes_hands_over_an_empty_table)
{
    // With nothing bowled the player count is 0, yet the one-bowler question still comes up, and
    // Yes hands over an empty table.
    desktop.answerNext(Answer::Yes);
    const FinishResult r = finish.Cmd_TOKEI();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(message(0), u"一人しか入力されていません。\r一人でも記録しますか？\r"
                          u"  ------------------------------------------ \r"
                          u" [はい] を選ぶと、次に進みます。\r[いいえ]を選ぶと、スコア入力に戻ります。"_s);
    EXPECT_EQ(r.step, FinishStep::GoOn);
    EXPECT_EQ(r.data.player_count(), 0);
    EXPECT_EQ(r.data.game_ninzu.value(0), 0);
}

TEST_F(Finish, Cmd_TOKEI_leaves_the_sheets_as_they_are)
{
    bowl(0, 0, nine_misses);
    // Seat 1 game 1 gets a single key and stays half entered; after No goes on, every sheet of the
    // table still equals the copy taken before.
    bowl(1, 1, u"*"_s);
    const Score_table before = night.score_tbl;
    desktop.answerNext(Answer::No);
    EXPECT_EQ(finish.Cmd_TOKEI().step, FinishStep::GoOn);
    for (int seat = 0; seat <= night.last_sen; ++seat)
        for (int game = 0; game <= night.max_game(); ++game)
            EXPECT_EQ(night.score_tbl(seat, game), before(seat, game)) << seat << ' ' << game;
}

} // namespace
