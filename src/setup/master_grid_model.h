#pragma once

#include "models/editable_recordset_model.h"

#include <QSet>
#include <QString>

#include <functional>

namespace setup {

// The editable grid of a master-data screen (seasons, players, handicaps)
// with the checks of its screen: a changed cell is checked before it reaches
// the recordset, a changed or new row before it is written, a row before it
// is deleted. A refused step shows its message through refuse and changes
// nothing stored; the row being typed stays as it is.
//
// While adding is allowed the grid ends in a new-row line: an empty new row
// (AddNew) that becomes a stored row once it is filled in and written. A
// new-row line left empty is never written, and steps aside while another
// row is changed.
class MasterGridModel : public models::EditableRecordsetModel
{
    Q_OBJECT
public:
    // What the row check says of the row being written.
    struct Verdict
    {
        enum Kind { Ok, Incomplete, Refused };
        Kind kind = Ok;
        QString message; // for Incomplete: shown when the row must be written now
    };

    explicit MasterGridModel(QList<models::Column> columns, QObject *parent = nullptr);

    // The checks; each may be left empty. cellCheck gets the row, the column
    // and the typed value and returns a message when it refuses it. rowCheck
    // judges the pending row (read its values with pendingValue()).
    // deleteCheck gets a stored row and returns a message when it may not go.
    std::function<QString(int row, int column, const QVariant &value)> cellCheck;
    std::function<Verdict()> rowCheck;
    std::function<QString(int row)> deleteCheck;
    // Shows a refusal.
    std::function<void(const QString &message)> refuse;

    // Whether cells may be changed and rows added (the new-row line shown).
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // Columns that can be changed only in a stored row, not in a new one
    // (the joined names of the handicap grid), and the other way round (a key
    // chosen when the row is added).
    void setStoredRowOnly(const QSet<int> &columns) { m_storedOnly = columns; }
    void setNewRowOnly(const QSet<int> &columns) { m_newOnly = columns; }

    // The value of a field in the pending row as it will be written; in a
    // stored row, the value as stored when the row is not pending.
    QVariant pendingValue(const QString &field) const;
    // The stored value of a field of a stored row (not the typed one).
    QVariant storedValue(int row, const QString &field) const;
    // Rows of the recordset, without the new-row line.
    int storedRows() const;
    // Whether the pending row is the new-row line with nothing typed into it.
    bool isBlankNewRow() const;
    // Shows the new-row line when rows may be added and no row is pending;
    // its row, or -1.
    int ensureNewRow();

    // Writes the pending row now (leaving the grid, Back, Finish): a blank
    // new-row line is only dropped; an incomplete or refused row shows its
    // message and stays pending (false).
    bool save();
    // Deletes a stored row after deleteCheck; a pending change of another row
    // is written first. False when refused or the store failed.
    bool deleteRow(int row);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

public Q_SLOTS:
    // A view writes the row when its editor closes: an incomplete row waits
    // without a word, a refused one shows its message.
    bool submit() override;
    void revert() override;

private:
    bool write(bool now);
    void dropNewRow();
    void show(const QString &message) const;

    bool m_editable = true;
    bool m_busy = false;
    QSet<int> m_storedOnly;
    QSet<int> m_newOnly;
};

} // namespace setup
