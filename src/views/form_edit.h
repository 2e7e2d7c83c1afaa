#pragma once

#include "views/edit_controller.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace shell {
struct AppContext;
}

namespace views {

class RecordNavigator;

// The data editing screen: a match and a player chosen, their games shown
// one at a time as a score sheet with the game's figures, edited, saved or
// deleted. Closing unloads it (the current game's changes written first).
class Form_edit : public QWidget
{
    Q_OBJECT
public:
    explicit Form_edit(shell::AppContext &ctx, QWidget *parent = nullptr);

    static QString caption();

    EditController &controller() { return m_ctl; }

    // Load: the matches and players read.
    void load();
    // Cmd_OK: the games loaded, with the wait banner.
    void loadGames();
    // Cmd_End, menu_close: the current game's changes written, then unloaded
    // (it stays when they cannot be written).
    void unload();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void buildSheet(QWidget *frame);
    QLineEdit *addField(QWidget *parent, const QString &control, const QRect &geometry);
    QLabel *addLabel(QWidget *parent, const QString &text, const QRect &geometry);
    void fieldEdited(const QString &control, const QString &typed);
    // Shows the controller's state.
    void refresh();
    void showGame();

    shell::AppContext &m_ctx;
    EditController m_ctl;

    RecordNavigator *Data_Siai = nullptr;
    QLineEdit *Txt_Siai1 = nullptr; // Txt_Siai(1)
    QLabel *Lbl_Siai1 = nullptr;    // Lbl_Siai(1)
    QLabel *Lbl_Siai2 = nullptr;    // Lbl_Siai(2)
    QLabel *Lbl_Siai3 = nullptr;    // Lbl_Siai(3)
    QTableView *DBG_Sensyu = nullptr;
    QStandardItemModel *m_players = nullptr;
    QLineEdit *Txt_Sensyu = nullptr;
    QPushButton *Cmd_OK = nullptr;
    QPushButton *cmd_delete = nullptr;
    QPushButton *cmd_editGO = nullptr;
    QPushButton *Cmd_End = nullptr;
    RecordNavigator *Data_mark = nullptr;
    QHash<QString, QLineEdit *> m_fields;
    bool m_showing = false;
};

// Opens the data editing screen through the screen host, or brings the open
// one to the front.
Form_edit *openEdit(shell::AppContext &ctx);

} // namespace views
