/*
 * Drives the screens of one match night through NightFlow, which keeps QPointer handles to the
 * participants screen, score entry and results processing, so a screen that was closed and deleted
 * reads as nullptr. Each open method creates or reopens its screen and then connects that screen's
 * signals back to the flow, and this is how control passes from one screen to the next. With a
 * main menu the screens live in frames inside its MDI area; without one they are top-level
 * windows. endNight closes the night's screens and brings the main menu back.
 */
#include "setup/night_flow.h"

#include "entry/entry_install.h"
#include "entry/form_info.h"
#include "entry/form_main.h"
#include "platform/window_position_keeper.h"
#include "results_ui/form_data.h"
#include "results_ui/results_install.h"
#include "scoring/ana.h"
#include "scoring/night.h"
#include "setup/form_player.h"
#include "setup/setup_install.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

namespace setup {

namespace {

// The window that shows a screen: its frame inside the main window, or the
// screen itself without one.
QWidget *frameOf(QWidget *screen)
{
    // A screen added to the MDI area has a QMdiSubWindow as its parent, so showing, hiding or
    // activating must act on that frame and not on the screen inside it.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        return frame;
    return screen;
}

} // namespace

NightFlow::NightFlow(shell::AppContext &ctx, QObject *parent) : QObject(parent), m_ctx(ctx) {}

NightFlow::~NightFlow() = default;

NightFlow *NightFlow::install(shell::Application &app)
{
    // The flow is parented to the main window, which deletes it; the QPointer in the callback
    // turns a late confirmation into a no-op once the flow is gone.
    auto *flow = new NightFlow(app.context(), app.mainWindow());
    QPointer<NightFlow> guard(flow);
    setup::install(app, [guard] {
        if (guard)
            guard->openParticipants();
    });
    return flow;
}

QStringList NightFlow::nightScreens()
{
    return { u"Form_Player"_s, u"form_main"_s, u"Form_INFO"_s, u"Form_Data"_s, u"Form_NormalDATA"_s, u"Form_KLV"_s };
}

Form_Player *NightFlow::openParticipants()
{
    // A participants screen left from an earlier night is closed through the menu before m_player
    // is replaced, so two never stay open side by side.
    if (m_player)
        shell::Form_menu::closeChild(m_player);
    auto *form = new Form_Player(m_ctx);
    m_player = form;
    connectParticipants(form);
    if (m_ctx.menu) {
        QMdiSubWindow *frame = m_ctx.menu->addChild(form, shell::Form_menu::Frame::Fixed);
        platform::WindowPositionKeeper::keep(*frame, m_ctx.store, u"player"_s);
        // The height that refresh works out includes the frame, so it must come after addChild.
        form->refresh(); // the height of the whole window, now that it has a frame
        frame->show();
        m_ctx.menu->mdiArea()->setActiveSubWindow(frame);
    } else {
        // Without a menu the screen deletes itself on close, and m_player, a QPointer, then
        // becomes nullptr.
        form->setAttribute(Qt::WA_DeleteOnClose);
        platform::WindowPositionKeeper::keep(*form, m_ctx.store, u"player"_s);
        form->show();
    }
    return form;
}

Form_Player *NightFlow::participants() const
{
    return m_player;
}

entry::form_main *NightFlow::openEntry()
{
    // m_entry is null on first use and also after the entry screen was deleted, so a new screen is
    // connected once; an existing screen is not connected again, which would run every handler
    // twice.
    const bool first = !m_entry;
    m_entry = entry::openEntry(m_ctx);
    if (first && m_entry) {
        connectEntry(m_entry);
        // The first sheet was shown while the screen opened, before the
        // chart was listening.
        if (m_player)
            m_player->highlightSeat(m_ctx.night->cur_sen);
    }
    return m_entry;
}

entry::form_main *NightFlow::entryScreen() const
{
    return m_entry;
}

results_ui::Form_Data *NightFlow::openResults(const scoring::Ana_data &data)
{
    // The entry screens are hidden before results open; back_requested shows them again.
    showEntryScreens(false);
    m_results = results_ui::openData(m_ctx, data);
    if (m_results)
        connectResults(m_results);
    return m_results;
}

results_ui::Form_Data *NightFlow::resultsScreen() const
{
    return m_results;
}

void NightFlow::connectParticipants(Form_Player *player)
{
    // With this as the context object, the connection is dropped when the flow is destroyed.
    connect(player, &Form_Player::entry_requested, this, [this] { openEntry(); });
}

void NightFlow::connectEntry(entry::form_main *form)
{
    connect(form, &entry::form_main::participants_requested, this, [this] {
        if (!m_player)
            return;
        QWidget *window = frameOf(m_player);
        window->show();
        // Only a frame can be made the active subwindow; a top-level screen is just shown.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(window); frame && m_ctx.menu)
            m_ctx.menu->mdiArea()->setActiveSubWindow(frame);
    });
    connect(form, &entry::form_main::sheet_shown, this, [this](int seat, int) {
        if (m_player)
            m_player->highlightSeat(seat);
    });
    // The prompts of the data files: the participants screen steps aside
    // with score entry, and a file read shows its seats and new players.
    connect(form, &entry::form_main::screens_hidden, this, [this] {
        // The flow remembers whether the participants screen was visible, so that screens_shown
        // brings back only a screen that the prompt hid, not one the user had already hidden.
        m_playerHidden = m_player && frameOf(m_player)->isVisible();
        if (m_playerHidden)
            m_player->stepAside();
    });
    connect(form, &entry::form_main::screens_shown, this, [this] {
        if (m_playerHidden && m_player)
            m_player->showBehind();
        // Reset so that a later screens_shown with nothing hidden does nothing.
        m_playerHidden = false;
    });
    connect(form, &entry::form_main::seats_changed, this, [this](bool playersAdded) {
        if (m_player)
            m_player->seatsRead(playersAdded);
    });
    connect(form, &entry::form_main::finish_confirmed, this,
            [this](const scoring::Ana_data &data) { openResults(data); });
    // Abandoning from score entry drops the whole night.
    connect(form, &entry::form_main::abandoned, this, &NightFlow::endNight);
}

void NightFlow::connectResults(results_ui::Form_Data *form)
{
    connect(form, &results_ui::Form_Data::back_requested, this, [this] {
        showEntryScreens(true);
        openEntry();
    });
    connect(form, &results_ui::Form_Data::abandoned, this, &NightFlow::endNight);
    connect(form, &results_ui::Form_Data::committed, this, &NightFlow::endNight);
}

void NightFlow::showEntryScreens(bool shown)
{
    QList<QWidget *> windows;
    if (m_player)
        windows.append(frameOf(m_player));
    if (m_entry) {
        windows.append(frameOf(m_entry));
        if (entry::Form_INFO *info = m_entry->info_window())
            windows.append(info->frame());
    }
    for (QWidget *window : windows) {
        // info->frame() may be null, so each window is checked before use.
        if (window)
            window->setVisible(shown);
    }
}

void NightFlow::endNight()
{
    if (m_ctx.menu) {
        // Frames are matched by objectName, so this also closes night screens the flow holds no
        // pointer to, such as Form_NormalDATA or Form_KLV; frames without a widget are skipped.
        const QStringList names = nightScreens();
        const QList<QMdiSubWindow *> frames = m_ctx.menu->mdiArea()->subWindowList();
        for (QMdiSubWindow *frame : frames) {
            if (frame->widget() && names.contains(frame->widget()->objectName()))
                frame->close();
        }
    } else {
        // Without a menu only the three tracked screens are closed; a null pointer means that
        // screen is already gone.
        for (QWidget *screen : std::initializer_list<QWidget *> { m_results, m_entry, m_player }) {
            if (screen)
                screen->close();
        }
    }
    showMainMenu();
}

void NightFlow::showMainMenu()
{
    // Without a menu there is no main menu frame to show.
    if (!m_ctx.menu)
        return;
    if (shell::Form_Start *start = m_ctx.menu->mainMenu(); start && start->frame()) {
        start->frame()->show();
        m_ctx.menu->mdiArea()->setActiveSubWindow(start->frame());
    }
}

} // namespace setup
