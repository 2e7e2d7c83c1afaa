/*
 * Drives shell::Application through ShellFixture, whose start() returns a StartResult and whose
 * ScriptedDesktop records each message and hands back scripted answers. The tests cover the first
 * start, window geometry and menu placement stored in twips, refusal of a second copy, databases
 * that are refused or unreadable, the damage check that runs after the main menu's first paint,
 * removal of stale backup temporaries, the portable install folder, ID range scans, the exit
 * question and installers. Each test prepares files under the fixture's folders before calling
 * start(), then inspects app, desktop and the settings file.
 */
#include "shell_fixture.h"

#include "config/settings_store.h"
#include "platform/window_placement.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "shell/program_dir.h"
#include "store/database.h"
#include "support/damaged_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryFile>

#include <functional>

using namespace Qt::StringLiterals;
using Result = shell::Application::StartResult;

namespace {

// Opening with WriteOnly truncates an existing file, so exactly these bytes remain. A failed
// ASSERT_TRUE here only returns from this helper, so the calling test carries on unless it checks
// for a fatal failure.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST_F(ShellFixture, FirstStartCreatesTheDatabaseAndShowsTheMainWindow)
{
    ASSERT_EQ(start(), Result::Started);
    EXPECT_TRUE(desktop.messages().empty());
    // A successful start also makes the user data folder the process's current directory.
    EXPECT_EQ(QDir::current().absolutePath(), QDir(options.userDataDir).absolutePath());

    store::Database db;
    // The database the first start created is reopened independently, so the checks see what is on
    // disk and not the application's connection.
    db.open(dataFile(u"Pinora.mdb"_s));
    for (const QString &t : { u"選手"_s, u"シーズン"_s, u"会場"_s, u"ハンデ"_s, u"試合"_s, u"データ項目"_s,
                              u"マーク"_s, u"フレーム"_s })
        EXPECT_TRUE(db.hasTable(t)) << t.toStdString();
    EXPECT_TRUE(db.hasView(u"スコアブック"_s));
    // Player ID 0 is seeded with a fixed name; elsewhere a player ID of 0 selects every player.
    EXPECT_EQ(db.scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 0"_s).toString(), u"全　員"_s);

    // Besides the database, the first start places these picture and page files in the same
    // folder.
    for (const QString &f : { u"pin1.jpg"_s, u"pin2.jpg"_s, u"pin3.jpg"_s, u"ph_menu.htm"_s })
        EXPECT_TRUE(QFileInfo::exists(dataFile(f))) << f.toStdString();

    shell::Form_menu *w = app->mainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), u"  ピノラ[Pinora32] - The Scorer & Database for BOWLING Games"_s);
    // The MDI area's background brush is the gray with all three channels at 0x80.
    EXPECT_EQ(w->mdiArea()->background().color(), QColor(0x80, 0x80, 0x80));
    ASSERT_NE(app->mainMenu(), nullptr);
    EXPECT_TRUE(app->mainMenu()->isVisible());
}

TEST_F(ShellFixture, FirstStartFillsNinetyPercentOfTheScreenAt25Twips)
{
    ASSERT_EQ(start(), Result::Started);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    shell::Form_menu *w = app->mainWindow();
    // With no stored geometry the window sits 25 twips from the screen's top-left corner. Its size
    // is 90% of the primary screen, and the tolerance of one pixel allows for rounding.
    EXPECT_EQ(w->pos(), QPoint(platform::twipsToPixels(25), platform::twipsToPixels(25)));
    EXPECT_NEAR(w->width(), 0.9 * screen.width(), 1.0);
    EXPECT_NEAR(w->height(), 0.9 * screen.height(), 1.0);
}

