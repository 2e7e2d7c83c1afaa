#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace shell {

class Form_Wait;

// How a screen is framed inside the main window.
enum class Frame {
    Fixed, // caption only: no minimise, maximise or close box, fixed size
    Sizable, // caption with the usual boxes, resizable
    Captionless // no caption at all (the wait banner)
};

// What the host needs to open a screen.
struct ScreenSpec
{
    // The screen's name: its objectName and how it is found while open
    // ("form_main", "Form_Data").
    QString key;
    // Prefix of its position keys in section "Form" (prefix + "_Left",
    // prefix + "_Top"); empty when the screen keeps no position.
    QString positionPrefix;
    Frame frame = Frame::Fixed;
};

// The one place that puts screens into the main window: opens a screen in a
// frame (or finds the open one), brings it to the front, hides, shows and
// closes it, shows the main menu and the wait banner. It owns every screen's
// position: read from its keys (default 25 twips, at least 25) when the
// screen opens, written back whenever it is hidden or closed. Screens never
// touch the frames or the main menu themselves. Implemented by the main
// window.
class ScreenHost
{
public:
    virtual ~ScreenHost() = default;

    // Puts the screen into a new frame (the frame owns it from now on),
    // names it spec.key, places it from its position keys and shows it in
    // front.
    virtual QWidget *open(QWidget *screen, const ScreenSpec &spec) = 0;
    // The open screen named key, or nullptr. A screen being closed is no
    // longer found.
    virtual QWidget *find(const QString &key) const = 0;
    template <typename T>
    T *find(const QString &key) const
    {
        return qobject_cast<T *>(find(key));
    }

    // Shows the screen and makes it the active window.
    virtual void bringToFront(QWidget *screen) = 0;
    // Hides the screen and keeps it with its state; its position is written.
    virtual void hide(QWidget *screen) = 0;
    // Shows a hidden screen again where it was, behind the active one.
    virtual void showBehind(QWidget *screen) = 0;
    virtual bool isShown(const QWidget *screen) const = 0;
    // Whether the screen is the active one (the one that has the keyboard).
    virtual bool isActive(const QWidget *screen) const = 0;
    // Closes the screen for good: its position is written and it is deleted
    // once events run.
    virtual void close(QWidget *screen) = 0;
    // A fixed frame takes the screen's new size.
    virtual void fitToScreen(QWidget *screen) = 0;
    // The height the frame adds to its screen (caption and border), in pixels.
    virtual int frameHeight(const QWidget *screen) const = 0;
    // The widest a screen may be for its frame, where it stands, to end
    // within the main window's area for screens (the area's width less the
    // frame's left edge and borders), in pixels.
    virtual int roomWidth(const QWidget *screen) const = 0;
    // Calls fn(true) each time the screen's frame becomes the active window
    // coming from another window, and fn(false) when another window takes
    // its place; the main window losing the focus (a message box) is
    // neither. Ends with the screen.
    virtual void watchActivation(QWidget *screen, std::function<void(bool active)> fn) = 0;
    // Calls fn each time the screen's frame is maximised, minimised or
    // restored, once the frame has taken its new size. Ends with the screen.
    virtual void watchFrameState(QWidget *screen, std::function<void()> fn) = 0;

    // Shows the main menu in front with its buttons enabled.
    virtual void showMainMenu() = 0;
    // Shows the stored-row count on the main menu again.
    virtual void refreshMainMenu() = 0;
    // The wait banner shared by every long operation.
    virtual Form_Wait &waitBanner() = 0;

    // True while the confirmed shutdown closes every screen: screens skip
    // their own questions then.
    virtual bool isShuttingDown() const = 0;

    // Whether a screen's close box only hides it: while it is open and the
    // program goes on. The host closing it for good (it is no longer found
    // then) and the end of the program close it.
    bool closeBoxHides(const QWidget *screen) const
    {
        return screen && !isShuttingDown() && find(screen->objectName()) == screen;
    }
};

// Opens a screen that is kept while hidden: the open one is brought to the
// front; otherwise make() builds it, the host frames it with spec, load()
// and activated() run, and from then on activated() and deactivated() run
// as its frame gains and loses the front.
template <typename T, typename Make>
T *openKeptScreen(ScreenHost &host, const ScreenSpec &spec, Make make)
{
    if (T *open = host.find<T>(spec.key)) {
        host.bringToFront(open);
        return open;
    }
    T *form = make();
    host.open(form, spec);
    form->load();
    form->activated();
    host.watchActivation(form, [form](bool active) {
        if (active)
            form->activated();
        else
            form->deactivated();
    });
    return form;
}

} // namespace shell
