// The editing of a recordset: rows added, changed and deleted through a
// table, a writable saved query, or a query's fields that come from tables.

#include "store/catalog.h"
#include "store/database.h"
#include "store/recordset.h"
#include "store/recordset_rows.h"
#include "store/saved_queries.h"
#include "store/statement.h"
#include "store/transaction.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace store {

namespace {

// "a" IS ? AND "b" IS ?: the row whose key columns hold the values (the
// values go to args).
QString keyWhere(const QStringList &columns, const QVariantList &values, QVariantList *args)
{
    QStringList terms;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        terms << quoteName(columns.at(i)) + u" IS ?"_s;
        *args << values.value(i);
    }
    return terms.join(u" AND "_s);
}

// INSERT of the named columns (each takes a ? argument); without a column
// the row takes its defaults where allowDefaults is true.
QString insertSql(const QString &table, const QStringList &columns, bool allowDefaults)
{
    if (columns.isEmpty() && allowDefaults)
        return u"INSERT INTO "_s + quoteName(table) + u" DEFAULT VALUES"_s;
    QStringList names;
    QStringList marks;
    for (const QString &c : columns) {
        names << quoteName(c);
        marks << u"?"_s;
    }
    return u"INSERT INTO "_s + quoteName(table) + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
        + marks.join(u", "_s) + u")"_s;
}

// UPDATE of the named columns (each takes a ? argument) of the rows of where.
QString updateSql(const QString &table, const QStringList &columns, const QString &where)
{
    QStringList sets;
    for (const QString &c : columns)
        sets << quoteName(c) + u" = ?"_s;
    return u"UPDATE "_s + quoteName(table) + u" SET "_s + sets.join(u", "_s) + u" WHERE "_s + where;
}

QVariant counterValue(Database &db, const QString &table)
{
    return db.scalar(u"SELECT seq FROM sqlite_sequence WHERE name = ?"_s, {table});
}

// Primary key columns of a table, from the catalog; empty when it has none
// declared or is no table.
QStringList primaryKey(const Database &db, const QString &table)
{
    const Catalog::Relation *r = db.catalog().relation(table);
    return r ? r->keys : QStringList();
}

