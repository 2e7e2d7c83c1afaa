// The repair: every row of a damaged file that can still be read, copied
// into a new file; rows hidden by a damaged page are looked for on the pages.
#include "store/maintenance.h"

#include "store/database.h"
#include "store/maintenance_sqlite.h"
#include "store/page_file.h"
#include "store/transaction.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace store {

using raw::lastError;
using raw::ReadConnection;
using raw::removeFileSet;
using raw::Stmt;
using raw::PageFile;

namespace {

// The names of a table's indexes; nullopt when they cannot be read.
std::optional<QStringList> indexNames(sqlite3 *db, const QString &table)
{
    QStringList indexes;
    try {
        Stmt list(db, u"SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"_s);
        const QByteArray t = table.toUtf8();
        sqlite3_bind_text(list.get(), 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        while (list.step() == SQLITE_ROW)
            indexes << list.text(0);
    } catch (const Error &) {
        return std::nullopt;
    }
    return indexes;
}

// The rowids of a table that its indexes know, read as far as they can be.
std::unordered_set<qint64> indexedRowids(sqlite3 *db, const QString &table)
{
    std::unordered_set<qint64> ids;
    const std::optional<QStringList> indexes = indexNames(db, table);
    if (!indexes)
        return ids;
    for (const QString &index : *indexes) {
        try {
            Stmt st(db, u"SELECT rowid FROM "_s + quoteName(table) + u" INDEXED BY "_s + quoteName(index));
            while (st.step() == SQLITE_ROW)
                ids.insert(sqlite3_column_int64(st.get(), 0));
        } catch (const Error &) {
        }
    }
    return ids;
}

// What one index of a table holds for each rowid: the values of its columns.
struct IndexEntries
{
    QList<int> columns;                    // column positions in the table
    QHash<qint64, QVariantList> byRowid;
};

QVariant columnValue(sqlite3_stmt *st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                          sqlite3_column_bytes(st, c)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)));
    default: return QVariant();
    }
}

void bindValue(sqlite3_stmt *st, int i, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, i);
    } else if (v.typeId() == QMetaType::LongLong) {
        sqlite3_bind_int64(st, i, v.toLongLong());
    } else if (v.typeId() == QMetaType::Double) {
        sqlite3_bind_double(st, i, v.toDouble());
    } else if (v.typeId() == QMetaType::QByteArray) {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    } else {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
}

// The entries of the first index of the table that can be read whole.
std::optional<IndexEntries> indexEntries(sqlite3 *db, const QString &table, const QStringList &tableColumns)
{
    const std::optional<QStringList> indexes = indexNames(db, table);
    if (!indexes)
        return std::nullopt;
    for (const QString &index : *indexes) {
        try {
            IndexEntries e;
            QStringList names;
            Stmt info(db, u"PRAGMA index_info("_s + quoteName(index) + u")"_s);
            while (info.step() == SQLITE_ROW) {
                const QString name = info.text(2);
                const int position = int(tableColumns.indexOf(name));
                if (position < 0)
                    break;
                names << quoteName(name);
                e.columns << position;
            }
            if (names.isEmpty())
                continue;
            Stmt st(db, u"SELECT "_s + names.join(u", "_s) + u", rowid FROM "_s + quoteName(table) + u" INDEXED BY "_s
                            + quoteName(index));
            int rc;
            const int n = int(names.size());
            while ((rc = st.step()) == SQLITE_ROW) {
                QVariantList values;
                for (int c = 0; c < n; ++c)
                    values << columnValue(st.get(), c);
                e.byRowid.insert(sqlite3_column_int64(st.get(), n), values);
            }
            if (rc == SQLITE_DONE)
                return e;
        } catch (const Error &) {
        }
    }
    return std::nullopt;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong)
        return a.toLongLong() == b.toLongLong();
    return a == b;
}

