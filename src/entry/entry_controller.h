#pragma once

#include "scoring/mark_texts.h"
#include "scoring/night.h"

#include <QString>
#include <Qt>

#include <array>
#include <cstdint>
#include <functional>

namespace config {
class SettingsStore;
}
namespace platform {
class Desktop;
}

namespace entry {

// A move to another player or game asked for by a key of the entry screen;
// the navigation of the screen carries it out.
struct MoveRequest
{
    enum class Kind { None, Pct_moveSEN, Pct_moveGAM };
    Kind kind = Kind::None;
    // Pct_moveSEN: 0 up, 1 down, 2 left, 3 right; Pct_moveGAM: 0 previous, 1 next.
    int index = 0;

    bool operator==(const MoveRequest &) const = default;
};

// The rules and the shown state of the score entry screen form_main, without
// widgets. It works on the night's sheet on screen (Night::cur_sheet()) and
// on Night::screen (slot texts, split flags, score texts, focused slot), and
// keeps what else the screen shows: the input mode, the frame pictures and
// their small pins, the hidden key label, the player/game boxes.
//
// The input focus: focus(k) is the one way a slot box gets the focus. It runs
// the LostFocus rule of the box that had it and the GotFocus rule of box k,
// as the screen's focus events would; a form forwards a focus change made by
// the user (a mouse click on a box) through focus() too and then moves its own
// focus to focusSlot().
class EntryController
{
public:
    enum class Mode { Mark, Pin };

    static constexpr int picture_count = 12;  // Pct_flame(0..11)
    static constexpr int small_pin_count = 10 * picture_count;  // shp_Pin(0..119)
    static constexpr std::uint32_t grey = 0xE0E0E0;
    static constexpr std::uint32_t white = 0xFFFFFF;
    // How far the keypad not in use is moved to the right, out of view.
    static constexpr int keypad_shift_twips = 4000;

    EntryController(scoring::Night &night, platform::Desktop &desktop,
                    scoring::Mark_texts marks = {});

    scoring::Night &night() { return m_night; }
    platform::Desktop &desktop() { return m_desktop; }
    const scoring::Night &night() const { return m_night; }

    // The mark texts (Spear_mark); the captions of the strike and spare
    // buttons follow them.
    void setMarks(const scoring::Mark_texts &marks) { m_marks = marks; }
    const scoring::Mark_texts &marks() const { return m_marks; }

    // Load of the screen: reads main_mode of section "Form" (default "1"):
    // any value but 1 switches to pin mode when the pin keypad is available.
    // Then the marks of every sheet are reset (INIT). The window position is
    // the form's business.
    void load(const config::SettingsStore &store);
    // Unload: writes main_mode (1 mark mode, 0 pin mode) to section "Form".
    void unload(config::SettingsStore &store) const;

    // Shows the sheet of (cur_sen, cur_game): its stored texts and split
    // flags in the slot boxes, the seat, name and game boxes, the
    // calculation, and the focus on the first empty slot (passing over the
    // emptied second slot after a strike in frames 1..9), or on slot 21 when
    // the sheet is full (which hands it on to slot 0).
    void showSheet();
    // What shows the sheet again after a refused frame-picture click: the
    // screen's New_score; showSheet() until one is set.
    void setNewScore(std::function<void()> new_score) { m_newScore = std::move(new_score); }

    // --- mark keypad
    // Cmd_MARK(code) Click: enters the mark in cur_slot, checks it against the
    // frame and moves the input position on; an impossible ball empties the
    // slot and keeps the position, silently. Every accepted ball reruns the
    // calculation.
    void Cmd_MARK(int code);
    // The split button: toggles the split flag of cur_slot.
    void Cmd_spl();
    // The calculation button.
    void Cmd_KEISAN();
    // cmd_moveflame2(0) one ball back, (1) one ball on.
    void cmd_moveflame2(int index);
    // Pct_flame(i) Click: to the first ball of that frame picture.
    void Pct_flame_Click(int index);
    // The mode switch; does nothing while Cmd_Mode is disabled. Switching to
    // pin mode sets the pin keypad up for the focused ball.
    void Cmd_Mode();

    // --- pin keypad (pin mode)
    // Pct_Pin(i) Click, pin i + 1: cycles its state 0 -> 1 -> 2 -> 0 and
    // updates the patterns of the rack; a rack without a pattern starts as
    // if every pin fell to the first ball. Frame 10 is committed at once.
    void pct_pin(int pin);
    // cmd_MDS(0) strike, (2) gutter, (3) foul, (4) miss, (5) clear; (1) does nothing.
    void cmd_MDS(int index);
    // Cmd_moveflame(0) previous frame, (1) next frame, (2) OK. In pin mode the
    // rack of the current ball is first turned into marks.
    void Cmd_moveflame(int index);
    // Paints every small diagram from the patterns of the sheet on screen.
    void paintSheetDiagrams();
    // Small-diagram colours of the three pin states (&HBBGGRR).
    void setPinColours(std::uint32_t first, std::uint32_t second, std::uint32_t third);
    std::uint32_t pinColour(int state) const;
    static QString pctPinTooltip(int pin);
    static QString cmdMdsCaption(int index);
    static QString cmdMdsTooltip(int index);
    static QString cmdMoveflameTooltip(int index);

