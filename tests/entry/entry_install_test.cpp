/*
 * Checks that entry::openEntry puts one form_main into a frame of the main window's MDI area,
 * gives back that same form on a second call, and signals each sheet it shows. Abandoning asks an
 * Ok/Cancel question through the scripted desktop. Cancel keeps the screen open. Ok closes it,
 * shows the main menu again and stores the form position and input mode. A stored mode of 0 opens
 * the screen in pin mode.
 */
#include "entry/entry_install.h"
#include "entry/form_main.h"
#include "open_entry_fixture.h"

#include "config/settings_store.h"
#include "platform/scripted_desktop.h"
#include "scoring/night.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using entry_test::OpenEntry;

TEST_F(OpenEntry, opens_one_screen_in_the_main_window_showing_the_first_sheet)
{
    // The first sheet shown is seat 0, game 0; Txt_GAM counts games from 1, so it reads "1".
    entry::form_main *form = entry::openEntry(app->context());
    ASSERT_NE(form, nullptr);
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(frame()->widget(), form);
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_EQ(child(form, u"Txt_SEN"_s)->text(), u"山田太郎"_s);
    EXPECT_EQ(child(form, u"Txt_GAM"_s)->text(), u"1"_s);
    // The match globals went into the sheet shown.
    const scoring::Score_rec &sheet = app->context().night->score_tbl(0, 0);
    EXPECT_EQ(sheet.kaijo_id, 4);
    EXPECT_EQ(sheet.yy, 2026);
    EXPECT_EQ(sheet.dd, 11);
    // A second call returns the form already open; the loop counts the frames whose widget is
    // named form_main to prove there is still only one.
    EXPECT_EQ(entry::openEntry(app->context()), form);
    int frames = 0;
    for (QMdiSubWindow *w : app->mainWindow()->mdiArea()->subWindowList())
        frames += w->widget() && w->widget()->objectName() == u"form_main"_s;
    EXPECT_EQ(frames, 1);
}

TEST_F(OpenEntry, each_display_of_a_sheet_is_signalled_with_its_seat_and_game)
{
    entry::form_main *form = entry::openEntry(app->context());
    std::vector<std::pair<int, int>> shown;
    QObject::connect(form, &entry::form_main::sheetShown, [&](int sen, int game) { shown.emplace_back(sen, game); });
    // Each move emits sheetShown once with the new cur_sen and cur_game: down from seat 0 gives
    // (1, 0), then the next game gives (1, 1).
    form->navigation().Pct_moveSEN(1);
    form->navigation().Pct_moveGAM(1);
    const std::vector<std::pair<int, int>> want = {{1, 0}, {1, 1}};
    EXPECT_EQ(shown, want);
}

TEST_F(OpenEntry, abandoning_the_night_closes_the_screen_and_shows_the_main_menu)
{
    entry::form_main *form = entry::openEntry(app->context());
    bool abandoned = false;
    QObject::connect(form, &entry::form_main::abandoned, [&] { abandoned = true; });
    // The menu is hidden first, so its visibility at the end proves that closing the screen showed
    // it again.
    app->mainMenu()->frame()->hide();
    // The next message box is answered Cancel, so this click must leave the screen open and must
    // not emit abandoned.
    desktop.answerNext(platform::Answer::Cancel);
    child<QPushButton>(form, u"Cmd_CAN(1)"_s)->click();
    EXPECT_FALSE(abandoned);
    ASSERT_NE(frame(), nullptr);
    desktop.answerNext(platform::Answer::Ok);
    child<QPushButton>(form, u"Cmd_CAN(1)"_s)->click();
    EXPECT_TRUE(abandoned);
    // The frame goes away through deferred deletion, so pending deletes are flushed before
    // checking that it is gone.
    flushDeletes();
    EXPECT_EQ(frame(), nullptr);
    EXPECT_TRUE(app->mainMenu()->frame()->isVisible());
    const auto &m = desktop.messages().back().message;
    EXPECT_EQ(m.text, u"入力したデータを全て消し、メニューに戻ります。\rよろしいですか？"_s);
    EXPECT_EQ(m.buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(m.defaultButton, 1);
    EXPECT_TRUE(m.systemModal);
    // Closing wrote the position and the input mode.
    EXPECT_TRUE(app->context().store.contains(u"Form"_s, u"main_left"_s));
    EXPECT_EQ(app->context().store.get(u"Form"_s, u"main_mode"_s), u"1"_s);
}

TEST_F(OpenEntry, a_stored_pin_mode_opens_the_screen_in_pin_mode)
{
    // Closing stores 1, as the test above shows; 0 selects pin mode on the next opening.
    app->context().store.set(u"Form"_s, u"main_mode"_s, u"0"_s);
    entry::form_main *form = entry::openEntry(app->context());
    EXPECT_EQ(form->controller().mode(), entry::EntryController::Mode::Pin);
}

} // namespace
