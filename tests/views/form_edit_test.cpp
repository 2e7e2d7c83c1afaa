/*
 * Drives the Form_edit screen through its widgets, found by object name. The program is started
 * with the editing screen on the menu and the small league added. Buttons are clicked directly and
 * fields are typed into key by key through the ui helpers, so the screen's own wiring, limits and
 * copies run as they do for a user. Results are read back from the widgets, the scripted desktop's
 * beeps and messages, the database and the settings store.
 */
#include "views/form_edit.h"

#include "config/settings_store.h"
#include "platform/scripted_desktop.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "store/database.h"
#include "support/menu_screen_test.h"
#include "support/start_options.h"
#include "support/ui_events.h"
#include "views/seiseki_fixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using views::Form_edit;

namespace {

// The program started in a temporary folder with the data editing screen on
// the main menu, over the small league of the season statistics.
class FormEditTest : public support::MenuScreenTest
{
protected:
    void SetUp() override
    {
        start(shell::Form_Start::Screen::Edit, [](shell::AppContext &ctx) { views::openEdit(ctx); });
        // If start failed fatally, there is no program to add the league to.
        if (HasFatalFailure())
            return;
        views_test::addLeague(app->context().db);
    }
    Form_edit *open()
    {
        return MenuScreenTest::openFromMenu<Form_edit>(shell::Form_Start::Screen::Edit, u"Form_edit"_s);
    }
    static QString text(QWidget *form, const QString &name) { return child<QLineEdit>(form, name)->text(); }
    // Types into a field as a user does: everything selected, then the keys.
    static void type(QWidget *form, const QString &name, const QString &keys)
    {
        QLineEdit *box = child<QLineEdit>(form, name);
        box->setFocus();
        // Selecting everything first makes the keys replace the old text instead of adding to it.
        // An empty text is typed as Delete on the selection.
        box->selectAll();
        if (keys.isEmpty())
            ui::key(box, Qt::Key_Delete);
        else
            ui::type(box, keys);
    }
};

TEST_F(FormEditTest, TheMatchNavigatorEnablesConditionsOkWhichLoadsTheGames)
{
    Form_edit *form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"データの編集"_s);
    auto *ok = child<QPushButton>(form, u"Cmd_OK"_s);
    auto *del = child<QPushButton>(form, u"cmd_delete"_s);
    EXPECT_EQ(ok->text(), u"条件ＯＫ (&O)"_s);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    EXPECT_EQ(text(form, u"Txt_Sensyu"_s), u"0"_s);
    // Four rows: the all-players entry and players 1 to 3.
    EXPECT_EQ(child<QTableView>(form, u"DBG_Sensyu"_s)->model()->rowCount(), 4);

    // The match fields then show match 2.
    child<QToolButton>(form, u"Data_Siai(2)"_s)->click();
    EXPECT_EQ(text(form, u"Txt_Siai(1)"_s), u"2"_s);
    EXPECT_EQ(child<QLabel>(form, u"Lbl_Siai(2)"_s)->text(), u"1"_s);
    EXPECT_EQ(child<QLabel>(form, u"Lbl_Siai(3)"_s)->text(), u"2"_s);
    EXPECT_EQ(child<QLabel>(form, u"Lbl_Siai(1)"_s)->text(), u"2024/05/01"_s);
    EXPECT_EQ(ok->text(), u"条件ＯＫ"_s);
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(ok->text(), u"変更取り消し"_s);
    EXPECT_TRUE(del->isEnabled());
    EXPECT_EQ(text(form, u"Txt_Sensyumei"_s), u"山田"_s);
    EXPECT_EQ(text(form, u"Txt_SCORE(10)"_s), u"210"_s);

    // Data_mark(2) steps to the next game, 佐藤's, and the button takes the two-line caption.
    child<QToolButton>(form, u"Data_mark(2)"_s)->click();
    EXPECT_EQ(text(form, u"Txt_Sensyumei"_s), u"佐藤"_s);
    EXPECT_EQ(ok->text(), u"このスコアの\n変更取り消し"_s);

    // A player from the grid: the conditions again, then only his game.
    ui::clickCell(child<QTableView>(form, u"DBG_Sensyu"_s), 3, 1);
    EXPECT_EQ(text(form, u"Txt_Sensyu"_s), u"3"_s);
    EXPECT_EQ(ok->text(), u"条件ＯＫ"_s);
    ok->click();
    EXPECT_EQ(text(form, u"Txt_Sensyumei"_s), u"鈴木"_s);
    EXPECT_EQ(form->controller().gameCount(), 1);
}

