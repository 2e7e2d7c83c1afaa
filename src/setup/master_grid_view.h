#pragma once

#include <QTableView>
#include <QWidget>

class QLabel;

namespace setup {

class MasterGridController;

// The grid of a master-data screen: cells are edited in place (double
// click, F2 or typing), the last line adds a row, Delete (or the context
// menu's 行の削除) deletes the current row after a question, or drops what
// was typed into the new-row line; Escape drops the changes of the row not
// yet written. With
// lastRowOnEnter, entering the grid from another control goes to its last
// row, as does the screen's opening.
class MasterGridView : public QTableView
{
    Q_OBJECT
public:
    MasterGridView(MasterGridController &ctl, bool lastRowOnEnter, QWidget *parent = nullptr);

    // Makes the row current (in the column given, or the current column).
    void goToRow(int row, int column = -1);
    // Deletes the current row after the question.
    void deleteCurrentRow();
    // An editor still open hands its text to the row (before Back or Finish).
    void commitEditor();
    // The editor's text and the pending row written now, as Back and Finish
    // write them (a refused or incomplete row shows its message and stays):
    // false when the row could not be written.
    bool writePending();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    MasterGridController &m_ctl;
    bool m_lastRowOnEnter;
    bool m_shown = false;
};

// The Data control under a grid: first, previous, next and last row, with
// its caption between the arrows.
class DataControl : public QWidget
{
    Q_OBJECT
public:
    DataControl(MasterGridView *grid, MasterGridController &ctl, const QString &caption, QWidget *parent);

private:
    MasterGridView *m_grid;
    MasterGridController &m_ctl;
};

} // namespace setup
