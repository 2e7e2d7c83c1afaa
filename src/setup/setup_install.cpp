/*
 * Opens the setup screens through the screen host in the AppContext, each under its own key and
 * prefix with a fixed frame. Match setup and the three master-data screens reuse an open instance
 * and bring it to the front; the master-data screens share the openMaster template for this. The
 * participants screen instead closes any earlier instance and opens a new one. The handicaps
 * screen also gets an activation watcher, attached the first time it opens, which refreshes it
 * whenever it becomes active.
 */
#include "setup/setup_install.h"

#include "setup/form_hdcp.h"
#include "setup/form_newplayer.h"
#include "setup/form_player.h"
#include "setup/form_srs.h"
#include "setup/form_siai.h"
#include "shell/app_context.h"
#include "shell/screen_host.h"

using namespace Qt::StringLiterals;

namespace setup {

Form_Siai *openSiai(shell::AppContext &ctx, std::function<void()> openParticipants)
{
    shell::ScreenHost &host = *ctx.host;
    // The key looked up here is the key the screen is opened under below, which is how a later
    // call finds this instance.
    if (auto *open = host.find<Form_Siai>(u"Form_Siai"_s)) {
        host.bringToFront(open);
        return open;
    }
    auto *form = new Form_Siai(ctx, std::move(openParticipants));
    host.open(form, { u"Form_Siai"_s, u"siai"_s, shell::Frame::Fixed });
    return form;
}

Form_Player *openPlayer(shell::AppContext &ctx)
{
    shell::ScreenHost &host = *ctx.host;
    // A participants screen left from an earlier night is closed rather than reused, so each night
    // gets a Form_Player built afresh on the current context.
    if (auto *old = host.find<Form_Player>(u"Form_Player"_s))
        host.close(old);
    auto *form = new Form_Player(ctx);
    host.open(form, { u"Form_Player"_s, u"player"_s, shell::Frame::Fixed });
    // The height of the whole window, now that it has a frame.
    form->refresh();
    host.bringToFront(form);
    return form;
}

namespace {

template <typename Screen>
Screen *openMaster(shell::AppContext &ctx, const QString &key, const QString &prefix)
{
    shell::ScreenHost &host = *ctx.host;
    if (auto *open = host.find<Screen>(key)) {
        host.bringToFront(open);
        return open;
    }
    auto *form = new Screen(ctx);
    host.open(form, { key, prefix, shell::Frame::Fixed });
    return form;
}

} // namespace

form_HDCP *openHdcp(shell::AppContext &ctx)
{
    // Checked before openMaster, because afterwards the screen always exists; only the first
    // opening attaches the watcher, so repeated calls do not stack handlers.
    const bool known = ctx.host->find(u"form_HDCP"_s) != nullptr;
    form_HDCP *form = openMaster<form_HDCP>(ctx, u"form_HDCP"_s, u"hdcp"_s);
    if (!known) {
        // Names and periods changed on the player or season screen show
        // when the handicaps come to the front again.
        ctx.host->watchActivation(form, [form](bool active) {
            if (active)
                form->controller().refreshWhileViewing();
        });
    }
    return form;
}

form_srs *openSrs(shell::AppContext &ctx)
{
    return openMaster<form_srs>(ctx, u"form_srs"_s, u"srs"_s);
}

Form_NewPlayer *openNewPlayer(shell::AppContext &ctx)
{
    return openMaster<Form_NewPlayer>(ctx, u"Form_NewPlayer"_s, u"np"_s);
}

} // namespace setup
