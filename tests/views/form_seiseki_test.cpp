/*
 * Drives the season statistics screen, Form_Seiseki, through the main menu of a started program
 * and checks its grid, range controls, saved settings, printing and help. openFromMenu returns the
 * same form on each opening, because closing only hides it, so state set before a close is what
 * the next opening shows. Ranges are chosen with the Opt_when buttons and the season and match
 * scroll bars. Without Chk_srs a scroll bar only updates its text box until Cmd_SRS_OK is clicked;
 * with it ticked, Cmd_SRS_OK is disabled and the grid follows the bars.
 */
#include "views/form_seiseki.h"

#include "config/settings_store.h"
#include "config/view_globals.h"
#include "models/recordset_table_model.h"
#include "platform/scripted_desktop.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "store/database.h"
#include "support/menu_screen_test.h"
#include "support/pdf_pages.h"
#include "support/start_options.h"
#include "views/seiseki_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using views::Form_Seiseki;

namespace {

// The program started in a temporary folder with the season statistics on
// the main menu.
class FormSeisekiTest : public support::MenuScreenTest
{
protected:
    // Starts the program with this screen on the main menu, passing the call the menu uses to open
    // it.
    void SetUp() override
    {
        start(shell::Form_Start::Screen::Seiseki, [](shell::AppContext &ctx) { views::openSeiseki(ctx); });
    }
    Form_Seiseki *openFromMenu()
    {
        return MenuScreenTest::openFromMenu<Form_Seiseki>(
            shell::Form_Start::Screen::Seiseki, u"Form_Seiseki"_s);
    }
    bool shown() const { return frameShown(u"Form_Seiseki"_s); }
    // The grid's rows as shown: each cell's display text joined by "|".
    static QStringList shownRows(Form_Seiseki *form)
    {
        QStringList out;
        const QAbstractItemModel *m = child<QTableView>(form, u"DBGrid1"_s)->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(FormSeisekiTest, OpensFromTheMenuWithTheAllTimeTableInItsFormats)
{
    views_test::addLeague(app->context().db);
    Form_Seiseki *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"　統計成績 "_s);
    auto *grid = child<QTableView>(form, u"DBGrid1"_s);
    EXPECT_TRUE(grid->isVisible());
    QStringList captions;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList { u"選手名"_s, u"ｹﾞｰﾑ数"_s, u"優Ｐ計"_s, u"上位"_s, u"上位率"_s, u"合計点"_s,
                                       u"平均点"_s, u"ST"_s, u"ST平均"_s, u"スペア"_s, u"ｽﾍﾟｱﾐｽ"_s, u"スペア率"_s }));
    // Worked from 佐藤's row: 650 / 4 = 162.50, 14 / 4 = 3.50, 2 of 4 = 50.00%, and the spare rate
    // 10 / (10 + 6) = 62.50%. 山田's rate is 12 / 17 = 70.59%. 鈴木, with no spares or misses, leaves
    // the rate empty in the all-time mode.
    EXPECT_EQ(shownRows(form), (QStringList {
                                   u"佐藤|4|12|2|50.00%|650|162.50|14|3.50|10|6|62.50%"_s,
                                   u"山田|4|10|2|50.00%|700|175.00|16|4.00|12|5|70.59%"_s,
                                   u"鈴木|3|5|1|33.33%|400|133.33|3|1.00|0|0|"_s,
                               }));
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_when(0)"_s)->isChecked());
    EXPECT_FALSE(child<QScrollBar>(form, u"Vsc_season"_s)->isVisible());
    EXPECT_FALSE(child<QScrollBar>(form, u"HSc_siai(0)"_s)->isVisible());
    // The radar chart is offered, ticked.
    EXPECT_TRUE(child<QCheckBox>(form, u"Chk_chart"_s)->isChecked());
    EXPECT_TRUE(child<QCheckBox>(form, u"Chk_chart"_s)->isEnabled());
    // A range is shown: the season results page may be written.
    EXPECT_TRUE(child<QPushButton>(form, u"Cmd_html2"_s)->isEnabled());
    EXPECT_TRUE(child<QAction>(form, u"menu_html(0)"_s)->isEnabled());
    // The bounds were written for the other screens.
    EXPECT_EQ(app->context().store.get(u"setting"_s, u"siai_max"_s), u"3"_s);
}

