#pragma once

#include "results/night_results.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace results_ui {

// The general award view "一般的な表彰データ": the six awards of the night
// with the winner's name and figure, and the Best 10 list of the first five
// awards shown on request. It only displays what the calculation gives it.
class Form_NormalDATA : public QWidget
{
    Q_OBJECT
public:
    explicit Form_NormalDATA(QWidget *parent = nullptr);

    static QString caption(); // 一般的な表彰データ
    // The caption of frame Frm(index).
    static QString frame_caption(int index);
    // The label behind the figure: "さん　　　　　 点" or, for strikes and
    // spares, "さん　　　　　 個".
    static QString unit_label(int index);

    // Fills the award boxes from a calculation and keeps it for the Best 10
    // lists; the list boxes are emptied until a Best10 button is pressed.
    void show_results(const results::Night_results &r);

    // Cmd_B10(award): the Best 10 list of the award into Txt_B10(0) (names)
    // and Txt_B10(1) (figures).
    void Cmd_B10_Click(int award);
    // Cmd_OK, menu_off: closes the view.
    void Cmd_OK_Click();

Q_SIGNALS:
    // Cmd_OK, menu_off: whoever opened the view closes it.
    void close_requested();

private:
    void build();

    static constexpr int best10_count = 5; // Cmd_B10(0..4): the booby prize has none

    results::Night_results m_results;
    std::array<QLineEdit *, results::award_count> m_txtName {};
    std::array<QLineEdit *, results::award_count> m_txtTen {};
    std::array<QPushButton *, best10_count> m_cmdB10 {};
    std::array<QPlainTextEdit *, 2> m_txtB10 {};
};

} // namespace results_ui
