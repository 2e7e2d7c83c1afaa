/*
 * The main window: a grey MDI area whose subwindows frame the screens, registered as both the
 * context's menu and its screen host. Screens are opened under a key that becomes their object
 * name and are found again by that name. They are unnamed as they close, so a closing screen is
 * never found, and leave() then hands the keyboard to the screen below. The main menu and the wait
 * banner are created once on demand and survive being closed. At shutdown the operator confirms,
 * the geometry is saved in twips, and the screens close.
 */
#include "shell/form_menu.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "platform/desktop.h"
#include "platform/window_placement.h"
#include "platform/window_position_keeper.h"
#include "shell/app_context.h"
#include "shell/form_aisatsu.h"
#include "shell/form_start.h"
#include "shell/form_version.h"
#include "shell/form_wait.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace shell {

Form_menu::Form_menu(AppContext &ctx, QWidget *parent)
    : QMainWindow(parent)
    , m_ctx(ctx)
    , m_mdi(new QMdiArea(this))
{
    setObjectName(u"Form_menu"_s);
    setWindowTitle(caption());
    m_mdi->setObjectName(u"MDIArea"_s);
    m_mdi->setBackground(QColor(0x80, 0x80, 0x80));
    // Each screen keeps its own window state: a maximised screen stays
    // maximised while a writer or the wait banner shows over it (the area
    // would otherwise restore it and maximise the newcomer in its place).
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_mdi);
    // From here on, other code reaches the menu and the host through the context. The destructor
    // clears both only while they still point here.
    m_ctx.menu = this;
    m_ctx.host = this;
}

Form_menu::~Form_menu()
{
    // The screens go while this is still their host: a screen that closes
    // a window of its own when it goes asks the host to.
    QList<QPointer<QMdiSubWindow>> frames;
    // Guarded pointers are used because deleting one frame may delete others. A frame that is
    // already gone reads as null, and deleting it does nothing.
    for (QMdiSubWindow *frame : m_mdi->subWindowList())
        frames.append(frame);
    for (const QPointer<QMdiSubWindow> &frame : frames)
        delete frame.data();
    if (m_ctx.menu == this) {
        m_ctx.menu = nullptr;
        m_ctx.host = nullptr;
    }
}

QString Form_menu::caption()
{
    return u"  ピノラ[Pinora32] - The Scorer & Database for BOWLING Games"_s;
}

QMdiSubWindow *Form_menu::addChild(QWidget *widget, Frame frame, bool deleteOnClose)
{
    // Fixed frames keep only a title bar, because CustomizeWindowHint drops the default buttons.
    // Sizable frames get the full set, and captionless ones get no frame at all.
    Qt::WindowFlags flags = Qt::SubWindow;
    switch (frame) {
    case Frame::Fixed:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    case Frame::Sizable:
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint;
        break;
    case Frame::Captionless:
        flags |= Qt::FramelessWindowHint;
        break;
    }
    auto *sub = new QMdiSubWindow(nullptr, flags);
    sub->setWidget(widget);
    sub->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    m_mdi->addSubWindow(sub, flags);
    // Frames other than Sizable are sized to their content once and fixed there; fitToScreen
    // redoes this when the content changes.
    if (frame != Frame::Sizable) {
        sub->adjustSize();
        sub->setFixedSize(sub->sizeHint());
    }
    return sub;
}

bool Form_menu::closeChild(QWidget *widget)
{
    // A framed widget closes through its frame, so the frame's close handling and its
    // delete-on-close attribute apply. An unframed widget closes itself.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(widget->parentWidget()))
        return frame->close();
    return widget->close();
}

QMdiSubWindow *Form_menu::findChildWindow(const QString &objectName) const
{
    // A screen being closed is unnamed: no name finds it (a screen asking
    // for its own name while it closes must not find itself).
    if (objectName.isEmpty())
        return nullptr;
    const QList<QMdiSubWindow *> subs = m_mdi->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub->widget() && sub->widget()->objectName() == objectName)
            return sub;
    }
    return nullptr;
}

void Form_menu::placeFromSettings()
{
    const config::Settings &s = m_ctx.settings;
    // This fallback size is used when there is no primary screen. The settings pick width and
    // height from the screen size in twips, and the stored values are converted back to pixels.
    QSize screen(1024, 768);
    if (const QScreen *scr = QGuiApplication::primaryScreen())
        screen = scr->geometry().size();
    const float w = s.windowWidth(float(platform::pixelsToTwips(screen.width())));
    const float h = s.windowHeight(float(platform::pixelsToTwips(screen.height())));
    move(platform::twipsToPixels(s.Left), platform::twipsToPixels(s.Top));
    resize(platform::twipsToPixels(w), platform::twipsToPixels(h));
}

