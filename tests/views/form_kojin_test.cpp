/*
 * Drives the Form_Kojin personal-records screen over the kojin fixture league, opened from the
 * main menu of a program started in a temporary folder. Tests press the category buttons
 * (Cmd_what), the moves (cmd_mov) and the view switches (cmd_sp, Cmd_SRS). They then check label
 * and field texts, which grids are visible, grid captions and cells, pixels grabbed from the pin
 * pictures, window heights in twips and values left in the settings store. Several checks use
 * QFontMetrics eliding against column widths to show that a column is wide enough for its content.
 */
#include "views/form_kojin.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "config/view_globals.h"
#include "models/recordset_table_model.h"
#include "paint/pin_rack_painter.h"
#include "platform/scripted_desktop.h"
#include "platform/window_placement.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "support/menu_screen_test.h"
#include "support/start_options.h"
#include "support/ui_events.h"
#include "views/kojin_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using views::Form_Kojin;

namespace {

// The program started in a temporary folder on the fixture league, with the
// personal records on the main menu.
class FormKojinTest : public support::MenuScreenTest
{
protected:
    void SetUp() override
    {
        start(shell::Form_Start::Screen::Kojin, [](shell::AppContext &ctx) { views::openKojin(ctx); });
        if (HasFatalFailure())
            return;
        views_test::addKojinLeague(app->context().db);
    }
    Form_Kojin *openFromMenu()
    {
        return MenuScreenTest::openFromMenu<Form_Kojin>(shell::Form_Start::Screen::Kojin, u"Form_Kojin"_s);
    }
    QMdiSubWindow *frame() const { return app->mainWindow()->findChildWindow(u"Form_Kojin"_s); }
    static QString text(Form_Kojin *form, const QString &name) { return child<QLineEdit>(form, name)->text(); }
    static void press(Form_Kojin *form, const QString &name) { child<QPushButton>(form, name)->click(); }
    // Clicks the player's row in the player grid.
    static void clickPlayer(Form_Kojin *form, const QString &name)
    {
        auto *grid = child<QTableView>(form, u"DBG_Sensyu"_s);
        // Searches column 1 for the name, then scrolls the row into view, because clickCell aims
        // at the cell's visual rectangle, which lies outside the viewport for a row scrolled away.
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            if (grid->model()->index(r, 1).data().toString() == name) {
                grid->scrollTo(grid->model()->index(r, 1));
                ui::clickCell(grid, r, 1);
                return;
            }
        }
        // A missing name is reported as a non-fatal failure, and nothing is clicked.
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    static QStringList row(QTableView *grid, int r)
    {
        QStringList cells;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            cells << grid->model()->index(r, c).data().toString();
        return cells;
    }
    static QStringList captions(QTableView *grid)
    {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
};

TEST_F(FormKojinTest, FreshScreenListsEverybodyAndShowsTheGameAsASheet)
{
    Form_Kojin *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"個人記録"_s);
    auto *players = child<QTableView>(form, u"DBG_Sensyu"_s);
    EXPECT_TRUE(players->isVisible());
    // Row 0 is the all-players entry, id 0.
    EXPECT_EQ(row(players, 0).mid(0, 2), (QStringList { u"0"_s, u"全　員"_s }));
    EXPECT_EQ(text(form, u"Txt_Sensyu(1)"_s), u"全　員"_s);
    // With all players chosen, the eight category buttons are enabled while their menu entries are
    // not.
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(child<QPushButton>(form, u"Cmd_what(%1)"_s.arg(i))->isEnabled());
        EXPECT_FALSE(child<QAction>(form, u"menu_what(%1)"_s.arg(i))->isEnabled());
    }
    // None of the six moves is enabled before a category is chosen.
    for (int j = 0; j < 6; ++j)
        EXPECT_FALSE(child<QPushButton>(form, u"cmd_mov(%1)"_s.arg(j))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(form, u"cmd_sp"_s)->isVisible());
    EXPECT_FALSE(child<QCheckBox>(form, u"Chk_score"_s)->isVisible());
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_SRS"_s)->isVisible());
    EXPECT_TRUE(child<QPushButton>(form, u"cmd_graph"_s)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(form, u"cmd_html_score"_s)->isVisible());

