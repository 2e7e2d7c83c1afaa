#include "entry/entry_install.h"

#include "entry/form_main.h"
#include "shell/app_context.h"
#include "shell/screen_host.h"

using namespace Qt::StringLiterals;

namespace entry {

form_main *openEntry(shell::AppContext &ctx)
{
    shell::ScreenHost &host = *ctx.host;
    if (auto *open = host.find<form_main>(u"form_main"_s)) {
        host.bringToFront(open);
        return open;
    }
    auto *form = new form_main(*ctx.night, ctx.desktop);
    form->attach(ctx);
    // Loaded before it is shown: the resumption question comes first, and
    // the first sheet shown would replace the backup being offered.
    form->load(ctx.store);
    host.open(form, { u"form_main"_s, u"main"_s, shell::Frame::Fixed });
    // Abandoning the night closes the screen and shows the main menu again.
    QObject::connect(form, &form_main::abandoned, form, [&host, form] {
        host.close(form);
        host.showMainMenu();
    });
    // Activate runs when the screen comes to the front from another
    // screen, not when a message box of its own closes.
    host.watchActivation(form, [form](bool active) {
        if (active)
            form->Activate();
    });
    // The first activation happened while the screen opened.
    form->Activate();
    return form;
}

} // namespace entry
