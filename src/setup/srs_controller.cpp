/*
 * Sets up the season grid on table シーズン through MasterGridController and hooks its checks into the
 * model. rowCheck judges a pending row: a blank name marks a row being added as incomplete and
 * refuses an edited row, and otherwise the name and any period go through master::nameRefusal.
 * deleteCheck refuses to delete a season that is still referenced. Store errors are shown as
 * warnings, and the constructor ends by making sure the grid has its new row.
 */
#include "setup/srs_controller.h"

#include "platform/desktop.h"
#include "setup/master_checks.h"

#include <QObject>

using namespace Qt::StringLiterals;

namespace setup {

namespace {

QList<models::Column> srsColumns()
{
    // The ID is the only column whose fourth field is false; the period and name columns have it
    // true.
    return { { u"シーズンID"_s, u"シーズンID"_s, {}, false },
             { u"シーズン時期"_s, u"シーズン時期"_s, {}, true },
             { u"シーズン名"_s, u"シーズン名"_s, {}, true } };
}

} // namespace

SrsController::SrsController(store::Database &db, platform::Desktop &desktop)
    : MasterGridController(db, desktop, u"シーズン"_s, srsColumns())
{
    MasterGridModel &m = model();
    m.rowCheck = [this]() -> MasterGridModel::Verdict {
        MasterGridModel &m = model();
        const QVariant name = m.pendingValue(u"シーズン名"_s);
        // A name of blanks alone counts as empty.
        if (name.toString().trimmed().isEmpty())
            return { m.isAdding() ? MasterGridModel::Verdict::Incomplete : MasterGridModel::Verdict::Refused,
                     msgNameEmpty() };
        QString refusal = master::nameRefusal(name, msgNameEmpty(), false);
        const QVariant period = m.pendingValue(u"シーズン時期"_s);
        // The period is optional, so it is checked only when the name has passed and the period
        // holds text.
        if (refusal.isEmpty() && !period.toString().isEmpty())
            refusal = master::nameRefusal(period, {}, false);
        if (!refusal.isEmpty())
            return { MasterGridModel::Verdict::Refused, refusal };
        return {};
    };
    m.deleteCheck = [this](int row) {
        const QVariant id = model().storedValue(row, u"シーズンID"_s);
        // The refusal text comes from the references counted for this season's stored ID.
        return master::seasonDeleteRefusal(master::seasonReferences(m_db, id.toLongLong()));
    };
    // A value the store refuses: the grid's data error.
    QObject::connect(&m, &models::RecordsetTableModel::storeError, &m, [this](const QString &text) {
        m_desktop.message(u"error\n"_s + text, platform::Buttons::Ok, platform::Icon::Warning);
    });
    // Runs after the checks and the error handler are attached, so the new row is judged by them.
    m.ensureNewRow();
}

QString SrsController::msgNameEmpty()
{
    return u"シーズン名を入力してください。"_s;
}

} // namespace setup
