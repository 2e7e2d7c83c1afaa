/*
 * Turns keypad buttons, keys and pin clicks into marks on the night's current score sheet, and
 * keeps the entry screen's shown state in step with that sheet: mark texts, picture colours, pin
 * colours and focus. Two input modes share one path. In mark mode each key or button goes to
 * Cmd_MARK, which writes the code into the current slot and then uses the frame rules to refuse
 * it, stay or move the focus. In pin mode, pin clicks build per-rack standing-pin bit patterns in
 * pin_bits, and okPart and commitRack turn a finished rack into the same Cmd_MARK calls. Focus
 * changes go through focus(), which writes back the old slot's text and reruns the night's frame
 * check, and calculate() rescores the sheet after each change.
 */
#include "entry/entry_controller.h"

#include "config/settings_store.h"
#include "entry/mark_key.h"
#include "platform/desktop.h"
#include "scoring/pin_diagrams.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace scoring;

namespace entry {

namespace {

// Casts an int slot or index to the std::array subscript type; it does no range check of its own.
constexpr std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// Two balls of one rack whose codes add up to 10 .. 18 knock down ten pins or
// more as counts: ten must be entered as the spare mark, more cannot happen.
// A miss, foul or empty first ball has a code of 19 or more, so it never
// makes a count impossible.
bool tooMany(int code, int before)
{
    // Example: a first ball of 4 and a second of 6 give 10 and are refused, because that rack must
    // be entered as a spare; 4 then 5 gives 9 and is accepted.
    const int sum = code + before;
    return sum >= 10 && sum <= 18;
}

// The settings section and key that remember the input mode between runs: "1" is mark mode and "0"
// pin mode.
const QString form_section = u"Form"_s;
const QString mode_key = u"main_mode"_s;

} // namespace

EntryController::EntryController(Night &night, platform::Desktop &desktop, Mark_texts marks)
    : m_night(night), m_desktop(desktop), m_marks(std::move(marks))
{
    m_flameColour.fill(grey);
    m_flameEnabled.fill(true);
    m_shpPinColour.fill(grey);
}

// ---------------------------------------------------------------- life cycle

void EntryController::load(const config::SettingsStore &store)
{
    bool ok = false;
    // Any stored value other than 1, including a missing or unreadable one, switches to pin mode,
    // but only when the pin keypad exists and the controller is still in mark mode.
    const int stored = store.get(form_section, mode_key, u"1"_s).trimmed().toInt(&ok);
    if (!(ok && stored == 1) && m_pinKeypadAvailable && m_mode == Mode::Mark)
        switchMode();
    m_night.INIT();
}

void EntryController::unload(config::SettingsStore &store) const
{
    // Writes the same "1"/"0" values that load() reads back.
    store.set(form_section, mode_key, m_mode == Mode::Mark ? u"1"_s : u"0"_s);
}

void EntryController::showSheet()
{
    if (!m_night.has_sheet())
        return;
    Score_rec &s = m_night.cur_sheet();
    // Copies each slot's stored text, cut to two characters, and its split flag into the screen
    // state.
    for (int k = last_ball_slot; k >= 0; --k) {
        m_night.screen.Txt_MARK[at(k)] = s.mark_txt[at(k)].left(2);
        m_night.screen.split[at(k)] = s.mark_kind[at(k)] == kind_split;
    }
    // Order, player and game are shown 1-based. The name comes from the night's list, or from the
    // sheet itself when cur_sen is past the end of that list.
    m_junban = QString::number(m_night.cur_sen + 1);
    m_sen = m_night.cur_sen < m_night.sen_name.size() ? m_night.sen_name.at(m_night.cur_sen)
                                                     : s.sen_name;
    m_gam = QString::number(m_night.cur_game + 1);
    calculate();
    paintSheetDiagrams();

    // The input position: the first empty slot, not counting the second slot
    // of a strike frame.
    int target = park_slot;
    for (int k = 0; k <= last_ball_slot; ++k) {
        if (s.mark_cd[at(k)] != code_empty)
            continue;
        // Slots 0..17 pair up as frames 1..9, with the first ball on the even slot. For example,
        // slot 5 is skipped when slot 4 holds a strike. Frame 10's slots 18..20 are never skipped.
        if (k < 18 && k % 2 == 1 && s.mark_cd[at(k - 1)] == code_strike)
            continue;
        target = k;
        break;
    }
    // When no slot is empty, target stays at park_slot and next_slot is left alone. Focusing the
    // parking slot then moves the input on to slot 0 in gotFocus.
    if (target < park_slot)
        m_night.next_slot = target;
    // focusAgain reruns gotFocus even when the target already has focus, so the frame check and
    // pictures follow the newly shown sheet.
    focusAgain(target);
}

void EntryController::sheetAgain()
{
    // A score callback, when one is set, replaces the plain redisplay.
    if (m_newScore)
        m_newScore();
    else
        showSheet();
}

// ---------------------------------------------------------------- mark keypad

void EntryController::Cmd_MARK(int code)
{
    // Ignored without a sheet or for a code that is not a mark.
    if (!m_night.has_sheet() || !is_mark_code(code))
        return;
    const int s = m_night.cur_slot;
    if (s < 0 || s > park_slot)
        return;
    Score_rec &sheet = m_night.cur_sheet();
    const Rack entered = rackOf(s);

    // Text, code and kind are written before the checks, so the check functions see the new code
    // in slot s. A refused mark is undone afterwards.
    m_night.screen.Txt_MARK[at(s)] = m_marks.caption(code).left(2);
    sheet.mark_cd[at(s)] = static_cast<std::uint8_t>(code);
    // A foul on the second or third ball of frame 10 keeps its kind.
    if (!((s == 19 || s == 20) && sheet.mark_kind[at(s)] == kind_foul))
        sheet.mark_kind[at(s)] = kind_plain;
    // Advance focuses this incremented next_slot; GoTo names its own slot instead.
    m_night.next_slot += 1;

    if (s == park_slot)
        return;  // the parking slot takes whatever it gets and nothing follows

    Outcome outcome{Check::Refuse};
    // Even slots up to 16 are first balls of frames 1..9 and odd slots up to 17 are their second
    // balls. Slots 18, 19 and 20 each follow their own frame 10 rules.
    if (s <= 16 && s % 2 == 0)
        outcome = checkFirstBall(code);
    else if (s <= 17)
        outcome = checkSecondBall(s, code);
    else if (s == 18)
        outcome = checkSlot18(code);
    else if (s == 19)
        outcome = checkSlot19(code);
    else
        outcome = checkSlot20(code);

    switch (outcome.check) {
    case Check::Refuse:
        m_night.screen.Txt_MARK[at(s)].clear();
        focus(s);
        m_night.Clear_Mark();
        // The slot is empty again: the scores must not count what was there.
        calculate();
        return;
    case Check::Stay:
        break;
    case Check::Advance:
        focus(m_night.next_slot);
        break;
    case Check::GoTo:
        focus(outcome.slot);
        break;
    }
    // Only checkSlot19 sets clearTarget: after a strike in 18, slot 20 is cleared once the focus
    // has really landed there.
    if (outcome.clearTarget && m_night.cur_slot == outcome.slot)
        m_night.Clear_Mark();

    // entered was taken before the mark was written, so it still names the rack slot s belonged
    // to.
    if (m_mode == Mode::Mark && entered.valid()) {
        // A mark carries no pin pattern: the diagram of the rack the ball
        // belongs to goes grey (not the rack the input moved on to, whose
        // pattern is still right). A strike keeps its pattern: nothing stands.
        runFlCheck();
        paintSmallPins(entered.fl, grey);
        sheet.pin_bits[at(entered.first)] = no_pattern;
        if (entered.second >= 0)
            sheet.pin_bits[at(entered.second)] = no_pattern;
        // A pattern of 0 means no pin is left standing.
        if (code == code_strike)
            sheet.pin_bits[at(s)] = 0;
    }
    calculate();
}

// Handles the first ball of frames 1..9. A strike empties the partner slot and jumps over it; for
// example, a strike in slot 4 clears slot 5 and goes to slot 6. Miss, spare and empty cannot be a
// first ball. Gutter, foul and counts advance.
EntryController::Outcome EntryController::checkFirstBall(int code)
{
    const int s = m_night.cur_slot;
    Score_rec &sheet = m_night.cur_sheet();
    if (code == code_strike) {
        sheet.pin_bits[at(s)] = 0;
        m_night.screen.Txt_MARK[at(s + 1)] = empty_slot_text();
        sheet.mark_cd[at(s + 1)] = code_empty;
        return {Check::GoTo, s + 2};
    }
    if (code == code_miss || code == code_spare || code == code_empty)
        return {Check::Refuse};
    return {Check::Advance};
}

EntryController::Outcome EntryController::checkSecondBall(int s, int code)
{
    // p is the code of this frame's first ball.
    const int p = m_night.cur_sheet().mark_cd[at(s - 1)];
    // Nothing stands after a strike: the frame has no second ball.
    if (p == code_strike)
        return {Check::Refuse};
    if (code == code_gutter || code == code_strike || code == code_empty)
        return {Check::Refuse};
    // A spare closes the frame, and the input goes to the next frame's first slot.
    if (code == code_spare)
        return {Check::GoTo, s + 1};
    if (code == code_miss || code == code_foul)
        return {Check::Advance};
    // Example: 7 then 2 advances; 7 then 3 is refused, because it must be entered as a spare.
    return tooMany(code, p) ? Outcome{Check::Refuse} : Outcome{Check::Advance};
}

// Slot 18 follows the first-ball rules, but every accepted ball goes on to slot 19, because frame
// 10 has no skipped slot.
EntryController::Outcome EntryController::checkSlot18(int code)
{
    if (code == code_strike) {
        m_night.cur_sheet().pin_bits[18] = 0;
        return {Check::GoTo, 19};
    }
    if (code == code_miss || code == code_spare || code == code_empty)
        return {Check::Refuse};
    return {Check::GoTo, 19};
}

// Slot 19 depends on slot 18. After a strike it is the first ball of a fresh rack. Otherwise it is
// the second ball of 18's rack: a spare goes to 20, a foul advances, and a count that leaves the
// frame open stays put after emptying slot 20.
EntryController::Outcome EntryController::checkSlot19(int code)
{
    Score_rec &sheet = m_night.cur_sheet();
    const int first = sheet.mark_cd[18];
    if (first == code_strike) {
        if (code == code_strike) {
            sheet.pin_bits[19] = 0;
            return {Check::GoTo, 20};
        }
        if (code == code_miss || code == code_spare || code == code_empty)
            return {Check::Refuse};
        return {Check::GoTo, 20, true};  // the third ball starts afresh
    }
    if (code == code_spare)
        return {Check::GoTo, 20};
    if (code == code_gutter || code == code_strike || code == code_empty)
        return {Check::Refuse};
    if (code == code_foul)
        return {Check::Advance};
    if (tooMany(code, first))
        return {Check::Refuse};
    // Frame 10 is open: it has no third ball.
    sheet.mark_cd[20] = code_empty;
    m_night.screen.Txt_MARK[20] = empty_slot_text();
    return {Check::Stay};
}

// There are three cases. After two strikes, slot 20 is a fresh first ball. After a strike and a
// non-strike it is the second ball of the 19-20 rack. After a spare it is a fresh first ball.
// Every other case is refused.
EntryController::Outcome EntryController::checkSlot20(int code)
{
    Score_rec &sheet = m_night.cur_sheet();
    const int first = sheet.mark_cd[18];
    const int second = sheet.mark_cd[19];
    if (first == code_strike && second == code_strike) {
        if (code == code_miss || code == code_spare || code == code_empty)
            return {Check::Refuse};
        if (code == code_strike)
            sheet.pin_bits[20] = 0;
        return {Check::Stay};
    }
    if (first == code_strike) {
        if (code == code_gutter || code == code_strike || code == code_empty)
            return {Check::Refuse};
        if (code == code_spare) {
            // A spare stores the rest of the rack as its count; for example, pin_cnt[19] of 3
            // gives 7.
            sheet.pin_cnt[20] = static_cast<std::uint8_t>(10 - sheet.pin_cnt[19]);
            return {Check::Stay};
        }
        return tooMany(code, second) ? Outcome{Check::Refuse} : Outcome{Check::Stay};
    }
    if (second == code_spare) {
        if (code == code_miss || code == code_spare || code == code_empty)
            return {Check::Refuse};
        if (code == code_strike)
            sheet.pin_bits[20] = 0;
        return {Check::Stay};
    }
    return {Check::Refuse};  // an open frame 10 has no third ball
}

void EntryController::Cmd_spl()
{
    m_night.Cmd_spl();
}

void EntryController::Cmd_KEISAN()
{
    calculate();
}

// Index 0 moves left and 1 moves right, kept within 0..last_ball_slot. Only next_slot moves before
// the focus follows it.
void EntryController::cmd_moveflame2(int index)
{
    if (index == 0)
        m_night.next_slot = std::max(m_night.next_slot - 1, 0);
    else if (index == 1)
        m_night.next_slot = std::min(m_night.next_slot + 1, last_ball_slot);
    else
        return;
    focus(m_night.next_slot);
}

// Pictures 0..9 go to their frame's first slot. Picture 10 goes to slot 19 after a strike in 18,
// otherwise to slot 20. Picture 11 is only reachable after strikes in both 18 and 19; otherwise it
// beeps and redisplays the sheet. Clicks on disabled pictures are ignored.
void EntryController::Pct_flame_Click(int index)
{
    if (!m_night.has_sheet())
        return;
    if (index >= 0 && index < picture_count && !m_flameEnabled[at(index)])
        return;
    const Score_rec &s = m_night.cur_sheet();
    if (index >= 0 && index <= 9) {
        m_night.cur_slot = 2 * index;
    } else if (index == 10) {
        m_night.cur_slot = s.mark_cd[18] == code_strike ? 19 : 20;
    } else if (index == 11) {
        if (s.mark_cd[18] != code_strike || s.mark_cd[19] != code_strike) {
            m_desktop.beep();
            sheetAgain();
            return;
        }
        m_night.cur_slot = 20;
    } else {
        m_desktop.message(u"error pct_flame 12"_s);
        sheetAgain();
        return;
    }
    m_night.fl = index;
    const int target = m_night.cur_slot;
    // focus() does nothing when the slot already has focus, so the night is told of the slot
    // directly in that case.
    if (target == m_focus)
        m_night.set_focus(target);
    focus(target);
}

void EntryController::Cmd_Mode()
{
    if (!cmdModeEnabled())
        return;
    switchMode();
}

void EntryController::switchMode()
{
    m_mode = m_mode == Mode::Mark ? Mode::Pin : Mode::Mark;
    // Switching into pin mode loads the keypad only while a ball slot has focus. Here the keypad
    // does not restore a foul.
    if (m_mode == Mode::Pin && m_night.has_sheet() && m_focus >= 0 && m_focus <= last_ball_slot)
        setUpPinKeypad(false);
}

QString EntryController::frameModeCaption() const
{
    return m_mode == Mode::Mark ? u"マーク入力"_s : u" ピン入力 "_s;
}

// ---------------------------------------------------------------- keys

void EntryController::keyPress(char16_t ch)
{
    // Shows the numeric code of the key pressed.
    m_label3 = QString::number(int(ch));
    if (m_mode == Mode::Pin) {
        // Key i selects pin i. Only ASCII letters are upper-cased, so 'q' selects pin 3, which its
        // tooltip shows as pin 4.
        static constexpr char16_t pin_keys[] = u"ZASQWE1234";
        const char16_t upper = (ch >= u'a' && ch <= u'z') ? char16_t(ch - u'a' + u'A') : ch;
        for (int i = 0; i < 10; ++i) {
            if (pin_keys[i] == upper) {
                pct_pin(i);
                return;
            }
        }
        // The other pin-mode keys map onto cmd_MDS indices (X and * strike, G gutter, F foul, -
        // and M miss, C clear) and onto frame moves for comma and period.
        switch (upper) {
        case u'X':
        case u'*':
            cmd_MDS(0);
            break;
        case u'G':
            cmd_MDS(2);
            break;
        case u'F':
            cmd_MDS(3);
            break;
        case u'-':
        case u'M':
            cmd_MDS(4);
            break;
        case u'C':
            cmd_MDS(5);
            break;
        case u',':
            Cmd_moveflame(0);
            break;
        case u'.':
            Cmd_moveflame(1);
            break;
        default:
            break;
        }
        return;
    }
    // In mark mode translateMarkKey decides whether the key is a mark, the split toggle or
    // nothing.
    const MarkKey key = translateMarkKey(ch);
    if (key.action == MarkKey::Action::Mark)
        Cmd_MARK(key.code);
    else if (key.action == MarkKey::Action::Split)
        Cmd_spl();
}

// Returns a move request for the caller to carry out. PageUp and PageDown change the game, and the
// arrow keys change the player. An empty request means nothing to do.
MoveRequest EntryController::keyRelease(int key, Qt::KeyboardModifiers modifiers)
{
    // Keys of the number block come with the keypad flag; they count the same.
    modifiers &= ~Qt::KeypadModifier;
    using K = MoveRequest::Kind;
    if (modifiers == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_PageUp:
            return {K::Pct_moveGAM, 1};
        case Qt::Key_PageDown:
            return {K::Pct_moveGAM, 0};
        case Qt::Key_Up:
            return {K::Pct_moveSEN, 0};
        case Qt::Key_Down:
            return {K::Pct_moveSEN, 1};
        case Qt::Key_Left:
            return {K::Pct_moveSEN, 2};
        case Qt::Key_Right:
            return {K::Pct_moveSEN, 3};
        default:
            return {};
        }
    }
    if (modifiers == Qt::ShiftModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        // In pin mode these keys belong to the pin keypad's frame moves.
        if (m_mode == Mode::Mark)
            cmd_moveflame2(key == Qt::Key_Left ? 0 : 1);
        else
            Cmd_moveflame(key == Qt::Key_Left ? 0 : 1);
    }
    return {};
}

