#include "paint/point_race_painter.h"

#include "paint/graph_palette.h"
#include "stats/point_race.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace paint {

namespace {

constexpr double W = point_race_width;
constexpr double H = point_race_height;
constexpr double kTwipsPerPixel = 15;

struct Scales
{
    double s = 0;     // units per win point
    double g = 0;     // units per match
    double step = 10; // win points between grid lines
};

Scales scalesOf(const stats::PointRace &race)
{
    Scales sc;
    const auto tmax = double(race.maxTotal());
    if (tmax > 0) {
        sc.s = std::floor((H - 50) / tmax / 10) * 10;
        // More than 284 points round the scale down to 0: the real-valued
        // scale that fits the leader, with a grid line every 20, 50, 100, …
        // points so that at most 15 lines are drawn.
        if (sc.s <= 0) {
            sc.s = (H - 50) / tmax;
            static constexpr double steps[] = { 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000 };
            for (double step : steps) {
                sc.step = step;
                if ((H - 30) / (step * sc.s) <= 15)
                    break;
            }
        }
    }
    if (race.matches > 0)
        sc.g = std::floor((W - 50) / race.matches / 10) * 10;
    return sc;
}

// The grid labels' font for a frame.
QFont labelFont(const QFont &base, const GraphFrame &f)
{
    QFont font = base;
    font.setPixelSize(std::max(8, int(f.px(10))));
    return font;
}

constexpr double kMarkerRadius = 60; // twips
constexpr double kTwinShift = 5;     // twips

void drawReason(QPainter &painter, const GraphFrame &f, const QString &reason)
{
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(std::max(9, int(f.px(12))));
    painter.setFont(font);
    const QRectF box(f.at(100, H - 60), f.at(W - 100, H / 2));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, reason);
}

} // namespace

QString pointRaceProblem(const stats::PointRace &race)
{
    if (race.players() == 0)
        return {};
    const Scales sc = scalesOf(race);
    if (race.maxTotal() <= 0)
        return u"上位の選手に優勝ポイントがないため、グラフを描けません。"_s;
    if ((H - 30) / (sc.step * sc.s) > 15)
        return u"優勝ポイントが多すぎて、縦の目盛りを取れません。"_s;
    if (race.matches <= 0)
        return u"このシーズンには試合がありません。"_s;
    if (sc.g <= 0)
        return u"試合数が多すぎて、横の目盛りを取れません。"_s;
    return {};
}

QRectF pointRacePlotRect(const QPainter &painter, const QRectF &rect)
{
    // Measured with the frame over the whole rect: the frame inside the
    // margins is smaller, so its font, markers and pens are no larger.
    const GraphFrame whole(rect, W, H, kTwipsPerPixel);
    const QFontMetricsF metrics(labelFont(painter.font(), whole), painter.device());
    // A circle reaches its radius and its pen beyond its centre; the twin
    // lines lie 5 twips further up and to the right.
    const double marker = whole.dx(kMarkerRadius) + std::max(1.0, whole.px(1)) + 1;
    const double twin = whole.dx(kTwinShift);
    // The top grid line can lie at the very top, its label above it; the
    // leader's last circle as well.
    const double top = std::max(std::ceil(metrics.height()), marker + twin);
    // The start circle sits at the bottom left corner, the last match's circle
    // 50 twips short of the right edge.
    const double right = std::max(0.0, marker + twin - whole.dx(50));
    return rect.adjusted(marker, top, -right, -marker);
}

void paintPointRace(QPainter &painter, const QRectF &rect, const stats::PointRace &race)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, Qt::white);
    if (race.players() == 0) {
        painter.restore();
        return;
    }
    const GraphFrame f(pointRacePlotRect(painter, rect), W, H, kTwipsPerPixel);
    const QString problem = pointRaceProblem(race);
    if (!problem.isEmpty()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawLine(f.at(0, 30), f.at(W, 30));
        drawReason(painter, f, problem);
        painter.restore();
        return;
    }
    const Scales sc = scalesOf(race);

    // A dotted line every 10 win points (or the wider step), a tick at every match.
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    for (double y = 30; y <= H; y += sc.step * sc.s)
        painter.drawLine(f.at(0, y), f.at(W, y));
    // The points of every second grid line, small and grey at the left edge.
    painter.setFont(labelFont(painter.font(), f));
    const double labelHeight = std::ceil(QFontMetricsF(painter.font(), painter.device()).height());
    painter.setPen(qbColor(8));
    int c = 0;
    for (double y = 30; y <= H; y += sc.step * sc.s, ++c) {
        if (c > 0 && c % 2 == 0) {
            const QPointF p = f.at(120, y);
            painter.drawText(QRectF(p.x(), p.y() - labelHeight, f.dx(2000), labelHeight),
                             Qt::AlignLeft | Qt::AlignBottom, QString::number(std::llround(c * sc.step)));
        }
    }
    painter.setPen(QPen(Qt::black, std::max(1.0, f.px(1)), Qt::SolidLine));
    for (double x = 0; x <= W; x += sc.g)
        painter.drawLine(f.at(x, 0), f.at(x, 100));

    const double radius = f.dx(kMarkerRadius);
    for (int j = 1; j <= race.players(); ++j) {
        const QColor c = qbColor(j % 15);
        const QList<std::int64_t> &t = race.totals[j - 1];
        const auto y = [&](int i) { return 30 + sc.s * double(t[i]); };
        painter.setPen(QPen(c, f.px(j == 1 ? 3 : 2), Qt::SolidLine, Qt::RoundCap));
        for (int i = 1; i <= race.matches; ++i) {
            painter.drawLine(f.at(sc.g * (i - 1), y(i - 1)), f.at(sc.g * i, y(i)));
            painter.drawLine(f.at(sc.g * (i - 1) + kTwinShift, y(i - 1) + kTwinShift),
                             f.at(sc.g * i + kTwinShift, y(i) + kTwinShift));
        }
        painter.setBrush(Qt::white);
        painter.setPen(QPen(qbColor(1), std::max(1.0, f.px(1))));
        painter.drawEllipse(f.at(0, 0), radius, radius);
        painter.setPen(QPen(c, std::max(1.0, f.px(1))));
        for (int i = 1; i <= race.matches; ++i)
            painter.drawEllipse(f.at(sc.g * i, y(i)), radius, radius);
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();
}

void paintPointRaceLegend(QPainter &painter, const QRectF &rect, const stats::PointRace &race)
{
    painter.save();
    painter.fillRect(rect, Qt::white);
    const double unit = rect.width() / 1335; // the box is 1335 twips wide
    QFont font = painter.font();
    font.setPixelSize(std::max(9, int(std::lround(180 * unit))));
    painter.setFont(font);
    for (int j = 1; j <= std::min(race.players(), 10); ++j) {
        const QRectF label(rect.left() + 60 * unit, rect.top() + (280 * (j - 1) + 50) * unit, rect.width() - 120 * unit,
                           240 * unit);
        painter.fillRect(label, qbColor(j % 15));
        painter.setPen(legendTextColour(j % 15));
        painter.drawText(label, Qt::AlignCenter, race.names.value(j - 1));
    }
    painter.restore();
}

} // namespace paint
