// The main menu opens the settings screen; its database maintenance closes
// the screens that hold rows, and the program goes on with the new file.

#include "program_fixture.h"

#include "models/recordset_table_model.h"
#include "shell/form_menu.h"
#include "shell/form_settei.h"
#include "shell/form_start.h"
#include "shell/screen_host.h"
#include "support/builders.h"
#include "support/damaged_file.h"
#include "support/ui_events.h"
#include "views/form_edit.h"
#include "views/form_kojin.h"
#include "views/form_score.h"
#include "views/form_seiseki.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SettingsFromMenu : public app_test::ProgramFixture
{
protected:
    void addGames(int count)
    {
        support::addPlayer(db(), 1, u"山田"_s);
        support::MatchSpec m;
        support::addMatch(db(), m);
        for (int game = 1; game <= count; ++game) {
            support::GameSpec g;
            g.game = game;
            support::addGame(db(), g);
        }
        ctx().settings.all_data_cnt = shell::Form_Start::countDataRows(db());
        ctx().host->refreshMainMenu();
    }
    // The data editing screen on the first match, its games loaded, the
    // text typed into a field of the first game and not saved.
    views::Form_edit *typeIntoDataEditing(const QString &control, const QString &text)
    {
        flow->openDataEditing();
        auto *edit = ctx().host->find<views::Form_edit>(u"Form_edit"_s);
        if (!edit)
            return nullptr;
        edit->findChild<QToolButton *>(u"Data_Siai(0)"_s)->click();
        edit->findChild<QPushButton *>(u"Cmd_OK"_s)->click();
        auto *box = edit->findChild<QLineEdit *>(control);
        box->setFocus();
        box->selectAll();
        ui::type(box, text);
        return edit;
    }
    // The settings screen's maintenance, confirmed.
    void runMaintenance()
    {
        ctx().host->showMainMenu();
        find<QPushButton>(u"Cmd_Settei"_s)->click();
        auto *form = ctx().host->find<shell::Form_Settei>(u"Form_Settei"_s);
        ASSERT_NE(form, nullptr);
        desktop.answerNext(platform::Answer::Ok);
        form->findChild<QPushButton *>(u"cmd_cmpact"_s)->click();
    }
    template <typename T>
    T *find(const QString &name)
    {
        return app->mainWindow()->findChild<T *>(name);
    }
};

TEST_F(SettingsFromMenu, the_button_and_the_menu_entry_open_one_screen)
{
    auto *button = find<QPushButton>(u"Cmd_Settei"_s);
    auto *entry = find<QAction>(u"menu_settei"_s);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(entry->isEnabled());
    button->click();
    auto *form = ctx().host->find<shell::Form_Settei>(u"Form_Settei"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ctx().host->isActive(form));
    ctx().host->showMainMenu();
    entry->trigger();
    EXPECT_EQ(ctx().host->find<shell::Form_Settei>(u"Form_Settei"_s), form);
    EXPECT_TRUE(ctx().host->isActive(form));
    // The handicap maintenance is another screen of its own.
    auto *handicaps = find<QAction>(u"menu_add(2)"_s);
    ASSERT_NE(handicaps, nullptr);
    handicaps->trigger();
    EXPECT_NE(ctx().host->find(u"form_HDCP"_s), nullptr);
    EXPECT_EQ(ctx().host->find<shell::Form_Settei>(u"Form_Settei"_s), form);
}

