#pragma once

class QPagedPaintDevice;

namespace stats {
class PrintDocument;
}

namespace paint {

// The printer font's size in points at zoom 100; the document's zoom scales it.
inline constexpr double document_font_points = 10.0;
// Lines stand this many font sizes apart.
inline constexpr double document_line_pitch = 1.25;

// Lays a print document on the pages of a printer or PDF writer, line after
// line from the top of the page, going on to a new page when the next line
// does not fit. Columns are a grid of cells half a font size wide: each
// character sits centred in its own cell (two cells for a full-width one),
// so the columns stay aligned whatever the font's widths. When the widest
// line is wider than the page the font is made smaller until it fits.
// Begins and ends its own QPainter on the device; returns the number of
// pages, 0 when the device could not be painted on.
int paintDocument(QPagedPaintDevice &device, const stats::PrintDocument &document);

} // namespace paint
