/*
 * Builds a season's points race. pointRace takes the first n rows of シーズン成績２ as the players and
 * the highest match number as M. It sums each player's win points per match from one grouped
 * query, then turns those sums into running totals with index 0 as the zero start. maxTotal reads
 * the last running total of each player.
 */
#include "stats/point_race.h"

#include "store/database.h"
#include "store/recordset.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace stats {

std::int64_t PointRace::maxTotal() const
{
    std::int64_t best = 0;
    for (const QList<std::int64_t> &t : totals) {
        if (!t.isEmpty())
            best = std::max(best, t.last());
    }
    return best;
}

PointRace pointRace(store::Database &db, std::int64_t season, int n)
{
    PointRace race;
    race.season = season;
    // With n of zero or less the race has no players, M stays 0 and the totals are empty.
    if (n <= 0)
        return race;

    // The players: the first n rows of the season's statistics, in their order.
    store::Recordset rows(db,
        store::JetSql(u"SELECT * FROM シーズン成績２ WHERE シーズンID ="_s + QString::number(season)),
        store::RecordsetType::Snapshot);
    for (; !rows.eof() && race.players() < n; rows.moveNext()) {
        race.playerIds << rows.value(u"選手ID"_s).toLongLong();
        race.names << rows.value(u"選手名"_s).toString();
    }
    if (race.playerIds.isEmpty())
        return race;

    // A season without matches makes MAX() NULL, which reads as 0 here; the clamp below keeps a
    // negative value from sizing the lists.
    race.matches = int(db.scalar(u"SELECT MAX(試合) FROM 試合 WHERE シーズンID = ?"_s, { qlonglong(season) }).toLongLong());
    race.matches = std::max(race.matches, 0);

    // Maps a player ID to its position in playerIds, so each grouped row lands in that player's
    // list.
    QHash<std::int64_t, int> column;
    for (int j = 0; j < race.players(); ++j)
        column.insert(race.playerIds[j], j);
    QList<QList<std::int64_t>> points(race.players(), QList<std::int64_t>(race.matches + 1, 0));

    // One row per player and match: the win points of the first game row
    // (lowest ID) with points, the bare column taken from the MIN() row.
    const QList<QVariantList> games = db.select(
        u"SELECT s.試合, d.選手ID, d.優Ｐ, MIN(d.ID) FROM データ項目 AS d"
        u" JOIN 試合 AS s ON s.試合ID = d.試合ID"
        u" WHERE s.シーズンID = ? AND d.優Ｐ > 0 GROUP BY d.試合ID, d.選手ID"_s,
        { qlonglong(season) });
    for (const QVariantList &g : games) {
        const int match = int(g[0].toLongLong());
        const auto j = column.constFind(g[1].toLongLong());
        // Rows of players outside the first n, or with a match number outside 1..M, are skipped.
        if (j == column.constEnd() || match < 1 || match > race.matches)
            continue;
        points[*j][match] += g[2].toLongLong();
    }
    // Prefix sums: points 0, 3, 0, 5 for matches 0..3 become 0, 3, 3, 8, so totals[j][i] is the
    // total after match i.
    for (QList<std::int64_t> &p : points) {
        for (int i = 1; i <= race.matches; ++i)
            p[i] += p[i - 1];
    }
    race.totals = std::move(points);
    return race;
}

std::int64_t highestSeason(store::Database &db)
{
    return db.scalar(u"SELECT MAX(シーズンID) FROM シーズン"_s).toLongLong();
}

} // namespace stats
