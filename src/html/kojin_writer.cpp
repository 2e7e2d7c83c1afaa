/*
 * Produces a player's HTML page of season-by-season results, all-time results, or both. writeKojin
 * checks that at least one was asked for, takes the colours from the settings, and runs
 * writeSeasonTable and then writeAllTimeTable into one PageWriter, turning store errors into
 * WriteError. The season table writes the page head and closes the page only when no all-time
 * table follows. The all-time table writes its own short head only when no season table comes
 * before it. Both read rows through RowFields, which finds the twelve column positions once per
 * recordset and formats each row's values.
 */
#include "html/kojin_writer.h"

#include "html/page_colours.h"
#include "html/page_error.h"
#include "html/page_head.h"
#include "html/page_writer.h"
#include "html/stats_table.h"
#include "store/error.h"
#include "store/recordset.h"
#include "text/format.h"

#include <array>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace html {

KojinDefaults kojinDefaults(const QString &playerName)
{
    return {u"player.htm"_s, u"Player's"_s, playerName + u"選手のシーズン別成績"_s};
}

QString kojinSeasonFilter(std::int64_t playerId, int firstSeason, int lastSeason)
{
    // Widens each bound by one for the strict comparisons: seasons 3 to 5 give "シーズンID >2 and
    // シーズンID  <6". The qint64 cast keeps ±1 from overflowing int at the limits.
    return u"選手ID = "_s + QString::number(playerId) + u" and "_s + u"シーズンID >"_s
        + QString::number(qint64(firstSeason) - 1) + u" and シーズンID  <"_s + QString::number(qint64(lastSeason) + 1);
}

namespace {

// The enum order indexes both the names array and m_at, so the two must stay in the same order.
enum Field { Season, Games, Points, Upper, UpperRate, Pins, Average, Strikes, StrikeAverage, Spares, Misses, SpareRate };

// The twelve values of a row, looked up by name once per recordset.
class RowFields
{
public:
    explicit RowFields(const store::Recordset &rows) : m_rows(rows)
    {
        static const std::array<QString, 12> names{u"シーズンID"_s, u"ゲーム数"_s, u"優P計"_s, u"上位"_s,
                                                   u"上位率"_s,     u"合計点"_s,   u"平均点"_s, u"st"_s,
                                                   u"st平均"_s,     u"スペア"_s,   u"スペアミス"_s, u"スペア率"_s};
        for (std::size_t i = 0; i < names.size(); ++i)
            m_at[i] = rows.fieldIndex(names[i]);
    }
    // Reads the recordset's current row, so one RowFields serves every moveNext; the recordset
    // must outlive it.
    QVariant value(Field f) const { return m_at[f] < 0 ? QVariant() : m_rows.value(m_at[f]); }
    qint64 number(Field f) const { return value(f).toLongLong(); }

    // Int(0.5 + value × scale) ÷ (scale ÷ 10 or 100) in its pattern; empty for Null.
    QString rounded(Field f, double scale, double divisor, const QString &pattern) const
    {
        const QVariant v = value(f);
        if (v.isNull())
            return {};
        // A rate of 0.8567 with scale 1000 and divisor 10 gives floor(857.2) = 857, then 85.7; an
        // average of 183.46 with 10 and 10 gives 1835, then 183.5.
        return text::Format(std::floor(0.5 + v.toDouble() * scale) / divisor, pattern);
    }

