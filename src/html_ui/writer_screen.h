#pragma once

#include "html_ui/writer_controller.h"

#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace html_ui {

// What makes one writer screen differ from the others in the common part.
struct WriterSpec
{
    QString key;              // objectName and host key ("Form_sokuho")
    QString caption;          // window caption
    QString positionPrefix;   // position keys in section Form ("sokuho")
    QString defaultFileName;  // in the program folder
    QString endCaption;       // Cmd_End
    QString colorCaption = QStringLiteral("色指定 (&C)");
    QString quitMenuCaption = QStringLiteral("やめる(&X)");
    bool enterWrites = true;  // Enter in Txt_file writes as OK does
    QString helpWord;         // ph_<word>.htm from the ヘルプ menu; empty: no help menu
};

// The part every page writer screen shares: Txt_jofo(0..2), Txt_file with
// cmd_filename and its save dialog, Chk_open, Cmd_color, Cmd_OK, Cmd_End,
// the menus ファイル (出力する, やめる) and 色指定, Enter in Txt_file, the
// wait banner while the page is written and the failure message. A writer
// adds its own controls above the common block (placeCommon) and writes
// its page in writePage(). Closing unloads the screen.
class WriterScreen : public QWidget
{
    Q_OBJECT
public:
    WriterScreen(shell::AppContext &ctx, WriterSpec spec, QWidget *parent = nullptr);

    const WriterSpec &spec() const { return m_spec; }
    WriterController &writer() { return m_writer; }

    // Cmd_OK, menu 出力する, Enter in Txt_file where it writes.
    void ok();
    // Cmd_End, menu やめる: closed without writing.
    void closeScreen();
    // Cmd_color, menu 色指定: the colour screen.
    void openColours();
    // cmd_filename: the save dialog.
    void chooseFile();

protected:
    // The width of every writer screen.
    static constexpr int kWidth = 560;

    // Puts the common controls below top and fixes the screen's size.
    void placeCommon(int top);
    // Cmd_OK and 出力する enabled or not.
    void setWriteEnabled(bool enabled);
    // Shows the controller's texts, file and すぐ表示 in the controls.
    void showWriterState();
    // Shows (true) or hides (false) the wait banner of the host.
    std::function<void(bool)> busyBanner() const;
    // Writes the page through the controller with the wait banner; true
    // when it was written.
    bool writeWith(const std::function<QByteArray()> &makePage);
    // The writer's own page; called by ok().
    virtual void writePage() = 0;
    // Unload: what the screen stores when it closes (br_open here).
    virtual void unload();

    void closeEvent(QCloseEvent *event) override;

    shell::AppContext &m_ctx;
    WriterSpec m_spec;
    WriterController m_writer;

    std::array<QLabel *, 4> m_captions {};
    std::array<QLineEdit *, 2> Txt_jofo {};
    QPlainTextEdit *Txt_jofo2 = nullptr;
    QLineEdit *Txt_file = nullptr;
    QPushButton *cmd_filename = nullptr;
    QCheckBox *Chk_open = nullptr;
    QPushButton *Cmd_color = nullptr;
    QPushButton *Cmd_OK = nullptr;
    QPushButton *Cmd_End = nullptr;
    QAction *menu_save = nullptr;
    QAction *menu_end = nullptr;
    QAction *menu_color = nullptr;

private:
    void build();
    bool m_unloaded = false;
};

} // namespace html_ui
