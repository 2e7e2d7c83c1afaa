#pragma once

// The raw SQLite access of the maintenance: a read-only connection of its
// own, prepared statements on it and the database file with its journal side
// files. Private to the store.

#include "store/error.h"
#include "store/quote_name.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace store::raw {

QString lastError(sqlite3 *db);

// A connection of its own on a file, read only: the checks and the repair
// read through it and never write the file they read.
class ReadConnection
{
public:
    explicit ReadConnection(const QString &path);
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
    Stmt(sqlite3 *db, const QString &sql);
    ~Stmt() { sqlite3_finalize(m_stmt); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }
    // SQLITE_ROW, SQLITE_DONE or the error code.
    int step() { return sqlite3_step(m_stmt); }
    QString text(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// Every row of a query as texts joined by "|"; Error on a failed step.
QStringList rowsOf(sqlite3 *db, const QString &sql);

// Removes a database file and its journal side files.
void removeFileSet(const QString &path);
// Moves a database file and the journal side files it has to another name;
// false (nothing moved) when the file itself cannot be moved.
bool moveFileSet(const QString &from, const QString &to);

} // namespace store::raw
