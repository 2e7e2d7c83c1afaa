/*
 * Tests for the match setup screen, reached from the main menu or opened directly with a
 * participants callback. The fixture installs a menu entry that opens the screen with the
 * fixture's participants. A test that sets participants before opening the screen has its callback
 * run on confirmation. Tests seed seasons and venues, then press buttons, set line edits, pick
 * grid rows and click scroll bars. They then check the match globals in the context, database
 * rows, messages and beeps on the scripted desktop, and whether the main menu frame shows again.
 */
#include "setup/form_siai.h"
#include "setup/setup_install.h"

#include "config/match_globals.h"
#include "platform/scripted_desktop.h"
#include "scoring/night.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "store/database.h"
#include "support/builders.h"
#include "support/start_options.h"
#include "support/ui_events.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using setup::Form_Siai;

namespace {

// The program started in a temporary folder with match setup attached.
class FormSiaiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        app = std::make_unique<shell::Application>(desktop, support::startOptionsIn(tmp));
        // The main menu's score entry opens match setup, as the program's navigator does.
        app->addInstaller([this](shell::Application &a) {
            shell::AppContext *ctx = &a.context();
            a.mainMenu()->attach(shell::Form_Start::Screen::Siai, [this, ctx] { setup::openSiai(*ctx, participants); });
        });
        ASSERT_EQ(app->start(), shell::Application::StartResult::Started);
    }
    void TearDown() override
    {
        app.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    store::Database &db() { return app->context().db; }

    Form_Siai *openFromMenu()
    {
        app->mainMenu()->open(shell::Form_Start::Screen::Siai);
        // The screen is found by the object name of its MDI child window; with no such window the
        // result is null.
        QMdiSubWindow *frame = app->mainWindow()->findChildWindow(u"Form_Siai"_s);
        return frame ? qobject_cast<Form_Siai *>(frame->widget()) : nullptr;
    }
    template <typename T> static T *child(Form_Siai *form, const QString &name)
    {
        T *w = form->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static QLineEdit *box(Form_Siai *form, const QString &name) { return child<QLineEdit>(form, name); }
    static void click(Form_Siai *form, const QString &name) { child<QPushButton>(form, name)->click(); }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The main menu's frame is hidden while the screen is open and shown again when it closes
    // without going on.
    bool menuShown() const { return app->mainMenu()->frame()->isVisible(); }

    QTemporaryDir tmp;
    platform::ScriptedDesktop desktop;
    // Empty unless a test sets it; it is declared before app, so it outlives the application.
    std::function<void()> participants;
    std::unique_ptr<shell::Application> app;
};

TEST_F(FormSiaiTest, MainMenuOpensTheScreenAndBackReturns)
{
    support::addSeason(db(), u"2024年春"_s, u"4月～9月"_s);
    support::addVenue(db(), u"中央ボウル"_s);
    ASSERT_TRUE(app->mainMenu()->isAttached(shell::Form_Start::Screen::Siai));
    QPointer<Form_Siai> form = openFromMenu();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), u"試合データ設定"_s);
    EXPECT_TRUE(form->isVisible());
    // Opening the screen hides the main menu.
    EXPECT_FALSE(menuShown());

    auto *grid1 = child<QTableView>(form, u"DBGrid1"_s);
    auto *grid2 = child<QTableView>(form, u"DBGrid2"_s);
    const QAbstractItemModel *seasons = grid1->model();
    ASSERT_EQ(seasons->columnCount(), 3);
    EXPECT_EQ(seasons->headerData(0, Qt::Horizontal).toString(), u"シーズンID"_s);
    EXPECT_EQ(seasons->headerData(1, Qt::Horizontal).toString(), u"シーズン時期"_s);
    EXPECT_EQ(seasons->headerData(2, Qt::Horizontal).toString(), u"シーズン名"_s);
    EXPECT_EQ(seasons->data(seasons->index(0, 2)).toString(), u"2024年春"_s);
    EXPECT_EQ(grid2->model()->headerData(1, Qt::Horizontal).toString(), u"会場名"_s);
    EXPECT_EQ(grid2->model()->data(grid2->model()->index(0, 1)).toString(), u"中央ボウル"_s);
    // Txt_Siai(5) shows the current venue row's ID; the only venue here has ID 1.
    EXPECT_EQ(box(form, u"Txt_Siai(5)"_s)->text(), u"1"_s);

    // A second open brings the same screen forward.
    EXPECT_EQ(openFromMenu(), form.data());

    click(form, u"Cmd_back"_s);
    flushDeletes();
    EXPECT_FALSE(form);
    EXPECT_TRUE(menuShown());
}

