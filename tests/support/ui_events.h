/*
 * Builds mouse and key events and delivers them synchronously with QApplication::sendEvent, so a
 * test sees the widget's reaction as soon as the call returns. The low-level helpers, mouse and
 * key, each make single events. click, doubleClick and type combine them into the sequences a user
 * would produce. The cell helpers turn an item view's row and column into a point in its viewport
 * before clicking there.
 */
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QString>
#include <QWidget>

// Mouse and key events sent to widgets as the window system would deliver them.
namespace ui {

inline void mouse(QWidget *w, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    // The event's button is always the left one. The buttons argument carries the button state
    // after the event, which is why a release passes NoButton. The global position is derived from
    // the widget, so handlers that read it see the same point.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void click(QWidget *w, const QPoint &at)
{
    mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

inline void click(QWidget *w)
{
    click(w, w->rect().center());
}

inline void doubleClick(QWidget *w, const QPoint &at)
{
    click(w, at);
    // A double click follows Qt's order: a whole click, then a second press, the double-click
    // event and the final release.
    mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// The centre of a cell of an item view, in its viewport.
inline QPoint cellCentre(QAbstractItemView *view, int row, int col)
{
    // visualRect is in viewport coordinates, so the point only fits events sent to the viewport.
    // For a row scrolled out of view, the rectangle lies outside the viewport.
    return view->visualRect(view->model()->index(row, col)).center();
}

inline void clickCell(QAbstractItemView *view, int row, int col)
{
    click(view->viewport(), cellCentre(view, row, col));
}

inline void doubleClickCell(QAbstractItemView *view, int row, int col)
{
    doubleClick(view->viewport(), cellCentre(view, row, col));
}

inline void key(QWidget *w, int key, const QString &text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Types a text character by character.
inline void type(QWidget *w, const QString &text)
{
    // Only digits and '-' get a real key code, for example '7' becomes Key_0 + 7. Any other
    // character goes as Key_unknown, carrying the character as its text.
    for (const QChar c : text)
        key(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : (c == u'-' ? Qt::Key_Minus : Qt::Key_unknown), QString(c));
}

} // namespace ui
