#pragma once

#include "config/chart_row.h"
#include "config/game_list.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace scoring {
class Ana_data;
}

namespace shell {

// The range of the season statistics as the season results page reads it.
struct SeasonRange
{
    int mode = 0;                 // Seiseki_mode: 0 all time, 1 one season, 2 a range of matches
    std::int64_t season = 0;      // Txt_SRS(0)
    std::int64_t firstMatch = 0;  // txt_siai(0)
    std::int64_t lastMatch = 0;   // txt_siai(1)
    QString description;          // the caption of Lbl_info
};

// The hand-offs between screens: one call for each place where a screen
// goes on to another. Implemented where the whole program is put together,
// so that no screen library needs another; a screen asks the navigator in
// AppContext.
class Navigator
{
public:
    virtual ~Navigator() = default;

    // The main menu's score entry (Cmd_OK, menu_input): match setup.
    virtual void openMatchSetup() = 0;
    // Match setup confirmed: the participants of the new night.
    virtual void openParticipants() = 0;
    // The participants screen goes to score entry (shown, made the first time).
    virtual void openEntry() = 0;
    // Score entry back to the participants screen.
    virtual void showParticipants() = 0;
    // Score entry finished: the entry screens hidden, results processing shown.
    virtual void openResults(const scoring::Ana_data &data) = 0;
    // Results processing back to score entry; nothing stored.
    virtual void backToEntry() = 0;
    // The night committed or abandoned: every screen of the night closed,
    // the main menu shown.
    virtual void endNight() = 0;

    // The main menu's season statistics (Cmd_Seiseki, menu_season): opened,
    // or shown again as it was left.
    virtual void openSeasonStatistics() = 0;

    // The main menu's personal records (Cmd_Kojin, menu_kojin, behind the
    // wait banner): opened, or shown again as it was left.
    virtual void openPersonalRecords() = 0;
    // Score entry's player records (Cmd_Kojin, menu_jofo): the personal
    // records of that player, with the all-players flags cleared.
    virtual void openPersonalRecords(std::int64_t playerId, const QString &name) = 0;

    // The main menu's scorebook (Cmd_Score, menu_score): opened, or shown
    // again as it was left.
    virtual void openScorebook() = 0;

    // The main menu's per-match statistics (Cmd_siaiSeiseki,
    // menu_siai_tokei): opened, or brought to the front.
    virtual void openMatchStatistics() = 0;
    // The main menu's data editing (Cmd_Edit): opened, or brought to the front.
    virtual void openDataEditing() = 0;
    // Stored games were edited or deleted: the open statistics screens that
    // show rows read their query again, so that they show the new figures
    // (the scorebook and the personal records when they are activated again).
    virtual void storedGamesChanged() = 0;

    // The main menu's match flash report (Cmd_sokuho, menu_sokuho): opened,
    // or brought to the front.
    virtual void openFlashReport() = 0;

    // The season statistics' Cmd_html2 and menu_html: the season results
    // page screen for the range that range() gives (read again whenever that
    // screen writes and when seasonRangeChanged() says so).
    virtual void openSeasonResultsHtml(std::function<SeasonRange()> range) = 0;
    // The range of the season statistics may have changed: an open season
    // results page screen takes the defaults of a new range.
    virtual void seasonRangeChanged() = 0;
    // The personal records' cmd_html: the personal results page screen for
    // the player; closed runs when that screen closes.
    virtual void openPersonalResultsHtml(std::int64_t playerId, const QString &name,
                                         std::function<void()> closed) = 0;

    // The scorebook's Cmd_Prn(1) and menu_text: the text file screen of the
    // games the list shows; choice() is read again when the file is written.
    virtual void openTextFile(std::function<config::ScorebookChoice()> choice) = 0;
    // The scorebook's Cmd_Prn(2) and menu_html: the score sheet page screen,
    // reading choice() when it opens and when it writes.
    virtual void openScoreSheetHtml(std::function<config::ScorebookChoice()> choice) = 0;
    // The scorebook's Cmd_HTML_score and the personal records'
    // cmd_html_score: the score card page screen; cards(all) gives the
    // caller's list (all its games, or the current one) as it is when the
    // page is written, the caller left on its record.
    virtual void openScoreCardsHtml(std::function<config::CardList(bool all)> cards) = 0;

    // The season statistics' cmd_graph: the win-point graph of a season.
    virtual void openPointRace(std::int64_t season) = 0;
    // The personal records' cmd_graph: the personal analysis graph of the
    // player chosen there (all players when the view globals' kojin_all is set).
    virtual void openPersonalGraph(std::int64_t playerId, const QString &name) = 0;
    // The season statistics' radar chart: shown with the row drawn on it
    // (a row click or the option ticked), closed (the option cleared), or
    // hidden with its picture (the season statistics hidden).
    virtual void showChart(const config::ChartRow &row) = 0;
    virtual void closeChart() = 0;
    virtual void hideChart() = 0;

    // The settings screen's Cmd_HDCP and menu_set: the season, player-name
    // and handicap screen, opened or brought to the front.
    virtual void openHandicaps() = 0;

    // Before the database file is copied and replaced (the settings screen's
    // maintenance): the changes still pending in those screens are written as
    // their own closing writes them, then every screen that holds rows of the
    // file is closed. When a change cannot be written (its message shown),
    // nothing is closed, that screen comes to the front and false is returned.
    virtual bool closeDatabaseScreens() = 0;
};

} // namespace shell
