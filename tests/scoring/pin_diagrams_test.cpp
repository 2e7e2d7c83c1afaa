/*
 * Tests how pin diagrams are drawn from the balls of a game. BallPatterns gives each ball slot
 * 0..20 a mark code and a pattern of the pins left standing: bit n - 1 stands for pin n, or
 * no_pattern when nothing was recorded. entryPinDiagrams and storedPinDiagrams turn these into
 * pictures of ten PinStates, and the parameterised cases give the expected pictures under both
 * rules. ballPatternsOf builds BallPatterns from a sheet, and ballPatternsOfFrameRow builds it
 * from a database row.
 */
#include "scoring/pin_diagrams.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace scoring;

namespace {

constexpr int X = code_strike, SP = code_spare, E = code_empty;
constexpr std::int32_t none = no_pattern;

// The pattern of the pins left standing, by pin number 1..10.
constexpr std::int32_t standing(std::initializer_list<int> pins)
{
    std::int32_t bits = 0;
    for (int pin : pins)
        bits |= 1 << (pin - 1);
    return bits;
}

struct Ball
{
    int slot;
    int code;
    std::int32_t pins;
};

// A diagram as ten characters for pins 1..10: "." grey, "0" down with the
// first ball, "1" standing after the first ball, "2" standing after both.
std::string text_of(const PinDiagram &d)
{
    std::string s;
    for (PinState p : d)
        s += p == PinState::Unrecorded ? '.' : char('0' + int(p));
    return s;
}

// Pictures not listed are grey.
using Pictures = std::map<int, std::string>;

struct Diagram_case
{
    // Both rules draw the same pictures.
    Diagram_case(const char *name, std::vector<Ball> balls, Pictures both)
        : name(name), balls(std::move(balls)), entry(both), stored(std::move(both))
    {
    }
    Diagram_case(const char *name, std::vector<Ball> balls, Pictures entry, Pictures stored)
        : name(name), balls(std::move(balls)), entry(std::move(entry)), stored(std::move(stored))
    {
    }

