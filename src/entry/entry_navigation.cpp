/*
 * Shows and leaves the sheet of (cur_sen, cur_game) on the entry screen, using the shared
 * EntryController for slot boxes, focus and calculation. Activate copies the stored mark texts
 * into the boxes, recalculates, then calls New_score. Each seat or game move first calls
 * leaveSheet, which commits the rack, recalculates and may refuse a negative handicap. If the move
 * goes ahead, it calls clear_score and New_score, and New_score ends by calling the m_sheetShown
 * callback.
 */
#include "entry/entry_navigation.h"

#include "config/match_globals.h"
#include "entry/entry_controller.h"
#include "platform/desktop.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;
using namespace scoring;

namespace entry {

namespace {

// Turns an int index into a std::array index; every caller passes a non-negative value.
constexpr std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// Format(v, "####"): the digits, nothing for 0.
QString hash4(int v)
{
    // 0 gives an empty string, so the box is left blank; 145 gives "145".
    return v == 0 ? QString() : QString::number(v);
}

} // namespace

EntryNavigation::EntryNavigation(EntryController &controller, platform::Desktop &desktop)
    : m_controller(controller), m_desktop(desktop)
{
}

QString EntryNavigation::hcpMessage()
{
    return u"ハンデを入力してください"_s;
}

QString EntryNavigation::clearQuestion()
{
    return u"画面のマークを全て消します。"_s + u'\r' + u"よろしいですか？"_s;
}

QString EntryNavigation::abandonQuestion()
{
    return u"入力したデータを全て消し、メニューに戻ります。"_s + u'\r' + u"よろしいですか？"_s;
}

void EntryNavigation::Activate()
{
    Night &n = m_controller.night();
    if (n.has_sheet()) {
        const Score_rec &s = n.cur_sheet();
        // The stored texts go into the boxes before Cmd_KEISAN, so the calculation reads this
        // sheet's marks.
        for (int k = 0; k < slot_count; ++k)
            n.screen.Txt_MARK[at(k)] = s.mark_txt[at(k)];
        m_controller.Cmd_KEISAN();
    }
    New_score();
}

void EntryNavigation::New_score()
{
    Night &n = m_controller.night();
    // A seat whose name starts with this text falls back to seat 0 before the sheet is looked up.
    if (n.cur_sen >= 0 && n.cur_sen < n.sen_name.size()
        && n.sen_name.at(n.cur_sen).startsWith(u"選手名未入力"_s))
        n.cur_sen = 0;
    if (!n.has_sheet())
        return;
    Score_rec &s = n.cur_sheet();
    // The match fields are copied only after setMatch has given a pointer.
    if (m_match) {
        s.kaijo_id = m_match->kaijo_id;
        s.yy = m_match->siai_yy;
        s.mm = m_match->siai_mm;
        s.dd = m_match->siai_dd;
    }
    // Slot boxes, seat, name and game, the scores, the split colours, the
    // small diagrams and the input position.
    m_controller.showSheet();
    VSc_Hcp(s.hcp);
    // VSc_Hcp blanks a zero total, but this line writes it again with QString::number, so a total
    // of 0 shows as "0".
    n.screen.Txt_SCORE[0] = QString::number(s.fl_score[0]);
    // The game score is right-justified to four places: 87 gives "  87", and 0 gives four spaces.
    n.screen.Txt_SCORE[10] = hash4(s.fl_score[10]).rightJustified(4);

    m_controller.setPctFlameEnabled(10, s.fl_score[10] >= 10);
    m_controller.setPctFlameEnabled(11, s.fl_score[10] >= 20);

    // In pin mode a spare just before the input position is shown on the
    // keypad, so its pins can still be corrected.
    const int k = m_controller.focusSlot();
    // Example: focus at slot 5, slot 4 a spare, slot 3 not a strike, so the focus moves back to
    // slot 4.
    if (m_controller.mode() == EntryController::Mode::Pin && k >= 2 && k <= 18
        && s.mark_cd[at(k - 1)] == code_spare && s.mark_cd[at(k - 2)] != code_strike)
        m_controller.focus(k - 1);

    if (m_sheetShown)
        m_sheetShown();
}

bool EntryNavigation::sheetComplete() const
{
    const Night &n = m_controller.night();
    if (!n.has_sheet())
        return false;
    const Score_rec &s = n.cur_sheet();
    auto empty = [&s](int k) { return s.mark_cd[at(k)] == code_empty; };
    // The search stops at the first pair of empty slots. Only a pair starting at last_ball_slot
    // counts as complete, and then only if slots 18 and 19 together knocked down at most 9 pins (7
    // + 2 passes, 7 + 3 does not).
    for (int k = 0; k <= last_ball_slot; ++k) {
        if (empty(k) && empty(k + 1))
            return k == last_ball_slot && s.pin_cnt[18] + s.pin_cnt[19] <= 9;
    }
    return true;
}

bool EntryNavigation::leaveSheet()
{
    Night &n = m_controller.night();
    // The rack on screen is entered first (OK of the pin keypad; in mark
    // mode there is nothing to commit).
    m_controller.Cmd_moveflame(2);
    m_controller.Cmd_KEISAN();
    bool ok = false;
    const int shown_hcp = n.screen.Txt_SCORE[11].trimmed().toInt(&ok);
    // The check refuses only when hcp_mynas is 1, the handicap box reads as a negative whole
    // number, and the sheet is complete; text that does not parse lets the move through.
    if (m_hcpMynas == 1 && ok && shown_hcp < 0 && sheetComplete()) {
        m_desktop.beep();
        m_desktop.message(hcpMessage());
        n.next_slot = -1;
        return false;
    }
    return true;
}

bool EntryNavigation::Pct_moveSEN(int direction)
{
    // Up and down step one seat; left and right step six.
    static constexpr std::array<int, 4> steps = {-1, 1, -6, 6};
    if (direction < 0 || direction > 3)
        return false;
    if (!leaveSheet())
        return false;
    Night &n = m_controller.night();
    int seat = n.cur_sen;
    // Seats whose sen_id is -1 are skipped: from seat 3 going right, an empty seat 9 leads on to
    // seat 15.
    for (;;) {
        seat += steps[at(direction)];
        if (seat < 0) {
            // The rack has already been committed by leaveSheet, but the seat stays where it was.
            m_desktop.beep();
            return false;
        }
        if (seat > n.last_sen || seat >= n.sen_id.size()) {
            m_desktop.beep();
            seat = 0;
            break;
        }
        if (n.sen_id.at(seat) != -1)
            break;
    }
    n.cur_sen = seat;
    n.clear_score();
    New_score();
    return true;
}

bool EntryNavigation::Pct_moveGAM(int direction)
{
    if (direction < 0 || direction > 1)
        return false;
    if (!leaveSheet())
        return false;
    Night &n = m_controller.night();
    n.clear_score();
    int game = n.cur_game + (direction == 0 ? -1 : 1);
    // Going back from game 0 or past max_game beeps and lands on game 0.
    if (game < 0 || game > n.max_game()) {
        m_desktop.beep();
        game = 0;
    }
    n.cur_game = game;
    New_score();
    return true;
}

void EntryNavigation::VSc_Hcp(int value)
{
    Night &n = m_controller.night();
    if (!n.has_sheet())
        return;
    Score_rec &s = n.cur_sheet();
    s.hcp = value;
    n.screen.Txt_SCORE[11] = QString::number(value);
    // Example: handicap -5 and game score 150 give a total of 145.
    s.fl_score[0] = s.hcp + s.fl_score[10];
    n.screen.Txt_SCORE[0] = hash4(s.fl_score[0]);
}

int EntryNavigation::vscHcpValue() const
{
    const Night &n = m_controller.night();
    // The value is kept within the scroll bar's range of hcp_min to hcp_max; with no sheet it is
    // 0.
    return n.has_sheet() ? std::clamp(n.cur_sheet().hcp, hcp_min, hcp_max) : 0;
}

bool EntryNavigation::Cmd_CAN0()
{
    platform::Message question;
    question.text = clearQuestion();
    question.buttons = platform::Buttons::OkCancel;
    question.icon = platform::Icon::Warning;
    question.defaultButton = 1;
    question.systemModal = true;
    if (m_desktop.message(question) != platform::Answer::Ok)
        return false;
    Night &n = m_controller.night();
    if (!n.has_sheet())
        return false;
    Score_rec &s = n.cur_sheet();
    // Marks, codes, kinds, pin counts and patterns are reset; the name and the handicap fields are
    // left untouched.
    for (int k = 0; k <= last_ball_slot; ++k) {
        n.screen.Txt_MARK[at(k)] = empty_slot_text();
        n.screen.split[at(k)] = false;
        s.mark_txt[at(k)] = empty_slot_text();
        s.mark_cd[at(k)] = code_empty;
        s.mark_kind[at(k)] = kind_not_set;
        s.pin_cnt[at(k)] = 0;
        s.pin_bits[at(k)] = no_pattern;
    }
    for (int &score : s.fl_score)
        score = 0;
    // The score boxes show the emptied sheet at once, not the totals of the
    // marks just cleared.
    m_controller.Cmd_KEISAN();
    m_controller.paintSheetDiagrams();
    // focusAgain is used so the GotFocus rule of slot 0 runs even if slot 0 already has the focus.
    m_controller.focusAgain(0);
    return true;
}

bool EntryNavigation::Cmd_CAN1()
{
    platform::Message question;
    question.text = abandonQuestion();
    question.buttons = platform::Buttons::OkCancel;
    question.icon = platform::Icon::Warning;
    question.defaultButton = 1;
    question.systemModal = true;
    // Only Ok returns true; nothing on the night is changed here.
    return m_desktop.message(question) == platform::Answer::Ok;
}

} // namespace entry