TEST_F(ShellFixture, StoredGeometryIsUsedAsStored)
{
    {
        config::SettingsStore s(options.settingsFile);
        s.set(u"Setting"_s, u"Left"_s, u"1500"_s);
        s.set(u"Setting"_s, u"Top"_s, u"750"_s);
        s.set(u"Setting"_s, u"width"_s, u"9000"_s);
        s.set(u"Setting"_s, u"height"_s, u"6000"_s);
        s.sync();
    }
    ASSERT_EQ(start(), Result::Started);
    shell::Form_menu *w = app->mainWindow();
    // Stored values are twips; at 15 twips per pixel, Left 1500 becomes 100, Top 750 becomes 50,
    // width 9000 becomes 600 and height 6000 becomes 400, with no fitting to the screen.
    EXPECT_EQ(w->pos(), QPoint(100, 50));
    EXPECT_EQ(w->size(), QSize(600, 400));
}

TEST_F(ShellFixture, SecondCopyIsRefused)
{
    ASSERT_EQ(start(), Result::Started);
    // The second application gets its own desktop but the same options, so it meets the first
    // instance's running state and its message is counted apart from the first one's.
    platform::ScriptedDesktop secondDesktop;
    shell::Application second(secondDesktop, options);
    EXPECT_EQ(second.start(), Result::AlreadyRunning);
    ASSERT_EQ(secondDesktop.messages().size(), 1u);
    EXPECT_EQ(secondDesktop.lastMessageText(), u"すでに起動しています。"_s);
    EXPECT_EQ(second.mainWindow(), nullptr);
}

// A file that is there but is not a database of ours gets the version message.
struct ForeignFile {
    const char *name;
    // The bytes are written raw over the database's path, so any content can be presented as the
    // program's database.
    QByteArray bytes;  // written as is; empty: a SQLite file without フレーム
};

class RefusedDatabase : public ShellFixture, public ::testing::WithParamInterface<ForeignFile>
{
};

TEST_P(RefusedDatabase, GetsTheVersionMessageAndEnds)
{
    QDir().mkpath(options.userDataDir);
    const QString file = dataFile(u"Pinora.mdb"_s);
    // An empty byte array stands for a real database that lacks the フレーム table, so it opens
    // cleanly and fails only on the table check.
    if (GetParam().bytes.isEmpty()) {
        store::Database db;
        db.create(file);
        db.exec(u"DROP TABLE フレーム"_s);
        db.close();
    } else {
        writeFile(file, GetParam().bytes);
    }

    EXPECT_EQ(start(), Result::OldDatabase);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.lastMessageText(), u"データベースがVer３対応されていません。\r"
                                         u"専用のソフト(pnr2ver3.exe)を使って\r"
                                         u"データベースを更新して下さい。"_s);
    EXPECT_EQ(app->mainWindow(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(file));
}

// There is a single case, and the lambda uses its name as the test's suffix.
INSTANTIATE_TEST_SUITE_P(Files, RefusedDatabase, ::testing::Values(ForeignFile { "NoFrameTable", {} }),
                         [](const auto &info) { return std::string(info.param.name); });

// A file that is not a readable database gets a message of its own naming
// it, and is left exactly as it was: no upgrade, journal or new database.
struct BadFile {
    const char *name;
    // The maker may use ASSERT macros, which only return from the lambda; the test therefore
    // checks HasFatalFailure before going on.
    std::function<void(const QString &path)> make;
};

