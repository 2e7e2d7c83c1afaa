/*
 * Tests the per-match statistics screen as the user reaches it, through the main menu of the
 * started program. The fixture fills the league before the form is opened, and each test then
 * opens it with open(). Tests press the sort-key buttons, the option buttons or the menu actions
 * and read the grid's model back as text, column by column. They check the captions, the rows
 * shown for everybody or for one player, the sort direction, the order of equal values and where
 * the closed window's place is saved.
 */
#include "views/form_siaiseiseki.h"

#include "config/settings_store.h"
#include "models/recordset_table_model.h"
#include "platform/scripted_desktop.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "store/database.h"
#include "support/builders.h"
#include "support/menu_screen_test.h"
#include "support/start_options.h"
#include "views/seiseki_fixture.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using views::Form_siaiSeiseki;

namespace {

// The program started in a temporary folder with the per-match statistics on
// the main menu, over the small league of the season statistics (players 1
// 山田, 2 佐藤, 3 鈴木, matches 1..3) and two more players: 4 O'Neil with one
// game in match 2, and 5, a second 山田, with one game in match 3.
class FormSiaiSeisekiTest : public support::MenuScreenTest
{
protected:
    void SetUp() override
    {
        // The screen is put on the menu and the callback opens the form, so open() finds it there.
        start(shell::Form_Start::Screen::SiaiSeiseki,
            [](shell::AppContext &ctx) { views::openSiaiSeiseki(ctx); });
        // A fatal failure in start() leaves no usable program, so filling the database would only
        // add more failures.
        if (HasFatalFailure())
            return;
        store::Database &db = app->context().db;
        views_test::addLeague(db);
        support::addPlayer(db, 4, u"O'Neil"_s);
        support::addPlayer(db, 5, u"山田"_s);
        // One GameSpec serves both games: the second changes only player, match, score and date
        // and keeps every other field of the first.
        support::GameSpec g;
        g.playerId = 4;
        g.matchId = 2;
        // Scores 111 and 222 differ from every league total, so a row of these players is easy to
        // pick out in the 得点計 column.
        g.score = 111;
        g.date = QDate(2024, 5, 1);
        support::addGame(db, g);
        g.playerId = 5;
        g.matchId = 3;
        g.score = 222;
        g.date = QDate(2024, 6, 1);
        support::addGame(db, g);
    }
    Form_siaiSeiseki *open()
    {
        return MenuScreenTest::openFromMenu<Form_siaiSeiseki>(
            shell::Form_Start::Screen::SiaiSeiseki, u"Form_siaiSeiseki"_s);
    }
    template <typename T> static T *action(QWidget *form, const QString &name)
    {
        return child<T>(form, name);
    }
    // Moves the player navigator to the player with that ID.
    static void choosePlayer(Form_siaiSeiseki *form, std::int64_t id)
    {
        // The first arrow returns the navigator to the everybody row, so every search starts from
        // the same place.
        child<QToolButton>(form, u"Data_sensyu(0)"_s)->click();
        // Each click of the third arrow steps one player on; the bound of ten ends the loop if the
        // ID is never reached, and the ASSERT below then reports it.
        for (int i = 0; i < 10 && form->controller().players().at(form->controller().playerRow()).id != id; ++i)
            child<QToolButton>(form, u"Data_sensyu(2)"_s)->click();
        ASSERT_EQ(form->controller().players().at(form->controller().playerRow()).id, id);
    }
    // Column c of every row shown, as text.
    static QStringList column(Form_siaiSeiseki *form, int c)
    {
        QStringList out;
        // The model is read from the view at each call, so the result follows the last key
        // pressed.
        const QAbstractItemModel *m = child<QTableView>(form, u"DBGrid1"_s)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
    // "選手名/試合ID" of every row shown.
    static QStringList rows(Form_siaiSeiseki *form)
    {
        QStringList names = column(form, 0);
        // Column 10 is 試合ID, so a row reads, for example, "山田/3"; the two 山田 players can only be
        // told apart by their scores.
        const QStringList matches = column(form, 10);
        for (int r = 0; r < names.size(); ++r)
            names[r] += u'/' + matches.at(r);
        return names;
    }
};

TEST_F(FormSiaiSeisekiTest, OpensWithEverybodyDescendingAndAnEmptyGridOfElevenColumns)
{
    Form_siaiSeiseki *form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"試合単位の統計"_s);
    // The text holds a full-width space between the two characters.
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_sensyu"_s)->text(), u"全　員"_s);
    EXPECT_TRUE(child<QLineEdit>(form, u"Txt_sensyu"_s)->isReadOnly());
    EXPECT_FALSE(child<QRadioButton>(form, u"Opt_sort(0)"_s)->isChecked());
    // Descending is the starting direction, both on the option buttons and on the menu.
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_sort(1)"_s)->isChecked());
    EXPECT_FALSE(action<QAction>(form, u"menu_sort(0)"_s)->isChecked());
    EXPECT_TRUE(action<QAction>(form, u"menu_sort(1)"_s)->isChecked());
    auto *grid = child<QTableView>(form, u"DBGrid1"_s);
    // The grid stays empty until a sort key runs the query.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    QStringList captions;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{ u"選手名"_s, u"試合日"_s, u"Ｇ数"_s, u"上位計"_s, u"得点計"_s, u"最高点"_s,
                                      u"ST計"_s, u"ST/G"_s, u"SP計"_s, u"SP/G"_s, u"試合ID"_s }));
    QStringList keys;
    // There are seven keys, Cmd_what(0) to Cmd_what(6), one for each column from 上位計 to SP/G.
    for (int i = 0; i < 7; ++i)
        keys << child<QPushButton>(form, u"Cmd_what("_s + QString::number(i) + u')')->text();
    EXPECT_EQ(keys, (QStringList{ u"上位"_s, u"得点"_s, u"最高点"_s, u"ST計"_s, u"ST/G"_s, u"SP計"_s, u"SP/G"_s }));
}

