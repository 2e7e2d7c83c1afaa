#pragma once

#include "html_ui/html_color_controller.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace html_ui {

// The colour screen of the pages: four rows of a text colour and a
// background colour, each label opening the colour dialog; 決定 keeps the
// edits, 取り消し drops them. Closing unloads it.
class Form_HTML_color : public QWidget
{
    Q_OBJECT
public:
    explicit Form_HTML_color(shell::AppContext &ctx, QWidget *parent = nullptr);

    static QString caption();

    HtmlColorController &controller() { return m_ctl; }

    // A click on the label of a role (Label2(0) also stands for the free
    // area of the screen).
    void chooseColour(ColorRole role);
    // Cmd_End(1), menu 決定する: the edits kept and written, the screen closed.
    void accept();
    // Cmd_End(0), menu やめる: the edits dropped, the screen closed.
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void build();
    void paintColours();

    shell::AppContext &m_ctx;
    HtmlColorController m_ctl;
    // Indexed as the controls are named: Lbl_color(0..3), Label2(0..3).
    std::array<QLabel *, 4> Lbl_color {};
    std::array<QLabel *, 4> Label2 {};
    std::array<QPushButton *, 2> Cmd_End {};
};

// Opens the colour screen through the screen host, or brings the open one
// to the front.
Form_HTML_color *openHtmlColor(shell::AppContext &ctx);

} // namespace html_ui