    // --- keys; every key is swallowed by the screen
    // A typed character (KeyPress): its code goes to Label3, and in mark mode
    // it is translated into a mark button.
    void keyPress(char16_t ch);
    // A released key (KeyUp). Shift+Left / Shift+Right move by ball here; the
    // plain arrows and Page Up / Page Down come back as a move for the
    // screen's navigation. Other keys and other shift states do nothing.
    MoveRequest keyRelease(int key, Qt::KeyboardModifiers modifiers);

    // --- slot boxes
    void focus(int slot);
    // As focus(), but a slot that already has the focus gets it once more,
    // so that its GotFocus rule runs for the sheet now on screen.
    void focusAgain(int slot);
    void slotClick(int slot);
    int focusSlot() const { return m_focus; }

    // --- what the screen shows besides Night::screen
    Mode mode() const { return m_mode; }
    QString frameModeCaption() const;
    bool cmdModeEnabled() const { return m_pinKeypadAvailable; }
    // Without a pin keypad on screen the controller stays in mark mode.
    void setPinKeypadAvailable(bool available) { m_pinKeypadAvailable = available; }
    // Horizontal offsets of the two keypads from their common place.
    int markKeypadShift() const { return m_mode == Mode::Mark ? 0 : keypad_shift_twips; }
    int pinKeypadShift() const { return m_mode == Mode::Pin ? 0 : keypad_shift_twips; }

    QString cmdMarkCaption(int code) const;
    static QString cmdMarkTooltip(int code);

    QString Label3() const { return m_label3; }
    QString Txt_junban() const { return m_junban; }
    QString Txt_SEN() const { return m_sen; }
    QString Txt_GAM() const { return m_gam; }

    std::uint32_t pctFlameColour(int picture) const;
    bool pctFlameEnabled(int picture) const;
    void setPctFlameEnabled(int picture, bool enabled);
    // shp_Pin(10 * picture + n), pin n + 1 of that picture.
    std::uint32_t shpPinColour(int index) const;
    void setShpPinColour(int index, std::uint32_t colour);
    // Per-pin state of the pin keypad for the rack being edited.
    const std::array<int, 10> &pin_stat() const { return m_pinStat; }

private:
    enum class Check { Refuse, Stay, Advance, GoTo };
    struct Outcome
    {
        Check check;
        int slot = 0;               // for go_to
        bool clearTarget = false;  // empty the slot gone to (as Clear_Mark)
    };

    // The two balls thrown at one set of pins; second is -1 when the rack is
    // a single ball (the fresh rack of slot 20 in frame 10). fl is its picture.
    struct Rack
    {
        int first = -1;
        int second = -1;
        int fl = 0;
        bool valid() const { return first >= 0; }
    };
    Rack rackOf(int slot) const;
    std::int32_t &bits(int slot);
    void emptySlot(int slot);
    void setUpPinKeypad(bool restore_foul);
    void okPart();
    void commitRack(const Rack &rack);
    void paintKeypadPins(int picture);
    void finishExtensionPictures();

    Outcome checkFirstBall(int code);
    Outcome checkSecondBall(int s, int code);
    Outcome checkSlot18(int code);
    Outcome checkSlot19(int code);
    Outcome checkSlot20(int code);

    void gotFocus(int slot);
    void lostFocus(int slot);
    void runFlCheck();
    void calculate();
    void paintSmallPins(int picture, std::uint32_t colour);
    void switchMode();
    void sheetAgain();

    scoring::Night &m_night;
    platform::Desktop &m_desktop;
    scoring::Mark_texts m_marks;
    std::function<void()> m_newScore;

    Mode m_mode = Mode::Mark;
    bool m_pinKeypadAvailable = false;
    int m_focus = -1;  // -1 until a box first gets the focus
    QString m_label3;
    QString m_junban;
    QString m_sen;
    QString m_gam;
    std::array<std::uint32_t, picture_count> m_flameColour{};
    std::array<bool, picture_count> m_flameEnabled{};
    std::array<std::uint32_t, small_pin_count> m_shpPinColour{};
    std::array<int, 10> m_pinStat{};
    std::array<std::uint32_t, 3> m_pinColours{0xFFFFFF, 0x10DDFF, 0x8090FF};
};

} // namespace entry
