#include "setup/form_player.h"
#include "program_fixture.h"
#include "app/night_flow.h"

#include "entry/form_info.h"
#include "entry/form_main.h"
#include "platform/scripted_desktop.h"
#include "results/night_results.h"
#include "results_ui/form_data.h"
#include "scoring/night.h"
#include "scoring/night_file_writer.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "store/database.h"
#include "store/recordset.h"
#include "support/builders.h"
#include "support/ui_events.h"
#include "support/start_options.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using setup::Form_Player;

namespace {

constexpr int players = 4;
constexpr int games = 4;  // max_game 3
// Player IDs and their handicaps for season 1, placed into seats 0..3.
constexpr std::array<int, players> ids{11, 12, 13, 14};
constexpr std::array<int, players> handicaps{10, 20, 0, 5};

// Each frame of an open game: first ball a, second ball b (a + b < 10).
int first_ball(int seat, int game) { return 1 + (seat + game) % 5; }
int second_ball(int seat, int game) { return 1 + (2 * seat + game) % 4; }

// The keys of a game typed in mark mode, and its scratch total.
QString typed_game(int seat, int game)
{
    if (seat == 0 && game == 0)
        return u"************"_s;  // 300
    if (seat == 1 && game == 1)
        return u"7/7/7/7/7/7/7/7/7/7/7"_s;  // 170
    QString keys;
    for (int f = 0; f < 10; ++f)
        keys += QString::number(first_ball(seat, game)) + QString::number(second_ball(seat, game));
    return keys;
}
int typed_total(int seat, int game)
{
    if (seat == 0 && game == 0)
        return 300;
    if (seat == 1 && game == 1)
        return 170;
    return 10 * (first_ball(seat, game) + second_ball(seat, game));
}
// The last game is clicked on the pin keypad: pin 10 stands in every frame,
// and for odd seats pin 7 too (the 7-10 split).
int clicked_total(int seat) { return seat % 2 ? 80 : 90; }

// The program started in a temporary folder with the night's flow attached,
// four players with season handicaps, and the night opened from the main
// menu: match setup confirmed, players placed in the first lane.
class NightFlowTest : public app_test::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (int p = 0; p < players; ++p) {
            support::addPlayer(db(), ids[p], u"選手%1"_s.arg(ids[p]));
            support::addHandicap(db(), ids[p], 1, handicaps[p]);
        }

        ui::click(app->mainMenu()->findChild<QPushButton *>(u"Cmd_OK"_s));
        QMdiSubWindow *siai = app->mainWindow()->findChildWindow(u"Form_Siai"_s);
        ASSERT_NE(siai, nullptr);
        ui::click(siai->widget()->findChild<QPushButton *>(u"Cmd_New"_s));
        ui::click(siai->widget()->findChild<QPushButton *>(u"Cmd_siaiOK"_s));
        flushDeletes();
        player = flow->participants();
        ASSERT_NE(player, nullptr);
        for (int p = 0; p < players; ++p) {
            ui::clickCell(chart(), p + 1, 1);
            ui::doubleClickCell(list(), listRowOf(ids[p]), 1);
        }
        desktop.clearRecords();
    }
    QTableWidget *chart() { return player->findChild<QTableWidget *>(u"Grd_LN"_s); }
    QTableView *list() { return player->findChild<QTableView *>(u"DBG_SENSYU"_s); }
    int listRowOf(int id)
    {
        for (int r = 0; r < list()->model()->rowCount(); ++r) {
            if (list()->model()->index(r, 0).data().toInt() == id)
                return r;
        }
        return -1;
    }
    QMdiSubWindow *frameOf(QWidget *w) { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }
    QWidget *active() { return app->mainWindow()->mdiArea()->activeSubWindow()->widget(); }

    entry::form_main *goToEntry()
    {
        ui::click(player->findChild<QPushButton *>(u"Cmd_InpMARK"_s));
        entry::form_main *form = flow->entryScreen();
        EXPECT_NE(form, nullptr);
        return form;
    }
    template<class T = QLineEdit>
    T *control(QWidget *form, const QString &name)
    {
        auto *w = form->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Keys as the keyboard gives them to score entry: typed characters go to
    // the focused slot, moves are read on the key's release.
    static void type(entry::form_main *form, const QString &keys)
    {
        for (QChar ch : keys) {
            QWidget *target = form->focusWidget() ? form->focusWidget() : form;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
            target = form->focusWidget() ? form->focusWidget() : form;
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &release);
        }
    }
    static void key(entry::form_main *form, int key)
    {
        QWidget *target = form->focusWidget() ? form->focusWidget() : form;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    // Every sheet of the night entered: games 1..3 typed in mark mode, seat
    // after seat (down arrow; from the last player it wraps to seat 0),
    // Page Up to the next game; game 4 clicked on the pin keypad.
    void enterNight(entry::form_main *form)
    {
        for (int g = 0; g < games - 1; ++g) {
            for (int s = 0; s < players; ++s) {
                ASSERT_EQ(night().cur_sen, s);
                ASSERT_EQ(night().cur_game, g);
                type(form, typed_game(s, g));
                key(form, Qt::Key_Down);
            }
            key(form, Qt::Key_PageUp);
        }
        ui::click(control<QPushButton>(form, u"Cmd_Mode"_s));
        for (int s = 0; s < players; ++s) {
            ASSERT_EQ(night().cur_sen, s);
            ASSERT_EQ(night().cur_game, games - 1);
            for (int f = 0; f < 10; ++f) {
                auto *pin10 = control<QToolButton>(form, u"Pct_Pin(9)"_s);
                ui::click(pin10);
                ui::click(pin10);
                if (s % 2) {
                    auto *pin7 = control<QToolButton>(form, u"Pct_Pin(6)"_s);
                    ui::click(pin7);
                    ui::click(pin7);
                }
                ui::click(control<QPushButton>(form, u"Cmd_moveflame(2)"_s));
            }
            ui::click(control<QToolButton>(form, u"Pct_moveSEN(1)"_s));
        }
    }

    QPointer<Form_Player> player;
};

