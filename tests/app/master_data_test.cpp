// The season, player-name and handicap screens reached from the main menu
// and the settings screen, and what they change seen by the other screens.
#include "program_fixture.h"

#include "setup/form_hdcp.h"
#include "setup/form_newplayer.h"
#include "setup/form_srs.h"
#include "shell/database_maintenance.h"
#include "shell/form_menu.h"
#include "shell/form_settei.h"
#include "shell/form_start.h"
#include "shell/screen_host.h"
#include "store/recordset.h"
#include "support/damaged_file.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// find searches the main window's descendants. screen asks the host for an open screen by key and
// gives null when none is open.
class MasterDataFromMenu : public app_test::ProgramFixture
{
protected:
    template <typename T>
    T *find(const QString &name)
    {
        return app->mainWindow()->findChild<T *>(name);
    }
    QWidget *screen(const QString &key) { return ctx().host->find(key); }
};

TEST_F(MasterDataFromMenu, main_menu_entries_open_the_three_screens)
{
    struct Case
    {
        const char *entry;
        const char *screen;
        const char *caption;
    };
    // Host keys are matched exactly, so the differing case of "form_srs" and "form_HDCP" has to
    // stay as written.
    const Case cases[] = {
        { "menu_add(0)", "Form_NewPlayer", "選手の登録" },
        { "menu_add(1)", "form_srs", "シーズンの設定" },
        { "menu_add(2)", "form_HDCP", "シーズン名・選手名・ハンデキャップの追加・変更" },
    };
    for (const Case &c : cases) {
        auto *entry = find<QAction>(QString::fromUtf8(c.entry));
        // A missing action stops the whole loop, because the next steps would dereference it.
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->isEnabled()) << c.entry;
        entry->trigger();
        QWidget *w = screen(QString::fromUtf8(c.screen));
        ASSERT_TRUE(w) << c.screen;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
    }
}

TEST_F(MasterDataFromMenu, settings_screen_opens_the_handicap_screen)
{
    find<QPushButton>(u"Cmd_Settei"_s)->click();
    auto *settei = ctx().host->find<shell::Form_Settei>(u"Form_Settei"_s);
    ASSERT_TRUE(settei);
    auto *button = settei->findChild<QPushButton *>(u"Cmd_HDCP"_s);
    auto *entry = settei->findChild<QAction *>(u"menu_set"_s);
    ASSERT_TRUE(button && entry);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(entry->isEnabled());
    button->click();
    auto *hdcp = ctx().host->find<setup::form_HDCP>(u"form_HDCP"_s);
    ASSERT_TRUE(hdcp);
    // Closing alone does not remove the screen from the host. Pending deletions must be processed
    // before the lookup returns null.
    ctx().host->close(hdcp);
    flushDeletes();
    EXPECT_FALSE(screen(u"form_HDCP"_s));
    // The menu entry reaches the same handicap screen the button opened.
    entry->trigger();
    EXPECT_TRUE(screen(u"form_HDCP"_s));
}

TEST_F(MasterDataFromMenu, renamed_player_shows_in_the_scorebook_and_statistics)
{
    support::addPlayer(db(), 5, u"田中"_s);
    support::MatchSpec m;
    support::addMatch(db(), m);
    support::GameSpec g;
    g.playerId = 5;
    g.score = 180;
    support::addGame(db(), g);

    find<QAction>(u"menu_add(0)"_s)->trigger();
    auto *form = ctx().host->find<setup::Form_NewPlayer>(u"Form_NewPlayer"_s);
    ASSERT_TRUE(form);
    auto *grid = form->findChild<QTableView *>(u"DBG_sensyu"_s);
    QAbstractItemModel *model = grid->model();
    // Finds the grid row whose first column reads 5. There is no break, so if several rows match,
    // the last one is used.
    int row = -1;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->data(model->index(r, 0)).toString() == u"5"_s)
            row = r;
    ASSERT_GE(row, 0);
    // Renaming is done through the grid's model, as an edit typed into column 1 would be.
    EXPECT_TRUE(model->setData(model->index(row, 1), u"田中一郎"_s));
    form->findChild<QPushButton *>(u"Cmd_back"_s)->click();
    flushDeletes();
    EXPECT_FALSE(screen(u"Form_NewPlayer"_s));

    // Each of the three saved queries must report the new name, read only after the screen has
    // closed.
    for (const QString &source : { u"スコアブック"_s, u"通算成績"_s, u"シーズン成績２"_s }) {
        store::Recordset rs(db(), store::JetSql(u"SELECT 選手名 FROM "_s + source + u" WHERE 選手ID = 5"_s),
            store::RecordsetType::Snapshot);
        ASSERT_FALSE(rs.eof()) << source.toStdString();
        EXPECT_EQ(rs.value(u"選手名"_s).toString(), u"田中一郎"_s) << source.toStdString();
    }
}