TEST_F(FormSiaiTest, NewGameEnablesConfirmationAndShowsTheProposal)
{
    support::addSeason(db(), u"春"_s);
    Form_Siai *form = openFromMenu();
    ASSERT_TRUE(form);
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_siaiOK"_s)->isEnabled());
    EXPECT_FALSE(box(form, u"Txt_Siai(2)"_s)->isEnabled());
    // New disables itself and enables confirmation; the boxes get proposals: IDs of 1, the current
    // year, and the month zero-padded to two digits, e.g. March gives "03".
    click(form, u"Cmd_New"_s);
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_New"_s)->isEnabled());
    EXPECT_TRUE(child<QPushButton>(form, u"Cmd_siaiOK"_s)->isEnabled());
    EXPECT_EQ(box(form, u"Txt_Siai(0)"_s)->text(), u"1"_s);
    EXPECT_EQ(box(form, u"Txt_Siai(1)"_s)->text(), u"1"_s);
    EXPECT_EQ(box(form, u"Txt_Siai(6)"_s)->text(), u"1"_s);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(box(form, u"Txt_Siai(2)"_s)->text().toInt(), today.year());
    EXPECT_EQ(box(form, u"Txt_Siai(3)"_s)->text(), QString::number(today.month()).rightJustified(2, u'0'));
}

TEST_F(FormSiaiTest, ChoosingAnotherSeasonRowProposesItsNumber)
{
    const int older = int(support::addSeason(db(), u"春"_s));
    support::addSeason(db(), u"秋"_s);
    support::MatchSpec m;
    m.seasonId = older;
    m.number = 1;
    support::addMatch(db(), m);
    Form_Siai *form = openFromMenu();
    ASSERT_TRUE(form);
    click(form, u"Cmd_New"_s);
    EXPECT_EQ(box(form, u"Txt_Siai(6)"_s)->text(), u"1"_s);
    auto *grid1 = child<QTableView>(form, u"DBGrid1"_s);
    // Newer seasons are listed first, so row 1 is the older season, which already has match number
    // 1.
    grid1->setCurrentIndex(grid1->model()->index(1, 0));
    EXPECT_EQ(box(form, u"Txt_Siai(1)"_s)->text(), QString::number(older));
    // The proposed number is one past that season's match, 1 + 1 = 2, and the HSc_Siai scroll bar
    // follows it.
    EXPECT_EQ(box(form, u"Txt_Siai(6)"_s)->text(), u"2"_s);
    EXPECT_EQ(child<QScrollBar>(form, u"HSc_Siai"_s)->value(), 2);
}

TEST_F(FormSiaiTest, ConfirmedMatchClosesTheScreenAndOpensTheParticipants)
{
    support::addSeason(db(), u"春"_s);
    support::addVenue(db(), u"中央ボウル"_s);
    const int venue = int(support::addVenue(db(), u"駅前レーン"_s));
    int opened = 0;
    participants = [&opened] { ++opened; };
    QPointer<Form_Siai> form = setup::openSiai(app->context(), participants);
    ASSERT_TRUE(form);
    click(form, u"Cmd_New"_s);
    auto *grid2 = child<QTableView>(form, u"DBGrid2"_s);
    // Venue row 1 is the second venue added, 駅前レーン, whose ID becomes kaijo_id.
    grid2->setCurrentIndex(grid2->model()->index(1, 0));
    box(form, u"Txt_Siai(0)"_s)->setText(u"7"_s);
    // setText does not emit textEdited, so the signal is emitted by hand for the form's handler to
    // take the typed match ID.
    box(form, u"Txt_Siai(0)"_s)->textEdited(u"7"_s);
    click(form, u"Cmd_siaiOK"_s);
    flushDeletes();
    EXPECT_FALSE(form);
    // Confirmation closes the screen and calls the participants callback exactly once, leaving the
    // chosen values in the match globals.
    EXPECT_EQ(opened, 1);
    const config::MatchGlobals &g = app->context().match;
    EXPECT_EQ(g.siai_id, 7);
    EXPECT_EQ(g.srs_id, 1);
    EXPECT_EQ(g.siai_no, 1);
    EXPECT_EQ(g.kaijo_id, venue);
    EXPECT_EQ(g.siai_yy, QDate::currentDate().year());
}

