#pragma once

#include "config/game_list.h"

namespace store {
class Recordset;
}

namespace stats {

// The score cards of a scorebook list as its grid's cells show them (the
// date as a short date, numbers plainly, Null as nothing): every row in the
// list's order (all) or the row currentRow alone (none when it is not a
// row). Reads rows by position; the list's current record does not move.
// Throws store::Error when the rows cannot be read.
config::CardList scorebookCards(const store::Recordset &list, bool all, int currentRow);

} // namespace stats
