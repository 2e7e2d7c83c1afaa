#pragma once

#include "shell/screen_host.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace shell {

struct AppContext;
class Form_Start;
class Form_Wait;
class Form_Aisatsu;
class Form_version;

// The main window: the frame that holds every screen as a child window.
// Closing it asks the shutdown question; OK saves the geometry and the ID
// ranges and closes every child window.
class Form_menu : public QMainWindow, public ScreenHost
{
    Q_OBJECT
public:
    using Frame = shell::Frame;

    explicit Form_menu(AppContext &ctx, QWidget *parent = nullptr);
    ~Form_menu() override;

    static QString caption();

    QMdiArea *mdiArea() const { return m_mdi; }

    // Puts widget into the main window as a child window and returns its frame.
    // The frame is deleted with the widget when it closes if deleteOnClose is set.
    QMdiSubWindow *addChild(QWidget *widget, Frame frame, bool deleteOnClose = true);
    // Closes the child window that holds widget (its frame, so the frame goes
    // too); a widget outside the main window is closed itself.
    static bool closeChild(QWidget *widget);
    // The child window whose widget carries objectName, or nullptr.
    QMdiSubWindow *findChildWindow(const QString &objectName) const;

    // Places the main window from the settings (twips; 9999/5555 mean 90% of
    // the screen).
    void placeFromSettings();

    // The main menu (made and shown at start by showMainMenu).
    Form_Start *mainMenu() const;

    // The screen host. QWidget's own close() and hide() stay this window's.
    using QMainWindow::close;
    using QMainWindow::hide;
    QWidget *open(QWidget *screen, const ScreenSpec &spec) override;
    QWidget *find(const QString &key) const override;
    using ScreenHost::find;
    void bringToFront(QWidget *screen) override;
    void hide(QWidget *screen) override;
    void showBehind(QWidget *screen) override;
    bool isShown(const QWidget *screen) const override;
    bool isActive(const QWidget *screen) const override;
    void close(QWidget *screen) override;
    void fitToScreen(QWidget *screen) override;
    int frameHeight(const QWidget *screen) const override;
    int roomWidth(const QWidget *screen) const override;
    void watchFrameState(QWidget *screen, std::function<void()> fn) override;
    void watchActivation(QWidget *screen, std::function<void(bool)> fn) override;
    void showMainMenu() override;
    void refreshMainMenu() override;
    Form_Wait &waitBanner() override;
    // The frame that holds a screen, or nullptr.
    static QMdiSubWindow *frameOf(const QWidget *screen);

    // The greeting and the version windows; an open one is brought forward.
    Form_Aisatsu *showAisatsu();
    Form_version *showVersion();

    // True while the confirmed shutdown closes the child windows: screens skip
    // their own questions then.
    bool isShuttingDown() const override { return m_shuttingDown; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Asks the question; true when the user chose OK.
    bool confirmShutdown();
    // Hides or closes a frame (go) and, when it had the keyboard, gives it
    // to the shown screen that was on top under it.
    void leave(QMdiSubWindow *frame, const std::function<void()> &go);
    void saveAtShutdown();

    AppContext &m_ctx;
    QMdiArea *m_mdi;
    QPointer<Form_Start> m_start;
    QPointer<Form_Wait> m_wait;
    QPointer<Form_Aisatsu> m_aisatsu;
    QPointer<Form_version> m_version;
    bool m_shuttingDown = false;
};

} // namespace shell
