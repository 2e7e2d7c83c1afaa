#pragma once

#include "scoring/pin_diagrams.h"

#include <QColor>
#include <QRectF>

#include <array>
#include <cstdint>

class QPainter;

namespace config {
struct Settings;
}

namespace paint {

// A colour number &HBBGGRR (red in the low byte) as a QColor.
QColor colorOfBgr(std::uint32_t bgr);

// The colours of a pin diagram as colour numbers &HBBGGRR: the three pin
// states and grey for pins without a recorded pattern.
struct PinColours
{
    std::uint32_t pin1 = 0xFFFFFF;   // knocked down by the first ball
    std::uint32_t pin2 = 0x10DDFF;   // standing after the first ball
    std::uint32_t pin3 = 0x8090FF;   // standing after both balls
    std::uint32_t grey = 0xE0E0E0;   // not recorded

    // pin1_color .. pin3_color of the settings.
    static PinColours of(const config::Settings &settings);
    std::uint32_t colour(scoring::PinState state) const;
};

// The place of pin n + 1 (n = 0..9) in a rack drawn in rect: the triangle of
// a 550-twip picture with 135-twip pins, pin 1 at the front (bottom), pins
// 7..10 in the back row, scaled to the rect's shorter side and centred.
QRectF pinRect(const QRectF &rect, int n);

// Draws the ten pins of a rack in rect, filled with the colours given, pin 1
// first. The outline is the painter's pen; the background is left as it is.
void paintPinRack(QPainter &painter, const QRectF &rect, const std::array<QColor, 10> &colours);
// The same for a diagram, each pin in the colour of its state.
void paintPinRack(QPainter &painter, const QRectF &rect, const scoring::PinDiagram &diagram,
                  const PinColours &colours);

} // namespace paint
