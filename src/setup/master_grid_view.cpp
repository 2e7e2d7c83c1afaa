/*
 * Puts the model in a table view that adds the master screens' keyboard behaviour. Delete and a
 * context-menu action both go through deleteCurrentRow, Escape reverts the pending row, Tab walks
 * the row cell by cell, and entering or first showing the grid moves to the controller's last
 * stored row. goToRow sets the current cell for all of these and for DataControl's arrow buttons.
 * writePending commits any open editor before the model's save, so the typed text is written with
 * the row.
 */
#include "setup/master_grid_view.h"

#include "setup/master_grid_controller.h"

#include <QAction>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace setup {

MasterGridView::MasterGridView(MasterGridController &ctl, bool lastRowOnEnter, QWidget *parent)
    : QTableView(parent)
    , m_ctl(ctl)
    , m_lastRowOnEnter(lastRowOnEnter)
{
    setModel(&ctl.model());
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setFixedWidth(22);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setStretchLastSection(true);
    auto *del = new QAction(u"行の削除(&D)"_s, this);
    del->setObjectName(u"menu_delete_row"_s);
    connect(del, &QAction::triggered, this, &MasterGridView::deleteCurrentRow);
    addAction(del);
    // With ActionsContextMenu, the delete action added above becomes the right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void MasterGridView::goToRow(int row, int column)
{
    if (row < 0 || row >= model()->rowCount())
        return;
    if (column < 0)
        column = currentIndex().isValid() ? currentIndex().column() : 0;
    // Skip a column without a field (the handicap grid's first column).
    if (model()->headerData(column, Qt::Horizontal).toString().isEmpty() && column + 1 < model()->columnCount())
        ++column;
    const QModelIndex at = model()->index(row, column);
    setCurrentIndex(at);
    scrollTo(at);
}

void MasterGridView::deleteCurrentRow()
{
    if (state() == QAbstractItemView::EditingState)
        return;
    const int row = currentIndex().row();
    const int column = currentIndex().column();
    MasterGridModel &m = m_ctl.model();
    if (m.isAdding() && row == m.pendingRow()) {
        // The new-row line: what was typed is dropped, nothing stored is asked about.
        m.deleteRow(row);
        // The cursor keeps its row number, clamped if the row count shrank. With 4 stored rows
        // plus the line, deleting row 3 leaves 4 rows, and min(3, 3) lands on row 3, now the
        // new-row line.
        goToRow(std::min(row, model()->rowCount() - 1), column);
        return;
    }
    if (m_ctl.deleteRow(row))
        goToRow(std::min(row, model()->rowCount() - 1), column);
}

void MasterGridView::commitEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // The delegate's editors are children of the viewport.
    const auto editors = viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editors) {
        if (editor->isVisible()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

bool MasterGridView::writePending()
{
    commitEditor();
    return m_ctl.model().save();
}

QModelIndex MasterGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Tab and Shift+Tab go cell by cell along the row, then on to the next
    // (or previous) row, and stop at the grid's ends.
    const QModelIndex current = currentIndex();
    if ((cursorAction == MoveNext || cursorAction == MovePrevious) && current.isValid()) {
        int row = current.row();
        int column = current.column();
        const int columns = model()->columnCount();
        // Moving past the last column wraps to the next row. With 6 columns, Tab from (2, 5) goes
        // to (3, 0), and Shift+Tab from (3, 0) goes back to (2, 5).
        if (cursorAction == MoveNext && ++column >= columns) {
            column = 0;
            ++row;
        } else if (cursorAction == MovePrevious && --column < 0) {
            column = columns - 1;
            --row;
        }
        // Stepping off either end of the grid returns the current index, so the cursor stays where
        // it is.
        if (row < 0 || row >= model()->rowCount())
            return current;
        return model()->index(row, column);
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void MasterGridView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    const Qt::FocusReason r = event->reason();
    // Entered from another control by the keyboard; a click chooses its own
    // cell, and an editor closing hands the focus back with another reason.
    if (m_lastRowOnEnter && (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason)) {
        const int last = m_ctl.lastRow();
        if (last >= 0)
            goToRow(last);
    }
}

void MasterGridView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (m_lastRowOnEnter && !m_shown) {
        const int last = m_ctl.lastRow();
        if (last >= 0)
            goToRow(last, 0);
    }
    // m_shown is set on every show, so later shows keep the user's position.
    m_shown = true;
}

void MasterGridView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        deleteCurrentRow();
        return;
    }
    // Escape outside an editor drops the changes of the row not yet written.
    if (event->key() == Qt::Key_Escape && state() != QAbstractItemView::EditingState
        && m_ctl.model().pendingRow() >= 0) {
        const QModelIndex at = currentIndex();
        m_ctl.model().revert();
        // The row is clamped in case the revert leaves fewer rows than before.
        goToRow(std::min(at.row(), model()->rowCount() - 1), at.column());
        return;
    }
    QTableView::keyPressEvent(event);
}

DataControl::DataControl(MasterGridView *grid, MasterGridController &ctl, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
    , m_ctl(ctl)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Each arrow works out its target row only when clicked, so it reads the current row at that
    // moment.
    auto arrow = [this, row](const QString &text, std::function<int()> target) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setFixedWidth(26);
        connect(b, &QToolButton::clicked, this, [this, target] { m_grid->goToRow(target()); });
        row->addWidget(b);
    };
    arrow(u"|◀"_s, [] { return 0; });
    // With no current row the row is -1, and the target clamps to 0.
    arrow(u"◀"_s, [this] { return std::max(0, m_grid->currentIndex().row() - 1); });
    auto *label = new QLabel(caption, this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    row->addWidget(label, 1);
    arrow(u"▶"_s, [this] {
        // One more batch is read when the model can fetch more, so stepping past the rows read so
        // far works. The target is clamped to the last row, which may be the new-row line.
        if (m_grid->model()->canFetchMore({}))
            m_grid->model()->fetchMore({});
        return std::min(m_grid->currentIndex().row() + 1, m_grid->model()->rowCount() - 1);
    });
    // Unlike ▶, this reads every row and lands on the last stored row, never the new-row line.
    // With no rows, lastRow gives -1, which goToRow ignores.
    arrow(u"▶|"_s, [this] { return m_ctl.lastRow(); });
}

} // namespace setup
