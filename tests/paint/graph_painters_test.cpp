#include "paint/graph_palette.h"
#include "paint/kojin_graph_painter.h"
#include "paint/point_race_painter.h"
#include "paint/radar_chart.h"
#include "stats/kojin_graph_data.h"
#include "stats/point_race.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The race picture twice its natural size (5055 × 2895 twips at 15 twips a pixel).
constexpr QSize kRaceSize(674, 386);

QImage raceImage(const stats::PointRace &race)
{
    QImage image(kRaceSize, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    paint::paintPointRace(p, QRectF(QPointF(0, 0), QSizeF(kRaceSize)), race);
    return image;
}

QRectF racePlot(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    return paint::pointRacePlotRect(p, QRectF(QPointF(0, 0), QSizeF(size)));
}

QPoint racePixel(double x, double y)
{
    const paint::GraphFrame f(racePlot(kRaceSize), paint::point_race_width, paint::point_race_height, 15);
    return f.at(x, y).toPoint();
}

int countColour(const QImage &image, const QColor &colour, const QRect &area)
{
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

QSet<QRgb> coloursIn(const QImage &image)
{
    QSet<QRgb> set;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            set.insert(image.pixel(x, y) & 0xFFFFFF);
    return set;
}

stats::PointRace twoPlayers()
{
    stats::PointRace race;
    race.season = 1;
    race.playerIds = { 7, 8 };
    race.names = { u"山田"_s, u"佐藤"_s };
    race.matches = 3;
    race.totals = { { 0, 5, 10, 20 }, { 0, 0, 0, 6 } };
    return race;
}

TEST(GraphPalette, StandardSixteenColours)
{
    EXPECT_EQ(paint::qbColor(1), QColor(0, 0, 128));
    EXPECT_EQ(paint::qbColor(2), QColor(0, 128, 0));
    EXPECT_EQ(paint::qbColor(4), QColor(128, 0, 0));
    EXPECT_EQ(paint::qbColor(12), QColor(255, 0, 0));
    EXPECT_EQ(paint::qbColor(15), QColor(255, 255, 255));
    EXPECT_EQ(paint::qbColor(16), QColor(0, 0, 0));
}

TEST(PointRacePainter, OneLinePerPlayerInItsColourTheLeaderThicker)
{
    const stats::PointRace race = twoPlayers();
    const QImage image = raceImage(race);
    const QSet<QRgb> colours = coloursIn(image);
    EXPECT_TRUE(colours.contains(paint::qbColor(1).rgb() & 0xFFFFFF));
    EXPECT_TRUE(colours.contains(paint::qbColor(2).rgb() & 0xFFFFFF));
    EXPECT_FALSE(colours.contains(paint::qbColor(3).rgb() & 0xFFFFFF)) << "no third line";

    // s = Int(2845 / 20 / 10) × 10 = 140, g = Int(5005 / 3 / 10) × 10 = 1660.
    // Halfway through match 2 the leader stands at 7.5 points, the other at 0.
    const QPoint lead = racePixel(1660 * 1.5, 30 + 140 * 7.5);
    const QPoint flat = racePixel(1660 * 1.5, 30);
    const int leadWidth = countColour(image, paint::qbColor(1), QRect(lead.x(), lead.y() - 12, 1, 25));
    const int otherWidth = countColour(image, paint::qbColor(2), QRect(flat.x(), flat.y() - 12, 1, 25));
    EXPECT_GT(otherWidth, 0) << "the second player's line lies flat at y = 30 until the last match";
    EXPECT_GT(leadWidth, otherWidth);
    // The second player's line rises only in the last match.
    const QPoint rise = racePixel(1660 * 2.5, 30 + 140 * 3);
    EXPECT_GT(countColour(image, paint::qbColor(2), QRect(rise.x() - 2, rise.y() - 6, 5, 13)), 0);
    // A white circle with a coloured ring at each match.
    const QPoint end = racePixel(1660 * 3, 30 + 140 * 20);
    EXPECT_EQ(image.pixelColor(end), QColor(Qt::white));
    EXPECT_EQ(paint::pointRaceProblem(race), QString());
}

TEST(PointRacePainter, GridEveryTenPointsAndATickPerMatch)
{
    stats::PointRace race = twoPlayers();
    race.totals[1] = { 0, 8, 9, 12 }; // every circle well above the ticks
    const QImage image = raceImage(race);
    // Ticks 0..100 twips high at x = 0, g, 2g, 3g; nothing between them.
    for (int i = 0; i <= 3; ++i) {
        const QPoint p = racePixel(1660 * i, 80);
        EXPECT_EQ(image.pixelColor(p), QColor(Qt::black)) << i;
    }
    EXPECT_EQ(image.pixelColor(racePixel(1660 * 0.5, 80)), QColor(Qt::white));
    // Dotted lines at 30, 30 + 1400 and 30 + 2800: black pixels along them.
    for (double y : { 30.0 + 1400, 30.0 + 2800 }) {
        const QPoint p = racePixel(4000, y);
        EXPECT_GT(countColour(image, Qt::black, QRect(p.x() - 20, p.y() - 1, 40, 3)), 5) << y;
    }
    EXPECT_EQ(countColour(image, Qt::black, QRect(racePixel(4000, 800).x() - 20, racePixel(4000, 800).y(), 40, 1)), 0);
}

TEST(PointRacePainter, ALeaderOfManyPointsGetsARealScale)
{
    // 512 points round the whole-number scale to 0: the leader's line ends
    // at the top, a grid line every 50 points (11 lines).
    stats::PointRace race = twoPlayers();
    race.totals = { { 0, 200, 400, 512 }, { 0, 100, 150, 300 } };
    EXPECT_EQ(paint::pointRaceProblem(race), QString());
    const QImage image = raceImage(race);
    const double s = (2895.0 - 50) / 512;
    EXPECT_EQ(image.pixelColor(racePixel(1660 * 2.5, 30 + s * 456)), paint::qbColor(1));
    EXPECT_EQ(image.pixelColor(racePixel(1660 * 3, 30 + s * 512)), QColor(Qt::white)) << "inside the last circle";
    // Rows with black dots in a stretch where no line or tick passes.
    int lines = 0;
    const int x = racePixel(4200, 0).x();
    for (int y = 0; y < image.height(); ++y)
        lines += countColour(image, Qt::black, QRect(x, y, 12, 1)) > 0;
    EXPECT_GE(lines, 9);
    EXPECT_LE(lines, 15);
}

TEST(PointRacePainter, LabelsTicksAndCirclesStayInsideThePicture)
{
    // The leader's last circle and the "20" label of the top grid line (at
    // 30 + 20 × 140 = 2830 of 2895 twips) lie at the top, the start circles
    // at the bottom left corner, the ticks along the bottom: on the screen's
    // picture, the saved one (twice that) and the natural size, no pixel of
    // them touches an edge of the picture.
    for (const QSize size : { QSize(337, 193), QSize(506, 290), QSize(1012, 580), kRaceSize }) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            paint::paintPointRace(p, QRectF(QPointF(0, 0), QSizeF(size)), twoPlayers());
        }
        const QRect all = image.rect();
        EXPECT_EQ(countColour(image, Qt::white, QRect(0, 0, size.width(), 1)), size.width()) << size.width();
        EXPECT_EQ(countColour(image, Qt::white, QRect(0, all.bottom(), size.width(), 1)), size.width())
            << size.width();
        EXPECT_EQ(countColour(image, Qt::white, QRect(0, 0, 1, size.height())), size.height()) << size.width();
        EXPECT_EQ(countColour(image, Qt::white, QRect(all.right(), 0, 1, size.height())), size.height())
            << size.width();

        // The label's text stands whole above its grid line: grey text pixels
        // in the rows just above it.
        const paint::GraphFrame f(racePlot(size), paint::point_race_width, paint::point_race_height, 15);
        const QPointF line = f.at(120, 2830);
        int text = 0;
        for (int y = 0; y < int(line.y()); ++y)
            for (int x = int(line.x()); x < int(line.x()) + size.width() / 8; ++x) {
                const QColor c = image.pixelColor(x, y);
                text += c != QColor(Qt::white) && c.red() == c.green() && c.green() == c.blue();
            }
        EXPECT_GT(text, 0) << size.width();
        // The start circle's dark blue ring below and left of its centre.
        const QPointF start = f.at(0, 0);
        const double r = f.dx(60);
        EXPECT_GT(countColour(image, paint::qbColor(1), QRect(int(start.x()) - 1, int(start.y() + r) - 2, 3, 5)), 0)
            << size.width();
        EXPECT_GT(countColour(image, paint::qbColor(1), QRect(int(start.x() - r) - 2, int(start.y()) - 1, 5, 3)), 0)
            << size.width();
    }
}