// Whether the column is the table's one key and declared INTEGER (so that it
// is the rowid).
bool isIntegerPrimaryKey(const Database &db, const QString &table, const QString &column)
{
    const Catalog::Relation *r = db.catalog().relation(table);
    if (!r || r->keys != QStringList{column})
        return false;
    const qsizetype at = r->columns.indexOf(column);
    return at >= 0 && r->types.value(at).compare(u"INTEGER"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

bool Recordset::isUpdatable() const
{
    if (m_type == RecordsetType::Snapshot)
        return false;
    if (m_kind == SourceKind::Table || writableView(m_sourceName))
        return true;
    ensureColumns();
    for (const Column &c : m_columns)
        if (!c.originTable.isEmpty() && primaryKey(m_db, c.originTable).contains(c.originColumn))
            return true;
    return false;
}

void Recordset::addNew()
{
    // Adding to a table needs its fields only: the rows (the new one too)
    // are read when first needed, so storing into a large table stays quick.
    if (m_kind == SourceKind::Table)
        ensureColumns();
    else
        ensureLoaded();
    if (!isUpdatable())
        throw Error(u"このレコードセットは更新できません。"_s);
    m_buffer.clear();
    m_touched.clear();
    for (int i = 0; i < int(m_columns.size()); ++i) {
        m_buffer << QVariant();
        m_touched << false;
    }
    m_editMode = EditMode::Add;
}

void Recordset::edit()
{
    if (!isUpdatable())
        throw Error(u"このレコードセットは更新できません。"_s);
    m_buffer = currentValues();
    m_touched.clear();
    for (int i = 0; i < int(m_columns.size()); ++i)
        m_touched << false;
    m_editMode = EditMode::Edit;
}

void Recordset::cancelUpdate()
{
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_touched.clear();
}

void Recordset::update()
{
    if (m_editMode == EditMode::None)
        throw Error(u"AddNew または Edit を実行せずに Update を実行しました。"_s);
    // Every row is read before the database changes under the statement.
    if (m_loaded)
        fetchAll();
    if (m_editMode == EditMode::Add)
        writeInsert();
    else
        writeUpdate();
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_touched.clear();
}

void Recordset::touchedFields(QStringList *names, QVariantList *values) const
{
    for (int i = 0; i < int(m_columns.size()); ++i) {
        if (!m_touched.at(i))
            continue;
        *names << m_columns.at(i).name;
        *values << m_buffer.at(i);
    }
}

QString Recordset::sourceRowWhere(const QVariant &rowid, const QVariantList &values,
                                  QVariantList *args) const
{
    if (m_kind == SourceKind::Table) {
        *args << rowid;
        return u"rowid = ?"_s;
    }
    const WritableView *view = writableView(m_sourceName);
    QVariantList keyValues;
    for (const QString &k : view->keys)
        keyValues << values.value(fieldIndex(k));
    return keyWhere(view->keys, keyValues, args);
}

QVariantList Recordset::refetch(const QVariant &rowid, const QVariantList &values,
                                QVariant *newRowid) const
{
    if (m_kind != SourceKind::Table && !writableView(m_sourceName))
        return values;
    // The source's own SELECT (with the rowid of a table source).
    QVariantList args;
    const QString where = sourceRowWhere(rowid, values, &args);
    Statement st(m_db.handle(), m_baseSql + u" WHERE "_s + where + u" LIMIT 1"_s, args);
    if (!st.step())
        return values;
    QVariantList out;
    int k = 0;
    for (int i = 0; i < st.columnCount(); ++i) {
        if (st.columnName(i) == kRowidColumn) {
            if (newRowid)
                *newRowid = st.value(i);
            continue;
        }
        if (k < int(m_columns.size()))
            out << fromStoredValue(st.value(i), m_columns.at(k).kind);
        ++k;
    }
    return out.size() == values.size() ? out : values;
}

void Recordset::writeUpdate()
{
    const QVariantList rowValues = currentValues();
    const QVariant rowid = m_rows->list.at(m_pos).rowid;
    const Bookmark bookmark = m_rows->list.at(m_pos).bookmark;
    Transaction t(m_db);
    if (m_kind == SourceKind::Table || writableView(m_sourceName)) {
        QStringList names;
        QVariantList args;
        touchedFields(&names, &args);
        if (!names.isEmpty()) {
            const QString where = sourceRowWhere(rowid, rowValues, &args);
            m_db.exec(updateSql(m_sourceName, names, where), args);
        }
        QVariant newRowid = rowid;
        if (m_kind == SourceKind::Table) {
            // A changed whole-number key is the row's new rowid.
            for (int i = 0; i < int(m_columns.size()); ++i)
                if (m_touched.at(i)
                    && isIntegerPrimaryKey(m_db, m_sourceName, m_columns.at(i).name))
                    newRowid = m_buffer.at(i);
        }
        QVariant fetchedRowid = newRowid;
        m_rows->setValues(m_pos, refetch(newRowid, m_buffer, &fetchedRowid));
        m_rows->list[m_pos].rowid = fetchedRowid;
    } else {
        // Each changed field goes to the table it comes from, found there by
        // that table's key among the recordset's fields.
        QHash<QString, QList<int>> byTable;
        for (int i = 0; i < int(m_columns.size()); ++i) {
            if (!m_touched.at(i))
                continue;
            const Column &c = m_columns.at(i);
            if (c.originTable.isEmpty())
                throw Error(u"フィールドを更新できません: "_s + c.name);
            byTable[c.originTable] << i;
        }
        for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
            const QString refused = u"フィールドを更新できません: "_s
                + m_columns.at(it.value().first()).name;
            const QStringList keys = primaryKey(m_db, it.key());
            QVariantList keyValues;
            for (const QString &k : keys) {
                int at = -1;
                for (int i = 0; i < int(m_columns.size()) && at < 0; ++i)
                    if (m_columns.at(i).originTable == it.key() && m_columns.at(i).originColumn == k)
                        at = i;
                if (at < 0)
                    throw Error(refused);
                keyValues << rowValues.at(at);
            }
            if (keys.isEmpty())
                throw Error(refused);
            QStringList names;
            QVariantList args;
            for (int i : it.value()) {
                names << m_columns.at(i).originColumn;
                args << m_buffer.at(i);
            }
            const QString where = keyWhere(keys, keyValues, &args);
            m_db.exec(updateSql(it.key(), names, where), args);
        }
        m_rows->setValues(m_pos, m_buffer);
    }
    t.commit();
    m_lastModified = bookmark;
}

void Recordset::writeInsert()
{
    Rows::Row row;
    row.bookmark = m_rows->nextBookmark++;
    Transaction t(m_db);
    if (m_kind == SourceKind::Table || writableView(m_sourceName)) {
        const WritableView *view = writableView(m_sourceName);
        const QVariant counterBefore = view ? counterValue(m_db, view->counterTable) : QVariant();
        QStringList names;
        QVariantList args;
        touchedFields(&names, &args);
        m_db.exec(insertSql(m_sourceName, names, !view), args);
        if (view) {
            // The new row's counter, when the insertion took one.
            const QVariant counterAfter = counterValue(m_db, view->counterTable);
            const int at = fieldIndex(view->counterColumn);
            if (at >= 0 && counterAfter != counterBefore)
                m_buffer[at] = counterAfter;
            row.values = refetch({}, m_buffer, nullptr);
        } else {
            row.rowid = m_db.lastInsertId();
            QVariant fetchedRowid = row.rowid;
            row.values = refetch(row.rowid, m_buffer, &fetchedRowid);
            row.rowid = fetchedRowid;
        }
    } else {
        // The table of the first field that comes from one takes the row.
        QString table;
        for (const Column &c : m_columns)
            if (table.isEmpty() && !c.originTable.isEmpty())
                table = c.originTable;
        if (table.isEmpty())
            throw Error(u"このレコードセットには追加できません。"_s);
        QStringList names;
        QVariantList args;
        for (int i = 0; i < int(m_columns.size()); ++i) {
            const Column &c = m_columns.at(i);
            if (!m_touched.at(i))
                continue;
            if (c.originTable != table)
                throw Error(u"フィールドを更新できません: "_s + c.name);
            names << c.originColumn;
            args << m_buffer.at(i);
        }
        m_db.exec(insertSql(table, names, true), args);
        const qint64 rowid = m_db.lastInsertId();
        for (int i = 0; i < int(m_columns.size()); ++i) {
            const Column &c = m_columns.at(i);
            if (c.originTable == table && !m_touched.at(i)
                && isIntegerPrimaryKey(m_db, table, c.originColumn))
                m_buffer[i] = rowid;
        }
        row.values = m_buffer;
    }
    t.commit();
    if (m_loaded) {
        // The added row comes after every row of the source.
        fetchAll();
        m_lastModified = row.bookmark;
        m_rows->list.append(std::move(row));
    } else {
        m_lastModifiedRowid = row.rowid;
    }
}

void Recordset::deleteRecord()
{
    if (!isUpdatable())
        throw Error(u"このレコードセットは更新できません。"_s);
    if (m_editMode != EditMode::None)
        cancelUpdate();
    // Every row is read before the database changes under the statement.
    fetchAll();
    const QVariantList rowValues = currentValues();
    QString table;
    QString where;
    QVariantList args;
    if (m_kind == SourceKind::Table || writableView(m_sourceName)) {
        table = m_sourceName;
        where = sourceRowWhere(m_rows->list.at(m_pos).rowid, rowValues, &args);
    } else {
        // The row of the first field that is its table's key (the game row of
        // the scorebook, whose delete triggers take its marks and frames along).
        int at = -1;
        for (int i = 0; i < int(m_columns.size()) && at < 0; ++i) {
            const Column &c = m_columns.at(i);
            if (!c.originTable.isEmpty() && primaryKey(m_db, c.originTable) == QStringList{c.originColumn})
                at = i;
        }
        if (at < 0)
            throw Error(u"このレコードセットからは削除できません。"_s);
        const Column &c = m_columns.at(at);
        table = c.originTable;
        where = keyWhere({c.originColumn}, {rowValues.at(at)}, &args);
    }
    m_db.exec(u"DELETE FROM "_s + quoteName(table) + u" WHERE "_s + where, args);
    m_rows->forget(m_rows->list.at(m_pos).bookmark);
    m_rows->list.removeAt(m_pos);
    m_currentDeleted = true;
}

} // namespace store
