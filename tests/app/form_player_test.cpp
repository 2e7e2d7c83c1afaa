/*
 * Tests the participant screen that confirming a new match setup opens, driven through clicks and
 * keys as the operator would use it. The fixture starts the program, adds two players and one
 * season handicap, confirms a new match and takes the screen from flow->participants(). The tests
 * then check the widgets, the night's seat arrays (sen_id, sen_hcp, sen_name, cur_sen, score_tbl)
 * and the database tables. A chart cell at position row r and lane column c is seat (c−1)×6 +
 * (r−1). Adding a new player or a missing handicap opens an entry area that makes the frame taller
 * and disables the choosing controls until it is confirmed or cancelled.
 */
#include "setup/form_player.h"
#include "program_fixture.h"
#include "app/night_flow.h"

#include "entry/form_main.h"

#include "config/match_globals.h"
#include "platform/scripted_desktop.h"
#include "platform/window_placement.h"
#include "scoring/night.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "store/database.h"
#include "support/builders.h"
#include "support/scroll_bar_arrow.h"
#include "support/start_options.h"
#include "support/ui_events.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The shortcut map's entry for a key press, as the window system's keys
// reach it (the one QTest uses).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text = QString(), bool autorep = false,
                                               ushort count = 1);

using namespace Qt::StringLiterals;
using setup::Form_Player;

