// Compaction and repair of the database in use: the new file is checked
// before it takes the old one's place, the old file is kept as PINORA.BAK,
// and a failure at any step leaves the file in use as it was and open.

#include "store/database.h"
#include "store/maintenance.h"
#include "support/damaged_file.h"
#include "support/league_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using store::MaintenanceStep;

namespace {

// Row counts of every table and the schema entries, read through the store.
QStringList countsOf(store::Database &db)
{
    QStringList out;
    const auto tables = db.select(u"SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"_s);
    for (const QVariantList &t : tables) {
        const QString name = t.at(0).toString();
        out << name + u'=' + db.scalar(u"SELECT count(*) FROM \""_s + name + u"\""_s).toString();
    }
    return out;
}

QStringList schemaOf(store::Database &db)
{
    QStringList out;
    const auto rows = db.select(u"SELECT type, name, sql FROM sqlite_master ORDER BY type, name"_s);
    for (const QVariantList &r : rows)
        out << r.at(0).toString() + u' ' + r.at(1).toString() + u' ' + r.at(2).toString();
    return out;
}

// The page numbers of the leaves under a table's root page (an interior page).
QList<qint64> leafPages(const QByteArray &file, qint64 root)
{
    const auto *h = reinterpret_cast<const uchar *>(file.constData());
    const qint64 pageSize = h[16] == 0 && h[17] == 1 ? 65536 : qFromBigEndian<quint16>(h + 16);
    const qint64 at = (root - 1) * pageSize + (root == 1 ? 100 : 0);
    const uchar *page = h + at;
    QList<qint64> leaves;
    if (page[0] != 0x05)
        return leaves; // the root is a leaf: the table is too small
    const int cells = qFromBigEndian<quint16>(page + 3);
    for (int i = 0; i < cells; ++i) {
        const int offset = qFromBigEndian<quint16>(page + 12 + 2 * i);
        leaves << qint64(qFromBigEndian<quint32>(h + (root - 1) * pageSize + offset));
    }
    return leaves;
}

// Overwrites one leaf page in the middle of a table with bytes that are no
// page, as a disk fault would; returns false when the table has no leaves.
bool damageTablePage(const QString &path, qint64 root)
{
    QByteArray bytes = support::fileBytes(path);
    const auto *h = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 pageSize = h[16] == 0 && h[17] == 1 ? 65536 : qFromBigEndian<quint16>(h + 16);
    const QList<qint64> leaves = leafPages(bytes, root);
    if (leaves.size() < 3)
        return false;
    const qint64 leaf = leaves.at(leaves.size() / 2);
    for (qint64 i = 0; i < pageSize; ++i)
        bytes[(leaf - 1) * pageSize + i] = char(0xA5 ^ (i * 7));
    support::writeBytes(path, bytes);
    return true;
}

// Every value of every row of a table, in rowid order, as one text.
QString contentOf(store::Database &db, const QString &table)
{
    QStringList rows;
    const auto all = db.select(u"SELECT * FROM \""_s + table + u"\" ORDER BY rowid"_s);
    for (const QVariantList &r : all) {
        QStringList values;
        for (const QVariant &v : r)
            values << (v.isNull() ? u"NULL"_s : v.toString());
        rows << values.join(u'|');
    }
    return rows.join(u'\n');
}

// Overwrites the page at number with bytes that are no page.
void damagePage(const QString &path, qint64 number)
{
    QByteArray bytes = support::fileBytes(path);
    const auto *h = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 pageSize = h[16] == 0 && h[17] == 1 ? 65536 : qFromBigEndian<quint16>(h + 16);
    for (qint64 i = 0; i < pageSize; ++i)
        bytes[(number - 1) * pageSize + i] = char(0x5A ^ (i * 13));
    support::writeBytes(path, bytes);
}

class Maintenance : public support::LeagueTest
{
protected:
    void SetUp() override
    {
        support::LeagueTest::SetUp();
        support::addFillerGames(db(), 1500);
        // Free pages for the compaction to drop.
        db().exec(u"DELETE FROM データ項目 WHERE ID % 3 = 0 AND 選手ID >= 100"_s);
        path = db().path();
        folder = QFileInfo(path).absolutePath();
        bak = QDir(folder).filePath(u"PINORA.BAK"_s);
        fresh = QDir(folder).filePath(u"PINORANEW.MDB"_s);
    }

