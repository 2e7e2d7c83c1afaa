// What a file holds, and its checks: the header and table list of a file
// on disk, the integrity of the open file, the compacted copy.
#include "store/database.h"

#include "store/database_internals.h"
#include "store/recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sqlite3.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace store {

Database::FileKind Database::inspect(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileKind::Missing;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return FileKind::Unreadable;
    const QByteArray head = file.read(100);
    const qint64 size = file.size();
    file.close();

    // The header: the magic text, the page size and, when the header vouches
    // for it (the change counter equals the version-valid-for number), the
    // number of pages, which a truncated file no longer holds.
    static const QByteArray magic("SQLite format 3\0", 16);
    if (head.size() < 100 || !head.startsWith(magic))
        return FileKind::Unreadable;
    const auto *h = reinterpret_cast<const uchar *>(head.constData());
    const quint32 pageSize = h[16] == 0 && h[17] == 1 ? 65536u : quint32(qFromBigEndian<quint16>(h + 16));
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return FileKind::Unreadable;
    const quint32 pages = qFromBigEndian<quint32>(h + 28);
    const bool pagesValid = pages != 0 && std::memcmp(h + 24, h + 92, 4) == 0;
    // A journal or write-ahead log left by an interrupted write may still
    // change the file; only the recovery in open() can tell.
    const bool recovery = QFileInfo(path + u"-journal"_s).size() > 0 || QFileInfo::exists(path + u"-wal"_s);
    if (pagesValid && !recovery && size < qint64(pages) * pageSize)
        return FileKind::Unreadable;

    // The table list, through a read-only connection, which neither writes
    // nor makes a journal.
    sqlite3 *db = nullptr;
    const QByteArray name = info.absoluteFilePath().toUtf8();
    int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    FileKind kind = FileKind::Unreadable;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_stmt *st = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            const QString frame = text::foldName(u"フレーム"_s);
            bool found = false;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
                found = found || text::foldName(QString::fromUtf8(text)) == frame;
            }
            if (rc == SQLITE_DONE)
                kind = found ? FileKind::Ours : FileKind::Foreign;
        }
        sqlite3_finalize(st);
    }
    if ((rc & 0xff) == SQLITE_READONLY)
        kind = FileKind::Ours; // a hot journal that a read-only connection cannot roll back
    sqlite3_close_v2(db);
    return kind;
}

QStringList Database::integrityCheck() const
{
    QStringList found;
    const auto rows = select(u"PRAGMA integrity_check"_s);
    for (const QVariantList &r : rows)
        found << r.at(0).toString();
    return found;
}

const QStringList &Database::damage()
{
    static const QStringList notOpen;
    if (!m_db)
        return notOpen;
    if (!m_damage) {
        QStringList found;
        try {
            const auto rows = select(u"PRAGMA quick_check"_s);
            for (const QVariantList &r : rows)
                found << r.value(0).toString();
            if (found == QStringList{u"ok"_s})
                found.clear();
            else if (found.isEmpty())
                found << u"PRAGMA quick_check gave no answer"_s;
        } catch (const Error &e) {
            found = QStringList{e.message()};
        }
        m_damage = found;
    }
    return *m_damage;
}

void Database::compactInto(const QString &newPath) const
{
    // VACUUM runs only when no other statement is.
    const QList<const Recordset *> pending = m_internals->reading;
    for (const Recordset *rs : pending)
        rs->fetchAll();
    Statement(m_db, u"VACUUM INTO ?"_s, {QFileInfo(newPath).absoluteFilePath()}).run();
}

void Database::compactFile(const QString &source, const QString &target)
{
    try {
        Database from;
        from.open(source);
        const QStringList found = from.integrityCheck();
        if (found != QStringList{u"ok"_s})
            throw Error(found.join(u"\n"_s), u"PRAGMA integrity_check"_s);
        from.compactInto(target);
        from.close();
        Database copy;
        copy.open(target);
        const QStringList copied = copy.integrityCheck();
        if (copied != QStringList{u"ok"_s})
            throw Error(copied.join(u"\n"_s), u"PRAGMA integrity_check"_s);
    } catch (const Error &) {
        if (QFileInfo::exists(target) && QFileInfo(target) != QFileInfo(source))
            QFile::remove(target);
        throw;
    }
}

} // namespace store
