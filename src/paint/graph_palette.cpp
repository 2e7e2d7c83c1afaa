/*
 * Turns palette numbers into colours, picks a readable legend text colour from a palette colour's
 * brightness, and maps a picture's own units onto a device rect.
 */
#include "paint/graph_palette.h"

#include <array>

namespace paint {

QColor qbColor(int n)
{
    static constexpr std::array<unsigned, 16> rgb = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    // The double modulo keeps negative numbers in range; e.g. -1 gives ((-1 % 16) + 16) % 16 = 15.
    return QColor::fromRgb(rgb[std::size_t(((n % 16) + 16) % 16)]);
}

QColor legendTextColour(int n)
{
    const QColor c = qbColor(n);
    // Weighted brightness of the colour; above 0.55 it counts as light and gets black text.
    const double light = 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF();
    return light > 0.55 ? QColor(Qt::black) : QColor(Qt::white);
}

// m_pixel is the rect width over the picture's width in pixels; e.g. 6000 units at 15 per pixel is
// 400 pixels, so an 800-wide rect makes one pixel 2 device units.
GraphFrame::GraphFrame(const QRectF &rect, double width, double height, double unitPixels)
    : m_rect(rect), m_width(width), m_height(height), m_sx(rect.width() / width), m_sy(rect.height() / height),
      m_pixel(rect.width() / (width / unitPixels))
{
}

QPointF GraphFrame::at(double x, double y) const
{
    return { m_rect.left() + x * m_sx, m_rect.bottom() - y * m_sy };
}

} // namespace paint