// ---------------------------------------------------------------- slot boxes

void EntryController::focus(int slot)
{
    // Out-of-range slots and refocusing the same slot are ignored, so lostFocus and gotFocus run
    // only on a real change.
    if (slot < 0 || slot > park_slot)
        return;
    if (slot == m_focus)
        return;
    const int old = m_focus;
    m_focus = slot;
    // A negative old focus means no slot had focus yet.
    if (old >= 0)
        lostFocus(old);
    gotFocus(slot);
}

void EntryController::focusAgain(int slot)
{
    if (slot == m_focus && slot >= 0 && slot <= park_slot)
        gotFocus(slot);
    else
        focus(slot);
}

void EntryController::gotFocus(int slot)
{
    // The night learns of the slot first. The parking slot then passes the focus on to slot 0.
    m_night.set_focus(slot);
    if (slot == park_slot) {
        focus(0);
        return;
    }
    // Pin states are reset before the frame check, which may move the focus elsewhere by a nested
    // focus() call.
    m_pinStat.fill(0);
    runFlCheck();
    if (m_focus != slot)
        return;  // fl_check sent the focus elsewhere; that box painted the pictures
    m_flameColour.fill(grey);
    // Only the current frame's picture is painted white; all the others are grey.
    if (m_night.fl >= 0 && m_night.fl < picture_count)
        m_flameColour[at(m_night.fl)] = white;
    if (m_mode == Mode::Pin && slot <= last_ball_slot)
        setUpPinKeypad(true);
}