void Form_menu::showMainMenu()
{
    // The main menu is made once and not deleted on close. It is placed at its stored position
    // under the key start before load() fills it; later calls only bring it forward.
    if (!m_start) {
        m_start = new Form_Start(m_ctx);
        QMdiSubWindow *sub = addChild(m_start, Frame::Fixed, false);
        platform::placeWindow(*sub, m_ctx.store, u"start"_s);
        m_start->load();
    }
    bringToFront(m_start);
}

void Form_menu::refreshMainMenu()
{
    if (m_start)
        m_start->showCount();
}

QMdiSubWindow *Form_menu::frameOf(const QWidget *screen)
{
    return screen ? qobject_cast<QMdiSubWindow *>(screen->parentWidget()) : nullptr;
}

QWidget *Form_menu::open(QWidget *screen, const ScreenSpec &spec)
{
    // The screen is named before it is framed, so find() sees it at once. An empty position prefix
    // means no stored position.
    screen->setObjectName(spec.key);
    QMdiSubWindow *sub = addChild(screen, spec.frame);
    if (!spec.positionPrefix.isEmpty())
        platform::WindowPositionKeeper::keep(*sub, m_ctx.store, spec.positionPrefix);
    bringToFront(screen);
    return screen;
}

QWidget *Form_menu::find(const QString &key) const
{
    QMdiSubWindow *sub = findChildWindow(key);
    return sub ? sub->widget() : nullptr;
}

void Form_menu::bringToFront(QWidget *screen)
{
    QMdiSubWindow *sub = frameOf(screen);
    if (!sub)
        return;
    sub->show();
    if (m_mdi->currentSubWindow() != sub)
        m_mdi->setActiveSubWindow(sub);
    sub->raise();
}

void Form_menu::leave(QMdiSubWindow *frame, const std::function<void()> &go)
{
    // The screen that goes had the keyboard: the one that was on top of the
    // others under it gets it (not the one the frame area would choose), so
    // that keys are never lost on a screen that is gone.
    const bool hadKeyboard = m_mdi->currentSubWindow() == frame;
    // The stacking order is read before go() hides or closes the frame, because closing can take
    // the frame out of the list. The list runs from bottom to top, so the reverse walk starts at
    // the topmost frame.
    const QList<QMdiSubWindow *> stacking = m_mdi->subWindowList(QMdiArea::StackingOrder);
    go();
    if (!hadKeyboard)
        return;
    for (auto it = stacking.crbegin(); it != stacking.crend(); ++it) {
        QMdiSubWindow *next = *it;
        // Skipped are the frame itself, hidden frames, frames without a widget, and unnamed
        // screens, which are closing.
        if (next != frame && next->isVisible() && next->widget() && !next->widget()->objectName().isEmpty()) {
            m_mdi->setActiveSubWindow(next);
            next->raise();
            return;
        }
    }
}

void Form_menu::hide(QWidget *screen)
{
    if (QMdiSubWindow *sub = frameOf(screen))
        leave(sub, [sub] { sub->hide(); });
}

void Form_menu::showBehind(QWidget *screen)
{
    QMdiSubWindow *sub = frameOf(screen);
    if (!sub || sub->isVisible())
        return;
    // The frame that was active is made active and raised again, so the newly shown frame stays
    // behind it and the keyboard does not move.
    QMdiSubWindow *active = m_mdi->activeSubWindow();
    sub->show();
    if (active && active != sub && active->isVisible()) {
        m_mdi->setActiveSubWindow(active);
        active->raise();
    }
}

bool Form_menu::isShown(const QWidget *screen) const
{
    const QMdiSubWindow *sub = frameOf(screen);
    return sub && sub->isVisible();
}

bool Form_menu::isActive(const QWidget *screen) const
{
    const QMdiSubWindow *sub = frameOf(screen);
    // The current one, also while the main window itself is not active.
    return sub && sub->isVisible() && m_mdi->currentSubWindow() == sub;
}

void Form_menu::close(QWidget *screen)
{
    if (!screen)
        return;
    // Unnamed, a closing screen is not found again while it goes.
    screen->setObjectName(QString());
    if (QMdiSubWindow *sub = frameOf(screen)) {
        leave(sub, [sub] { sub->close(); });
    } else {
        screen->close();
    }
}

void Form_menu::fitToScreen(QWidget *screen)
{
    QMdiSubWindow *sub = frameOf(screen);
    if (!sub)
        return;
    // The size limits of an earlier fix are lifted first; otherwise adjustSize could not leave the
    // old fixed size.
    sub->setMinimumSize(0, 0);
    sub->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    sub->adjustSize();
    sub->setFixedSize(sub->sizeHint());
}

int Form_menu::roomWidth(const QWidget *screen) const
{
    const QMdiSubWindow *sub = frameOf(screen);
    const QWidget *styled = sub ? static_cast<const QWidget *>(sub) : m_mdi;
    // Two frame borders are subtracted, taken from the frame's style or, with no frame, from the
    // area's. For a viewport 1000 wide, a frame at x 100 and a 4-pixel border, the result is 1000
    // - 100 - 8 = 892. A negative x counts as 0, and the result is never below 0.
    const int border = 2 * styled->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, styled);
    const int left = sub ? std::max(0, sub->x()) : 0;
    return std::max(0, m_mdi->viewport()->width() - left - border);
}

