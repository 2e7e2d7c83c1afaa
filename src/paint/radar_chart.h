#pragma once

#include "config/chart_row.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace paint {

// The four points of a row on the radar chart's axes, in the chart's own
// units (origin at the centre, y upwards; the half-width a and half-height
// h of the picture): spare rate upwards (80% at the top edge), upper-half
// rate to the left (100% at the left edge), average to the right (80 at the
// centre, 200 at the right edge), strikes per game downwards (4 at the
// bottom edge).
struct RadarPoints
{
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;

    static RadarPoints of(const config::ChartRow &row, double a, double h);
    // Whether the quadrilateral is filled: its right point right of the
    // centre and its bottom point below it.
    bool filled() const { return right > 2 && bottom < -1; }
    QPolygonF quadrilateral() const;
};

// The radar chart's picture, kept between drawings so that each player's
// quadrilateral is added on top of the ones before in the next palette
// colour (1..14, then 1 again). The picture is 140 pixels square at its
// natural size (2100 twips); `scale` draws it larger, every length with it.
class RadarChart
{
public:
    explicit RadarChart(int scale = 1);

    // The axes with their ticks, in black.
    void drawAxes();
    // One drawing: the axes, then the row's quadrilateral in the next colour,
    // filled with upward diagonal hatching when filled().
    void draw(const config::ChartRow &row);
    // White without axes; with axes drawn again when `axes`.
    void clear(bool axes);

    // The colour number of the last drawing (0 before any).
    int colourIndex() const { return m_n; }
    const QImage &image() const { return m_image; }
    // The kept picture's centre in its pixels, and a point of the chart's
    // units (y upwards) in its pixels.
    QPointF pixelAt(double x, double y) const;
    double halfWidth() const { return m_a; }
    double halfHeight() const { return m_h; }

private:
    QImage m_image;
    int m_scale;
    int m_n = 0;
    double m_a = 70;
    double m_h = 70;
};

// Draws the kept picture into rect, scaled to fit.
void paintRadarChart(QPainter &painter, const QRectF &rect, const RadarChart &chart);

// The axis names ("SP率" top, "上位率" left, "平均点" right, "ST平均" bottom)
// and the marks at the third tick ("60%", "75%", "170", "3.0").
QStringList radarAxisNames();
QStringList radarMarks();

// The chart as a figure for a file: the caption on top, the picture in the
// middle of rect with the axis names around it and the marks beside their
// ticks, on white.
void paintRadarFigure(QPainter &painter, const QRectF &rect, const RadarChart &chart, const QString &caption);

} // namespace paint
