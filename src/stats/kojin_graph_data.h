#pragma once

#include "store/jet_sql.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace store {
class Database;
}

namespace stats {

// One season's figures of a player, or of all players together; a season
// without data keeps zeros.
struct SeasonFigures
{
    bool present = false;
    double games = 0;      // ｹﾞｰﾑ数 (or ゲーム)
    double points = 0;     // 優Ｐ計
    double upper = 0;      // 上位
    double upperRate = 0;  // 上位率 (0..1)
    double total = 0;      // 合計点
    double average = 0;    // 平均点
    double strikes = 0;    // ST
    double stAverage = 0;  // ST平均
    double spares = 0;     // スペア
    double missed = 0;     // ｽﾍﾟｱﾐｽ
    double spareRate = 0;  // スペア率 (0..1), only when spares + missed > 0
};

// The per-season tables of the personal graph, each indexed by シーズンID
// (0..seasons) and sized from the data (the highest season with games): the
// player's (選手別成績２, read only for one player) and all players' (the
// season figures of every game, read only when they are drawn or give the
// player's share).
struct KojinTables
{
    QList<SeasonFigures> player;
    QList<SeasonFigures> all;
    // S: the highest シーズンID with data in either table; 0 without any.
    int seasons() const { return int(all.size()) - 1; }
};

// Reads the tables for statistic k: the player's only when allPlayers is
// false, all players' only when allPlayers is true or k is the share of win
// points (2); k = 0 reads both. Raises store::Error when the database
// cannot be read.
KojinTables kojinTables(store::Database &db, std::int64_t playerId, bool allPlayers, int statistic = 0);

// The all-players query grouped by season over every game row, as the
// screen's description gives it (the columns ゲーム, 優Ｐ計, … スペア率).
store::JetSql allPlayersSeasonQuery();

// The statistics of cmb_what, k = index + 1.
QStringList kojinStatistics();

// What the graph of statistic k draws: the values v(0..S), the vertical scale
// (drawing units per value) and the label step of the value grid, on a
// picture `height` units high. An empty `reason` means it can be drawn;
// otherwise only the season axis is drawn and the reason stands on the picture.
struct KojinSeries
{
    int statistic = 0; // k = 1..10
    QList<double> values;
    double scale = 0;
    double step = 0;
    QString reason;
};

// Statistic k "優勝ﾎﾟｲﾝﾄ占有率" for all players: always 100%, nothing is drawn.
bool isShareOfAll(int statistic, bool allPlayers);
QString shareOfAllMessage();

// The series and scales of statistic k (1..10) from the tables: all players'
// when allPlayers, else the player's. A whole-number scale that comes out
// below 0.05 (totals of all players) is replaced by the real-valued scale
// that fits the largest value, and a label step that would draw more grid
// lines than the eleven labels is widened (1, 2, 5 × 10ⁿ).
KojinSeries kojinSeries(const KojinTables &tables, int statistic, bool allPlayers, double height = 3105);

} // namespace stats
