/*
 * Tests that the pin rack painter reads colour numbers packed as 0xBBGGRR, takes pin colours from
 * the settings, and fills the ten pins of a diagram with the colours of their states inside a
 * given rectangle. rack_image paints a diagram onto a background-filled image, and bgr_at reads a
 * pixel back in the same BGR packing, so sampled pixels compare directly with PinColours numbers.
 * Pin positions come from paint::pinRect, so the painter and its layout are checked together.
 */
#include "paint/pin_rack_painter.h"

#include "config/settings.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace scoring;

namespace {

// Background in BGR packing; any pixel the painter leaves alone reads back as exactly this number.
constexpr std::uint32_t back = 0xE0E0E0;

// Fills the whole image with back before painting, so every pixel the painter does not touch still
// equals back afterwards.
QImage rack_image(const QSize &size, const QRectF &rect, const PinDiagram &diagram, const paint::PinColours &colours)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(paint::colorOfBgr(back));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    paint::paintPinRack(painter, rect, diagram, colours);
    return image;
}

std::uint32_t bgr_at(const QImage &image, QPointF point)
{
    const QColor c = image.pixelColor(point.toPoint());
    // Red goes to the low byte and blue to the high byte, the inverse of colorOfBgr: a pure red
    // pixel (255, 0, 0) reads back as 0x0000FF.
    return std::uint32_t(c.red() | c.green() << 8 | c.blue() << 16);
}

TEST(PinRackPainter, colour_numbers_are_bbggrr)
{
    // The low byte FF is red, so 0x0000FF is pure red and not blue.
    EXPECT_EQ(paint::colorOfBgr(0x0000FF), QColor(255, 0, 0));
    // 0x10DDFF splits into red FF, green DD and blue 10.
    EXPECT_EQ(paint::colorOfBgr(0x10DDFF), QColor(0xFF, 0xDD, 0x10));
    EXPECT_EQ(paint::colorOfBgr(0xFF8000), QColor(0x00, 0x80, 0xFF));
}

TEST(PinRackPainter, colours_come_from_the_settings)
{
    config::Settings settings;
    settings.pin1_color = 0x112233;
    settings.pin2_color = 0x445566;
    settings.pin3_color = 0x778899;
    // pin1_color serves Down, pin2_color StoodFirst and pin3_color StoodBoth; Unrecorded has no
    // setting and gets 0xE0E0E0, the same number as back here.
    const paint::PinColours c = paint::PinColours::of(settings);
    EXPECT_EQ(c.colour(PinState::Down), 0x112233u);
    EXPECT_EQ(c.colour(PinState::StoodFirst), 0x445566u);
    EXPECT_EQ(c.colour(PinState::StoodBoth), 0x778899u);
    EXPECT_EQ(c.colour(PinState::Unrecorded), 0xE0E0E0u);
}

// Every pin shows the colour of its state at its centre, unrecorded ones grey.
TEST(PinRackPainter, each_pin_in_the_colour_of_its_state)
{
    // The braces follow the order Down, StoodFirst, StoodBoth, Unrecorded; none of the four equals
    // back, so a pin left unpainted fails its check.
    const paint::PinColours colours { 0x0000FF, 0x00FF00, 0xFF0000, 0x808080 };
    // Index n holds pin n + 1; all four states occur, so each colour is sampled at least twice.
    const PinDiagram diagram = { PinState::StoodBoth, PinState::StoodFirst, PinState::Down,
                                 PinState::Unrecorded, PinState::Down, PinState::StoodFirst,
                                 PinState::StoodBoth, PinState::Down, PinState::Unrecorded,
                                 PinState::StoodFirst };
    // The rect is offset from the image origin and is not square, so pinRect has to honour both
    // the offset and the aspect ratio.
    const QRectF rect(10, 20, 120, 80);
    const QImage image = rack_image({ 150, 120 }, rect, diagram, colours);
    // bgr_at rounds each centre to a whole pixel before reading it.
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(bgr_at(image, paint::pinRect(rect, n).center()), colours.colour(diagram[std::size_t(n)]))
            << "pin " << n + 1;
    // Outside the rect nothing is drawn.
    EXPECT_EQ(bgr_at(image, { 5, 5 }), back);
    // (140, 110) lies right of and below the rect, which ends at (130, 100).
    EXPECT_EQ(bgr_at(image, { 140, 110 }), back);
}

// In a picture of 550 pixels the pins stand where the twip layout puts them:
// pin 1 at the front, pins 7..10 in the back row, 135 across.
TEST(PinRackPainter, triangle_with_pin_one_at_the_front)
{
    PinDiagram diagram;
    diagram.fill(PinState::Down);
    diagram[0] = PinState::StoodFirst;   // pin 1
    diagram[6] = PinState::StoodBoth;    // pin 7
    diagram[9] = PinState::StoodBoth;    // pin 10
    const paint::PinColours colours { 0xFFFFFF, 0x00FF00, 0xFF0000, 0x808080 };
    // A square of 550 fills the whole image, so pixel coordinates equal rack coordinates.
    const QImage image = rack_image({ 550, 550 }, QRectF(0, 0, 550, 550), diagram, colours);
    EXPECT_EQ(bgr_at(image, { 290, 455 }), 0x00FF00u);  // pin 1
    EXPECT_EQ(bgr_at(image, { 95, 95 }), 0xFF0000u);    // pin 7
    EXPECT_EQ(bgr_at(image, { 455, 95 }), 0xFF0000u);   // pin 10
    EXPECT_EQ(bgr_at(image, { 215, 335 }), 0xFFFFFFu);  // pin 2
    EXPECT_EQ(bgr_at(image, { 295, 215 }), 0xFFFFFFu);  // pin 5
    // Between the rows at the sides, and below pin 1: background.
    EXPECT_EQ(bgr_at(image, { 40, 455 }), back);
    // Below pin 1's square, which ends at y = 522.5; nothing is drawn beneath the front pin.
    EXPECT_EQ(bgr_at(image, { 290, 540 }), back);
    // The exact square for pin 1: 135 wide, centred at (290, 455).
    EXPECT_EQ(paint::pinRect(QRectF(0, 0, 550, 550), 0), QRectF(222.5, 387.5, 135, 135));
}

} // namespace
