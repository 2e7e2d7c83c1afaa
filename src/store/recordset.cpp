/*
 * A DAO-style recordset over a table, a view or a rewritten Jet SQL text, reading its rows lazily
 * through SQLite. The constructor picks the source kind and builds the base SQL; rowsSql() adds a
 * filter and selectSql() adds a sort. Reading starts in load(), which either sorts every row in
 * memory (sortHere) or prepares selectSql() and steps it row by row in fetchTo(), packing each row
 * and giving it a rising bookmark. The reading statement lives in Rows::cursor until stopReading()
 * hands it back to the database. Navigation and look-ups move m_pos between -1 (BOF) and the
 * number of rows read (EOF), and each first calls ensureLoaded().
 */
#include "store/recordset.h"

#include "store/database.h"
#include "store/recordset_rows.h"
#include "store/sqlite_order.h"
#include "store/statement.h"
#include "text/name_fold.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace store {

namespace {

// Trims and drops every trailing semicolon, so "SELECT 1 ; ;" becomes "SELECT 1"; rowsSql() and
// selectSql() nest the text in parentheses, where a semicolon would be a syntax error.
QString stripSemicolons(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(u';')) {
        sql.chop(1);
        sql = sql.trimmed();
    }
    return sql;
}

// [[noreturn]] lets currentValues() skip a return value on the path without a current row.
[[noreturn]] void noCurrentRecord()
{
    throw Error(u"カレント レコードがありません。"_s);
}

} // namespace

// Builds a recordset with no source; openRecordset() fills in the source kind, name and SQL
// itself, so nothing is prepared here.
Recordset::Recordset(Database &db, RecordsetType type)
    : m_db(db), m_type(type), m_rows(std::make_unique<Rows>())
{
}

Recordset::Recordset(Database &db, const JetSql &source, RecordsetType type)
    : m_db(db)
    , m_type(type)
    , m_rows(std::make_unique<Rows>())
{
    // A name in one pair of brackets, such as "[選手]", loses them; "[a] + [b]" holds two '[' and
    // stays as it is.
    QString name = source.text().trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']') && name.count(u'[') == 1)
        name = name.mid(1, name.size() - 2);
    // A non-empty stored name that is not a table is read as a view; an empty one sends the text
    // down the SQL path.
    const QString stored = db.storedName(name);
    if (!stored.isEmpty() && db.hasTable(stored)) {
        m_kind = SourceKind::Table;
        m_sourceName = stored;
        // The rowid is selected under kRowidColumn so that readColumns() records its position in
        // rowidAt and keeps it out of the fields.
        m_baseSql = u"SELECT rowid AS "_s + quoteName(kRowidColumn) + u", * FROM "_s + quoteName(stored);
    } else if (!stored.isEmpty()) {
        m_kind = SourceKind::View;
        m_sourceName = stored;
        m_baseSql = u"SELECT * FROM "_s + quoteName(stored);
    } else {
        m_kind = SourceKind::Sql;
        // The Jet text is rewritten for SQLite and loses its trailing semicolons, since later SQL
        // nests it as a subquery.
        m_baseSql = stripSemicolons(db.rewrite(source));
        // Fails here, as opening the recordset would, when the text is wrong;
        // a statement that writes is no source of rows (reading them would
        // run it).
        // The statement is kept for reading the rows.
        std::unique_ptr<Statement> check = db.takeStatement(m_baseSql);
        if (!check->isReadOnly() || check->columnCount() == 0)
            throw Error(u"行を返すクエリではありません。"_s, m_baseSql);
        db.keepStatement(std::move(check));
    }
}

Recordset::~Recordset()
{
    // Ends any reading statement, so the database's readingStarted() call for this recordset is
    // matched by readingEnded().
    stopReading();
}

QString Recordset::rowsSql() const
{
    // A plain filter keeps the source's order and lets SQLite take the
    // criterion into the source (an index on the filtered column is used).
    if (m_filterSql.isEmpty())
        return m_baseSql;
    // A filter "x = 1" gives SELECT * FROM (base) WHERE (x = 1).
    return u"SELECT * FROM ("_s + m_baseSql + u") WHERE ("_s + m_filterSql + u")"_s;
}

