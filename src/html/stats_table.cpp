/*
 * Provides the standings table code shared by the season results page and the flash report.
 * StandingsRow resolves the twelve field positions in a recordset once and formats the current
 * record's cells. StandingsSums adds the integer columns over every row, and roundedRatio does the
 * total row's rounding. writeStatsTable combines them into a heading, header row, player rows and
 * total row, and StatsTableStyle holds the few literals in which the tables differ.
 */
#include "html/stats_table.h"

#include "html/page_colours.h"
#include "html/page_writer.h"
#include "store/recordset.h"
#include "text/fixed_length.h"
#include "text/format.h"
#include "text/width.h"

#include <array>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace html {

// The default literals are the match table's.
StatsTableStyle StatsTableStyle::match()
{
    return {};
}

StatsTableStyle StatsTableStyle::season()
{
    StatsTableStyle s;
    // Differs from the default only by a second space after TD.
    s.winPointCellOpen = u"<TD  ALIGN=center BGCOLOR=#"_s;
    return s;
}

StatsTableStyle StatsTableStyle::allTime()
{
    StatsTableStyle s;
    // A full-width blank follows the top rate's percent sign.
    s.topRateTotalSuffix = u"%\u3000"_s;
    s.spareRateTotalClose = u"%</font></TD>"_s;
    return s;
}

// Adds 0.5 and floors, so halves round upward. For example, 7000 over 20 is 350.0, floor(350.5) =
// 350, and a scale of 10 gives 35.0. A zero divisor gives nullopt, so the caller can leave the
// cell empty.
std::optional<double> roundedRatio(qint64 numerator, qint64 divisor, double scale)
{
    if (divisor == 0)
        return std::nullopt;
    return std::floor(0.5 + double(numerator) / double(divisor)) / scale;
}

namespace {

// Gives an empty string when there is no value; the suffix is added only together with a value.
QString formatted(const std::optional<double> &v, const QString &pattern, const QString &suffix)
{
    return v ? text::Format(*v, pattern) + suffix : QString();
}

} // namespace

// The names must stay in Field's order, since m_at is indexed by the enum. A field the query lacks
// gets a negative position.
StandingsRow::StandingsRow(store::Recordset &rows) : m_rows(rows)
{
    static const std::array<QString, 12> names{u"選手名"_s, u"ゲーム"_s, u"優Ｐ計"_s, u"上位"_s, u"上位率"_s,
                                               u"合計点"_s, u"平均点"_s, u"ST"_s,     u"ST平均"_s, u"スペア"_s,
                                               u"スペアミス"_s, u"スペア率"_s};
    for (std::size_t i = 0; i < names.size(); ++i)
        m_at[i] = rows.fieldIndex(names[i]);
}

QVariant StandingsRow::value(Field f) const
{
    // A negative position, meaning the field is absent, reads as Null.
    return m_at[f] < 0 ? QVariant() : m_rows.value(m_at[f]);
}

// The name is made full-width, fitted to 8 characters, then escaped. Null names become an empty
// string first.
QString StandingsRow::text(Field f) const
{
    const QVariant v = value(f);
    switch (f) {
    case Name:
        return escapeText(text::fixedLength(text::toWide(v.isNull() ? QString() : v.toString()), 8));
    case Games:
    case Points:
    case Upper:
        return valueText(v);
    case UpperRate:
        return text::Format(v, u"###0.0%"_s);
    case Pins:
        return text::Format(v, u"#####0"_s);
    case Average:
        return text::Format(v, u"###.0"_s);
    case Strikes:
        return text::Format(v, u"##0"_s);
    case StrikeAverage:
        return text::Format(v, u"#0.00"_s);
    case Spares:
    case Misses:
        return text::Format(v, u"###0"_s);
    case SpareRate:
        return text::Format(v, u"##0.0%"_s);
    }
    // Reached only for a value outside the enum; gives an empty string.
    return {};
}

// Null or absent fields convert to 0, so they add nothing to the sums.
void StandingsSums::add(const StandingsRow &row)
{
    games += row.value(StandingsRow::Games).toLongLong();
    points += row.value(StandingsRow::Points).toLongLong();
    upper += row.value(StandingsRow::Upper).toLongLong();
    pins += row.value(StandingsRow::Pins).toLongLong();
    strikes += row.value(StandingsRow::Strikes).toLongLong();
    spares += row.value(StandingsRow::Spares).toLongLong();
    misses += row.value(StandingsRow::Misses).toLongLong();
}

