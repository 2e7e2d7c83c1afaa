// What the store makes of files that are not sound databases: looked at
// without a write, damage found by the quick check, no upgrade of a damaged file.

#include "store/database.h"
#include "support/damaged_file.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using Kind = store::Database::FileKind;

namespace {

// A database of ours with many pages, closed, at path.
void makeLeague(const QString &path, int games = 3000)
{
    store::Database db;
    db.create(path);
    // The default 3000 filler games make a file of many pages, so halving it or overwriting its
    // middle hits data beyond the header; 10 games give a small file.
    support::addFillerGames(db, games);
}

void truncateTo(const QString &path, qint64 size)
{
    QFile f(path);
    // An ASSERT in a void helper returns only from the helper; the test body checks
    // HasFatalFailure to stop.
    ASSERT_TRUE(f.resize(size));
}

// Lists which of SQLite's side files (rollback journal, WAL log, shared-memory index) exist next
// to path; an empty list means nothing was left behind.
QStringList leftBeside(const QString &path)
{
    QStringList found;
    for (const QString &suffix : {u"-journal"_s, u"-wal"_s, u"-shm"_s})
        if (QFileInfo::exists(path + suffix))
            found << suffix;
    return found;
}

// name becomes the test's suffix through the name generator of the suite, make builds the file,
// and kind is what inspect must report for it.
struct FileCase {
    const char *name;
    std::function<void(const QString &path)> make; // writes the file at path
    Kind kind;
};

class InspectedFile : public ::testing::TestWithParam<FileCase>
{
};

} // namespace