namespace {

// A database of ours spanning many pages.
void makeLeague(const QString &path, int games = 3000)
{
    // The default of 3000 games makes the file large enough that cutting or damaging it hits pages
    // in the middle.
    store::Database db;
    db.create(path);
    support::addFillerGames(db, games);
}

// Runs the events until the file check has run (it waits for the main
// menu's first paint), at most two seconds.
void waitForTheCheck(shell::Application &app)
{
    // The check runs asynchronously after the menu paints, so events are pumped in 20 ms slices.
    // The loop gives up after 2000 ms without failing, which leaves callers to assert damageKnown
    // or the message count themselves.
    QElapsedTimer t;
    t.start();
    while (!app.context().db.damageKnown() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

class UnreadableDatabase : public ShellFixture, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(UnreadableDatabase, IsNamedInItsOwnMessageAndLeftAsItWas)
{
    QDir().mkpath(options.userDataDir);
    const QString file = dataFile(u"Pinora.mdb"_s);
    GetParam().make(file);
    if (HasFatalFailure())
        return;
    // The snapshot is taken after the maker ran and before the start, so the final comparison
    // shows that start() wrote nothing.
    const QByteArray before = support::fileBytes(file);

    // An unreadable file gets BadDatabase, unlike the missing table, which gets OldDatabase.
    EXPECT_EQ(start(), Result::BadDatabase);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.lastMessageText(), u"データベースファイルが壊れているか、データベースではありません。\r"_s
                                             + QDir::toNativeSeparators(file)
                                             + u"\rファイルはそのまま残してあります。\r"
                                               u"保存しておいた Pinora.mdb のコピーと置き換えてから、もう一度起動してください。"_s);
    EXPECT_EQ(app->mainWindow(), nullptr);
    // Destroying the application closes its connection, so the file's final bytes and any leftover
    // SQLite journal, WAL or shared-memory files can be checked.
    app.reset();
    EXPECT_EQ(support::fileBytes(file), before);
    for (const QString &suffix : { u"-journal"_s, u"-wal"_s, u"-shm"_s })
        EXPECT_FALSE(QFileInfo::exists(file + suffix)) << suffix.toStdString();
}

// In Garbage the explicit length 25 keeps the embedded NUL bytes that a plain C string would cut
// off. In Empty the file is zero bytes long.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableDatabase,
    ::testing::Values(
        BadFile { "Garbage", [](const QString &p) { support::writeBytes(p, QByteArray("Standard Jet DB\0\0\0garbage", 25)); } },
        BadFile { "Empty", [](const QString &p) { support::writeBytes(p, QByteArray()); } },
        BadFile { "CutInsideTheFirstPage",
                  [](const QString &p) {
                      // Ten games keep the file small, and cutting it to 1000 bytes leaves only
                      // part of its first page.
                      makeLeague(p, 10);
                      ASSERT_TRUE(QFile(p).resize(1000));
                  } },
        BadFile { "CutInHalf",
                  [](const QString &p) {
                      makeLeague(p);
                      // Halving a 3000-game file removes its later pages while its header stays
                      // intact.
                      ASSERT_TRUE(QFile(p).resize(QFileInfo(p).size() / 2));
                  } },
        // An older layout would be upgraded: not when the file is damaged.
        BadFile { "OlderAndDamaged",
                  [](const QString &p) {
                      makeLeague(p);
                      {
                          store::Database db;
                          db.open(p);
                          // Setting user_version to 2 makes the file look like an older layout
                          // that start would upgrade. The damage that follows has to stop that
                          // upgrade, and the byte comparison then shows it did.
                          db.exec(u"PRAGMA user_version = 2"_s);
                      }
                      support::damageMiddlePages(p);
                  } }),
    [](const auto &info) { return std::string(info.param.name); });

// Damage inside the file does not stop the start: the main menu comes first,
// then the check warns; the file is not written to.
TEST_F(ShellFixture, DamageInsideTheFileIsReportedOnceTheMenuIsShown)
{
    QDir().mkpath(options.userDataDir);
    const QString file = dataFile(u"Pinora.mdb"_s);
    makeLeague(file);
    support::damageMiddlePages(file);
    const QByteArray before = support::fileBytes(file);

    // Damage in the middle pages does not stop the start. The menu is visible and no message has
    // been shown yet, because the check waits for the menu's first paint.
    ASSERT_EQ(start(), Result::Started);
    ASSERT_NE(app->mainMenu(), nullptr);
    EXPECT_TRUE(app->mainMenu()->isVisible());
    EXPECT_TRUE(desktop.messages().empty());
    // damageKnown is false right after start(), which shows that the check has not run
    // synchronously inside start().
    EXPECT_FALSE(app->context().db.damageKnown());

    waitForTheCheck(*app);
    ASSERT_EQ(desktop.messages().size(), 1u);
    const platform::Message &m = desktop.messages()[0].message;
    EXPECT_EQ(m.text, u"データベースファイルが壊れています。\r"_s + QDir::toNativeSeparators(file)
                          + u"\r記録を守るため、このファイルには試合のデータを書き込みません。\r"
                            u"プログラムを終了して、保存しておいた Pinora.mdb のコピーと置き換えるか、ファイルを修復してください。"_s);
    // The damage warning uses the critical icon, and afterwards isDamaged stays true for the rest
    // of the run.
    EXPECT_EQ(m.icon, platform::Icon::Critical);
    EXPECT_TRUE(app->context().db.isDamaged());
    EXPECT_TRUE(app->mainMenu()->isVisible());

    // Said once.
    QElapsedTimer t;
    t.start();
    // Pumping events for 1.2 s more gives any repeated check time to post a second message; the
    // count must still be one.
    while (t.elapsed() < 1200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(desktop.messages().size(), 1u);
    app.reset();
    // With the database marked damaged, nothing is written to the file, not even on shutdown.
    EXPECT_EQ(support::fileBytes(file), before);
}

TEST_F(ShellFixture, SoundFileIsCheckedWithoutAWord)
{
    QDir().mkpath(options.userDataDir);
    makeLeague(dataFile(u"Pinora.mdb"_s), 500);
    ASSERT_EQ(start(), Result::Started);
    waitForTheCheck(*app);
    ASSERT_TRUE(app->context().db.damageKnown());
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_FALSE(app->context().db.isDamaged());
    EXPECT_EQ(app->context().settings.all_data_cnt, 500);
}

// Temporaries of the backup left by a run that ended between writing and
// renaming go at start; every other file stays as it was.
TEST_F(ShellFixture, StaleBackupTemporariesAreRemovedAtStart)
{
    QDir().mkpath(options.userDataDir);
    // Comparing the two lists shows the rule: only names of the form B_, then six digits, then
    // .bup, a dot and six letters are removed. The kept names break one part each: a digit or a
    // length other than six in the tail, four digits, another prefix or extension, or different
    // letter case.
    const QStringList temporaries { u"B_240510.bup.AbCdEf"_s, u"B_991231.bup.qwerty"_s, u"B_000101.bup.ZZZZZZ"_s };
    const QStringList kept { u"B_240510.bup"_s,        u"B_240510.bup.AbCd1f"_s, u"B_240510.bup.backup1"_s,
                             u"B_240510.bup.old"_s,    u"B_2405.bup.AbCdEf"_s,   u"X_240510.bup.AbCdEf"_s,
                             u"B_240510.dat.AbCdEf"_s, u"b_240510.bup.AbCdEf"_s, u"B_240510.BUP.AbCdEf"_s,
                             u"SD-1-4.txt"_s };
    // Each file holds its own name and CRLF, so a kept file that was rewritten or swapped with
    // another would fail the byte comparison.
    for (const QString &name : temporaries + kept)
        support::writeBytes(dataFile(name), name.toUtf8() + "\r\n");
    // A directory whose name matches the pattern is left alone, because only files are removed.
    QDir().mkpath(dataFile(u"B_240510.bup.Folder"_s));

    ASSERT_EQ(start(), Result::Started);
    for (const QString &name : temporaries)
        EXPECT_FALSE(QFileInfo::exists(dataFile(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_EQ(support::fileBytes(dataFile(name)), name.toUtf8() + "\r\n") << name.toStdString();
    EXPECT_TRUE(QFileInfo(dataFile(u"B_240510.bup.Folder"_s)).isDir());
}

// The pattern is the one Qt's temporaries of a file name are made with.
TEST(BackupTemporary, PatternMatchesTheTemporariesQtMakes)
{
    QTemporaryDir dir;
    for (int i = 0; i < 40; ++i) {
        // A template with no XXXXXX gets a dot and six random characters appended by
        // QTemporaryFile. Forty runs sample enough random tails to exercise the pattern.
        QTemporaryFile tmp(dir.filePath(u"B_240510.bup"_s));
        // Opening creates the file on disk; it is removed again when tmp goes out of scope at the
        // end of each pass.
        ASSERT_TRUE(tmp.open());
        const QString name = QFileInfo(tmp.fileName()).fileName();
        EXPECT_TRUE(shell::ProgramDir::isBackupTemporary(name)) << name.toStdString();
    }
    EXPECT_FALSE(shell::ProgramDir::isBackupTemporary(u"B_240510.bup"_s));
}

TEST_F(ShellFixture, PortableInstallUsesTheExecutableFolder)
{
    {
        store::Database db;
        // A database in the executable's folder is enough to select that folder as the program
        // folder.
        db.create(QDir(options.exeDir).filePath(u"Pinora.mdb"_s));
    }
    ASSERT_EQ(start(), Result::Started);
    EXPECT_EQ(app->context().programDir, QDir::cleanPath(options.exeDir));
    EXPECT_EQ(QDir::current().absolutePath(), QDir(options.exeDir).absolutePath());
    // In portable mode the user data folder is never created.
    EXPECT_FALSE(QFileInfo::exists(options.userDataDir));
}

TEST_F(ShellFixture, IdRangesAreScannedWhenTheStoredMaximumIsOne)
{
    QDir().mkpath(options.userDataDir);
    {
        store::Database db;
        db.create(dataFile(u"Pinora.mdb"_s));
        // Seasons 2 and 5 and matches 4 and 9 give the scan its values. No srs_max is stored, so
        // it takes the value one that triggers the scan.
        db.exec(u"INSERT INTO シーズン (シーズンID, シーズン名) VALUES (2, 'a'), (5, 'b')"_s);
        db.exec(u"INSERT INTO 試合 (試合ID, シーズンID, 試合) VALUES (4, 2, 1), (9, 5, 1)"_s);
        config::SettingsStore s(options.settingsFile);
        s.set(u"Setting"_s, u"srs_min"_s, u"3"_s);
        s.set(u"Setting"_s, u"siai_max"_s, u"7"_s);  // not 1: used unchanged
        s.set(u"Setting"_s, u"siai_min"_s, u"6"_s);
        s.sync();
    }
    ASSERT_EQ(start(), Result::Started);
    const config::Settings &st = app->context().settings;
    // The scan replaces both season bounds with the real 5 and 2 and overrides the stored srs_min
    // of 3. The match bounds 7 and 6 stay as stored because siai_max is not one.
    EXPECT_EQ(st.srs_max, 5);
    EXPECT_EQ(st.srs_min, 2);
    EXPECT_EQ(st.siai_max, 7);
    EXPECT_EQ(st.siai_min, 6);
}

TEST_F(ShellFixture, CancelAtTheQuestionKeepsEverythingAndSavesNothing)
{
    ASSERT_EQ(start(), Result::Started);
    // The scripted answer applies to the next message only, which is the exit question raised by
    // close().
    desktop.answerNext(platform::Answer::Cancel);
    // close() returns false because the close event is ignored, so both windows stay shown.
    EXPECT_FALSE(app->mainWindow()->close());
    ASSERT_EQ(desktop.messages().size(), 1u);
    const platform::Message &m = desktop.messages()[0].message;
    EXPECT_EQ(m.text, u"終了してもよろしいですか？"_s);
    EXPECT_EQ(m.title, u"終了の確認"_s);
    EXPECT_EQ(m.buttons, platform::Buttons::OkCancel);
    // Cancel is the default button, so pressing Enter at the question does not quit.
    EXPECT_EQ(platform::defaultAnswer(m), platform::Answer::Cancel);
    EXPECT_TRUE(app->mainWindow()->isVisible());
    EXPECT_TRUE(app->mainMenu()->isVisible());
    config::SettingsStore s(options.settingsFile);
    // Neither the geometry nor the menu position is written when the exit is cancelled.
    EXPECT_FALSE(s.contains(u"Setting"_s, u"width"_s));
    EXPECT_FALSE(s.contains(u"Form"_s, u"start_Top"_s));
}

TEST_F(ShellFixture, UnansweredQuestionIsCancel)
{
    ASSERT_EQ(start(), Result::Started);
    // With no scripted answer, the desktop's reply counts as Cancel and the window stays open.
    EXPECT_FALSE(app->mainWindow()->close());
    EXPECT_TRUE(app->mainWindow()->isVisible());
}

TEST_F(ShellFixture, OkSavesGeometryMenuPositionAndRanges)
{
    ASSERT_EQ(start(), Result::Started);
    shell::Form_menu *w = app->mainWindow();
    w->move(40, 30);
    w->resize(700, 500);
    // The menu's frame position is saved in twips as well: 20 by 10 pixels becomes start_left 300
    // and start_Top 150.
    app->mainMenu()->frame()->move(20, 10);
    app->context().settings.srs_max = 12;
    app->context().settings.siai_min = 3;
    desktop.answerNext(platform::Answer::Ok);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());

    config::SettingsStore s(options.settingsFile);
    // At 15 twips per pixel, a move to 40 by 30 and a resize to 700 by 500 are saved as 600, 450,
    // 10500 and 7500.
    EXPECT_EQ(s.get(u"Setting"_s, u"Left"_s), u"600"_s);
    EXPECT_EQ(s.get(u"Setting"_s, u"Top"_s), u"450"_s);
    EXPECT_EQ(s.get(u"Setting"_s, u"width"_s), u"10500"_s);
    EXPECT_EQ(s.get(u"Setting"_s, u"height"_s), u"7500"_s);
    EXPECT_EQ(s.get(u"Form"_s, u"start_left"_s), u"300"_s);
    EXPECT_EQ(s.get(u"Form"_s, u"start_Top"_s), u"150"_s);
    // Range values changed in the context during the run are saved on Ok together with the
    // geometry.
    EXPECT_EQ(s.get(u"Setting"_s, u"srs_max"_s), u"12"_s);
    EXPECT_EQ(s.get(u"Setting"_s, u"siai_min"_s), u"3"_s);
}

TEST_F(ShellFixture, MenuPositionIsReadAtStart)
{
    {
        config::SettingsStore s(options.settingsFile);
        // Writing the section and key in lower case while the program saves Form and start_Top
        // shows that reading ignores case here.
        s.set(u"form"_s, u"start_left"_s, u"450"_s);
        s.set(u"form"_s, u"start_top"_s, u"10"_s);  // below 25: raised
        s.sync();
    }
    ASSERT_EQ(start(), Result::Started);
    // 450 twips become 30 pixels; the top of 10 twips is raised to the 25-twip minimum.
    EXPECT_EQ(app->mainMenu()->frame()->pos(), QPoint(30, platform::twipsToPixels(25)));
}

TEST_F(ShellFixture, ProgramFolderThatCannotBeMadeEndsTheStart)
{
    // A plain file where the data folder should be makes the folder impossible to create, so start
    // ends with NoProgramDir and one message.
    writeFile(path(u"data"_s), "a file where the folder should be");
    EXPECT_EQ(start(), Result::NoProgramDir);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_TRUE(desktop.lastMessageText().startsWith(u"プログラムのフォルダを作成できません。"_s));
    EXPECT_EQ(app->mainWindow(), nullptr);
}

TEST_F(ShellFixture, InstallersAttachScreensOnceTheMenuExists)
{
    // The application is built directly instead of through the fixture's start(), so that an
    // installer can be registered before start runs.
    app = std::make_unique<shell::Application>(desktop, options);
    bool menuThere = false;
    // The installer runs during start only after the main menu exists; it records that fact and
    // attaches a screen to the menu.
    app->addInstaller([&](shell::Application &a) {
        menuThere = a.mainMenu() != nullptr;
        a.mainMenu()->attach(shell::Form_Start::Screen::Settei, [] {});
    });
    ASSERT_EQ(app->start(), Result::Started);
    EXPECT_TRUE(menuThere);
    EXPECT_TRUE(app->mainMenu()->isAttached(shell::Form_Start::Screen::Settei));
}