QString Recordset::selectSql() const
{
    // readColumns() skips kPosColumn, so the numbering column never shows as a field.
    const QString rows = rowsSql();
    if (m_sortSql.isEmpty())
        return rows;
    // Numbering the rows keeps their order for rows that sort equal.
    return u"SELECT * FROM (SELECT row_number() OVER () AS "_s + quoteName(kPosColumn) + u", * FROM ("_s
        + rows + u")) ORDER BY "_s + m_sortSql + u", "_s + quoteName(kPosColumn);
}

void Recordset::ensureLoaded() const
{
    // Only the first call reads; later calls keep the rows and the position.
    if (!m_loaded)
        load();
}

void Recordset::ensureColumns() const
{
    if (m_haveColumns)
        return;
    // The fields are known from the prepared statement; no row is read.
    std::unique_ptr<Statement> st = m_db.takeStatement(selectSql());
    // The rowid and field positions are not needed here and are thrown away; only m_columns is
    // kept.
    int rowidAt = -1;
    QList<int> fieldAt;
    Rows::readColumns(*st, &m_columns, &rowidAt, &fieldAt);
    m_haveColumns = true;
    m_db.keepStatement(std::move(st));
}

void Recordset::load() const
{
    // The in-memory sort is tried first; when it declines, SQLite sorts through selectSql(), and
    // startReading() discards anything sortHere() read.
    if (!m_sortSql.isEmpty() && sortHere())
        return;
    startReading(selectSql());
    // The first row is read at once: m_pos is 0 when it exists, -1 for an empty recordset.
    m_pos = fetchTo(0) ? 0 : -1;
}

void Recordset::startReading(const QString &sql) const
{
    // A running statement is ended first; nextBookmark is not reset, so a bookmark from an earlier
    // read is never given to a new row.
    stopReading();
    Rows &rows = *m_rows;
    rows.list.clear();
    // The decode cache is keyed by bookmark, so it is cleared along with the rows.
    rows.decodedBookmark = 0;
    rows.rowidAt = -1;
    rows.fieldAt.clear();
    rows.cursor = m_db.takeStatement(sql);
    Rows::readColumns(*rows.cursor, &m_columns, &rows.rowidAt, &rows.fieldAt);
    m_haveColumns = true;
    m_loaded = true;
    m_db.readingStarted(this);
}

