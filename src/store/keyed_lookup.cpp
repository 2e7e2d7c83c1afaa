/*
 * KeyedRow holds one row's field names and values, with the folded form of each name computed once
 * so that look-ups by name can fall back to a match without regard to case or width. KeyedLookup
 * resolves the source and its key fields to their stored spelling when it is constructed and
 * builds a single parameterised SELECT with LIMIT 1. The statement is prepared on the first find
 * and bound again on later ones. lookupRow runs one look-up and discards the statement.
 */
#include "store/keyed_lookup.h"

#include "store/database.h"
#include "store/error.h"
#include "store/quote_name.h"
#include "store/statement.h"
#include "text/name_fold.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace store {

namespace {

// Ordinal of name among names (exact spelling first, then folded); -1 when none.
int matchName(const QStringList &names, const QStringList &folded, const QString &name)
{
    // The exact spelling wins, so of two names that fold alike the one typed exactly is chosen;
    // otherwise the first folded match in stored order.
    const int exact = int(names.indexOf(name));
    if (exact >= 0)
        return exact;
    return int(folded.indexOf(text::foldName(name)));
}

QStringList foldAll(const QStringList &names)
{
    QStringList folded;
    folded.reserve(names.size());
    for (const QString &n : names)
        folded << text::foldName(n);
    return folded;
}

[[noreturn]] void noSuchField(const QString &name)
{
    throw Error(u"コレクションにアイテムがありません: "_s + name);
}

} // namespace

KeyedRow::KeyedRow(QStringList names, QVariantList values)
    : m_names(std::move(names)), m_folded(foldAll(m_names)), m_values(std::move(values))
{
}

int KeyedRow::fieldIndex(const QString &name) const
{
    return matchName(m_names, m_folded, name);
}

QVariant KeyedRow::value(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        noSuchField(name);
    return m_values.at(i);
}

QVariant KeyedRow::value(int ordinal) const
{
    if (ordinal < 0 || ordinal >= int(m_values.size()))
        noSuchField(QString::number(ordinal));
    return m_values.at(ordinal);
}

KeyedLookup::KeyedLookup(Database &db, const QString &source, const QStringList &keyFields)
    : m_db(db)
{
    // Brackets are stripped only when they enclose the whole name, so "[フレーム]" resolves as フレーム.
    QString name = source.trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    m_source = db.storedName(name);
    if (m_source.isEmpty())
        throw Error(u"入力テーブルまたはクエリ '"_s + source + u"' が見つかりませんでした。"_s);
    if (keyFields.isEmpty())
        throw Error(u"キーのフィールドがありません: "_s + m_source);
    const QStringList columns = db.columnNames(m_source);
    const QStringList folded = foldAll(columns);
    QStringList terms;
    for (const QString &k : keyFields) {
        const int i = matchName(columns, folded, k);
        if (i < 0)
            noSuchField(k);
        // Keys keep the order of keyFields, so the terms' placeholders line up with keyValues in
        // find.
        m_keys << columns.at(i);
        terms << quoteName(columns.at(i)) + u" = ?"_s;
    }
    m_sql = u"SELECT * FROM "_s + quoteName(m_source) + u" WHERE "_s + terms.join(u" AND "_s)
        + u" LIMIT 1"_s;
}

KeyedLookup::~KeyedLookup() = default;

std::optional<KeyedRow> KeyedLookup::find(const QVariantList &keyValues)
{
    // One value is needed per placeholder; a short or long list is refused before anything is
    // bound.
    if (keyValues.size() != m_keys.size())
        throw Error(u"%1 values given for %2 key fields"_s.arg(keyValues.size()).arg(m_keys.size()),
                    m_sql, keyValues);
    // Prepared again when the database was opened again since.
    if (!m_statement || m_statement->connection() != m_db.handle())
        m_statement = std::make_unique<Statement>(m_db.handle(), m_sql, keyValues);
    else
        m_statement->rebind(keyValues);
    Statement &st = *m_statement;
    // No row yields an empty optional rather than an error.
    if (!st.step())
        return std::nullopt;
    QStringList names;
    QVariantList values;
    const int n = st.columnCount();
    names.reserve(n);
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
        names << st.columnName(i);
        // Each value is converted by its column's declared type, which is how dates come back as
        // QDate.
        values << fromStoredValue(st.value(i), fieldKindOf(st.columnDeclType(i)));
    }
    // Ends the read at once rather than at the next look-up.
    sqlite3_reset(st.handle());
    return KeyedRow(std::move(names), std::move(values));
}

std::optional<KeyedRow> lookupRow(Database &db, const QString &source, const QString &keyField,
                                  const QVariant &keyValue)
{
    KeyedLookup lookup(db, source, {keyField});
    // The statement is dropped with the KeyedLookup when this returns.
    return lookup.find(keyValue);
}

} // namespace store
