#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

namespace paint {

// Entry n (0..15) of the standard 16-colour palette (0 black, 1 dark blue,
// 2 dark green, 3 dark cyan, 4 dark red, 5 dark magenta, 6 brown, 7 light
// grey, 8 dark grey, 9 blue, 10 green, 11 cyan, 12 red, 13 magenta,
// 14 yellow, 15 white); other numbers are taken modulo 16.
QColor qbColor(int n);
// The text on a legend label of palette colour n: white, or black on the
// light colours (light grey, green, cyan, yellow, white) where white cannot
// be read.
QColor legendTextColour(int n);

// A picture's own units mapped onto a rect: x from 0 at the left to width at
// the right, y from 0 at the bottom to height at the top. `unitPixels` is
// the number of units of one pixel of the picture at its natural size, so
// line widths given in those pixels grow with the rect.
class GraphFrame
{
public:
    GraphFrame(const QRectF &rect, double width, double height, double unitPixels);
    QPointF at(double x, double y) const;
    double dx(double units) const { return units * m_sx; }
    // Pixels of the natural size in device units.
    double px(double pixels) const { return pixels * m_pixel; }
    const QRectF &rect() const { return m_rect; }

private:
    QRectF m_rect;
    double m_width;
    double m_height;
    double m_sx;
    double m_sy;
    double m_pixel;
};

} // namespace paint