void EntryController::lostFocus(int slot)
{
    if (!m_night.has_sheet())
        return;
    const Score_rec &s = m_night.cur_sheet();
    // On leaving a slot, its full text is rebuilt from code and kind, replacing the two-character
    // text shown while typing.
    m_night.screen.Txt_MARK[at(slot)] = m_marks.slot_text(s.mark_cd[at(slot)], s.mark_kind[at(slot)]);
}

void EntryController::slotClick(int slot)
{
    // A click sets next_slot only for slots 0..19.
    if (slot >= 0 && slot < 20)
        m_night.next_slot = slot;
}

void EntryController::runFlCheck()
{
    // focus_back moves the input to the slot the night chose; an error only shows the night's
    // message.
    switch (m_night.fl_check()) {
    case Fl_status::ok:
        break;
    case Fl_status::focus_back:
        focus(m_night.screen.focus_slot);
        break;
    case Fl_status::error:
        m_desktop.message(Night::fl_check_error_text());
        break;
    }
}

void EntryController::calculate()
{
    if (m_night.Cmd_KEISAN(m_marks) == Calc_result::split_emptied) {
        // The calculation put the focus back on the current slot.
        const int slot = m_night.screen.focus_slot;
        if (slot != m_focus)
            focus(slot);
    }
}