TEST_F(SettingsFromMenu, maintenance_closes_the_screens_with_rows_and_the_program_goes_on_with_the_new_file)
{
    addGames(3);
    const QString path = db().path();
    flow->openSeasonStatistics();
    flow->openScorebook();
    flow->openPersonalRecords();
    QPointer<QWidget> seiseki = ctx().host->find(u"Form_Seiseki"_s);
    QPointer<QWidget> score = ctx().host->find(u"Form_Score"_s);
    QPointer<QWidget> kojin = ctx().host->find(u"Form_Kojin"_s);
    ASSERT_TRUE(seiseki && score && kojin);
    ctx().host->hide(score); // a hidden screen holds its rows too

    ctx().host->showMainMenu();
    find<QPushButton>(u"Cmd_Settei"_s)->click();
    auto *form = ctx().host->find<shell::Form_Settei>(u"Form_Settei"_s);
    ASSERT_NE(form, nullptr);
    desktop.answerNext(platform::Answer::Ok);
    form->findChild<QPushButton *>(u"cmd_cmpact"_s)->click();
    EXPECT_EQ(desktop.lastMessageText(), u"終了しました"_s);
    // Closed at once (no longer found), deleted once events run.
    EXPECT_EQ(ctx().host->find(u"Form_Seiseki"_s), nullptr);
    EXPECT_EQ(ctx().host->find(u"Form_Score"_s), nullptr);
    EXPECT_EQ(ctx().host->find(u"Form_Kojin"_s), nullptr);
    QCoreApplication::processEvents();
    flushDeletes();
    EXPECT_FALSE(seiseki);
    EXPECT_FALSE(score);
    EXPECT_FALSE(kojin);
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(path).absoluteDir().filePath(u"PINORA.BAK"_s)));
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(QFileInfo(db().path()), QFileInfo(path));
    EXPECT_EQ(find<QLabel>(u"Lbl_all_data"_s)->text(), u"3"_s);

    // The scorebook opens again on the new file, and a game stored now is in it.
    support::GameSpec g;
    g.game = 4;
    support::addGame(db(), g);
    ctx().host->showMainMenu();
    find<QAction>(u"menu_score"_s)->trigger();
    auto *again = ctx().host->find<views::Form_Score>(u"Form_Score"_s);
    ASSERT_NE(again, nullptr);
    again->findChild<QPushButton *>(u"Cmd_OK(0)"_s)->click();
    EXPECT_EQ(again->model()->rowCount(), 4);
    ctx().host->showMainMenu();
    find<QPushButton>(u"Cmd_Seiseki"_s)->click();
    EXPECT_NE(ctx().host->find(u"Form_Seiseki"_s), nullptr);
}

TEST_F(SettingsFromMenu, an_edit_not_yet_saved_in_data_editing_is_in_the_new_file)
{
    addGames(2);
    const QString path = db().path();
    QPointer<views::Form_edit> edit = typeIntoDataEditing(u"Txt_SCORE(10)"_s, u"250"_s);
    ASSERT_TRUE(edit);
    ASSERT_TRUE(edit->controller().isDirty());

    runMaintenance();
    EXPECT_EQ(desktop.lastMessageText(), u"終了しました"_s);
    EXPECT_EQ(ctx().host->find(u"Form_edit"_s), nullptr);
    flushDeletes();
    EXPECT_FALSE(edit);
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(QFileInfo(db().path()), QFileInfo(path));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(path).absoluteDir().filePath(u"PINORA.BAK"_s)));
    // The file in use now is the new one, and it holds the edit in both game tables.
    EXPECT_EQ(db().scalar(u"SELECT S10 FROM データ項目 WHERE ｹﾞｰﾑ = 1"_s).toInt(), 250);
    EXPECT_EQ(db().scalar(u"SELECT S10 FROM マーク WHERE ｹﾞｰﾑ = 1"_s).toInt(), 250);
}

TEST_F(SettingsFromMenu, an_edit_that_cannot_be_written_stops_the_maintenance_before_anything_is_done)
{
    addGames(2);
    const QString path = db().path();
    const QString bak = QFileInfo(path).absoluteDir().filePath(u"PINORA.BAK"_s);
    flow->openScorebook();
    ASSERT_NE(ctx().host->find(u"Form_Score"_s), nullptr);
    // Player 9 is not registered: the edit is refused when it is written.
    views::Form_edit *edit = typeIntoDataEditing(u"Txt_sensyuID(0)"_s, u"9"_s);
    ASSERT_NE(edit, nullptr);
    const QByteArray before = support::fileBytes(path);

    desktop.clearRecords();
    runMaintenance();
    ASSERT_EQ(desktop.messages().size(), 3u); // the question, the refusal, ours
    EXPECT_EQ(desktop.messages()[1].message.text,
              u"選手ID 9 の選手は登録されていません。登録済みの選手のID（0以外）を入力してください。"_s);
    EXPECT_EQ(desktop.lastMessageText(),
              u"開いている画面の変更を保存できなかったため、\r"
              u"データベースの最適化とバックアップは行いませんでした。\r"
              u"変更を直すか取り消してから、もう一度行って下さい。"_s);
    EXPECT_EQ(support::fileBytes(path), before);
    EXPECT_FALSE(QFileInfo::exists(bak));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absoluteDir().filePath(u"PINORANEW.MDB"_s)));
    ASSERT_TRUE(db().isOpen());
    // Every screen stays, the editing screen in front with its edit.
    EXPECT_EQ(ctx().host->find(u"Form_edit"_s), edit);
    EXPECT_NE(ctx().host->find(u"Form_Score"_s), nullptr);
    EXPECT_TRUE(ctx().host->isActive(edit));
    EXPECT_EQ(edit->findChild<QLineEdit *>(u"Txt_sensyuID(0)"_s)->text(), u"9"_s);
    EXPECT_TRUE(edit->controller().isDirty());
}

} // namespace
