// The analysis graphs opened from the season statistics (the win-point graph
// and the radar chart), the personal records and the main menu's Command1.

#include "program_fixture.h"

#include "config/view_globals.h"
#include "graphs/form_ana_kojin.h"
#include "graphs/form_ana_p.h"
#include "graphs/form_chart.h"
#include "shell/form_menu.h"
#include "shell/screen_host.h"
#include "support/builders.h"
#include "support/ui_events.h"
#include "views/form_kojin.h"
#include "views/form_seiseki.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Players 11 山田 and 12 佐藤 with a game each in match 1 of season 1.
class AnalysisGraphs : public app_test::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // A fatal failure in the base setup, such as the program not starting, stops here before
        // any row is written.
        if (HasFatalFailure())
            return;
        support::addPlayer(db(), 11, u"山田"_s);
        support::addPlayer(db(), 12, u"佐藤"_s);
        support::addMatch(db(), {});
        for (int id : { 11, 12 }) {
            support::GameSpec g;
            g.playerId = id;
            g.score = id == 11 ? 150 : 180;
            // 佐藤 gets 5 win points to 山田's 2, so the season query, ordered by win points, lists 佐藤
            // first.
            g.winPoints = id == 11 ? 2 : 5;
            g.strikes = 3;
            g.spares = 4;
            g.missed = 2;
            support::addGame(db(), g);
        }
    }
    // Looks a screen up by its key on the host; it gives nullptr when that screen is not open.
    template <typename T> T *screen(const QString &key) { return ctx().host->find<T>(key); }
    views::Form_Seiseki *openSeiseki()
    {
        app->mainWindow()->findChild<QPushButton *>(u"Cmd_Seiseki"_s)->click();
        return screen<views::Form_Seiseki>(u"Form_Seiseki"_s);
    }
};

TEST_F(AnalysisGraphs, season_statistics_open_the_win_point_graph_of_their_season)
{
    views::Form_Seiseki *form = openSeiseki();
    ASSERT_NE(form, nullptr);
    // The season option shows cmd_graph; the graph then opens on the season of the text box, which
    // is the only season, 1.
    form->findChild<QRadioButton *>(u"Opt_when(1)"_s)->click();
    auto *graph = form->findChild<QPushButton *>(u"cmd_graph"_s);
    ASSERT_TRUE(graph->isVisible());
    ASSERT_TRUE(graph->isEnabled());
    graph->click();
    auto *race = screen<graphs::Form_ana_p>(u"Form_ana_p"_s);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->findChild<QLineEdit *>(u"Txt_srs"_s)->text(), u"1"_s);
    EXPECT_TRUE(ctx().host->isActive(race));
    ui::click(race->findChild<QPushButton *>(u"cmd_p_srs"_s));
    EXPECT_EQ(race->race().players(), 2);
    // 佐藤 leads on win points, 5 to 2, so he is the first in the race.
    EXPECT_EQ(race->findChild<QLabel *>(u"Lbl_han(0)"_s)->text(), u"佐藤"_s);
}

TEST_F(AnalysisGraphs, row_clicks_draw_the_radar_chart_while_it_is_ticked)
{
    views::Form_Seiseki *form = openSeiseki();
    ASSERT_NE(form, nullptr);
    form->findChild<QRadioButton *>(u"Opt_when(1)"_s)->click();
    auto *grid = form->findChild<QTableView *>(u"DBGrid1"_s);
    auto *tick = form->findChild<QCheckBox *>(u"Chk_chart"_s);
    ASSERT_TRUE(tick->isChecked());
    // Row 0 is 佐藤 in the season order; each row drawn takes the next colour, from 1.
    ui::clickCell(grid, 0, 0);
    auto *chart = screen<graphs::Form_chart>(u"Form_chart"_s);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_chart"_s)->windowTitle(), u"佐藤 1期"_s);
    EXPECT_EQ(chart->chart().colourIndex(), 1);
    ctx().host->bringToFront(form);
    ui::clickCell(grid, 1, 0);
    EXPECT_EQ(chart->chart().colourIndex(), 2);
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_chart"_s)->windowTitle(), u"山田 1期"_s);

    // All time: the caption says so.
    ctx().host->bringToFront(form);
    form->findChild<QRadioButton *>(u"Opt_when(0)"_s)->click();
    ui::clickCell(grid, 0, 0);
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_chart"_s)->windowTitle(), u"佐藤 通算"_s);

    // Hiding the statistics hides the chart; the tick cleared closes it.
    ctx().host->bringToFront(form);
    // Cmd_END hides the statistics screen, and the chart is hidden with it; the menu button then
    // shows the same screen again, with the same grid and tick.
    form->findChild<QPushButton *>(u"Cmd_END"_s)->click();
    EXPECT_FALSE(ctx().host->isShown(chart));
    app->mainWindow()->findChild<QPushButton *>(u"Cmd_Seiseki"_s)->click();
    tick->click();
    // Deferred deletions are processed, so the closed chart is gone from the host's lookup.
    flushDeletes();
    EXPECT_EQ(screen<graphs::Form_chart>(u"Form_chart"_s), nullptr);
    ui::clickCell(grid, 0, 0);
    EXPECT_EQ(screen<graphs::Form_chart>(u"Form_chart"_s), nullptr) << "no chart while the tick is cleared";
    // Ticked again: the current row drawn in a new window, from colour 1.
    tick->click();
    chart = screen<graphs::Form_chart>(u"Form_chart"_s);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->chart().colourIndex(), 1);
}

TEST_F(AnalysisGraphs, personal_records_and_command1_open_the_personal_graph)
{
    app->mainWindow()->findChild<QPushButton *>(u"Cmd_Kojin"_s)->click();
    auto *kojin = screen<views::Form_Kojin>(u"Form_Kojin"_s);
    ASSERT_NE(kojin, nullptr);
    kojin->findChild<QPushButton *>(u"cmd_graph"_s)->click();
    auto *graph = screen<graphs::Form_ana_kojin>(u"Form_ana_kojin"_s);
    ASSERT_NE(graph, nullptr);
    // Without a chosen player the personal graph shows the choice of everybody.
    EXPECT_EQ(graph->findChild<QLabel *>(u"lbl_sensyu"_s)->text(), u"全　員"_s);
    ctx().host->close(graph);
    flushDeletes();

    // The hidden Command1 of the main menu.
    auto *command1 = app->mainWindow()->findChild<QPushButton *>(u"Command1"_s);
    ASSERT_NE(command1, nullptr);
    // Command1 is hidden, but the test clicks it, so it must stay enabled.
    EXPECT_TRUE(command1->isEnabled());
    command1->click();
    ASSERT_NE(screen<graphs::Form_ana_kojin>(u"Form_ana_kojin"_s), nullptr);
}

} // namespace
