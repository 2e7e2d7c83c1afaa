#include "store/maintenance.h"

#include "store/database.h"
#include "store/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <limits>
#include <unordered_set>
#include <vector>

using namespace Qt::StringLiterals;

namespace store {

namespace {

QString quoteName(const QString &name)
{
    QString n = name;
    n.replace(u"\""_s, u"\"\""_s);
    return u"\""_s + n + u"\""_s;
}

QString lastError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// A connection of its own on a file, read only: the checks and the repair
// read through it and never write the file they read.
class ReadConnection
{
public:
    explicit ReadConnection(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK) {
            const QString message = m_db ? lastError(m_db) : u"out of memory"_s;
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            throw Error(message + u": "_s + path);
        }
    }
    ~ReadConnection() { sqlite3_close_v2(m_db); }
    ReadConnection(const ReadConnection &) = delete;
    ReadConnection &operator=(const ReadConnection &) = delete;
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// A prepared statement on a raw connection, finalised on destruction.
class Stmt
{
public:
    Stmt(sqlite3 *db, const QString &sql) : m_db(db)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
            throw Error(lastError(db), sql);
    }
    ~Stmt() { sqlite3_finalize(m_stmt); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }
    // SQLITE_ROW, SQLITE_DONE or the error code.
    int step() { return sqlite3_step(m_stmt); }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// Every row of a query as texts joined by "|"; Error on a failed step.
QStringList rowsOf(sqlite3 *db, const QString &sql)
{
    Stmt st(db, sql);
    QStringList out;
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        QStringList values;
        for (int c = 0; c < sqlite3_column_count(st.get()); ++c)
            values << st.text(c);
        out << values.join(u'|');
    }
    if (rc != SQLITE_DONE)
        throw Error(lastError(db), sql);
    return out;
}

// What the check compares between the file in use and its copy.
struct FileFacts
{
    QStringList schema;  // type|name|tbl_name|sql of every entry, sorted
    QStringList counts;  // table|rows of every table
    QString userVersion;
};

FileFacts factsOf(sqlite3 *db)
{
    FileFacts f;
    f.schema = rowsOf(db, u"SELECT type, name, tbl_name, sql FROM sqlite_master"_s);
    f.schema.sort();
    const QStringList tables =
        rowsOf(db, u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s);
    for (const QString &t : tables)
        f.counts << t + u'|' + rowsOf(db, u"SELECT count(*) FROM "_s + quoteName(t)).value(0);
    f.userVersion = rowsOf(db, u"PRAGMA user_version"_s).value(0);
    return f;
}

QStringList integrityOf(sqlite3 *db)
{
    return rowsOf(db, u"PRAGMA integrity_check"_s);
}

const QStringList kSideSuffixes{u"-journal"_s, u"-wal"_s, u"-shm"_s};

void removeFileSet(const QString &path)
{
    QFile::remove(path);
    for (const QString &s : kSideSuffixes)
        QFile::remove(path + s);
}

// Moves a database file and the journal side files it has to another name;
// false (nothing moved) when the file itself cannot be moved.
bool moveFileSet(const QString &from, const QString &to)
{
    for (const QString &s : kSideSuffixes)
        QFile::remove(to + s);
    if (!QFile::rename(from, to))
        return false;
    for (const QString &s : kSideSuffixes)
        if (QFileInfo::exists(from + s))
            QFile::rename(from + s, to + s);
    return true;
}

// The rowids of a table that its indexes know, read as far as they can be.
std::unordered_set<qint64> indexedRowids(sqlite3 *db, const QString &table)
{
    std::unordered_set<qint64> ids;
    QStringList indexes;
    try {
        Stmt list(db, u"SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"_s);
        const QByteArray t = table.toUtf8();
        sqlite3_bind_text(list.get(), 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        while (list.step() == SQLITE_ROW)
            indexes << list.text(0);
    } catch (const Error &) {
        return ids;
    }
    for (const QString &index : indexes) {
        try {
            Stmt st(db, u"SELECT rowid FROM "_s + quoteName(table) + u" INDEXED BY "_s + quoteName(index));
            while (st.step() == SQLITE_ROW)
                ids.insert(sqlite3_column_int64(st.get(), 0));
        } catch (const Error &) {
        }
    }
    return ids;
}

// The pages of a database file read without SQLite, for the rows that the
// table's b-tree no longer leads to (a damaged interior page hides the
// sound leaves under it): every table leaf page of the file is looked at.
class PageFile
{
public:
    explicit PageFile(const QString &path) : m_path(path) {}

    bool load()
    {
        if (m_loaded)
            return m_ok;
        m_loaded = true;
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        m_bytes = f.readAll();
        if (m_bytes.size() < 100)
            return false;
        const auto *h = reinterpret_cast<const uchar *>(m_bytes.constData());
        m_pageSize = h[16] == 0 && h[17] == 1 ? 65536 : qFromBigEndian<quint16>(h + 16);
        if (m_pageSize < 512 || (m_pageSize & (m_pageSize - 1)) != 0 || h[56 + 3] > 1)
            return false; // a text encoding other than UTF-8 is not read here
        m_usable = m_pageSize - h[20];
        m_ok = m_usable >= 480;
        return m_ok;
    }

    // The pages that the b-trees of roots lead to (as far as they can be
    // followed) and the pages of the free list.
    std::unordered_set<qint64> taken(const QList<qint64> &roots) const
    {
        std::unordered_set<qint64> seen;
        const qint64 pages = m_bytes.size() / m_pageSize;
        std::vector<qint64> todo(roots.cbegin(), roots.cend());
        while (!todo.empty()) {
            const qint64 page = todo.back();
            todo.pop_back();
            if (page < 1 || page > pages || !seen.insert(page).second)
                continue;
            const qint64 start = (page - 1) * m_pageSize;
            const qint64 head = start + (page == 1 ? 100 : 0);
            const uchar type = byte(head);
            if (type != 0x05 && type != 0x02)
                continue; // a leaf, or no b-tree page at all
            const int cells = int(u16(head + 3));
            for (int i = 0; i < cells; ++i)
                todo.push_back(u32(start + u16(head + 12 + 2 * i)));
            todo.push_back(u32(head + 8));
        }
        // The free list: trunk pages, each naming its leaves.
        qint64 trunk = u32(32);
        int hops = 0;
        while (trunk >= 1 && trunk <= pages && ++hops <= pages && seen.insert(trunk).second) {
            const qint64 start = (trunk - 1) * m_pageSize;
            const qint64 count = std::min<qint64>(u32(start + 4), (m_usable - 8) / 4);
            for (qint64 i = 0; i < count; ++i)
                seen.insert(u32(start + 8 + 4 * i));
            trunk = u32(start);
        }
        return seen;
    }

    // Calls fn(rowid, payload) for every cell of every table leaf page that
    // is not in skip.
    template <typename Fn>
    void forEachLeafCell(const std::unordered_set<qint64> &skip, Fn fn) const
    {
        const qint64 pages = m_bytes.size() / m_pageSize;
        for (qint64 page = 1; page <= pages; ++page) {
            if (skip.count(page))
                continue;
            const qint64 start = (page - 1) * m_pageSize;
            const qint64 head = start + (page == 1 ? 100 : 0);
            if (byte(head) != 0x0D)
                continue;
            const int cells = int(u16(head + 3));
            for (int i = 0; i < cells; ++i) {
                const qint64 cell = start + u16(head + 8 + 2 * i);
                if (cell < head + 8 || cell >= start + m_usable)
                    break;
                qint64 at = cell;
                qint64 length = 0, rowid = 0;
                if (!varint(at, length) || !varint(at, rowid) || length < 0 || length > (1 << 30))
                    continue;
                QByteArray payload;
                if (payloadOf(at, length, start, payload))
                    fn(rowid, payload);
            }
        }
    }

    // The values of a record, in column order; false when it is malformed.
    static bool decode(const QByteArray &record, QVariantList &values)
    {
        values.clear();
        const auto *d = reinterpret_cast<const uchar *>(record.constData());
        const qint64 n = record.size();
        qint64 at = 0, headerSize = 0;
        if (!varintIn(d, n, at, headerSize) || headerSize > n || headerSize < at)
            return false;
        qint64 body = headerSize;
        while (at < headerSize) {
            qint64 type = 0;
            if (!varintIn(d, headerSize, at, type))
                return false;
            qint64 size = 0;
            switch (type) {
            case 0: values << QVariant(); continue;
            case 8: values << QVariant(qint64(0)); continue;
            case 9: values << QVariant(qint64(1)); continue;
            case 1: size = 1; break;
            case 2: size = 2; break;
            case 3: size = 3; break;
            case 4: size = 4; break;
            case 5: size = 6; break;
            case 6: case 7: size = 8; break;
            default:
                if (type < 12)
                    return false;
                size = (type - 12) / 2;
            }
            if (body + size > n)
                return false;
            if (type <= 6) {
                qint64 v = (d[body] & 0x80) ? -1 : 0;
                for (qint64 i = 0; i < size; ++i)
                    v = qint64((quint64(v) << 8) | d[body + i]);
                values << QVariant(v);
            } else if (type == 7) {
                quint64 bits = 0;
                for (int i = 0; i < 8; ++i)
                    bits = (bits << 8) | d[body + i];
                double x;
                std::memcpy(&x, &bits, sizeof x);
                values << QVariant(x);
            } else if (type % 2 == 0) {
                values << QVariant(QByteArray(record.constData() + body, int(size)));
            } else {
                values << QVariant(QString::fromUtf8(record.constData() + body, int(size)));
            }
            body += size;
        }
        return true;
    }

private:
    uchar byte(qint64 at) const { return at < m_bytes.size() ? uchar(m_bytes[at]) : 0; }
    quint32 u16(qint64 at) const { return (quint32(byte(at)) << 8) | byte(at + 1); }
    quint32 u32(qint64 at) const { return (u16(at) << 16) | u16(at + 2); }

    static bool varintIn(const uchar *d, qint64 end, qint64 &at, qint64 &value)
    {
        quint64 v = 0;
        for (int i = 0; i < 9; ++i) {
            if (at >= end)
                return false;
            const uchar b = d[at++];
            if (i == 8) {
                v = (v << 8) | b;
                break;
            }
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80))
                break;
        }
        value = qint64(v);
        return true;
    }
    bool varint(qint64 &at, qint64 &value) const
    {
        return varintIn(reinterpret_cast<const uchar *>(m_bytes.constData()), m_bytes.size(), at, value);
    }

