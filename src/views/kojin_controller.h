#pragma once

#include "scoring/pin_diagrams.h"
#include "store/jet_sql.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace config {
class SettingsStore;
struct ViewGlobals;
}
namespace store {
class Database;
class KeyedLookup;
class Recordset;
}

namespace views {

// What the personal records screen shows of the current game: the marks and
// running totals of its score sheet, the bound boxes and its pin diagrams.
struct KojinGameView
{
    std::array<QString, 21> marks;   // Txt_MARK(0..20): M11 .. M03
    std::array<QString, 12> scores;  // Txt_score(0) 競技点, (1..10) S1 .. S10, (11) hcp
    QString date;                    // Txt_Siai(0): 試合日
    QString game;                    // Txt_Siai(3): ｹﾞｰﾑ
    std::int64_t id = 0;             // txt_ID: the game's ID
    // Pictures 0..11; every pin Unrecorded (grey) when nothing is shown.
    scoring::PinDiagrams pins;

    KojinGameView();
};

// The rules of the personal records screen without its widgets: the player
// choice and the two all-players flags, the eight record categories with
// their queries, the list of a category and its current game (score sheet,
// pins and record sentence), the moves in the list, the list view, the
// season and all-time results and what each control shows.
class KojinController
{
public:
    KojinController(store::Database &db, config::SettingsStore &store, config::ViewGlobals &views);
    ~KojinController();
    KojinController(const KojinController &) = delete;
    KojinController &operator=(const KojinController &) = delete;

    static constexpr int kCategoryCount = 8;
    // Captions of Cmd_what(0..7) and of menu_what(0..7).
    static QString categoryCaption(int category);
    static QString menuCaption(int entry);
    // The category menu_what(entry) runs: 1, 0, 5, 4, 2, 3, 6, 7.
    static int menuCategory(int entry);

    // The query of a category: one player (playerId) or, with nullopt, all.
    static store::JetSql categoryQuery(int category, std::optional<std::int64_t> playerId);
    // The message of an empty (or unreadable) list of a category.
    static QString emptyMessage(int category);
    // What cmd_html shows instead of the HTML screen when all players are chosen.
    static QString htmlAllPlayersMessage();

    // Load: the player list (table 選手 sorted by 選手ID), both flags true,
    // the all-players choice (選手ID 0) current. Raises store::Error when the
    // player table cannot be read.
    void load();
    // The player list; nullptr before load().
    store::Recordset *players() const { return m_players.get(); }
    // The row of the player list holding a 選手ID; -1 when none.
    int playerRow(std::int64_t playerId) const;

    // Txt_Sensyu(0) and Txt_Sensyu(1).
    std::int64_t playerId() const { return m_playerId; }
    const QString &playerName() const { return m_playerName; }
    // DBG_Sensyu row change: the player of the row (0-based) becomes the choice.
    void playerRowChanged(int row);
    // DBG_Sensyu Click.
    void playerGridClicked();
    // DBG_Sensyu LostFocus: the flags worked out from the chosen 選手ID.
    void playerGridLeft();
    // Score entry's Cmd_Kojin: the player list read again (a player added
    // for the night is in it), positioned on the player; the screen for one
    // player, the grid hidden, the flags false.
    void openForPlayer(std::int64_t playerId, const QString &name);

    // Cmd_what(i) / menu_what: runs category i. The flags are worked out
    // from the chosen 選手ID first, so a player clicked just before counts.
    void chooseCategory(int category);
    int category() const { return m_category; }
    // The list of the last category; nullptr before any or after a failure.
    store::Recordset *games() const { return m_games.get(); }
    bool hasGames() const;
    // The message the last category showed; empty when it has games.
    const QString &message() const { return m_message; }
    // The 1-based position of the current game; 0 without one.
    int position() const { return m_position; }
    // The current game as shown, and Lbl_What.
    const KojinGameView &game() const { return m_game; }
    const QString &sentence() const { return m_sentence; }

    // cmd_mov(j), j = 0..5: "|<", "《", "<", ">", "》", ">|".
    void move(int j);
    // The grid's row (0-based) becomes the current game.
    void moveTo(int row);

    // cmd_sp / menu_sp: the list grid in place of the season grids.
    void showList();
    // Chk_score "常に表示" (kojin_score).
    bool alwaysList() const { return m_alwaysList; }
    void setAlwaysList(bool ticked);