TEST_F(NightFlowTest, a_whole_night_is_entered_through_the_screens)
{
    EXPECT_FALSE(app->mainMenu()->frame()->isVisible());
    for (int p = 0; p < players; ++p) {
        EXPECT_EQ(night().sen_id[p], ids[p]);
        EXPECT_EQ(chart()->item(p + 1, 1)->text(), u"選手%1"_s.arg(ids[p]));
    }
    entry::form_main *form = goToEntry();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(active(), form);
    EXPECT_TRUE(frameOf(player)->isVisible());  // stays open beside score entry
    EXPECT_EQ(control(form, u"Txt_SEN"_s)->text().trimmed(), u"選手11"_s);

    enterNight(form);

    for (int s = 0; s < players; ++s) {
        for (int g = 0; g < games; ++g) {
            const scoring::Score_rec &sheet = night().score_tbl(s, g);
            const int scratch = g == games - 1 ? clicked_total(s) : typed_total(s, g);
            EXPECT_EQ(sheet.fl_score[10], scratch) << "seat " << s << " game " << g;
            EXPECT_EQ(sheet.hcp, handicaps[s]);
            EXPECT_EQ(sheet.fl_score[0], scratch + handicaps[s]) << "seat " << s << " game " << g;
        }
    }
    // The split of the clicked game is on the sheet.
    EXPECT_EQ(night().score_tbl(1, games - 1).mark_txt[0], u"8s"_s);
}

TEST_F(NightFlowTest, score_entry_and_the_participants_screen_take_turns)
{
    entry::form_main *form = goToEntry();
    ASSERT_NE(form, nullptr);
    key(form, Qt::Key_Down);
    key(form, Qt::Key_Down);
    EXPECT_EQ(night().cur_sen, 2);
    // The participants chart highlights the seat on screen.
    EXPECT_EQ(player->controller().highlightedSeat(), 2);

    form->findChild<QAction *>(u"menu_player"_s)->trigger();
    EXPECT_EQ(active(), player);
    ui::clickCell(chart(), 4, 1);
    ui::click(player->findChild<QPushButton *>(u"Cmd_InpMARK"_s));
    EXPECT_EQ(flow->entryScreen(), form);  // the same screen, not a second one
    EXPECT_EQ(active(), form);
    EXPECT_EQ(night().cur_sen, 3);
    EXPECT_EQ(control(form, u"Txt_junban"_s)->text(), u"4"_s);
}

