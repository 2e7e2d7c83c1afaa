// The season statistics and the personal records open their results pages
// through the navigator.

#include "program_fixture.h"

#include "html_ui/form_html2.h"
#include "html_ui/form_html_kojin.h"
#include "platform/window_placement.h"
#include "shell/form_menu.h"
#include "shell/navigator.h"
#include "shell/screen_host.h"
#include "support/builders.h"
#include "views/form_kojin.h"
#include "views/form_seiseki.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two matches, in seasons 1 and 2, a game of 山田 in each.
class ResultsPages : public app_test::ProgramFixture
{
protected:
    // Each match's day of the month equals its id, so the two fall on consecutive days and a range
    // over both is headed by the first and second day. Each match holds one game of player 11
    // scoring 150.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        if (HasFatalFailure())
            return;
        support::addPlayer(db(), 11, u"山田"_s);
        for (int id : {1, 2}) {
            support::addMatch(db(), {id, id, 1, QDate(2024, 4, id), 11, 150, 150});
            support::GameSpec g;
            g.playerId = 11;
            g.matchId = id;
            g.score = 150;
            g.spares = 3;
            g.missed = 2;
            support::addGame(db(), g);
        }
    }
    // Opens the statistics with the main window's button and returns the screen, or null if it did
    // not open.
    views::Form_Seiseki *openSeiseki()
    {
        app->mainWindow()->findChild<QPushButton *>(u"Cmd_Seiseki"_s)->click();
        return ctx().host->find<views::Form_Seiseki>(u"Form_Seiseki"_s);
    }
    html_ui::Form_HTML2 *html2() { return ctx().host->find<html_ui::Form_HTML2>(u"Form_HTML2"_s); }
    // Reads Txt_jofo(i) from any page screen: index 0 holds a short English label and index 1 the
    // heading.
    QString jofo(QWidget *form, int i) { return form->findChild<QLineEdit *>(u"Txt_jofo(%1)"_s.arg(i))->text(); }
};

// The open page screen follows the statistics' period option live: all time, then one season, then
// a range of matches.
TEST_F(ResultsPages, season_statistics_open_the_season_page_which_follows_their_range)
{
    views::Form_Seiseki *seiseki = openSeiseki();
    ASSERT_NE(seiseki, nullptr);
    auto *button = seiseki->findChild<QPushButton *>(u"Cmd_html2"_s);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    html_ui::Form_HTML2 *form = html2();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ctx().host->isActive(form));
    EXPECT_EQ(jofo(form, 0), u"All series"_s);
    EXPECT_EQ(jofo(form, 1), u"通算成績"_s);

    // One season chosen on the statistics while the page screen is open.
    seiseki->findChild<QRadioButton *>(u"Opt_when(1)"_s)->click();
    // The season number is read from the statistics rather than assumed, and must not be empty for
    // the headings below to mean anything.
    const QString season = seiseki->findChild<QLineEdit *>(u"Txt_SRS(0)"_s)->text();
    ASSERT_FALSE(season.isEmpty());
    EXPECT_EQ(jofo(form, 0), season + u"th series"_s);
    EXPECT_EQ(jofo(form, 1), u"第"_s + season + u"期のシリーズ成績"_s);
    EXPECT_TRUE(form->findChild<QLineEdit *>(u"Txt_file"_s)->text().endsWith(u"/season.htm"_s));

    // A range of matches: its dates are the heading.
    seiseki->findChild<QRadioButton *>(u"Opt_when(2)"_s)->click();
    EXPECT_EQ(jofo(form, 0), u"Select DATA"_s);
    EXPECT_EQ(jofo(form, 1), u"2024/04/01 から 2024/04/02 まで"_s);

    // The menu's all-time entry: the same screen, all time again; the
    // statistics keep their option.
    seiseki->findChild<QAction *>(u"menu_html(1)"_s)->trigger();
    EXPECT_EQ(html2(), form);
    EXPECT_EQ(jofo(form, 1), u"通算成績"_s);
    EXPECT_TRUE(seiseki->findChild<QRadioButton *>(u"Opt_when(2)"_s)->isChecked());
    seiseki->findChild<QAction *>(u"menu_html(0)"_s)->trigger();
    EXPECT_EQ(jofo(form, 1), u"第"_s + season + u"期のシリーズ成績"_s);
    // Left on all time before closing, which matches the all.htm file checked at the end.
    seiseki->findChild<QAction *>(u"menu_html(1)"_s)->trigger();

    form->findChild<QPushButton *>(u"Cmd_OK"_s)->click();
    // The page is deleted later, so posted deletes are flushed before checking that it is gone.
    flushDeletes();
    EXPECT_EQ(html2(), nullptr);
    EXPECT_TRUE(QFile::exists(QDir(ctx().programDir).filePath(u"all.htm"_s)));
}

