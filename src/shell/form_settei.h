#pragma once

#include "shell/settei_controller.h"

#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace shell {

struct AppContext;

// The settings screen: six tabs over the marks, the results options, the
// number of games and the handicap prompt, the help browser, the pin pictures
// and colours, and the database maintenance. Save, This time only and Restore
// close it; the host keeps its position (set_Left, set_Top).
class Form_Settei : public QWidget
{
    Q_OBJECT
public:
    explicit Form_Settei(AppContext &ctx, QWidget *parent = nullptr);

    static QString caption();
    SetteiController &controller() { return m_ctl; }

    // Cmd_OK(0), menu_save.
    void save();
    // menu_onlyone.
    void thisTimeOnly();
    // Cmd_OK(2), menu_cancel.
    void restore();
    // cmd_cmpact, menu_compact.
    void compact();
    // Cmd_HDCP, menu_set: the season, player-name and handicap screen
    // (through the navigator; both stay disabled without one).
    void openHandicaps();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildMarks();
    QWidget *buildRules();
    QWidget *buildLimits();
    QWidget *buildBrowser();
    QWidget *buildPins();
    QWidget *buildDatabase();
    void buildMenu(int width);
    // Controls from the controller's edits, and back.
    void fill();
    void takeEdits();
    void showPins();
    // After a refusal: the tab and control it names.
    void focusRefused(int markIndex);

    AppContext &m_ctx;
    SetteiController m_ctl;
    QTabWidget *SSTab1 = nullptr;
    std::array<QLineEdit *, SetteiController::kMarks> Txt_Spl{};
    std::array<QCheckBox *, 2> Chk_Data{};
    QCheckBox *Chk_rule0 = nullptr;
    QCheckBox *Chk_STSP = nullptr;
    std::array<QCheckBox *, 2> Chk_HCP{};
    std::array<QRadioButton *, 3> Opt_PntTarget{};
    std::array<QRadioButton *, 3> Opt_PntCalc{};
    QLineEdit *KAZ = nullptr;
    QLineEdit *Txt_dir = nullptr;
    QPushButton *cmd_filename = nullptr;
    std::array<QLabel *, 3> pct_pin{};
    std::array<QLabel *, 6> lbl_pin{};
    QPushButton *Cmd_HDCP = nullptr;
    QPushButton *cmd_cmpact = nullptr;
    std::array<QPushButton *, 3> Cmd_OK{};
};

// Opens the settings screen, or brings the open one to the front.
Form_Settei *openSettei(AppContext &ctx);

} // namespace shell