    press(form, u"Cmd_what(2)"_s); // highest scratch: game 6 of 山田 first
    EXPECT_EQ(child<QLabel>(form, u"Lbl_What"_s)->text(), u"素点で1番目の点は210点 です。"_s);
    EXPECT_EQ(text(form, u"Txt_Sensyu(1)"_s), u"山田"_s);
    EXPECT_EQ(text(form, u"Txt_Siai(0)"_s), u"2024/05/01"_s);
    EXPECT_EQ(text(form, u"Txt_Siai(3)"_s), u"1"_s);
    EXPECT_EQ(text(form, u"Txt_MARK(0)"_s), u"9"_s);
    EXPECT_EQ(text(form, u"Txt_MARK(1)"_s), u"-"_s);
    EXPECT_EQ(text(form, u"Txt_score(10)"_s), u"210"_s);
    EXPECT_EQ(text(form, u"Txt_score(11)"_s), u"12"_s);
    // Txt_score(0) is 210 + 12 = 222, the scratch score plus Txt_score(11).
    EXPECT_EQ(text(form, u"Txt_score(0)"_s), u"222"_s);
    // Once a game is shown, the moves become enabled and the view and html buttons appear.
    EXPECT_TRUE(child<QPushButton>(form, u"cmd_mov(3)"_s)->isEnabled());
    EXPECT_TRUE(child<QPushButton>(form, u"cmd_sp"_s)->isVisible());
    EXPECT_TRUE(child<QCheckBox>(form, u"Chk_score"_s)->isVisible());
    EXPECT_TRUE(child<QPushButton>(form, u"Cmd_SRS"_s)->isVisible());
    EXPECT_TRUE(child<QPushButton>(form, u"cmd_html_score"_s)->isVisible());
    // No message, since the category has games.
    EXPECT_TRUE(desktop.messages().empty());

    // Frame 1's picture as drawn: pin 7 standing after the first ball, pin
    // 10 after both, pin 1 down; frame 2 has no pins recorded.
    const config::Settings &settings = app->context().settings;
    auto *picture = child<QWidget>(form, u"Pct_flame(0)"_s);
    const QImage image = picture->grab().toImage();
    // Pins are looked up inside the picture less one pixel on each side. pinRect takes a 0-based
    // index, so pin 7 is index 6.
    const QRectF rack = QRectF(picture->rect()).adjusted(1, 1, -1, -1);
    const auto colourAt = [&](const QImage &img, const QRectF &r, int pin) {
        return img.pixelColor(paint::pinRect(r, pin).center().toPoint()).rgb();
    };
    // Each state's colour comes from the settings through colorOfBgr, so the test holds for
    // whatever colours the settings carry.
    EXPECT_EQ(colourAt(image, rack, 6), paint::colorOfBgr(settings.pin2_color).rgb());
    EXPECT_EQ(colourAt(image, rack, 9), paint::colorOfBgr(settings.pin3_color).rgb());
    EXPECT_EQ(colourAt(image, rack, 0), paint::colorOfBgr(settings.pin1_color).rgb());
    const QImage second = child<QWidget>(form, u"Pct_flame(1)"_s)->grab().toImage();
    // A frame with no pins recorded is drawn in a fixed grey, not in a settings colour.
    EXPECT_EQ(colourAt(second, rack, 0), QColor(0xE0, 0xE0, 0xE0).rgb());

    // cmd_mov(3) steps to the second-ranked game, 佐藤's 200.
    press(form, u"cmd_mov(3)"_s);
    EXPECT_EQ(child<QLabel>(form, u"Lbl_What"_s)->text(), u"素点で2番目の点は200点 です。"_s);
    EXPECT_EQ(text(form, u"Txt_Sensyu(1)"_s), u"佐藤"_s);
}

