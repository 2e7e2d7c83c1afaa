#pragma once

#include "scoring/ana.h"

#include <QString>

#include <functional>

namespace config {
struct Settings;
}
namespace platform {
class Desktop;
}

namespace entry {

class EntryController;

// Where finishing stopped, or that it went on.
enum class FinishStep {
    Handicap, // negative handicap shown while hcp_mynas is 1: "ハンデを入力してください"
    HalfEntered, // the check found half-entered games and the operator chose to go back
    OnePlayer, // fewer than two bowlers and the operator did not choose Yes
    GoOn, // every check passed: open results processing with data
};

struct FinishResult
{
    FinishStep step = FinishStep::Handicap;
    // The check text; empty when finishing stopped at the handicap check.
    QString checkText;
    // The hand-over data made by ANA (once finishing got that far).
    scoring::Ana_data data;

    bool goOn() const { return step == FinishStep::GoOn; }
};

// The end of score entry, without widgets: the entry check (Cmd_INFO) and the
// finishing button Cmd_TOKEI with its checks, questions and ANA. It works on
// the night of the entry controller and runs the calculation through it, so
// the sheet on screen is current before anything is looked at.
//
// How form_main calls it (one of each per screen):
//
//   m_finish = std::make_unique<FinishController>(m_controller, desktop, settings);  // settings: ctx.settings
//   m_finish->setCheckView([this](const QString &text) { showCheck(text); });
//   // showCheck opens the check window Form_INFO through the screen host
//   // the first time, then shows the text and brings it to the front.
//
//   Cmd_INFO "チェック" and menu_input "入力情報":
//       m_finish->Cmd_INFO(); refresh();
//   Cmd_TOKEI "統計へ (&Save)" and menu_ok "統計へ(&N)":
//       const FinishResult r = m_finish->Cmd_TOKEI(); refresh();
//       if (r.goOn()) Q_EMIT finishConfirmed(r.data);
//
// refresh() is needed after both: the calculation may change the sheet on
// screen, and a refused handicap sets next_slot to -1. Hiding the entry
// screens and the check window on finishConfirmed is the night flow's part.
class FinishController
{
public:
    FinishController(EntryController &entry, platform::Desktop &desktop, const config::Settings &settings);

    // Shows each check text (the check window's showText). Without a view
    // the texts are only returned.
    void setCheckView(std::function<void(const QString &)> show) { m_showCheck = std::move(show); }

    // Cmd_INFO Click: the calculation on the sheet on screen, then the entry
    // check (scoring::entry_check_text), shown through the view and returned.
    QString Cmd_INFO();

    // Cmd_TOKEI Click:
    // 1. hcp_mynas 1 and a negative handicap shown in Txt_SCORE(11): beep, the
    //    message "ハンデを入力してください", next_slot -1, stop (Handicap);
    // 2. Cmd_INFO (the calculation and the check, shown);
    // 3. anything reported: the question halfEnteredQuestion() with a
    //    warning icon, Yes and No; Yes stops (HalfEntered), No goes on;
    // 4. ANA;
    // 5. fewer than two bowlers (N below 2): onePlayerQuestion() with a
    //    question icon, Yes and No; anything but Yes stops (OnePlayer);
    // 6. GoOn with the data.
    FinishResult Cmd_TOKEI();

    static QString handicapMessage(); // "ハンデを入力してください"
    static QString halfEnteredQuestion(); // "入力していないデータを入力してください"
    // The five lines of the one-player question joined by CR.
    static QString onePlayerQuestion();

private:
    bool handicapRefused() const;

    EntryController &m_entry;
    platform::Desktop &m_desktop;
    const config::Settings &m_settings;
    std::function<void(const QString &)> m_showCheck;
};

} // namespace entry
