/*
 * Builds the season results writer as a WriterScreen that hands all page work to a
 * SeasonHtmlController bound to the database, the settings and this screen's writer. The
 * controller loads before the common controls show its state. A successful write closes the
 * screen. A failed write leaves it open with its state shown again. openHtml2 reuses the screen
 * found under its key before it creates one.
 */
#include "html_ui/form_html2.h"

#include "shell/app_context.h"
#include "shell/screen_host.h"

using namespace Qt::StringLiterals;

namespace html_ui {

Form_HTML2::Form_HTML2(shell::AppContext &ctx, SeasonHtmlController::RangeSource range, QWidget *parent)
    : WriterScreen(ctx, writerSpec(), parent), m_ctl(ctx.db, ctx.settings, writer(), std::move(range))
{
    m_ctl.load();
    showWriterState();
}

QString Form_HTML2::caption()
{
    return u"HTML形式でシーズン成績を出力します。"_s;
}

WriterSpec Form_HTML2::writerSpec()
{
    WriterSpec spec;
    spec.key = u"Form_HTML2"_s;
    spec.caption = caption();
    spec.positionPrefix = u"html2"_s;
    spec.endCaption = u"取消・戻る (&B)"_s;
    spec.quitMenuCaption = u" やめる\u3000(&X)"_s;
    spec.helpWord = u"html2"_s;
    return spec;
}

void Form_HTML2::rangeChanged()
{
    // The screen is redrawn only when the controller reports that the range really changed.
    if (m_ctl.rangeChanged())
        showWriterState();
}

void Form_HTML2::setRangeSource(SeasonHtmlController::RangeSource range)
{
    m_ctl.setRangeSource(std::move(range));
    showWriterState();
}

void Form_HTML2::writePage()
{
    if (m_ctl.write(busyBanner()))
        closeScreen();
    else
        showWriterState();
}

Form_HTML2 *findHtml2(shell::AppContext &ctx)
{
    // Without a host there is no screen to find, so the result is nullptr.
    return ctx.host ? ctx.host->find<Form_HTML2>(u"Form_HTML2"_s) : nullptr;
}

Form_HTML2 *openHtml2(shell::AppContext &ctx, SeasonHtmlController::RangeSource range)
{
    shell::ScreenHost &host = *ctx.host;
    if (Form_HTML2 *open = findHtml2(ctx)) {
        open->setRangeSource(std::move(range));
        host.bringToFront(open);
        return open;
    }
    auto *form = new Form_HTML2(ctx, std::move(range));
    host.open(form, {u"Form_HTML2"_s, u"html2"_s, shell::Frame::Fixed});
    return form;
}

} // namespace html_ui
