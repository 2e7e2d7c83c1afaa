/*
 * Tests the score entry screen by sending it synthesized Qt key and mouse events, then reading
 * back the text of its named boxes, labels, buttons and menu entries. Each test gets a Form
 * fixture: a Night with one named player in seat 0, a ScriptedDesktop that records beeps, messages
 * and launched commands and gives back answers queued with answerNext, a SettingsStore in a
 * temporary folder, and the form built on these. Keys go through type, which follows the focus, or
 * key_up, which sends only a release to the form. Pin_form extends the fixture with pin pictures
 * written on disk and switches the screen to pin entry before each test.
 */
#include "entry/form_main.h"
#include "entry/pin_diagram.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "platform/scripted_desktop.h"
#include "support/scroll_bar_arrow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace scoring;

namespace {

// Sends the press and then the release straight to the widget with sendEvent, so the widget has
// handled both when the call returns. The release reports NoButton because no button is held once
// it is let go.
void click(QWidget *w, const QPoint &at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Members are built in the order they are declared. dir comes before store, so the folder already
// exists when store's path is made, and night and desktop come before form, so both are built
// before the form is constructed from them.
struct Form : ::testing::Test
{
    Night night{3};
    platform::ScriptedDesktop desktop;
    QTemporaryDir dir;
    // The settings file lives in the temporary folder, so each test starts from its own empty
    // store.
    config::SettingsStore store{dir.filePath(u"pinora.ini"_s)};
    entry::form_main form{night, desktop};

    void SetUp() override
    {
        // Only seat 0 is filled below; the tests that move between players rely on every other
        // seat being empty.
        night.resize_seats(5);
        night.sen_id[0] = 3;
        night.sen_name[0] = u"佐藤花子"_s;
        // This handicap of 12 is what score(11) reads back, and it must still be 12 after the
        // marks are cleared.
        night.cur_sheet().hcp = 12;
        // Settings are loaded before the form is shown and the sheet is displayed last; the tests
        // expect the focus to start on Txt_MARK(0).
        form.load(store);
        form.show();
        form.activateWindow();
        form.showSheet();
    }
    // Uses EXPECT_NE instead of ASSERT_NE because gtest's ASSERT macros cannot be used in a
    // function that returns a value; on a miss it returns null and the test goes on.
    template<class T = QLineEdit>
    T *control(const QString &name)
    {
        auto *w = form.findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // As the first test shows, score(1) to score(10) are the running frame totals, score(11) is
    // the handicap and score(0) is game plus handicap, for example 90 + 12 = 102.
    QString score(int i) { return control(u"Txt_SCORE(%1)"_s.arg(i))->text(); }
    QString mark(int k) { return control(u"Txt_MARK(%1)"_s.arg(k))->text(); }
    // Types into whatever has the focus, as the keyboard would.
    void type(const QString &keys)
    {
        // The focus is read again before the release because the press can move it to the next
        // slot; the release then goes where a real keyboard would send it. When nothing has the
        // focus, the form gets the event.
        for (QChar ch : keys) {
            QWidget *target = form.focusWidget() ? form.focusWidget() : &form;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
            target = form.focusWidget() ? form.focusWidget() : &form;
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &release);
        }
    }
    // Sends only a release, and sends it to the form rather than the focus; the tests that use it
    // expect the move to happen on release.
    void key_up(int key, Qt::KeyboardModifiers mods)
    {
        QKeyEvent release(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(&form, &release);
    }
};

// With no spare or strike in frame 10 there is no bonus ball, so slot 20 stays empty.
TEST_F(Form, a_game_of_nine_and_a_miss_in_every_frame_scores_90)
{
    type(u"9-9-9-9-9-9-9-9-9-9-"_s);
    EXPECT_EQ(score(10), u"90"_s);
    EXPECT_EQ(score(11), u"12"_s);
    EXPECT_EQ(score(0), u"102"_s);
    EXPECT_EQ(mark(0), u"９"_s);
    EXPECT_EQ(mark(1), u"－"_s);
    EXPECT_EQ(mark(20), empty_slot_text());
}

// A strike fills only the first slot of its frame, so slot 1 stays empty, while slot 20 holds the
// twelfth strike. Each frame adds 30, so frame 5 reads 150.
TEST_F(Form, twelve_strikes_score_300)
{
    type(u"************"_s);
    EXPECT_EQ(score(1), u"30"_s);
    EXPECT_EQ(score(5), u"150"_s);
    EXPECT_EQ(score(10), u"300"_s);
    EXPECT_EQ(mark(0), u"＊"_s);
    EXPECT_EQ(mark(1), empty_slot_text());
    EXPECT_EQ(mark(20), u"＊"_s);
}

// In this input, f is a foul and g is a gutter. Frame 4 (F9) counts the foul as 0, giving 48 + 9 =
// 57; frame 5 (0/) is 10 plus the next strike, giving 77.
TEST_F(Form, a_mixed_game_typed_with_spares_fouls_and_a_bonus_ball)
{
    // X | 7/ | 9- | F9 | 0/ | X | X | 81 | 5/ | X 7 /  = 20 39 48 57 77 105 124 133 153 173
    type(u"*7/9-f9g/**815/*7/"_s);
    const QStringList running = {u"20"_s, u"39"_s, u"48"_s, u"57"_s, u"77"_s,
                                 u"105"_s, u"124"_s, u"133"_s, u"153"_s, u"173"_s};
    for (int f = 1; f <= 10; ++f)
        EXPECT_EQ(score(f), running.at(f - 1)) << "frame " << f;
    EXPECT_EQ(mark(6), u"Ｆ"_s);
}

// After the 7, the focus is on slot 1. The a is not entered, but its character code, 97, shows in
// Label3. A 3 would make a spare with the 7, so it is refused and the focus stays on slot 1.
TEST_F(Form, keys_are_swallowed_and_their_code_goes_to_label3)
{
    type(u"7"_s);
    type(u"a"_s);
    EXPECT_EQ(control<QLabel>(u"Label3"_s)->text(), u"97"_s);
    EXPECT_EQ(mark(1), empty_slot_text());  // nothing typed into the box
    type(u"3"_s);                           // 7 and 3: the spare mark is needed
    EXPECT_EQ(mark(1), empty_slot_text());
    EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(1)"_s);
}

// Each chord is sent as a press alone to the focus. After each one, slot 0 must still be empty and
// keep the focus; only the plain 1 afterwards enters a mark.
TEST_F(Form, keys_held_with_alt_or_ctrl_are_shortcuts_and_enter_no_mark)
{
    const struct {
        Qt::KeyboardModifiers mods;
        const char16_t *text;
    } chords[] = {
        {Qt::AltModifier, u"1"}, {Qt::AltModifier, u"f"}, {Qt::AltModifier, u"g"},
        {Qt::ControlModifier, u"1"}, {Qt::MetaModifier, u"*"},
    };
    for (const auto &chord : chords) {
        QWidget *target = form.focusWidget() ? form.focusWidget() : &form;
        QKeyEvent press(QEvent::KeyPress, 0, chord.mods, QString::fromUtf16(chord.text));
        QApplication::sendEvent(target, &press);
        EXPECT_EQ(mark(0), empty_slot_text()) << QString::fromUtf16(chord.text).toStdString();
        EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(0)"_s);
    }
    type(u"1"_s);  // the same key alone is a mark
    EXPECT_EQ(mark(0), u"１"_s);
}

// Shift+Right twice moves two slots. PageUp shows game 2 and puts the focus back on slot 0. Down
// finds no other player, so it beeps and Txt_junban still shows 1. PageDown returns to game 1.
TEST_F(Form, shift_arrows_move_the_focus_by_ball_and_plain_arrows_move_between_sheets)
{
    key_up(Qt::Key_Right, Qt::ShiftModifier);
    key_up(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(2)"_s);
    key_up(Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_EQ(control(u"Txt_GAM"_s)->text(), u"2"_s);
    EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(0)"_s);
    // The only player: every seat below is empty, so the move wraps to seat 0.
    key_up(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_EQ(control(u"Txt_junban"_s)->text(), u"1"_s);
    key_up(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(control(u"Txt_GAM"_s)->text(), u"1"_s);
}

// Shift with an arrow as the keyboard gives it, to the box with the focus:
// Shift down, the arrow down, then both up, in either order.
void shift_arrow(QWidget *target, Qt::Key arrow, bool shift_up_first)
{
    // Shift goes down first, and the arrow's press carries ShiftModifier. On release, each key
    // carries ShiftModifier only while Shift is still held, as a real keyboard reports it.
    QTest::keyPress(target, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyPress(target, arrow, Qt::ShiftModifier);
    if (shift_up_first) {
        QTest::keyRelease(target, Qt::Key_Shift, Qt::NoModifier);
        QTest::keyRelease(target, arrow, Qt::NoModifier);
    } else {
        QTest::keyRelease(target, arrow, Qt::ShiftModifier);
        QTest::keyRelease(target, Qt::Key_Shift, Qt::NoModifier);
    }
}

TEST_F(Form, shift_arrows_at_the_keyboard_move_by_ball_whichever_key_is_let_go_first)
{
    // The Ok answer is queued before Cmd_CAN(0) so the clear goes ahead and the second pass starts
    // on an empty sheet.
    for (const bool shift_up_first : {false, true}) {
        SCOPED_TRACE(shift_up_first ? "Shift let go first" : "arrow let go first");
        // マーク全消去, answered OK: each order starts on an empty sheet.
        desktop.answerNext(platform::Answer::Ok);
        form.Cmd_CAN(0);
        type(u"7"_s);
        ASSERT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(1)"_s);
        shift_arrow(form.focusWidget(), Qt::Key_Left, shift_up_first);
        EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(0)"_s);
        // This overwrites slot 0 and then fills slots 1 and 2. Frame 1 is a spare plus the next
        // ball, 10 + 5 = 15; after the 5 becomes a strike, it is 10 + 10 = 20.
        type(u"9/5"_s);  // the 7 becomes a 9 and the spare is 9/, not 7/
        EXPECT_EQ(mark(0), u"９"_s);
        EXPECT_EQ(mark(1), u"／"_s);
        EXPECT_EQ(mark(2), u"５"_s);
        EXPECT_EQ(score(1), u"15"_s);
        // Back over the 5 to the spare, on to the 5, which becomes a strike.
        shift_arrow(form.focusWidget(), Qt::Key_Left, shift_up_first);
        shift_arrow(form.focusWidget(), Qt::Key_Left, shift_up_first);
        EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(1)"_s);
        shift_arrow(form.focusWidget(), Qt::Key_Right, shift_up_first);
        EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(2)"_s);
        type(u"*"_s);
        EXPECT_EQ(score(1), u"20"_s);
        EXPECT_EQ(desktop.beeps(), 0);  // no move between players was tried
        EXPECT_EQ(control(u"Txt_junban"_s)->text(), u"1"_s);
    }
}

// An arrow pressed alone moves between players even when Shift comes down
// before it is let go.
TEST_F(Form, an_arrow_pressed_without_shift_moves_between_players)
{
    // Down is pressed without Shift, so its release still counts as a move between players even
    // though it carries ShiftModifier. The beep and the unchanged slot show a player move was
    // tried, not a ball move.
    QTest::keyPress(form.focusWidget(), Qt::Key_Down, Qt::NoModifier);
    QTest::keyPress(form.focusWidget(), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyRelease(form.focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(form.focusWidget(), Qt::Key_Shift, Qt::NoModifier);
    // The only player: every seat below is empty, so the move wraps to seat 0.
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(0)"_s);
}

TEST_F(Form, keypad_buttons_enter_marks_and_the_slot_keeps_the_focus)
{
    // Button 8 enters an 8 and button 20 enters the spare. The focus then moves on to slot 2, just
    // as with typed keys.
    control<QPushButton>(u"Cmd_MARK(8)"_s)->click();
    control<QPushButton>(u"Cmd_MARK(20)"_s)->click();
    EXPECT_EQ(mark(0), u"８"_s);
    EXPECT_EQ(mark(1), u"／"_s);
    EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(2)"_s);
    EXPECT_EQ(control<QPushButton>(u"Cmd_MARK(10)"_s)->text(), u"＊"_s);
    EXPECT_EQ(control<QPushButton>(u"Cmd_MARK(0)"_s)->toolTip(), u"ガター (G or 0)"_s);
    EXPECT_EQ(control<QPushButton>(u"Cmd_spl"_s)->toolTip(), u"スプリット (+)"_s);
    EXPECT_FALSE(control<QPushButton>(u"Cmd_MARK(30)"_s)->isVisible());
    EXPECT_TRUE(control<QPushButton>(u"Cmd_Mode"_s)->isEnabled());
    EXPECT_EQ(control<QGroupBox>(u"Frame_Mode"_s)->title(), u"マーク入力"_s);
    EXPECT_EQ(form.windowTitle(), u"スコア入力"_s);
}

// Checks that each menu entry has its caption and sits in its menu, then triggers some entries and
// checks their effect.
TEST_F(Form, menus_carry_their_captions_and_reach_their_buttons)
{
    struct Caption { const char16_t *name, *text; };
    const Caption menus[] = {{u"menu_file", u"ファイル(&F)"}, {u"menu_edit", u"編集(&E)"}, {u"menu_ido", u"移動(&M)"}};
    for (const Caption &m : menus)
        EXPECT_EQ(control<QMenu>(QString::fromUtf16(m.name))->title(), QString::fromUtf16(m.text));
    const Caption entries[] = {
        {u"menu_ok", u"統計へ(&N)"},       {u"menu_data(0)", u"データ書き出し"},  {u"menu_data(1)", u"データ読み込み"},
        {u"menu_cancel", u"メニューに戻る(&X)"}, {u"menu_clear", u"マーク全消去"}, {u"menu_keisan", u"計算"},
        {u"menu_input", u"入力情報"},       {u"menu_jofo", u"選手情報"},         {u"menu_move(0)", u"一人　前へ"},
        {u"menu_move(1)", u"一人　後へ"},   {u"menu_move(2)", u"一列　前へ"},     {u"menu_move(3)", u"一列　後へ"},
        {u"menu_game(0)", u"１ゲーム　前へ"}, {u"menu_game(1)", u"１ゲーム　後へ"}, {u"menu_h", u"ヘルプ(&H)"},
    };
    for (const Caption &e : entries)
        EXPECT_EQ(control<QAction>(QString::fromUtf16(e.name))->text(), QString::fromUtf16(e.text));
    // Each entry sits in its menu.
    const std::pair<const char16_t *, const char16_t *> places[] = {
        {u"menu_ok", u"menu_file"},     {u"menu_cancel", u"menu_file"}, {u"menu_clear", u"menu_edit"},
        {u"menu_jofo", u"menu_edit"},   {u"menu_move(2)", u"menu_ido"}, {u"menu_game(1)", u"menu_ido"}};
    for (const auto &[entry, menu] : places)
        EXPECT_TRUE(control<QMenu>(QString::fromUtf16(menu))->actions().contains(control<QAction>(QString::fromUtf16(entry))))
            << QString::fromUtf16(entry).toStdString();
    // Without a navigator (nothing attached) the player records go nowhere.
    EXPECT_FALSE(control<QAction>(u"menu_jofo"_s)->isEnabled());

    control<QAction>(u"menu_game(1)"_s)->trigger();
    EXPECT_EQ(control(u"Txt_GAM"_s)->text(), u"2"_s);
    control<QAction>(u"menu_game(0)"_s)->trigger();
    EXPECT_EQ(control(u"Txt_GAM"_s)->text(), u"1"_s);
    control<QAction>(u"menu_move(1)"_s)->trigger();  // the only player: round to seat 0 with a beep
    EXPECT_EQ(desktop.beeps(), 1);
    type(u"72"_s);
    // After 7 and 2 have been typed, calculating gives a frame total of 7 + 2 = 9.
    control<QAction>(u"menu_keisan"_s)->trigger();
    EXPECT_EQ(score(10), u"9"_s);
    // The Ok is queued before the clear so its confirmation is accepted; the handicap must survive
    // the clear.
    desktop.answerNext(platform::Answer::Ok);
    control<QAction>(u"menu_clear"_s)->trigger();
    EXPECT_EQ(desktop.messages().back().message.text, u"画面のマークを全て消します。\rよろしいですか？"_s);
    EXPECT_EQ(mark(0), empty_slot_text());
    EXPECT_EQ(night.cur_sheet().hcp, 12);
}

// Checks the captions, tooltips and visibility of the controls. The buttons in hidden are present
// but not visible, and are reached through the menus.
TEST_F(Form, controls_carry_their_captions_and_tooltips)
{
    struct Control { const char16_t *name, *text, *tip; };
    const Control controls[] = {
        {u"Cmd_KEISAN", u"計　算 (&C)", u"得点計算をします(Alt+C)"},
        {u"Cmd_Kojin", u"選手情報 (&Info)", u"入力中の選手情報を見ます(Att+I)"},
        {u"Cmd_TOKEI", u"統計へ (&Save)", u"入力を終了し統計処理をします(Alt+E)"},
        {u"Pct_moveSEN(0)", u"", u"上の選手へ (↑)"},
        {u"Pct_moveSEN(1)", u"", u"下の選手へ (↓)"},
        {u"Pct_moveSEN(2)", u"", u"左の選手へ (←)"},
        {u"Pct_moveSEN(3)", u"", u"右の選手へ (→)"},
        {u"Pct_moveGAM(0)", u"", u"前のゲームへ (RollDown)"},
        {u"Pct_moveGAM(1)", u"", u"次のゲームへ (RollUp)"},
        {u"Label1", u"第　　　ｹﾞｰﾑ", u""},
        {u"Label2(0)", u"次の　ゲーム", u""},
        {u"Label2(1)", u"選手", u""},
        {u"Label2(3)", u"HDCP", u""},
        {u"Label2(4)", u"前の　ゲーム", u""},
    };
    for (const Control &c : controls) {
        QWidget *w = control<QWidget>(QString::fromUtf16(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->property("text").toString(), QString::fromUtf16(c.text)) << w->objectName().toStdString();
        EXPECT_EQ(w->toolTip(), QString::fromUtf16(c.tip)) << w->objectName().toStdString();
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    }
    // Without a navigator (nothing attached) the player records go nowhere.
    EXPECT_FALSE(control<QPushButton>(u"Cmd_Kojin"_s)->isEnabled());
    for (const char16_t *box : {u"Txt_junban", u"Txt_SEN", u"Txt_GAM"})
        EXPECT_FALSE(control(QString::fromUtf16(box))->isEnabled());
    // Reached through the menus only.
    const Control hidden[] = {{u"Cmd_CAN(0)", u"マーク全消去", u""}, {u"Cmd_CAN(1)", u"メニューに戻る", u""},
                              {u"Cmd_INFO", u"チェック", u""},      {u"Cmd_Data_IO(0)", u"出力", u""},
                              {u"Cmd_Data_IO(1)", u"入力", u""},    {u"Cmd_Data_IO(2)", u"自動保存", u""}};
    for (const Control &c : hidden) {
        auto *button = control<QPushButton>(QString::fromUtf16(c.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf16(c.text));
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    }

    // A label acts like its picture.
    click(control<QWidget>(u"Label2(0)"_s), {10, 10});
    EXPECT_EQ(control(u"Txt_GAM"_s)->text(), u"2"_s);
    click(control<QWidget>(u"Label2(4)"_s), {10, 10});
    EXPECT_EQ(control(u"Txt_GAM"_s)->text(), u"1"_s);
}

// The bar runs upside down: the upper arrow raises the handicap from 12 to 13, so the total is 9 +
// 13 = 22. A page step adds 10 (13 to 23). The top end is 200 and the bottom end is -100, and a
// step past either end leaves the value where it is.
TEST_F(Form, the_handicap_scroll_bar_runs_from_minus_100_to_200_and_its_upper_arrow_raises_it)
{
    auto *bar = control<QScrollBar>(u"VSc_Hcp"_s);
    type(u"9-"_s);
    click(bar, support::upperArrow(bar));
    EXPECT_EQ(night.cur_sheet().hcp, 13);
    EXPECT_EQ(score(11), u"13"_s);
    EXPECT_EQ(score(0), u"22"_s);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);  // a click above the thumb
    EXPECT_EQ(night.cur_sheet().hcp, 23);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);    // the thumb at the top
    EXPECT_EQ(score(11), u"200"_s);
    click(bar, support::upperArrow(bar));
    EXPECT_EQ(night.cur_sheet().hcp, 200);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);    // at the bottom
    EXPECT_EQ(score(11), u"-100"_s);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(night.cur_sheet().hcp, -100);
    click(bar, support::upperArrow(bar));
    EXPECT_EQ(night.cur_sheet().hcp, -99);
}

// Alt+M is also the mnemonic of menu_ido. The override event must be consumed, toggle the mode
// caption each time, and leave the move menu closed.
TEST_F(Form, alt_m_switches_the_mode_although_the_move_menu_has_it_too)
{
    form.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &form);
    for (const auto *caption : {u" ピン入力 ", u"マーク入力", u" ピン入力 "}) {
        QWidget *target = form.focusWidget() ? form.focusWidget() : &form;
        EXPECT_TRUE(qt_sendShortcutOverrideEvent(target, 0, Qt::Key_M, Qt::AltModifier, u"m"_s));
        EXPECT_EQ(control<QGroupBox>(u"Frame_Mode"_s)->title(), QString::fromUtf16(caption));
    }
    EXPECT_EQ(control<QMenu>(u"menu_ido"_s)->isVisible(), false);
}

TEST_F(Form, help_shows_the_page_of_score_entry)
{
    // The form is given a browser program and a help folder. The last argument passed to the
    // browser must be the path of the score entry page in that folder.
    form.setBrowser(u"browser"_s, dir.path());
    control<QAction>(u"menu_h"_s)->trigger();
    ASSERT_EQ(desktop.commands().size(), 1u);
    EXPECT_EQ(desktop.commands().front().program, u"browser"_s);
    EXPECT_EQ(desktop.commands().front().arguments.last(), QDir(dir.path()).filePath(u"ph_mark.htm"_s));
}

// The position belongs to the screen host (see the screen position tests);
// the screen itself writes only its input mode.
TEST_F(Form, closing_writes_the_mode_but_not_a_position_of_its_own)
{
    // The mode is written under the group "Form"; the check that no main_left key exists is made
    // under the group "form".
    form.close();
    EXPECT_EQ(store.get(u"Form"_s, u"main_mode"_s), u"1"_s);
    EXPECT_FALSE(store.contains(u"form"_s, u"main_left"_s));
}

// Pin pictures of one colour each, in a folder of their own.
struct Pin_form : Form
{
    // Holds the pin pictures. Only p1 and p2 are written, so the third pin state has no picture to
    // load.
    QTemporaryDir pictures;
    config::Settings settings;
    const std::array<QRgb, 3> colours = {qRgb(250, 250, 250), qRgb(255, 220, 16), qRgb(255, 128, 128)};

    void SetUp() override
    {
        Form::SetUp();
        const std::array<QString, 3> names = {u"p1.png"_s, u"p2.png"_s, u"p3.png"_s};
        for (int i = 0; i < 2; ++i) {  // the third picture is missing
            QImage image(25, 25, QImage::Format_RGB32);
            image.fill(colours[size_t(i)]);
            ASSERT_TRUE(image.save(pictures.filePath(names[size_t(i)])));
        }
        settings.pin1_name = names[0];
        settings.pin2_name = names[1];
        settings.pin3_name = names[2];
        // These are the colours the frame diagram is expected to report for the three pin states,
        // in the order checked in clicked_pins_show_their_state_and_ok_enters_the_frame.
        settings.pin1_color = 0x0000FF;
        settings.pin2_color = 0x00FF00;
        settings.pin3_color = 0xFF0000;
        form.usePinSettings(settings, pictures.path());
        // Switches to pin entry, so each Pin_form test starts in pin mode.
        control<QPushButton>(u"Cmd_Mode"_s)->click();
    }
    QToolButton *pin(int i) { return control<QToolButton>(u"Pct_Pin(%1)"_s.arg(i)); }
    // The colour in the middle of a pin's picture; 0 when it has none.
    QRgb picture(int i)
    {
        const QIcon icon = pin(i)->icon();
        // Samples the centre pixel of a 25 by 25 pixmap. qRgb sets full alpha, so no picture
        // colour can equal 0, and 0 marks a missing picture unambiguously.
        return icon.isNull() ? 0 : icon.pixmap(25, 25).toImage().pixel(12, 12);
    }
    // A keypad is judged to be in view if its geometry overlaps the form's rectangle, not by its
    // visibility flag.
    bool in_view(const QString &name) { return form.rect().intersects(control<QWidget>(name)->geometry()); }
};

TEST_F(Pin_form, the_mode_switch_brings_the_pin_keypad_in_and_back_out)
{
    EXPECT_EQ(control<QGroupBox>(u"Frame_Mode"_s)->title(), u" ピン入力 "_s);
    EXPECT_TRUE(in_view(u"pin_keypad"_s));
    EXPECT_FALSE(in_view(u"mark_keypad"_s));
    control<QPushButton>(u"Cmd_Mode"_s)->click();
    EXPECT_EQ(control<QGroupBox>(u"Frame_Mode"_s)->title(), u"マーク入力"_s);
    EXPECT_FALSE(in_view(u"pin_keypad"_s));
    EXPECT_TRUE(in_view(u"mark_keypad"_s));
}

// Pins 0 to 9 stand for pins 1 to 10. The checks below require 6 to 9 on one row, pin 0 nearest
// the front, and pin 0 and pin 4 centred between 6 and 9.
TEST_F(Pin_form, pins_make_a_triangle_with_pin_1_in_front)
{
    auto centre = [this](int i) { return pin(i)->geometry().center(); };
    for (int i : {7, 8, 9})
        EXPECT_EQ(centre(i).y(), centre(6).y());  // 7..10 the back row
    EXPECT_LT(centre(6).y(), centre(3).y());
    EXPECT_LT(centre(3).y(), centre(1).y());
    EXPECT_LT(centre(1).y(), centre(0).y());      // pin 1 nearest the operator
    EXPECT_EQ(centre(0).x(), (centre(6).x() + centre(9).x()) / 2);
    EXPECT_EQ(centre(4).x(), centre(0).x());
    EXPECT_LT(centre(1).x(), centre(2).x());
    EXPECT_EQ(pin(0)->toolTip(), u"１番 (Z)"_s);
    EXPECT_EQ(pin(3)->toolTip(), u"４番 (Ｑ)"_s);
    EXPECT_EQ(pin(9)->toolTip(), u"10番 (4)"_s);
}

TEST_F(Pin_form, keypad_buttons_carry_their_captions_and_tooltips)
{
    struct Button { const char16_t *name, *caption, *tip; };
    const Button buttons[] = {
        {u"cmd_MDS(0)", u"", u"ストライク (X)"},
        {u"cmd_MDS(2)", u"Ｇ", u"ガター (G)"},
        {u"cmd_MDS(3)", u"Ｆ", u"ファウル (F)"},
        {u"cmd_MDS(4)", u"－", u"スルー (- or M)"},
        {u"cmd_MDS(5)", u"Clear", u"ピンをクリアします (C)"},
        {u"Cmd_moveflame(0)", u"", u"左フレームへ (コンマ)"},
        {u"Cmd_moveflame(1)", u"", u"右フレームへ (ドット)"},
        {u"Cmd_moveflame(2)", u"OK", u"ピンからそのフレームの得点を計算します"},
    };
    for (const Button &b : buttons) {
        auto *button = control<QPushButton>(QString::fromUtf16(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf16(b.caption)) << button->objectName().toStdString();
        EXPECT_EQ(button->toolTip(), QString::fromUtf16(b.tip)) << button->objectName().toStdString();
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_FALSE(control<QPushButton>(u"cmd_MDS(0)"_s)->icon().isNull());
    EXPECT_FALSE(control<QPushButton>(u"cmd_MDS(1)"_s)->isVisible());
}

TEST_F(Pin_form, clicked_pins_show_their_state_and_ok_enters_the_frame)
{
    EXPECT_EQ(picture(6), colours[0]);
    // One click puts pin 6 in the second state. Two clicks put pin 9 in the third state, whose
    // picture is missing, so picture(9) reads 0.
    pin(6)->click();
    pin(9)->click();
    pin(9)->click();
    EXPECT_EQ(picture(6), colours[1]);
    EXPECT_EQ(picture(9), 0u);  // the third picture could not be read
    EXPECT_EQ(picture(0), colours[0]);
    auto *frame1 = control<entry::PinDiagram>(u"Pct_flame(0)"_s);
    EXPECT_EQ(frame1->pinColour(0), 0x0000FFu);
    EXPECT_EQ(frame1->pinColour(6), 0x00FF00u);
    EXPECT_EQ(frame1->pinColour(9), 0xFF0000u);
    // OK enters frame 1 from the rack, 8 with the split mark and then a 1, moves the focus to slot
    // 2 and resets the rack for frame 2.
    control<QPushButton>(u"Cmd_moveflame(2)"_s)->click();
    EXPECT_EQ(mark(0), u"8s"_s);  // the 7-10 is a split
    EXPECT_EQ(mark(1), u"１"_s);
    EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(2)"_s);
    EXPECT_EQ(picture(6), colours[0]);  // a fresh rack on frame 2
}

TEST_F(Pin_form, keys_click_pins_and_keypad_buttons)
{
    // The z and 1 keys pick pins 1 and 7. The period enters that rack as 8 and a spare before
    // moving to the next frame, and x enters a strike in slot 2.
    type(u"z1"_s);  // pins 1 and 7 stood
    type(u"."_s);   // on to frame 2: the rack is entered first
    EXPECT_EQ(mark(0), u"８"_s);
    EXPECT_EQ(mark(1), u"／"_s);
    type(u"x"_s);
    EXPECT_EQ(mark(2), u"＊"_s);
    type(u"g-"_s);  // a gutter and a miss, then on to frame 4
    EXPECT_EQ(mark(4), u"Ｇ"_s);
    EXPECT_EQ(mark(5), u"－"_s);
    EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(6)"_s);
    // The comma moves back to frame 3 and c clears both of its slots, leaving the focus on frame
    // 3's first slot.
    type(u",c"_s);  // back to frame 3 and clear it
    EXPECT_EQ(mark(4), empty_slot_text());
    EXPECT_EQ(mark(5), empty_slot_text());
    EXPECT_EQ(form.focusWidget()->objectName(), u"Txt_MARK(4)"_s);
}

} // namespace
