#pragma once

#include "setup/hdcp_controller.h"

#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace setup {

class MasterGridView;

// The handicap screen "シーズン名・選手名・ハンデキャップの追加・変更": the grid
// over 選手名とHDCP with its notes and "▼" marks, the buttons and menus of
// its three modes (the rules live in HdcpController), and the way to the
// player and season screens.
class form_HDCP : public QWidget
{
    Q_OBJECT
public:
    explicit form_HDCP(shell::AppContext &ctx, QWidget *parent = nullptr);
    ~form_HDCP() override;

    static QString caption(); // シーズン名・選手名・ハンデキャップの追加・変更
    // The notes above the grid, line by line.
    static QStringList notes();

    HdcpController &controller() { return m_ctl; }

    // Cmd_Add(0..2), menu_hdcp(0..2): Add, Change, Finish.
    void Cmd_Add_Click(int index);
    // Cmd_New(0..1), menu_add(0..1): the player and the season screens.
    void Cmd_New_Click(int index);
    // Cmd_back, menu_ok: the rows read again and the screen closed.
    void Cmd_back_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void placeMarks();

    shell::AppContext &m_ctx;
    HdcpController m_ctl;
    MasterGridView *m_grid = nullptr; // DBG_hdcp
    std::array<QLabel *, 3> m_marks {};
    std::array<QPushButton *, 2> m_cmdNew {};
    std::array<QPushButton *, 3> m_cmdAdd {};
    QPushButton *m_cmdBack = nullptr;
    QAction *m_menuOk = nullptr;
    std::array<QAction *, 3> m_menuHdcp {};
    std::array<QAction *, 2> m_menuAdd {};
};

} // namespace setup
