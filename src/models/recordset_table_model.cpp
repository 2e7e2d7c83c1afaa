/*
 * Presents a store::Recordset as a flat Qt table that grows in batches: m_shown counts the rows
 * exposed, fetchRows advances it by probing hasRow, and canFetchMore and fetchMore let a view pull
 * the next batch. Column fields are turned into ordinals once per setRecordset, and each cell is
 * read through cellValue when it is asked for, which a subclass overrides for rows it holds
 * itself. A read error sets m_readFailed, which stops fetching until setRecordset, reload or
 * requery clears it, and is emitted as storeError.
 */
#include "models/recordset_table_model.h"

#include "store/error.h"
#include "store/recordset.h"
#include "text/format.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace models {

namespace {

bool isNumber(const QVariant &v)
{
    // Only integer and floating types count; a string of digits or a date stays left-aligned.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

RecordsetTableModel::RecordsetTableModel(QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void RecordsetTableModel::setRecordset(store::Recordset *rs)
{
    beginResetModel();
    // Pending subclass state is dropped against the old recordset inside the reset.
    discardPending();
    m_rs = rs;
    m_shown = 0;
    m_readFailed = false;
    m_ordinals.clear();
    try {
        resolveColumns();
    } catch (...) {
        // When a field is missing the model is left empty with no recordset, and the reset is
        // ended before rethrowing so views are not left inside it.
        m_rs = nullptr;
        m_ordinals.clear();
        endResetModel();
        throw;
    }
    fetchRows(m_batchSize);
    endResetModel();
}

void RecordsetTableModel::resolveColumns()
{
    if (!m_rs)
        return;
    for (const Column &c : std::as_const(m_columns)) {
        int at = -1;
        if (!c.field.isEmpty()) {
            at = m_rs->fieldIndex(c.field);
            if (at < 0)
                throw store::Error(u"コレクションにアイテムがありません: "_s + c.field);
        }
        m_ordinals << at;
    }
}

void RecordsetTableModel::setBatchSize(int rows)
{
    // Zero or a negative count becomes 1, so a fetch can always move forward.
    m_batchSize = std::max(1, rows);
}

void RecordsetTableModel::reload()
{
    beginResetModel();
    discardPending();
    m_readFailed = false;
    if (m_rs && m_shown > 0) {
        try {
            // Fewer rows than were shown: all of them are read already.
            if (!m_rs->hasRow(m_shown - 1))
                m_shown = m_rs->rowsRead();
        } catch (const store::Error &e) {
            // On a failed read no more rows are kept than the recordset has read.
            m_shown = std::min(m_shown, m_rs->rowsRead());
            m_readFailed = true;
            reportError(e);
        }
    }
    endResetModel();
}

void RecordsetTableModel::requery()
{
    beginResetModel();
    discardPending();
    m_shown = 0;
    m_readFailed = false;
    if (m_rs) {
        try {
            m_rs->requery();
        } catch (const store::Error &e) {
            m_readFailed = true;
            reportError(e);
        }
        // Only a successful requery fetches the first batch; after a failure the model shows no
        // rows.
        if (!m_readFailed)
            fetchRows(m_batchSize);
    }
    endResetModel();
}

void RecordsetTableModel::fetchRows(int rows)
{
    if (!m_rs || m_readFailed)
        return;
    // Probes one row at a time: from 50 shown with a batch of 50 it stops at 100, or at 73 when
    // the recordset has 73 rows. An error keeps the rows found before it.
    int available = m_shown;
    try {
        while (available < m_shown + rows && m_rs->hasRow(available))
            ++available;
    } catch (const store::Error &e) {
        m_readFailed = true;
        reportError(e);
    }
    m_shown = available;
}

void RecordsetTableModel::reportError(const store::Error &e)
{
    Q_EMIT storeError(e.message());
}

QVariant RecordsetTableModel::cellValue(int row, int ordinal) const
{
    return m_rs->valueAt(row, ordinal);
}

QVariant RecordsetTableModel::rawValue(int row, int column) const
{
    // Bounds are checked first so an index outside the model never reaches the recordset; rowCount
    // includes a subclass's extra rows, which its cellValue serves.
    if (!m_rs || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    const int at = ordinal(column);
    if (at < 0)
        return {};
    try {
        return cellValue(row, at);
    } catch (const store::Error &) {
        // A row the program deleted through the recordset before reload().
        return {};
    }
}

int RecordsetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown + extraRows();
}

int RecordsetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordsetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant v = rawValue(index.row(), index.column());
        return v.isNull() ? QString() : text::Format(v, m_columns.at(index.column()).format);
    }
    case Qt::EditRole: {
        const QVariant v = rawValue(index.row(), index.column());
        return v.isNull() ? QString() : text::Format(v, QString());
    }
    case RawValueRole:
        return rawValue(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (isNumber(rawValue(index.row(), index.column())))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant RecordsetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role != Qt::DisplayRole || section < 0 || section >= int(m_columns.size()))
            return {};
        return m_columns.at(section).caption;
    }
    // Rows have a record selector, not a number: a number would grow wider
    // than the selector as the view scrolls down a long list.
    if (role == Qt::DisplayRole)
        return QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordsetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

bool RecordsetTableModel::canFetchMore(const QModelIndex &parent) const
{
    // No fetching while a row is added, so the new row stays after every shown row.
    if (parent.isValid() || !m_rs || m_readFailed || extraRows() > 0)
        return false;
    try {
        // A failing probe answers true so that fetchMore runs and reports the error when it reads
        // that row.
        return m_rs->hasRow(m_shown);
    } catch (const store::Error &) {
        // fetchMore() reports it when it reads that row.
        return true;
    }
}

void RecordsetTableModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_rs || extraRows() > 0)
        return;
    const int before = m_shown;
    fetchRows(m_batchSize);
    const int after = m_shown;
    if (after == before)
        return;
    // m_shown is set back to the old count while beginInsertRows runs, so views see the count from
    // before the insert; fetching 50 from 50 inserts rows 50 to 99.
    m_shown = before;
    beginInsertRows({}, before, after - 1);
    m_shown = after;
    endInsertRows();
}

} // namespace models