// ---------------------------------------------------------------- shown state

QString EntryController::cmdMarkCaption(int code) const
{
    return m_marks.caption(code);
}

// Each tooltip names the mark and the keys that enter it.
QString EntryController::cmdMarkTooltip(int code)
{
    switch (code) {
    case code_gutter:
        return u"ガター (G or 0)"_s;
    case code_strike:
        return u"ストライク (*)"_s;
    case code_miss:
        return u"スルー (- or 0)"_s;
    case code_spare:
        return u"スペア (/ or P)"_s;
    case code_foul:
        return u"ファウル (F or ピリオド)"_s;
    default:
        return QString();
    }
}

std::uint32_t EntryController::pctFlameColour(int picture) const
{
    // An out-of-range picture reads as grey.
    return picture >= 0 && picture < picture_count ? m_flameColour[at(picture)] : grey;
}

bool EntryController::pctFlameEnabled(int picture) const
{
    return picture >= 0 && picture < picture_count && m_flameEnabled[at(picture)];
}

void EntryController::setPctFlameEnabled(int picture, bool enabled)
{
    if (picture >= 0 && picture < picture_count)
        m_flameEnabled[at(picture)] = enabled;
}

std::uint32_t EntryController::shpPinColour(int index) const
{
    return index >= 0 && index < small_pin_count ? m_shpPinColour[at(index)] : grey;
}

