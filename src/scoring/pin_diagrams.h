#pragma once

#include "scoring/score_rec.h"

#include <QVariantList>

#include <array>
#include <cstdint>

// The twelve small pin diagrams of a game, Pct_flame(0..11): pictures 0..9
// are frames 1..10, picture 10 the second rack of frame 10 and picture 11
// its third rack. Two rules give them: the score entry screen's, from the
// sheet being entered, and the stored game's, from its row of table
// フレーム, which the scorebook and the personal records show. They differ
// after two strikes in frame 10 without a pattern on ball 19 (entered as
// marks), and on patterns the entry screen does not leave (unrecorded
// second balls, second-ball pins that had fallen to the first).
namespace scoring {

// What one small pin shows. The values are the pin keypad's per-pin states
// (pin_stat), so a state picks the colour pin1_color + state.
enum class PinState : std::int8_t {
    Unrecorded = -1,  // no pattern recorded: grey
    Down = 0,         // knocked down by the rack's first ball: pin1_color
    StoodFirst = 1,   // standing after the first ball: pin2_color
    StoodBoth = 2,    // standing after both balls of the rack: pin3_color
};

inline constexpr int ball_count = last_ball_slot + 1;  // slots 0..20
inline constexpr int diagram_count = 12;

using PinDiagram = std::array<PinState, 10>;  // pins 1..10
using PinDiagrams = std::array<PinDiagram, diagram_count>;

// Mark code and standing-pin pattern of each ball 0..20 of one game.
struct BallPatterns {
    std::array<int, ball_count> code;
    std::array<std::int32_t, ball_count> pins;

    // Every ball empty (code_empty) without a pattern (no_pattern).
    BallPatterns();
    bool operator==(const BallPatterns &) const = default;
};

BallPatterns ballPatternsOf(const Score_rec &sheet);

// The balls of a row of table フレーム given as its field values in stored
// order: ID, 選手ID, 試合ID, ゲーム, Flms11 .. Flms03 (ordinals 4..24), pin11 ..
// pin03 (25..45). A missing, null or unreadable field reads as an empty ball
// or no pattern.
BallPatterns ballPatternsOfFrameRow(const QVariantList &fields);

// The entry screen's diagrams of a sheet. Pictures 0..9 with a first-ball
// pattern: pins not in it Down, pins in it StoodFirst, or StoodBoth when also
// in a recorded second-ball pattern of a rack that is not a strike. Picture
// 10 after a strike on ball 18: the rack of balls 19 and 20, or after a
// second strike all ten Down, patterns or not, with picture 11 showing ball
// 20's pattern;
// after a spare on ball 19: ball 20's pattern.
PinDiagrams entryPinDiagrams(const BallPatterns &balls);

// The diagrams of a stored game. Pictures 0..9 as the entry screen draws
// them, except that a second-ball pattern is taken bit by bit without
// looking at the first: every pin whose bit it holds is StoodBoth, and an
// unrecorded pattern (-1) holds every bit. Picture 10 is drawn only when ball
// 19 has a pattern: after a strike on ball 18 the rack of balls 19 and 20
// (ball 20's bits as StoodBoth), or after a second strike all ten Down with
// picture 11 showing ball 20's bits; it stays grey when ball 18 is empty.
// After a spare on ball 19 with a pattern on ball 20, picture 10 shows that
// pattern.
PinDiagrams storedPinDiagrams(const BallPatterns &balls);

} // namespace scoring
