#pragma once

#include "store/jet_sql.h"

#include <QString>

#include <cstdint>

namespace stats {

// The standings over the games a condition picks (Jet dialect): per player
// his name, games, win points, upper finishes and rate, pins and average,
// strikes and spares with their rates, best first (win points, then
// average). `condition` is the text of the WHERE clause, e.g.
// "(((試合.試合ID) Between 1 And 5 ))". The season statistics, the season
// results page and the flash report read their tables with it.
store::JetSql standingsSql(const QString &condition);

// The standings over the matches first…last by 試合ID.
store::JetSql matchRangeStandingsSql(std::int64_t first, std::int64_t last);

} // namespace stats
