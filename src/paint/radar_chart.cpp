/*
 * Builds a radar chart in an off-screen image and shows it in a captioned figure. RadarPoints
 * turns one config::ChartRow into distances along four axes. RadarChart draws each row over
 * freshly drawn axes in a kSide-square image scaled by a whole factor, giving successive rows
 * successive palette colours so they overlay. Drawings pile up in the image until clear wipes it.
 * paintRadarFigure draws the image with the axis names and marks around it.
 */
#include "paint/radar_chart.h"

#include "paint/graph_palette.h"

#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace paint {

namespace {

constexpr int kSide = 140; // pixels of the 2100-twip picture

} // namespace

RadarPoints RadarPoints::of(const config::ChartRow &row, double a, double h)
{
    RadarPoints p;
    // Each value is scaled onto its half-axis: top reaches h at spareRate 0.8, bottom -h at
    // stAverage 4, left -a at upperRate 1, right a at average 200 and 0 at 80; e.g. average 170
    // gives a * 90 / 120 = 0.75a.
    p.top = h * row.spareRate / 0.8;
    p.bottom = -h * row.stAverage / 4;
    p.left = -a * row.upperRate;
    p.right = a * (row.average - 80) / 120;
    return p;
}

QPolygonF RadarPoints::quadrilateral() const
{
    // The corners run top, right, bottom, left, the order that draw uses for shape[0..3].
    return QPolygonF({ QPointF(0, top), QPointF(right, 0), QPointF(0, bottom), QPointF(left, 0) });
}

// A scale below 1 is taken as 1.
RadarChart::RadarChart(int scale) : m_scale(std::max(1, scale))
{
    // The image is kSide pixels square times the scale; e.g. scale 3 gives 420 × 420.
    m_image = QImage(kSide * m_scale, kSide * m_scale, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    // Half the width, rounded to a whole number (halves to the even one).
    m_a = std::nearbyint(kSide / 2.0);
    m_h = kSide / 2.0;
}

QPointF RadarChart::pixelAt(double x, double y) const
{
    // The origin is at the centre with y upward; e.g. at scale 2, (0, 70) maps to (140, 0), the
    // top middle.
    return { (x + m_a) * m_scale, (m_h - y) * m_scale };
}

void RadarChart::drawAxes()
{
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The pen width grows with the scale so lines keep their thickness relative to the chart.
    p.setPen(QPen(Qt::black, m_scale));
    const auto line = [&](double x1, double y1, double x2, double y2) { p.drawLine(pixelAt(x1, y1), pixelAt(x2, y2)); };
    line(0, m_h, 0, -m_h);
    line(m_a, 0, -m_a, 0);
    for (int i = 0; i <= 8; ++i) {
        const double y = -m_h + i * m_h / 4;
        line(-5, y, 5, y);
        // Each tick is drawn twice, one unit apart, which makes it two units thick.
        line(-5, y + 1, 5, y + 1);
        const double x = -m_a + i * m_a / 4;
        line(x, -5, x, 5);
        line(x - 1, -5, x - 1, 5);
    }
}

void RadarChart::draw(const config::ChartRow &row)
{
    // The axes are drawn again before each row, over the hatching of earlier rows.
    drawAxes();
    // For a non-negative count this cycles 1..14: after 14 it goes back to 1, never 0 or 15.
    m_n = (m_n % 14) + 1;
    const QColor c = qbColor(m_n);
    const RadarPoints r = RadarPoints::of(row, m_a, m_h);
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPolygonF shape;
    for (const QPointF &q : r.quadrilateral())
        shape << pixelAt(q.x(), q.y());
    // Only when filled() holds is the hatch drawn, with no outline.
    if (r.filled()) {
        QBrush hatch(c, Qt::BDiagPattern);
        // The pattern is scaled with the image, so its spacing stays the same relative to the
        // chart.
        hatch.setTransform(QTransform::fromScale(m_scale, m_scale));
        p.setPen(Qt::NoPen);
        p.setBrush(hatch);
        p.drawPolygon(shape);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 2 * m_scale, Qt::SolidLine, Qt::RoundCap));
    // The outline is four lines from the top and bottom corners to the right and left ones.
    p.drawLine(shape[0], shape[1]);
    p.drawLine(shape[2], shape[1]);
    p.drawLine(shape[0], shape[3]);
    p.drawLine(shape[2], shape[3]);
}

