// The names of the database: its tables and views found by folded name,
// their columns, the catalog for rewriting Jet SQL and the schema versions.
#include "store/database.h"

#include "store/database_internals.h"
#include "store/quote_name.h"
#include "store/schema.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace store {

int Database::schemaCookie() const
{
    if (!m_internals->cookie)
        m_internals->cookie = std::make_unique<Statement>(m_db, u"PRAGMA schema_version"_s);
    Statement &st = *m_internals->cookie;
    st.rebind({});
    const int version = st.step() ? st.value(0).toInt() : -1;
    st.rebind({}); // done: no statement left running
    return version;
}

namespace {

// Gives the names of one kind of sqlite_master entry, ordered by rowid, and leaves out names
// matching 'sqlite_%'.
QStringList namesOfType(const Database &db, const QString &type)
{
    QStringList names;
    const auto rows = db.select(
        u"SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY rowid"_s,
        {type});
    for (const QVariantList &r : rows)
        names << r.at(0).toString();
    return names;
}

} // namespace

QStringList Database::tableNames() const
{
    QStringList names = namesOfType(*this, u"table"_s);
    const QStringList kept = schema::keptTableNames();
    // The kept names are compared exactly as written here, not folded.
    names.removeIf([&kept](const QString &n) { return kept.contains(n); });
    return names;
}

QStringList Database::viewNames() const
{
    return namesOfType(*this, u"view"_s);
}

void Database::readNames() const
{
    Internals &in = *m_internals;
    (void)catalog(); // reads the schema version
    if (in.namesVersion == m_catalogVersion)
        return;
    in.tableByFold.clear();
    in.viewByFold.clear();
    for (const auto &[type, byFold] :
         {std::pair{u"table"_s, &in.tableByFold}, std::pair{u"view"_s, &in.viewByFold}})
        for (const QString &n : namesOfType(*this, type)) {
            const QString folded = text::foldName(n);
            // When two stored names fold alike, the one with the lower rowid stays. For example,
            // "ﾌﾚｰﾑ" and "フレーム" share one key.
            if (!byFold->contains(folded))
                byFold->insert(folded, n);
        }
    in.namesVersion = m_catalogVersion;
}

bool Database::hasTable(const QString &name) const
{
    readNames();
    return m_internals->tableByFold.contains(text::foldName(name));
}

bool Database::hasView(const QString &name) const
{
    readNames();
    return m_internals->viewByFold.contains(text::foldName(name));
}

QString Database::storedName(const QString &name) const
{
    readNames();
    const QString folded = text::foldName(name);
    const QString t = m_internals->tableByFold.value(folded);
    // A table wins over a view with the same folded name. The result is empty when neither exists.
    return t.isEmpty() ? m_internals->viewByFold.value(folded) : t;
}

QStringList Database::columnNames(const QString &tableOrView) const
{
    const QString stored = storedName(tableOrView);
    // An unknown name raises Error instead of giving an empty column list.
    if (stored.isEmpty())
        throw Error(u"テーブルまたはクエリがありません: "_s + tableOrView);
    QStringList cols;
    const auto rows = select(u"PRAGMA table_info("_s + quoteName(stored) + u")"_s);
    for (const QVariantList &r : rows)
        cols << r.at(1).toString();
    return cols;
}

const Catalog &Database::catalog() const
{
    const int version = schemaCookie();
    // The catalog is rebuilt only when the schema cookie differs from the version it was read
    // with.
    if (version != m_catalogVersion) {
        m_catalog = Catalog::fromDatabase(m_db);
        m_catalogVersion = version;
    }
    return m_catalog;
}

QString Database::rewrite(const JetSql &jetSql) const
{
    Internals &in = *m_internals;
    const Catalog &names = catalog();
    // Rewritten texts made against an older catalog are all dropped together.
    if (in.rewrittenVersion != m_catalogVersion) {
        in.rewritten.clear();
        in.rewrittenVersion = m_catalogVersion;
    }
    const auto it = in.rewritten.constFind(jetSql.text());
    if (it != in.rewritten.cend())
        return it.value();
    QString sql = store::toSqlite(jetSql.text(), names).trimmed();
    // Every trailing semicolon goes, so "SELECT 1;;" becomes "SELECT 1".
    while (sql.endsWith(u';'))
        sql.chop(1);
    // Once 256 texts are stored, newer ones are rewritten on every call but not kept.
    if (in.rewritten.size() < Internals::kRewritten) in.rewritten.insert(jetSql.text(), sql);
    return sql;
}

void Database::execJet(const JetSql &jetSql, const QVariantList &values)
{
    exec(rewrite(jetSql), values);
}

int Database::schemaVersion() const
{
    // A file whose user_version was never set reads as 0, and so does a missing row.
    return scalar(u"PRAGMA user_version"_s).toInt();
}

} // namespace store
