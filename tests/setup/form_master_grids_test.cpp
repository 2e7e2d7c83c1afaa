/*
 * Tests for the handicap, season and player master screens, driven through a running application
 * against a scripted desktop. The fixture starts the application in a temporary folder and seeds
 * two players, one season and one handicap row. Each test opens a form through the context, finds
 * its widgets by object name and edits grids as a user would: through the delegate's line editor,
 * then Return or Tab. It then checks model text, database rows and the messages the scripted
 * desktop recorded. A form closed by a button is deleted only once deferred deletes are flushed,
 * so QPointer guards are checked after flushDeletes.
 */
#include "setup/form_hdcp.h"
#include "setup/form_newplayer.h"
#include "setup/form_siai.h"
#include "setup/form_srs.h"
#include "setup/setup_install.h"

#include "config/settings_store.h"
#include "platform/scripted_desktop.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "store/database.h"
#include "store/transaction.h"
#include "support/builders.h"
#include "support/start_options.h"
#include "support/ui_events.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class FormMasterGridsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An invalid temporary folder stops the test here, before an application is started inside
        // it.
        ASSERT_TRUE(tmp.isValid());
        // The test members are destroyed in reverse order, so tmp and desktop outlive app;
        // TearDown also releases app first.
        app = std::make_unique<shell::Application>(desktop, support::startOptionsIn(tmp));
        ASSERT_EQ(app->start(), shell::Application::StartResult::Started);
        // Players 1 and 2, a season whose ID is kept in season, and a handicap of 20 for player 1
        // only, so the handicap table starts with exactly one row.
        support::addPlayer(db(), 1, u"山田"_s);
        support::addPlayer(db(), 2, u"鈴木"_s);
        season = support::addSeason(db(), u"2024春"_s, u"4月～9月"_s);
        support::addHandicap(db(), 1, int(season), 20);
    }
    void TearDown() override
    {
        // The application is released before the working directory is moved to the system temp
        // path and before tmp removes its folder.
        app.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    store::Database &db() { return app->context().db; }
    shell::AppContext &ctx() { return app->context(); }
    // A missing widget records a failure that names the object, but the null pointer still comes
    // back to the caller.
    template <typename T> static T *child(QWidget *form, const QString &name)
    {
        T *w = form->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Forms closed with deleteLater die only when DeferredDelete events are dispatched; until then
    // a QPointer to them stays non-null.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The host's find gives non-null only while a form registered under that key is open.
    bool isOpen(const QString &key) { return ctx().host->find(key) != nullptr; }
    // Types into a cell through the grid's own editor, as a user does.
    static void typeInto(QTableView *grid, int row, int column, const QString &text)
    {
        // If a visible editor is already open on this very cell, it is reused; otherwise the cell
        // is made current and edit opens a fresh editor.
        const QModelIndex at = grid->model()->index(row, column);
        bool open = false;
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            open = open || e->isVisible();
        // The editor Change opened is typed into as it is.
        if (!open || grid->currentIndex() != at) {
            grid->setCurrentIndex(at);
            grid->edit(at);
        }
        // The focus widget is the freshly opened editor when the window is active; otherwise the
        // last line edit under the viewport is taken.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!editor) {
            const auto editors = grid->viewport()->findChildren<QLineEdit *>();
            ASSERT_FALSE(editors.isEmpty());
            editor = editors.last();
        }
        // Only the editor's text changes here; the model sees it when the delegate commits, e.g.
        // on Return, Tab or a form button.
        editor->setText(text);
    }
    static void pressEnter(QTableView *grid)
    {
        // Return goes to the visible editor if one is open, so the delegate commits; with no
        // editor it goes to the grid itself.
        QWidget *target = grid;
        const auto editors = grid->viewport()->findChildren<QLineEdit *>();
        for (QLineEdit *e : editors)
            if (e->isVisible())
                target = e;
        ui::key(target, Qt::Key_Return);
        // The delegate writes and closes its editor once events run.
        QCoreApplication::processEvents();
    }
    static QString text(QTableView *grid, int row, int column)
    {
        // Reads the model's display data, so the checks see what the grid shows, not the editor's
        // text.
        return grid->model()->data(grid->model()->index(row, column)).toString();
    }

    QTemporaryDir tmp;
    platform::ScriptedDesktop desktop;
    std::unique_ptr<shell::Application> app;
    // ID of the season added in SetUp; 0 until then.
    qint64 season = 0;
};

