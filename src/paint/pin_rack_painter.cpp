/*
 * Places and colours the ten pins of a pin rack. PinColours reads the three state colours from the
 * settings as BGR numbers and picks one per pin state, and colorOfBgr turns such a number into a
 * QColor. pinRect scales a fixed twip layout into the rect. The diagram overload of paintPinRack
 * turns each pin's state into a colour and hands the array to the array overload, which draws all
 * ten pins.
 */
#include "paint/pin_rack_painter.h"

#include "config/settings.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace paint {

namespace {

// Left and top of each pin 1..10 inside the picture, in twips.
constexpr std::array<std::pair<double, double>, 10> pin_places = {{
    {195, 360},                                  // 1
    {120, 240}, {240, 240},                      // 2, 3
    {60, 120}, {200, 120}, {320, 120},           // 4, 5, 6
    {0, 0}, {120, 0}, {240, 0}, {360, 0},        // 7, 8, 9, 10
}};
// With these sizes the margin works out to (550 - 495) / 2 = 27.5 twips on each side.
constexpr double picture_size = 550;
constexpr double pin_size = 135;
// The pins cover 495 twips across and down; the rest is shared out around them.
constexpr double margin = (picture_size - (360 + pin_size)) / 2;

} // namespace

QColor colorOfBgr(std::uint32_t bgr)
{
    // The low byte is red, the next green, the third blue; e.g. 0x10DDFF gives red 0xFF, green
    // 0xDD, blue 0x10.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

PinColours PinColours::of(const config::Settings &settings)
{
    PinColours c;
    // Masking keeps the low 24 bits, dropping any high byte of the stored number.
    c.pin1 = std::uint32_t(settings.pin1_color) & 0xFFFFFF;
    c.pin2 = std::uint32_t(settings.pin2_color) & 0xFFFFFF;
    c.pin3 = std::uint32_t(settings.pin3_color) & 0xFFFFFF;
    return c;
}

std::uint32_t PinColours::colour(scoring::PinState state) const
{
    switch (state) {
    case scoring::PinState::Down:
        return pin1;
    case scoring::PinState::StoodFirst:
        return pin2;
    case scoring::PinState::StoodBoth:
        return pin3;
    // Unrecorded, and any value not listed, falls through to grey.
    case scoring::PinState::Unrecorded:
        break;
    }
    return grey;
}

QRectF pinRect(const QRectF &rect, int n)
{
    // The shorter side sets the scale so the square picture fits, and origin centres it; e.g. a
    // 200 × 110 rect gives scale 0.2 and a 110-unit square centred in it.
    const double scale = std::min(rect.width(), rect.height()) / picture_size;
    const QPointF origin = rect.center() - QPointF(picture_size, picture_size) * (scale / 2);
    // n is clamped to 0..9, so numbers out of range take the place of pin 1 or pin 10.
    const auto [left, top] = pin_places.at(std::size_t(std::clamp(n, 0, 9)));
    return QRectF(origin.x() + (margin + left) * scale, origin.y() + (margin + top) * scale,
                  pin_size * scale, pin_size * scale);
}

void paintPinRack(QPainter &painter, const QRectF &rect, const std::array<QColor, 10> &colours)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int n = 0; n < 10; ++n) {
        painter.setBrush(colours[std::size_t(n)]);
        painter.drawEllipse(pinRect(rect, n));
    }
    painter.restore();
}

void paintPinRack(QPainter &painter, const QRectF &rect, const scoring::PinDiagram &diagram,
                  const PinColours &colours)
{
    std::array<QColor, 10> fill;
    for (std::size_t n = 0; n < fill.size(); ++n)
        fill[n] = colorOfBgr(colours.colour(diagram[n]));
    paintPinRack(painter, rect, fill);
}

} // namespace paint