TEST_F(FormSiaiSeisekiTest, EverybodyListsEveryPlayersRowsAnotherPlayerOnlyHis)
{
    Form_siaiSeiseki *form = open();
    ASSERT_NE(form, nullptr);
    // Key 1 sorts on 得点計 (column 4); the first row is 山田/1 with 330, and the first 山田/3 is player
    // 5 with 222, ahead of player 1's 山田/3 with 160.
    child<QPushButton>(form, u"Cmd_what(1)"_s)->click();
    EXPECT_EQ(rows(form), (QStringList{ u"山田/1"_s, u"佐藤/1"_s, u"山田/3"_s, u"山田/2"_s, u"佐藤/3"_s, u"鈴木/3"_s,
                                        u"山田/3"_s, u"佐藤/2"_s, u"鈴木/2"_s, u"O'Neil/2"_s, u"鈴木/1"_s }));
    // Every player and match once: 3 + 3 + 3 of the league and the two more.
    EXPECT_EQ(rows(form).size(), 11);
    // By total descending.
    EXPECT_EQ(column(form, 4), (QStringList{ u"330"_s, u"320"_s, u"222"_s, u"210"_s, u"190"_s, u"170"_s, u"160"_s,
                                             u"140"_s, u"130"_s, u"111"_s, u"100"_s }));
    // The row of 山田 (1) in match 1, every figure.
    EXPECT_EQ(form->model()->rowCount(), 11);
    QStringList first;
    // All eleven columns of the top row, captions in the order checked by the first test.
    for (int c = 0; c < 11; ++c)
        first << form->model()->index(0, c).data().toString();
    EXPECT_EQ(first, (QStringList{ u"山田"_s, u"2024/04/01"_s, u"2"_s, u"1"_s, u"330"_s, u"180"_s, u"6"_s, u"4"_s,
                                   u"7"_s, u"4"_s, u"1"_s }));

    // Choosing a player changes only the name box; the grid keeps the old rows until a key is
    // pressed again.
    choosePlayer(form, 2);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_sensyu"_s)->text(), u"佐藤"_s);
    child<QPushButton>(form, u"Cmd_what(1)"_s)->click();
    EXPECT_EQ(rows(form), (QStringList{ u"佐藤/1"_s, u"佐藤/3"_s, u"佐藤/2"_s }));

    // Back to everybody with the first arrow.
    child<QToolButton>(form, u"Data_sensyu(0)"_s)->click();
    // With the everybody row chosen again, the next key lists all eleven rows once more.
    child<QPushButton>(form, u"Cmd_what(1)"_s)->click();
    EXPECT_EQ(rows(form).size(), 11);
}