TEST(PointRacePainter, LegendNamesInTheLineColours)
{
    QImage image(178, 400, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter p(&image);
        paint::paintPointRaceLegend(p, QRectF(0, 0, 178, 400), twoPlayers());
    }
    const double unit = 178.0 / 1335;
    EXPECT_EQ(image.pixelColor(12, int((50 + 20) * unit)), paint::qbColor(1));
    EXPECT_EQ(image.pixelColor(12, int((330 + 20) * unit)), paint::qbColor(2));
    EXPECT_EQ(image.pixelColor(12, int((610 + 20) * unit)), QColor(Qt::white));
}

TEST(PointRacePainter, UnscalableRacesDrawNoLines)
{
    struct Case
    {
        QList<QList<std::int64_t>> totals;
        int matches;
        QString problem;
    };
    const Case cases[] = {
        { { { 0, 0 }, { 0, 0 } }, 1, u"上位の選手に優勝ポイントがないため、グラフを描けません。"_s },
        { { { 0, 200000 }, { 0, 1 } }, 1, u"優勝ポイントが多すぎて、縦の目盛りを取れません。"_s },
    };
    for (const Case &c : cases) {
        stats::PointRace race = twoPlayers();
        race.totals = c.totals;
        race.matches = c.matches;
        EXPECT_EQ(paint::pointRaceProblem(race), c.problem);
        const QSet<QRgb> colours = coloursIn(raceImage(race));
        EXPECT_FALSE(colours.contains(paint::qbColor(2).rgb() & 0xFFFFFF));
    }
    stats::PointRace many = twoPlayers();
    many.matches = 600;
    many.totals = { QList<std::int64_t>(601, 0), QList<std::int64_t>(601, 0) };
    many.totals[0][600] = 5;
    EXPECT_EQ(paint::pointRaceProblem(many), u"試合数が多すぎて、横の目盛りを取れません。"_s);
    // No players: a white picture.
    const QImage empty = raceImage(stats::PointRace());
    EXPECT_EQ(coloursIn(empty), QSet<QRgb> { 0xFFFFFF });
}

