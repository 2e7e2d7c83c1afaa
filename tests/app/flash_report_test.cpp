// The main menu opens the match flash report through the navigator.

#include "program_fixture.h"

#include "html_ui/form_sokuho.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "shell/screen_host.h"
#include "support/builders.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to ProgramFixture: the program already runs with the main menu in front, and each
// test builds its own data.
class FlashReportFromMenu : public app_test::ProgramFixture
{
};

TEST_F(FlashReportFromMenu, the_button_and_the_menu_entry_open_it_on_the_last_match)
{
    // Two matches numbered 1 and 2, so the last match is 2, which the report later shows in
    // lbl_siai(2).
    for (int id = 1; id <= 2; ++id) {
        support::MatchSpec m;
        m.matchId = id;
        m.number = id;
        support::addMatch(db(), m);
    }
    shell::Form_menu *menu = app->mainWindow();
    auto *button = menu->findChild<QPushButton *>(u"Cmd_sokuho"_s);
    auto *entry = menu->findChild<QAction *>(u"menu_sokuho"_s);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(entry->isEnabled());

    button->click();
    auto *form = ctx().host->find<html_ui::Form_sokuho>(u"Form_sokuho"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ctx().host->isActive(form));
    EXPECT_EQ(form->findChild<QLabel *>(u"lbl_siai(2)"_s)->text(), u"2"_s);

    // Opened again from the menu entry: the same screen in front.
    ctx().host->showMainMenu();
    entry->trigger();
    EXPECT_EQ(ctx().host->find<html_ui::Form_sokuho>(u"Form_sokuho"_s), form);
    EXPECT_TRUE(ctx().host->isActive(form));

    form->findChild<QPushButton *>(u"Cmd_End"_s)->click();
    // flushDeletes runs the pending deletions before the host is searched, so the closed screen is
    // really gone.
    flushDeletes();
    EXPECT_EQ(ctx().host->find(u"Form_sokuho"_s), nullptr);
}

} // namespace
