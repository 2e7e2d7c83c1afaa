/*
 * Drives the score-book screen through the main menu of a started program and checks what it
 * shows, stores and prints. openFromMenu returns the same Form_Score on every opening, because
 * closing only hides it. Each test fills the database with views_test::addLeague before opening,
 * since the screen reads the games when it is shown. Most checks follow one order: choose with the
 * option buttons or grids, press Cmd_OK(0) to fill DBG_Score, then inspect widgets found by object
 * name with child<>. The scripted desktop receives message boxes, print previews and launched
 * commands, so answers and print files are queued before the click that uses them.
 */
#include "views/form_score.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "models/editable_recordset_model.h"
#include "models/recordset_table_model.h"
#include "platform/scripted_desktop.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "store/database.h"
#include "support/menu_screen_test.h"
#include "support/pdf_pages.h"
#include "support/start_options.h"
#include "support/ui_events.h"
#include "views/seiseki_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using views::Form_Score;

namespace {

class FormScoreTest : public support::MenuScreenTest
{
protected:
    // Starts the program with the score screen on the main menu, passing the call the menu uses to
    // open it.
    void SetUp() override
    {
        start(shell::Form_Start::Screen::Score, [](shell::AppContext &ctx) { views::openScore(ctx); });
    }
    Form_Score *openFromMenu()
    {
        // Tests assert that the result is not null before they use it, and later calls are
        // expected to return the same form.
        return MenuScreenTest::openFromMenu<Form_Score>(shell::Form_Start::Screen::Score, u"Form_Score"_s);
    }
    bool shown() const { return frameShown(u"Form_Score"_s); }
    // Joins each row's display text with "|", reading only the first columns cells (30 by default,
    // fewer if the model has fewer), so a call with 1 gives just the player names.
    static QStringList shownRows(Form_Score *form, int columns = 30)
    {
        QStringList out;
        const QAbstractItemModel *m = child<QTableView>(form, u"DBG_Score"_s)->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < std::min(columns, m->columnCount()); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    void click(Form_Score *form, const QString &name) { child<QAbstractButton>(form, name)->click(); }
    store::Database &db() { return app->context().db; }
};

TEST_F(FormScoreTest, OpensFromTheMenuAndShowsEveryGameInTheGridsColumns)
{
    views_test::addLeague(db());
    Form_Score *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"スコアブック"_s);
    auto *grid = child<QTableView>(form, u"DBG_Score"_s);
    // Before Cmd_OK(0) nothing is loaded: the grid, the record frame, cmd_mov(0) and every list or
    // delete action are hidden or disabled, and only menu_off works.
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(child<QCheckBox>(form, u"chk_pin"_s)->isChecked());
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_score(0)"_s)->isChecked());
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_Siai(0)"_s)->isChecked());
    EXPECT_FALSE(child<QPushButton>(form, u"cmd_mov(0)"_s)->isVisible());
    for (const char16_t *menu : { u"menu_text", u"menu_html", u"menu_print", u"menu_del(0)", u"menu_del(1)" })
        EXPECT_FALSE(child<QAction>(form, QString::fromUtf16(menu))->isEnabled());
    EXPECT_TRUE(child<QAction>(form, u"menu_off"_s)->isEnabled());
    EXPECT_FALSE(child<QGroupBox>(form, u"Frm_record"_s)->isVisible());