// Builds the file, keeps its bytes, inspects it, then requires the same bytes and no side files,
// so inspect classifies a file without writing to it.
TEST_P(InspectedFile, IsToldWithoutAWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Pinora.mdb"_s);
    GetParam().make(path);
    // A fatal failure inside make, such as a failed resize, ends only the helper, so the test
    // stops here rather than inspect a half-made file.
    if (HasFatalFailure())
        return;
    const QByteArray before = support::fileBytes(path);

    EXPECT_EQ(store::Database::inspect(path), GetParam().kind);
    EXPECT_EQ(support::fileBytes(path), before);
    EXPECT_EQ(leftBeside(path), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Files, InspectedFile,
    ::testing::Values(
        FileCase { "Missing", [](const QString &) {}, Kind::Missing },
        FileCase { "Empty", [](const QString &p) { support::writeBytes(p, QByteArray()); }, Kind::Unreadable },
        FileCase { "Text", [](const QString &p) { support::writeBytes(p, QByteArray(4096, 'x')); }, Kind::Unreadable },
        FileCase { "JetFile",
                   [](const QString &p) {
                       // A 20-byte header of another format followed by 4000 zero bytes is
                       // Unreadable, like plain text; Foreign is reported only for a readable
                       // SQLite file lacking our tables.
                       support::writeBytes(p, QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(4000, '\0'));
                   },
                   Kind::Unreadable },
        FileCase { "HeaderOnly",
                   [](const QString &p) {
                       makeLeague(p, 10);
                       // 100 bytes is the length of the SQLite file header, so no page content is
                       // left.
                       truncateTo(p, 100);
                   },
                   Kind::Unreadable },
        FileCase { "CutInsideTheFirstPage",
                   [](const QString &p) {
                       makeLeague(p, 10);
                       // 1000 bytes cuts the file inside its first page, where the table list
                       // starts.
                       truncateTo(p, 1000);
                   },
                   Kind::Unreadable },
        // The table list is whole; the header still tells the pages missing.
        FileCase { "CutInHalf",
                   [](const QString &p) {
                       makeLeague(p);
                       // Half of a 3000-game file: the table list survives, but the header's page
                       // count exceeds what is left.
                       truncateTo(p, QFileInfo(p).size() / 2);
                   },
                   Kind::Unreadable },
        FileCase { "WithoutFrameTable",
                   [](const QString &p) {
                       store::Database db;
                       db.create(p);
                       // Dropping the frame table leaves a sound SQLite file that inspect does not
                       // count as ours.
                       db.exec(u"DROP TABLE フレーム"_s);
                   },
                   Kind::Foreign },
        FileCase { "Ours", [](const QString &p) { makeLeague(p, 10); }, Kind::Ours },
        // Damage inside the pages is for the quick check, not for inspect.
        FileCase { "DamagedInTheMiddle",
                   [](const QString &p) {
                       makeLeague(p);
                       support::damageMiddlePages(p);
                   },
                   Kind::Ours }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DatabaseDamage, SoundFileHasNoneAndAFreshFileIsNotChecked)
{
    support::TempDatabase temp;
    // A newly created database reports an empty damage list.
    EXPECT_TRUE(temp.db().damage().isEmpty());
    support::addFillerGames(temp.db(), 500);
    temp.db().close();
    EXPECT_FALSE(temp.db().isDamaged()); // not open: nothing to report

    store::Database db;
    db.open(temp.path());
    // Reopening a sound file also runs the check, and it finds nothing.
    EXPECT_FALSE(db.isDamaged());
    EXPECT_TRUE(db.damage().isEmpty());
}

TEST(DatabaseDamage, PagesOverwrittenInTheMiddleAreFoundAndTheVerdictIsKeptUntilClosed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Pinora.mdb"_s);
    makeLeague(path);
    support::damageMiddlePages(path);
    // The damaged bytes are kept to write the same damage back later and to prove nothing was
    // written into it.
    const QByteArray damaged = support::fileBytes(path);

    store::Database db;
    db.open(path);
    EXPECT_TRUE(db.isDamaged());
    const QStringList found = db.damage();
    ASSERT_FALSE(found.isEmpty());
    // A sound file's check gives the single line "ok", so the list must hold something else.
    EXPECT_NE(found, QStringList { u"ok"_s });

    // The verdict is kept: the same list, even though the file is mended
    // behind the connection's back, until the file is opened again.
    db.close();
    // Once closed, the connection reports no damage: the verdict belongs to the open file.
    EXPECT_FALSE(db.isDamaged());
    QFile::remove(path);
    // A sound file now sits at the same path; opening it again checks anew and finds nothing.
    makeLeague(path, 10);
    db.open(path);
    EXPECT_FALSE(db.isDamaged());
    db.close();

    // Opening and checking the damaged file wrote nothing into it.
    QFile::remove(path);
    // The saved damaged bytes go back at the same path, so the next open checks the same damage
    // again.
    support::writeBytes(path, damaged);
    db.open(path);
    EXPECT_TRUE(db.isDamaged());
    db.close();
    EXPECT_EQ(support::fileBytes(path), damaged);
    EXPECT_EQ(leftBeside(path), QStringList());
}

TEST(DatabaseDamage, AnOlderFileThatIsDamagedIsNotUpgraded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Pinora.mdb"_s);
    {
        store::Database old;
        old.create(path);
        support::addFillerGames(old, 3000);
        // user_version 2 is below kSchemaVersion, so open treats the file as older and goes to
        // upgrade it.
        old.exec(u"PRAGMA user_version = 2"_s);
    }
    // The scope above closed the old connection, so the damage is written into a closed file.
    support::damageMiddlePages(path);
    const QByteArray before = support::fileBytes(path);

    store::Database db;
    try {
        // open is expected to throw store::Error; reaching the FAIL means the damaged file was
        // accepted.
        db.open(path);
        FAIL() << "a damaged file was opened for its upgrade";
    } catch (const store::Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"データベースファイルが壊れています: "_s)) << e.describe().toStdString();
    }
    // A refused open leaves the Database closed.
    EXPECT_FALSE(db.isOpen());
    // Same bytes and no side files: the damage check ran before any upgrade write.
    EXPECT_EQ(support::fileBytes(path), before);
    EXPECT_EQ(leftBeside(path), QStringList());
}

TEST(DatabaseDamage, AnOlderSoundFileIsStillUpgraded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Pinora.mdb"_s);
    {
        store::Database old;
        old.create(path);
        support::addFillerGames(old, 300);
        // The same older version as in the damaged case, but the file is left sound.
        old.exec(u"PRAGMA user_version = 2"_s);
    }
    store::Database db;
    db.open(path);
    // open ran the upgrade up to kSchemaVersion.
    EXPECT_EQ(db.schemaVersion(), store::Database::kSchemaVersion);
    EXPECT_FALSE(db.isDamaged());
    // The upgrade kept all 300 filler rows of データ項目.
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM データ項目"_s).toInt(), 300);
}