// Rows of the table that its b-tree no longer leads to, found on its leaf
// pages: a cell counts as the table's row when it is on a leaf that no other
// table's b-tree leads to and that is not free, has as many values as the
// table has columns, its rowid is one the index knows and was not read, and
// its values match the index entry.
qint64 recoverFromPages(const PageFile &pages, sqlite3 *src, sqlite3 *dst, const QString &table,
                        std::unordered_set<qint64> &seen, const std::unordered_set<qint64> &known)
{
    QStringList sourceColumns;
    int rowidColumn = -1;
    {
        Stmt info(src, u"PRAGMA table_info("_s + quoteName(table) + u")"_s);
        int keys = 0;
        int keyColumn = -1;
        while (info.step() == SQLITE_ROW) {
            sourceColumns << info.text(1);
            if (sqlite3_column_int(info.get(), 5) > 0) {
                ++keys;
                if (info.text(2).compare(u"INTEGER"_s, Qt::CaseInsensitive) == 0)
                    keyColumn = int(sourceColumns.size()) - 1;
            }
        }
        if (keys == 1)
            rowidColumn = keyColumn;
    }
    const std::optional<IndexEntries> entries = indexEntries(src, table, sourceColumns);
    if (!entries)
        return 0;
    // The target's columns that the source has, by position in the source.
    QStringList targetColumns;
    {
        Stmt info(dst, u"PRAGMA table_info("_s + quoteName(table) + u")"_s);
        while (info.step() == SQLITE_ROW)
            targetColumns << info.text(1);
    }
    QList<int> positions;
    QStringList quoted, marks;
    for (int i = 0; i < sourceColumns.size(); ++i) {
        if (targetColumns.contains(sourceColumns.at(i))) {
            positions << i;
            quoted << quoteName(sourceColumns.at(i));
            marks << u"?"_s;
        }
    }
    Stmt write(dst, u"INSERT OR REPLACE INTO "_s + quoteName(table) + u" ("_s + quoted.join(u", "_s) + u") VALUES ("_s
                        + marks.join(u", "_s) + u")"_s);
    // Leaves that another table's b-tree leads to, or that are free, are not this table's.
    QList<qint64> otherRoots{1};
    try {
        Stmt roots(src, u"SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name <> ?"_s);
        const QByteArray t = table.toUtf8();
        sqlite3_bind_text(roots.get(), 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        while (roots.step() == SQLITE_ROW)
            otherRoots << sqlite3_column_int64(roots.get(), 0);
    } catch (const Error &) {
        return 0;
    }
    const std::unordered_set<qint64> skip = pages.taken(otherRoots);
    qint64 recovered = 0;
    QVariantList values;
    pages.forEachLeafCell(skip, [&](qint64 rowid, const QByteArray &payload) {
        if (!known.count(rowid) || seen.count(rowid))
            return;
        const auto entry = entries->byRowid.constFind(rowid);
        if (entry == entries->byRowid.cend())
            return;
        if (!PageFile::decode(payload, values) || values.size() != sourceColumns.size())
            return;
        if (rowidColumn >= 0)
            values[rowidColumn] = QVariant(rowid);
        for (int i = 0; i < entries->columns.size(); ++i)
            if (!sameValue(values.at(entries->columns.at(i)), entry->at(i)))
                return;
        for (int i = 0; i < positions.size(); ++i)
            bindValue(write.get(), i + 1, values.at(positions.at(i)));
        if (sqlite3_step(write.get()) == SQLITE_DONE) {
            seen.insert(rowid);
            ++recovered;
        }
        sqlite3_reset(write.get());
        sqlite3_clear_bindings(write.get());
    });
    return recovered;
}

// Copies the readable rows of one table. The rows are read in rowid order;
// where a damaged page stops the reading, the reading starts again at the
// first rowid whose search no longer meets the damage.
TableRows copyTable(sqlite3 *src, sqlite3 *dst, const QString &table, const QStringList &columns, PageFile &pages)
{
    TableRows result{table};
    std::unordered_set<qint64> seen;
    QStringList quoted;
    QStringList marks;
    for (const QString &c : columns) {
        quoted << quoteName(c);
        marks << u"?"_s;
    }
    Stmt read(src, u"SELECT rowid, "_s + quoted.join(u", "_s) + u" FROM "_s + quoteName(table)
                       + u" WHERE rowid >= ? ORDER BY rowid"_s);
    Stmt write(dst, u"INSERT OR REPLACE INTO "_s + quoteName(table) + u" ("_s + quoted.join(u", "_s)
                        + u") VALUES ("_s + marks.join(u", "_s) + u")"_s);
    const int n = int(columns.size());

    // Reads from start on until the end (true) or an error (false); last is
    // the last rowid read.
    auto scan = [&](qint64 start, qint64 &last) {
        sqlite3_reset(read.get());
        sqlite3_bind_int64(read.get(), 1, start);
        int rc;
        while ((rc = read.step()) == SQLITE_ROW) {
            last = sqlite3_column_int64(read.get(), 0);
            seen.insert(last);
            for (int c = 0; c < n; ++c)
                sqlite3_bind_value(write.get(), c + 1, sqlite3_column_value(read.get(), c + 1));
            if (sqlite3_step(write.get()) == SQLITE_DONE)
                ++result.kept;
            sqlite3_reset(write.get());
            sqlite3_clear_bindings(write.get());
        }
        return rc == SQLITE_DONE;
    };
    // Whether a search from start meets no damage.
    auto readableFrom = [&](qint64 start) {
        sqlite3_reset(read.get());
        sqlite3_bind_int64(read.get(), 1, start);
        const int rc = read.step();
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    };

    qint64 start = std::numeric_limits<qint64>::min();
    qint64 last = start;
    while (!scan(start, last)) {
        // The rows up to the damage are read: find the first start past it,
        // doubling the distance from the last row read (from rowid 0 when
        // none was), then halving back to the smallest readable start.
        const qint64 base = last == std::numeric_limits<qint64>::min() ? -1 : last;
        qint64 bad = base;
        qint64 good = 0;
        bool found = false;
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        for (qint64 step = 1; base <= kMax - step; step *= 2) {
            if (readableFrom(base + step)) {
                good = base + step;
                found = true;
                break;
            }
            bad = base + step;
            if (step > kMax / 2)
                break;
        }
        if (!found)
            break;
        while (good - bad > 1) {
            const qint64 mid = bad + (good - bad) / 2;
            if (readableFrom(mid))
                good = mid;
            else
                bad = mid;
        }
        if (good <= start)
            break;
        start = good;
    }
    sqlite3_reset(read.get());

    std::unordered_set<qint64> known = indexedRowids(src, table);
    const bool missing = std::any_of(known.cbegin(), known.cend(), [&](qint64 id) { return !seen.count(id); });
    if (missing && pages.load())
        result.kept += recoverFromPages(pages, src, dst, table, seen, known);
    known.insert(seen.begin(), seen.end());
    result.lost = qint64(known.size()) - result.kept;
    if (result.lost < 0)
        result.lost = 0;
    return result;
}

} // namespace

