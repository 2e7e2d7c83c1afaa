#pragma once

#include <QAbstractItemModel>

namespace setup {

// Makes a list whose model reads its rows as the view needs them show row
// `row` (0-based), fetching the rows before it; false when it has no such row.
inline bool fetchThrough(QAbstractItemModel &model, int row)
{
    if (row < 0)
        return false;
    while (row >= model.rowCount() && model.canFetchMore({}))
        model.fetchMore({});
    return row < model.rowCount();
}

} // namespace setup
