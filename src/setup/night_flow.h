#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace shell {
class Application;
struct AppContext;
}
namespace scoring {
class Ana_data;
}
namespace entry {
class form_main;
}
namespace results_ui {
class Form_Data;
}

namespace setup {

class Form_Player;

// The screens of a match night from one to the next: match setup confirmed
// opens the participants screen; the participants screen goes to score
// entry and score entry back to it; finishing entry hides both and opens
// results processing, which goes back to score entry or ends the night
// (committed or abandoned). Lives as long as the main window (or the object
// given as parent).
class NightFlow : public QObject
{
    Q_OBJECT
public:
    explicit NightFlow(shell::AppContext &ctx, QObject *parent = nullptr);
    ~NightFlow() override;

    // Attaches match setup to the main menu with the flow of the night
    // behind it, and returns the flow (owned by the main window).
    static NightFlow *install(shell::Application &app);

    // A confirmed match setup: the participants screen of the new night
    // (one left from an earlier night is closed first).
    Form_Player *openParticipants();
    // The participants screen of the night, or nullptr.
    Form_Player *participants() const;
    // Score entry, shown (opened the first time) from the participants screen.
    entry::form_main *openEntry();
    entry::form_main *entryScreen() const;
    // Finishing entry: the entry screens hidden, results processing shown.
    results_ui::Form_Data *openResults(const scoring::Ana_data &data);
    results_ui::Form_Data *resultsScreen() const;

    // Closes every screen of the night and shows the main menu again.
    void endNight();

    // The objectNames of the screens a night opens, closed by endNight().
    static QStringList nightScreens();

private:
    void connectParticipants(Form_Player *player);
    void connectEntry(entry::form_main *form);
    void connectResults(results_ui::Form_Data *form);
    // Hides or shows the participants screen, score entry and the check
    // window (their frames inside the main window).
    void showEntryScreens(bool shown);
    void showMainMenu();

    shell::AppContext &m_ctx;
    QPointer<Form_Player> m_player;
    QPointer<entry::form_main> m_entry;
    QPointer<results_ui::Form_Data> m_results;
    bool m_playerHidden = false; // hidden for the prompts of a data file
};

} // namespace setup
