#pragma once

#include <QWidget>

namespace views {

// Whether the screen's frame is maximised or minimised in the main window's
// area: its size is then the area's (or the caption's), not one the screen
// set, so the screen neither resizes it nor keeps that size as its own.
inline bool frameSizedByArea(const QWidget *screen)
{
    const QWidget *frame = screen ? screen->parentWidget() : nullptr;
    return frame && (frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
}

} // namespace views