namespace {

// The program started in a temporary folder with the night's flow attached;
// season 1 春, venue 1, players 1 山田 (handicap 10 in season 1) and 2 鈴木
// (no handicap), and a confirmed match setup that opened the participants.
class FormPlayerTest : public app_test::ProgramFixture
{
protected:
    void SetUp() override
    {
        // If the base setup failed fatally there is no program or database to build on, so the
        // rest is skipped.
        ProgramFixture::SetUp();
        if (HasFatalFailure())
            return;
        support::addPlayer(db(), 1, u"山田"_s);
        support::addPlayer(db(), 2, u"鈴木"_s);
        support::addHandicap(db(), 1, 1, 10);

        // Opens match setup directly, not through the main menu's buttons; New followed by OK
        // confirms a fresh match, which closes match setup and opens the participants.
        app->mainMenu()->open(shell::Form_Start::Screen::Siai);
        QWidget *siai = app->mainWindow()->findChildWindow(u"Form_Siai"_s)->widget();
        siai->findChild<QPushButton *>(u"Cmd_New"_s)->click();
        siai->findChild<QPushButton *>(u"Cmd_siaiOK"_s)->click();
        // Runs the deferred deletions so that the closed match setup window is gone before the
        // participants are looked up; the first test checks that it has gone.
        flushDeletes();
        form = flow->participants();
        ASSERT_NE(form, nullptr);
        // Setup may have beeped or shown messages, so the tests count only their own.
        desktop.clearRecords();
    }
    template <typename T> T *child(const QString &name)
    {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; a missing name is reported with that name and null is returned.
        T *w = form->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QTableWidget *chart() { return child<QTableWidget>(u"Grd_LN"_s); }
    QTableView *list() { return child<QTableView>(u"DBG_SENSYU"_s); }
    QLineEdit *box(const QString &name) { return child<QLineEdit>(name); }
    QPushButton *button(const QString &name) { return child<QPushButton>(name); }
    // The screen lives inside an MDI subwindow, and its frame is what grows when the entry area
    // opens.
    QMdiSubWindow *frame() { return qobject_cast<QMdiSubWindow *>(form->parentWidget()); }
    // The main window made w × h; the screen laid out again for it.
    void mainWindowSize(int w, int h)
    {
        app->mainWindow()->resize(w, h);
        QApplication::processEvents();
        // processEvents delivers the resize before refresh lays the screen out again, so the
        // layout sees the new size.
        form->refresh();
    }
    int listRowOf(int playerId)
    {
        // Column 0 holds the player ID, and row 0 is the all-players row. The search covers only
        // the rows the model has fetched so far and gives −1 when the player is not among them.
        for (int r = 0; r < list()->model()->rowCount(); ++r) {
            if (list()->model()->index(r, 0).data().toInt() == playerId)
                return r;
        }
        return -1;
    }

    // The entry area is closed and the screen back to choosing players.
    void expectChoosing()
    {
        // The frame height while players are being chosen; with the entry area open it is 6085
        // twips instead, as the handicap test shows.
        EXPECT_EQ(frame()->height(), platform::twipsToPixels(3885));
        EXPECT_FALSE(child<QWidget>(u"entry_area"_s)->isVisibleTo(form));
        EXPECT_FALSE(button(u"Cmd_OK(0)"_s)->isVisibleTo(form));
        EXPECT_FALSE(button(u"Cmd_OK(1)"_s)->isVisibleTo(form));
        for (const QString &name : { u"Pct_ADD"_s, u"Pct_can"_s, u"Cmd_newPlayer"_s, u"Cmd_InpMARK"_s })
            EXPECT_TRUE(button(name)->isEnabled()) << name.toStdString();
        EXPECT_TRUE(list()->isEnabled());
        EXPECT_TRUE(chart()->isEnabled());
        // score_tbl is not involved here: menu_score is disabled while the entry area is open and
        // must come back afterwards.
        EXPECT_TRUE(child<QAction>(u"menu_score"_s)->isEnabled());
        EXPECT_FALSE(box(u"Txt_ID"_s)->isEnabled());
        EXPECT_FALSE(box(u"Txt_NAME"_s)->isEnabled());
    }

    // A QPointer, so that it reads null once the screen has been deleted, which the last test
    // relies on.
    QPointer<Form_Player> form;
};

TEST_F(FormPlayerTest, ConfirmedMatchSetupOpensTheParticipants)
{
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_Siai"_s), nullptr);
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(app->mainWindow()->mdiArea()->activeSubWindow(), frame());
    EXPECT_EQ(form->windowTitle(), u"出場選手登録"_s);
    EXPECT_EQ(frame()->height(), platform::twipsToPixels(3885));
    EXPECT_EQ(app->context().match.srs_id, 1);

    for (const QString &name : { u"Pct_ADD"_s, u"Pct_can"_s, u"Cmd_newPlayer"_s, u"Cmd_OK(0)"_s, u"Cmd_OK(1)"_s,
                                 u"CmdCANCEL"_s, u"Cmd_InpMARK"_s })
        EXPECT_NE(form->findChild<QPushButton *>(name), nullptr) << name.toStdString();
    for (const QString &name : { u"Txt_ID"_s, u"Txt_NAME"_s, u"Txt_HCP(0)"_s })
        EXPECT_NE(form->findChild<QLineEdit *>(name), nullptr) << name.toStdString();
    for (const QString &name : { u"VSc_Sen(0)"_s, u"VSc_Sen(1)"_s })
        EXPECT_NE(form->findChild<QScrollBar *>(name), nullptr) << name.toStdString();
    auto *score = form->findChild<QAction *>(u"menu_score"_s);
    auto *help = form->findChild<QAction *>(u"menu_h"_s);
    ASSERT_NE(score, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(score->text(), u"スコア入力(&I)"_s);
    EXPECT_EQ(help->text(), u"ヘルプ(&H)"_s);
    EXPECT_EQ(button(u"Cmd_newPlayer"_s)->text(), u"新人選手追加"_s);
    EXPECT_EQ(button(u"Cmd_InpMARK"_s)->text(), u"スコア入力へ"_s);
    EXPECT_EQ(button(u"CmdCANCEL"_s)->text(), u"取　消"_s);
    EXPECT_EQ(button(u"Cmd_OK(0)"_s)->text(), u"入　力"_s);

    // The scroll bars run over the negated ranges, so that their upper arrows raise.
    auto *idBar = child<QScrollBar>(u"VSc_Sen(0)"_s);
    auto *hcpBar = child<QScrollBar>(u"VSc_Sen(1)"_s);
    // Worked example: the ID bar has minimum −32000 and maximum −1, and ID n sits at value −n, as
    // the new player test sees when ID 3 gives −3.
    EXPECT_EQ(std::pair(-idBar->maximum(), -idBar->minimum()), std::pair(1, 32000));
    EXPECT_EQ(std::pair(-hcpBar->maximum(), -hcpBar->minimum()), std::pair(-100, 200));
    EXPECT_EQ(idBar->pageStep(), 10);
    EXPECT_EQ(hcpBar->pageStep(), 10);

    EXPECT_FALSE(button(u"Cmd_OK(0)"_s)->isVisibleTo(form));
    EXPECT_FALSE(button(u"Cmd_OK(1)"_s)->isVisibleTo(form));
    EXPECT_FALSE(box(u"Txt_ID"_s)->isEnabled());
    EXPECT_FALSE(box(u"Txt_NAME"_s)->isEnabled());

    // The chart: 7 rows, 7 columns, its headers and column widths.
    EXPECT_EQ(chart()->rowCount(), 7);
    EXPECT_EQ(chart()->columnCount(), 7);
    EXPECT_EQ(chart()->item(0, 1)->text(), u"ﾚｰﾝ1"_s);
    EXPECT_EQ(chart()->item(0, 6)->text(), u"ﾚｰﾝ6"_s);
    EXPECT_EQ(chart()->item(6, 0)->text(), u"6番目"_s);
    // At least the widths of the twips, with room for the position headers
    // and, when the main window has room (1440 wide, as on a screen 1600
    // wide), for a name of six full-width characters; all six lanes in sight.
    mainWindowSize(1440, 900);
    const QFontMetrics fm(chart()->font());
    EXPECT_GE(chart()->columnWidth(0), platform::twipsToPixels(500));
    EXPECT_GE(chart()->columnWidth(0), fm.horizontalAdvance(u"6番目"_s) + 4);
    for (int c = 1; c <= 6; ++c) {
        EXPECT_GE(chart()->columnWidth(c), platform::twipsToPixels(850));
        EXPECT_GE(chart()->columnWidth(c), fm.horizontalAdvance(u"佐々木健太郎"_s) + 4);
    }
    // A scroll bar maximum of 0 means nothing can be scrolled, so every row and lane fits.
    EXPECT_EQ(chart()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(chart()->verticalScrollBar()->maximum(), 0);
    for (QWidget *w : std::initializer_list<QWidget *> { chart(), list(), button(u"Pct_ADD"_s), button(u"Cmd_InpMARK"_s) })
        EXPECT_TRUE(form->rect().contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_LE(chart()->geometry().right(), button(u"Pct_ADD"_s)->geometry().left());
    EXPECT_LE(button(u"Pct_ADD"_s)->geometry().right(), list()->geometry().left());
    // The current cell starts at position 1 of lane 1, which is seat 0.
    EXPECT_EQ(chart()->currentRow(), 1);
    EXPECT_EQ(chart()->currentColumn(), 1);
    // The player list: ID and name.
    EXPECT_EQ(list()->model()->headerData(0, Qt::Horizontal).toString(), u"ID"_s);
    EXPECT_EQ(list()->model()->headerData(1, Qt::Horizontal).toString(), u"選手名"_s);
    // Two players plus the all-players row.
    EXPECT_EQ(list()->model()->rowCount(), 3); // with the all-players row
}

TEST_F(FormPlayerTest, PlacingWithTheMouse)
{
    // Row 2, column 3: seat (3−1)×6 + (2−1) = 13.
    ui::clickCell(chart(), 2, 3);
    EXPECT_EQ(night().cur_sen, 13);
    ui::clickCell(list(), listRowOf(1), 1);
    EXPECT_EQ(box(u"Txt_ID"_s)->text(), u"1"_s);
    EXPECT_EQ(box(u"Txt_NAME"_s)->text(), u"山田"_s);
    // The selected list player goes into the current seat with player 1's season handicap of 10,
    // and the current cell moves down one position to (3,3).
    ui::click(button(u"Pct_ADD"_s));
    EXPECT_EQ(chart()->item(2, 3)->text(), u"山田"_s);
    EXPECT_EQ(night().sen_id[13], 1);
    EXPECT_EQ(night().score_tbl(13, 0).hcp, 10);
    EXPECT_EQ(chart()->currentRow(), 3);
    EXPECT_EQ(chart()->currentColumn(), 3);

    // Clicking a header cell leaves the current cell.
    ui::clickCell(chart(), 0, 2);
    EXPECT_EQ(chart()->currentRow(), 3);
    EXPECT_EQ(chart()->currentColumn(), 3);

    // The cross empties a cell.
    ui::clickCell(chart(), 2, 3);
    ui::click(button(u"Pct_can"_s));
    EXPECT_EQ(chart()->item(2, 3)->text(), QString());
    // −1 marks an empty seat.
    EXPECT_EQ(night().sen_id[13], -1);
}

TEST_F(FormPlayerTest, PlacingWithTheKeyboard)
{
    // Key events reach the chart only when the form's window is active, so that is settled before
    // any key is sent.
    app->mainWindow()->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(form->isActiveWindow());
    chart()->setFocus();
    // Down moves from (1,1) to (2,1) and Right moves to (2,2), which is seat (2−1)×6 + (2−1) = 7.
    ui::key(chart(), Qt::Key_Down);
    ui::key(chart(), Qt::Key_Right);
    EXPECT_EQ(night().cur_sen, 7);
    ui::key(chart(), Qt::Key_Tab);
    ASSERT_TRUE(list()->hasFocus());
    // Return in the list places the player, the same way the double-click does in the other tests.
    ui::key(list(), Qt::Key_Down); // from the all-players row to 山田
    ui::key(list(), Qt::Key_Return, u"\r"_s);
    EXPECT_EQ(night().sen_id[7], 1);
    EXPECT_EQ(chart()->item(2, 2)->text(), u"山田"_s);
    // Delete in the chart clears the cell.
    chart()->setFocus();
    // Placing moved the current cell on to (3,2); Up brings it back to seat 7 so that Delete
    // clears that seat.
    ui::key(chart(), Qt::Key_Up);
    ui::key(chart(), Qt::Key_Delete);
    EXPECT_EQ(night().sen_id[7], -1);
}

TEST_F(FormPlayerTest, MissingHandicapOpensTheEntryAreaAndEnterConfirmsIt)
{
    // 鈴木 has no handicap for season 1, so a double-click asks for one instead of placing him. Only
    // the handicap OK button, Cmd_OK(1), is shown.
    ui::doubleClickCell(list(), listRowOf(2), 1);
    EXPECT_EQ(desktop.lastMessageText(), u"ハンデを登録してください。"_s);
    EXPECT_EQ(frame()->height(), platform::twipsToPixels(6085));
    EXPECT_TRUE(button(u"Cmd_OK(1)"_s)->isVisibleTo(form));
    EXPECT_FALSE(button(u"Cmd_OK(0)"_s)->isVisibleTo(form));
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(chart()->isEnabled());
    EXPECT_FALSE(button(u"Pct_ADD"_s)->isEnabled());
    EXPECT_FALSE(button(u"Cmd_newPlayer"_s)->isEnabled());
    EXPECT_FALSE(button(u"Cmd_InpMARK"_s)->isEnabled());
    QLineEdit *hcp = box(u"Txt_HCP(0)"_s);
    // −1 stands for no handicap yet.
    EXPECT_EQ(hcp->text(), u"-1"_s);
    EXPECT_EQ(box(u"Txt_ID"_s)->text(), u"2"_s);

    // The upper arrow of VSc_Sen(1) raises the handicap.
    auto *bar = child<QScrollBar>(u"VSc_Sen(1)"_s);
    // A scroll bar's upper arrow lowers its value, here from 1 to 0; because the range is negated,
    // the shown handicap rises from −1 to 0.
    ui::click(bar, support::upperArrow(bar));
    EXPECT_EQ(hcp->text(), u"0"_s);

    hcp->selectAll();
    ui::type(hcp, u"15"_s);
    EXPECT_EQ(form->controller().hcpText(), u"15"_s);
    // Return confirms the way Cmd_OK(1) does. Seat 0, the current cell, gets 鈴木 with 15, the row
    // is saved for season 1, and the entry area closes.
    ui::key(hcp, Qt::Key_Return, u"\r"_s);
    EXPECT_EQ(night().sen_id[0], 2);
    EXPECT_EQ(night().sen_hcp[0], 15);
    EXPECT_EQ(chart()->item(1, 1)->text(), u"鈴木"_s);
    EXPECT_EQ(frame()->height(), platform::twipsToPixels(3885));
    EXPECT_FALSE(button(u"Cmd_OK(1)"_s)->isVisibleTo(form));
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_EQ(db().scalar(u"SELECT ハンデ FROM ハンデ WHERE 選手ID = 2 AND シーズンID = 1"_s).toInt(), 15);
}

TEST_F(FormPlayerTest, NewPlayerTypedIn)
{
    // The new player button shows exactly one message before the boxes open.
    ui::click(button(u"Cmd_newPlayer"_s));
    EXPECT_EQ(desktop.messages().size(), 1u);
    QLineEdit *id = box(u"Txt_ID"_s);
    QLineEdit *name = box(u"Txt_NAME"_s);
    // The suggested ID here is 3, one above the highest ID present; with IDs up to 199 the later
    // test gets 200.
    EXPECT_EQ(id->text(), u"3"_s);
    EXPECT_TRUE(id->isEnabled());
    EXPECT_TRUE(name->isEnabled());
    EXPECT_TRUE(button(u"Cmd_OK(0)"_s)->isVisibleTo(form));
    EXPECT_EQ(child<QScrollBar>(u"VSc_Sen(0)"_s)->value(), -3);

    // A taken number only beeps.
    id->selectAll();
    ui::type(id, u"2"_s);
    name->setFocus();
    name->insert(u"高橋"_s);
    // The test emits textEdited itself so that the form's handler for typed text runs on the
    // inserted name.
    Q_EMIT name->textEdited(name->text());
    desktop.clearRecords();
    ui::click(button(u"Cmd_OK(0)"_s));
    // A taken ID gives one beep and no message, and the focus goes back to the ID box. The focus
    // check is waived when the window is not active, since the focus cannot be seen then.
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_TRUE(id->hasFocus() || !form->isActiveWindow());

    id->selectAll();
    ui::type(id, u"3"_s);
    ui::click(button(u"Cmd_OK(0)"_s));
    // Confirmed with a free ID, the player is written to 選手, placed in seat 0, and added to the
    // list as its current row.
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 3"_s).toString(), u"高橋"_s);
    EXPECT_EQ(chart()->item(1, 1)->text(), u"高橋"_s);
    EXPECT_EQ(list()->model()->rowCount(), 4);
    EXPECT_EQ(list()->currentIndex().row(), listRowOf(3));
    EXPECT_FALSE(id->isEnabled());
}

// The list reads its first rows only; a player registered at the end of a
// long list is read and becomes its current row.
TEST_F(FormPlayerTest, ANewPlayerAtTheEndOfALongListIsItsCurrentRow)
{
    for (int id = 100; id < 200; ++id)
        support::addPlayer(db(), id, u"選手"_s + QString::number(id));
    // 0 全　員, 1, 2 and 100..199.
    constexpr int players = 103;
    // Reads the seats and the list again so that the 100 added players are included; the model
    // fetches rows in batches, so fewer than all 103 rows are present.
    form->seatsRead(true);
    EXPECT_LT(list()->model()->rowCount(), players);
    EXPECT_EQ(list()->currentIndex().row(), 0);

    ui::click(button(u"Cmd_newPlayer"_s));
    QLineEdit *name = box(u"Txt_NAME"_s);
    EXPECT_EQ(box(u"Txt_ID"_s)->text(), u"200"_s);
    name->setFocus();
    name->insert(u"高橋"_s);
    Q_EMIT name->textEdited(name->text());
    ui::click(button(u"Cmd_OK(0)"_s));
    EXPECT_EQ(chart()->item(1, 1)->text(), u"高橋"_s);
    const QModelIndex current = list()->currentIndex();
    // Rows 0 to 102 were the 103 existing rows, so the new player is row 103, which had to be
    // fetched to become current.
    EXPECT_EQ(current.row(), players);
    EXPECT_EQ(current.siblingAtColumn(0).data().toString(), u"200"_s);
    EXPECT_EQ(current.siblingAtColumn(1).data().toString(), u"高橋"_s);
    // Its row is in sight, not below the rows the list shows.
    const QRect shown = list()->visualRect(current);
    EXPECT_TRUE(list()->viewport()->rect().contains(shown)) << shown.y();
    // Rows carry a selector, not a number that a narrow selector would clip.
    EXPECT_TRUE(list()->model()->headerData(players, Qt::Vertical).toString().isEmpty());
}

TEST_F(FormPlayerTest, HighlightFollowsTheSeatOnScreen)
{
    // Seat 7 is cell (2,2). Highlighting another seat returns the old cell to white and colours
    // the new one.
    form->highlightSeat(7);
    EXPECT_EQ(chart()->item(2, 2)->background().color(), QColor(0, 255, 255));
    form->highlightSeat(0);
    EXPECT_EQ(chart()->item(2, 2)->background().color(), QColor(Qt::white));
    EXPECT_EQ(chart()->item(1, 1)->background().color(), QColor(0, 255, 255));
}

TEST_F(FormPlayerTest, TheFirstSheetOfScoreEntryIsHighlightedAtOnce)
{
    ui::clickCell(list(), listRowOf(1), 1);
    ui::click(button(u"Pct_ADD"_s)); // seat 0
    // Opening score entry highlights its first sheet, seat 0, before any navigation happens there.
    ui::click(button(u"Cmd_InpMARK"_s));
    ASSERT_NE(flow->entryScreen(), nullptr);
    EXPECT_EQ(form->controller().highlightedSeat(), 0);
    EXPECT_EQ(chart()->item(1, 1)->background().color(), QColor(0, 255, 255));
}

TEST_F(FormPlayerTest, ANameTooLongForItsCellIsShownWholeInItsTooltip)
{
    ui::click(button(u"Cmd_newPlayer"_s));
    QLineEdit *name = box(u"Txt_NAME"_s);
    // A name mixing an apostrophe, a space and full-width characters, long enough not to fit its
    // cell.
    name->insert(u"O'Neil ジョン・スミス"_s);
    Q_EMIT name->textEdited(name->text());
    ui::click(button(u"Cmd_OK(0)"_s));
    ASSERT_EQ(night().sen_id[0], 3);
    EXPECT_EQ(chart()->item(1, 1)->text(), u"O'Neil ジョン・スミス"_s);
    EXPECT_EQ(chart()->item(1, 1)->toolTip(), u"O'Neil ジョン・スミス"_s);
    EXPECT_EQ(chart()->textElideMode(), Qt::ElideRight);
    ui::clickCell(chart(), 1, 1);
    ui::click(button(u"Pct_can"_s));
    // Emptying the seat clears the tooltip as well as the text.
    EXPECT_EQ(chart()->item(1, 1)->toolTip(), QString());
}

TEST_F(FormPlayerTest, CancelOrEscapeLeavesTheEntryAreaWithNothingWritten)
{
    // The counts taken before the loop are what nothingWritten compares against after each cancel.
    const int players = db().scalar(u"SELECT COUNT(*) FROM 選手"_s).toInt();
    const int handicaps = db().scalar(u"SELECT COUNT(*) FROM ハンデ"_s).toInt();
    app->mainWindow()->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(form->isActiveWindow());
    auto nothingWritten = [&] {
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM 選手"_s).toInt(), players);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM ハンデ"_s).toInt(), handicaps);
        EXPECT_EQ(night().sen_id[0], -1);
        EXPECT_EQ(chart()->item(1, 1)->text(), QString());
    };
    struct Case
    {
        const char *name;
        bool newPlayer; // else the handicap of 鈴木, who has none this season
        bool escape;    // else 取消
    };
    const Case cases[] = {
        { "new player, 取消", true, false },
        { "new player, Escape", true, true },
        { "handicap, 取消", false, false },
        { "handicap, Escape", false, true },
    };
    // Each case starts at seat 0 and confirms that the entry area is open and menu_score is
    // disabled before leaving it. Afterwards the screen must be back to choosing, with nothing
    // saved or seated and the focus in the chart.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ui::clickCell(chart(), 1, 1);
        QLineEdit *typed = nullptr;
        if (k.newPlayer) {
            ui::click(button(u"Cmd_newPlayer"_s));
            typed = box(u"Txt_NAME"_s);
            typed->setFocus();
            typed->insert(u"高橋"_s);
            Q_EMIT typed->textEdited(typed->text());
        } else {
            ui::doubleClickCell(list(), listRowOf(2), 1);
            typed = box(u"Txt_HCP(0)"_s);
            typed->selectAll();
            ui::type(typed, u"15"_s);
        }
        ASSERT_EQ(frame()->height(), platform::twipsToPixels(6085));
        ASSERT_FALSE(form->findChild<QAction *>(u"menu_score"_s)->isEnabled());
        if (k.escape)
            ui::key(typed, Qt::Key_Escape);
        else
            ui::click(button(u"CmdCANCEL"_s));
        expectChoosing();
        nothingWritten();
        EXPECT_TRUE(chart()->hasFocus());
    }

    // Then placing goes on as before.
    ui::clickCell(list(), listRowOf(1), 1);
    ui::click(button(u"Pct_ADD"_s));
    EXPECT_EQ(night().sen_id[0], 1);
    EXPECT_EQ(chart()->item(1, 1)->text(), u"山田"_s);
}

TEST_F(FormPlayerTest, ANewPlayersNameThatShiftJisCannotHoldIsRefusedWhereItIsTyped)
{
    app->mainWindow()->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(form->isActiveWindow());
    const int players = db().scalar(u"SELECT COUNT(*) FROM 選手"_s).toInt();
    // Each name holds a character that Shift_JIS has no code for. The message quotes that
    // character, and the name is refused with one beep while the text, the focus and the open
    // entry area stay as they were.
    const std::pair<QString, QString> cases[] = {
        { u"𠮷田"_s,
          u"「𠮷」はシフトJISにない文字で、結果やデータのファイルに書き出せないため、選手名に使えません。別の字に置き換えてください。"_s },
        { u"🎳山本"_s,
          u"「🎳」はシフトJISにない文字で、結果やデータのファイルに書き出せないため、選手名に使えません。別の字に置き換えてください。"_s },
    };
    ui::click(button(u"Cmd_newPlayer"_s));
    QLineEdit *name = box(u"Txt_NAME"_s);
    for (const auto &[typed, message] : cases) {
        SCOPED_TRACE(typed.toStdString());
        name->setFocus();
        // selectAll makes the second name replace the first in the same still-open entry area.
        name->selectAll();
        name->insert(typed);
        Q_EMIT name->textEdited(name->text());
        desktop.clearRecords();
        ui::click(button(u"Cmd_OK(0)"_s));
        EXPECT_EQ(desktop.beeps(), 1);
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.lastMessageText(), message);
        EXPECT_TRUE(name->hasFocus());
        EXPECT_EQ(name->text(), typed);
        EXPECT_TRUE(button(u"Cmd_OK(0)"_s)->isVisibleTo(form));
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM 選手"_s).toInt(), players);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM ハンデ WHERE 選手ID = 3"_s).toInt(), 0);
        EXPECT_EQ(night().sen_id[0], -1);
    }
}

