#pragma once

#include <QStringList>

class QTableView;

namespace store {
class Database;
}

namespace views {

// Widths of the grid columns that hold names and dates, measured in the
// grid's own font and style so that no name or date is cut.

// Every name in 選手; none when the table cannot be read.
QStringList registeredNames(const store::Database &db);

// Every venue name in 会場; none when the table cannot be read.
QStringList registeredVenues(const store::Database &db);

// count times the widest digit of the grid's font: the widest number of
// that many digits.
QString widestNumber(const QTableView &view, int count);

// The widest mark texts a frame's ball can hold in the grid's font: a split
// (a pin count and "s") and the full-width marks.
QStringList widestMarks(const QTableView &view);

// The widest text the "Short Date" format writes in the grid's font: a
// date of that format with every digit the widest digit of the font.
QString widestShortDate(const QTableView &view);

// The width column of view needs to show each of texts whole, as the
// view's items paint them (the style's margins and the grid line with
// them), and no less than its header caption asks for.
int columnWidthFor(const QTableView &view, int column, const QStringList &texts);

// Widens column of view to columnWidthFor(); a wider column stays as it is.
void widenColumn(QTableView &view, int column, const QStringList &texts);

} // namespace views
