#pragma once

#include "config/chart_row.h"

#include <cstdint>

namespace store {
class Recordset;
}

namespace stats {

// Row `row` (0-based) of the season statistics' rows as the radar chart reads
// it: スペア率, ST平均, 上位率, 平均点 and 選手名 (an empty value counts 0), with
// the caption of the range: mode 0 (all time) adds " 通算", mode 1 (one
// season) a blank, the season text and "期", mode 2 (a range of matches)
// nothing. Raises store::Error when the row cannot be read.
config::ChartRow chartRow(const store::Recordset &rows, int row, int mode, const QString &seasonText);

// The window caption of the chart for a name and range (as above).
QString chartCaption(const QString &name, int mode, const QString &seasonText);

} // namespace stats
