#include "store/catalog.h"

#include "store/quote_name.h"
#include "text/name_fold.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace store {

QString Catalog::matchColumn(const QStringList &columns, const QString &name)
{
    // An exact spelling wins. Otherwise the first column in stored order that folds equal is
    // returned, so of two columns folding alike the earlier one comes back.
    if (columns.contains(name))
        return name;
    const QString folded = text::foldName(name);
    for (const QString &c : columns) {
        if (text::foldName(c) == folded)
            return c;
    }
    return {};
}

namespace {

QString fromUtf8Column(sqlite3_stmt *st, int column)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    // A NULL column gives an empty string; the byte count sets the length of the UTF-8 text.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, column)) : QString();
}

} // namespace

Catalog::Catalog(const QList<Relation> &relations)
{
    for (const Relation &r : relations)
        add(r);
}

void Catalog::add(const Relation &relation)
{
    const QString key = text::foldName(relation.name);
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        // A replacement keeps the old position, so the order of relations() and the index entries
        // stay as they were.
        m_relations[*it] = relation;
    } else {
        // The index entry is inserted before the append, so size() is the position the new
        // relation takes.
        m_index.insert(key, m_relations.size());
        m_relations.append(relation);
    }
}

void Catalog::add(const QString &name, const QStringList &columns, bool isView)
{
    add(Relation{name, columns, isView});
}

const Catalog::Relation *Catalog::relation(const QString &name) const
{
    const auto it = m_index.constFind(text::foldName(name));
    return it == m_index.constEnd() ? nullptr : &m_relations[*it];
}

QString Catalog::relationName(const QString &name) const
{
    const Relation *r = relation(name);
    return r ? r->name : QString();
}

QString Catalog::columnName(const QString &relationName, const QString &column) const
{
    const Relation *r = relation(relationName);
    return r ? matchColumn(r->columns, column) : QString();
}

Catalog Catalog::fromDatabase(sqlite3 *db)
{
    Catalog catalog;
    if (!db)
        return catalog;

    QList<Relation> found;
    sqlite3_stmt *st = nullptr;
    const char *listSql = "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') "
                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid";
    if (sqlite3_prepare_v2(db, listSql, -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            found.append(Relation{fromUtf8Column(st, 0), {}, fromUtf8Column(st, 1) == u"view"_s});
    }
    // sqlite3_finalize accepts a null statement, so it also runs when prepare failed.
    sqlite3_finalize(st);

    for (Relation &r : found) {
        const QByteArray sql = (u"PRAGMA table_info("_s + quoteName(r.name) + u')').toUtf8();
        st = nullptr;
        // A view whose definition no longer compiles cannot list its columns;
        // it is still known by name.
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                // In table_info, column 1 is the name, 2 the declared type, and 5 the position in
                // the primary key, which is 0 for a column outside it.
                r.columns.append(fromUtf8Column(st, 1));
                r.types.append(fromUtf8Column(st, 2));
                if (sqlite3_column_int(st, 5) > 0)
                    r.keys.append(fromUtf8Column(st, 1));
            }
        }
        sqlite3_finalize(st);
        catalog.add(r);
    }
    return catalog;
}

} // namespace store
