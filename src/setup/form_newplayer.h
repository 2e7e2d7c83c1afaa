#pragma once

#include "setup/newplayer_controller.h"

#include <QWidget>

class QAction;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace setup {

class MasterGridView;

// The player screen "選手の登録": the grid over table 選手, where players are registered,
// renamed and deleted, and Back.
class Form_NewPlayer : public QWidget
{
    Q_OBJECT
public:
    explicit Form_NewPlayer(shell::AppContext &ctx, QWidget *parent = nullptr);
    ~Form_NewPlayer() override;

    static QString caption(); // 選手の登録

    NewPlayerController &controller() { return m_ctl; }

    // Cmd_back, menu_ok: the row being edited written (a refused one keeps
    // the screen open), the rows read again, the screen closed.
    void Cmd_back_Click();

private:
    shell::AppContext &m_ctx;
    NewPlayerController m_ctl;
    MasterGridView *m_grid = nullptr; // DBG_sensyu
    QPushButton *m_cmdBack = nullptr;
    QAction *m_menuOk = nullptr;
};

} // namespace setup
