#pragma once

#include "setup/master_grid_controller.h"

namespace setup {

// The player screen's grid over table 選手 without widgets: players are
// registered, renamed and deleted in place. A new player's 選手ID is a whole
// number in 1..32000 that no player has; it is not changed afterwards (the
// games refer to it). A name must be there and fit Shift_JIS. The all-players
// row (選手ID 0, "全　員") keeps its name and stays; a player that games,
// matches or handicaps refer to is not deleted.
class NewPlayerController : public MasterGridController
{
public:
    enum Column { ColId, ColName, ColFirst, ColBirthday, ColAddress, ColRealName };

    NewPlayerController(store::Database &db, platform::Desktop &desktop);

    static constexpr qint64 id_min = 1;
    static constexpr qint64 id_max = 32000;

    static QString msgIdEmpty();                        // 選手IDを入力してください。
    static QString msgIdRange();                        // 選手IDは 1 から 32000 までの整数で…
    static QString msgIdTaken(qint64 id, const QString &name); // 選手ID 12 は「…」が使っています。…
    static QString msgNameEmpty();                      // 選手名を入力してください。

private:
    // The refusal of a new player's ID; empty when it may be stored.
    QString idRefusal(const QVariant &value) const;
};

} // namespace setup
