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

StatsTableStyle StatsTableStyle::match()
{
    return {};
}

StatsTableStyle StatsTableStyle::season()
{
    StatsTableStyle s;
    s.winPointCellOpen = u"<TD  ALIGN=center BGCOLOR=#"_s;
    return s;
}

StatsTableStyle StatsTableStyle::allTime()
{
    StatsTableStyle s;
    s.topRateTotalSuffix = u"%\u3000"_s;
    s.spareRateTotalClose = u"%</font></TD>"_s;
    return s;
}

std::optional<double> roundedRatio(qint64 numerator, qint64 divisor, double scale)
{
    if (divisor == 0)
        return std::nullopt;
    return std::floor(0.5 + double(numerator) / double(divisor)) / scale;
}

namespace {

QString formatted(const std::optional<double> &v, const QString &pattern, const QString &suffix)
{
    return v ? text::Format(*v, pattern) + suffix : QString();
}

} // namespace

void writeStatsTable(PageWriter &w, const PageColours &c, const StatsTableStyle &style, const QString &heading,
                     store::Recordset &rows)
{
    w.line(u"<CENTER><H2><font color="_s + c.all_fore + u">"_s);
    w.line(heading);
    w.line(u"</font></H2></Center>"_s);
    w.line(u"<center><Table border>"_s);
    w.line(u"<TR ALIGN=center bgcolor=#c0c0c0>"_s);
    for (const char16_t *h : {u"<TD>\u3000選手名\u3000 </TD>", u"<TD>ゲーム</TD>", u"<TD>優Ｐ計</TD>", u"<TD>上位</TD>",
                              u"<TD>上位率</TD>", u"<TD>合計点</TD>", u"<TD>平均点</TD>", u"<TD>ＳＴ</TD>",
                              u"<TD>ST平均</TD>", u"<TD>ＳＰ</TD>", u"<TD>ミス</TD>", u"<TD>スペア率</TD>"})
        w.line(QString::fromUtf16(h));

    const QString plain = u"<TD ALIGN=center>"_s;
    const QString emphasis = u"<TD ALIGN=center BGCOLOR=#"_s + c.syo_back + u"><FONT COLOR=#"_s + c.syo_fore + u">"_s;
    const QString winPoints = style.winPointCellOpen + c.syo_back + u"><FONT COLOR=#"_s + c.syo_fore + u">"_s;
    const QString plainEnd = u"\u3000</TD>"_s;
    const QString emphasisEnd = u"\u3000</font></TD>"_s;

    enum Field { Name, Games, Points, Upper, UpperRate, Pins, Average, Strikes, StrikeAverage, Spares, Misses, SpareRate };
    static const std::array<QString, 12> names{u"選手名"_s, u"ゲーム"_s, u"優Ｐ計"_s, u"上位"_s, u"上位率"_s,
                                               u"合計点"_s, u"平均点"_s, u"ST"_s,     u"ST平均"_s, u"スペア"_s,
                                               u"スペアミス"_s, u"スペア率"_s};
    std::array<int, 12> at{};
    for (std::size_t i = 0; i < names.size(); ++i)
        at[i] = rows.fieldIndex(names[i]);
    auto value = [&](Field f) { return at[f] < 0 ? QVariant() : rows.value(at[f]); };

    qint64 games = 0, points = 0, upper = 0, pins = 0, strikes = 0, spares = 0, misses = 0;
    for (; !rows.eof(); rows.moveNext()) {
        w.line(u"<TR ALIGN=right BGCOLOR=#"_s + c.back + u">"_s);
        w.line(u"<TD ALIGN=center>"_s);
        const QVariant name = value(Name);
        w.line(escapeText(text::fixedLength(text::toWide(name.isNull() ? QString() : name.toString()), 8))
               + u"</TD>"_s);
        w.line(plain + valueText(value(Games)) + plainEnd);
        w.line(winPoints + valueText(value(Points)) + emphasisEnd);
        w.line(plain + valueText(value(Upper)) + plainEnd);
        w.line(emphasis + text::Format(value(UpperRate), u"###0.0%"_s) + emphasisEnd);
        w.line(plain + text::Format(value(Pins), u"#####0"_s) + plainEnd);
        w.line(emphasis + text::Format(value(Average), u"###.0"_s) + emphasisEnd);
        w.line(plain + text::Format(value(Strikes), u"##0"_s) + plainEnd);
        w.line(emphasis + text::Format(value(StrikeAverage), u"#0.00"_s) + emphasisEnd);
        w.line(plain + text::Format(value(Spares), u"###0"_s) + plainEnd);
        w.line(plain + text::Format(value(Misses), u"###0"_s) + plainEnd);
        w.line(emphasis + text::Format(value(SpareRate), u"##0.0%"_s) + emphasisEnd);
        games += value(Games).toLongLong();
        points += value(Points).toLongLong();
        upper += value(Upper).toLongLong();
        pins += value(Pins).toLongLong();
        strikes += value(Strikes).toLongLong();
        spares += value(Spares).toLongLong();
        misses += value(Misses).toLongLong();
    }

    const QString open = u"<TD BGCOLOR=#"_s + c.ave_back + u"><FONT COLOR=#"_s + c.ave_fore + u">"_s;
    const QString close = u"</font></TD>"_s;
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
    const auto spareRate = roundedRatio(spares * 1000, spares + misses, 10);
    if (spareRate)
        w.line(open + text::Format(*spareRate, u" ##0.0"_s) + style.spareRateTotalClose);
    else
        w.line(open + close);
    w.line(u"</TR>"_s);
    w.line(u"</Table></center><HR>"_s);
}

} // namespace html