// A sort by fields of the recordset is done here on the rows read in their
// source order: SQLite would number every row with a window (which copies
// every column of every row) to keep rows that sort equal in that order. The
// values compare as SQLite compares them, texts by their column's collation.
// False, with nothing read, when the sort is not of that kind, and false
// after reading when a text field's collation cannot be known.
bool Recordset::sortHere() const
{
    QList<SortTerm> terms;
    // When the sort text does not parse into terms, false is returned before any row is read,
    // leaving the sort to SQLite.
    if (!sortTerms(m_sortSql, &terms))
        return false;
    // The rows are read in source order (filter, no sort), which is the order kept for rows that
    // sort equal.
    startReading(rowsSql());
    QList<SortKey> keys;
    for (const SortTerm &t : std::as_const(terms)) {
        SortKey k;
        k.descending = t.descending;
        // Each term must name exactly one column; none or several stop reading and hand the sort
        // to SQLite.
        for (int i = 0; i < int(m_columns.size()); ++i)
            if (m_columns.at(i).name == t.name) {
                if (k.column >= 0) {
                    stopReading();
                    return false; // ambiguous: SQLite's own error
                }
                k.column = i;
            }
        if (k.column < 0) {
            stopReading();
            return false;
        }
        const Column &c = m_columns.at(k.column);
        // Only a column taken from a table column has a collation that can be looked up; texts of
        // other columns stop the in-memory sort below.
        k.known = !c.originTable.isEmpty();
        if (k.known
            && !columnCollation(m_db.handle(), c.originTable, c.originColumn, &k.collation)) {
            stopReading();
            return false;
        }
        keys << k;
    }
    // Reading the rows may find a row added before they were read.
    const QVariant pendingRowid = m_lastModifiedRowid;
    const Bookmark lastModified = m_lastModified;
    fetchAll();

    Rows &rows = *m_rows;
    const qsizetype n = rows.list.size();
    const qsizetype width = keys.size();
    // Key values lie row by row: row r, key k sits at r * width + k, so with 3 keys row 2's second
    // key is at 7.
    std::vector<RawValue> values(static_cast<std::size_t>(n * width));
    for (qsizetype r = 0; r < n; ++r) {
        const char *p = rows.list.at(r).packed.constData();
        QList<RawValue> row;
        row.reserve(m_columns.size());
        // Packed values differ in length, so each row is walked column by column up to the key
        // columns.
        for (int i = 0; i < int(m_columns.size()); ++i)
            row << rawValue(p);
        for (qsizetype k = 0; k < width; ++k) {
            const RawValue &v = row.at(keys.at(k).column);
            // A text of a computed field may carry a collation of its own.
            if (v.tag == kText && !keys.at(k).known) {
                // The rows read stay in the list, but load() then calls startReading(), which
                // clears them.
                m_lastModifiedRowid = pendingRowid;
                m_lastModified = lastModified;
                return false;
            }
            values[std::size_t(r * width + k)] = v;
        }
    }
    // order[r] is the source index of the row that goes to position r.
    const std::vector<qsizetype> order = sortedOrder(values, n, keys);
    // The rows take the bookmarks in their new order (bookmarks rise with
    // the position).
    QList<Rows::Row> sorted;
    sorted.reserve(n);
    const Bookmark modified = m_lastModified;
    // The modified bookmark follows its row: with bookmarks 1, 2, 3 and order [2, 0, 1], the row
    // that had bookmark 1 lands at position 1 and m_lastModified becomes 2.
    for (qsizetype r = 0; r < n; ++r) {
        sorted.append(std::move(rows.list[order[std::size_t(r)]]));
        if (sorted.last().bookmark == modified)
            m_lastModified = rows.list.at(r).bookmark;
    }
    // Rows moved out of rows.list keep their integer bookmarks, which give position r its old
    // bookmark; bookmarks keep rising with position, as setBookmark()'s binary search needs.
    for (qsizetype r = 0; r < n; ++r)
        sorted[r].bookmark = rows.list.at(r).bookmark;
    rows.list = std::move(sorted);
    // The decode cache keyed by bookmark now names a different row, so it is dropped.
    rows.decodedBookmark = 0;
    m_pos = n > 0 ? 0 : -1;
    return true;
}

bool Recordset::fetchTo(qsizetype i) const
{
    Rows &rows = *m_rows;
    // Negative i never enters the loop and returns false; the loop also ends once the cursor is
    // gone.
    while (i >= rows.list.size() && rows.cursor) {
        Statement &st = *rows.cursor;
        bool more = false;
        try {
            more = st.step();
        } catch (const Error &) {
            // A statement whose step failed is discarded rather than handed back, then the error
            // goes on to the caller.
            stopReading(false);
            throw;
        }
        if (!more) {
            // At the end of the rows the statement is handed back for reuse and the cursor becomes
            // null.
            stopReading();
            break;
        }
        Rows::Row r;
        r.bookmark = rows.nextBookmark++;
        sqlite3_stmt *h = st.handle();
        if (rows.rowidAt >= 0)
            r.rowid = st.value(rows.rowidAt);
        Packer packer{rows.scratch};
        for (int at : std::as_const(rows.fieldAt))
            packColumn(packer, h, at);
        // The row is packed into the shared scratch buffer and copied out at its used size only.
        r.packed = QByteArray(rows.scratch.constData(), packer.used);
        // A row added before the rows were read gets its bookmark here when its rowid turns up.
        if (m_lastModifiedRowid.isValid() && r.rowid == m_lastModifiedRowid) {
            m_lastModified = r.bookmark;
            m_lastModifiedRowid = QVariant();
        }
        rows.list.append(std::move(r));
    }
    return i >= 0 && i < rows.list.size();
}

