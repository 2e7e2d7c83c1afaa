#include "results_ui/results_install.h"

#include "results_ui/form_data.h"
#include "shell/app_context.h"
#include "shell/screen_host.h"

using namespace Qt::StringLiterals;

namespace results_ui {

Form_Data *openData(shell::AppContext &ctx, const scoring::Ana_data &data)
{
    shell::ScreenHost &host = *ctx.host;
    // The night's sheets were handed over anew: a results screen still open
    // goes with its views.
    if (auto *open = host.find<Form_Data>(u"Form_Data"_s))
        open->closeScreens();
    auto *form = new Form_Data(ctx, data);
    host.open(form, { u"Form_Data"_s, u"data"_s, shell::Frame::Fixed });
    return form;
}

} // namespace results_ui