TEST_F(FormSiaiSeisekiTest, APlayerIsFilteredByHisIdSoAnotherOfTheSameNameAndAnApostropheDoNoHarm)
{
    Form_siaiSeiseki *form = open();
    ASSERT_NE(form, nullptr);
    choosePlayer(form, 1);
    // Key 2 sorts on 最高点, and only player 1's three matches come back.
    child<QPushButton>(form, u"Cmd_what(2)"_s)->click();
    EXPECT_EQ(rows(form), (QStringList{ u"山田/2"_s, u"山田/1"_s, u"山田/3"_s }));
    // Player 5 has the same name as player 1 but gets only his own single row, so the filter goes
    // by ID and not by name.
    choosePlayer(form, 5);
    child<QPushButton>(form, u"Cmd_what(2)"_s)->click();
    EXPECT_EQ(rows(form), (QStringList{ u"山田/3"_s }));
    // 222 is player 5's score in match 3, not player 1's 160.
    EXPECT_EQ(column(form, 4), (QStringList{ u"222"_s }));

    choosePlayer(form, 4);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_sensyu"_s)->text(), u"O'Neil"_s);
    child<QPushButton>(form, u"Cmd_what(0)"_s)->click();
    EXPECT_EQ(rows(form), (QStringList{ u"O'Neil/2"_s }));
    // No message box was raised by the apostrophe in the name.
    EXPECT_TRUE(desktop.messages().empty());

    // A player without rows gives an empty grid.
    support::addPlayer(app->context().db, 6, u"新人"_s);
    // load() reads the players again; without it player 6 is not in the navigator and choosePlayer
    // fails.
    form->load();
    choosePlayer(form, 6);
    child<QPushButton>(form, u"Cmd_what(0)"_s)->click();
    EXPECT_EQ(child<QTableView>(form, u"DBGrid1"_s)->model()->rowCount(), 0);
}

TEST_F(FormSiaiSeisekiTest, TheMenuChoosesTheDirectionOfTheNextSortAndAKeyPressedAgainRunsWithIt)
{
    Form_siaiSeiseki *form = open();
    ASSERT_NE(form, nullptr);
    // With the default descending direction the highest total, 330, comes first.
    child<QPushButton>(form, u"Cmd_what(1)"_s)->click();
    EXPECT_EQ(column(form, 4).first(), u"330"_s);

    // The menu entry checks the ascending option button and its own entry, but does not sort.
    action<QAction>(form, u"menu_sort(0)"_s)->trigger();
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_sort(0)"_s)->isChecked());
    EXPECT_FALSE(child<QRadioButton>(form, u"Opt_sort(1)"_s)->isChecked());
    EXPECT_TRUE(action<QAction>(form, u"menu_sort(0)"_s)->isChecked());
    EXPECT_FALSE(action<QAction>(form, u"menu_sort(1)"_s)->isChecked());
    // The grid stays until a key is pressed.
    EXPECT_EQ(column(form, 4).first(), u"330"_s);
    child<QPushButton>(form, u"Cmd_what(1)"_s)->click();
    // The same key now runs ascending: 100 first and 330 last.
    EXPECT_EQ(column(form, 4).first(), u"100"_s);
    EXPECT_EQ(column(form, 4).last(), u"330"_s);

    // The option button turns it back; the same key runs again descending.
    child<QRadioButton>(form, u"Opt_sort(1)"_s)->click();
    EXPECT_TRUE(action<QAction>(form, u"menu_sort(1)"_s)->isChecked());
    EXPECT_FALSE(action<QAction>(form, u"menu_sort(0)"_s)->isChecked());
    // The menu's sort entry runs the same key as Cmd_what(1), with the direction now chosen.
    action<QAction>(form, u"menu_what(1)"_s)->trigger();
    EXPECT_EQ(column(form, 4).first(), u"330"_s);
}