void EntryController::setShpPinColour(int index, std::uint32_t colour)
{
    if (index >= 0 && index < small_pin_count)
        m_shpPinColour[at(index)] = colour;
}

// Each picture owns ten small pins at 10*picture .. 10*picture+9; for example, picture 11 uses
// 110..119.
void EntryController::paintSmallPins(int picture, std::uint32_t colour)
{
    for (int n = 0; n < 10; ++n)
        setShpPinColour(10 * picture + n, colour);
}

// ---------------------------------------------------------------- pin keypad

namespace {

// Counts the set bits among the low ten, one bit per standing pin. For example, 0b101 gives 2.
int standing(std::int32_t pattern)
{
    int n = 0;
    for (int i = 0; i < 10; ++i)
        n += (pattern >> i) & 1;
    return n;
}

} // namespace

// Maps a slot to its rack: first slot, second slot (-1 for a single ball) and picture. For
// example, slot 7 gives {6, 7, 3}. In frame 10, an open rack is {18, 19, 9}, a strike in 18 makes
// {19, 20, 10}, and a further strike makes slot 20 alone picture 11. Slot 20 of an open frame 10
// gives an invalid rack.
EntryController::Rack EntryController::rackOf(int slot) const
{
    if (!m_night.has_sheet())
        return {};
    const Score_rec &s = m_night.cur_sheet();
    const bool strike18 = s.mark_cd[18] == code_strike;
    if (slot >= 0 && slot < 18) {
        const int first = slot - slot % 2;
        return {first, first + 1, first / 2};
    }
    if (slot == 18 || (slot == 19 && !strike18))
        return {18, 19, 9};
    if (slot == 19)
        return {19, 20, 10};
    if (slot == 20) {
        if (strike18 && s.mark_cd[19] == code_strike)
            return {20, -1, 11};
        if (strike18)
            return {19, 20, 10};
        if (s.mark_cd[19] == code_spare)
            return {20, -1, 10};
    }
    return {};
}

// A writable reference into the current sheet's patterns; callers make sure there is a sheet.
std::int32_t &EntryController::bits(int slot)
{
    return m_night.cur_sheet().pin_bits[at(slot)];
}

// Resets text, split flag, code, kind and count on both screen and sheet. pin_bits is left for the
// caller to set.
void EntryController::emptySlot(int slot)
{
    Score_rec &s = m_night.cur_sheet();
    m_night.screen.Txt_MARK[at(slot)] = empty_slot_text();
    m_night.screen.split[at(slot)] = false;
    s.mark_txt[at(slot)] = empty_slot_text();
    s.mark_cd[at(slot)] = code_empty;
    s.mark_kind[at(slot)] = kind_not_set;
    s.pin_cnt[at(slot)] = 0;
}

// Colours for pin state 0 (fell to the first ball), 1 (standing after the first ball) and 2 (still
// standing after the second).
void EntryController::setPinColours(std::uint32_t first, std::uint32_t second, std::uint32_t third)
{
    m_pinColours = {first, second, third};
}

std::uint32_t EntryController::pinColour(int state) const
{
    return state >= 0 && state < 3 ? m_pinColours[at(state)] : grey;
}

void EntryController::paintKeypadPins(int picture)
{
    for (int n = 0; n < 10; ++n)
        setShpPinColour(10 * picture + n, pinColour(m_pinStat[at(n)]));
}

