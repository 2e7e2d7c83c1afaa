#pragma once

#include "config/game_list.h"
#include "scoring/pin_diagrams.h"
#include "stats/print_document.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace config {
struct Settings;
struct ViewGlobals;
}
namespace platform {
class Desktop;
}
namespace store {
class Database;
class KeyedLookup;
class Recordset;
}

namespace views {

// The rules of the scorebook without its widgets: the player and match
// choice, the season and match lists with their move buttons, the filtered
// game list, the current game with its pin diagrams, the printout prepared
// while showing, deleting games, and the hand-off to the score cards.
class ScoreController
{
public:
    ScoreController(store::Database &db, config::Settings &settings, config::ViewGlobals &views,
                    platform::Desktop &desktop);
    ~ScoreController();
    ScoreController(const ScoreController &) = delete;
    ScoreController &operator=(const ScoreController &) = delete;

    // One season of the season list, one match of the match list.
    struct Season
    {
        std::int64_t id = 0;
        QString name;
    };
    struct Match
    {
        std::int64_t id = 0;
        QDate date;
        std::int64_t season = 0;
        std::int64_t number = 0;
    };

    // Load: the season and match lists read, each at its last record.
    void load();
    // Activate: the lists read again (the current season and match kept
    // when they still exist), the game list too when stored games changed
    // meanwhile (the current game kept while it is listed, else the same
    // row or the last), and the game list back at the game the score cards
    // left (see handOffToCards).
    void activate();
    // Stored games were edited or deleted elsewhere: the game list shown is
    // read again at the next activation.
    void storedGamesChanged() { m_listStale = true; }

    // Opt_score(i): 0 every player, 1 one player (the player grid shown).
    // Either click, and choosing a player, resets the match choice to every
    // match and hides the record controls until the list is shown again.
    int playerOption() const { return m_playerOption; }
    void clickPlayerOption(int option);
    // DBG_Sensyu: the player of the grid's current row (its 選手ID).
    void choosePlayer(std::int64_t playerId);
    // Txt_Sensyu: the chosen player's 選手ID, 0 for every player.
    std::int64_t playerId() const { return m_playerId; }
    bool playerGridShown() const { return m_playerOption == 1; }

    // Opt_Siai(m): 0 every match, 1 one season (the season list to its last
    // record), 2 one match (the match list to its last record).
    int mode() const { return m_mode; }
    void clickMode(int mode);

    const QList<Season> &seasons() const { return m_seasons; }
    const QList<Match> &matches() const { return m_matches; }
    // The current record of each list (0-based); -1 when the list is empty.
    int seasonRow() const { return m_seasonRow; }
    int matchRow() const { return m_matchRow; }
    const Season *currentSeason() const;
    const Match *currentMatch() const;
    // cmd_mov(j), j = 0..5: moves in the season list (mode 1) or the match
    // list (mode 2) by the rule of the button; nothing in mode 0.
    void move(int button);
    // The 1-based position the button j moves to from position 1..count;
    // the match list's ">" stops at count - 1.
    static int movedPosition(int button, int position, int count, bool matchList);

    // Chk_Prn: prepare the printout while showing.
    bool preparePrint() const { return m_preparePrint; }
    void setPreparePrint(bool ticked) { m_preparePrint = ticked; }

    // Cmd_OK(0), menu_view: the list of the choice, the printout prepared
    // when Chk_Prn is ticked (the wait banner shown by the caller around it,
    // see showPrintBanner).
    void show();
    // Called around the printout's preparation: true before, false after.
    void setPrintBanner(std::function<void(bool shown)> fn) { m_printBanner = std::move(fn); }
    // The filter of the current choice (empty: every game).
    QString filter() const;
    // The game list; nullptr before the first show.
    store::Recordset *list() const { return m_list.get(); }
    // Called after the list was replaced (the old one still alive), and with
    // nullptr set before it goes away for a delete.
    void setListReplaced(std::function<void()> fn) { m_listReplaced = std::move(fn); }

