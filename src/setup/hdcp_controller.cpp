/*
 * Sets up the handicap grid's columns and the checks that MasterGridModel runs on each cell and on
 * a whole row before writing, and moves the controller between viewing, adding and changing. Each
 * switch first saves the pending row and stops if that fails. Adding and changing make the model
 * editable and set the row the grid goes to; finishing makes it read-only again and reads the rows
 * again so joined periods and names show. Back works only while viewing.
 */
#include "setup/hdcp_controller.h"

#include "platform/desktop.h"
#include "setup/master_checks.h"
#include "setup/newplayer_controller.h"
#include "store/database.h"

#include <QObject>

using namespace Qt::StringLiterals;

namespace setup {

namespace {

// The order matches the Column enum; the first column has no title or field and is the mark
// column.
QList<models::Column> hdcpColumns()
{
    return { { {}, {}, {}, false },
             { u"ID"_s, u"ID"_s, {}, false },
             { u"シーズンID"_s, u"S_ID"_s, {}, true },
             { u"シーズン時期"_s, u"シーズン時期"_s, {}, true },
             { u"選手ID"_s, u"選手ID"_s, {}, true },
             { u"選手名"_s, u"選手名"_s, {}, true },
             { u"ハンデ"_s, u"ハンデ"_s, {}, true } };
}

// True only for a whole number from hcp_min to hcp_max: 200 passes, 201 and -101 fail.
bool hcpInRange(const QVariant &value)
{
    qint64 h = 0;
    return master::wholeNumber(value, &h) && h >= HdcpController::hcp_min && h <= HdcpController::hcp_max;
}

} // namespace

HdcpController::HdcpController(store::Database &db, platform::Desktop &desktop)
    : MasterGridController(db, desktop, u"選手名とHDCP"_s, hdcpColumns())
{
    MasterGridModel &m = model();
    // The period and the name belong to the season and the player: they are
    // changed in a stored row, and a new row takes them from its IDs.
    m.setStoredRowOnly({ ColPeriod, ColName });
    // The grid starts read-only in viewing mode; only add() and change() make it editable.
    m.setEditable(false);
    // An empty string accepts the cell; any other text refuses it with that message.
    m.cellCheck = [this](int row, int column, const QVariant &value) -> QString {
        MasterGridModel &m = model();
        switch (column) {
        case ColSeasonId:
            return master::wholeNumber(value, nullptr) ? QString() : msgSeasonWrong();
        case ColPlayerId:
            return master::wholeNumber(value, nullptr) ? QString() : msgPlayerWrong();
        case ColHcp:
            return hcpInRange(value) ? QString() : msgHcpRange();
        case ColName:
            // The name of the all-players row cannot be changed here.
            if (m.storedValue(row, u"選手ID"_s).toLongLong() == master::all_players_id)
                return master::msgAllPlayersRow();
            return master::nameRefusal(value, NewPlayerController::msgNameEmpty());
        case ColPeriod:
            // An empty period is accepted; any other period is checked with nameRefusal's false
            // option.
            return value.toString().isEmpty() ? QString() : master::nameRefusal(value, {}, false);
        default:
            return {};
        }
    };
    // Checks run in a fixed order: missing values first (Incomplete), then season, player,
    // handicap, duplicate and a changed name, each refusing with its own message.
    m.rowCheck = [this]() -> MasterGridModel::Verdict {
        using V = MasterGridModel::Verdict;
        MasterGridModel &m = model();
        const QVariant season = m.pendingValue(u"シーズンID"_s);
        const QVariant player = m.pendingValue(u"選手ID"_s);
        const QVariant hcp = m.pendingValue(u"ハンデ"_s);
        if (season.isNull() || player.isNull() || hcp.isNull())
            return { V::Incomplete, msgFillMarked() };
        qint64 seasonId = 0;
        qint64 playerId = 0;
        if (!master::wholeNumber(season, &seasonId) || !master::seasonExists(m_db, seasonId))
            return { V::Refused, msgSeasonWrong() };
        if (!master::wholeNumber(player, &playerId) || playerId == master::all_players_id
            || !master::playerExists(m_db, playerId))
            return { V::Refused, msgPlayerWrong() };
        if (!hcpInRange(hcp))
            return { V::Refused, msgHcpRange() };
        // When adding, the ID is null and "ID IS NOT NULL" counts every row with that season and
        // player; when changing, the edited row itself is left out, so keeping its own pair is not
        // a duplicate.
        const QVariant id = m.isAdding() ? QVariant() : m.storedValue(m.pendingRow(), u"ID"_s);
        const qint64 others = m_db.scalar(u"SELECT COUNT(*) FROM ハンデ WHERE シーズンID = ? AND 選手ID = ? "
                                          u"AND ID IS NOT ?"_s,
                                          { seasonId, playerId, id })
                                  .toLongLong();
        if (others > 0)
            return { V::Refused, msgDuplicate() };
        // A name changed in a stored row is checked again for the whole row, since it renames the
        // player.
        if (!m.isAdding()) {
            const int row = m.pendingRow();
            const QVariant name = m.pendingValue(u"選手名"_s);
            if (name != m.storedValue(row, u"選手名"_s)) {
                if (playerId == master::all_players_id)
                    return { V::Refused, master::msgAllPlayersRow() };
                const QString refusal = master::nameRefusal(name, NewPlayerController::msgNameEmpty());
                if (!refusal.isEmpty())
                    return { V::Refused, refusal };
            }
        }
        return {};
    };
    // A row the store refuses names a season or player it cannot take.
    QObject::connect(&m, &models::RecordsetTableModel::storeError, &m, [this](const QString &) {
        m_desktop.message(msgPlayerWrong(), platform::Buttons::Ok, platform::Icon::Warning);
    });
}

// Hides Add and Change and shows Finish, disables Back and OK, disables the menu entry of the
// chosen action and enables Finish's; the other action's menu entry is left as it was.
void HdcpController::enterEditing(int menuIndex)
{
    m_controls.cmdAddVisible[0] = false;
    m_controls.cmdAddVisible[1] = false;
    m_controls.cmdAddVisible[2] = true;
    m_controls.cmdBackEnabled = false;
    m_controls.menuHdcpEnabled[menuIndex] = false;
    m_controls.menuOkEnabled = false;
    m_controls.menuHdcpEnabled[2] = true;
}

bool HdcpController::add()
{
    MasterGridModel &m = model();
    if (!m.save())
        return false;
    m.setEditable(true);
    // The grid goes to the new-row line.
    m_row = m.ensureNewRow();
    m_mode = Mode::Adding;
    enterEditing(0);
    return true;
}

bool HdcpController::change()
{
    MasterGridModel &m = model();
    if (!m.save())
        return false;
    m.setEditable(true);
    m_row = lastRow();
    m_mode = Mode::Changing;
    enterEditing(1);
    return true;
}

bool HdcpController::finish()
{
    // Nothing is being edited, so there is nothing to write.
    if (m_mode == Mode::Viewing)
        return true;
    MasterGridModel &m = model();
    if (!m.save())
        return false;
    m.setEditable(false);
    // The new rows show their season period and player name.
    m.requery();
    m_row = lastRow();
    m_mode = Mode::Viewing;
    // Restores the controls to their viewing defaults.
    m_controls.cmdAddVisible = { true, true, false };
    m_controls.cmdBackEnabled = true;
    m_controls.menuHdcpEnabled = { true, true, false };
    m_controls.menuOkEnabled = true;
    return true;
}

bool HdcpController::back()
{
    if (m_mode != Mode::Viewing)
        return false;
    return saveAndRefresh();
}

void HdcpController::refreshWhileViewing()
{
    // Not while a row is being written, since reading again would drop its edits.
    if (m_mode == Mode::Viewing && model().pendingRow() < 0)
        model().requery();
}

QString HdcpController::msgPlayerWrong()
{
    return u"入力した選手IDに誤りがあります"_s;
}

QString HdcpController::msgSeasonWrong()
{
    return u"入力したシーズンIDに誤りがあります"_s;
}

QString HdcpController::msgFillMarked()
{
    return u"▼ マークの下（シーズンIDと選手ID、ハンデ）を入力してください。"_s;
}

QString HdcpController::msgHcpRange()
{
    return u"ハンデは -100 から 200 までの整数で入力してください。"_s;
}

QString HdcpController::msgDuplicate()
{
    return u"このシーズンのこの選手のハンデはすでに登録されています。ハンデを変えるときは「データ変更」でその行のハンデを書き換えてください。"_s;
}

} // namespace setup