// While the personal page is open the records screen's buttons are off; closing the page turns
// Cmd_Tsusan and Cmd_SRS back on.
TEST_F(ResultsPages, personal_records_open_the_personal_page_whose_closing_enables_their_buttons)
{
    ctx().navigator->openPersonalRecords(11, u"山田"_s);
    auto *kojin = ctx().host->find<views::Form_Kojin>(u"Form_Kojin"_s);
    ASSERT_NE(kojin, nullptr);
    kojin->findChild<QPushButton *>(u"Cmd_SRS"_s)->click();
    auto *tsusan = kojin->findChild<QPushButton *>(u"Cmd_Tsusan"_s);
    auto *srs = kojin->findChild<QPushButton *>(u"Cmd_SRS"_s);
    EXPECT_FALSE(tsusan->isEnabled());
    srs->setEnabled(false);  // so that the closing is seen to enable it
    auto *html = kojin->findChild<QPushButton *>(u"cmd_html"_s);
    ASSERT_TRUE(html->isVisible());
    html->click();
    auto *form = ctx().host->find<html_ui::Form_HTML_kojin>(u"Form_HTML_kojin"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(jofo(form, 1), u"山田選手のシーズン別成績"_s);
    // The page is bound to the player the records were opened for.
    EXPECT_EQ(form->controller().playerId(), 11);

    form->findChild<QPushButton *>(u"Cmd_End"_s)->click();
    flushDeletes();
    EXPECT_EQ(ctx().host->find(u"Form_HTML_kojin"_s), nullptr);
    EXPECT_TRUE(tsusan->isEnabled());
    EXPECT_TRUE(srs->isEnabled());
}

TEST_F(ResultsPages, the_personal_page_written_and_closed_leaves_the_personal_records_window_as_it_was)
{
    // Runs once with the records frame normal and once maximised; writing and closing the page
    // must leave the frame's state, its size and the season grid unchanged.
    for (const bool maximised : { false, true }) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        ctx().navigator->openPersonalRecords(11, u"山田"_s);
        auto *kojin = ctx().host->find<views::Form_Kojin>(u"Form_Kojin"_s);
        ASSERT_NE(kojin, nullptr);
        QMdiSubWindow *frame = app->mainWindow()->findChildWindow(u"Form_Kojin"_s);
        if (maximised)
            frame->showMaximized();
        kojin->findChild<QPushButton *>(u"Cmd_SRS"_s)->click();
        auto *seasons = kojin->findChild<QTableView *>(u"DBGrid1"_s);
        ASSERT_TRUE(seasons->isVisible());
        if (!maximised) {
            // Showing the season grid grows a normal frame to about 7300 twips, within 15 for
            // rounding.
            EXPECT_NEAR(platform::pixelsToTwips(frame->height()), 7300, 15);
        }
        const QSize before = frame->size();

        kojin->findChild<QPushButton *>(u"cmd_html"_s)->click();
        auto *page = ctx().host->find<html_ui::Form_HTML_kojin>(u"Form_HTML_kojin"_s);
        ASSERT_NE(page, nullptr);
        page->findChild<QPushButton *>(u"Cmd_OK"_s)->click();
        flushDeletes();
        ASSERT_EQ(ctx().host->find(u"Form_HTML_kojin"_s), nullptr);

        EXPECT_TRUE(ctx().host->isActive(kojin));
        EXPECT_EQ(frame->isMaximized(), maximised);
        EXPECT_EQ(frame->size(), before);
        EXPECT_TRUE(seasons->isVisible());
        // Maps the grid's bottom edge into the form's coordinates; it must not lie below the
        // form's bottom, so the grid is not cut off.
        EXPECT_LE(seasons->mapTo(kojin, QPoint(0, seasons->height())).y(), kojin->height());
    }
}

} // namespace