TEST_F(FormKojinTest, ListGridShowsTheGamesWithBlankColumnsForFieldsTheListLacks)
{
    // This long name is the one the name-column width is checked against below.
    support::addPlayer(app->context().db, 9, u"長谷川健太郎左衛門"_s);
    Form_Kojin *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    clickPlayer(form, u"山田"_s);
    EXPECT_TRUE(child<QAction>(form, u"menu_what(0)"_s)->isEnabled());
    child<QAction>(form, u"menu_what(0)"_s)->trigger(); // 一着
    press(form, u"cmd_sp"_s);
    auto *list = child<QTableView>(form, u"DBG_Score"_s);
    ASSERT_TRUE(list->isVisible());
    // The list view makes the window at least 7300 twips high, allowing 15 twips of rounding.
    EXPECT_GE(platform::pixelsToTwips(frame()->height()), 7300 - 15);
    QStringList expected { u"選手名"_s, u"Ssn"_s, u"Stg"_s, u"Gm"_s, u"Date"_s, u"Pnt"_s, u"入賞"_s, u"素点"_s, u"競点"_s };
    // Frames 1 to 9 each have a captioned column and a blank one. Frame 10 has three columns,
    // captioned １, ０ and blank.
    for (const QString &c : { u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s, u"７"_s, u"８"_s, u"９"_s })
        expected << c << QString();
    expected << u"１"_s << u"０"_s << QString() << u"試合日"_s << u"試合ID"_s << u"選手ID"_s;
    EXPECT_EQ(captions(list), expected);
    // Two rows, 山田's two games of the category.
    ASSERT_EQ(list->model()->rowCount(), 2);
    const QStringList first = row(list, 0);
    // Ssn and Stg stay blank, as does the last column, 選手ID.
    EXPECT_EQ(first.mid(0, 9), (QStringList { u"山田"_s, QString(), QString(), u"1"_s, u"2024/04/01"_s, u"3"_s,
                                              u"１着  "_s, u"180"_s, u"192"_s }));
    EXPECT_EQ(first.mid(9, 2), (QStringList { u"9"_s, u"-"_s }));
    EXPECT_EQ(first.mid(30), (QStringList { u"2024/04/01"_s, u"1"_s, QString() }));
    // A split ("8s") or a full-width mark shows whole in every mark column.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // Columns 9 to 29 are the 21 mark columns: 2 × 9 for frames 1 to 9 and 3 for frame 10.
    for (int c = 9; c < 30; ++c) {
        for (const QString &mark : { u"8s"_s, u"Ｘ"_s }) {
            EXPECT_EQ(QFontMetrics(list->font()).elidedText(mark, Qt::ElideRight, list->columnWidth(c) - 2 * margin),
                      mark)
                << c;
        }
    }
    // The name column holds the league's longest name, both date columns
    // their dates, whole.
    const auto whole = [&](const QString &text, int c) {
        // Measured on row 0's cell rectangle rather than on columnWidth.
        const int width = list->visualRect(list->model()->index(0, c)).width() - 2 * margin;
        return QFontMetrics(list->font()).elidedText(text, Qt::ElideRight, width) == text;
    };
    EXPECT_TRUE(whole(u"長谷川健太郎左衛門"_s, 0));
    EXPECT_TRUE(whole(first.at(4), 4));
    EXPECT_TRUE(whole(first.at(30), 30));

    // Choosing a row of the list shows that game.
    ui::clickCell(list, 1, 0);
    EXPECT_EQ(child<QLabel>(form, u"Lbl_What"_s)->text(), u"第2回目の一着です。\n勝利ポイントは5p でした。"_s);
    // A move selects the list's row.
    press(form, u"cmd_mov(0)"_s);
    EXPECT_EQ(list->currentIndex().row(), 0);
}

TEST_F(FormKojinTest, MovesShowTheCurrentGameInTheList)
{
    Form_Kojin *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    press(form, u"Cmd_what(2)"_s);
    press(form, u"cmd_sp"_s);
    auto *list = child<QTableView>(form, u"DBG_Score"_s);
    ASSERT_TRUE(list->isVisible());
    const auto shownInList = [list](int row) {
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        return list->viewport()->rect().contains(cell);
    };
    ASSERT_FALSE(shownInList(10)); // eleven games: the last lies below
    // cmd_mov(5) goes to the last game. The list must select row 10 and scroll it into view.
    press(form, u"cmd_mov(5)"_s);
    EXPECT_EQ(list->currentIndex().row(), 10);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(10, {}));
    EXPECT_TRUE(shownInList(10));
    EXPECT_EQ(child<QLabel>(form, u"Lbl_What"_s)->text(), u"素点で11番目の点は100点 です。"_s);
    // cmd_mov(0) goes back to the first game, scrolling the list back up.
    press(form, u"cmd_mov(0)"_s);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_TRUE(shownInList(0));
}

TEST_F(FormKojinTest, PinColoursChangedInTheSettingsShowWhenTheScreenComesBack)
{
    Form_Kojin *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    press(form, u"Cmd_what(2)"_s); // game 6: pin 7 standing after the first ball
    // The colour changes in the settings only; the screen is not told.
    app->context().settings.pin2_color = 0x00FF00;
    // The activation handlers are called directly, and the redraw that follows picks up the new
    // colour.
    form->deactivated();
    form->activated();
    auto *picture = child<QWidget>(form, u"Pct_flame(0)"_s);
    const QRectF rack = QRectF(picture->rect()).adjusted(1, 1, -1, -1);
    const QImage image = picture->grab().toImage();
    EXPECT_EQ(image.pixelColor(paint::pinRect(rack, 6).center().toPoint()).rgb(), QColor(0, 0xFF, 0).rgb());
}

