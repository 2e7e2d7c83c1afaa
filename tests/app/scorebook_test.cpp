// The main menu opens the scorebook through the navigator; a delete there
// changes the menu's stored-row count.

#include "program_fixture.h"

#include "config/settings_store.h"
#include "models/recordset_table_model.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "shell/screen_host.h"
#include "support/builders.h"
#include "views/form_score.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to the program fixture; the test works through its app, db(), ctx(), flow and
// scripted desktop.
class ScorebookFromMenu : public app_test::ProgramFixture
{
};

TEST_F(ScorebookFromMenu, the_button_and_the_menu_entry_open_it_and_a_delete_changes_the_count)
{
    support::addPlayer(db(), 1, u"山田"_s);
    support::MatchSpec m;
    support::addMatch(db(), m);
    for (int game = 1; game <= 2; ++game) {
        support::GameSpec g;
        g.game = game;
        support::addGame(db(), g);
    }
    shell::Form_menu *menu = app->mainWindow();
    auto *count = menu->findChild<QLabel *>(u"Lbl_all_data"_s);
    // The stored-row count is worked out from the database and put in the settings before the
    // refresh, so the label shows the two games just added.
    ctx().settings.all_data_cnt = shell::Form_Start::countDataRows(db());
    menu->refreshMainMenu();
    ASSERT_EQ(count->text(), u"2"_s);
    auto *button = menu->findChild<QPushButton *>(u"Cmd_Score"_s);
    auto *entry = menu->findChild<QAction *>(u"menu_score"_s);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(entry->isEnabled());

    button->click();
    auto *form = ctx().host->find<views::Form_Score>(u"Form_Score"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ctx().host->isActive(form));
    EXPECT_EQ(shell::Form_menu::frameOf(form)->pos(), QPoint(2, 2)); // 25 twips: nothing stored yet

    form->findChild<QPushButton *>(u"Cmd_OK(0)"_s)->click();
    // Two Yes answers are queued before Cmd_OK(1) is clicked, so the prompts it raises are
    // answered; afterwards the label and the table each show one of the two games gone.
    desktop.answerNext(platform::Answer::Yes);
    desktop.answerNext(platform::Answer::Yes);
    form->findChild<QPushButton *>(u"Cmd_OK(1)"_s)->click();
    EXPECT_EQ(count->text(), u"1"_s);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM データ項目"_s).toInt(), 1);

    // Closed, it is hidden with its place kept; the menu entry shows it again.
    shell::Form_menu::frameOf(form)->move(150, 90);
    form->findChild<QPushButton *>(u"Cmd_OK(2)"_s)->click();
    EXPECT_FALSE(ctx().host->isShown(form));
    // Places are stored in twips at 15 per pixel: 150 × 15 = 2250 and 90 × 15 = 1350.
    EXPECT_EQ(ctx().store.get(u"Form"_s, u"score_Left"_s), u"2250"_s);
    EXPECT_EQ(ctx().store.get(u"Form"_s, u"score_Top"_s), u"1350"_s);
    ctx().host->showMainMenu();
    entry->trigger();
    // The menu entry reuses the hidden form instead of building a second one, and that form still
    // holds the one remaining row.
    EXPECT_EQ(ctx().host->find<views::Form_Score>(u"Form_Score"_s), form);
    EXPECT_TRUE(ctx().host->isShown(form));
    EXPECT_EQ(form->model()->rowCount(), 1);
}

} // namespace