TEST_F(FormEditTest, TypedCountsAreLimitedAndTheCopiesFollow)
{
    Form_edit *form = open();
    ASSERT_NE(form, nullptr);
    child<QToolButton>(form, u"Data_Siai(0)"_s)->click();
    child<QPushButton>(form, u"Cmd_OK"_s)->click();

    // Typing goes through the field's key handling, so the controller's clamps apply: 15 shows 12
    // and -3 shows 0.
    type(form, u"Txt_etc(2)"_s, u"15"_s);
    EXPECT_EQ(text(form, u"Txt_etc(2)"_s), u"12"_s);
    type(form, u"Txt_etc(3)"_s, u"-3"_s);
    EXPECT_EQ(text(form, u"Txt_etc(3)"_s), u"0"_s);
    type(form, u"Txt_SCORE(10)"_s, u"199"_s);
    EXPECT_EQ(text(form, u"Txt_score10"_s), u"199"_s);
    // The copy of the tenth-frame score cannot be typed into; it only follows Txt_SCORE(10).
    EXPECT_TRUE(child<QLineEdit>(form, u"Txt_score10"_s)->isReadOnly());
    type(form, u"Txt_sensyuID(0)"_s, u"2"_s);
    EXPECT_EQ(text(form, u"Txt_sensyuID(1)"_s), u"2"_s);
    // Back to player 1, so the saved row keeps its player. Neither change beeped.
    type(form, u"Txt_sensyuID(0)"_s, u"1"_s);
    EXPECT_EQ(desktop.beeps(), 0);
    // A letter in a count: refused with a beep.
    child<QLineEdit>(form, u"Txt_etc(4)"_s)->end(false);
    ui::type(child<QLineEdit>(form, u"Txt_etc(4)"_s), u"x"_s);
    EXPECT_EQ(text(form, u"Txt_etc(4)"_s), u"1"_s);
    EXPECT_EQ(desktop.beeps(), 1);

    child<QPushButton>(form, u"cmd_editGO"_s)->click();
    store::Database &db = app->context().db;
    // 199/12/0 is the typed score together with the two clamped counts.
    EXPECT_EQ(db.scalar(u"SELECT S10 || '/' || ST || '/' || SP FROM データ項目 WHERE ID = 1"_s).toString(), u"199/12/0"_s);
    EXPECT_EQ(db.scalar(u"SELECT S10 FROM マーク WHERE ID = 1"_s).toInt(), 199);
    EXPECT_EQ(text(form, u"Txt_SCORE(10)"_s), u"199"_s);

    // Typed and then cancelled with "変更取り消し".
    type(form, u"Txt_SCORE(0)"_s, u"250"_s);
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    // Cmd_OK reads the games again, so the typed 250 gives way to the stored score.
    EXPECT_EQ(text(form, u"Txt_SCORE(0)"_s), db.scalar(u"SELECT 競技点 FROM データ項目 WHERE ID = 1"_s).toString());
    EXPECT_NE(text(form, u"Txt_SCORE(0)"_s), u"250"_s);
}

TEST_F(FormEditTest, DeleteShowsTheNextGameAndTheMenuCountFollows)
{
    auto *count = app->mainWindow()->findChild<QLabel *>(u"Lbl_all_data"_s);
    app->context().settings.all_data_cnt = shell::Form_Start::countDataRows(app->context().db);
    app->mainWindow()->refreshMainMenu();
    ASSERT_EQ(count->text(), u"11"_s);
    Form_edit *form = open();
    ASSERT_NE(form, nullptr);
    child<QToolButton>(form, u"Data_Siai(0)"_s)->click();
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    desktop.answerNext(platform::Answer::Ok);
    child<QPushButton>(form, u"cmd_delete"_s)->click();
    EXPECT_EQ(text(form, u"Txt_Sensyumei"_s), u"佐藤"_s);
    EXPECT_EQ(count->text(), u"10"_s);
}

TEST_F(FormEditTest, EndWritesTheChangeAndUnloadsAndItsPlaceIsKept)
{
    Form_edit *form = open();
    ASSERT_NE(form, nullptr);
    QMdiSubWindow *frame = app->mainWindow()->findChildWindow(u"Form_edit"_s);
    frame->move(60, 30);
    child<QToolButton>(form, u"Data_Siai(0)"_s)->click();
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    // An empty ST cannot be written.
    type(form, u"Txt_etc(2)"_s, QString());
    child<QPushButton>(form, u"Cmd_End"_s)->click();
    // An empty count cannot be written: the screen stays.
    EXPECT_EQ(desktop.lastMessageText(), u"「ST」には数値を入力してください。"_s);
    EXPECT_NE(app->mainWindow()->findChildWindow(u"Form_edit"_s), nullptr);
    type(form, u"Txt_etc(2)"_s, u"5"_s);
    // Closing from the menu writes the now valid ST before unloading.
    form->findChild<QAction *>(u"menu_close"_s)->trigger();
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_edit"_s), nullptr);
    EXPECT_EQ(app->context().db.scalar(u"SELECT ST FROM データ項目 WHERE ID = 1"_s).toInt(), 5);
    // The saved position, 900 and 450 for a move to (60, 30), is fifteen times the pixel figures.
    EXPECT_EQ(app->context().store.get(u"Form"_s, u"edit_left"_s), u"900"_s);
    EXPECT_EQ(app->context().store.get(u"Form"_s, u"edit_top"_s), u"450"_s);
}

} // namespace
