#pragma once

#include "setup/master_grid_model.h"

#include <memory>

namespace platform {
class Desktop;
}
namespace store {
class Database;
class Recordset;
}

namespace setup {

// What the season, player and handicap screens share without widgets: the
// grid's recordset and model, the deletion question, moving to the last row
// and Back's saving. Each screen's controller adds its checks to the model.
class MasterGridController
{
public:
    MasterGridController(store::Database &db, platform::Desktop &desktop, const QString &source,
                         QList<models::Column> columns);
    virtual ~MasterGridController();
    MasterGridController(const MasterGridController &) = delete;
    MasterGridController &operator=(const MasterGridController &) = delete;

    MasterGridModel &model() { return *m_model; }
    store::Recordset &recordset() { return *m_rs; }

    // The last stored row (every row read first); -1 when there is none.
    // Entering the grid goes there.
    int lastRow();
    // Asks whether the row is to be deleted and deletes it after the checks
    // (a refusal shows its message). True when the row is gone.
    bool deleteRow(int row);
    // Writes a pending row (a refused one shows its message and stays) and
    // reads the rows again. False when the row could not be written.
    bool saveAndRefresh();

    static QString msgDeleteQuestion(); // 選択した行を削除します。よろしいですか？

protected:
    store::Database &m_db;
    platform::Desktop &m_desktop;

private:
    std::unique_ptr<store::Recordset> m_rs;
    std::unique_ptr<MasterGridModel> m_model;
};

} // namespace setup
