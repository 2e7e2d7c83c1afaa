#pragma once

#include <QString>

#include <cstdint>

namespace stats {

// The values of one listed game that the record sentence of the personal
// records reads.
struct KojinGame
{
    std::int64_t points = 0;   // 優Ｐ
    QString placing;           // 入賞, as stored (blank-padded)
    std::int64_t scratch = 0;  // S10
    std::int64_t total = 0;    // 競技点
    std::int64_t strikes = 0;  // ST
    std::int64_t spares = 0;   // SP
};

// The record sentence of a game at position n (1-based) of the list of a
// category 0..7; allPlayers and name matter for category 5 (the day's best
// game) only. A line break inside the sentence is "\n". Numbers are plain
// digits; the placing is shown without its blank padding. An unknown
// category gives an empty text.
QString kojinSentence(int category, int n, const KojinGame &game, bool allPlayers, const QString &name);

} // namespace stats
