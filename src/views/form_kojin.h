#pragma once

#include "views/kojin_controller.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace models {
class RecordsetTableModel;
}
namespace shell {
struct AppContext;
}

namespace views {

class PinPicture;

// The personal records screen "個人記録": a player (or all players) and a
// record category chosen, the qualifying games listed; the current game shown
// as a score sheet with its pins under a sentence that states the record;
// the player's season and all-time results. Only reads the database.
// Closing hides it and keeps its state.
class Form_Kojin : public QWidget
{
    Q_OBJECT
public:
    explicit Form_Kojin(shell::AppContext &ctx, QWidget *parent = nullptr);
    ~Form_Kojin() override;

    static QString caption();

    // Load, once the screen is in its frame: the height from kojin_height,
    // the player list, both flags true.
    void load();
    // Score entry's player records: the screen for one player, the player
    // grid hidden, both flags false.
    void showForPlayer(std::int64_t playerId, const QString &name);

    KojinController &controller() { return m_ctl; }
    models::RecordsetTableModel *listModel() const { return m_listModel; }
    models::RecordsetTableModel *seasonModel() const { return m_seasonModel; }
    models::RecordsetTableModel *allTimeModel() const { return m_allTimeModel; }

    // Activate and Deactivate, as the host reports them.
    void activated();
    void deactivated();
    // Cmd_End, menu_off and the frame's close box: hidden, state kept.
    void hideScreen();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildMenu();
    void buildSheet(QGroupBox *frame);
    void chooseCategory(int category);
    // Shows the controller's state in the controls.
    void refresh();
    // cmd_html_score: the card hand-off, then the score card page screen
    // reading this list when it writes.
    void openCards();
    void rowsReplaced(KojinController::Rows which);
    void applyHeight();
    // The frame was maximised, minimised or restored.
    void frameStateChanged();
    void fitGrids();
    void selectListRow();
    void selectPlayerRow();

    shell::AppContext &m_ctx;
    KojinController m_ctl;
    models::RecordsetTableModel *m_playerModel = nullptr;
    models::RecordsetTableModel *m_listModel = nullptr;
    models::RecordsetTableModel *m_seasonModel = nullptr;
    models::RecordsetTableModel *m_allTimeModel = nullptr;

    QGroupBox *Frame1 = nullptr;
    QTableView *DBG_Sensyu = nullptr;
    std::array<QPushButton *, 8> Cmd_what {};
    std::array<QAction *, 8> menu_what {};
    QAction *menu_sp = nullptr;
    std::array<QPushButton *, 6> cmd_mov {};
    std::array<QLineEdit *, 2> Txt_Sensyu {};
    QLineEdit *Txt_Siai0 = nullptr;
    QLineEdit *Txt_Siai3 = nullptr;
    QLabel *Lbl_What = nullptr;
    std::array<QLineEdit *, 21> Txt_MARK {};
    std::array<QLineEdit *, 12> Txt_score {};
    QPushButton *cmd_sp = nullptr;
    QCheckBox *Chk_score = nullptr;
    std::array<PinPicture *, 12> Pct_flame {};
    QPushButton *cmd_graph = nullptr;
    QPushButton *Cmd_SRS = nullptr;
    QPushButton *cmd_html = nullptr;
    QPushButton *Cmd_Tsusan = nullptr;
    QPushButton *cmd_html_score = nullptr;
    QPushButton *Cmd_End = nullptr;
    QTableView *DBG_Score = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *Shape2 = nullptr;
    bool m_loaded = false;
    bool m_applyingHeight = false;
    bool m_frameSizedByArea = false; // the frame's state as last reported
    bool m_selecting = false; // the screen itself moves a grid's current row
};

// Opens the personal records screen through the screen host, or shows the
// hidden one again in front with its state.
Form_Kojin *openKojin(shell::AppContext &ctx);

} // namespace views
