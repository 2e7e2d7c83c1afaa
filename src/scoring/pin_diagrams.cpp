/*
 * Builds the twelve pin diagrams of a game from each ball's mark code and standing-pin bit
 * pattern. The balls come either from a Score_rec or from a frame-table row given as a field list.
 * Both diagram functions start with every picture Unrecorded and draw each rack whose first ball
 * has a pattern. The entry rule uses entryRack and the stored rule uses storedRack, and each
 * handles frame 10's extra racks in its own way. Bit n of a pattern is pin n + 1.
 */
#include "scoring/pin_diagrams.h"

namespace scoring {

namespace {

constexpr std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

constexpr int first_code_field = 4;  // Flms11
// The pin fields follow the 21 code fields, at 4 + 21 = 25.
constexpr int first_pin_field = first_code_field + ball_count;  // pin11

bool holds(std::int32_t pattern, int pin)
{
    // Example: pattern 5 (binary 101) holds pins 0 and 2, and -1 holds all of them.
    return (pattern >> pin) & 1;
}

PinDiagram filled(PinState state)
{
    PinDiagram d;
    d.fill(state);
    return d;
}

PinDiagrams allUnrecorded()
{
    PinDiagrams d;
    d.fill(filled(PinState::Unrecorded));
    return d;
}

// A rack's first-ball pattern: its pins StoodFirst, the others Down.
PinDiagram firstBall(std::int32_t pattern)
{
    PinDiagram d;
    for (int n = 0; n < 10; ++n)
        d[at(n)] = holds(pattern, n) ? PinState::StoodFirst : PinState::Down;
    return d;
}

// The entry screen's rack: a pin of the second-ball pattern is StoodBoth
// only when it stood after the first ball too and the pattern is recorded.
PinDiagram entryRack(std::int32_t first, std::int32_t second, bool strike)
{
    PinDiagram d = firstBall(first);
    // A strike has no second ball, and a negative (unrecorded) second pattern leaves only the
    // first-ball picture.
    if (strike || second < 0)
        return d;
    // Requiring the first-ball bit too ignores second-ball bits of pins that had already fallen.
    for (int n = 0; n < 10; ++n)
        if (holds(first, n) && holds(second, n))
            d[at(n)] = PinState::StoodBoth;
    return d;
}

// The stored game's rack: every bit of the second-ball pattern is StoodBoth,
// all ten for an unrecorded (-1) one.
PinDiagram storedRack(std::int32_t first, std::int32_t second, bool strike)
{
    PinDiagram d = firstBall(first);
    if (strike)
        return d;
    // Neither the first pattern nor the sign is checked, so a -1 second pattern turns all ten pins
    // StoodBoth, even those Down after the first ball.
    for (int n = 0; n < 10; ++n)
        if (holds(second, n))
            d[at(n)] = PinState::StoodBoth;
    return d;
}

int fieldInt(const QVariantList &fields, int ordinal, int missing)
{
    if (ordinal >= fields.size())
        return missing;
    const QVariant &v = fields.at(ordinal);
    bool ok = false;
    // ok stays false for a null field, so a null value gives missing, just as an unconvertible one
    // does.
    const int value = v.isNull() ? 0 : v.toInt(&ok);
    return ok ? value : missing;
}

} // namespace

BallPatterns::BallPatterns()
{
    code.fill(code_empty);
    pins.fill(no_pattern);
}

BallPatterns ballPatternsOf(const Score_rec &sheet)
{
    BallPatterns balls;
    for (int k = 0; k < ball_count; ++k) {
        balls.code[at(k)] = sheet.mark_cd[at(k)];
        balls.pins[at(k)] = sheet.pin_bits[at(k)];
    }
    return balls;
}

BallPatterns ballPatternsOfFrameRow(const QVariantList &fields)
{
    BallPatterns balls;
    for (int k = 0; k < ball_count; ++k) {
        balls.code[at(k)] = fieldInt(fields, first_code_field + k, code_empty);
        balls.pins[at(k)] = fieldInt(fields, first_pin_field + k, no_pattern);
    }
    return balls;
}

PinDiagrams entryPinDiagrams(const BallPatterns &balls)
{
    const auto code = [&balls](int k) { return balls.code[at(k)]; };
    const auto pins = [&balls](int k) { return balls.pins[at(k)]; };
    PinDiagrams d = allUnrecorded();
    for (int p = 0; p < frame_count; ++p)
        if (pins(2 * p) >= 0)
            d[at(p)] = entryRack(pins(2 * p), pins(2 * p + 1), code(2 * p) == code_strike);
    // After two strikes picture 10 is all Down whether or not ball 19 has a pattern, and picture
    // 11 appears only when ball 20 has one.
    if (code(18) == code_strike) {
        if (code(19) == code_strike) {
            d[10] = filled(PinState::Down);
            if (pins(20) >= 0)
                d[11] = firstBall(pins(20));
        } else if (pins(19) >= 0) {
            d[10] = entryRack(pins(19), pins(20), false);
        }
    } else if (code(19) == code_spare && pins(20) >= 0) {
        d[10] = firstBall(pins(20));
    }
    return d;
}

PinDiagrams storedPinDiagrams(const BallPatterns &balls)
{
    const auto code = [&balls](int k) { return balls.code[at(k)]; };
    const auto pins = [&balls](int k) { return balls.pins[at(k)]; };
    PinDiagrams d = allUnrecorded();
    for (int p = 0; p < frame_count; ++p)
        if (pins(2 * p) >= 0)
            d[at(p)] = storedRack(pins(2 * p), pins(2 * p + 1), code(2 * p) == code_strike);
    // Unlike the entry rule, picture 10 is drawn only when ball 19 has a pattern.
    if (pins(19) >= 0) {
        if (code(18) == code_strike) {
            if (code(19) != code_strike) {
                d[10] = storedRack(pins(19), pins(20), false);
            } else {
                d[10] = filled(PinState::Down);
                d[11] = firstBall(pins(20));
            }
        } else if (code(18) == code_empty) {
            d[10] = filled(PinState::Unrecorded);
        }
    }
    // This runs last, so it replaces any picture 10 drawn above.
    if (pins(20) >= 0 && code(19) == code_spare)
        d[10] = firstBall(pins(20));
    return d;
}

} // namespace scoring
