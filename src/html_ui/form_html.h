#pragma once

#include "config/game_list.h"
#include "html/game_tables.h"
#include "html_ui/writer_screen.h"

#include <array>
#include <functional>

class QCheckBox;

namespace html_ui {

// The score sheet writer: the games the scorebook list shows as one page,
// with the columns of the seven option boxes. The list's choice is read
// when the screen opens (the heading) and again when the page is written.
class Form_HTML : public WriterScreen
{
    Q_OBJECT
public:
    using ChoiceSource = std::function<config::ScorebookChoice()>;

    Form_HTML(shell::AppContext &ctx, ChoiceSource choice, QWidget *parent = nullptr);
    static QString caption();
    static WriterSpec writerSpec();
    // The captions and settings keys of Chk_op(0..6).
    static QString optionCaption(int i);
    static QString optionKey(int i);
    html::SheetColumns columns() const;
    // Opened again from the scorebook: the new source, the heading of its choice.
    void setChoice(ChoiceSource choice);

protected:
    void writePage() override;
    void unload() override;

private:
    void applyDefaults();
    ChoiceSource m_choice;
    std::array<QCheckBox *, 7> Chk_op {};
};

// Opens the score sheet writer through the screen host (or brings the open
// one to the front with the new source).
Form_HTML *openHtmlScores(shell::AppContext &ctx, Form_HTML::ChoiceSource choice);

} // namespace html_ui
