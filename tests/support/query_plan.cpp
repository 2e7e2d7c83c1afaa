/*
 * Prefixes the store's rewrite of the Jet text with EXPLAIN QUERY PLAN and keeps each row's detail
 * column, in order.
 */
#include "support/query_plan.h"

#include "store/database.h"

using namespace Qt::StringLiterals;

namespace support {

QStringList queryPlan(const store::Database &db, const store::JetSql &jetSql)
{
    QStringList steps;
    for (const QVariantList &r : db.select(u"EXPLAIN QUERY PLAN "_s + db.rewrite(jetSql)))
        steps << r.at(3).toString();
    return steps;
}

} // namespace support
