/*
 * Builds the score cards of the personal screen by copying the game the controller currently shows
 * into a CardGame. For every game it moves the controller through each row in turn, which changes
 * what the controller shows, and then moves it back.
 */
#include "views/kojin_cards.h"

#include "store/recordset.h"
#include "views/kojin_controller.h"

namespace views {

namespace {

config::CardGame shownCard(const KojinController &ctl)
{
    config::CardGame g;
    const KojinGameView &v = ctl.game();
    g.name = ctl.playerName();
    g.date = v.date;
    g.game = v.game;
    g.what = ctl.sentence();
    g.marks = v.marks;
    for (std::size_t f = 0; f < 10; ++f)
        g.totals[f] = v.scores[f + 1];
    g.score = v.scores[10];
    g.handicapped = v.scores[0];
    g.handicap = v.scores[11];
    return g;
}

} // namespace

config::CardList kojinCards(KojinController &ctl, bool all)
{
    config::CardList list;
    list.caller = config::CardCaller::Personal;
    if (!ctl.games() || !ctl.hasGames())
        return list;
    if (!all) {
        list.games << shownCard(ctl);
        return list;
    }
    // position() is 1-based, so the 0-based row is one less.
    const int shown = ctl.position() - 1;
    for (int row = 0; ctl.games()->hasRow(row); ++row) {
        ctl.moveTo(row);
        list.games << shownCard(ctl);
    }
    ctl.moveTo(shown);
    return list;
}

} // namespace views
