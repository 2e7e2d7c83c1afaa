#pragma once

#include "setup/master_grid_controller.h"

namespace setup {

// The season screen's grid over table シーズン without widgets: seasons are
// added, renamed and deleted in place. A season needs a name; a season that
// matches or handicaps refer to is not deleted.
class SrsController : public MasterGridController
{
public:
    enum Column { ColId, ColPeriod, ColName };

    SrsController(store::Database &db, platform::Desktop &desktop);

    static QString msgNameEmpty(); // シーズン名を入力してください。
};

} // namespace setup
