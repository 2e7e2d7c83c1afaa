/*
 * Turns grid edits into recordset edits: a cell change positions the recordset on the row, starts
 * Edit and puts the value into its edit buffer, and that row becomes the single pending row until
 * submit() calls Update or revert() calls CancelUpdate. Under OnFieldChange a stored row is
 * submitted after each value; a row from addRow() always waits for submit(). cellValue reads the
 * pending row from the edit buffer and, during a removal, the kept values, so views stay
 * consistent inside the signals. A store::Error becomes a false or -1 return, with its message
 * kept and emitted.
 */
#include "models/editable_recordset_model.h"

#include "store/error.h"
#include "store/recordset.h"

#include <algorithm>

namespace models {

using EditMode = store::Recordset::EditMode;

EditableRecordsetModel::EditableRecordsetModel(QList<Column> columns, QObject *parent)
    : RecordsetTableModel(std::move(columns), parent)
{
}

bool EditableRecordsetModel::isUpdatable() const
{
    // m_updatable is a cache with three states: -1 not asked, 0 no, 1 yes; discardPending() sets
    // it back to -1 so each recordset is asked once. A store error counts as not updatable.
    if (m_updatable < 0) {
        try {
            m_updatable = recordset() && recordset()->isUpdatable() ? 1 : 0;
        } catch (const store::Error &) {
            m_updatable = 0;
        }
    }
    return m_updatable == 1;
}

void EditableRecordsetModel::fail(const store::Error &e)
{
    m_lastError = e.message();
    reportError(e);
}

QVariant EditableRecordsetModel::cellValue(int row, int ordinal) const
{
    // While a row is being removed it is already gone from the recordset: its index returns the
    // kept values, and later rows read one lower. Deleting row 3 of 10, the view's row 5 reads
    // recordset row 4.
    if (m_removedRow >= 0) {
        if (row == m_removedRow)
            return m_removedValues.value(ordinal);
        if (row > m_removedRow)
            --row;
    }
    // The pending row shows its changes, held in the recordset's edit buffer.
    if (row == m_pendingRow && recordset()->editMode() != EditMode::None)
        return recordset()->value(ordinal);
    return RecordsetTableModel::cellValue(row, ordinal);
}

void EditableRecordsetModel::discardPending()
{
    store::Recordset *rs = recordset();
    // Only an edit this model started (a pending row) is cancelled; one the program opened on the
    // recordset itself is left alone.
    if (m_pendingRow >= 0 && rs && rs->editMode() != EditMode::None)
        rs->cancelUpdate();
    m_pendingRow = -1;
    m_adding = false;
    m_updatable = -1;
}

Qt::ItemFlags EditableRecordsetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = RecordsetTableModel::flags(index);
    // A cell is editable only when its column is in range, has a field, is marked editable and the
    // recordset takes changes.
    if (index.isValid() && index.column() < columnCount() && ordinal(index.column()) >= 0
        && columns().at(index.column()).editable && isUpdatable())
        f |= Qt::ItemIsEditable;
    return f;
}

bool EditableRecordsetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.model() != this || !recordset())
        return false;
    const int row = index.row();
    const int at = ordinal(index.column());
    if (at < 0 || !(flags(index) & Qt::ItemIsEditable) || row >= rowCount())
        return false;
    store::Recordset &rs = *recordset();
    // Changing another row first writes the pending one; when the store refuses it, this change is
    // refused and the old row stays pending.
    if (m_pendingRow >= 0 && m_pendingRow != row && !submit())
        return false;
    if (m_pendingRow < 0) {
        // An edit the program started on the recordset itself is its own.
        if (rs.editMode() != EditMode::None)
            return false;
        // A view commits its editor's text even when nothing was changed.
        if (value == rawValue(row, index.column())
            || (value.typeId() == QMetaType::QString
                && value.toString() == data(index, Qt::EditRole).toString()))
            return true;
        try {
            // Edit works on the current row, so the recordset is positioned on the row first.
            rs.setAbsolutePosition(row);
            rs.edit();
        } catch (const store::Error &e) {
            fail(e);
            return false;
        }
        m_pendingRow = row;
    }
    // A new row never writes per field: it waits for submit() under either strategy.
    const bool writeNow = !m_adding && m_strategy == EditStrategy::OnFieldChange;
    try {
        rs.setValue(at, value);
    } catch (const store::Error &e) {
        fail(e);
        // Under OnFieldChange a refused value drops the row's edit, so no half-changed row stays
        // pending; under OnRowChange the earlier values stay pending.
        if (writeNow)
            revert();
        return false;
    }
    Q_EMIT dataChanged(index, index);
    if (writeNow && !submit()) {
        revert();
        return false;
    }
    return true;
}

