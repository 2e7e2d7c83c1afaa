#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace platform {

// The menu bar of a screen shown as a child window of the main window. Every
// visible menu bar of the main window watches for Alt pressed alone and then
// takes the keyboard, which brings its screen to the front; this one does so
// only while its screen is the active child window, so Alt opens the menus of
// the screen being worked on.
class ScreenMenuBar : public QMenuBar
{
public:
    using QMenuBar::QMenuBar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride && !screenActive()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Alt || key == Qt::Key_Meta)
                return false;
        }
        return QMenuBar::eventFilter(watched, event);
    }

private:
    bool screenActive() const
    {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *frame = qobject_cast<QMdiSubWindow *>(w))
                return !frame->mdiArea() || frame->mdiArea()->activeSubWindow() == frame;
        }
        return true;
    }
};

} // namespace platform
