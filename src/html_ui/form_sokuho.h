#pragma once

#include "html_ui/sokuho_controller.h"
#include "html_ui/writer_screen.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace html_ui {

// The flash report screen: a match chosen with the navigation buttons and
// confirmed, the sections of the page, the texts and the file; OK writes the
// report of the confirmed match. Every activation shows the last match.
class Form_sokuho : public WriterScreen
{
    Q_OBJECT
public:
    explicit Form_sokuho(shell::AppContext &ctx, QWidget *parent = nullptr);

    static QString caption();
    static WriterSpec writerSpec();

    SokuhoController &controller() { return m_ctl; }

    // Activate, as the host reports it (and at the first display).
    void activated();
    // The keyboard on 試合選択ＯＫ, where the work starts.
    void focusMatchChoice();

protected:
    void writePage() override;
    void unload() override;

private:
    void buildOwn();
    // Shows the controller's state in the controls.
    void refresh();

    SokuhoController m_ctl;
    std::array<QLabel *, 3> lbl_siai {};
    std::array<QPushButton *, 6> cmd_mov {};
    QPushButton *cmd_siaiOK = nullptr;
    QLabel *Lbl_confirmed = nullptr;
    std::array<QCheckBox *, SokuhoController::kBoxes> Chk_op {};
    QCheckBox *Chk_mes = nullptr;
    QPushButton *cmd_mae_file = nullptr;
};

// Opens the flash report screen through the screen host (or brings the open
// one to the front); the first activation shows the last match.
Form_sokuho *openSokuho(shell::AppContext &ctx);

} // namespace html_ui
