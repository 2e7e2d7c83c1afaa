/*
 * keep places the window from the store under prefix and then attaches a keeper as a child of the
 * window. The keeper filters the window's events and writes the position back under the same
 * prefix whenever the window hides or closes.
 */
#include "platform/window_position_keeper.h"

#include "platform/window_placement.h"

#include <QEvent>
#include <QWidget>

namespace platform {

WindowPositionKeeper *WindowPositionKeeper::keep(QWidget &window, config::SettingsStore &store,
                                                 const QString &prefix)
{
    placeWindow(window, store, prefix);
    return new WindowPositionKeeper(window, store, prefix);
}

WindowPositionKeeper::WindowPositionKeeper(QWidget &window, config::SettingsStore &store, const QString &prefix)
    : QObject(&window), window_(window), store_(store), prefix_(prefix)
{
    window.installEventFilter(this);
}

bool WindowPositionKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_ && (event->type() == QEvent::Close || event->type() == QEvent::Hide))
        storeWindowPosition(window_, store_, prefix_);
    // The event is never consumed; the window handles it as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace platform
