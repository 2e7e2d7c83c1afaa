#pragma once

#include "models/recordset_table_model.h"

#include <QHash>

namespace models {

// A table model over an updatable recordset for the grids that write. The
// columns marked editable can be changed; a change is written through the
// recordset (Edit, the value, Update). A new row is added after every row of
// the recordset (AddNew): it stays pending, shown as the last row, until
// submit() writes it (Update) or revert() drops it. Deleting rows deletes
// them through the recordset (Delete).
//
// A write the store refuses (a text that is no number for a numeric field, a
// key that is taken) is reported by storeError() with the store's message,
// and the call that tried it returns false; lastError() keeps the message.
// Writing a row makes it the recordset's current row.
class EditableRecordsetModel : public RecordsetTableModel
{
    Q_OBJECT
public:
    // When a changed value of a stored row is written: at once, each value
    // by itself; or, with the row's other changes, by submit(), which a view
    // calls when the user leaves the row, and before another row is changed.
    enum class EditStrategy { OnFieldChange, OnRowChange };

    explicit EditableRecordsetModel(QList<Column> columns, QObject *parent = nullptr);

    void setEditStrategy(EditStrategy strategy) { m_strategy = strategy; }
    EditStrategy editStrategy() const { return m_strategy; }

    // Starts a new row after every row of the recordset (the rows not yet
    // fetched are fetched first) and returns its row; -1 when the recordset
    // cannot take one. A pending change of another row is written first.
    int addRow();
    // The row with changes not yet written (the new row while adding); -1 when none.
    int pendingRow() const { return m_pendingRow; }
    bool isAdding() const { return m_adding; }
    QString lastError() const { return m_lastError; }

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Only at rowCount(), one row: as addRow().
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    // Deletes the rows through the recordset, one after the other; a pending
    // new row among them is dropped. Stops at the first row the store
    // refuses to delete.
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

public Q_SLOTS:
    // Writes the pending row (Update). When the store refuses it the changes
    // stay pending, to be corrected or dropped, and false is returned.
    bool submit() override;
    // Drops the pending changes (CancelUpdate), and the pending new row.
    void revert() override;

protected:
    int extraRows() const override { return m_adding ? 1 : 0; }
    QVariant cellValue(int row, int ordinal) const override;
    void discardPending() override;

private:
    bool isUpdatable() const;
    void fail(const store::Error &e);

    // The row just deleted through the recordset while the views are told
    // (between beginRemoveRows and endRemoveRows): they still see it, by its
    // values kept per field ordinal, and the rows after it where they were.
    int m_removedRow = -1;
    QHash<int, QVariant> m_removedValues;

    EditStrategy m_strategy = EditStrategy::OnFieldChange;
    int m_pendingRow = -1;
    bool m_adding = false;
    QString m_lastError;
    // Whether the recordset set last takes changes, asked once.
    mutable int m_updatable = -1;
    mutable const store::Recordset *m_updatableOf = nullptr;
};

} // namespace models