TEST_F(FormKojinTest, EmptyCategoryShowsItsMessage)
{
    Form_Kojin *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    clickPlayer(form, u"佐藤"_s);
    // 佐藤 has no game in this category. The message is shown, the html button stays hidden and the
    // label is left blank.
    press(form, u"Cmd_what(1)"_s);
    EXPECT_EQ(desktop.lastMessageText(), u"一着データがありません"_s);
    EXPECT_FALSE(child<QPushButton>(form, u"cmd_html_score"_s)->isVisible());
    EXPECT_EQ(child<QLabel>(form, u"Lbl_What"_s)->text(), QString());
}

TEST_F(FormKojinTest, SeasonResultsShowThePerSeasonGridAndTheAllTimeRow)
{
    Form_Kojin *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    clickPlayer(form, u"山田"_s);
    EXPECT_TRUE(child<QPushButton>(form, u"Cmd_Tsusan"_s)->isEnabled());
    press(form, u"Cmd_SRS"_s);
    auto *seasons = child<QTableView>(form, u"DBGrid1"_s);
    auto *allTime = child<QTableView>(form, u"DBGrid2"_s);
    ASSERT_TRUE(seasons->isVisible());
    ASSERT_TRUE(allTime->isVisible());
    EXPECT_TRUE(child<QLabel>(form, u"Label2"_s)->isVisible());
    // The season view hides its own button and shows cmd_html.
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_SRS"_s)->isVisible());
    EXPECT_TRUE(child<QPushButton>(form, u"cmd_html"_s)->isVisible());
    // Cmd_Tsusan is disabled while the season results are shown.
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_Tsusan"_s)->isEnabled());
    EXPECT_EQ(captions(seasons).mid(0, 5),
              (QStringList { u"ｼ-ｽﾞﾝ"_s, u"ｹﾞｰﾑ数"_s, u"優Ｐ計"_s, u"上位"_s, u"上位率"_s }));
    EXPECT_EQ(captions(allTime).first(), u"ｼｰｽﾞﾝ"_s);
    ASSERT_EQ(seasons->model()->rowCount(), 2);
    // Season 1 has 3 games and 8 in 優Ｐ計. Column 5 holds the total 540 and column 6 the average,
    // 540 / 3 = 180.00.
    EXPECT_EQ(row(seasons, 0).mid(0, 3), (QStringList { u"1"_s, u"3"_s, u"8"_s }));
    EXPECT_EQ(row(seasons, 0).at(5), u"540"_s);
    EXPECT_EQ(row(seasons, 0).at(6), u"180.00"_s);
    ASSERT_EQ(allTime->model()->rowCount(), 1);
    // The all-time query carries no season: its first column is blank.
    EXPECT_EQ(row(allTime, 0).mid(0, 3), (QStringList { QString(), u"4"_s, u"8"_s }));
    // All seasons: 4 games at an average of 175.00, 700 in all.
    EXPECT_EQ(row(allTime, 0).at(6), u"175.00"_s);
    // The rates (上位率, スペア率) show whole up to a hundred per cent.
    const int margin = seasons->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, seasons) + 1;
    for (QTableView *grid : { seasons, allTime }) {
        // Columns 4 and 11 hold the two rates in both grids.
        for (int c : { 4, 11 }) {
            const QString rate = u"100.00%"_s;
            EXPECT_EQ(QFontMetrics(grid->font()).elidedText(rate, Qt::ElideRight, grid->columnWidth(c) - 2 * margin),
                      rate)
                << grid->objectName().toStdString() << ' ' << c;
        }
    }
    // The list grid takes their place.
    press(form, u"cmd_sp"_s);
    EXPECT_TRUE(child<QTableView>(form, u"DBG_Score"_s)->isVisible());
    EXPECT_FALSE(seasons->isVisible());
    EXPECT_FALSE(allTime->isVisible());
}

TEST_F(FormKojinTest, HtmlWithAllPlayersPointsToTheSeasonStatistics)
{
    Form_Kojin *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    // A category with all players chosen, then the season view.
    press(form, u"Cmd_what(0)"_s);
    press(form, u"Cmd_SRS"_s);
    auto *html = child<QPushButton>(form, u"cmd_html"_s);
    ASSERT_TRUE(html->isVisible());
    EXPECT_TRUE(html->isEnabled());
    html->click();
    // With all players chosen, the html button only shows this message and leaves the player
    // choice as it was.
    EXPECT_EQ(desktop.lastMessageText(), u"全員の成績のhtmlは、トップメニューから[統計成績]を選んで行ってください。"_s);
    EXPECT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(text(form, u"Txt_Sensyu(1)"_s), u"全　員"_s);
}