    click(form, u"Cmd_OK(0)"_s);
    EXPECT_TRUE(grid->isVisible());
    QStringList captions;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    // 40 columns: nine leading ones from 選手名 to 競, then mark columns 9 to 29. Each frame takes a
    // captioned column and a blank one (frame 1 at 9–10, frame 9 at 25–26), and the tenth spans
    // 27–29 under １ and ０. 会場名 sits at 30, followed by nine more.
    EXPECT_EQ(captions.size(), 40);
    EXPECT_EQ(captions.mid(0, 12), (QStringList { u"選手名"_s, u"Date"_s, u"Ss"_s, u"St"_s, u"G"_s, u"P"_s,
                                                  u"入賞"_s, u"素"_s, u"競"_s, u"１"_s, u""_s, u"２"_s }));
    EXPECT_EQ(captions.mid(25, 6), (QStringList { u"９"_s, u""_s, u"１"_s, u"０"_s, u""_s, u"会場名"_s }));
    const QStringList rows = shownRows(form, 12);
    // addLeague yields 11 games; row 0 and row 10 fix the order at both ends.
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows.at(0), u"山田|2024/04/01|1|1|1|3||180|180|9|-|9"_s);
    EXPECT_EQ(rows.at(10), u"鈴木|2024/06/01|2|1|1|3||170|170|9|-|9"_s);
    // The first game is current.
    EXPECT_EQ(child<QLineEdit>(form, u"txt_id"_s)->text(),
              db().scalar(u"SELECT ID FROM データ項目 WHERE 選手ID = 1 AND 試合ID = 1 AND ｹﾞｰﾑ = 1"_s).toString());
    EXPECT_TRUE(child<QGroupBox>(form, u"Frm_record"_s)->isVisible());
    EXPECT_TRUE(child<QPushButton>(form, u"Cmd_OK(1)"_s)->isVisible());
    EXPECT_TRUE(child<QAction>(form, u"menu_del(0)"_s)->isEnabled());
    // Cmd_Prn(0) stays hidden because Chk_Prn was not ticked, so no page was prepared; the print
    // test ticks it first.
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_Prn(0)"_s)->isVisible());
    // The writers of the list: shown and enabled with a list.
    for (const char16_t *name : { u"Cmd_Prn(1)", u"Cmd_Prn(2)", u"Cmd_HTML_score" }) {
        EXPECT_TRUE(child<QPushButton>(form, QString::fromUtf16(name))->isVisible());
        EXPECT_TRUE(child<QPushButton>(form, QString::fromUtf16(name))->isEnabled());
    }
    EXPECT_TRUE(child<QAction>(form, u"menu_text"_s)->isEnabled());
    EXPECT_TRUE(child<QAction>(form, u"menu_html"_s)->isEnabled());
}

TEST_F(FormScoreTest, ThePlayerGridChoosesThePlayerAndKeepsItsIdColumn)
{
    views_test::addLeague(db());
    Form_Score *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    // Opt_Siai(2) shows the cmd_mov buttons and starts Txt_Siai(1) at 3 with its date in
    // Lbl_Siai(1); cmd_mov(0) then steps it down to 1.
    click(form, u"Opt_Siai(2)"_s);
    EXPECT_TRUE(child<QPushButton>(form, u"cmd_mov(3)"_s)->isVisible());
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_Siai(1)"_s)->text(), u"3"_s);
    EXPECT_EQ(child<QLabel>(form, u"Lbl_Siai(1)"_s)->text(), u"2024/06/01"_s);
    EXPECT_EQ(child<QLabel>(form, u"Lbl_Siai(2)"_s)->text(), u"2"_s);
    EXPECT_EQ(child<QLabel>(form, u"Lbl_Siai(3)"_s)->text(), u"1"_s);
    click(form, u"cmd_mov(0)"_s);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_Siai(1)"_s)->text(), u"1"_s);
    click(form, u"Cmd_OK(0)"_s);
    // With 1 chosen, the grid holds 5 of the 11 games.
    EXPECT_EQ(shownRows(form, 1).size(), 5);

    click(form, u"Opt_score(1)"_s);
    auto *players = child<QTableView>(form, u"DBG_Sensyu"_s);
    EXPECT_TRUE(players->isVisible());
    // Switching to Opt_score(1) resets the match choice to Opt_Siai(0) and hides the match fields
    // and the record frame.
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_Siai(0)"_s)->isChecked());
    EXPECT_FALSE(child<QLineEdit>(form, u"Txt_Siai(1)"_s)->isVisible());
    EXPECT_FALSE(child<QGroupBox>(form, u"Frm_record"_s)->isVisible());
    // Row 0 is the all-players row; 佐藤 is 選手ID 2.
    const QAbstractItemModel *m = players->model();
    int row = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == u"2"_s)
            row = r;
    ASSERT_GE(row, 0);
    // The row is found by the ID in column 0 rather than by position, so the row order does not
    // matter. Making it current copies that ID into Txt_Sensyu.
    players->setCurrentIndex(m->index(row, 1));
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_Sensyu"_s)->text(), u"2"_s);
    click(form, u"Cmd_OK(0)"_s);
    // 佐藤 has 4 of the 11 games.
    EXPECT_EQ(shownRows(form, 1), QStringList(4, u"佐藤"_s));

    // A key typed while choosing does not start an edit.
    ui::type(players, u"x"_s);
    // A key that opened an editor would leave a visible QLineEdit child. Return afterwards must
    // leave the stored name unchanged.
    const QLineEdit *editor = players->findChild<QLineEdit *>();
    EXPECT_TRUE(editor == nullptr || !editor->isVisible());
    ui::key(players, Qt::Key_Return);
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 2"_s).toString(), u"佐藤"_s);
    // The ID column cannot be changed; the name can and is stored.
    EXPECT_FALSE(m->flags(m->index(row, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(row, 1)) & Qt::ItemIsEditable);
    // setData on the player model writes through to 選手, as the query right after shows.
    EXPECT_TRUE(form->playerModel()->setData(m->index(row, 1), u"佐藤一郎"_s));
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 2"_s).toString(), u"佐藤一郎"_s);
}