TEST_F(FormPlayerTest, TheLaneChartShowsTheTenCharactersASeatHolds)
{
    // Ten kanji, as many as a seat holds, and a name two characters longer.
    const QString ten = u"長谷川健太郎左衛門之"_s;
    const QString twelve = u"長谷川健太郎左衛門之助丸"_s;
    // A main window with room for them (1440 wide, as on a screen 1600 wide).
    mainWindowSize(1440, 900);
    for (const QString &name : { ten, twelve }) {
        ui::click(button(u"Cmd_newPlayer"_s));
        QLineEdit *box = this->box(u"Txt_NAME"_s);
        box->insert(name);
        Q_EMIT box->textEdited(box->text());
        ui::click(button(u"Cmd_OK(0)"_s));
    }
    // Both seats keep only the first ten characters, so the twelve-character name is cut in the
    // night's data while its chart cell keeps the whole name.
    ASSERT_EQ(night().sen_name[0], ten);
    ASSERT_EQ(night().sen_name[1], ten);
    // The text of a cell as the view paints it: its rectangle less the
    // style's margins, the text cut to that width with an ellipsis.
    auto shown = [this](int row, int col) {
        const QModelIndex index = chart()->model()->index(row, col);
        // QCommonStyle's item views inset text by PM_FocusFrameHMargin + 1 on each side, so this
        // margin reproduces the painted width.
        const int margin = chart()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, chart()) + 1;
        const int width = chart()->visualRect(index).width() - 2 * margin;
        return QFontMetrics(chart()->font()).elidedText(index.data().toString(), Qt::ElideRight, width);
    };
    EXPECT_EQ(chart()->item(1, 1)->text(), ten);
    EXPECT_EQ(shown(1, 1), ten);
    // The width the item asks for fits its column.
    QStyleOptionViewItem option;
    option.initFrom(chart());
    option.widget = chart();
    const QModelIndex index = chart()->model()->index(1, 1);
    option.rect = chart()->visualRect(index);
    EXPECT_LE(chart()->itemDelegate()->sizeHint(option, index).width(), chart()->visualRect(index).width());
    // The longer name shows what its seat holds and the ellipsis; whole in its tooltip.
    EXPECT_EQ(chart()->item(2, 1)->text(), twelve);
    EXPECT_EQ(shown(2, 1), ten + u"…"_s);
    EXPECT_EQ(chart()->item(2, 1)->toolTip(), twelve);
    // Every lane as wide, and all six still in sight with the player list beside them.
    for (int c = 2; c <= 6; ++c)
        EXPECT_EQ(chart()->columnWidth(c), chart()->columnWidth(1));
    EXPECT_EQ(chart()->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(form->rect().contains(list()->geometry()));
}