// The personal graph at twice its natural size.
QImage kojinImage(const stats::KojinSeries &series, QRectF *plot = nullptr)
{
    const QSizeF size = paint::kojinPictureSize() / 15 * 2;
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    const QRectF rect(QPointF(0, 0), size);
    paint::paintKojinGraph(p, rect, series);
    if (plot)
        *plot = paint::kojinPlotRect(rect);
    return image;
}

TEST(KojinGraphPainter, TwelveSeasonsHaveLongTicksAndLabelsEveryFifth)
{
    stats::KojinSeries s;
    s.statistic = 1;
    s.values = QList<double>(13, 0);
    s.values[12] = 10;
    s.scale = 100;
    s.step = 10;
    QRectF plot;
    const QImage image = kojinImage(s, &plot);
    const paint::GraphFrame f(plot, paint::kojin_graph_width, paint::kojin_graph_height, 15);
    const double a = 490; // Int(5995 / 12 / 10) × 10
    for (int c = 0; c <= 12; ++c) {
        // Every tick reaches 100 twips; the long ones (0, 5, 10) reach 120.
        EXPECT_EQ(image.pixelColor(f.at(a * c + (c == 0 ? 5 : 0), 90).toPoint()), QColor(Qt::black)) << c;
        const QPoint high = f.at(a * c + 5, 112).toPoint();
        const int black = countColour(image, Qt::black, QRect(high.x() - 2, high.y(), 5, 1));
        if (c % 5 == 0)
            EXPECT_GT(black, 0) << c;
        else
            EXPECT_EQ(black, 0) << c;
        // A label below the long ticks only.
        const QPoint below = f.at(a * c, 0).toPoint();
        const int ink = countColour(image, Qt::black, QRect(below.x() - 10, below.y() + 12, 21, 16));
        if (c % 5 == 0)
            EXPECT_GT(ink, 0) << c;
        else
            EXPECT_EQ(ink, 0) << c;
    }
    // The series in colour k + 1 = 2: flat at 5 up to season 11, up to 1005 in season 12.
    const QColor green = paint::qbColor(2);
    const QPoint mid = f.at(a * 5.5, 5).toPoint();
    EXPECT_GT(countColour(image, green, QRect(mid.x(), mid.y() - 4, 1, 6)), 0);
    const QPoint top = f.at(a * 12, 1005).toPoint();
    EXPECT_EQ(image.pixelColor(top), green);
}

