#pragma once

#include "store/error.h"

#include <QList>
#include <QString>

#include <functional>

namespace store {

class Database;

// The steps of the maintenance of the database in use, in the order they run.
enum class MaintenanceStep {
    Check,      // the file in use checked (PRAGMA integrity_check)
    Copy,       // the new file written (compacted copy, or the readable rows)
    CheckCopy,  // the new file checked: integrity_check, schema and row counts
    Close,      // the database in use closed
    KeepBackup, // the file in use kept as the backup (an older backup replaced)
    PutInPlace, // the new file moved to the database's name
    Reopen,     // the new file opened as the database in use
};

// A step that failed. The database in use is then as it was before, open.
class MaintenanceError : public Error
{
public:
    MaintenanceError(MaintenanceStep step, const QString &message);
    MaintenanceStep step() const { return m_step; }

private:
    MaintenanceStep m_step;
};

// What the repair kept of one table.
struct TableRows
{
    QString table;
    qint64 kept = 0;  // rows copied into the new file
    qint64 lost = 0;  // rows known from the table's indexes that could not be read
};

struct MaintenanceOutcome
{
    bool repaired = false;   // rows copied from a damaged file (otherwise compacted)
    QList<TableRows> tables; // for a repair: every table that holds data
    QString backupPath;      // where the old file is kept
};

// Compaction and repair of the open database file. The new file is written
// beside it as PINORANEW.MDB and checked; only then the file in use is
// closed, kept as PINORA.BAK (replacing an older one, with any journal side
// file) and the new file takes its name and is opened in the same Database.
// A step that fails raises MaintenanceError and leaves the file in use as it
// was (byte for byte) and open; the new file is removed.
class Maintenance
{
public:
    explicit Maintenance(Database &db);

    static QString newFileName();    // "PINORANEW.MDB"
    static QString backupFileName(); // "PINORA.BAK"

    // Called just before the database in use is closed: whoever reads it
    // (screens holding rows) lets go of it.
    void setBeforeClose(std::function<void()> fn) { m_beforeClose = std::move(fn); }
    // Called as each step starts; an Error it raises fails that step (tests).
    void setStepHook(std::function<void(MaintenanceStep)> fn) { m_hook = std::move(fn); }

    // Compacts a sound file; repairs one that fails integrity_check.
    MaintenanceOutcome run();
    MaintenanceOutcome compact();
    MaintenanceOutcome repair();

    // Copies every row of source that can still be read into a new file made
    // by Database::create (the whole schema, the saved queries, the
    // all-players row); the tables the triggers keep are filled by the
    // triggers. Raises Error when target exists or cannot be written, or when
    // the source's table list cannot be read.
    static QList<TableRows> copyReadableRows(const QString &source, const QString &target);

private:
    void step(MaintenanceStep s);
    // Writes the new file with make, checks it, then puts it in place.
    MaintenanceOutcome replace(bool repaired);

    Database &m_db;
    std::function<void()> m_beforeClose;
    std::function<void(MaintenanceStep)> m_hook;
};

} // namespace store