// Repaints every picture from the sheet's ball patterns through entryPinDiagrams, which gives a
// pin state for each pin of each picture.
void EntryController::paintSheetDiagrams()
{
    m_shpPinColour.fill(grey);
    if (!m_night.has_sheet())
        return;
    const PinDiagrams diagrams = entryPinDiagrams(ballPatternsOf(m_night.cur_sheet()));
    for (int p = 0; p < picture_count; ++p)
        for (int n = 0; n < 10; ++n)
            setShpPinColour(10 * p + n, pinColour(int(diagrams[at(p)][at(n)])));
}

// Loads the pin states of the current slot's rack from its bit patterns and paints them on the
// keypad.
void EntryController::setUpPinKeypad(bool restore_foul)
{
    m_pinStat.fill(0);
    const int slot = m_night.cur_slot;
    const Rack r = rackOf(slot);
    if (!r.valid())
        return;
    Score_rec &s = m_night.cur_sheet();
    const std::int32_t first = bits(r.first);
    const std::int32_t second = r.second >= 0 ? bits(r.second) : no_pattern;
    // Values below no_pattern are reported as an error; no_pattern itself means the rack has no
    // pattern yet.
    if (first < no_pattern || second < no_pattern) {
        m_desktop.message(u"error"_s);
        return;
    }
    // Without a first pattern the picture goes grey, and with restore_foul the second slot also
    // loses its pattern.
    if (first == no_pattern) {
        if (r.second >= 0 && restore_foul)
            bits(r.second) = no_pattern;
        paintSmallPins(r.fl, grey);
        return;
    }
    for (int n = 0; n < 10; ++n)
        m_pinStat[at(n)] = (first >> n) & 1;
    // Pins standing after the second ball become state 2, unless the first ball was a strike.
    if (s.mark_cd[at(r.first)] != code_strike && second >= 0) {
        for (int n = 0; n < 10; ++n)
            if ((second >> n) & 1)
                m_pinStat[at(n)] = 2;
    }
    // A foul on the last ball of frame 10 that the first ball of its rack
    // emptied again comes back: its kind is kept.
    if (restore_foul && s.mark_kind[20] == kind_foul && s.mark_cd[20] == code_empty) {
        const bool strike_rack = r.first == 19 && slot == 19 && s.mark_cd[19] != code_strike;
        const bool fresh_rack = r.first == 20 && r.fl == 11;
        if (strike_rack || fresh_rack) {
            s.mark_cd[20] = code_foul;
            m_night.screen.Txt_MARK[20] = m_marks.caption(code_foul).left(2);
            // A fresh rack's foul leaves every pin standing (state 1). In the 19-20 rack, pins
            // standing after the first ball move to state 2; for example, states {0,1,1} become
            // {0,2,2}.
            for (int &st : m_pinStat)
                st = fresh_rack ? 1 : (st == 1 ? 2 : st);
        }
    }
    paintKeypadPins(r.fl);
}

// Cycles one pin through states 0, 1 and 2 and mirrors each state into the rack's patterns: 1 sets
// the bit in the first pattern, 2 also sets it in the second, and 0 clears both. For example, pin
// 3 uses bit 8.
void EntryController::pct_pin(int pin)
{
    if (!m_night.has_sheet() || pin < 0 || pin > 9)
        return;
    if (m_night.fl_check() == Fl_status::error) {
        m_desktop.message(Night::fl_check_error_text());
        return;
    }
    if (m_night.screen.focus_slot != m_focus)
        focus(m_night.screen.focus_slot);
    const int slot = m_night.cur_slot;
    const Rack r = rackOf(slot);
    if (!r.valid()) {
        m_desktop.message(bits(20) == no_pattern ? u"Error Pct_Pin 1001"_s : u"Error Pct_Pin 1002"_s);
        return;
    }
    if (bits(r.first) == no_pattern || (r.second >= 0 && bits(r.second) == no_pattern)) {
        // A new rack: every pin fell to the first ball until clicked.
        bits(r.first) = 0;
        emptySlot(r.first);
        if (r.second >= 0) {
            bits(r.second) = 0;
            emptySlot(r.second);
        }
        m_pinStat.fill(0);
        paintSmallPins(r.fl, pinColour(0));
    }
    const std::int32_t bit = 1 << pin;
    int &state = m_pinStat[at(pin)];
    switch (state) {
    case 0:
        state = 1;
        bits(r.first) |= bit;
        break;
    case 1:
        if (r.second < 0)
            return;  // a single ball: a pin cannot stand after a second one
        state = 2;
        bits(r.second) |= bit;
        break;
    default:
        state = 0;
        bits(r.first) &= ~bit;
        if (r.second >= 0)
            bits(r.second) &= ~bit;
        break;
    }
    setShpPinColour(10 * r.fl + pin, pinColour(state));
    // In frame 10 each click commits the rack at once.
    if (slot == 19 || slot == 20)
        Cmd_moveflame(2);
}

