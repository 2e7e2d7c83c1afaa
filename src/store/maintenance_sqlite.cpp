/*
 * Thin wrappers over the SQLite C API: a read-only connection, prepared statements that raise
 * Error when they cannot be prepared, a query dumped as joined texts, and removal or renaming of a
 * database file together with its journal side files.
 */
#include "store/maintenance_sqlite.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace store::raw {

QString lastError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

ReadConnection::ReadConnection(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // sqlite3_open_v2 can return a handle even when opening fails, so the message is read from it
    // and the handle is closed; a null handle gets a fixed message instead.
    if (sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        const QString message = m_db ? lastError(m_db) : u"out of memory"_s;
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw Error(message + u": "_s + path);
    }
}

Stmt::Stmt(sqlite3 *db, const QString &sql) : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    // The length is passed in bytes so the whole UTF-8 text is compiled; the failing SQL goes into
    // the Error.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
        throw Error(lastError(db), sql);
}

QString Stmt::text(int column) const
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                             sqlite3_column_bytes(m_stmt, column));
}

QStringList rowsOf(sqlite3 *db, const QString &sql)
{
    Stmt st(db, sql);
    QStringList out;
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        QStringList values;
        for (int c = 0; c < sqlite3_column_count(st.get()); ++c)
            values << st.text(c);
        // Each row becomes one string, e.g. the columns "a" and 1 give "a|1"; a step error after
        // some rows throws instead of returning them.
        out << values.join(u'|');
    }
    if (rc != SQLITE_DONE)
        throw Error(lastError(db), sql);
    return out;
}

namespace {

const QStringList kSideSuffixes{u"-journal"_s, u"-wal"_s, u"-shm"_s};

} // namespace

void removeFileSet(const QString &path)
{
    QFile::remove(path);
    for (const QString &s : kSideSuffixes)
        QFile::remove(path + s);
}

bool moveFileSet(const QString &from, const QString &to)
{
    // Side files left at the target are removed first, so an old journal there is not paired with
    // the moved file.
    for (const QString &s : kSideSuffixes)
        QFile::remove(to + s);
    if (!QFile::rename(from, to))
        return false;
    for (const QString &s : kSideSuffixes)
        if (QFileInfo::exists(from + s))
            QFile::rename(from + s, to + s);
    return true;
}

} // namespace store::raw