TEST_F(FormMasterGridsTest, HandicapScreenShowsItsNotesMarksAndColumns)
{
    setup::form_HDCP *form = setup::openHdcp(ctx());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), u"シーズン名・選手名・ハンデキャップの追加・変更"_s);
    const QStringList notes { u"※　注意　※"_s,
                              u"ここで変更されたシリーズ名や選手名は、全てのデータに反映されます。"_s,
                              u"  たとえば、選手名を一カ所でも変更すると、 その選手の全ての記録の選手名が変更されます。"_s,
                              u"ハンデキャップは、これ以降入力されるデータに適用されます。"_s,
                              u"  これまでの記録は変更されません。"_s,
                              u"新たにハンデを登録する場合は、▼ マークの下　（シリーズIDと選手ID、ハンデ）のみ入力ください。"_s };
    QStringList shown;
    // The six note labels are indexed 0 to 5 as a control array.
    for (int i = 0; i < 6; ++i)
        shown << child<QLabel>(form, u"Label_note(%1)"_s.arg(i))->text();
    EXPECT_EQ(shown, notes);

    auto *grid = child<QTableView>(form, u"DBG_hdcp"_s);
    QStringList headers;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        headers << grid->model()->headerData(c, Qt::Horizontal).toString();
    // The first header is empty, so data columns start at 1; the season period, player name and
    // handicap sit at 3, 5 and 6.
    EXPECT_EQ(headers, (QStringList { {}, u"ID"_s, u"S_ID"_s, u"シーズン時期"_s, u"選手ID"_s, u"選手名"_s, u"ハンデ"_s }));
    EXPECT_EQ(text(grid, 0, 3), u"4月～9月"_s);
    EXPECT_EQ(text(grid, 0, 5), u"山田"_s);
    EXPECT_EQ(text(grid, 0, 6), u"20"_s);
    // Each mark stands over its column: season ID, player ID, handicap.
    const int columns[] = { 2, 4, 6 };
    for (int i = 0; i < 3; ++i) {
        auto *mark = child<QLabel>(form, u"Label_mark(%1)"_s.arg(i));
        EXPECT_EQ(mark->text(), u"▼"_s);
        const QRect cell = grid->visualRect(grid->model()->index(0, columns[i]));
        // The cell centre is in viewport coordinates, so it is mapped to the grid, then to the
        // form, where the mark's geometry lives.
        const int middle = grid->mapTo(form, grid->viewport()->mapTo(grid, cell.center())).x();
        EXPECT_NEAR(mark->geometry().center().x(), middle, 3) << i;
        // Bottom below grid->y()+1 means the mark ends at or above the grid's top edge.
        EXPECT_LT(mark->geometry().bottom(), grid->y() + 1);
    }
}

TEST_F(FormMasterGridsTest, HandicapModesShowHideAndEnableAsTheTableSays)
{
    setup::form_HDCP *form = setup::openHdcp(ctx());
    auto *grid = child<QTableView>(form, u"DBG_hdcp"_s);
    auto visible = [form](int i) { return child<QPushButton>(form, u"Cmd_Add(%1)"_s.arg(i))->isVisible(); };
    auto menu = [form](const QString &name) { return child<QAction>(form, name)->isEnabled(); };
    auto *back = child<QPushButton>(form, u"Cmd_back"_s);

    // In browse mode Add and Change show, Finish is hidden, and the handicap column cannot be
    // edited.
    EXPECT_TRUE(visible(0));
    EXPECT_TRUE(visible(1));
    EXPECT_FALSE(visible(2));
    EXPECT_FALSE(menu(u"menu_hdcp(2)"_s));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 6)) & Qt::ItemIsEditable);

    // Add switches to the adding mode, which swaps the buttons and locks Back until Finish.
    child<QPushButton>(form, u"Cmd_Add(0)"_s)->click();
    EXPECT_FALSE(visible(0));
    EXPECT_FALSE(visible(1));
    EXPECT_TRUE(visible(2));
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(menu(u"menu_hdcp(0)"_s));
    EXPECT_TRUE(menu(u"menu_hdcp(1)"_s));
    EXPECT_TRUE(menu(u"menu_hdcp(2)"_s));
    EXPECT_FALSE(menu(u"menu_ok"_s));
    // The new-row line is current, its season ID first.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 2);

    // A player number not in 選手: refused at Finish, the adding mode stays.
    typeInto(grid, 1, 2, QString::number(season));
    typeInto(grid, 1, 4, u"77"_s);
    typeInto(grid, 1, 6, u"15"_s);
    child<QPushButton>(form, u"Cmd_Add(2)"_s)->click();
    EXPECT_EQ(desktop.lastMessageText(), u"入力した選手IDに誤りがあります"_s);
    EXPECT_TRUE(visible(2));
    EXPECT_FALSE(back->isEnabled());
    // The count stays at the seeded one row, so the refused row was not written.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM ハンデ"_s).toInt(), 1);

    typeInto(grid, 1, 4, u"2"_s);
    // The menu's third item finishes like Cmd_Add(2); afterwards it is disabled again and the
    // normal mode returns.
    child<QAction>(form, u"menu_hdcp(2)"_s)->trigger();
    EXPECT_TRUE(visible(0));
    EXPECT_TRUE(visible(1));
    EXPECT_FALSE(visible(2));
    EXPECT_TRUE(back->isEnabled());
    EXPECT_TRUE(menu(u"menu_ok"_s));
    EXPECT_FALSE(menu(u"menu_hdcp(2)"_s));
    EXPECT_EQ(db().scalar(u"SELECT ハンデ FROM ハンデ WHERE 選手ID = 2"_s).toInt(), 15);
    // The new row's player name column is filled from the player table once the row is stored.
    EXPECT_EQ(text(grid, 1, 5), u"鈴木"_s);

    // Change: the last row's handicap opens for editing.
    child<QPushButton>(form, u"Cmd_Add(1)"_s)->click();
    EXPECT_FALSE(menu(u"menu_hdcp(1)"_s));
    EXPECT_TRUE(menu(u"menu_hdcp(0)"_s));
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 6);
    bool editing = false;
    for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
        editing = editing || e->isVisible();
    EXPECT_TRUE(editing);
    typeInto(grid, 1, 6, u"25"_s);
    // Finish in the change mode writes the edited handicap over the stored one: 15 becomes 25.
    child<QPushButton>(form, u"Cmd_Add(2)"_s)->click();
    EXPECT_EQ(db().scalar(u"SELECT ハンデ FROM ハンデ WHERE 選手ID = 2"_s).toInt(), 25);

    QPointer<setup::form_HDCP> guard(form);
    back->click();
    flushDeletes();
    EXPECT_FALSE(guard);
    // Closing the form leaves an hdcp_left entry under Form in the settings store.
    EXPECT_FALSE(app->context().store.get(u"Form"_s, u"hdcp_left"_s).isEmpty());
}

