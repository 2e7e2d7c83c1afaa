/*
 * Sets up the player grid over the 選手 table and attaches cell, row and deletion checks to the
 * shared model. The ID can be edited only in the new-row line and is checked against the allowed
 * range and the stored players. The name is checked for being empty and for Shift_JIS. The
 * all-players row keeps its name and cannot be deleted. Values the store refuses, such as dates,
 * reach the user through storeError.
 */
#include "setup/newplayer_controller.h"

#include "platform/desktop.h"
#include "setup/master_checks.h"

#include <QObject>

using namespace Qt::StringLiterals;

namespace setup {

namespace {

QList<models::Column> playerColumns()
{
    return { { u"選手ID"_s, u"選手ID"_s, {}, true },   { u"選手名"_s, u"選手名"_s, {}, true },
             { u"初参加"_s, u"初参加"_s, {}, true },   { u"誕生日"_s, u"誕生日"_s, {}, true },
             { u"アドレス"_s, u"アドレス"_s, {}, true }, { u"本名"_s, u"本名"_s, {}, true } };
}

} // namespace

NewPlayerController::NewPlayerController(store::Database &db, platform::Desktop &desktop)
    : MasterGridController(db, desktop, u"選手"_s, playerColumns())
{
    MasterGridModel &m = model();
    // The ID is chosen when the player is registered.
    m.setNewRowOnly({ ColId });
    m.cellCheck = [this](int row, int column, const QVariant &value) -> QString {
        MasterGridModel &m = model();
        const bool stored = row < m.storedRows();
        // Only the new-row line reaches this, because the ID column is new-row only and setData
        // refuses cells that are not editable.
        if (column == ColId)
            return idRefusal(value);
        if (column == ColName) {
            if (stored && m.storedValue(row, u"選手ID"_s).toLongLong() == master::all_players_id)
                return master::msgAllPlayersRow();
            return master::nameRefusal(value, msgNameEmpty());
        }
        return {};
    };
    m.rowCheck = [this]() -> MasterGridModel::Verdict {
        MasterGridModel &m = model();
        using V = MasterGridModel::Verdict;
        if (m.isAdding()) {
            // The ID is checked again when the row is written, not only when it is typed. A
            // missing ID makes the row Incomplete, so leaving the row waits silently, while Back
            // or Finish shows the message.
            const QVariant id = m.pendingValue(u"選手ID"_s);
            if (id.isNull() || id.toString().trimmed().isEmpty())
                return { V::Incomplete, msgIdEmpty() };
            const QString refusal = idRefusal(id);
            if (!refusal.isEmpty())
                return { V::Refused, refusal };
        } else if (m.storedValue(m.pendingRow(), u"選手ID"_s).toLongLong() == master::all_players_id
                   && m.pendingValue(u"選手名"_s) != m.storedValue(m.pendingRow(), u"選手名"_s)) {
            return { V::Refused, master::msgAllPlayersRow() };
        }
        const QVariant name = m.pendingValue(u"選手名"_s);
        if (name.toString().trimmed().isEmpty())
            return { m.isAdding() ? V::Incomplete : V::Refused, msgNameEmpty() };
        const QString refusal = master::nameRefusal(name, msgNameEmpty());
        if (!refusal.isEmpty())
            return { V::Refused, refusal };
        return {};
    };
    m.deleteCheck = [this](int row) -> QString {
        const qint64 id = model().storedValue(row, u"選手ID"_s).toLongLong();
        if (id == master::all_players_id)
            return master::msgAllPlayersRow();
        // A player referred to by games, won matches or handicaps stays, and the references are
        // counted again at each attempt.
        return master::playerDeleteRefusal(master::playerReferences(m_db, id));
    };
    // A value the store refuses (a date it cannot read): the grid's data error.
    QObject::connect(&m, &models::RecordsetTableModel::storeError, &m, [this](const QString &text) {
        m_desktop.message(u"error\n"_s + text, platform::Buttons::Ok, platform::Icon::Warning);
    });
    // The recordset is already set by the base constructor, so the new-row line can be added at
    // once.
    m.ensureNewRow();
}

QString NewPlayerController::idRefusal(const QVariant &value) const
{
    qint64 id = 0;
    // Both text and numbers are accepted: " 12 " and 12.0 both give 12, while "12.5" fails
    // wholeNumber and gets the range message.
    if (!master::wholeNumber(value, &id) || id < id_min || id > id_max)
        return msgIdRange();
    if (master::playerExists(m_db, id))
        return msgIdTaken(id, master::playerName(m_db, id));
    return {};
}

QString NewPlayerController::msgIdEmpty()
{
    return u"選手IDを入力してください。"_s;
}

QString NewPlayerController::msgIdRange()
{
    return u"選手IDは 1 から 32000 までの整数で入力してください。"_s;
}

QString NewPlayerController::msgIdTaken(qint64 id, const QString &name)
{
    // The ID is shown without thousands separators, unlike the reference counts.
    return u"選手ID "_s + QString::number(id) + u" は「"_s + name
        + u"」が使っています。別の選手IDを入力してください。"_s;
}

QString NewPlayerController::msgNameEmpty()
{
    return u"選手名を入力してください。"_s;
}

} // namespace setup