TEST_F(FormSeisekiTest, RangesFromTheWidgetsWithAndWithoutAlwaysShow)
{
    views_test::addLeague(app->context().db);
    Form_Seiseki *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    child<QRadioButton>(form, u"Opt_when(1)"_s)->click();
    // Opt_when(1) writes mode 1 to views.Seiseki_mode and shows the season bar, ranging from 1 to
    // 2 with the latest season, 2, chosen.
    EXPECT_EQ(app->context().views.Seiseki_mode, 1);
    auto *season = child<QScrollBar>(form, u"Vsc_season"_s);
    EXPECT_TRUE(season->isVisible());
    EXPECT_TRUE(child<QPushButton>(form, u"cmd_graph"_s)->isVisible());
    EXPECT_EQ(season->minimum(), 1);
    EXPECT_EQ(season->maximum(), 2);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_SRS(0)"_s)->text(), u"2"_s);
    EXPECT_TRUE(shownRows(form).value(0).startsWith(u"佐藤|1|6|"_s));

    season->setValue(1); // nothing runs until Go
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_SRS(0)"_s)->text(), u"1"_s);
    EXPECT_TRUE(shownRows(form).value(0).startsWith(u"佐藤|1|6|"_s));
    child<QPushButton>(form, u"Cmd_SRS_OK"_s)->click();
    // After Cmd_SRS_OK, season 1 gives 山田 540 / 3 = 180.00 and a spare rate of 9 / (9 + 3) =
    // 75.00%.
    EXPECT_EQ(shownRows(form).value(0), u"山田|3|9|2|66.67%|540|180.00|13|4.33|9|3|75.00%"_s);
    // No spares and no misses: 0 in season mode.
    EXPECT_EQ(shownRows(form).value(2), u"鈴木|2|2|0|0.00%|230|115.00|1|0.50|0|0|0.00%"_s);

    // Ticking Chk_srs makes the bars apply at once, so Cmd_SRS_OK is disabled.
    child<QCheckBox>(form, u"Chk_srs"_s)->click();
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_SRS_OK"_s)->isEnabled());
    child<QRadioButton>(form, u"Opt_when(2)"_s)->click();
    EXPECT_FALSE(season->isVisible());
    auto *first = child<QScrollBar>(form, u"HSc_siai(0)"_s);
    auto *last = child<QScrollBar>(form, u"HSc_siai(1)"_s);
    // With the first match at 2, a last match of 1 is raised to 2, so the range never runs
    // backwards; Lbl_info shows the one date it covers.
    first->setValue(2);
    last->setValue(1); // back to the start
    EXPECT_EQ(last->value(), 2);
    EXPECT_EQ(child<QLineEdit>(form, u"txt_siai(1)"_s)->text(), u"2"_s);
    EXPECT_EQ(child<QLabel>(form, u"Lbl_info"_s)->text(), u"2024/05/01 から 2024/05/01 まで"_s);
    // One match with 2 spares and 0 misses: 210 / 1 = 210.00 and 2 / 2 = 100.00%.
    EXPECT_EQ(shownRows(form).value(0), u"山田|1|5|1|100.00%|210|210.00|7|7.00|2|0|100.00%"_s);
    // Neither spares nor misses over a match range: an empty cell.
    EXPECT_EQ(shownRows(form).value(1), u"鈴木|1|2|0|0.00%|130|130.00|1|1.00|0|0|"_s);
}

TEST_F(FormSeisekiTest, ClosingHidesAndOpeningAgainShowsTheSameState)
{
    views_test::addLeague(app->context().db);
    Form_Seiseki *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    child<QRadioButton>(form, u"Opt_when(2)"_s)->click();
    child<QScrollBar>(form, u"HSc_siai(0)"_s)->setValue(2);
    child<QPushButton>(form, u"Cmd_SRS_OK"_s)->click();
    const QStringList rows = shownRows(form);
    // Cmd_END hides the screen and stores mode 2 as seiseki_when.
    child<QPushButton>(form, u"Cmd_END"_s)->click();
    EXPECT_FALSE(shown());
    EXPECT_EQ(app->context().store.get(u"setting"_s, u"seiseki_when"_s), u"2"_s);

    Form_Seiseki *again = openFromMenu();
    EXPECT_EQ(again, form);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_when(2)"_s)->isChecked());
    EXPECT_EQ(child<QScrollBar>(form, u"HSc_siai(0)"_s)->value(), 2);
    EXPECT_EQ(shownRows(form), rows);

    // The close box hides too.
    app->mainWindow()->findChildWindow(u"Form_Seiseki"_s)->close();
    // Delivering deferred deletions shows the close box did not delete the form, since it is the
    // one returned below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown());

    // Shown again, the scroll bars take their ranges from the settings (a
    // committed night changes them).
    app->context().store.set(u"setting"_s, u"siai_max"_s, u"4"_s);
    app->context().store.set(u"setting"_s, u"srs_max"_s, u"3"_s);
    // The new maxima, 4 and 3, are read from the store, while the rows stay those shown before the
    // close.
    EXPECT_EQ(openFromMenu(), form);
    EXPECT_EQ(child<QScrollBar>(form, u"HSc_siai(1)"_s)->maximum(), 4);
    EXPECT_EQ(child<QScrollBar>(form, u"Vsc_season"_s)->maximum(), 3);
    EXPECT_EQ(shownRows(form), rows);
}

