#pragma once

#include "views/siai_seiseki_controller.h"

#include <QWidget>

#include <array>

class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace models {
class RecordsetTableModel;
}
namespace shell {
struct AppContext;
}

namespace views {

class RecordNavigator;

// The per-match statistics screen: one row per player and match night,
// for one player or everybody, sorted by one of seven figures. Reads only.
// Closing unloads it.
class Form_siaiSeiseki : public QWidget
{
    Q_OBJECT
public:
    explicit Form_siaiSeiseki(shell::AppContext &ctx, QWidget *parent = nullptr);
    ~Form_siaiSeiseki() override;

    static QString caption();

    SiaiSeisekiController &controller() { return m_ctl; }
    models::RecordsetTableModel *model() const { return m_model; }

    // Load: the player list read, its first player shown.
    void load();
    // Cmd_what(i), menu_what(i).
    void runQuery(int key);
    // The rows of the last key read again (nothing before a key was pressed):
    // stored games changed.
    void readAgain();
    // menu_sort(j).
    void chooseDirection(int j);
    // Cmd_back, menu_off.
    void unload();

private:
    void build();
    void buildMenu();
    void refresh();

    shell::AppContext &m_ctx;
    SiaiSeisekiController m_ctl;
    models::RecordsetTableModel *m_model = nullptr;

    RecordNavigator *Data_sensyu = nullptr;
    QLineEdit *Txt_sensyu = nullptr;
    std::array<QRadioButton *, 2> Opt_sort{};
    std::array<QAction *, 2> menu_sort{};
    std::array<QPushButton *, 7> Cmd_what{};
    QTableView *DBGrid1 = nullptr;
    QPushButton *Cmd_back = nullptr;
};

// Opens the per-match statistics through the screen host, or brings the open
// one to the front.
Form_siaiSeiseki *openSiaiSeiseki(shell::AppContext &ctx);

} // namespace views