    QString path, folder, bak, fresh;
};

} // namespace

TEST_F(Maintenance, CompactionKeepsEveryRowAndTheSchemaAndKeepsTheOldFileAsTheBackup)
{
    const QStringList counts = countsOf(db());
    const QStringList schema = schemaOf(db());
    const QByteArray before = support::fileBytes(path);
    support::writeBytes(bak, "an older backup");
    support::writeBytes(bak + u".old"_s, "stale");
    const int version = db().schemaVersion();

    store::Maintenance m(db());
    int closes = 0;
    m.setBeforeClose([&] { ++closes; });
    const store::MaintenanceOutcome out = m.run();

    EXPECT_FALSE(out.repaired);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(QFileInfo(out.backupPath), QFileInfo(bak));
    EXPECT_EQ(support::fileBytes(bak), before); // the older backup replaced by the old file
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_FALSE(QFileInfo::exists(bak + u".old"_s));
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(QFileInfo(db().path()), QFileInfo(path));
    EXPECT_LT(QFileInfo(path).size(), before.size()); // the free pages are gone
    EXPECT_EQ(countsOf(db()), counts);
    EXPECT_EQ(schemaOf(db()), schema);
    EXPECT_EQ(db().schemaVersion(), version);
    EXPECT_EQ(db().integrityCheck(), QStringList{u"ok"_s});

    // The program goes on with the new file: a game stored and found.
    const qint64 games = db().scalar(u"SELECT count(*) FROM データ項目"_s).toLongLong();
    db().insertGame({{u"選手ID"_s, 1}, {u"試合ID"_s, 1}, {u"ｹﾞｰﾑ"_s, 3}}, {}, {});
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM データ項目"_s).toLongLong(), games + 1);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM マーク"_s).toLongLong(), games + 1);
}

class MaintenanceFailure : public Maintenance, public ::testing::WithParamInterface<MaintenanceStep>
{
};

TEST_P(MaintenanceFailure, LeavesTheFileInUseAsItWasAndOpen)
{
    support::writeBytes(bak, "an older backup");
    // Left by a run that was cut off: never taken for the backup.
    support::writeBytes(bak + u".old"_s, "stale");
    const QByteArray before = support::fileBytes(path);
    const QStringList counts = countsOf(db());

    store::Maintenance m(db());
    m.setStepHook([](MaintenanceStep s) {
        if (s == GetParam())
            throw store::Error(u"injected"_s);
    });
    try {
        m.run();
        FAIL() << "no failure";
    } catch (const store::MaintenanceError &e) {
        EXPECT_EQ(e.step(), GetParam());
        EXPECT_EQ(e.message(), u"injected"_s);
    }

    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(QFileInfo(db().path()), QFileInfo(path));
    EXPECT_EQ(support::fileBytes(path), before);
    EXPECT_EQ(support::fileBytes(bak), QByteArray("an older backup"));
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(countsOf(db()), counts);
    db().exec(u"UPDATE 選手 SET 選手名 = '山田太郎' WHERE 選手ID = 1"_s); // still writable
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 1"_s).toString(), u"山田太郎"_s);
}

INSTANTIATE_TEST_SUITE_P(EachStep, MaintenanceFailure,
                         ::testing::Values(MaintenanceStep::Check, MaintenanceStep::Copy,
                                           MaintenanceStep::CheckCopy, MaintenanceStep::Close,
                                           MaintenanceStep::KeepBackup, MaintenanceStep::PutInPlace,
                                           MaintenanceStep::Reopen));