// Enters a rack's patterns as marks: first the first ball, then the second, each through Cmd_MARK
// and its frame rules.
void EntryController::commitRack(const Rack &r)
{
    Score_rec &s = m_night.cur_sheet();
    // What the second ball held before the first is entered again (entering
    // the first ball of the rack after a strike in 18 empties slot 20).
    const bool second_foul = r.second >= 0
        && (s.mark_cd[at(r.second)] == code_foul
            || (r.second == 20 && s.mark_kind[20] == kind_foul && s.mark_cd[20] == code_empty));

    focus(r.first);
    const std::int32_t first = bits(r.first);
    // A foul with all pins standing stays a foul. Otherwise the count is 10 minus the standing
    // pins; for example, 3 standing gives 7, and 0 standing gives a strike, which ends the rack.
    if (s.mark_cd[at(r.first)] == code_foul && first == all_pins) {
        Cmd_MARK(code_foul);
    } else {
        if (s.mark_cd[at(r.first)] == code_foul)
            s.mark_kind[at(r.first)] = kind_plain;
        m_night.split_check();
        const int count = 10 - standing(first);
        Cmd_MARK(count == 10 ? code_strike : count);
        if (count == 10)
            return;
    }
    if (r.second < 0 || s.mark_cd[at(r.first)] == code_empty)
        return;  // a single ball, or the first ball was refused

    if (m_focus != r.second)
        focus(r.second);
    const std::int32_t second = bits(r.second);
    // The second ball is entered only when it has a pattern and the first mark left the input on
    // its slot.
    if (second != no_pattern && m_night.cur_slot == r.second) {
        // A second-ball foul where no further pin fell stays a foul.
        if (second_foul && second == first) {
            Cmd_MARK(code_foul);
        } else {
            // A foul where pins fell is dropped and the ball counted.
            s.mark_kind[at(r.second)] = kind_plain;
            // fell counts the pins standing after the first ball but not after the second. For
            // example, with 3 standing and then 1, fell is 2; with 0 it is a miss, and with all 3
            // it is a spare.
            const int fell = standing(first & ~second);
            Cmd_MARK(fell == 0 ? code_miss : fell == standing(first) ? code_spare : fell);
        }
    }
    if (r.first == 18 && s.mark_cd[18] != code_strike && s.mark_cd[19] != code_spare) {
        // An open frame 10 has no third ball.
        emptySlot(20);
        bits(20) = no_pattern;
        calculate();
    }
}

void EntryController::finishExtensionPictures()
{
    // Picture 10 is enabled once fl_score[10] reaches 10, and picture 11 once it reaches 20.
    const int total = m_night.cur_sheet().fl_score[10];
    setPctFlameEnabled(10, total >= 10);
    setPctFlameEnabled(11, total >= 20);
}

// Commits the current rack from its pin patterns after the frame check. A slot without a pattern
// commits nothing and drops the second slot's pattern too.
void EntryController::okPart()
{
    if (!m_night.has_sheet())
        return;
    if (m_night.fl_check() == Fl_status::error) {
        m_desktop.message(Night::fl_check_error_text());
        return;
    }
    if (m_night.screen.focus_slot != m_focus)
        focus(m_night.screen.focus_slot);
    const int slot = m_night.cur_slot;
    const Rack r = rackOf(slot);
    if (!r.valid())
        return;
    if (bits(slot) == no_pattern) {
        if (r.second >= 0)
            bits(r.second) = no_pattern;
        return;
    }
    commitRack(r);
    finishExtensionPictures();
}

// Index 2 commits the rack, in pin mode only. Indices 0 and 1 commit in pin mode and then move to
// a neighbouring frame's first slot. For example, from slot 7 left goes to 4 and right to 8; from
// 18 left goes to 16 and right to 19; from 19 or 20 right goes to 20.
void EntryController::Cmd_moveflame(int index)
{
    if (!m_night.has_sheet() || index < 0 || index > 2)
        return;
    if (index == 2) {
        if (m_mode != Mode::Pin)
            return;
        okPart();
        if (m_focus == 20)
            setUpPinKeypad(true);  // redraw the keypad for the ball now shown
        return;
    }
    // Capped at last_ball_slot, so the parking slot counts as the last ball slot.
    const int from = std::min(m_night.cur_slot, last_ball_slot);
    if (m_mode == Mode::Pin)
        okPart();
    int target = 0;
    // From slot 0 or 1, left stays on slot 0: max(-2, 0) is 0.
    if (index == 0)
        target = from < 18 ? std::max(from - from % 2 - 2, 0) : 16;
    else
        target = from < 18 ? from - from % 2 + 2 : (from == 18 ? 19 : 20);
    focus(target);
}