TEST_F(FormScoreTest, PinPicturesFollowTheCurrentGameAndChkPinMovesTheGrid)
{
    views_test::addLeague(db());
    // Adds one more game for player 1, match 3, game 2. The test expects the 1 << 9 in its third
    // pins entry to show as pin 9 of the second picture.
    support::GameSpec g;
    g.playerId = 1;
    g.matchId = 3;
    g.game = 2;
    g.date = QDate(2024, 6, 1);
    g.codes = { 10, 30, 9, 20 };
    g.pins = { 0, 7, 1 << 9, 0 };
    const qint64 id = support::addGame(db(), g);
    // Colours are set before opening so the screen reads them. Once the added game is current,
    // every first-picture pin shows pin1_color and only pin 9 of the second shows pin2_color.
    app->context().settings.pin1_color = 0xFFFFFF;
    app->context().settings.pin2_color = 0x10DDFF;
    Form_Score *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    click(form, u"Cmd_OK(0)"_s);
    auto *grid = child<QTableView>(form, u"DBG_Score"_s);
    auto *first = child<views::ScorePinPicture>(form, u"Pct_flame(0)"_s);
    auto *second = child<views::ScorePinPicture>(form, u"Pct_flame(1)"_s);
    EXPECT_TRUE(first->isVisible());
    // The first game is current at first, and its pin 0 shows 0xE0E0E0, unlike the added game.
    EXPECT_EQ(first->pinColour(0), 0xE0E0E0u);
    const QAbstractItemModel *m = grid->model();
    // 山田's second game of match 3 (season 2).
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == u"山田"_s && m->index(r, 2).data().toString() == u"2"_s
            && m->index(r, 4).data().toString() == u"2"_s)
            grid->setCurrentIndex(m->index(r, 3));
    // Moving the grid's current row onto the added game makes it the current record, so txt_id
    // holds its ID.
    EXPECT_EQ(child<QLineEdit>(form, u"txt_id"_s)->text(), QString::number(id));
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(first->pinColour(n), 0xFFFFFFu) << n; // a strike: no second-ball colours
        EXPECT_EQ(second->pinColour(n), n == 9 ? 0x10DDFFu : 0xFFFFFFu) << n;
    }
    // While chk_pin is ticked the grid sits below the pictures; unticking hides them and the grid
    // moves up.
    const int topWithPins = grid->y();
    EXPECT_GT(topWithPins, first->geometry().bottom());
    click(form, u"chk_pin"_s);
    EXPECT_FALSE(first->isVisible());
    EXPECT_LT(grid->y(), topWithPins);
    // Kept for the next time.
    click(form, u"Cmd_OK(2)"_s);
    EXPECT_FALSE(shown());
    // score_pin is stored as "0" once the screen is hidden with chk_pin off. The reopened form
    // keeps its 12 loaded rows (the 11 of addLeague plus the added game) without another
    // Cmd_OK(0).
    EXPECT_EQ(app->context().store.get(u"form"_s, u"score_pin"_s), u"0"_s);
    EXPECT_EQ(openFromMenu(), form);
    EXPECT_EQ(shownRows(form, 1).size(), 12);
}