TEST_F(Maintenance, ANewFileLeftByAnEarlierAttemptIsReplacedAndNoBackupIsNeededBefore)
{
    support::writeBytes(fresh, "left over");
    ASSERT_FALSE(QFileInfo::exists(bak));
    store::Maintenance m(db());
    m.compact();
    EXPECT_TRUE(QFileInfo::exists(bak));
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(db().integrityCheck(), QStringList{u"ok"_s});
}

TEST_F(Maintenance, ADamagedFileIsRepairedWithEveryReadableRowAndTheCountsOfWhatWasLost)
{
    const qint64 games = db().scalar(u"SELECT count(*) FROM データ項目"_s).toLongLong();
    const qint64 players = db().scalar(u"SELECT count(*) FROM 選手"_s).toLongLong();
    const qint64 matches = db().scalar(u"SELECT count(*) FROM 試合"_s).toLongLong();
    const qint64 root = db().scalar(u"SELECT rootpage FROM sqlite_master WHERE name = 'データ項目'"_s).toLongLong();
    db().close();
    ASSERT_TRUE(damageTablePage(path, root));
    const QByteArray damaged = support::fileBytes(path);
    db().open(path);
    ASSERT_TRUE(db().isDamaged());

    store::Maintenance m(db());
    const store::MaintenanceOutcome out = m.run();
    EXPECT_TRUE(out.repaired);
    EXPECT_EQ(support::fileBytes(bak), damaged);
    ASSERT_TRUE(db().isOpen());
    EXPECT_FALSE(db().isDamaged());
    EXPECT_EQ(db().integrityCheck(), QStringList{u"ok"_s});

    QMap<QString, store::TableRows> by;
    for (const store::TableRows &t : out.tables)
        by.insert(t.table, t);
    ASSERT_TRUE(by.contains(u"データ項目"_s));
    const store::TableRows g = by.value(u"データ項目"_s);
    EXPECT_GT(g.lost, 0);
    EXPECT_GT(g.kept, games / 2);
    EXPECT_EQ(g.kept + g.lost, games); // the indexes know every row
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM データ項目"_s).toLongLong(), g.kept);
    // The other tables came through whole, the players with the all-players row.
    EXPECT_EQ(by.value(u"選手"_s).kept, players);
    EXPECT_EQ(by.value(u"選手"_s).lost, 0);
    EXPECT_EQ(by.value(u"試合"_s).kept, matches);
    EXPECT_EQ(by.value(u"マーク"_s).kept, games);
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 0"_s).toString(), u"全　員"_s);
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 3"_s).toString(), u"O'Neil"_s);
    EXPECT_FALSE(by.contains(u"＿試合別選手集計"_s)); // kept by the triggers, not copied

    // The whole schema: every view, trigger and index of a new file.
    support::TempDatabase made;
    EXPECT_EQ(schemaOf(db()), schemaOf(made.db()));
    // The per-match totals follow the kept game rows.
    EXPECT_EQ(db().scalar(u"SELECT sum(Ｇ数) FROM ＿試合別選手集計"_s).toLongLong(), g.kept);
}

TEST_F(Maintenance, RowsUnderADamagedInteriorPageAreFoundOnTheirLeafPages)
{
    const QString games = contentOf(db(), u"データ項目"_s);
    const qint64 count = db().scalar(u"SELECT count(*) FROM データ項目"_s).toLongLong();
    const qint64 root = db().scalar(u"SELECT rootpage FROM sqlite_master WHERE name = 'データ項目'"_s).toLongLong();
    db().close();
    ASSERT_FALSE(leafPages(support::fileBytes(path), root).isEmpty()) << "the root is no interior page";
    damagePage(path, root); // no row can be reached through the table itself
    db().open(path);
    ASSERT_TRUE(db().isDamaged());

    store::Maintenance m(db());
    const store::MaintenanceOutcome out = m.run();
    ASSERT_TRUE(out.repaired);
    for (const store::TableRows &t : out.tables) {
        EXPECT_EQ(t.lost, 0) << t.table.toStdString();
        if (t.table == u"データ項目"_s) {
            EXPECT_EQ(t.kept, count);
        }
    }
    EXPECT_EQ(db().integrityCheck(), QStringList{u"ok"_s});
    EXPECT_EQ(contentOf(db(), u"データ項目"_s), games); // every value as it was
}

