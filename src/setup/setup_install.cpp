#include "setup/setup_install.h"

#include "setup/form_player.h"
#include "setup/form_siai.h"
#include "shell/app_context.h"
#include "shell/screen_host.h"

using namespace Qt::StringLiterals;

namespace setup {

Form_Siai *openSiai(shell::AppContext &ctx, std::function<void()> openParticipants)
{
    shell::ScreenHost &host = *ctx.host;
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
    if (auto *old = host.find<Form_Player>(u"Form_Player"_s))
        host.close(old);
    auto *form = new Form_Player(ctx);
    host.open(form, { u"Form_Player"_s, u"player"_s, shell::Frame::Fixed });
    // The height of the whole window, now that it has a frame.
    form->refresh();
    host.bringToFront(form);
    return form;
}

} // namespace setup