TEST_F(NightFlowTest, finishing_hides_the_entry_screens_and_results_can_go_back)
{
    entry::form_main *form = goToEntry();
    ASSERT_NE(form, nullptr);
    enterNight(form);
    ui::click(control<QPushButton>(form, u"Cmd_TOKEI"_s));
    results_ui::Form_Data *data = flow->resultsScreen();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(active(), data);
    EXPECT_FALSE(frameOf(form)->isVisible());
    EXPECT_FALSE(frameOf(player)->isVisible());
    // The check window shown while finishing goes with them.
    ASSERT_NE(form->infoWindow(), nullptr);
    EXPECT_FALSE(form->infoWindow()->frame()->isVisible());
    EXPECT_EQ(data->data().player_count(), players);
    EXPECT_EQ(data->data().game_count(), games);

    ui::click(data->findChild<QPushButton *>(u"Cmd_back(0)"_s));
    flushDeletes();
    EXPECT_EQ(flow->resultsScreen(), nullptr);
    EXPECT_TRUE(frameOf(form)->isVisible());
    EXPECT_TRUE(frameOf(player)->isVisible());
    EXPECT_EQ(active(), form);
    EXPECT_EQ(night().score_tbl(0, 0).fl_score[10], 300);  // the sheets are as they were
}

// The check window comes to the front with the keyboard, and after results
// went back to score entry the sheet is in front of it again: a key never
// changes a sheet the operator cannot see.
TEST_F(NightFlowTest, the_check_window_is_in_front_and_keys_reach_only_what_is_seen)
{
    entry::form_main *form = goToEntry();
    ASSERT_NE(form, nullptr);
    type(form, u"9-9-9-9-9-9-9-9-9-9"_s); // the tenth frame of seat 0 half entered
    const scoring::Score_rec before = night().score_tbl(0, 0);
    app->mainWindow()->activateWindow();
    QApplication::processEvents();

    form->findChild<QAction *>(u"menu_input"_s)->trigger();
    entry::Form_INFO *info = form->infoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(active(), info);
    QMdiArea *area = app->mainWindow()->mdiArea();
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), frameOf(info));
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(info->isAncestorOf(focus) || focus == info);
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, u"7"_s);
    QApplication::sendEvent(focus, &seven);
    EXPECT_EQ(night().score_tbl(0, 0), before);

    // Closed with 閉じる, it hands the keyboard back to the sheet.
    ui::click(info->findChild<QPushButton *>(u"Cmd_OK"_s));
    EXPECT_FALSE(info->isShown());
    EXPECT_EQ(active(), form);

    // Finishing shows the check again; choosing to enter what is missing
    // gives the keyboard back to the sheet, in front of the check.
    desktop.answerNext(platform::Answer::Yes);
    ui::click(control<QPushButton>(form, u"Cmd_TOKEI"_s));
    EXPECT_EQ(flow->resultsScreen(), nullptr);
    EXPECT_TRUE(info->isShown());
    EXPECT_EQ(active(), form);
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), frameOf(form));

    // Finish (one player: go on anyway), then back to score entry.
    desktop.answerNext(platform::Answer::No);
    desktop.answerNext(platform::Answer::Yes);
    ui::click(control<QPushButton>(form, u"Cmd_TOKEI"_s));
    results_ui::Form_Data *data = flow->resultsScreen();
    ASSERT_NE(data, nullptr);
    ui::click(data->findChild<QPushButton *>(u"Cmd_back(0)"_s));
    flushDeletes();
    EXPECT_EQ(active(), form);
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), frameOf(form));
    focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(form->isAncestorOf(focus));
    // The check of before results is out of date: it stays hidden.
    EXPECT_FALSE(info->isShown());
}

// Sheets looked at without a ball (their total then shows the handicap)
// change no placing: seat 0 (handicap 10) and seat 1 (handicap 20) both make
// 100 with handicap in game 1 and share the top prize, although the
// operator also looked at their empty game 2 sheets.
TEST_F(NightFlowTest, sheets_shown_without_a_ball_change_no_placing)
{
    entry::form_main *form = goToEntry();
    ASSERT_NE(form, nullptr);
    const auto tenFrames = [](const QString &frame) { return frame.repeated(10); };
    ASSERT_EQ(night().cur_sen, 0);
    type(form, tenFrames(u"9-"_s)); // 90 + 10
    key(form, Qt::Key_Down);
    ASSERT_EQ(night().cur_sen, 1);
    type(form, tenFrames(u"8-"_s)); // 80 + 20
    key(form, Qt::Key_PageUp);
    ASSERT_EQ(night().cur_game, 1);
    while (night().cur_sen != 2)
        key(form, Qt::Key_Down);
    type(form, tenFrames(u"7-"_s)); // 70: seat 2 bowls game 2 only
    // The empty game 2 sheets of seats 0 and 1 shown on the way.
    while (night().cur_sen != 1)
        key(form, Qt::Key_Down);
    EXPECT_EQ(night().score_tbl(1, 1).fl_score[0], 20);
    while (night().cur_sen != 0)
        key(form, Qt::Key_Down);
    EXPECT_EQ(night().score_tbl(0, 1).fl_score[0], 10);

    ui::click(control<QPushButton>(form, u"Cmd_TOKEI"_s));
    results_ui::Form_Data *data = flow->resultsScreen();
    ASSERT_NE(data, nullptr);
    ui::click(data->findChild<QPushButton *>(u"Cmd_Data"_s));
    const results::Night_results &r = data->lastResults();
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.N, 3);
    EXPECT_EQ(r.top_rank, (QList<int>{ 0, 1, 1, 3 }));
    EXPECT_EQ(r.result_tbl(1, 1).nyusho, u"１着"_s.leftJustified(4));
    EXPECT_EQ(r.result_tbl(2, 1).nyusho, u"１着"_s.leftJustified(4));
    EXPECT_EQ(r.result_tbl(3, 2).nyusho, u"３着"_s.leftJustified(4));
}