TEST_F(FormScoreTest, PrintsThePreparedPageToPdfAndClosingDropsIt)
{
    views_test::addLeague(db());
    Form_Score *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    // Ticking Chk_Prn before Cmd_OK(0) makes showing also prepare a printable page, which reveals
    // Cmd_Prn(0) and enables menu_print.
    child<QCheckBox>(form, u"Chk_Prn"_s)->setChecked(true);
    click(form, u"Cmd_OK(0)"_s);
    auto *prn = child<QPushButton>(form, u"Cmd_Prn(0)"_s);
    EXPECT_TRUE(prn->isVisible());
    EXPECT_TRUE(prn->isEnabled());
    EXPECT_TRUE(child<QAction>(form, u"menu_print"_s)->isEnabled());
    const QString pdf = tmp.filePath(u"score.pdf"_s);
    // The next preview is answered by saving to this PDF. One preview and a one-page file show the
    // prepared page was printed once, after which Cmd_Prn(0) is disabled.
    desktop.printNext(pdf);
    prn->click();
    ASSERT_EQ(desktop.printPreviews().size(), 1u);
    EXPECT_EQ(desktop.printPreviews()[0].documentName, u"スコアブック"_s);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(file.readAll()), 1);
    EXPECT_FALSE(prn->isEnabled());

    // Prepared again, then the screen closed: nothing to print afterwards.
    click(form, u"Cmd_OK(0)"_s);
    child<QAction>(form, u"menu_off"_s)->trigger();
    EXPECT_FALSE(shown());
    openFromMenu();
    // prn is the same button as before. Since closing dropped the prepared page, clicking it opens
    // no second preview and the count stays at 1.
    prn->click();
    EXPECT_EQ(desktop.printPreviews().size(), 1u);
}

TEST_F(FormScoreTest, DeletingAllShownGamesUpdatesTheMainMenuCount)
{
    views_test::addLeague(db());
    // The main menu is refreshed and all_data_cnt set to 11, so the label after deleting can be
    // checked against 11 − 3 = 8.
    app->mainWindow()->refreshMainMenu();
    app->context().settings.all_data_cnt = 11;
    Form_Score *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    click(form, u"Opt_Siai(1)"_s);
    EXPECT_EQ(child<QLabel>(form, u"Lbl_Siai(0)"_s)->text(), u"夏"_s);
    click(form, u"Cmd_OK(0)"_s);
    // Two confirmations are answered Yes in advance. menu_del(1) then deletes every game shown for
    // the 夏 choice (3 here), hides the grid and Cmd_OK(1), and disables both delete actions.
    desktop.answerNext(platform::Answer::Yes);
    desktop.answerNext(platform::Answer::Yes);
    child<QAction>(form, u"menu_del(1)"_s)->trigger();
    EXPECT_EQ(desktop.lastMessageText(), u"3件のデータを削除しました。"_s);
    EXPECT_FALSE(child<QTableView>(form, u"DBG_Score"_s)->isVisible());
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_OK(1)"_s)->isVisible());
    EXPECT_FALSE(child<QAction>(form, u"menu_del(0)"_s)->isEnabled());
    EXPECT_FALSE(child<QAction>(form, u"menu_del(1)"_s)->isEnabled());
    EXPECT_EQ(app->mainMenu()->findChild<QLabel *>(u"Lbl_all_data"_s)->text(), u"8"_s);
}

