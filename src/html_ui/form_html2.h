#pragma once

#include "html_ui/season_html_controller.h"
#include "html_ui/writer_screen.h"

namespace html_ui {

// The season results writer: the common writer controls only; it writes the
// standings of the range the season statistics show (all time, one season
// or a range of matches) and follows that range while it is open.
class Form_HTML2 : public WriterScreen
{
    Q_OBJECT
public:
    Form_HTML2(shell::AppContext &ctx, SeasonHtmlController::RangeSource range, QWidget *parent = nullptr);

    static QString caption();
    static WriterSpec writerSpec();

    SeasonHtmlController &controller() { return m_ctl; }

    // The season statistics' range may have changed: the defaults of a new
    // range are shown.
    void rangeChanged();
    // Opened again from the season statistics: the range read from there.
    void setRangeSource(SeasonHtmlController::RangeSource range);

protected:
    void writePage() override;

private:
    SeasonHtmlController m_ctl;
};

// Opens the season results writer through the screen host for the range
// the source gives (or brings the open one to the front, reading the range
// again).
Form_HTML2 *openHtml2(shell::AppContext &ctx, SeasonHtmlController::RangeSource range);
// The open season results writer, or nullptr.
Form_HTML2 *findHtml2(shell::AppContext &ctx);

} // namespace html_ui