TEST_F(FormKojinTest, HelpOpensItsPageAndCloseHidesKeepingTheState)
{
    Form_Kojin *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    child<QAction>(form, u"menu_h"_s)->trigger();
    // Help goes out as one desktop command whose last argument is the page.
    ASSERT_EQ(desktop.commands().size(), 1u);
    EXPECT_TRUE(desktop.commands()[0].arguments.last().endsWith(u"ph_kojin.htm"_s));

    press(form, u"Cmd_what(6)"_s);
    child<QCheckBox>(form, u"Chk_score"_s)->click();
    // Ticking Chk_score brings up the list grid.
    EXPECT_TRUE(child<QTableView>(form, u"DBG_Score"_s)->isVisible());
    // Cmd_End hides the window rather than closing it. The tick is stored as kojin_score, and the
    // list view's height as kojin_height.
    press(form, u"Cmd_End"_s);
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_EQ(app->context().store.get(u"setting"_s, u"kojin_score"_s), u"1"_s);
    EXPECT_GE(app->context().store.get(u"form"_s, u"kojin_height"_s).toInt(), 7300 - 15);

    // Opening again returns the same form, with its category, label and tick.
    EXPECT_EQ(openFromMenu(), form);
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_EQ(child<QLabel>(form, u"Lbl_What"_s)->text(), u"ストライク数　Best1は\n 　　 10個 です。"_s);
    EXPECT_TRUE(child<QCheckBox>(form, u"Chk_score"_s)->isChecked());
}

TEST_F(FormKojinTest, HeightComesFromTheSettingsAndIsHeldAtTheSmallest)
{
    // A stored height of 2000 is below the smallest, so the window opens at about 4250 twips.
    app->context().store.set(u"form"_s, u"kojin_height"_s, u"2000"_s);
    Form_Kojin *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    EXPECT_NEAR(platform::pixelsToTwips(frame()->height()), 4250, 15);
    // Everything of the compact screen lies inside it.
    for (const QString &name : { u"Pct_flame(11)"_s, u"cmd_mov(5)"_s, u"Frame2"_s }) {
        const QWidget *w = child<QWidget>(form, name);
        EXPECT_LE(w->mapTo(form, QPoint(0, w->height())).y(), form->height()) << name.toStdString();
    }
}

TEST_F(FormKojinTest, MaximisedScreenFillsTheAreaAndKeepsTheClickedHeightForTheNormalWindow)
{
    Form_Kojin *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    QMdiSubWindow *sub = frame();
    const QWidget *area = app->mainWindow()->mdiArea()->viewport();
    auto *seasons = child<QTableView>(form, u"DBGrid1"_s);
    // The bottom edge of a widget, in the form's coordinates.
    const auto bottom = [form](const QWidget *w) { return w->mapTo(form, QPoint(0, w->height())).y(); };
    sub->showMaximized();
    clickPlayer(form, u"山田"_s);
    press(form, u"Cmd_SRS"_s);
    ASSERT_TRUE(seasons->isVisible());
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->size(), area->size());
    // The grid reaches down to the lower edge of the area, whole.
    EXPECT_LE(bottom(seasons), form->height());
    // The grid ends within 3 × 18 = 54 pixels of the form's bottom.
    EXPECT_GT(bottom(seasons), form->height() - 3 * 18);

    // Hidden, the normal window's height is kept, not the area's; shown
    // again it is still maximised and fills the area.
    press(form, u"Cmd_End"_s);
    // Hidden while maximised, the stored height is the normal window's 7300 twips, not the area's
    // height.
    EXPECT_NEAR(app->context().store.get(u"form"_s, u"kojin_height"_s).toInt(), 7300, 15);
    EXPECT_EQ(openFromMenu(), form);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->size(), area->size());
    EXPECT_GT(bottom(seasons), form->height() - 3 * 18);

    // Restored: the height season results set, the grids inside it.
    sub->showNormal();
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_NEAR(platform::pixelsToTwips(sub->height()), 7300, 15);
    EXPECT_LE(bottom(seasons), form->height());
    EXPECT_LE(bottom(child<QTableView>(form, u"DBGrid2"_s)), form->height());
    // A click in the player grid of a maximised window sets the normal
    // window's height back to the smallest.
    sub->showMaximized();
    clickPlayer(form, u"山田"_s);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->size(), area->size());
    sub->showNormal();
    // The normal height has fallen back to the smallest, about 4250 twips.
    EXPECT_NEAR(platform::pixelsToTwips(sub->height()), 4250, 15);
}

} // namespace
