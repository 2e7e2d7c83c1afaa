#include "stats/game_delete.h"

#include "store/database.h"
#include "store/transaction.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace stats {

int deleteStoredGames(store::Database &db, const QList<std::int64_t> &ids)
{
    store::Transaction t(db);
    int n = 0;
    QList<std::int64_t> matches;
    QSet<std::int64_t> seen;
    // A few hundred games a statement: the IDs are numbers, written into the
    // statement as they are.
    constexpr qsizetype kChunk = 500;
    for (qsizetype from = 0; from < ids.size(); from += kChunk) {
        QStringList chunk;
        for (qsizetype i = from; i < std::min(ids.size(), from + kChunk); ++i)
            chunk << QString::number(ids.at(i));
        const QString in = u" IN ("_s + chunk.join(u',') + u')';
        for (const QVariantList &r : db.select(u"SELECT DISTINCT 試合ID FROM データ項目 WHERE ID"_s + in)) {
            const std::int64_t match = r.value(0).toLongLong();
            if (!seen.contains(match)) {
                seen.insert(match);
                matches << match;
            }
        }
        // The delete triggers take the マーク and フレーム rows and keep the
        // per-match totals; the other two deletes clear rows left without
        // their データ項目 row.
        db.exec(u"DELETE FROM データ項目 WHERE ID"_s + in);
        n += db.changes();
        db.exec(u"DELETE FROM マーク WHERE ID"_s + in);
        db.exec(u"DELETE FROM フレーム WHERE ID"_s + in);
    }
    for (std::int64_t match : matches)
        db.exec(u"DELETE FROM 試合 WHERE 試合ID = ? AND NOT EXISTS (SELECT 1 FROM データ項目 WHERE 試合ID = ?)"_s,
                { qint64(match), qint64(match) });
    t.commit();
    return n;
}

} // namespace stats
