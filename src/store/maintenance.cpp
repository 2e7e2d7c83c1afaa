// The maintenance's steps: the file checked, the new file (compacted copy or
// the repair's rows) checked against it, then put in place of the file in use.
#include "store/maintenance.h"

#include "store/database.h"
#include "store/maintenance_sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace store {

using raw::moveFileSet;
using raw::ReadConnection;
using raw::removeFileSet;
using raw::rowsOf;

namespace {

// What the check compares between the file in use and its copy.
struct FileFacts
{
    // Sorted so that two files compare equal however sqlite_master orders their entries.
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
    // Tables come ordered by name, so the counts of two files line up entry for entry when
    // compared.
    for (const QString &t : tables)
        f.counts << t + u'|' + rowsOf(db, u"SELECT count(*) FROM "_s + quoteName(t)).value(0);
    f.userVersion = rowsOf(db, u"PRAGMA user_version"_s).value(0);
    return f;
}

QStringList integrityOf(sqlite3 *db)
{
    return rowsOf(db, u"PRAGMA integrity_check"_s);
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
    // Without a hook the steps run unannounced.
    if (!m_hook)
        return;
    try {
        m_hook(s);
    } catch (const MaintenanceError &) {
        // A MaintenanceError from the hook keeps its own step; any other store::Error is tagged
        // with the step being entered.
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
        // A file flagged as damaged, an integrity check other than the single row "ok", or a check
        // that throws all lead to a repair instead of a compaction.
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

// Steps run in this order: clear the new file, copy, check the copy, close, move the backups, put
// the new file in place, reopen. Each stage undoes what the earlier ones moved if it fails.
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
    // If the stale file cannot be removed, nothing else is touched.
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
                // A repair compares only row counts: each table must hold at least the rows the
                // copy kept. E.g. kept 120 against "Orders|118" fails; the "|" in the prefix stops
                // "Order" from matching "Orders".
                for (const TableRows &t : std::as_const(outcome.tables)) {
                    const QString prefix = t.table + u'|';
                    const auto it = std::find_if(made.counts.cbegin(), made.counts.cend(),
                                                 [&](const QString &c) { return c.startsWith(prefix); });
                    if (it == made.counts.cend() || it->mid(prefix.size()).toLongLong() < t.kept)
                        throw Error(u"rows missing in the new file: "_s + t.table);
                }
            } else {
                // A compaction must keep the schema, every table's row count and user_version
                // identical.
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
        // Up to here the database is still open and the file untouched, so dropping the new file
        // is enough.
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
        // An older backup is moved to .old rather than deleted, so it can come back if a later
        // step fails.
        removeFileSet(oldBakPath);
        if (QFileInfo::exists(bakPath)) {
            if (!moveFileSet(bakPath, oldBakPath))
                throw MaintenanceError(MaintenanceStep::KeepBackup, u"cannot move "_s + bakPath);
            movedOldBackup = true;
        }
        // The file in use becomes the backup; on failure the older backup returns to its name.
        if (!moveFileSet(path, bakPath)) {
            restoreOldBackup();
            throw MaintenanceError(MaintenanceStep::KeepBackup, u"cannot rename "_s + path);
        }
    } catch (const Error &) {
        // restoreOldBackup is a no-op here if it already ran, since it clears movedOldBackup.
        restoreOldBackup();
        removeFileSet(newPath);
        reopenOld();
        throw;
    }

    try {
        step(MaintenanceStep::PutInPlace);
        // The path is free at this point because the old file was moved to the backup name.
        if (!QFile::rename(newPath, path))
            throw MaintenanceError(MaintenanceStep::PutInPlace, u"cannot rename "_s + newPath);
    } catch (const Error &) {
        // The backup goes back to the original name before the older backup is restored.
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
            // A new file lacking the table フレーム counts as a failed reopen.
            if (!m_db.hasTable(u"フレーム"_s))
                throw Error(u"no table フレーム in the new file"_s);
        } catch (const MaintenanceError &) {
            throw;
        } catch (const Error &e) {
            throw MaintenanceError(MaintenanceStep::Reopen, e.message());
        }
    } catch (const Error &) {
        // The new file is closed and deleted, and the backup is moved back under its name before
        // the old file is reopened.
        m_db.close();
        removeFileSet(path);
        moveFileSet(bakPath, path);
        restoreOldBackup();
        reopenOld();
        throw;
    }
    // Only once the new file is open is the older backup dropped.
    removeFileSet(oldBakPath);
    return outcome;
}

} // namespace store
