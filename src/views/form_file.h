#pragma once

#include "config/game_list.h"

#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace views {

// The text file screen: the games the scorebook list shows, one line a game
// (the compact score line or the detailed line), written to Txt_file. The
// list's choice is read when the file is written.
class Form_file : public QWidget
{
    Q_OBJECT
public:
    using ChoiceSource = std::function<config::ScorebookChoice()>;

    Form_file(shell::AppContext &ctx, ChoiceSource choice, QWidget *parent = nullptr);
    static QString caption();
    static QString failureText();
    void setChoice(ChoiceSource choice) { m_choice = std::move(choice); }

    // Cmd_OK, menu_out: the file written, then the screen closed; a failure
    // shows the message and leaves the screen open. False when nothing was written.
    bool writeFile();
    // Cmd_End, menu_cancel.
    void closeScreen();

private:
    void kaniClicked();

    shell::AppContext &m_ctx;
    ChoiceSource m_choice;
    QLabel *Label1 = nullptr;
    QLineEdit *Txt_file = nullptr;
    QCheckBox *Chk_Kani = nullptr;
    QCheckBox *Chk_izon = nullptr;
    QPushButton *Cmd_OK = nullptr;
    QPushButton *Cmd_End = nullptr;
    QAction *menu_out = nullptr;
    QAction *menu_cancel = nullptr;
};

// Opens the text file screen through the screen host (or brings the open
// one to the front with the new source).
Form_file *openFormFile(shell::AppContext &ctx, Form_file::ChoiceSource choice);

} // namespace views