TEST_F(FormSiaiTest, WithoutParticipantsTheMainMenuShowsAgain)
{
    support::addSeason(db(), u"春"_s);
    support::addVenue(db(), u"中央ボウル"_s);
    QPointer<Form_Siai> form = openFromMenu();
    ASSERT_TRUE(form);
    click(form, u"Cmd_New"_s);
    click(form, u"Cmd_siaiOK"_s);
    flushDeletes();
    EXPECT_FALSE(form);
    // With participants empty, confirmation closes the screen and shows the main menu again
    // instead.
    EXPECT_TRUE(menuShown());
}

TEST_F(FormSiaiTest, RefusedConfirmationKeepsTheScreen)
{
    support::addSeason(db(), u"春"_s);
    Form_Siai *form = openFromMenu();
    ASSERT_TRUE(form);
    click(form, u"Cmd_New"_s);
    QLineEdit *month = box(form, u"Txt_Siai(3)"_s);
    month->setText(u"13"_s);
    month->textEdited(u"13"_s);
    // The records are cleared so the beep count covers only this confirmation.
    desktop.clearRecords();
    click(form, u"Cmd_siaiOK"_s);
    EXPECT_EQ(desktop.lastMessageText(), u"正しい日付を入力してください"_s);
    EXPECT_EQ(desktop.beeps(), 1);
    // A refused month stays as typed, the screen stays open and confirmation stays enabled.
    EXPECT_EQ(month->text(), u"13"_s);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(child<QPushButton>(form, u"Cmd_siaiOK"_s)->isEnabled());
}

TEST_F(FormSiaiTest, AMatchNumberWithinTheSeasonThatIsNoNumberIsRefused)
{
    support::addSeason(db(), u"春"_s);
    support::addVenue(db(), u"中央ボウル"_s);
    int opened = 0;
    participants = [&opened] { ++opened; };
    QPointer<Form_Siai> form = setup::openSiai(app->context(), participants);
    ASSERT_TRUE(form);
    // Activating the main window lets the refused box get real focus, which hasFocus needs.
    app->mainWindow()->activateWindow();
    QApplication::processEvents();
    click(form, u"Cmd_New"_s);
    QLineEdit *no = box(form, u"Txt_Siai(6)"_s);
    // A non-number, a value below 1, a value above 999 and an empty box are each refused with the
    // same message.
    for (const QString &typed : { u"abc"_s, u"0"_s, u"1000"_s, QString() }) {
        SCOPED_TRACE(typed.toStdString());
        no->setText(typed);
        no->textEdited(typed);
        desktop.clearRecords();
        click(form, u"Cmd_siaiOK"_s);
        EXPECT_EQ(desktop.beeps(), 1);
        EXPECT_EQ(desktop.lastMessageText(), u"シーズン中の試合番号は１から９９９までの整数を入力してください"_s);
        EXPECT_TRUE(form);
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(no->text(), typed);
        EXPECT_TRUE(no->hasFocus());
    }
    no->setText(u"12"_s);
    no->textEdited(u"12"_s);
    click(form, u"Cmd_siaiOK"_s);
    flushDeletes();
    EXPECT_FALSE(form);
    EXPECT_EQ(opened, 1);
    // 12 lies within 1 to 999, so it is accepted and stored as siai_no.
    EXPECT_EQ(app->context().match.siai_no, 12);
}

