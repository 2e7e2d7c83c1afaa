#pragma once

#include "stats/edit_limits.h"
#include "store/jet_sql.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>

namespace config {
struct Settings;
}
namespace platform {
class Desktop;
}
namespace store {
class Database;
}

namespace views {

// One bound field of the data editing screen: its control, the column of the
// editing query it shows, the table and column it is written to (none for a
// read-only field), its limit and the control its value is copied into.
struct EditField
{
    QString control;
    QString queryColumn;
    QString table;  // データ項目 or マーク; empty: read-only
    QString column; // the stored column written
    stats::EditLimit limit = stats::EditLimit::None;
    QString copyTo; // a read-only control that shows the same value
};

// The rules of the data editing screen without its widgets: the match
// navigator and player choice, the games of the match loaded with the
// editing query, the current game's fields with their limits and copies,
// writing an edit (all its tables in one transaction, checked first),
// discarding it, and deleting a game.
class EditController
{
public:
    EditController(store::Database &db, config::Settings &settings, platform::Desktop &desktop);

    struct Match
    {
        std::int64_t id = 0;
        std::int64_t season = 0;
        std::int64_t number = 0;
        QDate date;
    };
    struct Player
    {
        std::int64_t id = 0;
        QString name;
        QString firstPlayed;
        QString birthday;
        QString address;
    };

    // Every bound field, in the order of the screen.
    static const QList<EditField> &fields();
    static const EditField *field(const QString &control);

    // The editing query of match m and player p (0: every player).
    static store::JetSql editSql(std::int64_t match, std::int64_t player);

    // Load: the matches (at the first) and the players (the first current;
    // everybody added at the front when the table lacks the row).
    void load();

    const QList<Match> &matches() const { return m_matches; }
    int matchRow() const { return m_matchRow; }
    const Match *currentMatch() const;
    // Data_Siai's arrow buttons: 0 first, 1 previous, 2 next, 3 last.
    void moveMatch(int button);

    const QList<Player> &players() const { return m_players; }
    int playerRow() const { return m_playerRow; }
    // DBG_Sensyu Click on a row.
    void choosePlayer(int row);
    // Txt_Sensyu.
    std::int64_t playerId() const;

    // Cmd_OK: its caption, whether it may be pressed; cmd_delete.
    const QString &okCaption() const { return m_okCaption; }
    bool okEnabled() const { return m_okEnabled; }
    bool deleteEnabled() const { return m_deleteEnabled; }

    // Cmd_OK Click: the games of the match (and player) read again, the
    // first one current, edits not written discarded. False when the query
    // failed: nothing changes then.
    bool loadGames();

    // Data_mark: the games loaded, the current one (-1 none).
    int gameCount() const { return int(m_games.size()); }
    int gameRow() const { return m_gameRow; }
    std::int64_t currentGameId() const;
    // Another game made current (Data_mark's arrows, 0 first … 3 last, or a
    // row): the current game's edit is written first; when it cannot be
    // written the current game stays. False when it stayed.
    bool moveGame(int button);
    bool setGameRow(int row);

    // A field's text as shown.
    QString text(const QString &control) const;
    // A text typed into a field: the field's limit applied (a beep where it
    // says so, a non-number refused with a beep), the copy made; returns the
    // text the field shows now.
    QString setText(const QString &control, const QString &typed);
    // Whether the current game has changes not written yet.
    bool isDirty() const;

    // Writes the current game's changes (nothing when there are none): the
    // values checked, then データ項目, マーク and フレーム changed in one
    // transaction. False, with the message shown, when a value is refused or
    // the write failed; the edit stays then.
    bool writeCurrent();
    // cmd_editGO: the current game's changes written and the games read
    // again, the same game current.
    bool saveChanges();
    // cmd_delete: after the question, the current game deleted (its three
    // rows, the 試合 row with its last game) and the next game shown.
    bool deleteCurrent();
    // Called with the number of games deleted (the main menu's count follows).
    void setDeleted(std::function<void(int)> fn) { m_deleted = std::move(fn); }
    // Called after each write or delete that changed stored games.
    void setChanged(std::function<void()> fn) { m_changed = std::move(fn); }

private:
    void readMatches();
    QStringList textsOf(const QVariantList &row, const QStringList &names) const;
    int fieldIndex(const QString &control) const;
    bool checkCurrent();
    void afterReposition();
    bool readGames(std::int64_t keepId);

    store::Database &m_db;
    config::Settings &m_settings;
    platform::Desktop &m_desktop;

    QList<Match> m_matches;
    int m_matchRow = -1;
    QList<Player> m_players;
    int m_playerRow = -1;

    QString m_okCaption;
    bool m_okEnabled = false;
    bool m_deleteEnabled = false;

    // The loaded games (their query's match and player), each as the texts
    // of fields(), and the current game's texts as edited.
    std::int64_t m_loadedMatch = 0;
    std::int64_t m_loadedPlayer = 0;
    QList<QStringList> m_games;
    int m_gameRow = -1;
    QStringList m_edit;
    std::function<void(int)> m_deleted;
    std::function<void()> m_changed;
};

} // namespace views
