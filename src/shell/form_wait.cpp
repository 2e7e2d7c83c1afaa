/*
 * Shows and hides the wait banner put up before long work. When the banner sits in an MDI
 * subwindow, showNow remembers which other subwindow was active and hideNow gives it the front
 * again. The area's signals are blocked meanwhile, so no screen sees an activation change. Calls
 * are meant to come in pairs, showNow before the work and hideNow after it.
 */
#include "shell/form_wait.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace shell {

Form_Wait::Form_Wait(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"Form_Wait"_s);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto *label = new QLabel(text(), this);
    label->setObjectName(u"Label1"_s);
    QFont f = label->font();
    f.setPointSize(20);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(label);
}

QString Form_Wait::text()
{
    return u"処理中です。しばらくお待ちください。"_s;
}

void Form_Wait::showNow()
{
    // The banner is normally framed by a subwindow; without a parent the widget itself is shown
    // and hidden.
    QWidget *frame = parentWidget() ? parentWidget() : this;
    auto *sub = qobject_cast<QMdiSubWindow *>(frame);
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    {
        // QSignalBlocker accepts a null object, so with no MDI area the block does nothing.
        const QSignalBlocker block(area);
        // The active subwindow is remembered only when it is another one; if the banner is already
        // in front, m_previous keeps its earlier value.
        if (area && area->activeSubWindow() != sub)
            m_previous = area->activeSubWindow();
        frame->show();
        frame->raise();
        show();
    }
    repaint();
    // Pending paint and layout events run here, but keyboard and mouse input is left queued, so
    // the user cannot act on screens before the work starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Form_Wait::hideNow()
{
    QWidget *frame = parentWidget() ? parentWidget() : this;
    auto *sub = qobject_cast<QMdiSubWindow *>(frame);
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    // A screen that came to the front during the work keeps it.
    const bool bannerActive = area && area->activeSubWindow() == sub;
    const QSignalBlocker block(area);
    frame->hide();
    // m_previous is a QPointer, so a remembered subwindow deleted during the work reads as null
    // and is skipped.
    if (bannerActive && m_previous && m_previous->isVisible())
        area->setActiveSubWindow(m_previous);
    m_previous = nullptr;
}

} // namespace shell
