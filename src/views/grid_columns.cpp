/*
 * Measures the width a grid column needs so that stored names, venues, marks and short dates are
 * never cut. Texts come either from a table column read once each, or as worst-case strings built
 * from the widest digit of the grid's font. columnWidthFor asks the view's style for each text's
 * item size, as the view's delegate would, and keeps the largest, with the header caption as a
 * floor. widenColumn applies that width and never narrows a column.
 */
#include "views/grid_columns.h"

#include "store/database.h"
#include "store/error.h"
#include "text/format.h"

#include <QDate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace views {

namespace {

// The texts a column of a table holds, each once; none when the table cannot
// be read.
QStringList storedTexts(const store::Database &db, const QString &table, const QString &column)
{
    QStringList texts;
    try {
        // Table and column are joined into the statement as given; NULL values are left out, so no
        // blank entry comes from a missing value.
        for (const QVariantList &row : db.select(u"SELECT DISTINCT "_s + column + u" FROM "_s + table + u" WHERE "_s
                                                 + column + u" IS NOT NULL"_s))
            texts << row.value(0).toString();
    } catch (const store::Error &) {
        // A failure partway through drops the texts already read, so the result is every text or
        // none.
        texts.clear();
    }
    return texts;
}

} // namespace

QStringList registeredNames(const store::Database &db)
{
    return storedTexts(db, u"選手"_s, u"選手名"_s);
}

QStringList registeredVenues(const store::Database &db)
{
    return storedTexts(db, u"会場"_s, u"会場名"_s);
}

QString widestNumber(const QTableView &view, int count)
{
    const QFontMetrics fm(view.font());
    // Only a strictly wider digit replaces the current one, so ties keep the lower digit: in a
    // font whose digits all have the same advance, '0' is returned.
    QChar widest = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(widest))
            widest = QChar(d);
    }
    // A count of 0 gives an empty string.
    return QString(count, widest);
}

QStringList widestMarks(const QTableView &view)
{
    return { widestNumber(view, 1) + u"s"_s, u"Ｘ"_s, u"／"_s, u"＊"_s, u"Ｇ"_s, u"Ｆ"_s, u"－"_s, u"９"_s };
}

QString widestShortDate(const QTableView &view)
{
    const QChar widest = widestNumber(view, 1).at(0);
    // Only the shape of the formatted date matters: each digit is then replaced by the widest one,
    // and separators and letters are kept.
    QString date = text::Format(QDate(2000, 1, 1), u"Short Date"_s);
    for (QChar &c : date) {
        if (c.isDigit())
            c = widest;
    }
    return date;
}

int columnWidthFor(const QTableView &view, int column, const QStringList &texts)
{
    // The item's own size hint, as the view's delegate asks the style for it.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    option.font = view.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = view.textElideMode();
    int width = 0;
    for (const QString &text : texts) {
        option.text = text;
        // An empty list leaves width at 0, so the header's size hint alone decides.
        width = std::max(width, view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width());
    }
    // The grid line is drawn inside the column.
    if (view.showGrid())
        width += 1;
    return std::max(width, view.horizontalHeader()->sectionSizeHint(column));
}

void widenColumn(QTableView &view, int column, const QStringList &texts)
{
    const int wanted = columnWidthFor(view, column, texts);
    // A column that is already wider, for example one the user dragged, keeps its width.
    if (view.columnWidth(column) < wanted)
        view.setColumnWidth(column, wanted);
}

} // namespace views