TEST_F(Maintenance, RowsWhoseValuesRunOverToOverflowPagesAreReadWholeFromTheLeafPages)
{
    // Long texts on some rows (three overflow pages each), then the root of the table overwritten.
    db().exec(u"UPDATE マーク SET M11 = ? WHERE ID % 5 = 0"_s, {QString(u"長い値"_s).repeated(1400) + u"end"_s});
    const QString marks = contentOf(db(), u"マーク"_s);
    const qint64 count = db().scalar(u"SELECT count(*) FROM マーク"_s).toLongLong();
    const qint64 root = db().scalar(u"SELECT rootpage FROM sqlite_master WHERE name = 'マーク'"_s).toLongLong();
    db().close();
    ASSERT_FALSE(leafPages(support::fileBytes(path), root).isEmpty());
    damagePage(path, root);
    db().open(path);

    store::Maintenance m(db());
    const store::MaintenanceOutcome out = m.run();
    ASSERT_TRUE(out.repaired);
    for (const store::TableRows &t : out.tables) {
        if (t.table == u"マーク"_s) {
            EXPECT_EQ(t.kept, count);
            EXPECT_EQ(t.lost, 0);
        }
    }
    EXPECT_EQ(db().integrityCheck(), QStringList{u"ok"_s});
    EXPECT_EQ(contentOf(db(), u"マーク"_s), marks);
}

TEST(MaintenanceRepair, RowsBeyondADamagedLeafAreFoundWithoutAnIndex)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"Pinora.mdb"_s);
    {
        store::Database db;
        db.create(source);
        db.exec(u"BEGIN"_s);
        for (int i = 1; i <= 2000; ++i)
            db.exec(u"INSERT INTO 会場 (会場ID, 会場名) VALUES (?, ?)"_s,
                    {i, QString(u"会場%1 "_s).arg(i).repeated(8)});
        db.exec(u"COMMIT"_s);
    }
    qint64 root = 0;
    {
        store::Database db;
        db.open(source);
        root = db.scalar(u"SELECT rootpage FROM sqlite_master WHERE name = '会場'"_s).toLongLong();
    }
    ASSERT_TRUE(damageTablePage(source, root));

    const QString target = dir.filePath(u"new.mdb"_s);
    const QList<store::TableRows> tables = store::Maintenance::copyReadableRows(source, target);
    qint64 kept = -1;
    for (const store::TableRows &t : tables)
        if (t.table == u"会場"_s)
            kept = t.kept;
    EXPECT_GT(kept, 1800);
    EXPECT_LT(kept, 2000);
    store::Database out;
    out.open(target);
    EXPECT_EQ(out.integrityCheck(), QStringList{u"ok"_s});
    EXPECT_EQ(out.scalar(u"SELECT max(会場ID) FROM 会場"_s).toInt(), 2000); // read past the damage
    EXPECT_EQ(out.scalar(u"SELECT min(会場ID) FROM 会場"_s).toInt(), 1);
}

TEST(MaintenanceRepair, AFileWhoseTableListCannotBeReadIsRefusedAndNoNewFileIsLeft)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"Pinora.mdb"_s);
    QByteArray bytes("SQLite format 3");
    bytes.append('\0');
    bytes.append(QByteArray(4096 - bytes.size(), '\x11'));
    support::writeBytes(source, bytes);
    const QString target = dir.filePath(u"new.mdb"_s);
    EXPECT_THROW(store::Maintenance::copyReadableRows(source, target), store::Error);
    EXPECT_FALSE(QFileInfo::exists(target));
}
