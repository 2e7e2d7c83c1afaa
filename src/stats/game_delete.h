#pragma once

#include <QList>

#include <cstdint>

namespace store {
class Database;
}

namespace stats {

// Deletes the stored games of ids (their rows in データ項目, マーク and
// フレーム) in one transaction, and with them every 試合 row left without a
// game, so that match setup can enter that match again. The per-match totals
// follow through the delete triggers. Returns the number of games deleted;
// raises store::Error when a statement fails, and then nothing is deleted.
int deleteStoredGames(store::Database &db, const QList<std::int64_t> &ids);

} // namespace stats
