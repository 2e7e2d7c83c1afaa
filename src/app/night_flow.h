#pragma once

#include "shell/navigator.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace shell {
class Application;
struct AppContext;
}
namespace entry {
class form_main;
}
namespace results_ui {
class Form_Data;
}
namespace setup {
class Form_Player;
}

namespace app {

// The navigator of the program and the screens of a match night from one to
// the next: the main menu opens match setup; match setup confirmed opens the
// participants screen; the participants screen goes to score entry and score
// entry back to it; finishing entry hides both and opens results
// processing, which goes back to score entry or ends the night (committed
// or abandoned). Lives as long as the main window (or the object given as
// parent).
class NightFlow : public QObject, public shell::Navigator
{
    Q_OBJECT
public:
    explicit NightFlow(shell::AppContext &ctx, QObject *parent = nullptr);
    ~NightFlow() override;

    // Makes the flow the program's navigator and attaches match setup, the
    // season statistics and the flash report to the main menu; returns the
    // flow (owned by the main window).
    static NightFlow *install(shell::Application &app);

    void openMatchSetup() override;
    void openParticipants() override;
    void openEntry() override;
    void showParticipants() override;
    void openResults(const scoring::Ana_data &data) override;
    void backToEntry() override;
    void endNight() override;
    void openSeasonStatistics() override;
    void openPersonalRecords() override;
    void openPersonalRecords(std::int64_t playerId, const QString &name) override;
    void openScorebook() override;
    void openMatchStatistics() override;
    void openDataEditing() override;
    void storedGamesChanged() override;
    void openFlashReport() override;
    void openSeasonResultsHtml(std::function<shell::SeasonRange()> range) override;
    void seasonRangeChanged() override;
    void openPersonalResultsHtml(std::int64_t playerId, const QString &name, std::function<void()> closed) override;
    bool closeDatabaseScreens() override;
    void openHandicaps() override;
    void openTextFile(std::function<config::ScorebookChoice()> choice) override;
    void openScoreSheetHtml(std::function<config::ScorebookChoice()> choice) override;
    void openScoreCardsHtml(std::function<config::CardList(bool all)> cards) override;
    void openPointRace(std::int64_t season) override;
    void openPersonalGraph(std::int64_t playerId, const QString &name) override;
    void showChart(const config::ChartRow &row) override;
    void closeChart() override;
    void hideChart() override;
    // The main menu's hidden Command1: the personal graph of the player the
    // personal records show, or of all players when they are not open.
    void openPersonalGraph();

    // The screens of the night, or nullptr.
    setup::Form_Player *participants() const;
    entry::form_main *entryScreen() const;
    results_ui::Form_Data *resultsScreen() const;

    // The names of the screens a night opens, closed by endNight().
    static QStringList nightScreens();
    // The screens opened from the main menu that hold rows of the database,
    // closed by closeDatabaseScreens().
    static QStringList databaseScreens();

private:
    void connectParticipants(setup::Form_Player *player);
    void connectEntry(entry::form_main *form);
    void connectResults(results_ui::Form_Data *form);
    // Hides or shows the participants screen, score entry and the check window.
    void showEntryScreens(bool shown);

    shell::AppContext &m_ctx;
    QPointer<setup::Form_Player> m_player;
    QPointer<entry::form_main> m_entry;
    QPointer<results_ui::Form_Data> m_results;
    bool m_playerHidden = false; // hidden for the prompts of a data file
};

} // namespace app