    const char *name;
    std::vector<Ball> balls;
    Pictures entry;
    Pictures stored;
};

// Lets gtest name a case in failure messages.
void PrintTo(const Diagram_case &c, std::ostream *os)
{
    *os << c.name;
}

void expect_pictures(const PinDiagrams &got, const Pictures &want, const char *rule)
{
    for (int p = 0; p < diagram_count; ++p) {
        const auto it = want.find(p);
        // A picture missing from the map must be all grey.
        EXPECT_EQ(text_of(got[std::size_t(p)]), it == want.end() ? ".........." : it->second)
            << rule << " rule, picture " << p;
    }
}

class PinDiagrams_rules : public ::testing::TestWithParam<Diagram_case>
{
};

TEST_P(PinDiagrams_rules, entry_and_stored_pictures)
{
    const Diagram_case &c = GetParam();
    BallPatterns balls;
    for (const Ball &b : c.balls) {
        // Slots that no ball names keep what a default BallPatterns holds.
        balls.code[std::size_t(b.slot)] = b.code;
        balls.pins[std::size_t(b.slot)] = b.pins;
    }
    expect_pictures(entryPinDiagrams(balls), c.entry, "entry");
    expect_pictures(storedPinDiagrams(balls), c.stored, "stored");
}

const std::string all_down = "0000000000";

// Frames 1..9 use pictures 0..8. In open_frame_in_three_colours, pin 7 falls to the second ball
// and shows 1, and pin 10 stays up and shows 2. For frame 10, picture 9 is the first rack, 10 the
// next fresh rack after a strike or spare, and 11 the rack after two strikes. When the rules
// differ on an unrecorded later ball, entry draws only what the earlier ball left, while stored
// draws the pins as standing. Stored also takes a second-ball pattern as given, even for a pin the
// first ball felled.
INSTANTIATE_TEST_SUITE_P(Games, PinDiagrams_rules, ::testing::Values(
    // Where the two rules agree.
    Diagram_case { "marks_only_is_grey",
        { { 0, X, none }, { 1, E, none }, { 2, 7, none }, { 3, SP, none }, { 4, 8, none }, { 5, 1, none },
          { 18, 7, none }, { 19, SP, none }, { 20, 9, none } },
        {} },
    Diagram_case { "open_frame_in_three_colours",
        { { 0, 8, standing({ 7, 10 }) }, { 1, 1, standing({ 10 }) } },
        { { 0, "0000001002" } } },
    Diagram_case { "spare_frame",
        { { 2, 8, standing({ 7, 10 }) }, { 3, SP, 0 } },
        { { 1, "0000001001" } } },
    Diagram_case { "gutter_then_count",
        { { 4, 0, all_pins }, { 5, 7, standing({ 1, 2, 3 }) } },
        { { 2, "2221111111" } } },
    Diagram_case { "strike_has_no_second_ball_colour",
        { { 0, X, 0 }, { 1, E, none }, { 6, X, 0 }, { 7, E, standing({ 1, 2 }) } },
        { { 0, all_down }, { 3, all_down } } },
    Diagram_case { "tenth_strike_strike_then_six",
        { { 18, X, 0 }, { 19, X, 0 }, { 20, 6, standing({ 7, 8, 9, 10 }) } },
        { { 9, all_down }, { 10, all_down }, { 11, "0000001111" } } },
    Diagram_case { "tenth_three_strikes",
        { { 18, X, 0 }, { 19, X, 0 }, { 20, X, 0 } },
        { { 9, all_down }, { 10, all_down }, { 11, all_down } } },
    Diagram_case { "tenth_strike_seven_then_two",
        { { 18, X, 0 }, { 19, 7, standing({ 1, 2, 3 }) }, { 20, 2, standing({ 3 }) } },
        { { 9, all_down }, { 10, "1120000000" } } },
    Diagram_case { "tenth_strike_seven_spare",
        { { 18, X, 0 }, { 19, 7, standing({ 1, 2, 3 }) }, { 20, SP, 0 } },
        { { 9, all_down }, { 10, "1110000000" } } },
    Diagram_case { "tenth_seven_spare_then_eight",
        { { 18, 7, standing({ 1, 2, 3 }) }, { 19, SP, 0 }, { 20, 8, standing({ 7, 10 }) } },
        { { 9, "1110000000" }, { 10, "0000001001" } } },
    Diagram_case { "tenth_open_frame",
        { { 18, 7, standing({ 1, 2, 3 }) }, { 19, 2, standing({ 3 }) } },
        { { 9, "1120000000" } } },
    Diagram_case { "tenth_strike_then_second_ball_by_mark",
        { { 18, X, 0 }, { 19, 7, none }, { 20, 2, none } },
        { { 9, all_down } } },
    Diagram_case { "tenth_empty_first_ball",
        { { 18, E, none }, { 19, E, 0 }, { 20, E, 0 } },
        {} },
    // Where they differ. The entry screen shows the fresh rack after two
    // strikes in frame 10 as all fallen whatever the patterns.
    Diagram_case { "marks_only_with_two_strikes_in_the_tenth",
        { { 0, X, none }, { 1, E, none }, { 2, 7, none }, { 3, SP, none },
          { 18, X, none }, { 19, X, none }, { 20, 9, none } },
        { { 10, all_down } },
        {} },
    Diagram_case { "tenth_two_strikes_then_third_ball_by_mark",
        { { 18, X, 0 }, { 19, X, none }, { 20, 9, none } },
        { { 9, all_down }, { 10, all_down } },
        { { 9, all_down } } },
    Diagram_case { "tenth_two_strikes_third_ball_unrecorded",
        { { 18, X, 0 }, { 19, X, 0 }, { 20, 9, none } },
        { { 9, all_down }, { 10, all_down } },
        { { 9, all_down }, { 10, all_down }, { 11, "1111111111" } } },
    Diagram_case { "tenth_strike_seven_third_ball_unrecorded",
        { { 18, X, 0 }, { 19, 7, standing({ 1, 2, 3 }) }, { 20, 2, none } },
        { { 9, all_down }, { 10, "1110000000" } },
        { { 9, all_down }, { 10, "2222222222" } } },
    Diagram_case { "open_frame_second_ball_unrecorded",
        { { 0, 9, standing({ 2 }) }, { 1, E, none } },
        { { 0, "0100000000" } },
        { { 0, "2222222222" } } },
    Diagram_case { "second_ball_pin_that_fell_to_the_first",
        { { 0, 9, standing({ 1 }) }, { 1, 0, standing({ 1, 2 }) } },
        { { 0, "2000000000" } },
        { { 0, "2200000000" } } }),
    [](const ::testing::TestParamInfo<Diagram_case> &info) { return std::string(info.param.name); });

TEST(PinDiagrams, balls_of_a_sheet)
{
    Score_rec sheet;
    sheet.reset_marks();
    sheet.mark_cd[0] = 8;
    sheet.pin_bits[0] = standing({ 7, 10 });
    sheet.mark_cd[20] = X;
    sheet.pin_bits[20] = 0;
    sheet.mark_cd[21] = 5;  // the parking slot holds no ball
    const BallPatterns balls = ballPatternsOf(sheet);
    EXPECT_EQ(balls.code[0], 8);
    EXPECT_EQ(balls.pins[0], 576);
    // A slot left as reset_marks leaves it reads as an empty ball with no pattern.
    EXPECT_EQ(balls.code[1], E);
    EXPECT_EQ(balls.pins[1], none);
    EXPECT_EQ(balls.code[20], X);
    EXPECT_EQ(balls.pins[20], 0);
}

TEST(PinDiagrams, balls_of_a_frame_row_by_field_position)
{
    // ID, 選手ID, 試合ID, ゲーム, then Flms11..Flms03 holding 0..20 and
    // pin11..pin03 holding 0, 10, .. 200.
    QVariantList row = { 77, 3, 12, 1 };
    // Ball k's code sits at index 4 + k and its pattern at 25 + k, so row[26] is ball 1's pattern.
    for (int k = 0; k < ball_count; ++k)
        row.append(k);
    for (int k = 0; k < ball_count; ++k)
        row.append(10 * k);
    row[4] = QVariant();   // Flms11 null
    row[5] = u"abc"_s;     // Flms12 unreadable
    row[26] = u"64"_s;     // pin12 as text
    const BallPatterns balls = ballPatternsOfFrameRow(row);
    // A null or unreadable code reads as empty, while a pattern given as numeric text is read as
    // its number.
    EXPECT_EQ(balls.code[0], E);
    EXPECT_EQ(balls.code[1], E);
    EXPECT_EQ(balls.pins[1], 64);
    for (int k = 2; k < ball_count; ++k) {
        EXPECT_EQ(balls.code[std::size_t(k)], k) << "ball " << k;
        EXPECT_EQ(balls.pins[std::size_t(k)], 10 * k) << "ball " << k;
    }

    // A short row: the missing fields read as empty balls without patterns.
    const BallPatterns cut = ballPatternsOfFrameRow(row.mid(0, 26));
    EXPECT_EQ(cut.code[20], 20);
    EXPECT_EQ(cut.pins[0], 0);
    EXPECT_EQ(cut.pins[1], none);
    // An empty row gives the same as a default BallPatterns.
    EXPECT_EQ(ballPatternsOfFrameRow({}), BallPatterns());
}

} // namespace
