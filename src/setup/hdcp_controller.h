#pragma once

#include "setup/master_grid_controller.h"

#include <array>

namespace setup {

// The handicap screen's rules without widgets: the grid over 選手名とHDCP and
// its three modes. Viewing allows only deletions; Add and Change allow adding
// and changing until Finish writes the row being edited. A row names an
// existing season and player and a handicap in -100..200, one row per season
// and player. A season period or player name changed in a stored row changes
// the season or the player everywhere.
class HdcpController : public MasterGridController
{
public:
    enum class Mode { Viewing, Adding, Changing };
    enum Column { ColMark, ColId, ColSeasonId, ColPeriod, ColPlayerId, ColName, ColHcp };

    // What the screen shows and enables; each action changes only what the
    // mode table names.
    struct Controls
    {
        std::array<bool, 3> cmdAddVisible { true, true, false }; // Cmd_Add(0..2)
        bool cmdBackEnabled = true;                              // Cmd_back
        std::array<bool, 3> menuHdcpEnabled { true, true, false }; // menu_hdcp(0..2)
        bool menuOkEnabled = true;                               // menu_ok
    };

    HdcpController(store::Database &db, platform::Desktop &desktop);

    Mode mode() const { return m_mode; }
    const Controls &controls() const { return m_controls; }
    // The row the grid goes to after the last action (the new-row line after
    // Add, the last row after Change and Finish); -1 when none.
    int currentRow() const { return m_row; }

    // Add (Cmd_Add(0), menu_hdcp(0)), Change (Cmd_Add(1), menu_hdcp(1)),
    // Finish (Cmd_Add(2), menu_hdcp(2)). A row that cannot be written shows
    // its message and the mode stays (false).
    bool add();
    bool change();
    bool finish();
    // Back (Cmd_back, menu_ok): the rows read again; false while editing.
    bool back();
    // While viewing, the rows read again (names changed elsewhere show).
    void refreshWhileViewing();

    static constexpr int hcp_min = -100;
    static constexpr int hcp_max = 200;

    static QString msgPlayerWrong();  // 入力した選手IDに誤りがあります
    static QString msgSeasonWrong();  // 入力したシーズンIDに誤りがあります
    static QString msgFillMarked();   // ▼ マークの下…を入力してください。
    static QString msgHcpRange();     // ハンデは -100 から 200 までの整数で…
    static QString msgDuplicate();    // このシーズンのこの選手のハンデはすでに…「データ変更」…

private:
    // The changes an action makes to the controls, as the mode table says.
    void enterEditing(int menuIndex);

    Mode m_mode = Mode::Viewing;
    Controls m_controls;
    int m_row = -1;
};

} // namespace setup