    // Cmd_SRS: the per-season and the all-time results of the choice.
    void seasonResults();
    // Cmd_Tsusan: the all-time part alone.
    void allTimeResults();
    store::Recordset *seasonRows() const { return m_seasonRows.get(); }
    store::Recordset *allTimeRows() const { return m_allTimeRows.get(); }
    static store::JetSql seasonQuery(std::optional<std::int64_t> playerId);
    static store::JetSql allTimeQuery(std::optional<std::int64_t> playerId);

    // cmd_html: the message to show when all players are chosen, else nullopt
    // (the personal results HTML may open).
    std::optional<QString> htmlRefusal() const;
    // The personal results page screen closed: Cmd_SRS and Cmd_Tsusan
    // enabled again.
    void resultsPageClosed();

    // Which rows a run replaced: the game list, the per-season or the
    // all-time results. The callback runs while the rows of before still
    // exist, so a grid can let go of them.
    enum class Rows { Players, Games, Seasons, AllTime };
    void setRowsReplaced(std::function<void(Rows)> fn) { m_rowsReplaced = std::move(fn); }

    // Activate: Chk_score from kojin_score, and the lists shown read again
    // when stored games changed meanwhile. Deactivate: kojin_score stored,
    // the player grid shown again.
    void activate();
    void deactivate();
    // Stored games were edited or deleted elsewhere: the lists shown are
    // read again at the next activation.
    void storedGamesChanged() { m_stale = true; }
    // The game list, the per-season and the all-time results shown read
    // again for the choice they were run with; the same game current when it
    // is still in the list (else the same position, or the last one).
    void readAgain();

    // What the controls show.
    struct Shown
    {
        bool playerGrid = true;         // DBG_Sensyu
        bool categoriesEnabled = true;  // Cmd_what(0..7)
        bool menuEnabled = false;       // menu_what(0..7), menu_sp
        bool movesEnabled = false;      // cmd_mov(0..5)
        bool listButton = false;        // cmd_sp shown
        bool listButtonEnabled = false; // cmd_sp enabled
        bool alwaysListBox = false;     // Chk_score
        bool srs = false;               // Cmd_SRS shown
        bool srsEnabled = true;         // Cmd_SRS enabled
        bool html = false;              // cmd_html
        bool htmlScore = false;         // cmd_html_score
        bool tsusanEnabled = false;     // Cmd_Tsusan
        bool listGrid = false;          // DBG_Score
        bool seasonGrid = false;        // DBGrid1
        bool allTimeGrid = false;       // DBGrid2, Label2, Shape2
    };
    const Shown &shown() const { return m_shown; }

    // The window height in twips: set (or raised) by the clicks that need
    // room; the screen applies it. Held at no less than kMinHeightTwips.
    int heightTwips() const { return m_heightTwips; }
    void setHeightTwips(int twips);
    static constexpr int kWidthTwips = 9450;
    static constexpr int kMinHeightTwips = 4250;
    static constexpr int kListHeightTwips = 7300;
    // The all-time row lies below the pin pictures: the height that shows it.
    static constexpr int kAllTimeHeightTwips = 4850;

private:
    void readPlayers();
    void clearGame();
    void showCurrent();
    void flagsFromChoice();
    bool allChosen() const { return m_playerId == 0; }

    store::Database &m_db;
    config::SettingsStore &m_store;
    config::ViewGlobals &m_views;

    std::unique_ptr<store::Recordset> m_players;
    std::int64_t m_playerId = 0;
    QString m_playerName;

    int m_category = -1;
    std::unique_ptr<store::Recordset> m_games;
    std::unique_ptr<store::KeyedLookup> m_frames;
    QString m_message;
    int m_position = 0;
    KojinGameView m_game;
    QString m_sentence;
    bool m_alwaysList = false;

    std::unique_ptr<store::Recordset> m_seasonRows;
    std::unique_ptr<store::Recordset> m_allTimeRows;
    // The player each was run for (nullopt: all players).
    std::optional<std::int64_t> m_gamesChoice;
    std::optional<std::int64_t> m_seasonChoice;
    std::optional<std::int64_t> m_allTimeChoice;
    bool m_stale = false;

    std::function<void(Rows)> m_rowsReplaced;
    Shown m_shown;
    int m_heightTwips = kMinHeightTwips;
};

} // namespace views
