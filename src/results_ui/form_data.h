#pragma once

#include "results/calc_options.h"
#include "results/night_results.h"
#include "scoring/ana.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace shell {
struct AppContext;
}

namespace results_ui {

class Form_KLV;
class Form_NormalDATA;

// The results screen "データ処理": the options of the night's calculation,
// the calculation with its two views, the commit, going back to score entry
// and abandoning the night. The options live in a results::Calc_options;
// this window shows them and passes clicks on.
class Form_Data : public QWidget
{
    Q_OBJECT
public:
    // Width of the screen in twips: narrow, and wide enough for the point
    // boxes of the manual method.
    static constexpr int narrow_width = 5700;
    static constexpr int wide_width = 8600;

    Form_Data(shell::AppContext &ctx, scoring::Ana_data data, QWidget *parent = nullptr);
    ~Form_Data() override;

    static QString caption(); // データ処理
    // The abandon question, three lines joined by CR.
    static QString msgAbandon();
    // A point box of the manual method that holds no usable number.
    static QString msgBadPoint(int box);
    // The result text file could not be written (reason: the error's text).
    static QString msgResultFile(const QString &path, const QString &reason);
    // The night was stored but the milestones could not be added to the
    // result text file.
    static QString msgMilestoneFile(const QString &path, const QString &reason);
    // Names written into the result file with "?" for what Shift_JIS
    // cannot hold, one a line.
    static QString msgNamesReplaced(const QStringList &names);
    // The hand-over data did not calculate.
    static QString msgCalcFailed();

    results::Calc_options &options() { return m_options; }
    const results::Calc_options &options() const { return m_options; }
    const scoring::Ana_data &data() const { return m_data; }
    // The last calculation (status failed before the first one).
    const results::Night_results &lastResults() const { return m_results; }
    // Whether the commit (Cmd_File, menu_save) is possible.
    bool canCommit() const;
    // Closes this screen and both views.
    void closeScreens();
    // The screen's width in twips.
    int widthTwips() const { return m_wide ? wide_width : narrow_width; }

    // The views, while open.
    Form_NormalDATA *normalView() const;
    Form_KLV *klvView() const;

    // The buttons and menu entries.
    void Cmd_Data_Click(); // also menu_calc
    void Cmd_File_Click(); // also menu_save
    void Cmd_back_Click(int index); // 0 and menu_back: back; 1 and menu_clear: abandon
    void menu_h_Click();

Q_SIGNALS:
    // The operator goes back to score entry; this screen and its views are closed.
    void back_requested();
    // The night is dropped; this screen and its views are closed.
    void abandoned();
    // The night is stored; this screen and its views are closed.
    void committed();

private:
    void build();
    void buildMenu();
    QGroupBox *makeFrame(const QString &title, const QRect &geometry);
    QCheckBox *makeCheck(QWidget *frame, const QString &name, const QString &text, int y);
    QRadioButton *makeOption(QWidget *frame, const QString &name, const QString &text, int y);
    QPushButton *makeButton(const QString &name, const QString &text, const QRect &geometry);
    void refresh();
    void applyWidth();
    void setCommitEnabled(bool on);
    void say(const QString &text, bool warning);
    // Opens or refreshes the views after a calculation.
    void showViews();
    void closeViews();

    shell::AppContext &m_ctx;
    scoring::Ana_data m_data;
    results::Calc_options m_options;
    results::Night_results m_results;
    bool m_wide = false;
    bool m_committable = false;
    bool m_committing = false;
    QStringList m_namesToldReplaced; // names already said to be written with "?"

    std::array<QCheckBox *, 2> m_chkData {};
    QCheckBox *m_chkRule = nullptr;
    QCheckBox *m_chkStsp = nullptr;
    QCheckBox *m_chkHcp = nullptr;
    std::array<QRadioButton *, 3> m_optTarget {};
    std::array<QRadioButton *, 3> m_optCalc {};
    std::array<QLineEdit *, results::point_box_count> m_txtPnt {};
    QGroupBox *m_pntFrame = nullptr;
    QPushButton *m_cmdData = nullptr;
    QPushButton *m_cmdFile = nullptr;
    std::array<QPushButton *, 2> m_cmdBack {};
    QAction *m_menuCalc = nullptr;
    QAction *m_menuSave = nullptr;
    QAction *m_menuBack = nullptr;
    QAction *m_menuClear = nullptr;

    QPointer<Form_NormalDATA> m_normal;
    QPointer<Form_KLV> m_klv;
};

} // namespace results_ui