TEST_F(NightFlowTest, abandoning_from_score_entry_closes_the_night_and_shows_the_main_menu)
{
    entry::form_main *form = goToEntry();
    ASSERT_NE(form, nullptr);
    type(form, u"9-"_s);
    desktop.answerNext(platform::Answer::Ok);
    form->findChild<QAction *>(u"menu_cancel"_s)->trigger();
    flushDeletes();
    EXPECT_EQ(flow->entryScreen(), nullptr);
    EXPECT_EQ(flow->participants(), nullptr);
    EXPECT_TRUE(app->mainMenu()->frame()->isVisible());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM データ項目"_s).toInt(), 0);
}

TEST_F(NightFlowTest, a_data_file_read_shows_its_seats_and_new_players_on_the_participants_screen)
{
    // From another computer: one player known here, one new to this database.
    scoring::Night other(3);
    other.resize_seats(5);
    other.sen_id[0] = ids[1];
    other.sen_name[0] = u"選手%1"_s.arg(ids[1]).leftJustified(10);
    other.sen_id[1] = 50;
    other.sen_name[1] = u"新人"_s.leftJustified(10);
    const QString file = tmp.filePath(u"B_000007.dat"_s);
    scoring::Night_file_writer::write(file, other, {1, 2026, 12, 12});

    entry::form_main *form = goToEntry();
    ASSERT_NE(form, nullptr);
    key(form, Qt::Key_Down);
    ASSERT_EQ(night().cur_sen, 1);
    bool hiddenDuringPrompt = false;
    QObject::connect(form, &entry::form_main::screensHidden, form,
            [&] { hiddenDuringPrompt = !frameOf(player)->isVisible() && !frameOf(form)->isVisible(); });
    desktop.fileNext(file);
    form->findChild<QAction *>(u"menu_data(1)"_s)->trigger();
    QCoreApplication::processEvents();

    EXPECT_TRUE(hiddenDuringPrompt);
    EXPECT_TRUE(frameOf(player)->isVisible());
    EXPECT_TRUE(frameOf(form)->isVisible());
    ASSERT_EQ(night().last_sen, 41);
    EXPECT_EQ(night().sen_id[37], 50);
    // 選手12 sits in this night already: he keeps his one seat.
    EXPECT_EQ(night().sen_id[36], -1);
    EXPECT_EQ(std::count(night().sen_id.begin(), night().sen_id.end(), ids[1]), 1);
    // The chart has the seventh lane with the new player, all six positions
    // in sight above the scroll bar that reaches it.
    ASSERT_EQ(chart()->columnCount(), 8);
    EXPECT_TRUE(chart()->item(1, 7) == nullptr || chart()->item(1, 7)->text().isEmpty());
    EXPECT_EQ(chart()->item(2, 7)->text(), u"新人"_s);
    EXPECT_GT(chart()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(chart()->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(chart()->rowViewportPosition(6) + chart()->rowHeight(6), chart()->viewport()->height());
    EXPECT_GE(chart()->rowHeight(6), QFontMetrics(chart()->font()).height());
    // The new player is registered and in the list, ready to be placed again.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM 選手 WHERE 選手ID=50"_s).toInt(), 1);
    EXPECT_GE(listRowOf(50), 0);
}

TEST_F(NightFlowTest, a_data_file_written_leaves_the_sheet_on_screen)
{
    entry::form_main *form = goToEntry();
    ASSERT_NE(form, nullptr);
    key(form, Qt::Key_Down);
    key(form, Qt::Key_Down);
    ASSERT_EQ(night().cur_sen, 2);
    desktop.inputNext(u"7"_s);
    form->findChild<QAction *>(u"menu_data(0)"_s)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(QDir(app->context().programDir).filePath(u"B_000007.dat"_s)));
    EXPECT_TRUE(frameOf(player)->isVisible());
    EXPECT_EQ(active(), form);
    EXPECT_EQ(night().cur_sen, 2);
    EXPECT_EQ(control(form, u"Txt_junban"_s)->text(), u"3"_s);
}

TEST_F(NightFlowTest, a_whole_night_is_committed_through_the_screens_and_reads_back_from_the_saved_queries)
{
    const QString menuCount = app->mainMenu()->findChild<QLabel *>(u"Lbl_all_data"_s)->text();
    ASSERT_EQ(menuCount, u"0"_s);
    entry::form_main *form = goToEntry();
    ASSERT_NE(form, nullptr);
    enterNight(form);
    const config::MatchGlobals &m = app->context().match;
    const QString backup = QDir(app->context().programDir)
                               .filePath(scoring::Night_file_writer::backup_file_name(m.siai_yy, m.siai_mm, m.siai_dd));
    ASSERT_TRUE(QFile::exists(backup));

    ui::click(control<QPushButton>(form, u"Cmd_TOKEI"_s));
    results_ui::Form_Data *data = flow->resultsScreen();
    ASSERT_NE(data, nullptr);
    ui::click(data->findChild<QPushButton *>(u"Cmd_Data"_s));
    auto *commit = data->findChild<QPushButton *>(u"Cmd_File"_s);
    ASSERT_TRUE(commit->isEnabled());
    desktop.clearRecords();
    ui::click(commit);
    flushDeletes();

    // Only the closing message: four games each take nobody to a milestone.
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].message.text,
              u"ファイルへの書き込みが終了しました。\r書き込んだ人数は4人で、データの合計数は16件でした。"_s);
    EXPECT_EQ(flow->resultsScreen(), nullptr);
    EXPECT_EQ(flow->entryScreen(), nullptr);
    EXPECT_EQ(flow->participants(), nullptr);
    EXPECT_TRUE(app->mainMenu()->frame()->isVisible());
    EXPECT_EQ(app->mainMenu()->findChild<QLabel *>(u"Lbl_all_data"_s)->text(), u"16"_s);
    EXPECT_FALSE(QFile::exists(backup));

    // Every game of the night, as the scorebook lists it.
    store::Recordset book(db(),
        store::JetSql(u"SELECT * FROM スコアブック WHERE 試合ID="_s + QString::number(m.siai_id)),
        store::RecordsetType::Snapshot);
    int stored = 0;
    for (; !book.eof(); book.moveNext()) {
        ++stored;
        const int seat = int(std::find(ids.begin(), ids.end(), book.value(u"選手ID"_s).toInt()) - ids.begin());
        ASSERT_LT(seat, players);
        const int g = book.value(u"ゲーム"_s).toInt() - 1;
        const int scratch = g == games - 1 ? clicked_total(seat) : typed_total(seat, g);
        SCOPED_TRACE("seat " + std::to_string(seat) + " game " + std::to_string(g));
        EXPECT_EQ(book.value(u"選手名"_s).toString(), u"選手%1"_s.arg(ids[seat]));
        EXPECT_EQ(book.value(u"S10"_s).toInt(), scratch);
        EXPECT_EQ(book.value(u"競技点"_s).toInt(), scratch + handicaps[seat]);
        EXPECT_EQ(book.value(u"HCP"_s).toInt(), handicaps[seat]);
    }
    EXPECT_EQ(stored, players * games);

    // Career figures are the night's own.
    for (int s = 0; s < players; ++s) {
        store::Recordset career(db(),
            store::JetSql(u"SELECT * FROM 通算成績 where 選手ID="_s + QString::number(ids[s])),
            store::RecordsetType::Snapshot);
        ASSERT_FALSE(career.eof());
        int pins = 0;
        for (int g = 0; g < games; ++g)
            pins += g == games - 1 ? clicked_total(s) : typed_total(s, g);
        EXPECT_EQ(career.value(u"ゲーム"_s).toInt(), games) << s;
        EXPECT_EQ(career.value(u"合計点"_s).toInt(), pins) << s;
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM 試合"_s).toInt(), 1);
}

} // namespace