// The text a grid's cell paints: its rectangle (without the grid line) less
// the style's margins, the text cut there with an ellipsis.
QString shownText(const QTableView *view, const QModelIndex &index)
{
    // Takes a margin of PM_FocusFrameHMargin + 1 off each side of the cell and elides the text to
    // the width left, so the result equals the data only when the whole value fits.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int width = view->visualRect(index).width() - 2 * margin;
    return QFontMetrics(view->font()).elidedText(index.data().toString(), Qt::ElideRight, width);
}

TEST_F(FormScoreTest, EveryColumnShowsItsValuesWhole)
{
    views_test::addLeague(db());
    // A long name, a two-digit game, a long placing and venue, and split marks among full-width
    // ones give each column its widest value.
    support::addPlayer(db(), 4, u"長谷川健太郎左衛門"_s);
    support::GameSpec game;
    game.playerId = 4;
    game.date = QDate(2008, 8, 28);
    game.game = 12;
    game.winPoints = 43;
    game.placing = u"11着 "_s;
    game.score = 288;
    game.handicap = 31;
    game.venueId = int(support::addVenue(db(), u"サンシャインボウル新宿西口店"_s));
    // Splits ("8s") beside full-width marks: a split used to be cut away whole.
    game.marks = { u"8s"_s, u"１"_s, u"Ｘ"_s, u"　"_s, u"7s"_s, u"／"_s, u"９"_s, u"－"_s, u"Ｇ"_s, u"／"_s,
                   u"Ｆ"_s, u"＊"_s, u"Ｘ"_s, u"　"_s, u"9s"_s, u"／"_s, u"Ｘ"_s, u"　"_s, u"Ｘ"_s, u"Ｘ"_s, u"Ｘ"_s };
    support::addGame(db(), game);
    Form_Score *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    auto *grid = child<QTableView>(form, u"DBG_Score"_s);
    auto *players = child<QTableView>(form, u"DBG_Sensyu"_s);
    // Every row of the column must paint its full value with no ellipsis.
    const auto expectWhole = [](const QTableView *view, int column) {
        const QAbstractItemModel *m = view->model();
        ASSERT_GT(m->rowCount(), 0);
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex index = m->index(r, column);
            EXPECT_EQ(shownText(view, index), index.data().toString())
                << view->objectName().toStdString() << " row " << r << " column " << column;
        }
    };

    click(form, u"Cmd_OK(0)"_s);
    // The 11 games of addLeague plus the one added here.
    ASSERT_EQ(grid->model()->rowCount(), 12);
    expectWhole(grid, 0);
    expectWhole(grid, 1);
    QAbstractItemModel *playerRows = players->model();
    // The player grid may load its rows lazily; fetching them all makes every name take part in
    // the width check.
    while (playerRows->canFetchMore({}))
        playerRows->fetchMore({});
    expectWhole(players, 1);
    // Column 0 must be at least as wide as the long name's advance, not just wide enough for the
    // rows the check reached.
    EXPECT_GE(grid->columnWidth(0), QFontMetrics(grid->font()).horizontalAdvance(u"長谷川健太郎左衛門"_s));
    for (int c = 2; c <= 30; ++c)
        expectWhole(grid, c);
    // The frames stay narrow: a mark column is no wider than a split needs
    // with the item's margins; the venue and the running totals are reached
    // with the scroll bar.
    for (int c = 9; c < 30; ++c)
        EXPECT_LE(grid->columnWidth(c), QFontMetrics(grid->font()).horizontalAdvance(u"8s"_s) + 12) << c;
    // Scrolled fully right, column 39's right edge lies inside the viewport, so the last column
    // can be reached.
    QScrollBar *bar = grid->horizontalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    EXPECT_LE(grid->columnViewportPosition(39) + grid->columnWidth(39), grid->viewport()->width());

    // A name made longer is measured again at the next show.
    db().exec(u"UPDATE 選手 SET 選手名 = '長谷川健太郎左衛門之助' WHERE 選手ID = 4"_s);
    click(form, u"Cmd_OK(0)"_s);
    expectWhole(grid, 0);
}