    // The payload of a cell: its part on the page, then its overflow pages.
    bool payloadOf(qint64 at, qint64 length, qint64 pageStart, QByteArray &out) const
    {
        const qint64 u = m_usable;
        const qint64 x = u - 35;
        qint64 local = length;
        if (length > x) {
            const qint64 m = ((u - 12) * 32 / 255) - 23;
            const qint64 k = m + ((length - m) % (u - 4));
            local = k <= x ? k : m;
        }
        if (at + local > pageStart + m_usable)
            return false;
        out = m_bytes.mid(at, local);
        if (local == length)
            return true;
        qint64 next = u32(at + local);
        const qint64 pages = m_bytes.size() / m_pageSize;
        int hops = 0;
        while (out.size() < length) {
            if (next < 1 || next > pages || ++hops > pages)
                return false;
            const qint64 start = (next - 1) * m_pageSize;
            const qint64 take = std::min<qint64>(u - 4, length - out.size());
            out += m_bytes.mid(start + 4, take);
            next = u32(start);
        }
        return true;
    }

    QString m_path;
    QByteArray m_bytes;
    qint64 m_pageSize = 0;
    qint64 m_usable = 0;
    bool m_loaded = false;
    bool m_ok = false;
};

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
    for (const QString &index : indexes) {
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

MaintenanceError::MaintenanceError(MaintenanceStep step, const QString &message)
    : Error(message), m_step(step)
{
}

Maintenance::Maintenance(Database &db) : m_db(db) {}

QString Maintenance::newFileName()
{
    return u"PINORANEW.MDB"_s;
}

QString Maintenance::backupFileName()
{
    return u"PINORA.BAK"_s;
}

void Maintenance::step(MaintenanceStep s)
{
    if (!m_hook)
        return;
    try {
        m_hook(s);
    } catch (const MaintenanceError &) {
        throw;
    } catch (const Error &e) {
        throw MaintenanceError(s, e.message());
    }
}

MaintenanceOutcome Maintenance::run()
{
    if (!m_db.isOpen())
        throw MaintenanceError(MaintenanceStep::Check, u"database not open"_s);
    step(MaintenanceStep::Check);
    bool sound = false;
    try {
        sound = !m_db.isDamaged() && m_db.integrityCheck() == QStringList{u"ok"_s};
    } catch (const Error &) {
        sound = false;
    }
    return replace(!sound);
}

MaintenanceOutcome Maintenance::compact()
{
    return replace(false);
}

MaintenanceOutcome Maintenance::repair()
{
    return replace(true);
}

MaintenanceOutcome Maintenance::replace(bool repaired)
{
    if (!m_db.isOpen())
        throw MaintenanceError(MaintenanceStep::Check, u"database not open"_s);
    const QString path = QFileInfo(m_db.path()).absoluteFilePath();
    const QDir folder = QFileInfo(path).absoluteDir();
    const QString newPath = folder.filePath(newFileName());
    const QString bakPath = folder.filePath(backupFileName());
    const QString oldBakPath = bakPath + u".old"_s;

    MaintenanceOutcome outcome;
    outcome.repaired = repaired;
    outcome.backupPath = bakPath;

    // A new file left by an earlier attempt is ours to replace.
    removeFileSet(newPath);
    if (QFileInfo::exists(newPath))
        throw MaintenanceError(MaintenanceStep::Copy, u"cannot remove "_s + newPath);

    try {
        step(MaintenanceStep::Copy);
        try {
            if (repaired)
                outcome.tables = copyReadableRows(path, newPath);
            else
                m_db.compactInto(newPath);
        } catch (const Error &e) {
            throw MaintenanceError(MaintenanceStep::Copy, e.message());
        }

        step(MaintenanceStep::CheckCopy);
        try {
            ReadConnection copy(newPath);
            const QStringList found = integrityOf(copy.handle());
            if (found != QStringList{u"ok"_s})
                throw Error(found.join(u"\n"_s));
            const FileFacts made = factsOf(copy.handle());
            if (repaired) {
                for (const TableRows &t : std::as_const(outcome.tables)) {
                    const QString prefix = t.table + u'|';
                    const auto it = std::find_if(made.counts.cbegin(), made.counts.cend(),
                                                 [&](const QString &c) { return c.startsWith(prefix); });
                    if (it == made.counts.cend() || it->mid(prefix.size()).toLongLong() < t.kept)
                        throw Error(u"rows missing in the new file: "_s + t.table);
                }
            } else {
                const FileFacts was = factsOf(m_db.handle());
                if (made.schema != was.schema)
                    throw Error(u"the schema of the new file differs"_s);
                if (made.counts != was.counts)
                    throw Error(u"row counts differ: "_s + was.counts.join(u", "_s) + u" / "_s
                                + made.counts.join(u", "_s));
                if (made.userVersion != was.userVersion)
                    throw Error(u"user_version differs"_s);
            }
        } catch (const MaintenanceError &) {
            throw;
        } catch (const Error &e) {
            throw MaintenanceError(MaintenanceStep::CheckCopy, e.message());
        }

        step(MaintenanceStep::Close);
        if (m_beforeClose)
            m_beforeClose();
    } catch (const Error &) {
        removeFileSet(newPath);
        throw;
    }
    m_db.close();

    // From here on a failure puts the old file back and opens it again.
    auto reopenOld = [&] {
        try {
            m_db.open(path);
        } catch (const Error &) {
        }
    };
    // An older backup is moved aside, and dropped only once the new file is in use.
    bool movedOldBackup = false;
    auto restoreOldBackup = [&] {
        if (movedOldBackup) {
            removeFileSet(bakPath);
            moveFileSet(oldBakPath, bakPath);
            movedOldBackup = false;
        }
    };

    try {
        step(MaintenanceStep::KeepBackup);
        removeFileSet(oldBakPath);
        if (QFileInfo::exists(bakPath)) {
            if (!moveFileSet(bakPath, oldBakPath))
                throw MaintenanceError(MaintenanceStep::KeepBackup, u"cannot move "_s + bakPath);
            movedOldBackup = true;
        }
        if (!moveFileSet(path, bakPath)) {
            restoreOldBackup();
            throw MaintenanceError(MaintenanceStep::KeepBackup, u"cannot rename "_s + path);
        }
    } catch (const Error &) {
        restoreOldBackup();
        removeFileSet(newPath);
        reopenOld();
        throw;
    }

    try {
        step(MaintenanceStep::PutInPlace);
        if (!QFile::rename(newPath, path))
            throw MaintenanceError(MaintenanceStep::PutInPlace, u"cannot rename "_s + newPath);
    } catch (const Error &) {
        moveFileSet(bakPath, path);
        restoreOldBackup();
        removeFileSet(newPath);
        reopenOld();
        throw;
    }

    try {
        step(MaintenanceStep::Reopen);
        try {
            m_db.open(path);
            if (!m_db.hasTable(u"フレーム"_s))
                throw Error(u"no table フレーム in the new file"_s);
        } catch (const MaintenanceError &) {
            throw;
        } catch (const Error &e) {
            throw MaintenanceError(MaintenanceStep::Reopen, e.message());
        }
    } catch (const Error &) {
        m_db.close();
        removeFileSet(path);
        moveFileSet(bakPath, path);
        restoreOldBackup();
        reopenOld();
        throw;
    }
    removeFileSet(oldBakPath);
    return outcome;
}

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
