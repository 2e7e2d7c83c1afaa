#pragma once

#include "config/game_list.h"

namespace views {

class KojinController;

// The score cards of the personal records' list as the screen shows each
// game (Txt_Sensyu(1), Txt_Siai, Txt_MARK, Txt_score, Lbl_What): the
// current game alone, or (all) every game of the list in its order, each
// shown in turn, then the game shown before again.
config::CardList kojinCards(KojinController &controller, bool all);

} // namespace views