TEST(KojinGraphPainter, AReasonDrawsTheSeasonAxisOnly)
{
    stats::KojinSeries s;
    s.statistic = 3;
    s.values = QList<double>(4, 0);
    s.reason = u"この項目の記録がないため、目盛りを取れません。"_s;
    const QImage image = kojinImage(s);
    const QSet<QRgb> colours = coloursIn(image);
    EXPECT_FALSE(colours.contains(paint::qbColor(4).rgb() & 0xFFFFFF));
    EXPECT_TRUE(colours.contains(0x000000));
    stats::KojinSeries nothing;
    EXPECT_EQ(coloursIn(kojinImage(nothing)), QSet<QRgb> { 0xFFFFFF });
}

config::ChartRow row(double spareRate, double stAverage, double upperRate, double average)
{
    config::ChartRow r;
    r.spareRate = spareRate;
    r.stAverage = stAverage;
    r.upperRate = upperRate;
    r.average = average;
    return r;
}

// A pixel on the line from the top point to the right point, and the number
// of pixels of a colour inside the lower right part of the quadrilateral.
QColor topRightLine(const paint::RadarChart &chart, const config::ChartRow &r)
{
    const paint::RadarPoints p = paint::RadarPoints::of(r, chart.halfWidth(), chart.halfHeight());
    return chart.image().pixelColor(chart.pixelAt(p.right / 2, p.top / 2).toPoint());
}

int hatchInside(const paint::RadarChart &chart, const config::ChartRow &r, const QColor &c)
{
    const paint::RadarPoints p = paint::RadarPoints::of(r, chart.halfWidth(), chart.halfHeight());
    const QPointF a = chart.pixelAt(p.right * 0.15, p.bottom * 0.15);
    const QPointF b = chart.pixelAt(p.right * 0.4, p.bottom * 0.4);
    return countColour(chart.image(), c, QRectF(a, b).normalized().toRect());
}