TEST_F(FormMasterGridsTest, HandicapScreenOpensThePlayerAndSeasonScreens)
{
    setup::form_HDCP *form = setup::openHdcp(ctx());
    child<QPushButton>(form, u"Cmd_New(0)"_s)->click();
    // The keys are the names the host registers each form under, as isOpen passes them to find.
    EXPECT_TRUE(isOpen(u"Form_NewPlayer"_s));
    child<QAction>(form, u"menu_add(1)"_s)->trigger();
    EXPECT_TRUE(isOpen(u"form_srs"_s));
}

TEST_F(FormMasterGridsTest, SeasonNameBeingEditedIsStoredByBackAndMatchSetupListsTheNewSeason)
{
    setup::form_srs *form = setup::openSrs(ctx());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), u"シーズンの設定"_s);
    auto *grid = child<QTableView>(form, u"DBG_srs"_s);
    // A season typed on the new-row line, then a name changed and left open.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    typeInto(grid, 1, 1, u"2024年10月～"_s);
    pressEnter(grid);
    typeInto(grid, 1, 2, u"2024秋"_s);
    pressEnter(grid);
    // The season typed on the new-row line takes the next ID after the seeded one, season + 1.
    EXPECT_EQ(db().scalar(u"SELECT シーズン名 FROM シーズン WHERE シーズンID = ?"_s, { season + 1 }).toString(), u"2024秋"_s);
    // This rename is left in the open editor with no Return, so only Back can store it.
    typeInto(grid, 0, 2, u"2024春季"_s);
    QPointer<setup::form_srs> guard(form);
    child<QPushButton>(form, u"Cmd_back"_s)->click();
    flushDeletes();
    EXPECT_FALSE(guard);
    EXPECT_EQ(db().scalar(u"SELECT シーズン名 FROM シーズン WHERE シーズンID = ?"_s, { season }).toString(), u"2024春季"_s);
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessageText().toStdString();

    setup::Form_Siai *siai = setup::openSiai(ctx());
    auto *list = child<QTableView>(siai, u"DBGrid1"_s);
    // The match screen lists the newer season first: row 0 is season + 1, row 1 the renamed seeded
    // one.
    EXPECT_EQ(text(list, 0, 2), u"2024秋"_s);
    EXPECT_EQ(text(list, 1, 2), u"2024春季"_s);
}

