/*
 * Ties one master grid's recordset, model and desktop together. The constructor builds the
 * recordset from the source, hands it to the model, and sends every model refusal to a warning
 * box. lastRow, deleteRow and saveAndRefresh sit over the model, adding the question before a
 * deletion and the requery after a save.
 */
#include "setup/master_grid_controller.h"

#include "platform/desktop.h"
#include "store/recordset.h"

using namespace Qt::StringLiterals;

namespace setup {

MasterGridController::MasterGridController(
    store::Database &db, platform::Desktop &desktop, const QString &source, QList<models::Column> columns)
    : m_db(db)
    , m_desktop(desktop)
    , m_rs(std::make_unique<store::Recordset>(db, store::JetSql(source)))
    , m_model(std::make_unique<MasterGridModel>(std::move(columns)))
{
    m_model->setRecordset(m_rs.get());
    m_model->refuse = [this](const QString &message) {
        m_desktop.message(message, platform::Buttons::Ok, platform::Icon::Warning);
    };
}

MasterGridController::~MasterGridController()
{
    // The model lets go of the recordset before it goes.
    m_model->setRecordset(nullptr);
}

int MasterGridController::lastRow()
{
    while (m_model->canFetchMore())
        m_model->fetchMore();
    // The new-row line is left out. With five stored rows and a new-row line, rowCount is 6,
    // storedRows is 5, and the result is row 4.
    return m_model->storedRows() - 1;
}

bool MasterGridController::deleteRow(int row)
{
    if (row < 0 || row >= m_model->storedRows())
        return false;
    const platform::Answer a = m_desktop.message(msgDeleteQuestion(), platform::Buttons::YesNo,
                                                 platform::Icon::Question, {}, 1);
    if (a != platform::Answer::Yes)
        return false;
    return m_model->deleteRow(row);
}

bool MasterGridController::saveAndRefresh()
{
    if (!m_model->save())
        return false;
    const bool editable = m_model->isEditable();
    // Turning editing off drops the blank new-row line that the successful write just added, so
    // the requery reads only stored rows. Restoring editing then adds a fresh line at the end.
    m_model->setEditable(false);
    m_model->requery();
    m_model->setEditable(editable);
    return true;
}

QString MasterGridController::msgDeleteQuestion()
{
    return u"選択した行を削除します。よろしいですか？"_s;
}

} // namespace setup
