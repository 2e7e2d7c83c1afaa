/*
 * Backs the per-match statistics screen without its widgets: load() reads the players and keeps a
 * choice of everybody, the navigator and setPlayerRow() move the current row, and run() opens the
 * saved query ＿各試合のデータ項目統計 sorted by one of seven keys and, for a single player, filtered by ID.
 * The current row feeds filter() and playerName(), while m_direction feeds sortText() at each run.
 */
#include "views/siai_seiseki_controller.h"

#include "store/database.h"
#include "store/recordset.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace views {

SiaiSeisekiController::SiaiSeisekiController(store::Database &db) : m_db(db) {}

SiaiSeisekiController::~SiaiSeisekiController() = default;

QString SiaiSeisekiController::allPlayersName()
{
    return u"全　員"_s;
}

void SiaiSeisekiController::load()
{
    m_players.clear();
    bool everybody = false;
    for (const QVariantList &r : m_db.select(u"SELECT 選手ID, 選手名 FROM 選手 ORDER BY 選手ID"_s)) {
        Player p{ r.value(0).toLongLong(), r.value(1).toString() };
        everybody = everybody || p.name == allPlayersName();
        m_players << p;
    }
    // The added row has ID 0 and goes first, so it is the row a fresh load selects.
    if (!everybody)
        m_players.prepend({ 0, allPlayersName() });
    m_row = 0;
}

void SiaiSeisekiController::movePlayer(int button)
{
    // Without players the row is left as it is rather than set to -1 or 0.
    if (m_players.isEmpty())
        return;
    const int last = int(m_players.size()) - 1;
    switch (button) {
    case 0:
        m_row = 0;
        break;
    case 1:
        m_row = std::max(0, m_row - 1);
        break;
    case 2:
        m_row = std::min(last, m_row + 1);
        break;
    // Any button other than 0..2 moves to the last row.
    default:
        m_row = last;
        break;
    }
}

void SiaiSeisekiController::setPlayerRow(int row)
{
    // A row outside the list is ignored and the current row is kept.
    if (row >= 0 && row < m_players.size())
        m_row = row;
}

QString SiaiSeisekiController::playerName() const
{
    return m_row >= 0 && m_row < m_players.size() ? m_players.at(m_row).name : QString();
}

void SiaiSeisekiController::setDirection(int j)
{
    m_direction = j == 0 ? 0 : 1;
}

QString SiaiSeisekiController::sortText(int key, int direction)
{
    static const QString columns[] = { u"上位計"_s, u"得点計"_s, u"最高点"_s, u"ST計"_s,
                                       u"ST最大"_s, u"SP計"_s,   u"SP最大"_s };
    // The key is clamped to 0..6, so key 9 sorts by SP最大; direction 0 sorts ascending and any
    // other value descending.
    return columns[std::clamp(key, 0, 6)] + (direction == 0 ? u" ASC"_s : u" DESC"_s);
}

QString SiaiSeisekiController::filter() const
{
    // Everybody is chosen by the name, as the text box shows it; one player
    // by his ID, so that two players of one name stay apart.
    if (m_row < 0 || m_row >= m_players.size() || playerName() == allPlayersName())
        return {};
    return u"選手ID = "_s + QString::number(m_players.at(m_row).id);
}

void SiaiSeisekiController::run(int key)
{
    store::Recordset source(
        m_db, store::JetSql(u"＿各試合のデータ項目統計"_s), store::RecordsetType::Dynaset);
    source.setSort(sortText(key, m_direction));
    const QString f = filter();
    if (!f.isEmpty())
        source.setFilter(f);
    std::unique_ptr<store::Recordset> rows = source.openRecordset(store::RecordsetType::Dynaset);
    // The rows and the key change only after the query has opened, so a store error thrown here
    // leaves the previous grid and lastKey() as they were.
    rows->hasRow(0); // opens it: a query that cannot be read fails here
    m_rows = std::move(rows);
    m_key = key;
}

} // namespace views