void EntryController::cmd_MDS(int index)
{
    // Index 1 has no action and is ignored like out-of-range indices.
    if (!m_night.has_sheet() || index < 0 || index > 5 || index == 1)
        return;
    if (m_night.fl_check() == Fl_status::error) {
        m_desktop.message(Night::fl_check_error_text());
        return;
    }
    if (m_night.screen.focus_slot != m_focus)
        focus(m_night.screen.focus_slot);
    Score_rec &s = m_night.cur_sheet();
    const int slot = m_night.cur_slot;
    const Rack r = rackOf(slot);
    if (!r.valid())
        return;
    const bool strike18 = s.mark_cd[18] == code_strike;
    const bool spare19 = !strike18 && s.mark_cd[19] == code_spare;

    switch (index) {
    case 0:  // strike
        // In frames 1..9 a strike clears both patterns and is entered on the first ball. In frame
        // 10 only the current slot is cleared.
        if (r.first < 18) {
            focus(r.first);
            bits(r.first) = 0;
            bits(r.second) = 0;
        } else {
            bits(slot) = 0;
        }
        m_pinStat.fill(0);
        paintKeypadPins(r.fl);
        Cmd_MARK(code_strike);
        return;
    case 2:  // gutter: only the first ball of a rack
        if (slot != r.first)
            return;
        bits(r.first) = all_pins;
        if (r.second >= 0)
            bits(r.second) = 0;
        m_pinStat.fill(1);
        paintKeypadPins(r.fl);
        Cmd_MARK(code_gutter);
        return;
    case 3:  // foul
        // Picture 10 takes a foul only on slots 19 or 20 after a strike in 18, or on slot 20 after
        // a spare in 19.
        if (r.fl == 10 && strike18 && slot != 19 && slot != 20) {
            m_desktop.message(u"errror  Faul 10F"_s);
            return;
        }
        if (r.fl == 10 && !strike18 && !(spare19 && slot == 20)) {
            m_desktop.message(u"faul error 10flame fl=10"_s);
            return;
        }
        // A first-ball foul leaves all pins standing. A second-ball foul copies the first pattern,
        // so the standing pins stay standing.
        if (slot == r.first) {
            m_pinStat.fill(1);
            bits(r.first) = all_pins;
            if (r.second >= 0)
                bits(r.second) = 0;
        } else {
            for (int &st : m_pinStat)
                if (st == 1)
                    st = 2;
            bits(r.second) = bits(r.first);
        }
        paintKeypadPins(r.fl);
        Cmd_MARK(code_foul);
        return;
    case 4: {  // miss
        // After a strike in 18, a miss needs a pattern on slot 19, and without one only the focus
        // moves there. Elsewhere it needs a first ball with pins standing.
        if (r.fl == 10 && strike18) {
            if (bits(19) == no_pattern) {
                focus(19);
                return;
            }
        } else if (r.fl == 10 && !spare19) {
            m_desktop.message(u"Throgu error 10flame fl=10"_s);
            return;
        } else if (r.fl >= 10) {
            return;  // a fresh rack's first ball cannot be a miss
        } else if (bits(r.first) == no_pattern || bits(r.first) == 0) {
            return;
        }
        focus(r.second);
        for (int &st : m_pinStat)
            if (st == 1)
                st = 2;
        bits(r.second) = bits(r.first);
        paintKeypadPins(r.fl);
        Cmd_MARK(code_miss);
        // The rack is turned into marks and the input goes on.
        if (m_focus != r.second)
            focus(r.second);
        // The input then goes on: to the next frame below slot 20, and to a commit on slot 20.
        Cmd_moveflame(r.second < 20 ? 1 : 2);
        return;
    }
    case 5: {  // clear
        m_pinStat.fill(0);
        // Frames 1..9 clear their two slots. Frame 10 clears all three slots and pictures 9..11
        // and returns to slot 18.
        if (r.first < 18) {
            for (int k : {r.first, r.second}) {
                emptySlot(k);
                bits(k) = no_pattern;
            }
            paintSmallPins(r.fl, grey);
            calculate();
            focus(r.first);
        } else {
            for (int k = 18; k <= 20; ++k) {
                emptySlot(k);
                bits(k) = no_pattern;
            }
            for (int p = 9; p <= 11; ++p)
                paintSmallPins(p, grey);
            calculate();
            focus(18);
        }
        return;
    }
    default:
        return;
    }
}

QString EntryController::pctPinTooltip(int pin)
{
    // Each tooltip gives the pin number and the key that pin_keys maps to it.
    static const char16_t *const tips[] = {u"１番 (Z)", u"２番 (A)", u"３番 (S)", u"４番 (Ｑ)",
                                           u"５番 (W)", u"６番 (E)", u"７番 (1)", u"８番 (2)",
                                           u"９番 (3)", u"10番 (4)"};
    return pin >= 0 && pin < 10 ? QString::fromUtf16(tips[pin]) : QString();
}

QString EntryController::cmdMdsCaption(int index)
{
    switch (index) {
    case 2:
        return u"Ｇ"_s;
    case 3:
        return u"Ｆ"_s;
    case 4:
        return u"－"_s;
    case 5:
        return u"Clear"_s;
    default:
        return QString();
    }
}

QString EntryController::cmdMdsTooltip(int index)
{
    switch (index) {
    case 0:
        return u"ストライク (X)"_s;
    case 2:
        return u"ガター (G)"_s;
    case 3:
        return u"ファウル (F)"_s;
    case 4:
        return u"スルー (- or M)"_s;
    case 5:
        return u"ピンをクリアします (C)"_s;
    default:
        return QString();
    }
}

QString EntryController::cmdMoveflameTooltip(int index)
{
    switch (index) {
    case 0:
        return u"左フレームへ (コンマ)"_s;
    case 1:
        return u"右フレームへ (ドット)"_s;
    case 2:
        return u"ピンからそのフレームの得点を計算します"_s;
    default:
        return QString();
    }
}

} // namespace entry