void RadarChart::clear(bool axes)
{
    m_image.fill(Qt::white);
    if (axes)
        drawAxes();
}

void paintRadarChart(QPainter &painter, const QRectF &rect, const RadarChart &chart)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The image is stretched to rect; SmoothPixmapTransform smooths it when sizes differ.
    painter.drawImage(rect, chart.image());
    painter.restore();
}

QStringList radarAxisNames()
{
    return { u"SP率"_s, u"上位率"_s, u"平均点"_s, u"ST平均"_s };
}

QStringList radarMarks()
{
    return { u"60%"_s, u"75%"_s, u"170"_s, u"3.0"_s };
}

void paintRadarFigure(QPainter &painter, const QRectF &rect, const RadarChart &chart, const QString &caption)
{
    painter.save();
    painter.fillRect(rect, Qt::white);
    // Everything is placed in units of a 240-unit square sized by the rect's shorter side.
    const double unit = std::min(rect.width(), rect.height()) / 240; // the figure is 240 units square
    QFont font = painter.font();
    font.setPixelSize(std::max(9, int(std::lround(11 * unit))));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The chart takes 140 units square, centred across and 50 units below the top.
    const QRectF pic(rect.center().x() - 70 * unit, rect.top() + 50 * unit, 140 * unit, 140 * unit);
    painter.drawText(QRectF(rect.left(), rect.top() + 4 * unit, rect.width(), 18 * unit), Qt::AlignCenter, caption);
    paintRadarChart(painter, pic, chart);
    const QStringList names = radarAxisNames();
    const QStringList marks = radarMarks();
    const double h = 16 * unit;
    // names[0] goes above, [1] left, [2] right and [3] below, matching top, left, right and bottom
    // in RadarPoints.
    painter.drawText(QRectF(pic.left(), pic.top() - h - 2 * unit, pic.width(), h), Qt::AlignCenter, names[0]);
    painter.drawText(QRectF(rect.left(), pic.center().y() - h / 2, pic.left() - rect.left() - 3 * unit, h),
                     Qt::AlignRight | Qt::AlignVCenter, names[1]);
    painter.drawText(QRectF(pic.right() + 3 * unit, pic.center().y() - h / 2, rect.right() - pic.right(), h),
                     Qt::AlignLeft | Qt::AlignVCenter, names[2]);
    painter.drawText(QRectF(pic.left(), pic.bottom() + 2 * unit, pic.width(), h), Qt::AlignCenter, names[3]);
    // The marks beside the third tick from the centre of each axis.
    const double q = 70 * 0.75 * unit;
    const QPointF c = pic.center();
    painter.drawText(QRectF(c.x() + 9 * unit, c.y() - q - h / 2, 40 * unit, h), Qt::AlignLeft | Qt::AlignVCenter, marks[0]);
    // marks[1] goes under the left axis, marks[2] under the right one.
    painter.drawText(QRectF(c.x() - q - 20 * unit, c.y() + 7 * unit, 40 * unit, h), Qt::AlignCenter, marks[1]);
    painter.drawText(QRectF(c.x() + q - 20 * unit, c.y() + 7 * unit, 40 * unit, h), Qt::AlignCenter, marks[2]);
    painter.drawText(QRectF(c.x() + 9 * unit, c.y() + q - h / 2, 40 * unit, h), Qt::AlignLeft | Qt::AlignVCenter, marks[3]);
    painter.restore();
}

} // namespace paint