void Recordset::fetchAll() const
{
    // The largest index can never be reached, so reading goes on until the cursor ends.
    fetchTo(std::numeric_limits<qsizetype>::max());
}

void Recordset::stopReading(bool keep) const
{
    if (!m_rows->cursor)
        return;
    // keep is false only after a failed step; the statement is then destroyed by reset().
    if (keep)
        m_db.keepStatement(std::move(m_rows->cursor));
    m_rows->cursor.reset();
    m_db.readingEnded(this);
}

Bookmark Recordset::lastModified() const
{
    ensureLoaded();
    // Reads every row so that the pending added row receives its bookmark; when it never turns up,
    // the previous value stays.
    if (m_lastModifiedRowid.isValid())
        fetchAll(); // the row added before the rows were read
    return m_lastModified;
}

// Navigation ---------------------------------------------------------------

void Recordset::moveFirst()
{
    ensureLoaded();
    m_currentDeleted = false;
    m_pos = fetchTo(0) ? 0 : -1;
}

void Recordset::moveLast()
{
    ensureLoaded();
    fetchAll();
    m_currentDeleted = false;
    // An empty recordset gives -1, the BOF side.
    m_pos = int(m_rows->list.size()) - 1;
}

void Recordset::moveNext()
{
    ensureLoaded();
    if (m_currentDeleted) {
        // The row after the deleted one has moved into its place.
        m_currentDeleted = false;
        return;
    }
    // From BOF (-1) the move goes to row 0 without reading; otherwise it advances only when the
    // current row exists, so at EOF with 3 rows m_pos stays 3.
    if (m_pos < 0 || fetchTo(m_pos))
        ++m_pos;
}

void Recordset::movePrevious()
{
    ensureLoaded();
    m_currentDeleted = false;
    // From EOF (m_pos equal to the row count) this reaches the last row; at -1 it stays.
    if (m_pos >= 0)
        --m_pos;
}

void Recordset::move(int rows)
{
    ensureLoaded();
    // After a delete the next row already sits at m_pos, so a forward move counts one row fewer.
    if (m_currentDeleted) {
        m_currentDeleted = false;
        if (rows > 0)
            --rows;
    }
    const qint64 target = qint64(m_pos) + rows;
    if (target >= 0)
        fetchTo(target);
    // The target is clamped to -1 (BOF) or the row count (EOF): with 5 rows at 2, move(10) reads
    // all and stops at 5, move(-10) stops at -1.
    m_pos = int(std::clamp<qint64>(target, -1, m_rows->list.size()));
}

bool Recordset::eof() const
{
    ensureLoaded();
    // An empty recordset is both EOF and BOF; at -1 with rows, EOF is false.
    if (!fetchTo(0))
        return true;
    return m_pos >= 0 && !fetchTo(m_pos);
}

bool Recordset::bof() const
{
    ensureLoaded();
    return !fetchTo(0) || m_pos < 0;
}

int Recordset::recordCount() const
{
    ensureLoaded();
    fetchAll();
    return int(m_rows->list.size());
}

int Recordset::absolutePosition() const
{
    ensureLoaded();
    // A deleted current row has no position, although m_pos still points at the next row.
    if (m_currentDeleted || m_pos < 0 || !fetchTo(m_pos))
        return -1;
    return m_pos;
}

void Recordset::setAbsolutePosition(int position)
{
    ensureLoaded();
    // Reads as far as the position; one past the last row throws.
    if (position < 0 || !fetchTo(position))
        throw Error(u"位置が範囲外です: "_s + QString::number(position));
    m_currentDeleted = false;
    m_pos = position;
}

Bookmark Recordset::bookmark() const
{
    // Called for its check: it throws when there is no current row, so m_pos is a valid index
    // below.
    currentValues();
    return m_rows->list.at(m_pos).bookmark;
}