TEST_F(FormPlayerTest, TheScreenFitsTheMainWindowWithEveryControlAndCaptionWhole)
{
    // Names as long as a seat holds would ask for lanes too wide for any of
    // these main windows: the lanes take what is left beside the list.
    for (int id = 3; id <= 5; ++id)
        support::addPlayer(db(), id, u"長谷川健太郎左衛門之助丸"_s.left(7 + id));
    form->seatsRead(true);
    const QSize defaultSize = app->mainWindow()->size();
    // The default size plus three common window sizes.
    const QSize sizes[] = { defaultSize, { 1024, 768 }, { 1280, 720 }, { 1440, 900 } };
    for (const QSize &size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        mainWindowSize(size.width(), size.height());
        const QRect area = app->mainWindow()->mdiArea()->viewport()->rect();
        EXPECT_LE(frame()->width(), area.width());
        EXPECT_TRUE(area.contains(frame()->geometry()));
        // All six lanes in sight, each at least its twips.
        EXPECT_EQ(chart()->horizontalScrollBar()->maximum(), 0);
        for (int c = 1; c <= 6; ++c)
            EXPECT_GE(chart()->columnWidth(c), platform::twipsToPixels(850));
        for (QWidget *w : std::initializer_list<QWidget *> { chart(), list(), button(u"Pct_ADD"_s),
                                                            button(u"Pct_can"_s), button(u"Cmd_newPlayer"_s),
                                                            button(u"Cmd_InpMARK"_s) })
            EXPECT_TRUE(form->rect().contains(w->geometry())) << w->objectName().toStdString();
        // The entry area's controls within the screen too, every caption whole.
        QWidget *entry = child<QWidget>(u"entry_area"_s);
        // The buttons are children of the entry area, so the area's x offset is added to bring
        // their right edges into the form's coordinates; the check holds even while the area is
        // hidden.
        for (const QString &name : { u"Cmd_OK(0)"_s, u"Cmd_OK(1)"_s, u"CmdCANCEL"_s })
            EXPECT_LE(entry->x() + button(name)->geometry().right(), form->width()) << name.toStdString();
        for (const QString &name : { u"Cmd_newPlayer"_s, u"Cmd_InpMARK"_s, u"Cmd_OK(0)"_s, u"CmdCANCEL"_s }) {
            QPushButton *b = button(name);
            // A caption is whole when its text width plus the button margin on both sides fits the
            // button.
            const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 2 * margin, b->width())
                << name.toStdString();
        }
    }
    // With room, a lane holds the ten characters of a seat and the ellipsis.
    const QFontMetrics fm(chart()->font());
    EXPECT_GE(chart()->columnWidth(1), fm.horizontalAdvance(u"長谷川健太郎左衛門之…"_s) + 4);
}