TEST_F(FormScoreTest, SizeAndHelp)
{
    views_test::addLeague(db());
    Form_Score *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    QMdiSubWindow *frame = app->mainWindow()->findChildWindow(u"Form_Score"_s);
    // 9400 × 5880 twips at first.
    EXPECT_EQ(frame->size(), QSize(627, 392));
    click(form, u"Cmd_OK(0)"_s);
    auto *grid = child<QTableView>(form, u"DBG_Score"_s);
    frame->resize(700, 500);
    // After resizing to 700 × 500, the grid still ends inside the form.
    EXPECT_LE(grid->geometry().bottom(), form->height());
    // Whole rows of 18 pixels between the header and the scroll bar.
    const int rows = grid->height() - 2 * grid->frameWidth() - 18 - grid->horizontalScrollBar()->height();
    EXPECT_EQ(rows % 18, 0);
    EXPECT_GE(rows, 18 * 10);
    // Cmd_OK(2) stays 155 pixels from the form's right edge after the resize.
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_OK(2)"_s)->x(), form->width() - 155);
    // Never dragged narrower than 9400 twips.
    EXPECT_GE(frame->minimumSizeHint().width(), 626);
    click(form, u"Cmd_OK(2)"_s);
    // Heights are stored in twips: 500 × 15 = 7500.
    EXPECT_EQ(app->context().store.get(u"form"_s, u"score_height"_s), QString::number(500 * 15));

    openFromMenu();
    child<QAction>(form, u"menu_h"_s)->trigger();
    // menu_h launches one command whose last argument is ph_score.htm in programDir. The file is
    // then read to confirm its title.
    ASSERT_EQ(desktop.commands().size(), 1u);
    const QString page = desktop.commands()[0].arguments.last();
    EXPECT_EQ(page, QDir(app->context().programDir).filePath(u"ph_score.htm"_s));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(u"<title>ピノラ ヘルプ － スコアブック</title>"_s));
}

TEST_F(FormScoreTest, AMaximisedWindowStaysMaximisedAndKeepsItsNormalSize)
{
    views_test::addLeague(db());
    Form_Score *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    QMdiSubWindow *frame = app->mainWindow()->findChildWindow(u"Form_Score"_s);
    const QWidget *area = app->mainWindow()->mdiArea()->viewport();
    // The normal size 700 × 420 is set before maximising so it can be checked after restoring.
    frame->resize(700, 420);
    auto *grid = child<QTableView>(form, u"DBG_Score"_s);
    click(form, u"Cmd_OK(0)"_s);
    const int normalGrid = grid->height();
    frame->showMaximized();
    // Shown with the printout prepared: the wait banner comes and goes.
    child<QCheckBox>(form, u"Chk_Prn"_s)->setChecked(true);
    // Showing with Chk_Prn ticked must still leave the frame maximised and filling the area, with
    // a grid taller than at the normal size.
    click(form, u"Cmd_OK(0)"_s);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->size(), area->size());
    EXPECT_GT(grid->height(), normalGrid);
    EXPECT_LE(grid->geometry().bottom(), form->height());
    // Hidden while maximised, the normal window's size is kept.
    click(form, u"Cmd_OK(2)"_s);
    // The stored sizes are the normal ones in twips, 10500 × 6300, not the maximised area's.
    EXPECT_EQ(app->context().store.get(u"form"_s, u"score_width"_s), QString::number(700 * 15));
    EXPECT_EQ(app->context().store.get(u"form"_s, u"score_height"_s), QString::number(420 * 15));
    openFromMenu();
    // Reopened, the frame is still maximised, and showNormal returns it to 700 × 420.
    EXPECT_TRUE(frame->isMaximized());
    frame->showNormal();
    EXPECT_EQ(frame->size(), QSize(700, 420));
}

} // namespace