TEST_F(FormSeisekiTest, TheGridShowsWholeRowsAndTheHeightIsKept)
{
    views_test::addLeague(app->context().db);
    Form_Seiseki *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    QMdiSubWindow *frame = app->mainWindow()->findChildWindow(u"Form_Seiseki"_s);
    auto *grid = child<QTableView>(form, u"DBGrid1"_s);
    // At each height the grid's inside is a whole number of 18-pixel rows, and adding one more row
    // would overflow the room below grid->y(). The grid is therefore as tall as whole rows allow.
    for (const int height : { 300, 333, 451, 520 }) {
        frame->resize(frame->width(), height);
        const int inside = grid->height() - 2 * grid->frameWidth();
        EXPECT_EQ(inside % 18, 0) << height;
        EXPECT_GT(inside + 18, form->height() - grid->y() - 2 * grid->frameWidth()) << height;
        EXPECT_LE(grid->geometry().bottom(), form->height()) << height;
    }
    // Dragged smaller, the window stops at 1450 twips.
    EXPECT_GE(frame->minimumSizeHint().height(), 97);
    EXPECT_LE(frame->minimumSizeHint().height(), 99);
    child<QPushButton>(form, u"Cmd_END"_s)->click();
    // 520 × 15 = 7800 twips, from the last height set.
    EXPECT_EQ(app->context().store.get(u"form"_s, u"sei_height"_s), QString::number(520 * 15));
}

TEST_F(FormSeisekiTest, AMaximisedWindowFillsTheAreaAndKeepsItsNormalHeight)
{
    views_test::addLeague(app->context().db);
    Form_Seiseki *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    QMdiSubWindow *frame = app->mainWindow()->findChildWindow(u"Form_Seiseki"_s);
    const QWidget *area = app->mainWindow()->mdiArea()->viewport();
    auto *grid = child<QTableView>(form, u"DBGrid1"_s);
    frame->resize(frame->width(), 333);
    // The grid at 333 pixels is the baseline; maximised, it must grow yet stay inside the form.
    const int normalGrid = grid->height();
    frame->showMaximized();
    EXPECT_EQ(frame->size(), area->size());
    EXPECT_GT(grid->height(), normalGrid);
    EXPECT_LE(grid->geometry().bottom(), form->height());
    // Hidden while maximised, the normal window's height is kept.
    child<QPushButton>(form, u"Cmd_END"_s)->click();
    // The stored height is the normal 333 × 15 = 4995 twips, not the maximised one.
    EXPECT_EQ(app->context().store.get(u"form"_s, u"sei_height"_s), QString::number(333 * 15));
    openFromMenu();
    EXPECT_TRUE(frame->isMaximized());
    frame->showNormal();
    EXPECT_EQ(frame->height(), 333);
}

TEST_F(FormSeisekiTest, AnEmptyDatabaseSaysSoAndShowsNoRows)
{
    // Without addLeague the database is empty, so opening shows the message and the model has no
    // rows.
    Form_Seiseki *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(desktop.lastMessageText(), u"まだデータが入っていないか不正なデータベースです。"_s);
    EXPECT_EQ(form->model()->rowCount(), 0);
}

TEST_F(FormSeisekiTest, PrintsThePageToPdfThroughThePreview)
{
    views_test::addLeague(app->context().db);
    Form_Seiseki *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    const QString pdf = tmp.filePath(u"seiseki.pdf"_s);
    // The first preview saves to the PDF. The document name is 統計成績 without the spaces in the
    // window title, and the file has one page.
    desktop.printNext(pdf);
    child<QPushButton>(form, u"Cmd_OP(0)"_s)->click();
    ASSERT_EQ(desktop.printPreviews().size(), 1u);
    EXPECT_EQ(desktop.printPreviews()[0].documentName, u"統計成績"_s);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(file.readAll()), 1);

    // Closed without printing: nothing else happens.
    desktop.printNext(std::nullopt);
    child<QPushButton>(form, u"Cmd_OP(0)"_s)->click();
    // The second preview ends without a file, and no message follows.
    EXPECT_EQ(desktop.printPreviews().size(), 2u);
    EXPECT_FALSE(desktop.printPreviews()[1].savedTo.has_value());
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(FormSeisekiTest, MenuAllTimeAndHelp)
{
    views_test::addLeague(app->context().db);
    Form_Seiseki *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    child<QRadioButton>(form, u"Opt_when(1)"_s)->click();
    // menu_tusan returns to Opt_when(0) and the all-time rows, where 佐藤 has 4 games.
    child<QAction>(form, u"menu_tusan"_s)->trigger();
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_when(0)"_s)->isChecked());
    EXPECT_TRUE(shownRows(form).value(0).startsWith(u"佐藤|4|12|"_s));
    // menu_h launches one command whose last argument is ph_season.htm in programDir, and the
    // file's title is checked.
    child<QAction>(form, u"menu_h"_s)->trigger();
    ASSERT_EQ(desktop.commands().size(), 1u);
    const QString page = desktop.commands()[0].arguments.last();
    EXPECT_EQ(page, QDir(app->context().programDir).filePath(u"ph_season.htm"_s));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(u"<title>ピノラ ヘルプ － 統計成績</title>"_s));
}

} // namespace