void Recordset::setBookmark(Bookmark bookmark)
{
    ensureLoaded();
    // Rows keep the order of their bookmarks; a bookmark is handed out only
    // for a row that has been read.
    const QList<Rows::Row> &list = m_rows->list;
    const auto it = std::lower_bound(list.cbegin(), list.cend(), bookmark,
                                     [](const Rows::Row &r, Bookmark b) { return r.bookmark < b; });
    if (it == list.cend() || it->bookmark != bookmark)
        throw Error(u"ブックマークが無効です。"_s);
    m_currentDeleted = false;
    m_pos = int(it - list.cbegin());
}

const QVariantList &Recordset::currentValues() const
{
    ensureLoaded();
    if (m_currentDeleted || m_pos < 0 || !fetchTo(m_pos))
        noCurrentRecord();
    // The reference may be the shared decode cache, which the next values() call for another
    // packed row overwrites; copy it before reading another row.
    return m_rows->values(m_pos, m_columns);
}

bool Recordset::hasRow(int row) const
{
    ensureLoaded();
    return row >= 0 && fetchTo(row);
}

int Recordset::rowsRead() const
{
    // Counts rows held only; before the first load it is 0.
    return m_loaded ? int(m_rows->list.size()) : 0;
}

QVariant Recordset::valueAt(int row, int ordinal) const
{
    ensureLoaded();
    if (row < 0 || !fetchTo(row))
        throw Error(u"位置が範囲外です: "_s + QString::number(row));
    if (ordinal < 0 || ordinal >= int(m_columns.size()))
        throw Error(u"コレクションにアイテムがありません: "_s + QString::number(ordinal));
    // Values come from the rows, never from the edit buffer that value() returns during an edit.
    return m_rows->values(row, m_columns).at(ordinal);
}

// Look-ups -----------------------------------------------------------------

int Recordset::find(const QString &criterion, int from, int step) const
{
    ensureLoaded();
    const QStringList names = fieldNames();
    // The criterion is rewritten with this recordset's field names in scope.
    const QString where = stripSemicolons(toSqlite(criterion, m_db.catalog(), names));
    // The criterion is evaluated by SQLite over one row at a time, with the
    // row's values bound under the field names.
    QString select = u"SELECT 1 FROM (SELECT "_s;
    for (int i = 0; i < names.size(); ++i) {
        if (i)
            select += u", "_s;
        select += u"? AS "_s + quoteName(names.at(i));
    }
    // Without fields the inner SELECT still needs a column.
    if (names.isEmpty())
        select += u"1"_s;
    select += u") WHERE ("_s + where + u")"_s;
    // The statement is prepared once with nulls, then rebound to each row's values in turn.
    QVariantList none;
    for (int i = 0; i < names.size(); ++i)
        none << QVariant();
    Statement st(m_db.handle(), select, none);
    // The walk stops when i goes below 0 or past the last row; step -1 walks back to row 0.
    for (int i = from; i >= 0 && fetchTo(i); i += step) {
        st.rebind(m_rows->values(i, m_columns));
        if (st.step())
            return i;
    }
    return -1;
}

void Recordset::findFirst(const QString &criterion)
{
    const int i = find(criterion, 0, 1);
    // Without a match m_pos and m_currentDeleted stay as they were.
    m_noMatch = i < 0;
    if (i >= 0) {
        m_pos = i;
        m_currentDeleted = false;
    }
}

void Recordset::findLast(const QString &criterion)
{
    // recordCount() reads every row first; an empty recordset starts at -1 and tests nothing.
    const int i = find(criterion, recordCount() - 1, -1);
    m_noMatch = i < 0;
    if (i >= 0) {
        m_pos = i;
        m_currentDeleted = false;
    }
}

void Recordset::findNext(const QString &criterion)
{
    ensureLoaded();
    // After a delete the row at m_pos is the one that followed it, so the search starts there;
    // from BOF it starts at 0.
    const int start = m_currentDeleted ? m_pos : m_pos + 1;
    const int i = find(criterion, std::max(start, 0), 1);
    m_noMatch = i < 0;
    if (i >= 0) {
        m_pos = i;
        m_currentDeleted = false;
    }
}

