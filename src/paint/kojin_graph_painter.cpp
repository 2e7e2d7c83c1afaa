/*
 * Draws the personal graph into a rect, scaled from a fixed picture measured in twips.
 * kojinPictureSize and kojinPlotRect place the plot among the label margins. paintKojinGraph
 * builds a GraphFrame over that plot, so all drawing is in twips with y upward. It draws the
 * season axis and then either a reason or the value grid and the series with its circles. The
 * painter's state is saved at the start and restored on every way out.
 */
#include "paint/kojin_graph_painter.h"

#include "paint/graph_palette.h"
#include "stats/kojin_graph_data.h"

#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace paint {

namespace {

constexpr double W = kojin_graph_width;
constexpr double H = kojin_graph_height;
// One pixel of the picture's natural size is taken as 15 twips, so sizes given in pixels grow with
// the rect.
constexpr double kTwipsPerPixel = 15;

QString labelText(double value)
{
    // Steps of 0.5 show one decimal, the others whole numbers.
    if (std::fabs(value - std::round(value)) > 1e-9)
        return QString::number(value, 'f', 1);
    return QString::number(std::llround(value));
}

} // namespace

QSizeF kojinPictureSize()
{
    // 60 twips are added to the right of the plot: the whole is 780 + 6000 + 60 = 6840 by 120 +
    // 3105 + 330 = 3555 twips.
    return { kojin_label_width + W + 60, kojin_top_margin + H + kojin_label_height };
}

QRectF kojinPlotRect(const QRectF &rect)
{
    const QSizeF size = kojinPictureSize();
    const double sx = rect.width() / size.width();
    const double sy = rect.height() / size.height();
    // Each margin scales along its own axis, so a rect of another aspect ratio stretches the plot
    // and the labels.
    return { rect.left() + kojin_label_width * sx, rect.top() + kojin_top_margin * sy, W * sx, H * sy };
}

void paintKojinGraph(QPainter &painter, const QRectF &rect, const stats::KojinSeries &series)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, Qt::white);
    const QRectF plot = kojinPlotRect(rect);
    // Statistic 0 returns after the white fill, before any axis is drawn.
    if (series.statistic == 0) {
        painter.restore();
        return;
    }
    const GraphFrame f(plot, W, H, kTwipsPerPixel);
    QFont font = painter.font();
    // Never below 9 pixels, so labels stay readable in small pictures.
    font.setPixelSize(std::max(9, int(f.px(12))));
    painter.setFont(font);
    const double pen1 = std::max(1.0, f.px(1));

    // Values are indexed 0..S; index 0 is the starting point and each later index is one season.
    const int S = int(series.values.size()) - 1;
    // Twips per season, rounded down to a multiple of 10 within W - 5; e.g. 12 seasons give
    // floor(5995 / 12 / 10) * 10 = 490. From 600 seasons on it is 0.
    const double a = S > 0 ? std::floor((W - 5) / S / 10) * 10 : 0;
    QString reason = series.reason;
    // Having no seasons, or too many to space, replaces any reason the series carries.
    if (S <= 0)
        reason = u"シーズンの成績がありません。"_s;
    else if (a <= 0)
        reason = u"シーズンが多すぎて、横の目盛りを取れません。"_s;

    // The season axis: a tick per season, long ticks and a label every fifth.
    if (a > 0) {
        painter.setPen(QPen(Qt::black, pen1));
        int c = 0;
        for (double x = 0; x <= W; x += a, ++c) {
            painter.drawLine(f.at(x, 0), f.at(x, 100));
            // Only ticks 0, 5, …, 25 get long ticks and labels.
            if (c % 5 == 0 && c <= 25) {
                // The long ticks stand 5 twips either side of the labelled tick and reach 120
                // twips, not 100.
                painter.drawLine(f.at(x + 5, 0), f.at(x + 5, 120));
                painter.drawLine(f.at(x - 5, 0), f.at(x - 5, 120));
                const QPointF p = f.at(x, 0);
                painter.drawText(QRectF(p.x() - f.dx(300), p.y() + f.px(2), f.dx(600), f.px(18)),
                                 Qt::AlignHCenter | Qt::AlignTop, QString::number(c));
            }
        }
    }
    // With a reason, the grid and series are skipped and the text goes in the upper half.
    if (!reason.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(QRectF(f.at(100, H - 60), f.at(W - 100, H / 2)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, reason);
        painter.restore();
        return;
    }

    // The value grid: a dotted line every step, labels for the first eleven.
    const double s = series.scale;
    const double d = series.step;
    int c = 0;
    // The grid starts 5 twips up, where a value of 0 lies. The loop needs a positive step to
    // advance, stops at the top and draws at most 1000 lines.
    for (double y = 5; d * s > 0 && y <= H && c < 1000; y += d * s, ++c) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawLine(f.at(0, y), f.at(W, y));
        if (c <= 10) {
            painter.setPen(Qt::black);
            const QPointF p = f.at(0, y);
            // Line c is labelled c steps; e.g. a step of 0.5 gives 0, 0.5, 1.0, … through
            // labelText.
            painter.drawText(QRectF(rect.left(), p.y() - f.px(9), p.x() - rect.left() - f.px(4), f.px(18)),
                             Qt::AlignRight | Qt::AlignVCenter, labelText(d * c));
        }
    }

    // The series.
    const QColor colour = qbColor((series.statistic + 1) % 15);
    // A value v lies at 5 + s * v twips, s twips per unit above the base.
    const auto y = [&](int i) { return 5 + s * series.values[i]; };
    painter.setPen(QPen(colour, f.px(2), Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i <= S; ++i) {
        painter.drawLine(f.at(a * (i - 1), y(i - 1)), f.at(a * i, y(i)));
        // Each segment is drawn again 5 twips up and to the right, which doubles the line.
        painter.drawLine(f.at(a * (i - 1) + 5, y(i - 1) + 5), f.at(a * i + 5, y(i) + 5));
    }
    painter.setBrush(colour);
    painter.setPen(QPen(colour, pen1));
    // The start circle is filled with the series colour. Each season then gets a 70-twip circle
    // outlined in black and a 40-twip one outlined in the series colour, both filled with it.
    painter.drawEllipse(f.at(0, 0), f.dx(60), f.dx(60));
    for (int i = 1; i <= S; ++i) {
        painter.setPen(QPen(Qt::black, pen1));
        painter.drawEllipse(f.at(a * i, y(i)), f.dx(70), f.dx(70));
        painter.setPen(QPen(colour, pen1));
        painter.drawEllipse(f.at(a * i, y(i)), f.dx(40), f.dx(40));
    }
    painter.restore();
}

} // namespace paint