bool EditableRecordsetModel::submit()
{
    if (m_pendingRow < 0)
        return true;
    store::Recordset *rs = recordset();
    if (!rs || rs->editMode() == EditMode::None) {
        // The program ended the edit through the recordset: nothing to write.
        revert();
        return false;
    }
    try {
        // Only a stored row is repositioned; a new row lives in AddNew's buffer, not at a
        // position.
        if (!m_adding)
            rs->setAbsolutePosition(m_pendingRow);
        rs->update();
    } catch (const store::Error &e) {
        fail(e);
        return false;
    }
    const int row = m_pendingRow;
    m_pendingRow = -1;
    if (m_adding) {
        // The new row is now the recordset's last row, where it was shown.
        m_adding = false;
        // shownRows grows by one as extraRows drops to zero, so rowCount stays the same: 40 shown
        // plus 1 added is 41 before and after, and no insert signals are needed.
        setShownRows(shownRows() + 1);
    }
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

void EditableRecordsetModel::revert()
{
    if (m_pendingRow < 0)
        return;
    store::Recordset *rs = recordset();
    if (rs && rs->editMode() != EditMode::None)
        rs->cancelUpdate();
    const int row = m_pendingRow;
    m_pendingRow = -1;
    if (m_adding) {
        // Clearing m_adding between the signals makes rowCount fall by one, as beginRemoveRows
        // announced.
        beginRemoveRows({}, row, row);
        m_adding = false;
        endRemoveRows();
    } else {
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

int EditableRecordsetModel::addRow()
{
    store::Recordset *rs = recordset();
    if (!rs || !isUpdatable())
        return -1;
    // A second call while adding returns the same new row instead of starting another.
    if (m_adding)
        return m_pendingRow;
    if (m_pendingRow >= 0 && !submit())
        return -1;
    // An edit the program opened on the recordset blocks adding.
    if (rs->editMode() != EditMode::None)
        return -1;
    int total = 0;
    try {
        total = rs->recordCount();
    } catch (const store::Error &e) {
        fail(e);
        return -1;
    }
    // The new row comes after every row of the recordset: the rest are shown first.
    if (total > shownRows()) {
        // With 50 of 120 rows shown, rows 50 to 119 are inserted first, and the new row then goes
        // at 120.
        beginInsertRows({}, shownRows(), total - 1);
        setShownRows(total);
        endInsertRows();
    }
    try {
        rs->addNew();
    } catch (const store::Error &e) {
        fail(e);
        return -1;
    }
    // Setting m_adding between the signals makes rowCount grow by one through extraRows.
    const int row = shownRows();
    beginInsertRows({}, row, row);
    m_adding = true;
    m_pendingRow = row;
    endInsertRows();
    return row;
}

bool EditableRecordsetModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count != 1 || row != rowCount())
        return false;
    return addRow() >= 0;
}

bool EditableRecordsetModel::removeRows(int row, int count, const QModelIndex &parent)
{
    store::Recordset *rs = recordset();
    if (parent.isValid() || !rs || count < 1 || row < 0 || row + count > rowCount())
        return false;
    if (m_pendingRow >= 0) {
        // With rowCount 11 and a new row at 10, removing 3 rows from 8 reverts the new row,
        // rowCount drops to 10 and count becomes min(3, 2) = 2.
        if (m_pendingRow >= row && m_pendingRow < row + count) {
            const bool added = m_adding;
            revert();
            // The new row was the last one: it leaves the rows to delete.
            if (added)
                count = std::min(count, rowCount() - row);
        } else if (!submit()) {
            return false;
        }
    }
    if (count > 0 && !isUpdatable())
        return false;
    // Each deletion uses the same index, because the following rows move up into it.
    for (int i = 0; i < count; ++i) {
        // The values are read before the deletion so the views can still see the row between
        // beginRemoveRows and endRemoveRows.
        QHash<int, QVariant> values;
        for (int c = 0; c < columnCount(); ++c)
            if (ordinal(c) >= 0)
                values.insert(ordinal(c), rawValue(row, c));
        try {
            rs->setAbsolutePosition(row);
            rs->deleteRecord();
        } catch (const store::Error &e) {
            fail(e);
            return false;
        }
        // The row is gone from the recordset; the views learn it now.
        m_removedRow = row;
        m_removedValues = std::move(values);
        beginRemoveRows({}, row, row);
        m_removedRow = -1;
        m_removedValues.clear();
        setShownRows(shownRows() - 1);
        endRemoveRows();
    }
    return true;
}

} // namespace models
