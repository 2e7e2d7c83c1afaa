#pragma once

#include "setup/srs_controller.h"

#include <QWidget>

class QAction;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace setup {

class MasterGridView;

// The season screen "シーズンの設定": the grid over table シーズン, where
// seasons are added, renamed and deleted, and Back.
class form_srs : public QWidget
{
    Q_OBJECT
public:
    explicit form_srs(shell::AppContext &ctx, QWidget *parent = nullptr);
    ~form_srs() override;

    static QString caption(); // シーズンの設定

    SrsController &controller() { return m_ctl; }

    // Cmd_back, menu_ok: the row being edited written (a refused one keeps
    // the screen open), the rows read again, the screen closed.
    void Cmd_back_Click();

private:
    shell::AppContext &m_ctx;
    SrsController m_ctl;
    MasterGridView *m_grid = nullptr; // DBG_srs
    QPushButton *m_cmdBack = nullptr;
    QAction *m_menuOk = nullptr;
};

} // namespace setup
