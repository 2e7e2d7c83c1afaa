#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

namespace store {
class Error;
class Recordset;
}

namespace models {

// One column of a grid over a recordset.
struct Column
{
    // The recordset's field shown, found as the recordset finds names
    // (without regard to case or width); empty for a column that shows nothing.
    QString field;
    // The heading.
    QString caption;
    // Display format for text::Format: "General Number", "Percent", "Fixed",
    // "Short Date" or a pattern; empty shows the value as stored.
    QString format;
    // Whether an EditableRecordsetModel lets the column be changed.
    bool editable = false;
};

// A read-only table model over the rows of a store::Recordset that reads the
// rows only as a view asks for them: it starts with one batch, and each
// fetchMore() (a view calls it when the user scrolls to the last row shown)
// reads the next batch. The rows are never copied: the model reads each
// value from the recordset when the view paints it, so memory grows only
// with the rows fetched. Reading a row does not move the recordset's
// current row.
//
// Roles: DisplayRole gives the value formatted by its column's format (an
// empty text for Null), EditRole the value as stored written as plain text,
// RawValueRole the value itself; TextAlignmentRole puts numbers on the right.
//
// The recordset is not owned and must outlive the model or be replaced
// first. A read the store refuses is reported by storeError() and ends the
// fetching.
class RecordsetTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role { RawValueRole = Qt::UserRole + 1 };
    static constexpr int kDefaultBatchSize = 50;

    explicit RecordsetTableModel(QList<Column> columns, QObject *parent = nullptr);

    // Shows the rows of rs (null: none) from its first row on, reading the
    // first batch. Raises store::Error when a column names a field the
    // recordset does not have.
    void setRecordset(store::Recordset *rs);
    store::Recordset *recordset() const { return m_rs; }
    const QList<Column> &columns() const { return m_columns; }

    // Rows read by one fetch (at least 1).
    void setBatchSize(int rows);
    int batchSize() const { return m_batchSize; }

    // Shows the recordset's rows as they stand after the program changed
    // them through the recordset (a deletion, an addition), keeping as many
    // rows as were shown.
    void reload();
    // Reads the rows again from the database (Requery) and shows them from
    // the first batch on.
    void requery();

    // The value of a cell as stored; invalid for a cell that does not exist.
    QVariant rawValue(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

Q_SIGNALS:
    // A read or write the store refused, with its message; the screen
    // decides what to show.
    void storeError(const QString &message);

protected:
    // Ordinal in the recordset of a column's field; -1 for a column without one.
    int ordinal(int column) const { return m_ordinals.value(column, -1); }
    // Rows fetched from the recordset and shown.
    int shownRows() const { return m_shown; }
    // Changes the count of shown rows; the caller sends the model's signals.
    void setShownRows(int rows) { m_shown = rows; }
    // Rows shown after the recordset's rows (a new row being added).
    virtual int extraRows() const { return 0; }
    // The value shown in a cell whose column has a field.
    virtual QVariant cellValue(int row, int ordinal) const;
    // Drops what a subclass holds for the rows shown, inside a model reset.
    virtual void discardPending() {}
    void reportError(const store::Error &e);

private:
    void resolveColumns();
    // Shows up to `rows` more of the recordset's rows.
    void fetchRows(int rows);

    QList<Column> m_columns;
    QList<int> m_ordinals;
    store::Recordset *m_rs = nullptr;
    int m_batchSize = kDefaultBatchSize;
    int m_shown = 0;
    // Set when reading failed; no more rows are fetched until the recordset
    // is set, reloaded or read again.
    bool m_readFailed = false;
};

} // namespace models
