/*
 * Sits between a view and the recordset and runs the screen's checks at three points. setData runs
 * cellCheck, write runs rowCheck before the base class submits, and deleteRow runs deleteCheck
 * before the base class removes the row. Only one row is pending at a time, so a change to another
 * row first writes the pending one or, if it is a blank new-row line, drops it. ensureNewRow puts
 * the line back after each write, revert and deletion.
 */
#include "setup/master_grid_model.h"

#include "store/error.h"
#include "store/recordset.h"

using namespace Qt::StringLiterals;

namespace setup {

using Base = models::EditableRecordsetModel;

MasterGridModel::MasterGridModel(QList<models::Column> columns, QObject *parent)
    : Base(std::move(columns), parent)
{
    // A row is written when the user leaves it (or Back, Finish), so that the
    // check sees the row whole.
    setEditStrategy(EditStrategy::OnRowChange);
}

void MasterGridModel::show(const QString &message) const
{
    // refuse may be unset and an empty message is never shown, so callers can pass a check's
    // result along unfiltered.
    if (refuse && !message.isEmpty())
        refuse(message);
}

void MasterGridModel::setEditable(bool editable)
{
    m_editable = editable;
    if (editable) {
        ensureNewRow();
    } else if (isBlankNewRow()) {
        dropNewRow();
    }
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant MasterGridModel::pendingValue(const QString &field) const
{
    const store::Recordset *rs = recordset();
    if (!rs || pendingRow() < 0 || rs->editMode() == store::Recordset::EditMode::None)
        return {};
    return rs->value(field);
}

QVariant MasterGridModel::storedValue(int row, const QString &field) const
{
    const store::Recordset *rs = recordset();
    if (!rs || row < 0 || row >= storedRows())
        return {};
    try {
        const int at = rs->fieldIndex(field);
        // An unknown field gives -1 and a failing read throws; both come back as a null value.
        return at < 0 ? QVariant() : rs->valueAt(row, at);
    } catch (const store::Error &) {
        return {};
    }
}

int MasterGridModel::storedRows() const
{
    return rowCount() - (isAdding() ? 1 : 0);
}

bool MasterGridModel::isBlankNewRow() const
{
    if (!isAdding() || !recordset())
        return false;
    for (int c = 0; c < columnCount(); ++c) {
        const models::Column &col = columns().at(c);
        if (col.field.isEmpty() || !col.editable)
            continue;
        const QVariant v = recordset()->value(col.field);
        // A value of only spaces counts as blank. Columns without a field or not editable are
        // ignored, so a filled read-only cell never makes the line count as typed into.
        if (!v.isNull() && !v.toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

int MasterGridModel::ensureNewRow()
{
    if (isAdding())
        return pendingRow();
    // No line is added while editing is off, while a stored row holds changes, or before a
    // recordset is set.
    if (!m_editable || pendingRow() >= 0 || !recordset())
        return -1;
    return addRow();
}

void MasterGridModel::dropNewRow()
{
    if (!isAdding())
        return;
    // m_busy keeps this class's revert() from putting the line back if it is called while the line
    // is being dropped.
    m_busy = true;
    Base::revert();
    m_busy = false;
}

bool MasterGridModel::write(bool now)
{
    if (pendingRow() < 0)
        return true;
    // When the row must be written now, a blank line is dropped and counts as written. When the
    // user is only leaving the row, the line stays and false is returned.
    if (isBlankNewRow()) {
        // Nothing was typed: nothing to write.
        if (now)
            dropNewRow();
        return now;
    }
    const Verdict v = rowCheck ? rowCheck() : Verdict {};
    if (v.kind == Verdict::Incomplete) {
        // Still being typed: said only when the row must be written now.
        if (now)
            show(v.message);
        return false;
    }
    if (v.kind == Verdict::Refused) {
        show(v.message);
        return false;
    }
    if (!Base::submit())
        return false;
    // This brings the line back after a write. Either the written new row has become stored, or
    // the line was dropped while a stored row was being changed.
    ensureNewRow();
    return true;
}

bool MasterGridModel::save()
{
    return write(true);
}

bool MasterGridModel::submit()
{
    return write(false);
}

void MasterGridModel::revert()
{
    Base::revert();
    if (!m_busy)
        ensureNewRow();
}

Qt::ItemFlags MasterGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Base::flags(index);
    if (!index.isValid())
        return f;
    const bool newRow = isAdding() && index.row() == pendingRow();
    // In the player grid the ID column is new-row only, so a stored player's ID cannot be edited.
    // With editing off, no cell is editable.
    if (!m_editable || (newRow && m_storedOnly.contains(index.column()))
        || (!newRow && m_newOnly.contains(index.column())))
        f &= ~Qt::ItemIsEditable;
    return f;
}

bool MasterGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.model() != this)
        return false;
    if (!(flags(index) & Qt::ItemIsEditable))
        return false;
    // A view commits its editor's text even when nothing was changed.
    if (value.toString() == data(index, Qt::EditRole).toString())
        return true;
    const int row = index.row();
    if (pendingRow() >= 0 && pendingRow() != row) {
        // Another row is written first; an empty new-row line steps aside
        // (it comes back once this row is written).
        if (!isBlankNewRow() && !save())
            return false;
        // This is checked again after save(), because a successful write adds a fresh blank line.
        if (isBlankNewRow())
            dropNewRow();
    }
    if (cellCheck) {
        const QString message = cellCheck(row, index.column(), value);
        if (!message.isEmpty()) {
            show(message);
            // If the blank line was dropped above and the cell is then refused, nothing is
            // pending, so the line comes back.
            if (pendingRow() < 0)
                ensureNewRow();
            return false;
        }
    }
    // The index is made again from the row and column, because the writes and drops above can
    // change the model after the view made the index.
    const bool ok = Base::setData(this->index(row, index.column()), value, role);
    if (pendingRow() < 0)
        ensureNewRow();
    return ok;
}

bool MasterGridModel::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    if (isAdding() && row == pendingRow()) {
        // The new-row line holds nothing stored: what was typed is dropped.
        if (isBlankNewRow())
            return false;
        Base::revert();
        ensureNewRow();
        return true;
    }
    if (deleteCheck) {
        const QString message = deleteCheck(row);
        if (!message.isEmpty()) {
            show(message);
            return false;
        }
    }
    if (pendingRow() >= 0) {
        if (!isBlankNewRow() && !save())
            return false;
        if (isBlankNewRow())
            dropNewRow();
    }
    // The stored row is removed only after any pending change is written, so a refused write
    // leaves every row as it was.
    const bool ok = Base::removeRows(row, 1);
    ensureNewRow();
    return ok;
}

bool MasterGridModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count < 1)
        return false;
    // Each pass deletes at the same index because later rows move up. removeRows(2, 3) deletes row
    // 2 three times, stops at the first refusal, and keeps the deletions already made.
    for (int i = 0; i < count; ++i)
        if (!deleteRow(row))
            return false;
    return true;
}

QVariant MasterGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        // The new-row line shows "*" and a stored row with unwritten changes shows "✎"; other rows
        // have no label.
        if (isAdding() && section == pendingRow())
            return u"*"_s;
        if (section == pendingRow())
            return u"✎"_s;
        return QString();
    }
    return Base::headerData(section, orientation, role);
}

} // namespace setup
