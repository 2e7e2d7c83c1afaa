#pragma once

#include "config/game_list.h"
#include "html_ui/writer_screen.h"

#include <array>
#include <functional>

class QRadioButton;

namespace html_ui {

// The score card writer: the game at the caller's cursor (Opt_ALL(1)) or
// every game of the caller's list (Opt_ALL(0), kept in allor1), read from
// the caller when the page is written.
class Form_HTML_ALL : public WriterScreen
{
    Q_OBJECT
public:
    using CardSource = std::function<config::CardList(bool all)>;

    // fromCaller: card_caller names one of the two callers (the caption, the
    // texts and the file p_score.htm are proposed).
    Form_HTML_ALL(shell::AppContext &ctx, bool fromCaller, CardSource cards, QWidget *parent = nullptr);
    static WriterSpec writerSpec(bool fromCaller);
    bool allRows() const;
    void setCards(CardSource cards) { m_cards = std::move(cards); }

protected:
    void writePage() override;
    void unload() override;

private:
    CardSource m_cards;
    std::array<QRadioButton *, 2> Opt_ALL {};
};

// Opens the score card writer through the screen host for the caller that
// card_caller names (or brings the open one to the front with the new source).
Form_HTML_ALL *openHtmlAll(shell::AppContext &ctx, Form_HTML_ALL::CardSource cards);

} // namespace html_ui