TEST_F(FormSiaiSeisekiTest, EqualValuesKeepTheSavedQueryOrderInEitherDirection)
{
    Form_siaiSeiseki *form = open();
    ASSERT_NE(form, nullptr);
    // 上位計: 1 for 山田/1, 佐藤/1, 山田/2, 佐藤/3, 鈴木/3; 0 for the rest. The
    // saved query's order is by match, then player ID.
    child<QPushButton>(form, u"Cmd_what(0)"_s)->click();
    // Descending puts the five rows with 1 first and ascending puts the six rows with 0 first, but
    // within each value the rows keep the same relative order in both directions instead of being
    // reversed.
    EXPECT_EQ(rows(form), (QStringList{ u"山田/1"_s, u"佐藤/1"_s, u"山田/2"_s, u"佐藤/3"_s, u"鈴木/3"_s,
                                        u"鈴木/1"_s, u"佐藤/2"_s, u"鈴木/2"_s, u"O'Neil/2"_s, u"山田/3"_s,
                                        u"山田/3"_s }));
    EXPECT_EQ(column(form, 3).first(), u"1"_s);
    child<QRadioButton>(form, u"Opt_sort(0)"_s)->click();
    child<QPushButton>(form, u"Cmd_what(0)"_s)->click();
    EXPECT_EQ(rows(form), (QStringList{ u"鈴木/1"_s, u"佐藤/2"_s, u"鈴木/2"_s, u"O'Neil/2"_s, u"山田/3"_s,
                                        u"山田/3"_s, u"山田/1"_s, u"佐藤/1"_s, u"山田/2"_s, u"佐藤/3"_s,
                                        u"鈴木/3"_s }));
}

TEST_F(FormSiaiSeisekiTest, EachKeySortsItsColumn)
{
    // Each case ties a key to the grid column it sorts, the value expected at the top and the
    // ORDER BY text built for it.
    struct Case
    {
        int key;
        int column;
        const char16_t *highest;
        const char16_t *sortText;
    };
    const Case cases[] = {
        { 0, 3, u"1", u"上位計 DESC" }, { 1, 4, u"330", u"得点計 DESC" }, { 2, 5, u"222", u"最高点 DESC" },
        { 3, 6, u"7", u"ST計 DESC" },   { 4, 7, u"7", u"ST最大 DESC" },   { 5, 8, u"7", u"SP計 DESC" },
        { 6, 9, u"4", u"SP最大 DESC" },
    };
    Form_siaiSeiseki *form = open();
    ASSERT_NE(form, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Direction 1 builds DESC and direction 0 builds ASC for the same field.
        EXPECT_EQ(views::SiaiSeisekiController::sortText(c.key, 1), QString::fromUtf16(c.sortText));
        EXPECT_EQ(views::SiaiSeisekiController::sortText(c.key, 0),
                  QString::fromUtf16(c.sortText).replace(u"DESC"_s, u"ASC"_s));
        // The menu entry runs the key with the current direction, which stays the starting
        // descending one because no option is touched in this test.
        action<QAction>(form, u"menu_what("_s + QString::number(c.key) + u')')->trigger();
        const QStringList values = column(form, c.column);
        // The ASSERT keeps first() below from being called on an empty list.
        ASSERT_EQ(values.size(), 11);
        EXPECT_EQ(values.first(), QString::fromUtf16(c.highest));
        // Each value is compared as a number, since the text "100" would sort before "99".
        for (int r = 1; r < values.size(); ++r)
            EXPECT_GE(values.at(r - 1).toInt(), values.at(r).toInt()) << r;
    }
}

TEST_F(FormSiaiSeisekiTest, BackAndTheMenuUnloadItAndItsPlaceIsKept)
{
    app->context().store.set(u"form"_s, u"siai_sei_Left"_s, u"1500"_s);
    app->context().store.set(u"form"_s, u"siai_sei_Top"_s, u"10"_s);
    Form_siaiSeiseki *form = open();
    ASSERT_NE(form, nullptr);
    QMdiSubWindow *frame = app->mainWindow()->findChildWindow(u"Form_siaiSeiseki"_s);
    ASSERT_NE(frame, nullptr);
    // A twip is 1/15 of a pixel here: 1500 / 15 = 100; the top of 10 is raised to 25 twips, which
    // rounds to 2 pixels.
    EXPECT_EQ(frame->pos(), QPoint(100, 2)); // 1500 twips; 10 raised to 25
    frame->move(30, 45);
    // Back closes the form and saves the frame's place: 30 × 15 = 450 and 45 × 15 = 675 twips.
    child<QPushButton>(form, u"Cmd_back"_s)->click();
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_siaiSeiseki"_s), nullptr);
    EXPECT_EQ(app->context().store.get(u"Form"_s, u"siai_sei_left"_s), u"450"_s);
    EXPECT_EQ(app->context().store.get(u"Form"_s, u"siai_sei_top"_s), u"675"_s);

    form = open();
    ASSERT_NE(form, nullptr);
    // The menu's off entry closes the reopened form in the same way as Back.
    action<QAction>(form, u"menu_off"_s)->trigger();
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_siaiSeiseki"_s), nullptr);
}

} // namespace