int Form_menu::frameHeight(const QWidget *screen) const
{
    const QMdiSubWindow *sub = frameOf(screen);
    // This is the height the frame adds to the screen: its size hint less the screen's minimum
    // height. A hint of 530 over a minimum of 500 gives 30; an unframed screen gives 0.
    return sub ? sub->sizeHint().height() - screen->minimumHeight() : 0;
}

void Form_menu::watchActivation(QWidget *screen, std::function<void(bool)> fn)
{
    QPointer<QMdiSubWindow> frame = frameOf(screen);
    if (!frame)
        return;
    // The last known state is shared by every call of the connection, so fn runs only on a change;
    // it starts from whether the frame is active now. The connection ends with the screen, and a
    // destroyed frame leaves the guarded pointer null.
    auto active = std::make_shared<bool>(m_mdi->activeSubWindow() == frame);
    connect(m_mdi, &QMdiArea::subWindowActivated, screen, [frame, active, fn](QMdiSubWindow *window) {
        // No window at all: the main window lost the focus (a message box).
        if (!window || !frame)
            return;
        const bool now = window == frame;
        if (now == *active)
            return;
        *active = now;
        fn(now);
    });
}

void Form_menu::watchFrameState(QWidget *screen, std::function<void()> fn)
{
    if (QMdiSubWindow *frame = frameOf(screen))
        connect(frame, &QMdiSubWindow::windowStateChanged, screen, [fn] { fn(); });
}

Form_Start *Form_menu::mainMenu() const
{
    return m_start;
}

Form_Wait &Form_menu::waitBanner()
{
    if (!m_wait) {
        // The wait banner is made once, frameless, 500 twips in from the area's corner, and hidden
        // until it is shown. Closing does not delete it.
        m_wait = new Form_Wait;
        QMdiSubWindow *sub = addChild(m_wait, Frame::Captionless, false);
        sub->move(platform::twipsToPixels(500), platform::twipsToPixels(500));
        sub->hide();
    }
    return *m_wait;
}

Form_Aisatsu *Form_menu::showAisatsu()
{
    // At most one greeting screen is open. An open one is brought forward; otherwise a new one is
    // opened under its key with the stored position aisatu.
    if (auto *open = find<Form_Aisatsu>(u"Form_Aisatsu"_s)) {
        bringToFront(open);
        return open;
    }
    m_aisatsu = new Form_Aisatsu(m_ctx);
    this->open(m_aisatsu, { u"Form_Aisatsu"_s, u"aisatu"_s, Frame::Fixed });
    return m_aisatsu;
}

Form_version *Form_menu::showVersion()
{
    // The same single-screen rule as the greeting, with the stored position version.
    if (auto *open = find<Form_version>(u"Form_version"_s)) {
        bringToFront(open);
        return open;
    }
    m_version = new Form_version(m_ctx);
    this->open(m_version, { u"Form_version"_s, u"version"_s, Frame::Fixed });
    return m_version;
}

bool Form_menu::confirmShutdown()
{
    platform::Message m;
    m.text = u"終了してもよろしいですか？"_s;
    m.title = u"終了の確認"_s;
    m.buttons = platform::Buttons::OkCancel;
    m.icon = platform::Icon::Question;
    m.defaultButton = 1;
    return m_ctx.desktop.message(m) == platform::Answer::Ok;
}

void Form_menu::saveAtShutdown()
{
    config::Settings &s = m_ctx.settings;
    // The geometry in twips, as the start-up reads it back.
    s.Left = float(platform::pixelsToTwips(x()));
    s.Top = float(platform::pixelsToTwips(y()));
    s.width = float(platform::pixelsToTwips(width()));
    s.height = float(platform::pixelsToTwips(height()));
    s.saveShutdown(m_ctx.store);
    // The main menu's position goes under start, the key showMainMenu places it from. sync writes
    // the store out before the program ends.
    if (m_start && m_start->frame())
        platform::storeWindowPosition(*m_start->frame(), m_ctx.store, u"start"_s);
    m_ctx.store.sync();
}

void Form_menu::closeEvent(QCloseEvent *event)
{
    // Once shutdown is confirmed, later close events are accepted without asking again.
    if (m_shuttingDown) {
        event->accept();
        return;
    }
    if (!confirmShutdown()) {
        event->ignore();
        return;
    }
    // The settings are saved before the screens close, while the main menu's frame still exists to
    // give its position.
    saveAtShutdown();
    m_shuttingDown = true;
    m_mdi->closeAllSubWindows();
    event->accept();
}

} // namespace shell
