#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace store {
class Database;
class Recordset;
}

namespace views {

// The rules of the per-match statistics screen without its widgets: the
// player navigator (with the choice of everybody), the sort direction and
// the seven sort keys over ＿各試合のデータ項目統計, filtered to the chosen
// player's ID.
class SiaiSeisekiController
{
public:
    explicit SiaiSeisekiController(store::Database &db);
    ~SiaiSeisekiController();
    SiaiSeisekiController(const SiaiSeisekiController &) = delete;
    SiaiSeisekiController &operator=(const SiaiSeisekiController &) = delete;

    struct Player
    {
        std::int64_t id = 0;
        QString name;
    };

    // The name of the choice of everybody.
    static QString allPlayersName();

    // Load: the players of 選手 in their stored order, the first one current.
    // A database without the row of everybody gets the choice at the front.
    void load();
    const QList<Player> &players() const { return m_players; }
    int playerRow() const { return m_row; }
    // Data_sensyu's arrow buttons: 0 first, 1 previous, 2 next, 3 last.
    void movePlayer(int button);
    void setPlayerRow(int row);
    // Txt_sensyu: the current player's name (empty without players).
    QString playerName() const;

    // Opt_sort(0) ascending, Opt_sort(1) descending (selected at start);
    // menu_sort(j) selects the same.
    int direction() const { return m_direction; }
    void setDirection(int j);

    // The sort text of key i (Cmd_what(i)) in a direction, e.g. "ST最大 DESC".
    static QString sortText(int key, int direction);
    // The filter of the current player: empty for everybody, else "選手ID = n".
    QString filter() const;

    // Cmd_what(i), menu_what(i): the rows of every player or of the current
    // one, sorted by key i in the selected direction (rows that sort equal in
    // the saved query's order). Raises store::Error when the saved query
    // cannot be read; the rows shown before stay then.
    void run(int key);
    int lastKey() const { return m_key; }
    // The rows of the last run; nullptr before any (the grid is empty).
    store::Recordset *rows() const { return m_rows.get(); }

private:
    store::Database &m_db;
    QList<Player> m_players;
    int m_row = -1;
    int m_direction = 1;
    int m_key = -1;
    std::unique_ptr<store::Recordset> m_rows;
};

} // namespace views
