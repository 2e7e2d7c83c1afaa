// The personal records: opened from the main menu behind the wait banner,
// and from score entry for the player on screen.

#include "program_fixture.h"

#include "config/view_globals.h"
#include "entry/form_main.h"
#include "platform/window_placement.h"
#include "setup/form_player.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "shell/form_wait.h"
#include "shell/navigator.h"
#include "shell/screen_host.h"
#include "support/builders.h"
#include "support/ui_events.h"
#include "views/form_kojin.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fixture's league: players 11 and 12 with a game each in a stored match.
class PersonalRecords : public app_test::ProgramFixture
{
protected:
    // The base setup runs first, and this one stops if that hit a fatal assertion, since a failed
    // start leaves no database to write into. Player 11 gets 150 and player 12 gets 180, so on raw
    // score 佐藤 (12) ranks first, which the tests below rely on.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        if (HasFatalFailure())
            return;
        support::addPlayer(db(), 11, u"山田"_s);
        support::addPlayer(db(), 12, u"佐藤"_s);
        support::addHandicap(db(), 11, 1, 10);
        support::addHandicap(db(), 12, 1, 20);
        support::addMatch(db(), {});
        for (int id : { 11, 12 }) {
            support::GameSpec g;
            g.playerId = id;
            g.score = id == 11 ? 150 : 180;
            support::addGame(db(), g);
        }
    }
    // Looks the screen up through the host on every call, so it yields null while the screen isn't
    // open; comparing two results shows whether the same screen was reused rather than rebuilt.
    views::Form_Kojin *kojin() { return ctx().host->find<views::Form_Kojin>(u"Form_Kojin"_s); }
    // Neither helper checks the findChild result, so call them only with the records screen open
    // and the named control present.
    QString text(const QString &name) { return kojin()->findChild<QLineEdit *>(name)->text(); }
    QString sentence() { return kojin()->findChild<QLabel *>(u"Lbl_What"_s)->text(); }
};

// Opened from the main menu, the screen starts with kojin_all set, and the wait banner is hidden
// again by the time click returns.
TEST_F(PersonalRecords, the_button_and_the_menu_entry_open_it_and_the_wait_banner_is_gone_after)
{
    shell::Form_menu *menu = app->mainWindow();
    auto *button = menu->findChild<QPushButton *>(u"Cmd_Kojin"_s);
    auto *entry = menu->findChild<QAction *>(u"menu_kojin"_s);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(entry->isEnabled());

    button->click();
    views::Form_Kojin *form = kojin();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ctx().host->isActive(form));
    EXPECT_FALSE(ctx().host->waitBanner().isVisible());
    EXPECT_TRUE(ctx().views.kojin_all);
    // Cmd_what(2) asks for the raw-score ranking; with the fixture's 150 and 180 the top entry is
    // 180 and the name shown is 佐藤.
    form->findChild<QPushButton *>(u"Cmd_what(2)"_s)->click();
    EXPECT_EQ(sentence(), u"素点で1番目の点は180点 です。"_s);
    EXPECT_EQ(text(u"Txt_Sensyu(1)"_s), u"佐藤"_s);

    // Cmd_End only hides the screen: the menu entry then brings back the same object, still
    // showing its earlier sentence.
    form->findChild<QPushButton *>(u"Cmd_End"_s)->click();
    EXPECT_FALSE(ctx().host->isShown(form));
    entry->trigger();
    EXPECT_EQ(kojin(), form); // the same screen, as it was left
    EXPECT_TRUE(ctx().host->isShown(form));
    EXPECT_EQ(sentence(), u"素点で1番目の点は180点 です。"_s);
}

