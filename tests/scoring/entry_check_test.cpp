/*
 * Checks the report that entry_check_text builds for a night: which sheets are left half-entered,
 * and which seats without a player have marks in them. Each test paints a sheet's 21 ball slots
 * from a one-character-per-slot picture with draw, then compares the whole report. The expected
 * texts show the rules the report keeps. Names are cut to five characters, game and seat numbers
 * count from 1 with a space before them, each player's line has a blank line before it, and a
 * fixed sentence stands in when nothing is found.
 */
#include "scoring/entry_check.h"
#include "scoring/night.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;
using namespace scoring;

namespace {

// The whole report whenever no sheet is found half-entered.
const QString nothing_half_entered = u"入力途中のゲームはありません。"_s;

// Mark codes of slots 0..20 from a picture of the sheet: 'X' strike, '/'
// spare, '-' miss, 'G' gutter, 'F' foul, '1'..'9' pins, '.' empty.
void draw(Score_rec &s, std::string_view balls)
{
    // A picture must cover exactly slots 0..20; any other length fails the test, prints the
    // picture and leaves draw before the sheet is touched.
    ASSERT_EQ(balls.size(), 21u) << balls;
    for (std::size_t k = 0; k < balls.size(); ++k) {
        const char c = balls[k];
        std::uint8_t code = code_empty;
        switch (c) {
        case 'X': code = code_strike; break;
        case '/': code = code_spare; break;
        case '-': code = code_miss; break;
        case 'G': code = code_gutter; break;
        case 'F': code = code_foul; break;
        case '.': code = code_empty; break;
        // Any other character is read as a digit, so '7' gives code 7.
        default: code = std::uint8_t(c - '0'); break;
        }
        s.mark_cd[k] = code;
    }
}

// Seats 0..2: a player with a long name, an empty seat, a second player.
struct Check_night
{
    // Night{3} holds games 0..3, which is why a sheet at game index 3 is reported as game 4.
    Night night{3};

