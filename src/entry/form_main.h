#pragma once

#include "config/settings.h"
#include "entry/entry_controller.h"
#include "entry/entry_navigation.h"
#include "scoring/ana.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace config {
class SettingsStore;
}
namespace shell {
struct AppContext;
class Navigator;
class ScreenHost;
}

namespace entry {

class FinishController;
class Form_INFO;
class NightDataIo;
class PinDiagram;

// The score entry screen "スコア入力": the sheet of one player and game as a
// score sheet (ten frames left to right, the marks of each frame above its
// running score, frame 10 with three balls, then handicap and total), the
// frame pictures under the balls, the mark or pin keypad beside the sheet,
// the moves between players and games and the menus. It shows the state of
// its EntryController and EntryNavigation and forwards every click, key
// and focus change to them; every key is swallowed, nothing is typed into a
// box. Controls carry their names as objectName, indexed ones as "Txt_MARK(3)".
class form_main : public QWidget
{
    Q_OBJECT

public:
    form_main(scoring::Night &night, platform::Desktop &desktop, scoring::Mark_texts marks = {},
              QWidget *parent = nullptr);
    ~form_main() override;

    EntryController &controller() { return m_controller; }
    EntryNavigation &navigation() { return m_navigation; }

    // Takes what the screen needs of the application: the match globals,
    // hcp_mynas, the pin pictures and colours, the browser and the program
    // folder for the help page, and the database and program folder for the
    // data files and the backup (dataIo()).
    void attach(shell::AppContext &ctx);
    // The browser (setting brw) and the folder of the help page.
    void setBrowser(const QString &brw, const QString &folder);

    // Load of the screen: the input mode (main_mode), INIT, then the
    // question whether to read the backup of the night's date when there is
    // one (after attach()); a night read back is shown from its first seat
    // read at the next Activate. The store is kept for the unload. The
    // window position is kept by whoever frames the screen (openEntry).
    void load(config::SettingsStore &store);
    // Activate: the sheet's stored texts, the calculation and New_score.
    void Activate();
    // New_score: shows the sheet of (cur_sen, cur_game).
    void showSheet();
    // Shows the controller's state again (after a change made from outside).
    void refresh();

    // The pictures of the three pin states (pin1_name .. pin3_name, read from
    // folder) and the small-diagram colours pin1_color .. pin3_color. A
    // picture that cannot be read leaves its pins without a picture.
    void usePinSettings(const config::Settings &settings, const QString &folder);

    // Cmd_CAN(0) clear the sheet's marks, Cmd_CAN(1) abandon the night.
    void Cmd_CAN(int index);
    // Cmd_INFO / menu_input: the entry check in the check window "入力情報".
    void Cmd_INFO();
    // Cmd_Kojin / menu_jofo: the personal records of the player on screen,
    // through the navigator (nothing before attach() gave one).
    void Cmd_Kojin();
    // Cmd_TOKEI / menu_ok: the checks and ANA; finishConfirmed when all passed.
    void Cmd_TOKEI();
    // The check window, once a check has been shown (nullptr before).
    Form_INFO *infoWindow() const;
    // The help page ph_mark.htm in the browser.
    void menu_h();

    // Cmd_Data_IO(0) / menu_data(0): write a data file for another computer;
    // (1) / menu_data(1): read a data file, the seats read are shown;
    // (2): write the backup of the night (also on every sheet shown; a
    // failed write beeps and entry goes on). Nothing before attach().
    void Cmd_Data_IO(int index);
    // The data files and backup of the night; nullptr before attach().
    NightDataIo *dataIo() const;

Q_SIGNALS:
    // The operator asks for the participants screen.
    void participantsRequested();
    // Cmd_TOKEI passed all its checks and ANA ran: results processing opens.
    void finishConfirmed(const scoring::Ana_data &data);
    // Cmd_CAN(1) was confirmed: the night is dropped. Nothing of the screen
    // is used after this signal, so a receiver may close it.
    void abandoned();
    // Every display of a sheet, so the participants grid can follow the seat.
    void sheetShown(int cur_sen, int cur_game);
    // A file read added seats: rebuild the participants' lane chart
    // (LaneChart::of of the night) and, when playersAdded, requery its
    // player list. After the backup was read back during load() the signal
    // comes from the event loop, so a receiver connected just after
    // openEntry() returns still gets it.
    void seatsChanged(bool playersAdded);
    // Around the prompts of writing and reading a file: the participants
    // screen hides, then shows again (screensShown always follows). The
    // entry screen hides and shows its own frame itself.
    void screensHidden();
    void screensShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void buildMenus();
    void buildMoves(int x, int y);
    QPushButton *makeMarkButton(QWidget *parent, int code, int x, int y, int w, int h);
    void buildPinKeypad(int x, int y);
    int slotOf(QObject *object) const;
    void move(const MoveRequest &request);
    void showCheck(const QString &text);
    QWidget *frame();
    void connectDataIo();
    void writeBackup();
    void showReadSeats(int first_read_seat, bool show_now);
    void hideForDialogs();
    void showAfterDialogs();

    EntryController m_controller;
    EntryNavigation m_navigation;
    config::Settings m_ownSettings;  // until attach() gives the program's
    std::unique_ptr<FinishController> m_finish;
    std::unique_ptr<NightDataIo> m_dataIo;
    bool m_loading = false;           // inside load(): the resumption question
    bool m_hiddenForDialogs = false;  // the frame was hidden by screensHidden
    QPointer<Form_INFO> m_info;
    shell::ScreenHost *m_host = nullptr;
    shell::Navigator *m_navigator = nullptr;
    config::SettingsStore *m_store = nullptr;
    QString m_brw;
    QString m_folder;
    bool m_syncing = false;
    // The modifiers each key held down was pressed with: a move is read on
    // the key's release, and Shift may be let go before the arrow.
    QHash<int, Qt::KeyboardModifiers> m_pressedWith;

    QMenuBar *m_menuBar = nullptr;
    QWidget *m_body = nullptr;
    std::array<QLineEdit *, scoring::slot_count> Txt_MARK{};
    std::array<QString, scoring::slot_count> m_markStyle{};
    std::array<QLineEdit *, scoring::score_box_count> Txt_SCORE{};
    std::array<PinDiagram *, EntryController::picture_count> Pct_flame{};
    std::array<QPushButton *, 31> Cmd_MARK{};
    QLineEdit *Txt_junban = nullptr;
    QLineEdit *Txt_SEN = nullptr;
    QLineEdit *Txt_GAM = nullptr;
    QLabel *Label3 = nullptr;
    QScrollBar *VSc_Hcp = nullptr;
    QWidget *m_markKeypad = nullptr;
    int m_markKeypadX = 0;
    QWidget *m_pinKeypad = nullptr;
    int m_pinKeypadX = 0;
    std::array<QToolButton *, 10> Pct_Pin{};
    std::array<QPixmap, 3> m_pinPictures{};
    QGroupBox *Frame_Mode = nullptr;
    QPushButton *Cmd_Mode = nullptr;
};

} // namespace entry
