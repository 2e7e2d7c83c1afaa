/*
 * Paints a frame picture of ten pins on a back colour and emits clicked() when a left button is
 * released inside it. Each colour setter repaints only when the stored value actually changes.
 */
#include "entry/pin_diagram.h"

#include "paint/pin_rack_painter.h"
#include "platform/window_placement.h"

#include <QMouseEvent>
#include <QPainter>

namespace entry {

PinDiagram::PinDiagram(QWidget *parent) : QWidget(parent)
{
    // All ten pins start in the same grey as the default back colour.
    m_pins.fill(0xE0E0E0);
    setCursor(Qt::PointingHandCursor);
}

void PinDiagram::setBackColour(std::uint32_t bgr)
{
    if (m_back != bgr) {
        m_back = bgr;
        update();
    }
}

void PinDiagram::setPinColour(int pin, std::uint32_t bgr)
{
    // at() throws std::out_of_range for a pin outside 0..9.
    auto &c = m_pins.at(static_cast<std::size_t>(pin));
    if (c != bgr) {
        c = bgr;
        update();
    }
}

void PinDiagram::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), platform::bgrToColor(int(m_back)));
    p.setPen(isEnabled() ? QColor(90, 90, 90) : QColor(170, 170, 170));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    std::array<QColor, 10> colours;
    for (std::size_t n = 0; n < m_pins.size(); ++n)
        colours[n] = paint::colorOfBgr(m_pins[n]);
    // The rack is inset by one pixel so it does not cover the border drawn just above.
    paint::paintPinRack(p, QRectF(rect()).adjusted(1, 1, -1, -1), colours);
}

void PinDiagram::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged out of the widget before release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace entry
