#include "stats/kojin_graph_data.h"

#include "store/database.h"
#include "store/recordset.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace stats {

namespace {

const store::JetSql kAllQuery(
    u"SELECT DISTINCTROW 多シーズン成績の元.シーズンID, Count(多シーズン成績の元.ｹﾞｰﾑ) AS ゲーム, "
    u"Sum(多シーズン成績の元.優Ｐ) AS 優Ｐ計, Sum(多シーズン成績の元.上位) AS 上位, "
    u"Avg(多シーズン成績の元.上位) AS 上位率, Sum(多シーズン成績の元.S10) AS 合計点, "
    u"Avg(多シーズン成績の元.S10) AS 平均点, Sum(多シーズン成績の元.ST) AS ST, "
    u"Avg(多シーズン成績の元.ST) AS ST平均, Sum(多シーズン成績の元.SP) AS スペア, "
    u"Sum(多シーズン成績の元.SPF) AS ｽﾍﾟｱﾐｽ, [スペア]/([スペア]+[ｽﾍﾟｱﾐｽ]) AS スペア率 "
    u"From 多シーズン成績の元 GROUP BY 多シーズン成績の元.シーズンID "
    u"ORDER BY 多シーズン成績の元.シーズンID, Sum(多シーズン成績の元.優Ｐ) DESC , "
    u"Avg(多シーズン成績の元.S10) DESC;"_s);

double number(const store::Recordset &rows, const QString &name)
{
    return rows.hasField(name) ? rows.value(name).toDouble() : 0.0;
}

// Reads the rows into a table indexed by シーズンID.
QList<SeasonFigures> readTable(store::Recordset &rows)
{
    QList<SeasonFigures> table;
    // The games column is ゲーム in the all-players query and ｹﾞｰﾑ数 in the
    // player's table; either is read.
    const QString games = rows.hasField(u"ゲーム数"_s) ? u"ゲーム数"_s : u"ゲーム"_s;
    for (; !rows.eof(); rows.moveNext()) {
        const QVariant id = rows.value(u"シーズンID"_s);
        if (id.isNull() || id.toLongLong() < 0 || id.toLongLong() > 100000)
            continue;
        SeasonFigures f;
        f.present = true;
        f.games = number(rows, games);
        f.points = number(rows, u"優Ｐ計"_s);
        f.upper = number(rows, u"上位"_s);
        f.upperRate = number(rows, u"上位率"_s);
        f.total = number(rows, u"合計点"_s);
        f.average = number(rows, u"平均点"_s);
        f.strikes = number(rows, u"ST"_s);
        f.stAverage = number(rows, u"ST平均"_s);
        f.spares = number(rows, u"スペア"_s);
        f.missed = number(rows, u"ｽﾍﾟｱﾐｽ"_s);
        if (f.spares + f.missed > 0)
            f.spareRate = number(rows, u"スペア率"_s);
        const auto i = qsizetype(id.toLongLong());
        if (table.size() <= i)
            table.resize(i + 1);
        table[i] = f;
    }
    return table;
}

double valueOf(const SeasonFigures &f, int k)
{
    switch (k) {
    case 1: return f.points;
    case 3: return f.upper;
    case 4: return f.upperRate * 100;
    case 5: return f.total;
    case 6: return f.average;
    case 7: return f.strikes;
    case 8: return f.stAverage;
    case 9: return f.spares;
    case 10: return f.spareRate * 100;
    default: return 0;
    }
}

// The raw value the scale's maximum is taken over (rates before × 100).
double rawOf(const SeasonFigures &f, int k)
{
    if (k == 4)
        return f.upperRate;
    if (k == 10)
        return f.spareRate;
    return valueOf(f, k);
}

double wholePart(double x)
{
    return std::floor(x);
}

// The next label step of the 1, 2, 5 × 10ⁿ series above d.
double widerStep(double d)
{
    const double p = std::pow(10.0, std::floor(std::log10(d) + 1e-9));
    const double m = d / p;
    if (m < 1.5)
        return 2 * p;
    if (m < 3.5)
        return 5 * p;
    return 10 * p;
}

} // namespace

store::JetSql allPlayersSeasonQuery()
{
    return kAllQuery;
}