    Check_night()
    {
        // This gives seats 0..2 with last_sen 2; INIT then empties the marks of those seats.
        night.resize_seats(2);
        night.INIT();
        // ID -1 marks seat 1 as having no player.
        night.sen_id = {101, -1, 102};
        night.sen_name = {u"佐々木小次郎    "_s, u"選手名未入力    "_s, u"山田      "_s};
    }
    Score_rec &sheet(int seat, int game) { return night.score_tbl(seat, game); }
};

struct Player_case
{
    const char *name;
    std::string_view balls;
    bool reported;
};

// The cases show where the check looks. An untouched sheet and finished games pass, while a sheet
// with any mark but an unfinished frame 10 or a skipped frame is reported. A missing second ball
// inside an earlier frame is not reported.
TEST(EntryCheck, PlayerSheets)
{
    const std::vector<Player_case> cases = {
        {"untouched", ".....................", false},
        {"only frame 1", "54...................", true},
        {"only a strike in frame 1", "X....................", true},
        {"X 5 3 in frame 10", "9-9-9-9-9-9-9-9-9-X53", false},
        {"X 5 and slot 20 empty", "9-9-9-9-9-9-9-9-9-X5.", true},
        {"6 3 and slot 20 empty", "9-9-9-9-9-9-9-9-9-63.", false},
        {"spare in 19 and slot 20 empty", "9-9-9-9-9-9-9-9-9-6/.", true},
        {"spare in 19 with its third ball", "9-9-9-9-9-9-9-9-9-6/8", false},
        {"perfect game", "X.X.X.X.X.X.X.X.X.XXX", false},
        {"strikes up to frame 10's first ball", "X.X.X.X.X.X.X.X.X.X..", true},
        {"frame 5 left out", "9-9-9-9-..9-9-9-9-63.", true},
        {"gutters, misses and fouls", "G-F/G-F-G-F/GG--GGG-.", false},
        {"frame 10 not started", "9-9-9-9-9-9-9-9-9-...", true},
        {"open frame 3 without its second ball is not seen", "9-9-9.9-9-9-9-9-9-63.", false},
    };
    for (const Player_case &c : cases) {
        Check_night n;
        draw(n.sheet(0, 0), c.balls);
        // Only seat 0, game 0 is drawn, so a report names that player, cut to 佐々木小次, and game 1.
        const QString expected = c.reported ? u"\r\n佐々木小次選手の 第 1ゲームが、入力途中です。\r\n"_s : nothing_half_entered;
        EXPECT_EQ(entry_check_text(n.night), expected) << c.name;
    }
}

TEST(EntryCheck, NothingToReport)
{
    Check_night n;
    EXPECT_EQ(entry_check_text(n.night), nothing_half_entered);
}

TEST(EntryCheck, MarksInAnEmptySeatGiveBothLines)
{
    Check_night n;
    // Marks at game index 1 of seat 1 give the no-player line with seat number 2, and also a
    // half-entered line for the placeholder name.
    draw(n.sheet(1, 1), "....72..5............");
    EXPECT_EQ(entry_check_text(n.night),
              u"選手名が入っていないのに入力しているところがあります。　 2ゲーム目の第 2番目です。\r\n"
              u"選手名未入選手の 第 2ゲームが、入力途中です。\r\n"_s);
}

TEST(EntryCheck, EmptySeatFullGameIsReportedOnce)
{
    Check_night n;
    // A perfect game in a seat with no player still gets both lines, and the no-player line
    // appears once, not once per marked slot.
    draw(n.sheet(1, 0), "X.X.X.X.X.X.X.X.X.XXX");
    EXPECT_EQ(entry_check_text(n.night),
              u"選手名が入っていないのに入力しているところがあります。　 1ゲーム目の第 2番目です。\r\n"
              u"選手名未入選手の 第 1ゲームが、入力途中です。\r\n"_s);
}

TEST(EntryCheck, EmptySeatSlot20IsNotLookedAt)
{
    Check_night n;
    // A mark only in slot 20 of a seat without a player produces no line, so that scan stops
    // before slot 20.
    draw(n.sheet(1, 0), "....................5");
    EXPECT_EQ(entry_check_text(n.night), nothing_half_entered);
}

TEST(EntryCheck, GamesOuterSeatsInnerWithStrNumbers)
{
    Check_night n;
    // Growing to seats 0..11 and calling INIT again empties the new seats' sheets; seat 10 is left
    // with no player and no name.
    n.night.resize_seats(11);
    n.night.sen_id[11] = 112;
    n.night.sen_name[11] = u"田中"_s;
    n.night.INIT();
    draw(n.sheet(0, 3), "7/...................");
    draw(n.sheet(2, 0), "9-9-.................");
    draw(n.sheet(11, 3), "X....................");
    draw(n.sheet(10, 0), "3....................");  // seat 11, no player
    draw(n.sheet(0, 0), "9-9-9-9-9-9-9-9-9-63.");  // complete
    // Games form the outer loop and seats the inner one: game 1 gives seats 2 then 10, and game 4
    // gives seats 0 then 11. The complete sheet of seat 0, game 1 is not named, and seat 10's line
    // has an empty name.
    EXPECT_EQ(entry_check_text(n.night),
              u"\r\n山田   選手の 第 1ゲームが、入力途中です。\r\n"
              u"選手名が入っていないのに入力しているところがあります。　 1ゲーム目の第 11番目です。\r\n"
              u"選手の 第 1ゲームが、入力途中です。\r\n"
              u"\r\n佐々木小次選手の 第 4ゲームが、入力途中です。\r\n"
              u"\r\n田中選手の 第 4ゲームが、入力途中です。\r\n"_s);
}

TEST(EntryCheck, SeatsAfterLastSenAreNotLookedAt)
{
    Check_night n;
    n.night.resize_seats(3);
    n.night.sen_id[3] = 104;
    n.night.INIT();
    draw(n.sheet(3, 0), "54...................");
    // last_sen is lowered after drawing, so the marked seat 3 lies beyond it and is skipped.
    n.night.last_sen = 2;
    EXPECT_EQ(entry_check_text(n.night), nothing_half_entered);
}

} // namespace
