// SQLite SQL run on the open database, and the recordsets' share of it: the
// statements kept for reuse and the recordsets still reading rows.
#include "store/database.h"

#include "store/database_internals.h"
#include "store/recordset.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace store {

void Database::readingStarted(const Recordset *rs)
{
    if (!m_internals->reading.contains(rs))
        m_internals->reading.append(rs);
}

void Database::readingEnded(const Recordset *rs)
{
    m_internals->reading.removeOne(rs);
}

void Database::finishReading()
{
    // Each recordset leaves the list when its statement is done.
    const QList<const Recordset *> pending = m_internals->reading;
    for (const Recordset *rs : pending)
        rs->fetchAll();
}

std::unique_ptr<Statement> Database::takeStatement(const QString &sql)
{
    Internals &in = *m_internals;
    const int cookie = schemaCookie();
    if (cookie != in.keptCookie) {
        // Made for another schema: their columns may have changed.
        in.kept.clear();
        in.keptCookie = cookie;
    }
    for (auto it = in.kept.begin(); it != in.kept.end(); ++it)
        if (it->sql == sql) {
            std::unique_ptr<Statement> st = std::move(it->statement);
            in.kept.erase(it);
            return st;
        }
    auto st = std::make_unique<Statement>(m_db, sql);
    st->schemaVersion = cookie;
    return st;
}

void Database::keepStatement(std::unique_ptr<Statement> statement)
{
    Internals &in = *m_internals;
    if (!statement || !m_db || statement->connection() != m_db)
        return;
    // One made for an older schema than the kept ones is not kept; when the
    // schema has changed since they were made, the next take drops them all.
    if (statement->schemaVersion != in.keptCookie)
        return;
    try {
        statement->rebind({}); // done: no read left open
    } catch (const Error &) {
        return;
    }
    QString sql = statement->sql();
    in.kept.insert(in.kept.begin(), Internals::Kept{std::move(sql), std::move(statement)});
    if (in.kept.size() > Internals::kKeptStatements)
        in.kept.pop_back();
}

void Database::exec(const QString &sql, const QVariantList &values)
{
    Statement st(m_db, sql, values);
    if (!st.isReadOnly())
        finishReading();
    st.run();
}

QList<QVariantList> Database::select(const QString &sql, const QVariantList &values) const
{
    Statement st(m_db, sql, values);
    QList<QVariantList> rows;
    while (st.step())
        rows << st.row();
    return rows;
}

QVariant Database::scalar(const QString &sql, const QVariantList &values) const
{
    Statement st(m_db, sql, values);
    if (!st.step() || st.columnCount() == 0)
        return QVariant();
    return st.value(0);
}

qint64 Database::lastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

bool Database::inTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

} // namespace store
