#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace store {

// The names a database holds: every table and view with its columns, each in
// its stored spelling and order. Look-ups match without regard to letter case
// or character width (text::foldName), the way the program's SQL texts and
// field names expect.
class Catalog
{
public:
    struct Relation
    {
        QString name;
        QStringList columns;
        bool isView = false;
        // Declared type of each column, and a table's primary key columns in
        // column order (none for a view or a table keyed by its rowid alone).
        QStringList types = {};
        QStringList keys = {};
    };

    Catalog() = default;
    explicit Catalog(const QList<Relation> &relations);

    // Reads the tables and views of an open database (sqlite_master and
    // PRAGMA table_info, which also lists the columns of a view). Internal
    // sqlite_ tables are left out; a view whose columns cannot be read (its
    // definition no longer compiles) is listed without columns.
    static Catalog fromDatabase(sqlite3 *db);

    // Adds a relation, or replaces the one of the same (folded) name.
    void add(const Relation &relation);
    void add(const QString &name, const QStringList &columns, bool isView = false);

    const QList<Relation> &relations() const { return m_relations; }
    bool isEmpty() const { return m_relations.isEmpty(); }

    // The relation of that name (any case or width); null when there is none.
    // The pointer stays valid until the catalog is changed.
    const Relation *relation(const QString &name) const;
    // Stored spelling of a table or view name; empty when there is none.
    QString relationName(const QString &name) const;
    // Stored spelling of a column of a relation; empty when either is unknown.
    // A column spelt exactly as asked wins over one that only folds equal.
    QString columnName(const QString &relation, const QString &column) const;

    // A column of a list matched to its stored spelling the same way: the
    // exact spelling first, then one that only folds equal. Empty when none.
    static QString matchColumn(const QStringList &columns, const QString &name);

private:
    QList<Relation> m_relations;
    QHash<QString, qsizetype> m_index; // folded name -> position in m_relations
};

} // namespace store