TEST_F(FormSiaiTest, AFreshDatabaseWaitsForASeasonAndAVenue)
{
    int opened = 0;
    participants = [&opened] { ++opened; };
    QPointer<Form_Siai> form = setup::openSiai(app->context(), participants);
    ASSERT_TRUE(form);
    app->mainWindow()->activateWindow();
    QApplication::processEvents();
    click(form, u"Cmd_New"_s);
    desktop.clearRecords();
    click(form, u"Cmd_siaiOK"_s);
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_EQ(desktop.lastMessageText(), u"シーズンを選んでください。一覧にないときは「シーズン追加」で登録してください"_s);
    ASSERT_TRUE(form);
    // With no season, focus goes to the season add button so the operator can register one there.
    EXPECT_TRUE(child<QPushButton>(form, u"Cmd_ADD(0)"_s)->hasFocus());
    EXPECT_EQ(opened, 0);

    click(form, u"Cmd_ADD(0)"_s);
    box(form, u"Txt_ADD(0)"_s)->setText(u"2025年春"_s);
    // Cmd_ADD(0) opens the season name box and Cmd_Add_OK(0) stores what is typed in it.
    click(form, u"Cmd_Add_OK(0)"_s);
    desktop.clearRecords();
    click(form, u"Cmd_siaiOK"_s);
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_EQ(desktop.lastMessageText(), u"会場を選んでください。一覧にないときは「会場追加」で登録してください"_s);
    ASSERT_TRUE(form);
    EXPECT_TRUE(child<QPushButton>(form, u"Cmd_ADD(1)"_s)->hasFocus());
    EXPECT_EQ(opened, 0);

    click(form, u"Cmd_ADD(1)"_s);
    box(form, u"Txt_ADD(1)"_s)->setText(u"駅前レーン"_s);
    click(form, u"Cmd_Add_OK(1)"_s);
    desktop.clearRecords();
    click(form, u"Cmd_siaiOK"_s);
    flushDeletes();
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_FALSE(form);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(app->context().match.srs_id, 1);
    // The first season and first venue in a fresh database both get ID 1.
    EXPECT_EQ(app->context().match.kaijo_id, 1);
}

