#pragma once

#include "store/jet_sql.h"

#include <QStringList>

namespace store {
class Database;
}

namespace support {

// The steps of SQLite's plan (EXPLAIN QUERY PLAN, the detail column) for a
// Jet text as the store rewrites it.
QStringList queryPlan(const store::Database &db, const store::JetSql &jetSql);

} // namespace support
