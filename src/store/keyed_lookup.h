#pragma once

#include "store/field_value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

struct sqlite3;

namespace store {

class Database;
class Statement;

// The fields of one row read by key. Names match as a recordset's fields do:
// the exact spelling first, then without regard to case or width ("優p"
// finds "優Ｐ"); ordinals follow the stored order.
class KeyedRow
{
public:
    KeyedRow(QStringList names, QVariantList values);

    int fieldCount() const { return int(m_names.size()); }
    QStringList fieldNames() const { return m_names; }
    // Ordinal of a field; -1 when none.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // Raise store::Error for a field the row does not have.
    QVariant value(const QString &name) const;
    QVariant value(int ordinal) const;

private:
    QStringList m_names;
    QStringList m_folded;
    QVariantList m_values;
};

// One row of a table or saved query read by its key with a SELECT on bound
// values ("SELECT * FROM フレーム WHERE ID = ?"), which an index answers at
// once, where a recordset's findFirst tests row after row. The statement is
// prepared once and bound again for every look-up, so a screen can keep one
// for the rows it reads again and again. Table, view and key field names are
// found without regard to case or width ("ﾌﾚｰﾑ" finds "フレーム"); the values
// come as a recordset gives them (dates as QDate). Failures raise
// store::Error. Must not outlive the database.
class KeyedLookup
{
public:
    KeyedLookup(Database &db, const QString &source, const QStringList &keyFields);
    ~KeyedLookup();
    KeyedLookup(const KeyedLookup &) = delete;
    KeyedLookup &operator=(const KeyedLookup &) = delete;

    // The row whose key fields equal keyValues (in the order of keyFields);
    // nothing when no row has them. A null value matches no row. When
    // several rows have the key, the first one SQLite finds.
    std::optional<KeyedRow> find(const QVariantList &keyValues);
    std::optional<KeyedRow> find(const QVariant &keyValue) { return find(QVariantList{keyValue}); }

    // The names as stored.
    QString source() const { return m_source; }
    QStringList keyFields() const { return m_keys; }

private:
    Database &m_db;
    QString m_source;
    QStringList m_keys;
    QString m_sql;
    std::unique_ptr<Statement> m_statement;
};

// One look-up by a single key field, without keeping the statement.
std::optional<KeyedRow> lookupRow(Database &db, const QString &source, const QString &keyField,
                                  const QVariant &keyValue);

} // namespace store