void Recordset::findPrevious(const QString &criterion)
{
    ensureLoaded();
    // At BOF the start is -2, so no row is tested and noMatch becomes true.
    const int start = std::min(m_pos - 1, int(m_rows->list.size()) - 1);
    const int i = find(criterion, start, -1);
    m_noMatch = i < 0;
    if (i >= 0) {
        m_pos = i;
        m_currentDeleted = false;
    }
}

// Filter and sort ----------------------------------------------------------

std::unique_ptr<Recordset> Recordset::openRecordset(RecordsetType type) const
{
    std::unique_ptr<Recordset> rs(new Recordset(m_db, type));
    rs->m_kind = m_kind;
    rs->m_sourceName = m_sourceName;
    rs->m_baseSql = m_baseSql;
    // Filter and sort texts name this recordset's fields, so they are rewritten with its field
    // names.
    const QStringList scope = fieldNames();
    QString filterSql = m_filterSql;
    if (!m_filter.trimmed().isEmpty()) {
        const QString f = stripSemicolons(toSqlite(m_filter, m_db.catalog(), scope));
        // A filter already inherited is kept: "(a = 1)" plus a new "b = 2" gives "(a = 1) AND (b =
        // 2)".
        filterSql = filterSql.isEmpty() ? f : u"("_s + filterSql + u") AND ("_s + f + u")"_s;
    }
    rs->m_filterSql = filterSql;
    // A sort set here replaces the inherited one; otherwise that one is kept.
    rs->m_sortSql = m_sort.trimmed().isEmpty()
        ? m_sortSql
        : stripSemicolons(toSqlite(m_sort, m_db.catalog(), scope));
    // A wrong filter or sort fails here, not at the first move; the statement
    // is kept for reading the rows.
    m_db.keepStatement(m_db.takeStatement(rs->selectSql()));
    return rs;
}

// Fields -------------------------------------------------------------------

int Recordset::fieldCount() const
{
    ensureColumns();
    return int(m_columns.size());
}

QStringList Recordset::fieldNames() const
{
    ensureColumns();
    QStringList names;
    for (const Column &c : m_columns)
        names << c.name;
    return names;
}

int Recordset::fieldIndex(const QString &name) const
{
    ensureColumns();
    for (int i = 0; i < int(m_columns.size()); ++i)
        if (m_columns.at(i).name == name)
            return i;
    // Exact spelling wins; among columns with the same folded name, the first one is found.
    const QString folded = text::foldName(name);
    for (int i = 0; i < int(m_columns.size()); ++i)
        if (m_columns.at(i).folded == folded)
            return i;
    return -1;
}

int Recordset::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(u"コレクションにアイテムがありません: "_s + name);
    return i;
}

QVariant Recordset::value(const QString &name) const
{
    return value(requireField(name));
}

QVariant Recordset::value(int ordinal) const
{
    ensureColumns();
    if (ordinal < 0 || ordinal >= int(m_columns.size()))
        throw Error(u"コレクションにアイテムがありません: "_s + QString::number(ordinal));
    // During an edit the buffer is read, so a row being added has values without a current row.
    if (m_editMode != EditMode::None)
        return m_buffer.at(ordinal);
    return currentValues().at(ordinal);
}

void Recordset::setValue(const QString &name, const QVariant &value)
{
    setValue(requireField(name), value);
}

void Recordset::setValue(int ordinal, const QVariant &value)
{
    ensureColumns();
    if (ordinal < 0 || ordinal >= int(m_columns.size()))
        throw Error(u"コレクションにアイテムがありません: "_s + QString::number(ordinal));
    if (m_editMode == EditMode::None)
        throw Error(u"AddNew または Edit を実行せずに値を設定しました。"_s);
    const Column &c = m_columns.at(ordinal);
    // The value is converted for the field's kind, and the field is marked as touched for the
    // write.
    m_buffer[ordinal] = toFieldValue(value, c.kind, c.name);
    m_touched[ordinal] = true;
}

void Recordset::requery()
{
    // A pending edit is dropped; load() then reads from the start and sets m_pos.
    cancelUpdate();
    m_currentDeleted = false;
    m_noMatch = false;
    load();
}

} // namespace store