// Built once and shared by both writers, which keeps the header and the row cells in the same
// column order.
const QStringList &standingsHeaderCells()
{
    static const QStringList cells{u"<TD>\u3000選手名\u3000 </TD>"_s, u"<TD>ゲーム</TD>"_s, u"<TD>優Ｐ計</TD>"_s,
                                   u"<TD>上位</TD>"_s,   u"<TD>上位率</TD>"_s, u"<TD>合計点</TD>"_s,
                                   u"<TD>平均点</TD>"_s, u"<TD>ＳＴ</TD>"_s,   u"<TD>ST平均</TD>"_s,
                                   u"<TD>ＳＰ</TD>"_s,   u"<TD>ミス</TD>"_s,   u"<TD>スペア率</TD>"_s};
    return cells;
}

void writeStatsTable(PageWriter &w, const PageColours &c, const StatsTableStyle &style, const QString &heading,
                     store::Recordset &rows)
{
    w.line(u"<CENTER><H2><font color="_s + c.all_fore + u">"_s);
    w.line(heading);
    w.line(u"</font></H2></Center>"_s);
    w.line(u"<center><Table border>"_s);
    w.line(u"<TR ALIGN=center bgcolor=#c0c0c0>"_s);
    for (const QString &cell : standingsHeaderCells())
        w.line(cell);

    const QString plain = u"<TD ALIGN=center>"_s;
    const QString emphasis = u"<TD ALIGN=center BGCOLOR=#"_s + c.syo_back + u"><FONT COLOR=#"_s + c.syo_fore + u">"_s;
    // The opening comes from the style, and the colours are the same as the other emphasis cells.
    const QString winPoints = style.winPointCellOpen + c.syo_back + u"><FONT COLOR=#"_s + c.syo_fore + u">"_s;
    const QString plainEnd = u"\u3000</TD>"_s;
    const QString emphasisEnd = u"\u3000</font></TD>"_s;

    using F = StandingsRow::Field;
    const StandingsRow row(rows);
    StandingsSums t;

    for (; !rows.eof(); rows.moveNext()) {
        w.line(u"<TR ALIGN=right BGCOLOR=#"_s + c.back + u">"_s);
        w.line(u"<TD ALIGN=center>"_s);
        w.line(row.text(F::Name) + u"</TD>"_s);
        w.line(plain + row.text(F::Games) + plainEnd);
        w.line(winPoints + row.text(F::Points) + emphasisEnd);
        w.line(plain + row.text(F::Upper) + plainEnd);
        w.line(emphasis + row.text(F::UpperRate) + emphasisEnd);
        w.line(plain + row.text(F::Pins) + plainEnd);
        w.line(emphasis + row.text(F::Average) + emphasisEnd);
        w.line(plain + row.text(F::Strikes) + plainEnd);
        w.line(emphasis + row.text(F::StrikeAverage) + emphasisEnd);
        w.line(plain + row.text(F::Spares) + plainEnd);
        w.line(plain + row.text(F::Misses) + plainEnd);
        w.line(emphasis + row.text(F::SpareRate) + emphasisEnd);
        t.add(row);
    }
    const auto [games, points, upper, pins, strikes, spares, misses] = t;

    const QString open = u"<TD BGCOLOR=#"_s + c.ave_back + u"><FONT COLOR=#"_s + c.ave_fore + u">"_s;
    const QString close = u"</font></TD>"_s;
    // With no rows, games is 0, so every sum cell is blank and the ratio cells are empty too.
    const bool any = games != 0;
    auto sum = [&](qint64 v) { return any ? QString::number(v) : QString(); };
    w.line(u"<TR ALIGN=center>"_s);
    w.line(u"<TD ALIGN=center BGCOLOR=#"_s + c.ave_back + u"><FONT COLOR=#"_s + c.ave_fore + u">合計平均</font></TD>"_s);
    w.line(open + sum(games) + close);
    w.line(open + sum(points) + u"</FONT></TD>"_s);
    w.line(open + sum(upper) + close);
    w.line(open + formatted(roundedRatio(upper * 1000, games, 10), u" ##0.0"_s, style.topRateTotalSuffix) + close);
    w.line(open + sum(pins) + close);
    w.line(open + formatted(roundedRatio(pins * 10, games, 10), u" ###.0"_s, QString()) + close);
    w.line(open + sum(strikes) + close);
    w.line(open + formatted(roundedRatio(strikes * 100, games, 100), u"#0.00"_s, QString()) + close);
    w.line(open + sum(spares) + close);
    w.line(open + sum(misses) + close);
    // The divisor is spares plus misses, not games, so this cell can be empty even when games is
    // nonzero. For example, 30 spares and 10 misses give 300, so 75.0.
    const auto spareRate = roundedRatio(spares * 1000, spares + misses, 10);
    if (spareRate)
        w.line(open + text::Format(*spareRate, u" ##0.0"_s) + style.spareRateTotalClose);
    else
        w.line(open + close);
    w.line(u"</TR>"_s);
    w.line(u"</Table></center><HR>"_s);
}

} // namespace html
