#pragma once

#include <QString>

#include <cstdint>

namespace config {

// The values the statistics views hand to the screens they open, kept for
// the whole run beside the match globals.
struct ViewGlobals {
    // The range the season statistics show and their HTML writer writes:
    // 0 all time, 1 one season, 2 a range of matches.
    std::uint8_t Seiseki_mode = 0;

    // The list a score card page is written from: the calling screen
    // ("Form_Score no Hyoji Score" or "Form_Kojin no Hyoji Score"), the
    // number of game records in its list and the bookmark of its current
    // record (store::Bookmark), to come back to after writing.
    QString card_caller;
    std::int32_t card_count = 0;
    std::int64_t card_bookmark = -1;

    // Personal records: the records shown are those of all players
    // (kojin_all, read by the personal analysis graph) and the player
    // choice is all players (kojin_all_sel). Score entry clears both when it
    // opens personal records for one player.
    bool kojin_all = true;
    bool kojin_all_sel = true;
};

} // namespace config
