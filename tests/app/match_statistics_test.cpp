// The main menu opens the per-match statistics through the navigator.

#include "program_fixture.h"

#include "models/recordset_table_model.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "shell/screen_host.h"
#include "support/builders.h"
#include "views/form_siaiseiseki.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to the program fixture; each test seeds its own data.
class MatchStatisticsFromMenu : public app_test::ProgramFixture
{
};

TEST_F(MatchStatisticsFromMenu, TheButtonAndTheMenuEntryOpenItOnceAndClosingUnloadsIt)
{
    // One player, one match and one game of 150, so the statistics grid has exactly one row once
    // filled.
    support::addPlayer(db(), 1, u"山田"_s);
    support::addMatch(db(), support::MatchSpec{});
    support::GameSpec g;
    g.score = 150;
    support::addGame(db(), g);

    shell::Form_menu *menu = app->mainWindow();
    auto *button = menu->findChild<QPushButton *>(u"Cmd_siaiSeiseki"_s);
    auto *entry = menu->findChild<QAction *>(u"menu_siai_tokei"_s);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(entry->isEnabled());

    button->click();
    auto *form = ctx().host->find<views::Form_siaiSeiseki>(u"Form_siaiSeiseki"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ctx().host->isActive(form));
    // The grid stays empty until Cmd_what(1) is pressed, and then it shows the single game.
    form->findChild<QPushButton *>(u"Cmd_what(1)"_s)->click();
    EXPECT_EQ(form->model()->rowCount(), 1);

    // The entry brings the open screen to the front, as it was.
    ctx().host->showMainMenu();
    entry->trigger();
    // The same pointer means the entry reused the open screen instead of creating a second one.
    EXPECT_EQ(ctx().host->find<views::Form_siaiSeiseki>(u"Form_siaiSeiseki"_s), form);
    EXPECT_TRUE(ctx().host->isActive(form));
    EXPECT_EQ(form->model()->rowCount(), 1);

    // Cmd_back closes the screen. The host forgets it only after the pending deletions are
    // processed.
    form->findChild<QPushButton *>(u"Cmd_back"_s)->click();
    flushDeletes();
    EXPECT_EQ(ctx().host->find(u"Form_siaiSeiseki"_s), nullptr);

    // Opened again it starts anew with an empty grid.
    entry->trigger();
    form = ctx().host->find<views::Form_siaiSeiseki>(u"Form_siaiSeiseki"_s);
    ASSERT_NE(form, nullptr);
    // A new instance starts empty until one of its Cmd_what buttons is pressed.
    EXPECT_EQ(form->model()->rowCount(), 0);
}

} // namespace
