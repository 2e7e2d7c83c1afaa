/*
 * Builds a scoring::Night for the tests from Bowler records, whose games are written as ten
 * space-separated frames of ball marks. Each game is typed onto the sheet screen, mark by mark,
 * the way score entry would. Splits are set afterwards on their slots, and the sheet is then
 * calculated by the scoring code. Invalid marks, frame counts or sheets that fail to calculate
 * throw. hand_over passes the finished night through scoring::ANA.
 */
#include "night_fixture.h"

#include "scoring/mark_code.h"
#include "scoring/mark_texts.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace results_ui_test {

namespace {

// Maps one mark to its code: X, /, -, G and F get their own codes, and the digits 1 to 9 get their
// pin count (for example, '7' gives 7). Any other character throws.
int codeOf(QChar c)
{
    if (c == u'X')
        return scoring::code_strike;
    if (c == u'/')
        return scoring::code_spare;
    if (c == u'-')
        return scoring::code_miss;
    if (c == u'G')
        return scoring::code_gutter;
    if (c == u'F')
        return scoring::code_foul;
    if (c >= u'1' && c <= u'9')
        return c.unicode() - u'0';
    throw std::invalid_argument("not a ball");
}

// Enters one game on the sheet on screen and calculates it.
void enter(scoring::Night &night, const scoring::Mark_texts &marks, const QString &game)
{
    // Clears the screen left by the previous game before entering this one.
    night.screen = scoring::Sheet_screen();
    const QStringList frames = game.split(u' ', Qt::SkipEmptyParts);
    // Anything but exactly ten frames is rejected.
    if (frames.size() != scoring::frame_count)
        throw std::invalid_argument("a game has ten frames");
    std::vector<int> splits;
    for (int f = 0; f < scoring::frame_count; ++f) {
        // Each frame starts at slot 2 × f; the tenth frame's third ball takes the slot after its
        // second.
        int slot = 2 * f;
        for (const QChar c : frames[f]) {
            if (c == u's') {
                // An "s" marks the ball just entered, now at slot − 1, as a split; splits are
                // applied after all the balls are in.
                splits.push_back(slot - 1);
                continue;
            }
            const int code = codeOf(c);
            night.cur_sheet().mark_cd[std::size_t(slot)] = std::uint8_t(code);
            // As score entry marks a ball it was given; the calculation
            // turns strikes, spares and fouls into their own kinds.
            night.cur_sheet().mark_kind[std::size_t(slot)] = scoring::kind_plain;
            night.screen.Txt_MARK[std::size_t(slot)] = marks.caption(code);
            // In frames 1..9 a strike leaves the second slot empty.
            slot += (code == scoring::code_strike && f < 9) ? 2 : 1;
        }
    }
    // Cmd_spl acts on cur_slot, so each split's slot is selected before the call.
    for (int slot : splits) {
        night.cur_slot = slot;
        night.Cmd_spl();
    }
    // Any outcome other than done means the fixture's game string is wrong, so it throws.
    if (night.Cmd_KEISAN(marks) != scoring::Calc_result::done)
        throw std::logic_error("the fixture sheet does not calculate");
}

} // namespace

scoring::Night make_night(const std::vector<Bowler> &bowlers, int max_game)
{
    // max_game is the last game index, and sheets 0 to max_game are all prepared.
    scoring::Night night(max_game);
    night.INIT();
    const scoring::Mark_texts marks;
    for (int s = 0; s < int(bowlers.size()); ++s) {
        const Bowler &b = bowlers[std::size_t(s)];
        night.sen_id[s] = b.id;
        // The name is fitted to the record's fixed form.
        night.sen_name[s] = scoring::Score_rec::fixed_name(b.name);
        night.sen_hcp[s] = b.hcp;
        // Every sheet, bowled or not, gets the name, the handicap, venue 2 and the date
        // 2024-05-10, which is the date in the result file's heading.
        for (int g = 0; g <= max_game; ++g) {
            scoring::Score_rec &sheet = night.score_tbl(s, g);
            sheet.set_sen_name(b.name);
            sheet.hcp = b.hcp;
            sheet.kaijo_id = 2;
            sheet.yy = 2024;
            sheet.mm = 5;
            sheet.dd = 10;
            // Games missing from the list or given as empty strings leave the sheet unbowled.
            if (g >= b.games.size() || b.games[g].isEmpty())
                continue;
            night.cur_sen = s;
            night.cur_game = g;
            enter(night, marks, b.games[g]);
        }
    }
    // The cursor goes back to the first player's first game.
    night.cur_sen = 0;
    night.cur_game = 0;
    return night;
}

// Builds the night and returns its analysed data in one step.
scoring::Ana_data hand_over(const std::vector<Bowler> &bowlers, int max_game)
{
    return scoring::ANA(make_night(bowlers, max_game));
}

} // namespace results_ui_test
