#include "entry/pin_diagram.h"

#include "paint/pin_rack_painter.h"
#include "platform/window_placement.h"

#include <QMouseEvent>
#include <QPainter>

namespace entry {

Pin_diagram::Pin_diagram(QWidget *parent) : QWidget(parent)
{
    pins_.fill(0xE0E0E0);
    setCursor(Qt::PointingHandCursor);
}

void Pin_diagram::set_back_colour(std::uint32_t bgr)
{
    if (back_ != bgr) {
        back_ = bgr;
        update();
    }
}

void Pin_diagram::set_pin_colour(int pin, std::uint32_t bgr)
{
    auto &c = pins_.at(static_cast<std::size_t>(pin));
    if (c != bgr) {
        c = bgr;
        update();
    }
}

void Pin_diagram::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), platform::bgrToColor(int(back_)));
    p.setPen(isEnabled() ? QColor(90, 90, 90) : QColor(170, 170, 170));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    std::array<QColor, 10> colours;
    for (std::size_t n = 0; n < pins_.size(); ++n)
        colours[n] = paint::colorOfBgr(pins_[n]);
    paint::paintPinRack(p, QRectF(rect()).adjusted(1, 1, -1, -1), colours);
}

void Pin_diagram::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace entry
