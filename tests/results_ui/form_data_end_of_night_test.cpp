// The end of a night on the results screen: the main menu works again at
// once, and a damaged database file takes no night.

#include "results_fixture.h"

#include "scoring/night_file_writer.h"
#include "shell/database_check.h"
#include "store/database.h"
#include "support/builders.h"
#include "support/damaged_file.h"
#include "support/start_options.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;
using results_ui::Form_Data;
using results_ui_test::Bowler;

namespace {

std::vector<Bowler> night()
{
    return {
        Bowler { 1, u"山田"_s, 10, { u"X 9- 9- 9- 9- 9- 9- 9- 9- 9/9"_s, u"8/ 8/ 8/ 8/ 8/ 8/ 8/ 8/ 8/ 8/8"_s } },
        Bowler { 2, u"佐藤"_s, 0, { u"9- 9- 9- 9- 9- 9- 9- 9- 9- 9-"_s, QString() } },
    };
}

// The rows the fixture night needs: its two players, a season and venue 2.
int addNightRows(store::Database &db)
{
    support::addPlayer(db, 1, u"山田"_s);
    support::addPlayer(db, 2, u"佐藤"_s);
    const int season = int(support::addSeason(db, u"2024年度"_s));
    while (support::addVenue(db, u"中央ボウル"_s) < 2) {
    }
    return season;
}

class EndOfNight : public results_ui_test::ResultsFixture
{
protected:
    QString programFile(const QString &name) const { return QDir(app->context().programDir).filePath(name); }
    QString backupFile() const
    {
        return programFile(scoring::Night_file_writer::backup_file_name(2024, 5, 10));
    }
    void writeBackup() { support::writeBytes(backupFile(), "backup\r\n"); }

    Form_Data *calculated()
    {
        Form_Data *form = open(night(), 1);
        click(form, u"Cmd_Data"_s);
        EXPECT_TRUE(form->canCommit());
        return form;
    }
};

struct Ending {
    const char *name;
    bool commit; // commit the night, or abandon it
};

class MenuAfterTheNight : public EndOfNight, public ::testing::WithParamInterface<Ending>
{
};

} // namespace

// Neither the commit nor the abandon moves the mouse: the menu's buttons are
// enabled because the menu came back to the front.
TEST_P(MenuAfterTheNight, ButtonsAreEnabledWithoutAMouseMove)
{
    setMatch(addNightRows(ctx().db), 2);
    writeBackup();
    int settings = 0;
    app->mainMenu()->attach(shell::Form_Start::Screen::Settei, [&settings] { ++settings; });
    app->mainMenu()->frame()->hide();
    QPointer<Form_Data> form = calculated();
    ASSERT_TRUE(form);
    for (QPushButton *b : app->mainMenu()->mainButtons())
        ASSERT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    if (GetParam().commit) {
        click(form, u"Cmd_File"_s);
        EXPECT_FALSE(QFileInfo::exists(backupFile()));
    } else {
        desktop.answerNext(platform::Answer::Yes);
        click(form, u"Cmd_back(1)"_s);
        EXPECT_TRUE(QFileInfo::exists(backupFile()));
    }
    flushDeletes();
    EXPECT_FALSE(form);
    ASSERT_TRUE(menuShown());
    for (const QString &name : { u"Cmd_Settei"_s, u"Cmd_END"_s }) {
        auto *b = app->mainMenu()->findChild<QPushButton *>(name);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isEnabled()) << name.toStdString();
    }
    app->mainMenu()->findChild<QPushButton *>(u"Cmd_Settei"_s)->click();
    EXPECT_EQ(settings, 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, MenuAfterTheNight,
                         ::testing::Values(Ending { "Commit", true }, Ending { "Abandon", false }),
                         [](const auto &info) { return std::string(info.param.name); });

// The program started on a file damaged in its middle warns once the menu is
// shown; the night calculates, but its commit is refused with a message, and
// nothing is written: the file stays byte for byte, the backup stays.
TEST_F(EndOfNight, DamagedDatabaseTakesNoNight)
{
    const QString file = programFile(u"Pinora.mdb"_s);
    app.reset();
    ASSERT_TRUE(QFile::remove(file));
    int season = 0;
    {
        store::Database db;
        db.create(file);
        season = addNightRows(db);
        support::addFillerGames(db, 3000);
    }
    support::damageMiddlePages(file);
    const QByteArray before = support::fileBytes(file);

    app = std::make_unique<shell::Application>(desktop, support::startOptionsIn(tmp));
    ASSERT_EQ(app->start(), shell::Application::StartResult::Started);
    // The check runs once the menu is painted.
    QElapsedTimer wait;
    wait.start();
    while (!ctx().db.damageKnown() && wait.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_TRUE(desktop.lastMessageText().startsWith(u"データベースファイルが壊れています。\r"_s))
        << desktop.lastMessageText().toStdString();
    desktop.clearRecords();

    setMatch(season, 2);
    writeBackup();
    QPointer<Form_Data> form = calculated();
    ASSERT_TRUE(form);
    ASSERT_TRUE(desktop.messages().empty()) << desktop.lastMessageText().toStdString();
    int committed = 0;
    QObject::connect(form.data(), &Form_Data::committed, [&committed] { ++committed; });

    click(form, u"Cmd_File"_s);
    ASSERT_EQ(desktop.messages().size(), 1u);
    const platform::Message &said = desktop.messages()[0].message;
    EXPECT_EQ(said.text, u"データベースファイルが壊れているため、試合のデータを書き込めません。\r"_s + file
                             + u"\r今回の試合のデータは何も書き込んでいません。\r"
                               u"入力したスコアはバックアップファイル B_240510.bup に残っています。\r"
                               u"Pinora.mdb を保存しておいたコピーと置き換えるか修復してから、"
                               u"スコア入力でバックアップファイルを読み込んで、もう一度書き込んでください。"_s);
    EXPECT_EQ(said.icon, platform::Icon::Critical);
    EXPECT_EQ(committed, 0);
    flushDeletes();
    ASSERT_TRUE(form);
    EXPECT_TRUE(shown(u"Form_Data"_s));

    // The menu entry is refused the same way.
    child<QAction>(form, u"menu_save"_s)->trigger();
    EXPECT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(committed, 0);

    EXPECT_TRUE(QFileInfo::exists(backupFile()));
    EXPECT_EQ(ctx().settings.siai_max, 1);
    app.reset();
    EXPECT_EQ(support::fileBytes(file), before);
}

// Without a backup on disk the refusal does not point to one.
TEST(DamagedDatabaseText, WithoutABackupTellsToWriteADataFile)
{
    EXPECT_EQ(shell::DatabaseCheck::commitRefusedText(u"/p/Pinora.mdb"_s, u"B_240510.bup"_s, false),
              u"データベースファイルが壊れているため、試合のデータを書き込めません。\r/p/Pinora.mdb\r"
              u"今回の試合のデータは何も書き込んでいません。\r"
              u"スコア入力に戻って、入力したスコアをデータファイルに出力しておいてください。\r"
              u"Pinora.mdb を保存しておいたコピーと置き換えるか修復してから、もう一度書き込んでください。"_s);
}
