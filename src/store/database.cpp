// The database file: open, create, upgrade and close.
#include "store/database.h"

#include "store/database_internals.h"
#include "store/quote_name.h"
#include "store/recordset.h"
#include "store/saved_queries.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace store {

namespace {

// Numbered upgrade steps: step i brings a file of ours from version i to i + 1.
// Version 0 is a file with our tables that lacks the saved queries, indexes and
// triggers (or has older ones): they are made where missing.
void upgradeTo1(Database &db)
{
    const QStringList statements = schema::tableStatements();
    for (const QString &sql : statements)
        if (!sql.startsWith(u"CREATE TABLE"_s) || sql.startsWith(u"CREATE TABLE IF NOT EXISTS"_s))
            db.exec(sql);
    for (const QString &sql : savedQueryStatements())
        db.exec(sql);
}

// Version 1 → 2: the per-match totals table is made and filled, and the
// saved queries are made again from their present definitions (a file keeps
// a view it already has), with the indexes and triggers that are missing.
void upgradeTo2(Database &db)
{
    for (const QString &sql : savedQueryStatements()) {
        static const QString prefix = u"CREATE VIEW IF NOT EXISTS "_s;
        if (!sql.startsWith(prefix))
            continue;
        const QString name = sql.mid(prefix.size(), sql.indexOf(u" AS "_s) - prefix.size());
        db.exec(u"DROP VIEW IF EXISTS "_s + quoteName(name));
    }
    upgradeTo1(db);
    for (const QString &sql : schema::matchTotalsRefill())
        db.exec(sql);
}

// Version 2 → 3: the per-match totals gain the sums of points and missed
// spares, which the per-player and per-season queries now add up; the game
// rows' match index covers the season statistics. The triggers, the index and
// the queries are made again and the totals worked out again.
void upgradeTo3(Database &db)
{
    // A file without the table gets it whole from upgradeTo1.
    const QString totals = schema::keptTableNames().constFirst();
    if (db.hasTable(totals)) {
        const QStringList have = db.columnNames(totals);
        for (const QString &sql : schema::matchTotalsLayout3())
            if (!have.contains(sql.section(u' ', -1)))
                db.exec(sql);
    }
    for (const QString &sql : schema::replacedByLayout3())
        db.exec(sql);
    upgradeTo2(db);
}

// Version 3 → 4: the game rows' player index also holds the game number, so
// the season statistics over a range of matches read that index alone, in
// player order; SQLite's statistics of the game rows' indexes make the
// planner choose it.
void upgradeTo4(Database &db)
{
    for (const QString &sql : schema::replacedByLayout4())
        db.exec(sql);
    upgradeTo1(db);
    for (const QString &sql : schema::statisticsStatements())
        db.exec(sql);
}

// Version 4 → 5: the game rows' index by match and game, and the statistics
// with it and the matches' index, so that the scorebook's list streams in
// its order.
void upgradeTo5(Database &db)
{
    upgradeTo1(db);
    for (const QString &sql : schema::statisticsStatements())
        db.exec(sql);
}

// Version 5 → 6: the game rows' indexes by scratch score, handicapped
// score, strikes and spares, with their statistics, so that the personal
// records' lists of every player's games show their first rows at once; the
// figures keep one player's lists on the player index.
void upgradeTo6(Database &db)
{
    upgradeTo1(db);
    for (const QString &sql : schema::statisticsStatements())
        db.exec(sql);
}

const std::function<void(Database &)> kUpgradeSteps[] = {upgradeTo1, upgradeTo2, upgradeTo3, upgradeTo4,
                                                         upgradeTo5, upgradeTo6};
static_assert(std::size(kUpgradeSteps) == Database::kSchemaVersion);

} // namespace

Database::Database() : m_internals(std::make_unique<Internals>())
{
}

Database::~Database()
{
    close();
}

void Database::openHandle(const QString &path, bool create)
{
    close();
    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    // One connection per Database, used by one thread: SQLite need not lock
    // its mutex on every call (every value read).
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db))
                               : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw Error(msg + u" ("_s + path + u")"_s);
    }
    m_db = db;
    m_path = path;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 2000);
}

void Database::open(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw Error(u"ファイルがありません: "_s + path);
    openHandle(path, false);
    try {
        // SQLite reads the header only on first use: a file that is not a
        // database fails here.
        scalar(u"SELECT count(*) FROM sqlite_master"_s);
        upgrade();
    } catch (const Error &) {
        close();
        throw;
    }
}

void Database::create(const QString &path)
{
    if (QFileInfo::exists(path))
        throw Error(u"ファイルが既にあります: "_s + path);
    openHandle(path, true);
    try {
        Transaction t(*this);
        for (const QString &sql : schema::tableStatements())
            exec(sql);
        for (const QString &sql : savedQueryStatements())
            exec(sql);
        for (const QString &sql : schema::statisticsStatements())
            exec(sql);
        exec(u"INSERT INTO 選手 (選手ID, 選手名) VALUES (0, ?)"_s, {u"全　員"_s});
        exec(u"PRAGMA user_version = "_s + QString::number(kSchemaVersion));
        t.commit();
        m_damage = QStringList();
    } catch (const Error &) {
        close();
        QFile::remove(path);
        throw;
    }
}

void Database::upgrade()
{
    int version = schemaVersion();
    if (version >= kSchemaVersion || !hasTable(u"フレーム"_s))
        return;
    // The upgrade rewrites much of the file: a damaged one is left as it is.
    if (isDamaged())
        throw Error(u"データベースファイルが壊れています: "_s + damage().join(u"\n"_s), u"PRAGMA quick_check"_s);
    Transaction t(*this);
    for (; version < kSchemaVersion; ++version)
        kUpgradeSteps[version](*this);
    exec(u"PRAGMA user_version = "_s + QString::number(kSchemaVersion));
    t.commit();
}

void Database::close()
{
    m_catalog = Catalog();
    m_catalogVersion = -1;
    m_damage.reset();
    // Recordsets still reading keep the rows they have; their statements and
    // the prepared ones go before the connection.
    const QList<const Recordset *> pending = m_internals->reading;
    for (const Recordset *rs : pending)
        rs->stopReading();
    m_internals->reading.clear();
    m_internals->kept.clear();
    m_internals->keptCookie = -1;
    m_internals->rewritten.clear();
    m_internals->rewrittenVersion = -1;
    m_internals->tableByFold.clear();
    m_internals->viewByFold.clear();
    m_internals->namesVersion = -1;
    m_internals->cookie.reset();
    m_internals->inserts.clear();
    m_internals->columns.clear();
    m_internals->insertsCookie = -1;
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
}

} // namespace store