TEST_F(FormSiaiTest, SeasonAndVenueAddedOnTheScreenAreStoredAndListed)
{
    Form_Siai *form = openFromMenu();
    ASSERT_TRUE(form);
    auto *grid1 = child<QTableView>(form, u"DBGrid1"_s);
    auto *grid2 = child<QTableView>(form, u"DBGrid2"_s);
    QLineEdit *name = box(form, u"Txt_ADD(0)"_s);
    // isVisibleTo asks about visibility within the form.
    EXPECT_FALSE(name->isVisibleTo(form));

    click(form, u"Cmd_ADD(0)"_s);
    EXPECT_TRUE(name->isVisibleTo(form));
    // Both grids are locked while a name is being added.
    EXPECT_FALSE(grid1->isEnabled());
    EXPECT_FALSE(grid2->isEnabled());
    // An empty name is refused with a beep and the box stays open.
    click(form, u"Cmd_Add_OK(0)"_s);
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_TRUE(name->isVisibleTo(form));
    name->setText(u"2025年春"_s);
    click(form, u"Cmd_Add_OK(0)"_s);
    EXPECT_FALSE(name->isVisibleTo(form));
    EXPECT_TRUE(grid1->isEnabled());
    ASSERT_EQ(grid1->model()->rowCount(), 1);
    EXPECT_EQ(grid1->model()->data(grid1->model()->index(0, 2)).toString(), u"2025年春"_s);
    EXPECT_EQ(db().scalar(u"SELECT シーズン名 FROM シーズン"_s).toString(), u"2025年春"_s);
    // The new season becomes the chosen one, so its ID 1 is filled in.
    EXPECT_EQ(box(form, u"Txt_Siai(1)"_s)->text(), u"1"_s);

    click(form, u"Cmd_ADD(1)"_s);
    box(form, u"Txt_ADD(1)"_s)->setText(u"駅前レーン"_s);
    click(form, u"Cmd_Add_OK(1)"_s);
    ASSERT_EQ(grid2->model()->rowCount(), 1);
    EXPECT_EQ(grid2->model()->data(grid2->model()->index(0, 1)).toString(), u"駅前レーン"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM 会場 WHERE 会場名 = '駅前レーン'"_s).toInt(), 1);
    EXPECT_EQ(box(form, u"Txt_Siai(5)"_s)->text(), u"1"_s);
}

TEST_F(FormSiaiTest, EditsInTheGridsAreWrittenToTheDatabase)
{
    support::addSeason(db(), u"春"_s, u"4月"_s);
    support::addVenue(db(), u"中央ボウル"_s);
    Form_Siai *form = openFromMenu();
    ASSERT_TRUE(form);
    QAbstractItemModel *seasons = child<QTableView>(form, u"DBGrid1"_s)->model();
    QAbstractItemModel *venues = child<QTableView>(form, u"DBGrid2"_s)->model();
    // The ID column is read-only, while period, season name and venue name are editable.
    EXPECT_FALSE(seasons->flags(seasons->index(0, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(seasons->setData(seasons->index(0, 1), u"4月～9月"_s));
    ASSERT_TRUE(seasons->setData(seasons->index(0, 2), u"2024年春"_s));
    // Each setData writes to the database at once, with no separate save step.
    ASSERT_TRUE(venues->setData(venues->index(0, 1), u"中央ボウル北"_s));
    EXPECT_EQ(db().select(u"SELECT シーズン時期, シーズン名 FROM シーズン"_s).value(0),
              (QVariantList { u"4月～9月"_s, u"2024年春"_s }));
    EXPECT_EQ(db().scalar(u"SELECT 会場名 FROM 会場"_s).toString(), u"中央ボウル北"_s);
    // txt_Kaijo(1) shows the current venue's name, so the rename appears there too.
    EXPECT_EQ(box(form, u"txt_Kaijo(1)"_s)->text(), u"中央ボウル北"_s);
}

// A long list shows its first rows at once and reads the rest as the
// operator goes down to them; a row read that way is chosen like any other.
TEST_F(FormSiaiTest, ALongVenueListIsReadAsTheOperatorGoesDown)
{
    support::addSeason(db(), u"春"_s);
    constexpr int venues = 150;
    for (int i = 1; i <= venues; ++i)
        support::addVenue(db(), u"会場"_s + QString::number(i));
    Form_Siai *form = openFromMenu();
    ASSERT_TRUE(form);
    auto *grid2 = child<QTableView>(form, u"DBGrid2"_s);
    const QAbstractItemModel *list = grid2->model();
    // Fewer than 150 rows are present at first.
    EXPECT_LT(list->rowCount(), venues);
    EXPECT_EQ(box(form, u"txt_Kaijo(1)"_s)->text(), u"会場1"_s);

    // Ctrl+End goes to the last row read, which reads the next ones.
    for (int i = 0; i < venues && list->rowCount() < venues; ++i) {
        ui::key(grid2, Qt::Key_End, {}, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(list->rowCount(), venues);
    // One more Ctrl+End, now that every row is read, lands on the true last row, 149.
    ui::key(grid2, Qt::Key_End, {}, Qt::ControlModifier);
    EXPECT_EQ(grid2->currentIndex().row(), venues - 1);
    EXPECT_EQ(box(form, u"Txt_Siai(5)"_s)->text(), u"150"_s);
    EXPECT_EQ(box(form, u"txt_Kaijo(1)"_s)->text(), u"会場150"_s);
}

TEST_F(FormSiaiTest, UpperArrowOfTheDateScrollBarsIncreases)
{
    Form_Siai *form = openFromMenu();
    ASSERT_TRUE(form);
    click(form, u"Cmd_New"_s);
    QScrollBar *month = child<QScrollBar>(form, u"VSc_ymd(1)"_s);
    box(form, u"Txt_Siai(3)"_s)->setText(u"05"_s);
    box(form, u"Txt_Siai(3)"_s)->textEdited(u"05"_s);
    // The option is filled from the scroll bar so the style reports where its arrows actually are;
    // styles place them differently.
    QStyleOptionSlider opt;
    opt.initFrom(month);
    opt.orientation = Qt::Vertical;
    opt.minimum = month->minimum();
    opt.maximum = month->maximum();
    opt.sliderPosition = month->sliderPosition();
    opt.sliderValue = month->value();
    opt.upsideDown = month->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    // The arrow nearest the top edge.
    const QRect sub = month->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, month);
    const QRect add = month->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, month);
    // The arrow whose rectangle starts higher is the top one, whichever sub-control it is.
    const QPoint top = (sub.top() < add.top() ? sub : add).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(top), month->mapToGlobal(QPointF(top)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(top), month->mapToGlobal(QPointF(top)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(month, &press);
    QApplication::sendEvent(month, &release);
    // A click on the top arrow takes the month from 05 to 06, one step up.
    EXPECT_EQ(box(form, u"Txt_Siai(3)"_s)->text(), u"06"_s);
}

} // namespace
