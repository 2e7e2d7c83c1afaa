#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace store {
class Database;
}

namespace stats {

// The win points of a season's leading players, match by match: the players
// are the first rows of the season's statistics (シーズン成績２, in its order),
// the matches are numbered by their match number in the season (a number
// without a stored match stays a match without points), and each total runs
// from 0 before the first match.
struct PointRace
{
    std::int64_t season = 0;
    QList<std::int64_t> playerIds; // P players, at most the number asked for
    QStringList names;             // their 選手名, in the same order
    int matches = 0;               // M: the largest match number of the season
    // totals[j][i]: player j's running total after match i (i = 0..M).
    QList<QList<std::int64_t>> totals;

    int players() const { return int(playerIds.size()); }
    // The largest final total of the players (Tmax); 0 without players.
    std::int64_t maxTotal() const;
};

// Reads the race of a season for its first n players. The points of a player
// in a match are those of his first game row there with 優Ｐ > 0 (one query for
// every game of the season). Raises store::Error when the database cannot be
// read.
PointRace pointRace(store::Database &db, std::int64_t season, int n);

// The highest シーズンID of table シーズン; 0 when there is none.
std::int64_t highestSeason(store::Database &db);

} // namespace stats
