#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <optional>

namespace store {
class Recordset;
}

namespace html {

class PageWriter;
struct PageColours;

// Where the statistics tables of the writers differ in their literals.
struct StatsTableStyle {
    QString winPointCellOpen = QStringLiteral("<TD ALIGN=center BGCOLOR=#");
    QString topRateTotalSuffix = QStringLiteral("%");           // after the total row's top rate
    QString spareRateTotalClose = QStringLiteral("% </font></TD>");  // after the total row's spare rate

    static StatsTableStyle match();    // this match's table
    static StatsTableStyle season();   // two blanks in the win-point cell
    static StatsTableStyle allTime();  // "%　" after the top rate, "%</font></TD>" after the spare rate
};

// The twelve fields of a standings row (選手名, ゲーム, 優Ｐ計, 上位, 上位率,
// 合計点, 平均点, ST, ST平均, スペア, スペアミス, スペア率), found once in a
// recordset by name; a field the query does not carry reads as Null.
class StandingsRow
{
public:
    enum Field { Name, Games, Points, Upper, UpperRate, Pins, Average, Strikes, StrikeAverage, Spares, Misses, SpareRate };
    explicit StandingsRow(store::Recordset &rows);
    QVariant value(Field f) const;
    // The field as the standings pages write it in its cell: the name escaped
    // and cut to 8 full-width characters, the numbers in their formats.
    QString text(Field f) const;

private:
    store::Recordset &m_rows;
    std::array<int, 12> m_at{};
};

// The sums of a standings table's total row, in full integers.
struct StandingsSums {
    qint64 games = 0, points = 0, upper = 0, pins = 0, strikes = 0, spares = 0, misses = 0;
    void add(const StandingsRow &row);
};

// The twelve cells of a standings table's grey header row, a line each.
const QStringList &standingsHeaderCells();

// Int(0.5 + numerator ÷ divisor) ÷ scale, the rounding of the pages' total
// rows; nullopt when the divisor is 0.
std::optional<double> roundedRatio(qint64 numerator, qint64 divisor, double scale);

// One statistics table: the H2 heading, the grey header row, a row per
// player of the recordset in its order (fields 選手名, ゲーム, 優Ｐ計, 上位,
// 上位率, 合計点, 平均点, ST, ST平均, スペア, スペアミス, スペア率) and the total
// row "合計平均" (sums over every row in full integers; the rates rounded to
// one place, strikes per game to two). Without rows, and for a rate whose
// divisor is 0, the total row's cells are empty.
void writeStatsTable(PageWriter &w, const PageColours &colours, const StatsTableStyle &style,
                     const QString &heading, store::Recordset &rows);

} // namespace html
