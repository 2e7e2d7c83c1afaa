/*
 * Runs the end of score entry on the entry controller's night. Cmd_INFO recalculates the sheet and
 * builds the entry check text, passing it to the check view when one is set. Cmd_TOKEI chains a
 * handicap check, that entry check, ANA and a one-player question, and stops at the first refusal.
 * Each stop is reported in FinishResult.step. Only a refused handicap sets the night's next_slot
 * to -1.
 */
#include "entry/finish_controller.h"

#include "config/settings.h"
#include "entry/entry_controller.h"
#include "platform/desktop.h"
#include "scoring/entry_check.h"

using namespace Qt::StringLiterals;

namespace entry {

FinishController::FinishController(EntryController &entry, platform::Desktop &desktop,
                                     const config::Settings &settings)
    : m_entry(entry), m_desktop(desktop), m_settings(settings)
{
}

QString FinishController::Cmd_INFO()
{
    m_entry.Cmd_KEISAN();
    const QString text = scoring::entry_check_text(m_entry.night());
    if (m_showCheck) m_showCheck(text);
    return text;
}

bool FinishController::handicapRefused() const
{
    if (m_settings.hcp_mynas != 1) return false;
    // The box shows the handicap as a plain number; an empty box reads as 0.
    bool ok = false;
    // Index 11 is the HDCP box. toInt fails on text that is not a number, so ok stays false and
    // nothing is refused. For example, "-5" gives true and "12" gives false.
    const int shown = m_entry.night().screen.Txt_SCORE[11].trimmed().toInt(&ok);
    return ok && shown < 0;
}

FinishResult FinishController::Cmd_TOKEI()
{
    FinishResult result;
    if (handicapRefused()) {
        m_desktop.beep();
        m_desktop.message(handicapMessage());
        m_entry.night().next_slot = -1;
        result.step = FinishStep::Handicap;
        return result;
    }

    result.checkText = Cmd_INFO();
    // Any text other than the no-half-entered text counts as something reported. Answering No
    // falls through to ANA.
    if (result.checkText != scoring::no_half_entered_text()) {
        const platform::Answer back =
            m_desktop.message(halfEnteredQuestion(), platform::Buttons::YesNo, platform::Icon::Warning);
        if (back == platform::Answer::Yes) {
            result.step = FinishStep::HalfEntered;
            return result;
        }
    }

    result.data = scoring::ANA(m_entry.night());
    // value(0) returns 0 for an empty game_ninzu, so an empty list also asks the one-player
    // question.
    if (result.data.game_ninzu.value(0) < 2) {
        const platform::Answer record =
            m_desktop.message(onePlayerQuestion(), platform::Buttons::YesNo, platform::Icon::Question);
        if (record != platform::Answer::Yes) {
            result.step = FinishStep::OnePlayer;
            return result;
        }
    }
    result.step = FinishStep::GoOn;
    return result;
}

QString FinishController::handicapMessage()
{
    return u"ハンデを入力してください"_s;
}

QString FinishController::halfEnteredQuestion()
{
    return u"入力していないデータを入力してください"_s;
}

QString FinishController::onePlayerQuestion()
{
    return u"一人しか入力されていません。\r"
           u"一人でも記録しますか？\r"
           u"  ------------------------------------------ \r"
           u" [はい] を選ぶと、次に進みます。\r"
           u"[いいえ]を選ぶと、スコア入力に戻ります。"_s;
}

} // namespace entry
