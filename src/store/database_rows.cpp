// The rows written by field name: the prepared INSERT of each table and
// list of fields, and the three rows of a stored game.
#include "store/database.h"

#include "store/database_internals.h"
#include "store/quote_name.h"

using namespace Qt::StringLiterals;

namespace store {

qint64 Database::insertRow(const QString &table, const QVariantMap &fields)
{
    QList<FieldRef> refs;
    refs.reserve(fields.size());
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        refs.append({&it.key(), &it.value()});
    return insertRow(table, refs);
}

qint64 Database::insertRow(const QString &table, const QList<FieldRef> &fields)
{
    Internals &in = *m_internals;
    const int cookie = schemaCookie();
    if (cookie != in.insertsCookie) {
        in.inserts.clear();
        in.columns.clear();
        in.insertsCookie = cookie;
    }
    // One prepared INSERT per table and list of field names (a map's keys come
    // sorted, so the same fields give the same key), bound again each time.
    qsizetype length = table.size();
    for (const FieldRef &f : fields)
        length += 1 + f.first->size();
    QString key;
    key.reserve(length);
    key += table;
    QVariantList values;
    values.reserve(fields.size());
    for (const FieldRef &f : fields) {
        key += u'\x1f';
        key += *f.first;
        values << *f.second;
    }
    std::shared_ptr<Internals::Insert> &insert = in.inserts[key];
    if (!insert) {
        auto cols = in.columns.find(table);
        if (cols == in.columns.end())
            cols = in.columns.insert(table, columnNames(table));
        QStringList names;
        QStringList marks;
        for (const FieldRef &f : fields) {
            const QString &name = *f.first;
            QString col;
            const QString folded = in.fold(name);
            for (const QString &c : std::as_const(cols.value()))
                if (c == name || (col.isEmpty() && in.fold(c) == folded))
                    col = c;
            if (col.isEmpty()) {
                in.inserts.remove(key);
                throw Error(u"フィールドがありません: "_s + table + u"."_s + name);
            }
            names << quoteName(col);
            marks << u"?"_s;
        }
        const QString sql = names.isEmpty()
            ? u"INSERT INTO "_s + quoteName(table) + u" DEFAULT VALUES"_s
            : u"INSERT INTO "_s + quoteName(table) + u" ("_s + names.join(u", "_s)
                + u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
        auto made = std::make_shared<Internals::Insert>();
        try {
            made->statement = std::make_unique<Statement>(m_db, sql, values);
        } catch (const Error &) {
            in.inserts.remove(key);
            throw;
        }
        insert = made;
    } else {
        insert->statement->rebind(values);
    }
    finishReading();
    Statement &st = *insert->statement;
    st.run();
    return lastInsertId();
}

qint64 Database::insertGame(const QVariantMap &dataFields, const QVariantMap &markFields,
                            const QVariantMap &frameFields)
{
    Internals &in = *m_internals;
    Transaction t(*this);
    const qint64 id = insertRow(u"データ項目"_s, dataFields);

    // The game's identity, copied into the other two rows where missing.
    static const QString keys[] = {u"選手ID"_s, u"試合ID"_s, u"ｹﾞｰﾑ"_s};
    constexpr int keyCount = int(std::size(keys));
    const QString idKey = in.fold(u"ID"_s);
    QString keyFolded[keyCount];
    const QVariant *keyValue[keyCount] = {};
    for (int k = 0; k < keyCount; ++k)
        keyFolded[k] = in.fold(keys[k]);
    for (auto it = dataFields.cbegin(); it != dataFields.cend(); ++it) {
        const QString &folded = in.fold(it.key());
        for (int k = 0; k < keyCount; ++k)
            if (folded == keyFolded[k])
                keyValue[k] = &it.value();
    }
    static const QString idName = u"ID"_s;
    const QVariant idValue(id);
    // The given fields in their (sorted) order, then the identity fields the
    // row lacks and the shared ID, which always wins over one given.
    auto withKeys = [&](const QVariantMap &given) {
        QList<FieldRef> fields;
        fields.reserve(given.size() + keyCount + 1);
        bool present[keyCount] = {};
        for (auto it = given.cbegin(); it != given.cend(); ++it) {
            const QString &folded = in.fold(it.key());
            if (folded == idKey)
                continue;
            for (int k = 0; k < keyCount; ++k)
                present[k] = present[k] || folded == keyFolded[k];
            fields.append({&it.key(), &it.value()});
        }
        for (int k = 0; k < keyCount; ++k)
            if (!present[k] && keyValue[k])
                fields.append({&keys[k], keyValue[k]});
        fields.append({&idName, &idValue});
        return fields;
    };
    insertRow(u"マーク"_s, withKeys(markFields));
    insertRow(u"フレーム"_s, withKeys(frameFields));
    t.commit();
    return id;
}

void Database::deleteGame(qint64 id)
{
    Transaction t(*this);
    // The delete triggers remove the other two rows; the explicit deletes also
    // clear rows left without their データ項目 row.
    exec(u"DELETE FROM データ項目 WHERE ID = ?"_s, {id});
    exec(u"DELETE FROM マーク WHERE ID = ?"_s, {id});
    exec(u"DELETE FROM フレーム WHERE ID = ?"_s, {id});
    t.commit();
}

} // namespace store
