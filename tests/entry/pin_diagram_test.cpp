/*
 * Checks that the frame's pin picture paints each pin in its own colour at the rack painter's
 * positions, and that its back colour shows elsewhere inside the border.
 */
#include "entry/pin_diagram.h"

#include "paint/pin_rack_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

std::uint32_t bgr_at(const QImage &image, QPointF point)
{
    const QColor c = image.pixelColor(point.toPoint());
    // Packs the pixel with red in the low byte, the 0x00BBGGRR order the picture's colour values
    // use, so the two compare directly.
    return std::uint32_t(c.red() | c.green() << 8 | c.blue() << 16);
}

// The frame picture draws its pins through the rack painter, inside its
// border, on its back colour.
TEST(PinDiagram, pins_in_their_colours_on_the_back_colour)
{
    entry::PinDiagram picture;
    picture.resize(44, 34);
    picture.setBackColour(0xC0FFC0);
    for (int n = 0; n < 10; ++n)
        picture.setPinColour(n, n % 3 == 0 ? 0x0000FF : n % 3 == 1 ? 0x10DDFF : 0xE0E0E0);
    const QImage image = picture.grab().toImage();
    // The picture's 44 by 34 area less a one-pixel border, the same rectangle the painter lays
    // pins in.
    const QRectF inside(1, 1, 42, 32);
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(bgr_at(image, paint::pinRect(inside, n).center()), picture.pinColour(n)) << "pin " << n + 1;
    EXPECT_EQ(bgr_at(image, { 3, 30 }), 0xC0FFC0u);
    EXPECT_EQ(bgr_at(image, { 40, 30 }), 0xC0FFC0u);
}

} // namespace
