#pragma once

#include <QString>

namespace config {

// The season statistics row the radar chart draws, handed from the season
// statistics to the chart window, with the caption the window takes.
struct ChartRow
{
    QString name;          // 選手名
    double spareRate = 0;  // スペア率 (0..1)
    double stAverage = 0;  // ST平均, strikes per game
    double upperRate = 0;  // 上位率 (0..1)
    double average = 0;    // 平均点
    QString caption;       // the name with the range: " 通算", " 5期" or nothing
};

} // namespace config
