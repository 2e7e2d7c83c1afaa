#pragma once

#include "paint/pin_rack_painter.h"
#include "views/score_controller.h"

#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace models {
class EditableRecordsetModel;
class RecordsetTableModel;
}
namespace shell {
struct AppContext;
}
namespace store {
class Recordset;
}

namespace views {

// A pin picture Pct_flame(k): ten small pins on grey, each in the colour
// of its state.
class ScorePinPicture : public QWidget
{
public:
    explicit ScorePinPicture(QWidget *parent = nullptr);
    void setDiagram(const scoring::PinDiagram &diagram, const paint::PinColours &colours);
    const scoring::PinDiagram &diagram() const { return m_diagram; }
    // The colour number a pin n = 0..9 is drawn in.
    std::uint32_t pinColour(int n) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    scoring::PinDiagram m_diagram {};
    paint::PinColours m_colours;
};

// The scorebook: every stored game of all players or one, over all
// matches, one season or one match, with the marks of every ball in a
// read-only grid, the pins of the current game above it, the printout and
// the deleting of games. Closing hides it and keeps its state.
class Form_Score : public QWidget
{
    Q_OBJECT
public:
    explicit Form_Score(shell::AppContext &ctx, QWidget *parent = nullptr);
    ~Form_Score() override;

    static QString caption();

    // Load, once the screen is in its frame: size and chk_pin from the
    // settings, the season and match lists.
    void load();

    ScoreController &controller() { return m_ctl; }
    models::RecordsetTableModel *model() const { return m_model; }
    models::EditableRecordsetModel *playerModel() const { return m_playerModel; }

    // Activate and Deactivate, as the host reports them.
    void activated();
    void deactivated();
    // Cmd_OK(0), menu_view.
    void showList();
    // Cmd_Prn(0), menu_print: the prepared printout in the print preview.
    void print();
    // Cmd_Prn(1), menu_text: the text file screen of the list shown.
    void openTextFile();
    // Cmd_Prn(2), menu_html: the score sheet page screen of the list shown.
    void openScoreSheet();
    // Cmd_HTML_score: the card hand-off, then the score card page screen
    // reading this list when it writes.
    void openCards();
    // Cmd_OK(2), menu_off and the frame's close box: the printout dropped,
    // the screen hidden, its state kept.
    void hideScreen();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void buildMenu();
    // Shows the controller's state in the controls.
    void refresh();
    void listReplaced();
    // The name and date columns as wide as the longest registered name and
    // the widest date need.
    void fitColumns();
    void currentGameChanged(int row);
    void showPins();
    void selectCurrentRow();
    void layoutGrid();
    void playerClicked();
    std::function<config::ScorebookChoice()> choiceSource();

    shell::AppContext &m_ctx;
    ScoreController m_ctl;
    models::RecordsetTableModel *m_model = nullptr;
    models::EditableRecordsetModel *m_playerModel = nullptr;
    std::unique_ptr<store::Recordset> m_players;

    std::array<QRadioButton *, 2> Opt_score {};
    QTableView *DBG_Sensyu = nullptr;
    QLineEdit *Txt_Sensyu = nullptr;
    std::array<QRadioButton *, 3> Opt_Siai {};
    std::array<QLineEdit *, 2> Txt_Siai {};
    std::array<QLabel *, 4> Lbl_Siai {};
    QLabel *Label1 = nullptr;
    std::array<QPushButton *, 6> cmd_mov {};
    std::array<QPushButton *, 4> Cmd_OK {};
    QCheckBox *Chk_Prn = nullptr;
    QCheckBox *chk_pin = nullptr;
    QCheckBox *Chk_edit = nullptr;
    QLineEdit *txt_id = nullptr;
    QGroupBox *Frm_record = nullptr;
    QPushButton *Cmd_HTML_score = nullptr;
    std::array<QPushButton *, 3> Cmd_Prn {};
    QLabel *Label3 = nullptr;
    std::array<ScorePinPicture *, 12> Pct_flame {};
    QTableView *DBG_Score = nullptr;
    QAction *menu_text = nullptr;
    QAction *menu_html = nullptr;
    QAction *menu_print = nullptr;
    std::array<QAction *, 2> menu_del {};
    bool m_loaded = false;
    QSize m_normalFrameSize; // the frame's size while it is neither maximised nor minimised
};

// Opens the scorebook through the screen host, or shows the hidden one
// again in front with its state.
Form_Score *openScore(shell::AppContext &ctx);

} // namespace views
