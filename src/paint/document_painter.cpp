/*
 * Paints a print document onto a paged device as a fixed grid of character cells. widestLine
 * measures the document in cells so that paintDocument can pick a font size at which the widest
 * line fits the device width. paintDocument then walks the lines from the top and starts a new
 * page once linesPerPage rows are used. Within a line it walks each piece one character at a time,
 * centring every glyph that is not blank in its one or two cells.
 */
#include "paint/document_painter.h"

#include "stats/print_document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace paint {

namespace {

// The width of the widest line in cells.
int widestLine(const stats::PrintDocument &document)
{
    // Columns are 1-based, so a line ends at its last piece's column minus one plus that piece's
    // width; e.g. a last piece at column 5 of width 3 gives 7. Only the last piece is measured.
    int widest = 0;
    for (const stats::PrintDocument::Line &line : document.lines())
        if (!line.empty())
            widest = std::max(widest, line.back().column - 1 + stats::columnWidth(line.back().text));
    return widest;
}

bool isBlank(const QString &ch)
{
    // Only the space and U+3000 count as blank; the caller still advances the column by their
    // width.
    return ch == u" "_s || ch == u"\u3000"_s;
}

} // namespace

int paintDocument(QPagedPaintDevice &device, const stats::PrintDocument &document)
{
    QPainter painter;
    // A device that cannot be painted on gets nothing drawn and 0 pages.
    if (!painter.begin(&device))
        return 0;

    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    double points = document_font_points * document.zoom() / 100.0;
    const int widest = widestLine(document);
    // A cell is half a font size, so the line is widest * points / 2 points wide. When that is too
    // wide, solving for points fills the width exactly; e.g. 120 cells on a 4800-pixel page at 600
    // dpi gives 4800 * 72 / 600 * 2 / 120 = 9.6 points.
    if (widest > 0 && widest * points / 2 * dpiX / 72 > device.width())
        points = device.width() * 72 / dpiX * 2 / widest;

    QFont font(u"monospace"_s);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Measured against the device, so advances and heights are in its units, like cell and pitch.
    const QFontMetricsF metrics(font, &device);

    const double cell = points / 2 * dpiX / 72;
    const double pitch = points * document_line_pitch * dpiY / 72;
    // At least one line per page, even when the pitch is taller than the page.
    const int linesPerPage = std::max(1, int(device.height() / pitch));
    // The baseline sits so that the font's height is centred in the line.
    const double baseline = (pitch - metrics.height()) / 2 + metrics.ascent();

    int pages = 1;
    int row = 0;
    for (const stats::PrintDocument::Line &line : document.lines()) {
        // The break comes before the line that no longer fits, so a document that fills its last
        // page exactly gets no empty page after it.
        if (row == linesPerPage) {
            device.newPage();
            ++pages;
            row = 0;
        }
        const double y = row * pitch + baseline;
        for (const stats::PrintDocument::Piece &piece : line) {
            int column = piece.column;
            for (qsizetype i = 0; i < piece.text.size();) {
                // A surrogate pair is taken as one character. A high surrogate at the very end is
                // taken alone.
                const qsizetype n = piece.text.at(i).isHighSurrogate() && i + 1 < piece.text.size() ? 2 : 1;
                const QString ch = piece.text.mid(i, n);
                i += n;
                const int cells = stats::columnWidth(ch);
                if (!isBlank(ch)) {
                    const double box = cells * cell;
                    // Centres the glyph in its box; e.g. with 6-unit cells, a two-cell character
                    // in column 3 whose advance is 10 goes at x = 12 + (12 - 10) / 2 = 13.
                    const double x = (column - 1) * cell + (box - metrics.horizontalAdvance(ch)) / 2;
                    painter.drawText(QPointF(x, y), ch);
                }
                column += cells;
            }
        }
        ++row;
    }
    painter.end();
    return pages;
}

} // namespace paint
