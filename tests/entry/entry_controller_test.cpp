/*
 * Tests the mark-entry controller on a night with one seated player. Each test types marks, clicks
 * slots or frame pictures, or sends key releases, then reads back the sheet's codes, the screen's
 * box texts, the running scores and the focused slot. The controller works on the shared Night and
 * reports through a scripted desktop that records beeps and message boxes. A parameterized table
 * checks which code each ball slot accepts and where the focus goes next, for frames 1 to 9 and
 * for each state of frame 10 (slots 18 to 20). The other tests cover rescoring, pin patterns,
 * keys, focus rules and the mark or pin mode kept in a settings store.
 */
#include "entry/entry_controller.h"

#include "config/settings_store.h"
#include "platform/scripted_desktop.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

using namespace Qt::StringLiterals;
using entry::EntryController;
using entry::MoveRequest;
using namespace scoring;

namespace {

// Short names for the scoring codes keep the case table below readable.
constexpr int X = code_strike, MISS = code_miss, SP = code_spare, F = code_foul, E = code_empty;

// One seated player with handicap 15 on a freshly opened screen.
struct Entry : ::testing::Test
{
    Night night{3};
    platform::ScriptedDesktop desktop;
    // Declared after night and desktop, so both are built before the controller that takes them.
    EntryController c{night, desktop};

