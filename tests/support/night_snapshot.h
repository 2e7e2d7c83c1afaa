/*
 * Copies a night's seat lists and every score sheet by value, so that two snapshots taken before
 * and after an action compare with the defaulted ==.
 */
#pragma once

#include "scoring/night.h"

#include <QList>
#include <QString>

namespace support {

// Every field a night keeps of its seats, for "nothing changed".
struct NightSnapshot
{
    int last_sen;
    int max_game;
    QList<int> sen_id;
    QList<QString> sen_name;
    QList<int> sen_hcp;
    QList<scoring::Score_rec> sheets;

    explicit NightSnapshot(const scoring::Night &n)
        : last_sen(n.last_sen)
        , max_game(n.max_game())
        , sen_id(n.sen_id)
        , sen_name(n.sen_name)
        , sen_hcp(n.sen_hcp)
    {
        // Both bounds are inclusive, and the sheets go in seat by seat, with each seat's games in
        // order.
        for (int s = 0; s <= n.score_tbl.seat_bound(); ++s)
            for (int g = 0; g <= n.score_tbl.game_bound(); ++g)
                sheets.append(n.score_tbl(s, g));
    }
    bool operator==(const NightSnapshot &) const = default;
};

} // namespace support