QList<TableRows> Maintenance::copyReadableRows(const QString &source, const QString &target)
{
    ReadConnection src(source);
    // The table list must be readable; each table then as far as it can be.
    QStringList sourceTables;
    {
        Stmt st(src.handle(), u"SELECT name FROM sqlite_master WHERE type = 'table'"_s);
        int rc;
        while ((rc = st.step()) == SQLITE_ROW)
            sourceTables << st.text(0);
        if (rc != SQLITE_DONE)
            throw Error(lastError(src.handle()), u"SELECT name FROM sqlite_master"_s);
    }

    QList<TableRows> result;
    PageFile pages(source);
    Database out;
    out.create(target);
    try {
        Transaction t(out);
        for (const QString &table : out.tableNames()) {
            if (!sourceTables.contains(table)) {
                result << TableRows{table};
                continue;
            }
            QStringList have;
            try {
                Stmt info(src.handle(), u"PRAGMA table_info("_s + quoteName(table) + u")"_s);
                while (info.step() == SQLITE_ROW)
                    have << info.text(1);
            } catch (const Error &) {
            }
            QStringList columns;
            for (const QString &c : out.columnNames(table))
                if (have.contains(c))
                    columns << c;
            if (columns.isEmpty()) {
                result << TableRows{table, 0, qint64(indexedRowids(src.handle(), table).size())};
                continue;
            }
            result << copyTable(src.handle(), out.handle(), table, columns, pages);
        }
        // AUTOINCREMENT counters do not go back below what the old file had given out.
        if (sourceTables.contains(u"sqlite_sequence"_s)) {
            try {
                Stmt seq(src.handle(), u"SELECT name, seq FROM sqlite_sequence"_s);
                while (seq.step() == SQLITE_ROW)
                    out.exec(u"UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"_s,
                             {qint64(sqlite3_column_int64(seq.get(), 1)), seq.text(0)});
            } catch (const Error &) {
            }
        }
        t.commit();
        // Rows copied table by table leave the indexes' pages half full.
        out.exec(u"VACUUM"_s);
        out.close();
    } catch (const Error &) {
        out.close();
        removeFileSet(target);
        throw;
    }
    return result;
}

} // namespace store