    void SetUp() override
    {
        // Five seats exist but only seat 0 gets an id, a name and the handicap of 15 that later
        // shows in score(11) and is added into score(0).
        night.resize_seats(5);
        night.sen_id[0] = 7;
        night.sen_name[0] = u"山田太郎"_s;
        night.cur_sheet().hcp = 15;
        night.INIT();
        // showSheet runs after INIT so that the screen mirrors the freshly reset sheet and the
        // focus starts on slot 0.
        c.showSheet();
    }
    // Puts codes straight into the sheet (as if entered earlier) and shows it.
    void prepare(const std::vector<std::pair<int, int>> &slots)
    {
        // Writes codes and their captions straight into the current sheet, bypassing the
        // controller's checks, then shows the sheet again so the boxes, the scores and the
        // first-empty-ball focus follow from it.
        Score_rec &s = night.cur_sheet();
        Mark_texts marks;
        for (auto [slot, code] : slots) {
            s.mark_cd[size_t(slot)] = std::uint8_t(code);
            s.mark_txt[size_t(slot)] = marks.caption(code);
        }
        c.showSheet();
    }
    // Helpers read the sheet's code for a ball slot, the screen's box text for a slot and the
    // screen's score text by index.
    int code(int slot) { return night.cur_sheet().mark_cd[size_t(slot)]; }
    QString box(int slot) { return night.screen.Txt_MARK[size_t(slot)]; }
    QString score(int i) { return night.screen.Txt_SCORE[size_t(i)]; }
    void type(const QString &keys)
    {
        // Each character goes in as its own key press, in order, as typing would.
        for (QChar ch : keys)
            c.keyPress(ch.unicode());
    }
};

// slot, what the sheet holds before, the code entered, accepted?, focus after.
struct Ball_case
{
    // Used as the generated test name.
    const char *name;
    // Slots and codes put into the sheet before the ball is entered.
    std::vector<std::pair<int, int>> before;
    int slot;
    int code;
    bool accepted;
    // The slot expected to hold the focus after the ball, which is also what night.cur_slot must
    // equal.
    int focus_after;
};

class Check_and_advance : public Entry, public ::testing::WithParamInterface<Ball_case>
{};

TEST_P(Check_and_advance, accepts_or_refuses_and_moves_on)
{
    // Focuses the slot, enters the code, then checks the slot and the focus.
    const Ball_case &t = GetParam();
    prepare(t.before);
    c.focus(t.slot);
    ASSERT_EQ(night.cur_slot, t.slot);
    c.Cmd_MARK(t.code);
    if (t.accepted) {
        EXPECT_EQ(code(t.slot), t.code);
        EXPECT_NE(box(t.slot), empty_slot_text());
    } else {
        // A refused ball leaves the slot empty with the empty text, and next_slot stays on it so
        // that the next ball retries the same slot.
        EXPECT_EQ(code(t.slot), E);
        EXPECT_EQ(box(t.slot), empty_slot_text());
        EXPECT_EQ(night.next_slot, t.slot);
    }
    EXPECT_EQ(c.focusSlot(), t.focus_after);
    EXPECT_EQ(night.cur_slot, t.focus_after);
    // Neither acceptance nor refusal raises a message box.
    EXPECT_TRUE(desktop.messages().empty());
}

// Frames 1 to 9 each hold 9 then a miss, so they total 9 × 9 = 81 before frame 10.
const std::vector<std::pair<int, int>> open9 = {{0, 9}, {1, MISS}, {2, 9}, {3, MISS}, {4, 9}, {5, MISS},
                                                {6, 9}, {7, MISS}, {8, 9}, {9, MISS}, {10, 9}, {11, MISS},
                                                {12, 9}, {13, MISS}, {14, 9}, {15, MISS}, {16, 9}, {17, MISS}};
// Takes both lists by value and appends the second to the first, so open9 itself is never changed.
std::vector<std::pair<int, int>> with(std::vector<std::pair<int, int>> v, std::vector<std::pair<int, int>> more)
{
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

// Each case is named after its name field, so a failure reads as, say,
// Balls/Check_and_advance.s19_foul.
INSTANTIATE_TEST_SUITE_P(
    Balls, Check_and_advance,
    ::testing::Values(
        // first ball of frames 1..9
        Ball_case{"first_strike_jumps", {}, 0, X, true, 2},
        Ball_case{"first_strike_frame9", {}, 16, X, true, 18},
        Ball_case{"first_miss", {}, 0, MISS, false, 0},
        Ball_case{"first_spare", {}, 4, SP, false, 4},
        Ball_case{"first_empty", {}, 4, E, false, 4},
        Ball_case{"first_gutter", {}, 0, 0, true, 1},
        Ball_case{"first_count", {}, 2, 7, true, 3},
        Ball_case{"first_foul", {}, 2, F, true, 3},
        // second ball of frames 1..9
        Ball_case{"second_gutter", {{0, 5}}, 1, 0, false, 1},
        Ball_case{"second_strike", {{0, 5}}, 1, X, false, 1},
        Ball_case{"second_spare", {{0, 5}}, 1, SP, true, 2},
        Ball_case{"second_spare_after_strike", {{0, X}}, 1, SP, false, 1},
        Ball_case{"second_miss", {{0, 5}}, 1, MISS, true, 2},
        Ball_case{"second_miss_after_strike", {{0, X}}, 1, MISS, false, 1},
        Ball_case{"second_foul", {{2, 5}}, 3, F, true, 4},
        Ball_case{"second_foul_after_strike", {{2, X}}, 3, F, false, 3},
        Ball_case{"seven_then_three", {{0, 7}}, 1, 3, false, 1},
        Ball_case{"seven_then_two", {{0, 7}}, 1, 2, true, 2},
        Ball_case{"nine_then_nine", {{0, 9}}, 1, 9, false, 1},
        Ball_case{"count_after_miss_first", {{0, MISS}}, 1, 9, true, 2},
        Ball_case{"count_after_foul_first", {{0, F}}, 1, 9, true, 2},
        Ball_case{"count_after_empty_first", {}, 1, 9, true, 2},
        Ball_case{"nine_after_strike", {{0, X}}, 1, 9, false, 1},
        // slot 18
        Ball_case{"s18_strike", open9, 18, X, true, 19},
        Ball_case{"s18_miss", open9, 18, MISS, false, 18},
        Ball_case{"s18_spare", open9, 18, SP, false, 18},
        Ball_case{"s18_count", open9, 18, 6, true, 19},
        Ball_case{"s18_foul", open9, 18, F, true, 19},
        // slot 19 after a strike in 18
        Ball_case{"s19X_strike", with(open9, {{18, X}}), 19, X, true, 20},
        Ball_case{"s19X_miss", with(open9, {{18, X}}), 19, MISS, false, 19},
        Ball_case{"s19X_spare", with(open9, {{18, X}}), 19, SP, false, 19},
        Ball_case{"s19X_count", with(open9, {{18, X}}), 19, 9, true, 20},
        Ball_case{"s19X_foul", with(open9, {{18, X}}), 19, F, true, 20},
        // slot 19 without a strike in 18
        Ball_case{"s19_spare", with(open9, {{18, 6}}), 19, SP, true, 20},
        Ball_case{"s19_gutter", with(open9, {{18, 6}}), 19, 0, false, 19},
        Ball_case{"s19_strike", with(open9, {{18, 6}}), 19, X, false, 19},
        Ball_case{"s19_six_four", with(open9, {{18, 6}}), 19, 4, false, 19},
        Ball_case{"s19_six_three", with(open9, {{18, 6}}), 19, 3, true, 19},
        Ball_case{"s19_miss", with(open9, {{18, 6}}), 19, MISS, true, 19},
        // a foul on 19 of an open frame goes on to 20, which has no ball and sends the focus to 18
        Ball_case{"s19_foul", with(open9, {{18, 6}}), 19, F, true, 18},
        // slot 20 after two strikes
        Ball_case{"s20XX_strike", with(open9, {{18, X}, {19, X}}), 20, X, true, 20},
        Ball_case{"s20XX_count", with(open9, {{18, X}, {19, X}}), 20, 7, true, 20},
        Ball_case{"s20XX_foul", with(open9, {{18, X}, {19, X}}), 20, F, true, 20},
        Ball_case{"s20XX_miss", with(open9, {{18, X}, {19, X}}), 20, MISS, false, 20},
        Ball_case{"s20XX_spare", with(open9, {{18, X}, {19, X}}), 20, SP, false, 20},
        // slot 20 after a strike and a count
        Ball_case{"s20X9_spare", with(open9, {{18, X}, {19, 9}}), 20, SP, true, 20},
        Ball_case{"s20X9_strike", with(open9, {{18, X}, {19, 9}}), 20, X, false, 20},
        Ball_case{"s20X9_gutter", with(open9, {{18, X}, {19, 9}}), 20, 0, false, 20},
        Ball_case{"s20X7_three", with(open9, {{18, X}, {19, 7}}), 20, 3, false, 20},
        Ball_case{"s20X7_two", with(open9, {{18, X}, {19, 7}}), 20, 2, true, 20},
        Ball_case{"s20X7_miss", with(open9, {{18, X}, {19, 7}}), 20, MISS, true, 20},
        Ball_case{"s20X7_foul", with(open9, {{18, X}, {19, 7}}), 20, F, true, 20},
        // slot 20 after a spare in 19
        Ball_case{"s20sp_strike", with(open9, {{18, 6}, {19, SP}}), 20, X, true, 20},
        Ball_case{"s20sp_count", with(open9, {{18, 6}, {19, SP}}), 20, 8, true, 20},
        Ball_case{"s20sp_foul", with(open9, {{18, 6}, {19, SP}}), 20, F, true, 20},
        Ball_case{"s20sp_miss", with(open9, {{18, 6}, {19, SP}}), 20, MISS, false, 20},
        Ball_case{"s20sp_spare", with(open9, {{18, 6}, {19, SP}}), 20, SP, false, 20}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Entry, a_third_ball_of_an_open_frame_10_cannot_even_get_the_focus)
{
    prepare(with(open9, {{18, 5}, {19, 3}}));
    c.focus(20);
    EXPECT_EQ(c.focusSlot(), 18);  // no third ball: back to the first ball of frame 10
    EXPECT_EQ(night.fl, 9);
}

// Slot 1 held 4 before the strike; the strike clears it, sets pin_bits[0] to 0 and moves the focus
// past slot 1 to slot 2.
TEST_F(Entry, a_strike_empties_the_second_slot_of_its_frame)
{
    prepare({{0, 5}, {1, 4}});
    c.focus(0);
    c.Cmd_MARK(X);
    EXPECT_EQ(code(1), E);
    EXPECT_EQ(box(1), empty_slot_text());
    EXPECT_EQ(night.cur_sheet().pin_bits[0], 0);
    EXPECT_EQ(c.focusSlot(), 2);
}

// Slot 20 held 5; the 9 on slot 19 empties it and moves the focus there, and the spare then gives
// frame 10 10 + 9 + 1 = 20, so 81 + 20 = 101.
TEST_F(Entry, a_count_after_two_strikes_in_frame_10_leaves_slot_20_empty)
{
    prepare(with(open9, {{18, X}, {20, 5}}));
    c.focus(19);
    c.Cmd_MARK(9);
    EXPECT_EQ(c.focusSlot(), 20);
    EXPECT_EQ(code(20), E);
    EXPECT_EQ(box(20), empty_slot_text());
    c.Cmd_MARK(SP);
    EXPECT_EQ(code(20), SP);
    EXPECT_EQ(score(10), QString::number(81 + 20));
}

// Replacing the spare with 3 leaves frame 10 open at 6 + 3, so 81 + 9 = 90 and the 8 on slot 20 is
// cleared.
TEST_F(Entry, an_open_frame_10_empties_slot_20)
{
    prepare(with(open9, {{18, 6}, {19, SP}, {20, 8}}));
    c.focus(19);
    c.Cmd_MARK(3);
    EXPECT_EQ(code(20), E);
    EXPECT_EQ(box(20), empty_slot_text());
    EXPECT_EQ(score(10), u"90"_s);
    c.focus(20);  // any third ball is out of reach now
    EXPECT_EQ(c.focusSlot(), 18);
}

// On slot 19 a count replacing a foul keeps kind_foul; on slot 0 the same steps leave kind_plain.
TEST_F(Entry, a_foul_on_slot_19_keeps_its_kind_when_a_count_replaces_it)
{
    prepare(with(open9, {{18, X}}));
    c.focus(19);
    c.Cmd_MARK(F);
    EXPECT_EQ(night.cur_sheet().mark_kind[19], kind_foul);
    c.focus(19);
    c.Cmd_MARK(4);
    EXPECT_EQ(code(19), 4);
    EXPECT_EQ(night.cur_sheet().mark_kind[19], kind_foul);
    // on a first ball a later count is plain again
    c.focus(0);
    c.Cmd_MARK(F);
    c.focus(0);
    c.Cmd_MARK(4);
    EXPECT_EQ(night.cur_sheet().mark_kind[0], kind_plain);
}

// 7 then 2 scores 9; a 3 would make 10 pins, which must be entered as a spare, so the slot is
// emptied, frame 1 falls to 7, the focus stays on slot 1 and no beep sounds.
TEST_F(Entry, a_refused_ball_takes_back_what_the_slot_held_and_rescoring_follows)
{
    prepare({{0, 7}, {1, 2}});
    EXPECT_EQ(score(1), u"9"_s);
    c.focus(1);
    c.Cmd_MARK(3);  // 7 and 3 must be a spare
    EXPECT_EQ(code(1), E);
    EXPECT_EQ(score(1), u"7"_s);
    EXPECT_EQ(c.focusSlot(), 1);
    EXPECT_EQ(desktop.beeps(), 0);
}

// From slot 0 the balls land on slots 0, 2, 3, 4 and 5, the strike skipping slot 1; frame 1 goes
// 10, 17, then 20 = 10 + 7 + 3, frame 2 is 20 + 10 + 9 = 39 and frame 3 is 39 + 9 + 0 = 48.
TEST_F(Entry, every_accepted_ball_reruns_the_calculation)
{
    const std::vector<std::pair<int, QString>> balls = {
        {X, u"10"_s}, {7, u"17"_s}, {SP, u"20"_s}, {9, u"48"_s}, {MISS, u"48"_s}};
    // running score of frame 1 after each ball, then frame 3
    for (std::size_t i = 0; i < balls.size(); ++i) {
        c.Cmd_MARK(balls[i].first);
        const int frame = i < 3 ? 1 : 3;
        EXPECT_EQ(score(frame), balls[i].second) << "ball " << i;
    }
    // score(0) is 48 plus the handicap of 15, 63, and score(11) is the handicap itself.
    EXPECT_EQ(score(2), u"39"_s);
    EXPECT_EQ(score(0), u"63"_s);
    EXPECT_EQ(score(11), u"15"_s);
    EXPECT_EQ(box(0), u"＊"_s);
    EXPECT_EQ(box(3), u"／"_s);
    EXPECT_EQ(box(5), u"－"_s);
}

// Entering a mark resets the pin patterns of both slots of frame 1 to no_pattern and turns a pin
// shape that was white back to grey.
TEST_F(Entry, a_mark_erases_the_pin_pattern_of_the_rack_now_entered)
{
    Score_rec &s = night.cur_sheet();
    s.pin_bits[0] = 5;
    s.pin_bits[1] = 1;
    c.setShpPinColour(3, 0xFFFFFF);
    c.Cmd_MARK(7);  // the focus stays in frame 1
    EXPECT_EQ(s.pin_bits[0], no_pattern);
    EXPECT_EQ(s.pin_bits[1], no_pattern);
    EXPECT_EQ(c.shpPinColour(3), EntryController::grey);
}

TEST_F(Entry, keys_type_marks_and_every_key_goes_to_label3)
{
    // The slots fill 0 to 3, and Label3 shows the code of the last key, where X is 88.
    type(u"9-8/X"_s);  // X is no mark key: ignored
    EXPECT_EQ(c.Label3(), u"88"_s);
    EXPECT_EQ(code(0), 9);
    EXPECT_EQ(code(1), MISS);
    EXPECT_EQ(code(2), 8);
    EXPECT_EQ(code(3), SP);
    EXPECT_EQ(c.focusSlot(), 4);
    // '.' shows as 46 in Label3 and slot 4 stays empty.
    type(u"."_s);  // the period is no foul key
    EXPECT_EQ(c.Label3(), u"46"_s);
    EXPECT_EQ(code(4), E);
    // The strike on slot 4 skips slot 5, so f, p and g land on slots 6, 7 and 8.
    type(u"*"_s);
    EXPECT_EQ(code(4), X);
    type(u"f"_s);
    EXPECT_EQ(code(6), F);
    type(u"p"_s);
    EXPECT_EQ(code(7), SP);
    type(u"g"_s);
    EXPECT_EQ(code(8), 0);
    // A gutter on a second ball is refused, as in second_gutter, so the focus stays on slot 9.
    type(u"0"_s);  // a gutter on a second ball is refused
    EXPECT_EQ(code(9), E);
    EXPECT_EQ(c.focusSlot(), 9);
}

TEST_F(Entry, plus_toggles_the_split_flag)
{
    // The 7 on slot 0 moves the focus away, so slot 0 is focused again before '+'.
    type(u"7"_s);
    c.focus(0);
    type(u"+"_s);
    EXPECT_TRUE(night.screen.split[0]);
    EXPECT_EQ(night.cur_sheet().mark_kind[0], kind_split);
    // After Cmd_KEISAN the split shows in the box as the count followed by s; a second '+' clears
    // the flag.
    c.Cmd_KEISAN();
    EXPECT_EQ(box(0), u"7s"_s);
    type(u"+"_s);
    EXPECT_FALSE(night.screen.split[0]);
}

TEST_F(Entry, key_release_table)
{
    using K = MoveRequest::Kind;
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        MoveRequest expected;
    };
    // Page and arrow keys map to game and seat moves with or without the keypad modifier; with
    // Shift or Control, or for any other key, the result is an empty request.
    const std::vector<Case> cases = {
        {Qt::Key_PageUp, Qt::NoModifier, {K::Pct_moveGAM, 1}},
        {Qt::Key_PageDown, Qt::NoModifier, {K::Pct_moveGAM, 0}},
        {Qt::Key_Up, Qt::NoModifier, {K::Pct_moveSEN, 0}},
        {Qt::Key_Down, Qt::KeypadModifier, {K::Pct_moveSEN, 1}},
        {Qt::Key_Left, Qt::NoModifier, {K::Pct_moveSEN, 2}},
        {Qt::Key_Right, Qt::NoModifier, {K::Pct_moveSEN, 3}},
        {Qt::Key_Up, Qt::ShiftModifier, {}},
        {Qt::Key_PageUp, Qt::ControlModifier, {}},
        {Qt::Key_Left, Qt::ControlModifier, {}},
        {Qt::Key_A, Qt::NoModifier, {}},
        {Qt::Key_Left, Qt::ShiftModifier, {}},
    };
    for (const Case &t : cases)
        EXPECT_EQ(c.keyRelease(t.key, t.mods), t.expected) << t.key;
}

TEST_F(Entry, shift_arrows_move_by_ball_within_0_to_20)
{
    // Shift arrows step one ball, and a step left from slot 0 stays at 0.
    c.keyRelease(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(c.focusSlot(), 1);
    c.keyRelease(Qt::Key_Left, Qt::ShiftModifier);
    c.keyRelease(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(c.focusSlot(), 0);
    c.focus(19);
    // From slot 19 of an open frame 10 the step lands on 20, which hands the focus back to 18.
    c.cmd_moveflame2(1);
    EXPECT_EQ(c.focusSlot(), 18);  // frame 10 is not a strike or spare: slot 20 hands on to 18
    // Ctrl+Shift+Left is not a ball step, so the focus stays on 18.
    c.keyRelease(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(c.focusSlot(), 18);
    // With two strikes in frame 10 slot 20 is the last slot, so a step right from it stays there
    // and next_slot stays 20.
    prepare(with(open9, {{18, X}, {19, X}}));
    c.focus(20);
    c.cmd_moveflame2(1);
    EXPECT_EQ(night.next_slot, 20);
    EXPECT_EQ(c.focusSlot(), 20);
}

TEST_F(Entry, focus_rules_of_the_slot_boxes)
{
    // Focusing slot 2 makes frame 1's picture white and leaves frame 0's grey.
    prepare({{0, 8}, {1, 1}, {2, 7}});
    c.focus(2);
    EXPECT_EQ(night.cur_slot, 2);
    EXPECT_EQ(night.next_slot, 2);
    EXPECT_EQ(c.pctFlameColour(1), EntryController::white);
    EXPECT_EQ(c.pctFlameColour(0), EntryController::grey);
    // a box losing the focus shows its ball's text again
    night.screen.Txt_MARK[2] = u"?"_s;
    c.focus(5);
    EXPECT_EQ(box(2), u"７"_s);
    EXPECT_EQ(c.pctFlameColour(2), EntryController::white);
    // the parking slot hands the focus to slot 0
    c.focus(21);
    EXPECT_EQ(c.focusSlot(), 0);
    EXPECT_EQ(night.cur_slot, 0);
    // a click remembers the slot below 20 only
    c.slotClick(7);
    EXPECT_EQ(night.next_slot, 7);
    c.slotClick(20);
    EXPECT_EQ(night.next_slot, 7);
}

TEST_F(Entry, a_split_flag_shows_its_split_text_when_the_box_loses_the_focus)
{
    prepare({{0, 8}});
    c.focus(0);
    // Cmd_spl sets the split on the focused slot 0, and the box shows 8s once the focus moves to
    // slot 1.
    c.Cmd_spl();
    c.focus(1);
    EXPECT_EQ(box(0), u"8s"_s);
}

TEST_F(Entry, frame_pictures_jump_to_their_first_ball)
{
    // A frame picture k below 10 focuses slot 2k, so picture 4 gives slot 8.
    c.Pct_flame_Click(4);
    EXPECT_EQ(c.focusSlot(), 8);
    prepare(with(open9, {{18, X}}));
    // After a strike in slot 18, picture 10 gives slot 19 and picture 11 needs a second strike:
    // without one it beeps and leaves the focus where it was.
    c.Pct_flame_Click(10);
    EXPECT_EQ(c.focusSlot(), 19);
    EXPECT_EQ(night.fl, 10);
    c.Pct_flame_Click(11);  // not two strikes: beep and stay
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_EQ(c.focusSlot(), 19);
    prepare(with(open9, {{18, X}, {19, X}}));
    // With two strikes picture 11 gives slot 20, sets fl to 11 and turns its picture white.
    c.Pct_flame_Click(11);
    EXPECT_EQ(c.focusSlot(), 20);
    EXPECT_EQ(night.fl, 11);
    EXPECT_EQ(c.pctFlameColour(11), EntryController::white);
}

TEST_F(Entry, the_extension_picture_of_an_open_frame_10_leads_back_to_slot_18)
{
    prepare(with(open9, {{18, 4}, {19, 4}}));
    // Frame 10 at 4 then 4 is open, so picture 10 leads back to slot 18 instead of to slot 19.
    c.Pct_flame_Click(10);
    EXPECT_EQ(c.focusSlot(), 18);
}

TEST_F(Entry, showing_a_sheet_puts_the_focus_on_the_first_empty_ball)
{
    // Strikes on slots 0 to 14 fill frames 1 to 8, so the first empty ball is slot 16, the first
    // ball of frame 9.
    std::vector<std::pair<int, int>> strikes;
    for (int k = 0; k <= 14; k += 2)
        strikes.push_back({k, X});
    prepare(strikes);
    EXPECT_EQ(c.focusSlot(), 16);
    EXPECT_EQ(c.Txt_SEN(), u"山田太郎"_s);
    // Seat 0 and game 1 show as 1 in the screen fields.
    EXPECT_EQ(c.Txt_junban(), u"1"_s);
    EXPECT_EQ(c.Txt_GAM(), u"1"_s);
}

TEST_F(Entry, mark_mode_is_the_only_mode_until_the_pin_keypad_exists)
{
    QTemporaryDir dir;
    config::SettingsStore store(dir.filePath(u"p.ini"_s));
    // The stored 0 is ignored while no pin keypad is available: the mode stays Mark, Cmd_Mode
    // changes nothing, and the pin keypad stays shifted by 4000.
    store.set(u"form"_s, u"MAIN_MODE"_s, u"0"_s);
    c.load(store);
    EXPECT_EQ(c.mode(), EntryController::Mode::Mark);
    EXPECT_FALSE(c.cmdModeEnabled());
    c.Cmd_Mode();
    EXPECT_EQ(c.frameModeCaption(), u"マーク入力"_s);
    EXPECT_EQ(c.markKeypadShift(), 0);
    EXPECT_EQ(c.pinKeypadShift(), 4000);
    c.unload(store);
    // unload writes 1 for mark mode under Form/main_mode.
    EXPECT_EQ(store.get(u"Form"_s, u"main_mode"_s), u"1"_s);
}

TEST_F(Entry, the_mode_switch_moves_the_unused_keypad_away)
{
    QTemporaryDir dir;
    config::SettingsStore store(dir.filePath(u"p.ini"_s));
    // With the pin keypad available the stored 0 selects pin mode, which swaps the two keypad
    // shifts.
    c.setPinKeypadAvailable(true);
    store.set(u"Form"_s, u"main_mode"_s, u"0"_s);
    c.load(store);
    EXPECT_EQ(c.mode(), EntryController::Mode::Pin);
    EXPECT_EQ(c.frameModeCaption(), u" ピン入力 "_s);
    EXPECT_EQ(c.markKeypadShift(), 4000);
    EXPECT_EQ(c.pinKeypadShift(), 0);
    // In pin mode a typed 7 enters no mark, yet Label3 still shows its code, 55.
    type(u"7"_s);  // marks are not typed in pin mode
    EXPECT_EQ(code(0), E);
    EXPECT_EQ(c.Label3(), u"55"_s);
    c.unload(store);
    EXPECT_EQ(store.get(u"Form"_s, u"main_mode"_s), u"0"_s);
    // Cmd_Mode switches back to mark mode, and the next unload writes 1 in place of 0.
    c.Cmd_Mode();
    EXPECT_EQ(c.mode(), EntryController::Mode::Mark);
    c.unload(store);
    EXPECT_EQ(store.get(u"Form"_s, u"main_mode"_s), u"1"_s);
}

TEST_F(Entry, keypad_captions_follow_the_marks_of_the_settings)
{
    // Entries 9 and 10 of the mark list become the spare and strike captions, while the empty code
    // keeps a full-width blank.
    auto marks = Mark_texts::default_spear_marks();
    marks[9] = u"◢"_s;
    marks[10] = u"Ｘ"_s;
    c.setMarks(Mark_texts(marks));
    EXPECT_EQ(c.cmdMarkCaption(SP), u"◢"_s);
    EXPECT_EQ(c.cmdMarkCaption(X), u"Ｘ"_s);
    EXPECT_EQ(c.cmdMarkCaption(E), u"　"_s);
    EXPECT_EQ(EntryController::cmdMarkTooltip(MISS), u"スルー (- or 0)"_s);
    EXPECT_EQ(EntryController::cmdMarkTooltip(F), u"ファウル (F or ピリオド)"_s);
    // A strike entered after setMarks shows the new caption in its box.
    c.Cmd_MARK(X);
    EXPECT_EQ(box(0), u"Ｘ"_s);
}

} // namespace