TEST(RadarChart, DrawingsKeepEachOtherInColoursOneToFourteen)
{
    paint::RadarChart chart(2);
    const config::ChartRow rows[] = { row(0.6, 3, 0.75, 170), row(0.4, 2, 0.5, 150), row(0.2, 1, 0.25, 120) };
    for (int i = 0; i < 3; ++i) {
        chart.draw(rows[i]);
        EXPECT_EQ(chart.colourIndex(), i + 1);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(topRightLine(chart, rows[i]), paint::qbColor(i + 1)) << i;
    }
    EXPECT_GT(hatchInside(chart, rows[2], paint::qbColor(3)), 3) << "hatched in its colour";
    EXPECT_GT(countColour(chart.image(), Qt::white, chart.image().rect()), 1000) << "hatching, not a solid fill";
    for (int i = 3; i < 14; ++i)
        chart.draw(rows[0]);
    EXPECT_EQ(chart.colourIndex(), 14);
    EXPECT_EQ(topRightLine(chart, rows[0]), paint::qbColor(14));
    chart.draw(rows[1]);
    EXPECT_EQ(chart.colourIndex(), 1);
    EXPECT_EQ(topRightLine(chart, rows[1]), paint::qbColor(1));
    // The axes stay black through the centre.
    EXPECT_EQ(chart.image().pixelColor(chart.pixelAt(0, -chart.halfHeight() + 10).toPoint()), QColor(Qt::black));
}

TEST(RadarChart, NoFillBelowAnAverageOfEightyOrWithoutStrikes)
{
    struct Case
    {
        config::ChartRow row;
        bool filled;
    };
    const Case cases[] = {
        { row(0.5, 2, 0.5, 160), true },
        { row(0.5, 2, 0.5, 79), false },
        { row(0.5, 0, 0.5, 160), false },
    };
    for (const Case &c : cases) {
        paint::RadarChart chart(2);
        chart.draw(c.row);
        const paint::RadarPoints p = paint::RadarPoints::of(c.row, chart.halfWidth(), chart.halfHeight());
        EXPECT_EQ(p.filled(), c.filled);
        // Inside the upper right part (between the centre and both points).
        const QPointF a = chart.pixelAt(std::max(p.right, 1.0) * 0.15 + 2, p.top * 0.15 + 2);
        const QPointF b = chart.pixelAt(std::max(p.right, 1.0) * 0.4 + 2, p.top * 0.4 + 2);
        const int hatch = countColour(chart.image(), paint::qbColor(1), QRectF(a, b).normalized().toRect());
        if (c.filled)
            EXPECT_GT(hatch, 3);
        else
            EXPECT_EQ(hatch, 0);
    }
    // An average below 80 puts the right point left of the centre.
    EXPECT_LT(paint::RadarPoints::of(row(0.5, 2, 0.5, 79), 70, 70).right, 0);
}

TEST(RadarChart, ClearLeavesWhiteOrTheAxes)
{
    paint::RadarChart chart(1);
    chart.draw(row(0.6, 3, 0.75, 170));
    chart.clear(false);
    EXPECT_EQ(coloursIn(chart.image()), QSet<QRgb> { 0xFFFFFF });
    chart.clear(true);
    EXPECT_EQ(coloursIn(chart.image()), (QSet<QRgb> { 0xFFFFFF, 0x000000 }));
    // The colours go on from where they were.
    chart.draw(row(0.6, 3, 0.75, 170));
    EXPECT_EQ(chart.colourIndex(), 2);
}

TEST(RadarChart, HatchingRunsUpwardsToTheRight)
{
    paint::RadarChart chart(1);
    const config::ChartRow r = row(0.8, 4, 1, 200);
    chart.draw(r);
    // Along a hatch line the pixel up and to the right is coloured too.
    const QImage &img = chart.image();
    const QColor c = paint::qbColor(1);
    int up = 0;
    int down = 0;
    for (int y = 75; y < 100; ++y)
        for (int x = 75; x < 100; ++x) {
            if (img.pixelColor(x, y) != c)
                continue;
            up += img.pixelColor(x + 1, y - 1) == c;
            down += img.pixelColor(x + 1, y + 1) == c;
        }
    EXPECT_GT(up, down);
}

} // namespace