KojinTables kojinTables(store::Database &db, std::int64_t playerId, bool allPlayers, int statistic)
{
    KojinTables t;
    if (allPlayers || statistic == 2 || statistic == 0) {
        // The same figures per season as the query over every game row
        // (allPlayersSeasonQuery()), read from the per-match totals the
        // triggers keep: a fifth of the time on a large league.
        store::Recordset rows(
            db, store::JetSql(u"SELECT * FROM 全選手成績２"_s), store::RecordsetType::Snapshot);
        t.all = readTable(rows);
    }
    if (!allPlayers) {
        store::Recordset rows(db,
            store::JetSql(u"SELECT * FROM 選手別成績２ where 選手ID="_s + QString::number(playerId)),
            store::RecordsetType::Snapshot);
        t.player = readTable(rows);
    }
    // S: the highest season with games, whichever tables were read.
    const qint64 highest = db.scalar(u"SELECT MAX(s.シーズンID) FROM 試合 AS s WHERE EXISTS "
                                     u"(SELECT 1 FROM データ項目 AS d WHERE d.試合ID = s.試合ID)"_s)
                               .toLongLong();
    const qsizetype size =
        std::max<qsizetype>({ t.all.size(), t.player.size(), qsizetype(std::clamp<qint64>(highest, 0, 100000)) + 1 });
    t.all.resize(size);
    t.player.resize(size);
    return t;
}

QStringList kojinStatistics()
{
    return { u"優勝ﾎﾟｲﾝﾄ"_s, u"優勝ﾎﾟｲﾝﾄ占有率"_s, u"上位"_s,        u"上位率"_s, u"得点"_s,
             u"平均点"_s,    u"ストライク"_s,     u"ストライク／ゲーム"_s, u"スペア"_s, u"スペア率"_s };
}

bool isShareOfAll(int statistic, bool allPlayers)
{
    return statistic == 2 && allPlayers;
}

QString shareOfAllMessage()
{
    return u"全員による占有率は常に100%ですね。"_s;
}

KojinSeries kojinSeries(const KojinTables &tables, int k, bool allPlayers, double height)
{
    KojinSeries s;
    s.statistic = k;
    const int S = tables.seasons();
    const QList<SeasonFigures> &table = allPlayers ? tables.all : tables.player;
    s.values.resize(S + 1);
    const double H = height;

    if (k == 2) {
        // The player's share of each season's win points, in per cent.
        double max = 0;
        for (int i = 0; i <= S; ++i) {
            double a = tables.all[i].points + 0.1;
            if (a == 0.1)
                a = 100;
            double p = tables.player[i].points + 0.1;
            if (p == 0.1)
                p = 0;
            s.values[i] = p / a * 100;
            if (i >= 1)
                max = std::max(max, s.values[i]);
        }
        s.scale = wholePart((H - 5) / wholePart(max + 5) / 10) * 10;
        s.step = 10;
    } else {
        double max = 0;
        for (int i = 0; i <= S; ++i) {
            s.values[i] = valueOf(table[i], k);
            if (i >= 1)
                max = std::max(max, rawOf(table[i], k));
        }
        // The divisor of each scale; the scale fits divisor units into H − 5.
        double divisor = max;
        switch (k) {
        case 1:
        case 9:
            divisor = max + 1;
            s.scale = wholePart((H - 5) / divisor);
            break;
        case 3:
            s.scale = max > 0 ? wholePart((H - 5) / max / 10) * 10 : 0;
            break;
        case 4:
        case 10:
            divisor = max * 100;
            s.scale = max > 0 ? wholePart((H - 5) / divisor / 10) * 10 : 0;
            break;
        case 5:
            if (max > 0)
                s.scale = max < H ? wholePart((H - 5) * 10 / max) / 10 : wholePart((H - 5) * 100 / max) / 100;
            break;
        case 6:
        case 7:
            s.scale = max > 0 ? wholePart((H - 5) / max) : 0;
            break;
        case 8:
            s.scale = max > 0 ? wholePart((H - 5) / max / 10) * 10 : 0;
            break;
        default:
            break;
        }
        if (divisor <= 0) {
            s.reason = u"この項目の記録がないため、目盛りを取れません。"_s;
            return s;
        }
        // Totals of all players round the whole-number scales down to 0 (or
        // to a few hundredths): the real-valued scale keeps the line in view.
        if (s.scale < 0.05)
            s.scale = (H - 5) / divisor;
        static constexpr double steps[11][2] = { {},        { 10, 100 }, { 10, 10 }, { 5, 50 },   { 10, 10 }, { 1000, 10000 },
                                                 { 20, 20 }, { 10, 100 }, { 0.5, 0.5 }, { 10, 100 }, { 10, 10 } };
        s.step = steps[k][allPlayers ? 1 : 0];
    }
    if (!(s.scale > 0)) {
        s.reason = u"この項目の記録がないため、目盛りを取れません。"_s;
        return s;
    }
    // At most eleven grid lines, one for each label.
    while ((H - 5) / (s.step * s.scale) >= 11)
        s.step = widerStep(s.step);
    return s;
}

} // namespace stats