TEST_F(FormMasterGridsTest, PlayerScreenEntersAtTheLastRowAndRefusesWhatWouldLoseRecords)
{
    support::MatchSpec match;
    match.seasonId = int(season);
    support::addMatch(db(), match);
    {
        // Three games for player 2 are written in one transaction, giving the count the delete
        // message quotes.
        store::Transaction t(db());
        for (int g = 1; g <= 3; ++g) {
            support::GameSpec game;
            game.playerId = 2;
            game.game = g;
            support::addGame(db(), game);
        }
        t.commit();
    }
    setup::Form_NewPlayer *form = setup::openNewPlayer(ctx());
    EXPECT_EQ(form->windowTitle(), u"選手の登録"_s);
    auto *grid = child<QTableView>(form, u"DBG_sensyu"_s);
    auto *back = child<QPushButton>(form, u"Cmd_back"_s);
    QStringList headers;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        headers << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList { u"選手ID"_s, u"選手名"_s, u"初参加"_s, u"誕生日"_s, u"アドレス"_s, u"本名"_s }));

    // Entering the grid goes to its last row (全　員, 山田, 鈴木; then the new-row line).
    QFocusEvent enter(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(grid, &enter);
    // Row 2 is the last player row, 鈴木; the new-row line after it is row 3.
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->model()->headerData(3, Qt::Vertical).toString(), u"*"_s);

    // Any confirmation is answered Yes, so the refusal can come only from the three recorded
    // games.
    desktop.answerNext(platform::Answer::Yes);
    ui::key(grid, Qt::Key_Delete);
    EXPECT_EQ(desktop.lastMessageText(), u"この選手の記録が 3 ゲームあります。削除できません。"_s);

    // A new player with a number that is taken: the message, the screen stays with the row.
    typeInto(grid, 3, 1, u"佐藤"_s);
    pressEnter(grid);
    typeInto(grid, 3, 0, u"2"_s);
    pressEnter(grid);
    EXPECT_EQ(desktop.lastMessageText(), u"選手ID 2 は「鈴木」が使っています。別の選手IDを入力してください。"_s);
    QPointer<setup::Form_NewPlayer> guard(form);
    back->click();
    flushDeletes();
    // Back is refused while the new row lacks a valid ID: the form survives the flush and the
    // typed name stays in the row.
    ASSERT_TRUE(guard);
    EXPECT_EQ(desktop.lastMessageText(), u"選手IDを入力してください。"_s);
    EXPECT_EQ(text(grid, 3, 1), u"佐藤"_s);
    typeInto(grid, 3, 0, u"3"_s);
    // With a free ID, menu_ok both stores the row and closes the form.
    child<QAction>(form, u"menu_ok"_s)->trigger();
    flushDeletes();
    EXPECT_FALSE(guard);
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 3"_s).toString(), u"佐藤"_s);
}

} // namespace

namespace {

// Keys typed into the grid as the keyboard does: into the open editor, or
// to the grid, which opens one.
void typeKeys(QTableView *grid, const QString &text)
{
    for (const QChar ch : text) {
        QWidget *target = grid;
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                target = e;
        // For ASCII characters the key code is the upper-case character, which is how Qt numbers
        // letter, digit and '/' keys; other characters go as text with key code 0.
        ui::key(target, ch.unicode() < 128 ? QChar(ch).toUpper().unicode() : 0, QString(ch));
    }
}

void pressTab(QTableView *grid)
{
    QWidget *target = grid;
    for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            target = e;
    ui::key(target, Qt::Key_Tab);
    // Events are processed so the delegate commits the cell and moves to the next column before
    // the next keys arrive.
    QCoreApplication::processEvents();
}

TEST_F(FormMasterGridsTest, NewPlayerTypedCellByCellWithTabGoesIntoTheNewRowLine)
{
    setup::Form_NewPlayer *form = setup::openNewPlayer(ctx());
    auto *grid = child<QTableView>(form, u"DBG_sensyu"_s);
    const int newRow = grid->model()->rowCount() - 1;
    ASSERT_EQ(newRow, 3);
    ui::clickCell(grid, newRow, 0);
    ASSERT_EQ(grid->currentIndex().row(), newRow);
    typeKeys(grid, u"129"_s);
    pressTab(grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(newRow, 1));
    typeKeys(grid, u"KOBAYASHI"_s);
    pressTab(grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(newRow, 2));
    typeKeys(grid, u"2026/04/10"_s);
    pressTab(grid);
    EXPECT_EQ(text(grid, newRow, 0), u"129"_s);
    EXPECT_EQ(text(grid, newRow, 1), u"KOBAYASHI"_s);
    // Row 2 still holds 鈴木, so the typed keys went only into the new-row line.
    EXPECT_EQ(text(grid, 2, 1), u"鈴木"_s);
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessageText().toStdString();
    child<QPushButton>(form, u"Cmd_back"_s)->click();
    // The row is in the player table right after the click, with no deferred deletes flushed.
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 129"_s).toString(), u"KOBAYASHI"_s);
}

} // namespace