TEST_F(FormPlayerTest, AltAloneOpensTheMenusOfTheScreenInFront)
{
    // Score entry is opened first, so the screen in front is no longer this one.
    ui::click(button(u"Cmd_InpMARK"_s));
    QWidget *entry = flow->entryScreen();
    ASSERT_NE(entry, nullptr);
    app->mainWindow()->activateWindow();
    QApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(entry->isAncestorOf(focus));
    // Alt pressed and let go, as the keyboard gives it, then M.
    qt_sendShortcutOverrideEvent(focus, 0, Qt::Key_Alt, Qt::AltModifier);
    ui::key(focus, Qt::Key_Alt, {}, Qt::AltModifier);
    // Alt must not bring another subwindow forward: the entry screen stays active.
    EXPECT_EQ(app->mainWindow()->mdiArea()->activeSubWindow()->widget(), entry);
    auto *bar = entry->findChild<QMenuBar *>();
    ASSERT_TRUE(bar->hasFocus());
    // With the entry screen's menu bar focused, M opens that screen's menu_ido, not a menu of the
    // participant screen.
    ui::key(bar, Qt::Key_M, u"m"_s);
    auto *moves = entry->findChild<QMenu *>(u"menu_ido"_s);
    EXPECT_TRUE(moves->isVisible());
    // The popup is closed so that it does not stay open past the test.
    moves->close();
}