    // The eleven values after the season, each with the text that follows
    // it in every table ("%" after the rates).
    std::array<QString, 11> texts() const
    {
        // "%" is added only to a non-empty text, so a Null rate stays blank.
        auto pct = [](const QString &s) { return s.isEmpty() ? s : s + u"%"_s; };
        return {text::Format(value(Games), u" ##0"_s),
                text::Format(value(Points), u" ###0"_s),
                text::Format(value(Upper), u" ##0"_s),
                pct(rounded(UpperRate, 1000, 10, u" ##0.0"_s)),
                text::Format(value(Pins), u" #####0"_s),
                rounded(Average, 10, 10, u" ###.0"_s),
                text::Format(value(Strikes), u" ###0"_s),
                rounded(StrikeAverage, 100, 100, u"#0.00"_s),
                text::Format(value(Spares), u" ###0"_s),
                text::Format(value(Misses), u" ###0"_s),
                pct(rounded(SpareRate, 1000, 10, u" ##0.0"_s))};
    }

private:
    const store::Recordset &m_rows;
    std::array<int, 12> m_at{};
};

void headerCells(PageWriter &w, std::initializer_list<const char16_t *> cells)
{
    for (const char16_t *h : cells)
        w.line(u"<TD ALIGN=center>"_s + QString::fromUtf16(h) + u"</TD>"_s);
}

void writeSeasonTable(PageWriter &w, const PageColours &c, store::Database &db, const KojinRequest &r)
{
    store::Recordset source(db, store::JetSql(u"選手別成績２"_s), store::RecordsetType::Dynaset);
    // The filter must be set before openRecordset, which returns the filtered rows.
    source.setFilter(kojinSeasonFilter(r.playerId, r.firstSeason, r.lastSeason));
    const std::unique_ptr<store::Recordset> rows = source.openRecordset();

    writePageHead(w, HeadLiterals::personal(), c, r.texts.header, r.texts.title, r.now);
    w.line(u"<HR><center><Table border>"_s);
    w.line(u"<TR VALIGN=bottom bgcolor=#c0c0c0>"_s);
    headerCells(w, {u"シーズン", u"Game", u"優Ｐ計", u"上位", u"上位率", u"合計点", u"平均点", u"Ｓｔ", u"平均St",
                    u"スペア", u"ミス", u"Ｓｐ率"});
    w.line(u"</TR>"_s);

    const QString plain = u"<TD ALIGN=right BGCOLOR=#"_s + c.back + u"><FONT COLOR=#"_s + c.fore + u">\u3000"_s;
    const QString emphasis =
        u"<TD ALIGN=right BGCOLOR=#"_s + c.syo_back + u"><FONT COLOR=#"_s + c.syo_fore + u">\u3000"_s;
    const QString plainEnd = u"\u3000</FONT></TD>"_s;
    const QString rateEnd = u"\u3000</font></TD>"_s;  // after the "%" of a rate, and after the two averages

    // Sums for the total row, added up across the season rows.
    qint64 games = 0, points = 0, upper = 0, pins = 0, strikes = 0, spares = 0, misses = 0;
    int counted = 0;
    const RowFields f(*rows);
    for (; !rows->eof(); rows->moveNext()) {
        const std::array<QString, 11> t = f.texts();
        w.line(u"<TR VALIGN=bottom>"_s);
        w.line(plain + text::Format(f.value(Season), u" ###"_s) + plainEnd);
        w.line(plain + t[0] + plainEnd);
        w.line(emphasis + t[1] + plainEnd);
        w.line(plain + t[2] + plainEnd);
        w.line(emphasis + t[3] + rateEnd);
        w.line(plain + t[4] + plainEnd);
        w.line(emphasis + t[5] + rateEnd);
        w.line(plain + t[6] + plainEnd);
        w.line(emphasis + t[7] + rateEnd);
        w.line(plain + t[8] + plainEnd);
        w.line(plain + t[9] + plainEnd);
        w.line(emphasis + t[10] + rateEnd);
        w.line(u"</TR>"_s);
        games += f.number(Games);
        points += f.number(Points);
        upper += f.number(Upper);
        pins += f.number(Pins);
        strikes += f.number(Strikes);
        spares += f.number(Spares);
        misses += f.number(Misses);
        // counted becomes nonzero once the running games total is above 0, so the total row, which
        // divides by games, is written only then.
        if (games > 0)
            ++counted;
    }

    if (counted > 0) {
        const QString open = u"<TD ALIGN=right BGCOLOR=#"_s + c.ave_back + u"><FONT COLOR=#"_s + c.ave_fore + u">"_s;
        const QString end = u"</font></TD>"_s;
        auto n = [](qint64 v) { return QString::number(v); };
        w.line(u"<TR VALIGN=bottom>"_s);
        w.line(u"<TD ALIGN=center BGCOLOR=#"_s + c.ave_back + u"><FONT COLOR=#"_s + c.ave_fore
               + u">合計平均</font></TD>"_s);
        w.line(open + n(games) + end);
        w.line(open + n(points) + u"</FONT></TD>"_s);
        w.line(open + n(upper) + end);
        // Total rates are computed from the summed counts, not averaged from the season rates.
        w.line(open + text::Format(*roundedRatio(upper * 1000, games, 10), u" ##0.0"_s) + u"%\u3000"_s + end);
        w.line(open + n(pins) + end);
        w.line(open + text::Format(*roundedRatio(pins * 10, games, 10), u" ###.0"_s) + u"\u3000"_s + end);
        w.line(open + n(strikes) + end);
        w.line(open + text::Format(*roundedRatio(strikes * 100, games, 100), u"#0.00"_s) + u"\u3000"_s + end);
        w.line(open + n(spares) + end);
        w.line(open + n(misses) + end);
        // Spares and misses both 0 (perfect games only): the rate stays empty.
        if (const auto rate = roundedRatio(spares * 1000, spares + misses, 10))
            w.line(open + text::Format(*rate, u" ##0.0"_s) + u"%\u3000"_s + end);
        else
            w.line(open + end);
        w.line(u"</TR>"_s);
    }
    w.line(u"</Table><center>"_s);
    // When the all-time table follows, it closes the page instead.
    if (!r.allTime) {
        w.line(u"<HR>"_s);
        w.line(u"<center>"_s + r.texts.description + u"</center>"_s);
        w.line(u"<HR>"_s);
        w.line(u"</BODY></HTML>"_s);
    }
}

void writeAllTimeTable(PageWriter &w, const PageColours &c, store::Database &db, const KojinRequest &r)
{
    store::Recordset source(db, store::JetSql(u"選手別通算成績２"_s), store::RecordsetType::Dynaset);
    source.setFilter(u"選手ID = "_s + QString::number(r.playerId));
    const std::unique_ptr<store::Recordset> rows = source.openRecordset();

    // A full page head has already been written by the season table when seasons are asked for.
    if (!r.seasons) {
        // The short head of a page of the all-time table alone.
        w.line(u"<HTML><HEAD>"_s);
        w.line(u"<TITLE>"_s);
        w.line(r.texts.header);
        w.line(u"</TITLE>"_s);
        w.line(u"</HEAD>"_s);
        w.line(u"<BODY bgcolor=#"_s + c.all_back + u">"_s);
        w.line(u"<CENTER><H1><font color="_s + c.all_fore + u">"_s);
        w.line(r.texts.title);
        w.line(u"</font></H1></Center>"_s);
        w.line(u"<HR>"_s);
    }
    w.line(u"<center><Table border>"_s);
    w.line(u"<TR VALIGN=bottom bgcolor=#b0b0b0>"_s);
    headerCells(w, {u"通算", u" Game", u" 優Ｐ計 ", u"  上位 ", u" 上位率 ", u" 合計点 ", u" 平均点 ", u"  Ｓｔ ",
                    u" 平均St", u" スペア ", u"  ミス ", u" Ｓｐ率 "});
    w.line(u"</TR>"_s);

    const QString open = u"<TD ALIGN=center BGCOLOR=#"_s + c.ave_back + u"><FONT COLOR=#"_s + c.ave_fore + u">"_s;
    const QString end = u"</font></TD>"_s;
    const RowFields f(*rows);
    for (; !rows->eof(); rows->moveNext()) {
        const std::array<QString, 11> t = f.texts();
        w.line(u"<TR VALIGN=bottom>"_s);
        w.line(open + u"合計平均</font></TD>"_s);
        for (std::size_t i = 0; i < t.size(); ++i)
            w.line(open + t[i] + (i == 10 && !t[i].isEmpty() ? u"\u3000"_s : QString()) + end);
        w.line(u"</TR>"_s);
    }
    w.line(u"</Table></center><HR>"_s);
    w.line(u"<P align=center>"_s + r.texts.description + u"</p>"_s);
    w.line(u"<HR>"_s);
    w.line(u"</BODY></HTML>"_s);
}

} // namespace

QByteArray writeKojin(store::Database &db, const config::Settings &settings, const KojinRequest &request)
{
    // Thrown before anything is written.
    if (!request.seasons && !request.allTime)
        throw WriteError("シーズン成績か通算成績のどちらかを選んでください。");
    const PageColours c = PageColours::from(settings);
    PageWriter w;
    try {
        if (request.seasons)
            writeSeasonTable(w, c, db, request);
        if (request.allTime)
            writeAllTimeTable(w, c, db, request);
    } catch (const store::Error &e) {
        throw WriteError(e.what());
    }
    return w.bytes();
}

} // namespace html
