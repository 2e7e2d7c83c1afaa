#pragma once

#include "views/seiseki_controller.h"

#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableView;

namespace models {
class RecordsetTableModel;
}
namespace shell {
struct SeasonRange;
struct AppContext;
}

namespace views {

// The season statistics screen: one row of figures per player over all
// stored games, one season or a range of matches, in a read-only grid, with
// its printout. Closing hides it and keeps its state.
class Form_Seiseki : public QWidget
{
    Q_OBJECT
public:
    explicit Form_Seiseki(shell::AppContext &ctx, QWidget *parent = nullptr);
    ~Form_Seiseki() override;

    static QString caption();

    // Load, once the screen is in its frame: the height from sei_height,
    // the bounds, the first query; activation watched from now on.
    void load();

    SeisekiController &controller() { return m_ctl; }
    models::RecordsetTableModel *model() const { return m_model; }

    // Activate and Deactivate, as the host reports them.
    void activated();
    void deactivated();
    // Cmd_OP(0): the printout in the print preview.
    void print();
    // Cmd_END, menu_off and the frame's close box: hidden, state kept; the
    // radar chart is hidden with it.
    void hideScreen();
    // DBGrid1 Click with Chk_chart ticked (and Chk_chart ticked): the radar
    // chart of the grid's row (0-based).
    void showChart(int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void buildMenu();
    // Shows the controller's state in the controls.
    void refresh();
    void rowsReplaced();
    void fitGrid();
    // Cmd_html2 (and menu_html after setting the mode): the season results
    // page screen for the range of Seiseki_mode.
    void openHtml();
    // The range as that screen reads it: Seiseki_mode, the text boxes and
    // the range label.
    shell::SeasonRange htmlRange() const;

    shell::AppContext &m_ctx;
    SeisekiController m_ctl;
    models::RecordsetTableModel *m_model = nullptr;

    QTableView *DBGrid1 = nullptr;
    std::array<QRadioButton *, 3> Opt_when {};
    QLabel *Label1 = nullptr;
    QLineEdit *Txt_SRS = nullptr;
    QScrollBar *Vsc_season = nullptr;
    QLabel *Label3 = nullptr;
    std::array<QLineEdit *, 2> txt_siai {};
    std::array<QScrollBar *, 2> HSc_siai {};
    QLabel *Lbl_info = nullptr;
    QPushButton *Cmd_SRS_OK = nullptr;
    QCheckBox *Chk_srs = nullptr;
    QCheckBox *Chk_chart = nullptr;
    QPushButton *cmd_graph = nullptr;
    QPushButton *Cmd_html2 = nullptr;
    QPushButton *Cmd_OP = nullptr;
    QPushButton *Cmd_END = nullptr;
    std::array<QAction *, 2> menu_html {};
    bool m_loaded = false;
    int m_normalFrameHeight = 0; // the frame's height while it is neither maximised nor minimised
};

// Opens the season statistics screen through the screen host, or shows the
// hidden one again in front with its state.
Form_Seiseki *openSeiseki(shell::AppContext &ctx);

} // namespace views
