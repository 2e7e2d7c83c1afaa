#pragma once

#include <QPointer>
#include <QWidget>

class QMdiSubWindow;

namespace shell {

// The wait banner: a caption-less white child window with one line, shown
// before a long operation so the user sees it while the work runs.
class Form_Wait : public QWidget
{
    Q_OBJECT
public:
    explicit Form_Wait(QWidget *parent = nullptr);

    static QString text();

    // Shows the banner in front and lets pending paint events run, so it is
    // drawn before the caller starts its work.
    void showNow();
    // Hides it; the screen that was active before is active again, unless
    // another one came to the front meanwhile.
    void hideNow();

private:
    // The frame's coming and going is no activation of any screen: the
    // screen under the banner is never told it lost or got the keyboard.
    QPointer<QMdiSubWindow> m_previous;
};

} // namespace shell