TEST_F(MasterDataFromMenu, the_screens_go_before_the_database_file_is_replaced)
{
    find<QAction>(u"menu_add(2)"_s)->trigger();
    find<QAction>(u"menu_add(1)"_s)->trigger();
    ASSERT_TRUE(screen(u"form_HDCP"_s));
    // Returns true once every screen that uses the database has agreed to close. They leave the
    // host after the pending deletions are processed.
    EXPECT_TRUE(ctx().navigator->closeDatabaseScreens());
    flushDeletes();
    EXPECT_FALSE(screen(u"form_HDCP"_s));
    EXPECT_FALSE(screen(u"form_srs"_s));
}

TEST_F(MasterDataFromMenu, maintenance_writes_a_pending_grid_row_first_or_stops_when_it_cannot)
{
    struct Case
    {
        const char *what;
        int column;         // of the player grid: 0 選手ID, 1 選手名
        bool newRow;        // typed into the new-row line, else into player 5's row
        const char *typed;
        const char *refusal; // the grid's own message; none: the row is written
    };
    const Case cases[] = {
        { "a stored row renamed", 1, false, "田中一郎", nullptr },
        { "a new row without its ID", 1, true, "鈴木", "選手IDを入力してください。" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Adds player 5 only when absent, so a later case does not insert a duplicate ID.
        if (!db().scalar(u"SELECT count(*) FROM 選手 WHERE 選手ID = 5"_s).toInt())
            support::addPlayer(db(), 5, u"田中"_s);
        find<QAction>(u"menu_add(0)"_s)->trigger();
        auto *form = ctx().host->find<setup::Form_NewPlayer>(u"Form_NewPlayer"_s);
        ASSERT_TRUE(form);
        QAbstractItemModel *model = form->findChild<QTableView *>(u"DBG_sensyu"_s)->model();
        // A new row is typed into the grid's last line. Otherwise the loop searches for ID 5 and
        // stops as soon as row is set.
        int row = c.newRow ? model->rowCount() - 1 : -1;
        for (int r = 0; row < 0 && r < model->rowCount(); ++r)
            if (model->data(model->index(r, 0)).toString() == u"5"_s)
                row = r;
        ASSERT_GE(row, 0);
        ASSERT_TRUE(model->setData(model->index(row, c.column), QString::fromUtf8(c.typed)));
        const QString path = db().path();
        // The file bytes are kept so a refused run can be shown to leave the database file
        // untouched.
        const QByteArray before = support::fileBytes(path);

        desktop.clearRecords();
        desktop.answerNext(platform::Answer::Ok);
        const bool done = shell::DatabaseMaintenance::run(ctx());
        if (!c.refusal) {
            EXPECT_TRUE(done);
            EXPECT_EQ(desktop.lastMessageText(), u"終了しました"_s);
            EXPECT_FALSE(screen(u"Form_NewPlayer"_s));
            EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 5"_s).toString(),
                      QString::fromUtf8(c.typed));
        } else {
            EXPECT_FALSE(done);
            // Three messages are recorded: the grid's own refusal sits in the middle and the
            // maintenance explanation comes last.
            ASSERT_EQ(desktop.messages().size(), 3u);
            EXPECT_EQ(desktop.messages()[1].message.text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(desktop.lastMessageText(),
                      u"開いている画面の変更を保存できなかったため、\r"
                      u"データベースの最適化とバックアップは行いませんでした。\r"
                      u"変更を直すか取り消してから、もう一度行って下さい。"_s);
            // Nothing was replaced. The screen stays open and active with the typed text still in
            // the grid, so the user can correct it.
            EXPECT_EQ(support::fileBytes(path), before);
            EXPECT_EQ(screen(u"Form_NewPlayer"_s), form);
            EXPECT_TRUE(ctx().host->isActive(form));
            EXPECT_EQ(model->data(model->index(row, c.column)).toString(), QString::fromUtf8(c.typed));
        }
        // Clears deleted screens before the next case opens the player screen again.
        flushDeletes();
    }
}

} // namespace
