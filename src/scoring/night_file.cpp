/*
 * Merges the seats of a loaded night file into a Night as new seats appended after last_sen. apply
 * raises the game count when the file has more games, adds seats in blocks of six, and marks every
 * added seat as unnamed with id and handicap -1. It then copies each file seat's id and sheets
 * into those seats, taking name and handicap from the seat's first sheet.
 */
#include "scoring/night_file.h"

#include "scoring/night.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace scoring {

int Night_file::seats_added() const
{
    const auto count = int(seats.size());
    // Rounds up to a whole block of six: 7 seats give (7 + 5) / 6 * 6 = 12, and 0 seats give 0.
    return count <= 0 ? 0 : (count + 5) / 6 * 6;
}

QString Night_file::unnamed_seat_text()
{
    return u"選手名未入力"_s;
}

int Night_file::apply(Night &night) const
{
    // Taken before resize_seats moves last_sen, so it indexes the first added seat and is what the
    // caller gets back.
    const int first = night.last_sen + 1;
    // Games are only raised here, never lowered.
    if (game_count - 1 > night.max_game()) night.resize_games(game_count - 1);
    night.resize_seats(night.last_sen + seats_added());

    for (int s = first; s <= night.last_sen; ++s) {
        night.sen_id[s] = -1;
        night.sen_name[s] = unnamed_seat_text();
        night.sen_hcp[s] = -1;
    }

    // The pocket edition holds no venue or date: those of the night's first sheet.
    const Score_rec stamp = night.score_tbl(0, 0);

    for (qsizetype i = 0; i < seats.size(); ++i) {
        const Night_file_seat &seat = seats[i];
        const int s = first + int(i);
        night.sen_id[s] = seat.sen_id;
        // A file seat's games beyond max_game + 1 are dropped.
        const qsizetype games = std::min<qsizetype>(seat.games.size(), night.max_game() + 1);
        for (qsizetype g = 0; g < games; ++g) {
            Score_rec &sheet = night.score_tbl(s, int(g));
            sheet = seat.games[g];
            if (layout == Night_file_layout::pocket) {
                sheet.kaijo_id = stamp.kaijo_id;
                sheet.yy = stamp.yy;
                sheet.mm = stamp.mm;
                sheet.dd = stamp.dd;
            }
        }
        // Read back from sheet 0 after the copy, so a file seat with no games takes whatever that
        // sheet held after resize_seats.
        night.sen_name[s] = night.score_tbl(s, 0).sen_name;
        night.sen_hcp[s] = night.score_tbl(s, 0).hcp;
    }
    return first;
}

} // namespace scoring
