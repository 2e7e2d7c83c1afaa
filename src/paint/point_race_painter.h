#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace stats {
struct PointRace;
}

namespace paint {

// The drawing surface of the win-point graph, in twips.
inline constexpr double point_race_width = 5055;
inline constexpr double point_race_height = 2895;

// Why a race cannot be scaled (no win points, too many points or matches for
// the picture); empty when it can.
QString pointRaceProblem(const stats::PointRace &race);

// Where the W × H twips of the race lie inside rect: margins as wide as the
// grid labels' font (with the painter's font family) and the circles at the
// edges need, so that nothing is cut at the picture's edges.
QRectF pointRacePlotRect(const QPainter &painter, const QRectF &rect);

// The win-point race on a white picture filling rect, the race itself
// inside pointRacePlotRect: a dotted grid line
// every 10 win points (a leader of more than 284 points, whose whole-number
// scale rounds to 0, gets the real-valued scale that fits him and a line
// every 20, 50, 100, … points, at most 15; every second line is labelled
// with its points at the left edge), a tick per match along the bottom, one line per
// player in palette colour j (the leader's thicker, each line drawn again
// 5 units up and to the right) with a circle at each match. A race that
// cannot be scaled draws the base line and the reason; a race without
// players leaves the picture white.
void paintPointRace(QPainter &painter, const QRectF &rect, const stats::PointRace &race);

// The legend: one name per player on the player's colour (white text, black
// on the light colours), 280 twips
// apart, in rect (the 1335-twip-wide box beside the graph).
void paintPointRaceLegend(QPainter &painter, const QRectF &rect, const stats::PointRace &race);

} // namespace paint