// Seats players 11 and 12 for a new night and moves score entry to the second seat before the
// records are opened.
TEST_F(PersonalRecords, score_entry_opens_it_for_the_player_on_screen_with_both_flags_false)
{
    // A night with the two players seated, in score entry on the second.
    ui::click(app->mainMenu()->findChild<QPushButton *>(u"Cmd_OK"_s));
    QMdiSubWindow *siai = app->mainWindow()->findChildWindow(u"Form_Siai"_s);
    ASSERT_NE(siai, nullptr);
    ui::click(siai->widget()->findChild<QPushButton *>(u"Cmd_New"_s));
    ui::click(siai->widget()->findChild<QPushButton *>(u"Cmd_siaiOK"_s));
    // Posted deletes are flushed so screens closed by the previous clicks are gone before the
    // participants screen is looked up.
    flushDeletes();
    setup::Form_Player *player = flow->participants();
    ASSERT_NE(player, nullptr);
    auto *chart = player->findChild<QTableWidget *>(u"Grd_LN"_s);
    auto *list = player->findChild<QTableView *>(u"DBG_SENSYU"_s);
    // For seat p (chart row p+1), the list row whose first column holds 11+p is double-clicked, so
    // seat 0 gets 11 and seat 1 gets 12.
    for (int p = 0; p < 2; ++p) {
        ui::clickCell(chart, p + 1, 1);
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            if (list->model()->index(r, 0).data().toInt() == 11 + p)
                ui::doubleClickCell(list, r, 1);
        }
    }
    ui::click(player->findChild<QPushButton *>(u"Cmd_InpMARK"_s));
    entry::form_main *form = flow->entryScreen();
    ASSERT_NE(form, nullptr);
    ui::click(form->findChild<QToolButton *>(u"Pct_moveSEN(1)"_s));
    ASSERT_EQ(night().cur_sen, 1);

    auto *info = form->findChild<QPushButton *>(u"Cmd_Kojin"_s);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isEnabled());
    EXPECT_TRUE(form->findChild<QAction *>(u"menu_jofo"_s)->isEnabled());
    info->click();
    views::Form_Kojin *records = kojin();
    ASSERT_NE(records, nullptr);
    EXPECT_TRUE(ctx().host->isActive(records));
    // Opened from score entry for one player, both flags are false, the player grid is hidden and
    // the season button is shown.
    EXPECT_FALSE(ctx().views.kojin_all);
    EXPECT_FALSE(ctx().views.kojin_all_sel);
    EXPECT_EQ(text(u"Txt_Sensyu(0)"_s), u"12"_s);
    EXPECT_EQ(text(u"Txt_Sensyu(1)"_s), u"佐藤"_s);
    EXPECT_FALSE(records->findChild<QTableView *>(u"DBG_Sensyu"_s)->isVisible());
    EXPECT_TRUE(records->findChild<QPushButton *>(u"Cmd_SRS"_s)->isVisible());
    EXPECT_TRUE(records->findChild<QPushButton *>(u"Cmd_Tsusan"_s)->isEnabled());
    // His games only.
    records->findChild<QPushButton *>(u"Cmd_what(4)"_s)->click();
    // Cmd_what(4) lists this player's own games; moving with cmd_mov(3) keeps that sentence, and
    // his 180 appears in Txt_score(10).
    EXPECT_EQ(sentence(), u"参加　第1ゲームのスコアです。"_s);
    records->findChild<QPushButton *>(u"cmd_mov(3)"_s)->click();
    EXPECT_EQ(sentence(), u"参加　第1ゲームのスコアです。"_s);
    EXPECT_EQ(text(u"Txt_score(10)"_s), u"180"_s);

    // Back to score entry, the menu entry opens the first player's.
    ctx().host->bringToFront(form);
    // isVisibleTo checks the grid against the records form itself, which holds even while score
    // entry is in front of it.
    EXPECT_TRUE(records->findChild<QTableView *>(u"DBG_Sensyu"_s)->isVisibleTo(records));
    ui::click(form->findChild<QToolButton *>(u"Pct_moveSEN(0)"_s));
    // Reopened from score entry for seat 0, the same screen switches to player 11 and clears its
    // sentence and move button, unlike the main-menu reopen, which kept them.
    form->findChild<QAction *>(u"menu_jofo"_s)->trigger();
    EXPECT_EQ(kojin(), records);
    EXPECT_EQ(text(u"Txt_Sensyu(0)"_s), u"11"_s);
    EXPECT_EQ(text(u"Txt_Sensyu(1)"_s), u"山田"_s);
    EXPECT_EQ(sentence(), QString());
    EXPECT_FALSE(records->findChild<QPushButton *>(u"cmd_mov(3)"_s)->isEnabled());
}

// A maximised screen behind must not make the next screen open maximised, and must keep its own
// full size.
TEST_F(PersonalRecords, screens_opened_over_a_maximised_one_open_normal_and_leave_it_maximised)
{
    ctx().navigator->openScorebook();
    QMdiSubWindow *score = app->mainWindow()->findChildWindow(u"Form_Score"_s);
    ASSERT_NE(score, nullptr);
    score->showMaximized();
    const QSize area = app->mainWindow()->mdiArea()->viewport()->size();

    // The personal records at their own height, whole, in front.
    ctx().navigator->openPersonalRecords();
    QMdiSubWindow *records = app->mainWindow()->findChildWindow(u"Form_Kojin"_s);
    ASSERT_NE(records, nullptr);
    EXPECT_TRUE(ctx().host->isActive(kojin()));
    EXPECT_FALSE(records->isMaximized());
    // Height is compared in twips, with a tolerance of 15 for rounding in the pixel-to-twip
    // conversion.
    EXPECT_NEAR(platform::pixelsToTwips(records->height()), 4250, 15);
    EXPECT_TRUE(score->isMaximized());
    EXPECT_EQ(score->size(), area);

    // Maximised in turn, the fixed screens opened over it keep their size.
    records->showMaximized();
    // Each fixed-size screen must open active at its size hint, while the maximised records behind
    // it keep the full area.
    for (const QString &key : { u"Form_siaiSeiseki"_s, u"Form_edit"_s }) {
        SCOPED_TRACE(key.toStdString());
        if (key == u"Form_siaiSeiseki"_s)
            ctx().navigator->openMatchStatistics();
        else
            ctx().navigator->openDataEditing();
        QMdiSubWindow *fixed = app->mainWindow()->findChildWindow(key);
        ASSERT_NE(fixed, nullptr);
        EXPECT_TRUE(ctx().host->isActive(fixed->widget()));
        EXPECT_FALSE(fixed->isMaximized());
        EXPECT_EQ(fixed->size(), fixed->sizeHint());
        EXPECT_TRUE(records->isMaximized());
        EXPECT_EQ(records->size(), area);
    }
}

} // namespace