TEST_F(FormPlayerTest, AnotherWindowComingToTheFrontIsLeavingTheScreen)
{
    ui::clickCell(list(), listRowOf(1), 1);
    ui::click(button(u"Pct_ADD"_s)); // seat 0
    ui::clickCell(chart(), 1, 1);
    // cur_sen is set by hand so that any reset on leaving the screen can be seen.
    night().cur_sen = 9;
    // A message box of its own is not leaving.
    app->mainWindow()->mdiArea()->setActiveSubWindow(nullptr);
    EXPECT_EQ(night().cur_sen, 9);
    app->mainMenu()->frame()->show();
    // The main menu coming to the front counts as leaving: cur_sen returns to 0, and seat 0's name
    // is copied into its score record padded with spaces.
    app->mainWindow()->mdiArea()->setActiveSubWindow(app->mainMenu()->frame());
    EXPECT_EQ(night().cur_sen, 0);
    EXPECT_EQ(night().score_tbl(0, 3).sen_name, u"山田        "_s);
}

TEST_F(FormPlayerTest, HelpOpensItsPage)
{
    form->findChild<QAction *>(u"menu_h"_s)->trigger();
    ASSERT_EQ(desktop.commands().size(), 1u);
    // The page path is the last argument of the one command the desktop recorded, and the file
    // must exist.
    const QString page = desktop.commands().front().arguments.last();
    EXPECT_TRUE(page.endsWith(u"/ph_play.htm"_s)) << page.toStdString();
    EXPECT_TRUE(QFile::exists(page));
}

TEST_F(FormPlayerTest, EndingTheNightClosesItAndShowsTheMainMenu)
{
    flow->endNight();
    // The screen goes by deferred deletion, so flushDeletes runs it before the QPointer is checked
    // for null.
    flushDeletes();
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_Player"_s), nullptr);
    EXPECT_TRUE(app->mainMenu()->frame()->isVisible());
}

} // namespace