    // What the controls show.
    bool gridShown() const { return m_gridShown; }
    // Frm_record, Cmd_OK(1), Cmd_OK(3), Cmd_HTML_score, Cmd_Prn(1), Cmd_Prn(2).
    bool recordControlsShown() const { return m_recordShown; }
    bool deleteOneShown() const { return m_deleteShown; }
    bool deleteMenusEnabled() const { return m_deleteMenus; }
    bool outputMenusEnabled() const { return m_outputMenus; }
    // Cmd_Prn(0) shown (as Chk_Prn says), enabled (while a printout waits);
    // menu_print enabled.
    bool printButtonShown() const { return m_printShown; }
    bool printButtonEnabled() const { return m_printJob.isPending(); }
    bool printMenuEnabled() const { return m_printMenu; }
    // Cmd_Prn(0), menu_print: the prepared printout handed over to be
    // printed (nullopt when none waits); the button disabled.
    std::optional<stats::PrintDocument> takePrintout();
    const stats::PrintJob &printJob() const { return m_printJob; }
    // Cmd_OK(2), menu_off: the printout discarded (the screen is hidden by
    // the caller), and Cmd_Prn(0) shown as Chk_Prn says.
    void close();

    // The current game: the list's row (0-based, -1 none), txt_id and its
    // pin diagrams, drawn again at each change.
    int currentRow() const { return m_row; }
    void setCurrentRow(int row);
    std::optional<std::int64_t> currentGameId() const { return m_gameId; }
    const scoring::PinDiagrams &pins() const { return m_pins; }
    // The pin diagrams of a stored game read by its ID (all grey without a
    // フレーム row).
    scoring::PinDiagrams pinsOfGame(std::int64_t id);

    // Cmd_OK(1), menu_del(0): the current game deleted after two questions.
    // Cmd_OK(3), menu_del(1): every game of the list deleted after two.
    // Each is one transaction; false when nothing was deleted.
    bool deleteCurrent();
    bool deleteAll();
    // Games deleted by the last delete that was carried out.
    int lastDeleted() const { return m_lastDeleted; }
    // Called with the number of rows after a delete that changed the
    // database (the main menu's count follows).
    void setDeleted(std::function<void(int games)> fn) { m_deleted = std::move(fn); }

    // Cmd_HTML_score: the card hand-off written (card_caller, card_count,
    // card_bookmark) and the current game remembered, to come back to it
    // when the screen is activated again.
    void handOffToCards();
    static QString cardCaller() { return QStringLiteral("Form_Score no Hyoji Score"); }
    // The score cards of the list as it is now: every game in the list's
    // order (all) or the current one, as the grid's cells show them. The
    // list's position does not move.
    config::CardList cards(bool all) const;

    // The choice the list was last shown with (what the text file and the
    // score sheet page write): the boxes moved since without 表示 do not count.
    const config::ScorebookChoice &shownChoice() const { return m_shownChoice; }

    // Resize: the grid shows whole rows of rowHeight pixels between its top
    // and the bottom of a screen of the given inner height.
    static int gridHeight(int screenHeight, int gridTop, int rowHeight, int frame);
    static constexpr int kWidthTwips = 9400;
    static constexpr int kMinHeightTwips = 2300;
    static constexpr int kGridTopPins = 2880;
    static constexpr int kGridTopNoPins = 2000;

private:
    void readLists();
    void resetChoice();
    void openList();
    void closeList();
    // The games of ids deleted in one transaction, with the 試合 rows left
    // without games; the number deleted, or nullopt when it failed (nothing
    // deleted, the message shown).
    std::optional<int> deleteGames(const QList<std::int64_t> &ids);
    bool confirm(const QString &question);
    int findGame(std::int64_t id) const;
    void preparePrintout();
    void rememberChoice();

    store::Database &m_db;
    config::Settings &m_settings;
    config::ViewGlobals &m_views;
    platform::Desktop &m_desktop;

    bool m_listStale = false; // the game list shown is older than the stored games
    int m_playerOption = 0;
    std::int64_t m_playerId = 0;
    int m_mode = 0;
    QList<Season> m_seasons;
    QList<Match> m_matches;
    int m_seasonRow = -1;
    int m_matchRow = -1;
    bool m_preparePrint = false;

    std::unique_ptr<store::Recordset> m_list;
    QString m_listFilter;
    std::function<void()> m_listReplaced;
    std::function<void(bool)> m_printBanner;
    std::function<void(int)> m_deleted;
    bool m_gridShown = false;
    bool m_recordShown = false;
    bool m_deleteShown = false;
    bool m_deleteMenus = false;
    bool m_outputMenus = false;
    bool m_printShown = false;
    bool m_printMenu = false;
    stats::PrintJob m_printJob;

    int m_row = -1;
    std::optional<std::int64_t> m_gameId;
    scoring::PinDiagrams m_pins;
    std::unique_ptr<store::KeyedLookup> m_frames;
    int m_lastDeleted = 0;
    config::ScorebookChoice m_shownChoice;
    // The game the score cards were opened from.
    std::optional<std::int64_t> m_cardGame;
};

} // namespace views
