#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace shell {
class ScreenHost;
}

namespace entry {

// The check window "入力情報": the text of the entry check in the read-only
// box Txt_INFO (vertical scroll bar), closed by the button Cmd_OK
// "閉じる (&C)" or the menu entry menu_off "閉じる(&X)", both of which empty
// the text and hide the window; it stays made for the next check.
//
// Opened by score entry through the screen host (position keys info_Left,
// info_Top); showing and hiding are those of its frame.
class Form_INFO : public QWidget
{
    Q_OBJECT

public:
    explicit Form_INFO(QWidget *parent = nullptr);
    ~Form_INFO() override;

    static QString caption(); // "入力情報"

    // Shows the window (placing it the first time) with this text in
    // Txt_INFO, scrolled to the top, and brings it forward.
    void showText(const QString &text);
    QString text() const;
    // Cmd_OK / menu_off: empties the text and hides the window.
    void closeInfo();
    // What is shown and hidden: the child-window frame when there is one,
    // else the window itself.
    QWidget *frame();
    // The screen host that opened the window; closing hides it through it.
    void setHost(shell::ScreenHost *host) { m_host = host; }
    bool isShown();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    shell::ScreenHost *m_host = nullptr;
    QPlainTextEdit *Txt_INFO = nullptr;
};

} // namespace entry
