#pragma once

#include <QRectF>

class QPainter;

namespace stats {
struct KojinSeries;
}

namespace paint {

// The drawing surface of the personal graph, in twips, and the margins of
// its value labels (left) and season labels (below).
inline constexpr double kojin_graph_width = 6000;
inline constexpr double kojin_graph_height = 3105;
inline constexpr double kojin_label_width = 780;
inline constexpr double kojin_label_height = 330;
inline constexpr double kojin_top_margin = 120;

// The whole picture's size in twips, labels included.
QSizeF kojinPictureSize();
// The drawing surface inside a picture painted in rect.
QRectF kojinPlotRect(const QRectF &rect);

// The personal graph in rect: the season axis (a tick per season, long ticks
// and a label every fifth), the value grid (dotted lines every label step,
// labels at most 0..10 steps) and the series in palette colour k + 1 with its
// circles. A series with a reason draws the season axis and the reason; one
// of statistic 0 (nothing drawn yet) leaves the picture white.
void paintKojinGraph(QPainter &painter, const QRectF &rect, const stats::KojinSeries &series);

} // namespace paint
