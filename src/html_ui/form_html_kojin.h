#pragma once

#include "html_ui/kojin_html_controller.h"
#include "html_ui/writer_screen.h"

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace html_ui {

// The personal results writer: the player the personal records chose, the
// per-season table over a range of seasons and the all-time table. When it
// closes (after writing or on its back button) it tells its caller, which
// enables its result buttons again.
class Form_HTML_kojin : public WriterScreen
{
    Q_OBJECT
public:
    Form_HTML_kojin(shell::AppContext &ctx, std::int64_t playerId, const QString &name,
                    std::function<void()> closed, QWidget *parent = nullptr);

    static QString caption();
    static WriterSpec writerSpec();

    KojinHtmlController &controller() { return m_ctl; }

    // Opened again for a player (with the caller's closing call).
    void setPlayer(std::int64_t playerId, const QString &name, std::function<void()> closed);

protected:
    void writePage() override;
    void unload() override;

private:
    void buildOwn();
    void refresh();

    KojinHtmlController m_ctl;
    std::function<void()> m_closed;
    std::array<QCheckBox *, 2> Chk_op {};
    std::array<QScrollBar *, 2> vsc {};
    std::array<QLineEdit *, 2> txt_se {};
    QLabel *Label3 = nullptr;
};

// Opens the personal results writer through the screen host for the player
// (or brings the open one to the front for him); closed runs when it closes.
Form_HTML_kojin *openHtmlKojin(shell::AppContext &ctx, std::int64_t playerId, const QString &name,
                               std::function<void()> closed);

} // namespace html_ui
