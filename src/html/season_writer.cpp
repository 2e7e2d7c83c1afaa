/*
 * Builds the season results page for one of three ranges: all time, one season, or a span of
 * matches. seasonDefaults and seasonResultsSql switch on the same SeasonSelection mode. One gives
 * the proposed file name, title and heading, the other the Jet query whose rows the page lists.
 * writeSeasonResults opens that query, writes the head and the grey header row, then writeRows
 * writes one row per player and a total row built from StandingsSums. Database errors are rethrown
 * as WriteError, and the page's closing lines follow only when no error was thrown;
 * matchRangeDescription labels the match range by its two dates.
 */
#include "html/season_writer.h"

#include "html/page_colours.h"
#include "html/page_error.h"
#include "html/page_head.h"
#include "html/page_writer.h"
#include "html/stats_table.h"
#include "stats/standings_sql.h"
#include "store/database.h"
#include "store/error.h"
#include "store/recordset.h"
#include "text/fixed_length.h"
#include "text/format.h"
#include "text/width.h"

#include <array>

using namespace Qt::StringLiterals;

namespace html {

SeasonDefaults seasonDefaults(const SeasonSelection &s)
{
    // Any mode other than Season or Matches, out-of-range ints included, takes the all-time
    // defaults. For example, seasonId 12 gives "12th series" and "第12期のシリーズ成績".
    switch (s.mode) {
    case SeasonSelection::Season: {
        const QString season = QString::number(s.seasonId);
        return {u"season.htm"_s, season + u"th series"_s, u"第"_s + season + u"期のシリーズ成績"_s};
    }
    case SeasonSelection::Matches:
        return {u"select.htm"_s, u"Select DATA"_s, s.description};
    default:
        return {u"all.htm"_s, u"All series"_s, u"通算成績"_s};
    }
}

store::JetSql seasonResultsSql(const SeasonSelection &s)
{
    // The modes map as in seasonDefaults. The season number is spliced into the SQL text, so
    // seasonId 5 gives "... WHERE シーズンID =5".
    switch (s.mode) {
    case SeasonSelection::Season:
        return store::JetSql(
            u"SELECT * FROM シーズン成績２ WHERE シーズンID ="_s + QString::number(s.seasonId));
    case SeasonSelection::Matches:
        // The match range uses the shared standings query, the same one the flash report uses for
        // a single match.
        return stats::matchRangeStandingsSql(s.firstMatch, s.lastMatch);
    default:
        return store::JetSql(u"SELECT * FROM 通算成績"_s);
    }
}

QString matchRangeDescription(store::Database &db, std::int64_t firstMatch, std::int64_t lastMatch)
{
    // Reads one match's date through a bound parameter. A Null or invalid date, such as a 試合ID
    // with no match, gives an empty string, so that side of the label is blank, as in " から <date>
    // まで".
    auto date = [&](std::int64_t id) {
        try {
            const QVariant d = db.scalar(u"SELECT 試合日 FROM 試合 WHERE 試合ID = ?"_s, {qint64(id)});
            return d.isNull() || !d.toDate().isValid() ? QString() : text::Format(d.toDate(), u"Short Date"_s);
        } catch (const store::Error &e) {
            // Converted so that callers only need to catch WriteError.
            throw WriteError(e.what());
        }
    };
    // The first match is looked up before the last, so a read error on the first stops before the
    // second query runs.
    return date(firstMatch) + u" から "_s + date(lastMatch) + u" まで"_s;
}

namespace {

// The cells of Points, UpperRate, Average, StrikeAverage and SpareRate get the emphasis colours;
// the others are plain. Everything is written in the recordset's order.
void writeRows(PageWriter &w, const PageColours &c, store::Recordset &rows)
{
    using F = StandingsRow::Field;
    // Field positions are resolved once, before the loop. row.text then reads whichever record the
    // recordset is on, so it must be called inside the loop before moveNext.
    const StandingsRow row(rows);

    // This page writes its colours without "#".
    const QString plain = u"<TD><FONT COLOR="_s + c.fore + u">"_s;
    const QString emphasis = u"<TD BGCOLOR="_s + c.syo_back + u"><FONT COLOR="_s + c.syo_fore + u">"_s;
    const QString wideEnd = u"\u3000</font></TD>"_s;
    const QString end = u"</font></TD>"_s;

    // Adds the integer columns of every row; the total row is computed from these sums, not from
    // the rows' own averages.
    StandingsSums t;
    for (; !rows.eof(); rows.moveNext()) {
        w.line(u"<TR ALIGN=right BGCOLOR="_s + c.back + u"><TD ALIGN=center><FONT COLOR="_s + c.fore + u">"_s);
        w.line(row.text(F::Name) + u"</font></TD>"_s);
        w.line(plain + row.text(F::Games) + wideEnd);
        w.line(emphasis + row.text(F::Points) + wideEnd);
        // This cell closes with an ASCII space where most cells use the full-width blank.
        w.line(plain + row.text(F::Upper) + u" </font></TD>"_s);
        w.line(emphasis + row.text(F::UpperRate) + wideEnd);
        w.line(plain + row.text(F::Pins) + wideEnd);
        w.line(emphasis + row.text(F::Average) + wideEnd);
        w.line(plain + row.text(F::Strikes) + end);
        w.line(emphasis + row.text(F::StrikeAverage) + wideEnd);
        w.line(plain + row.text(F::Spares) + end);
        w.line(plain + row.text(F::Misses) + end);
        w.line(emphasis + row.text(F::SpareRate) + wideEnd);
        t.add(row);
    }
    // The bindings follow StandingsSums' member order, so the names here must stay in that order.
    const auto [games, points, upper, pins, strikes, spares, misses] = t;
    // A range without games has no averages: no page rather than a wrong one.
    if (games == 0)
        throw WriteError("この範囲にはゲームがありません。");

    const QString open = u"<TD BGCOLOR="_s + c.ave_back + u"><FONT COLOR="_s + c.ave_fore + u">"_s;
    auto n = [](qint64 v) { return QString::number(v); };
    w.line(u"<TR ALIGN=center>"_s);
    w.line(u"<TD ALIGN=center BGCOLOR="_s + c.ave_back + u"><FONT COLOR="_s + c.ave_fore + u">合計平均</font></TD>"_s);
    w.line(open + n(games) + end);
    w.line(open + n(points) + u"</FONT></TD>"_s);
    w.line(open + n(upper) + end);
    // games is nonzero past the check above, so this optional always holds a value. For example,
    // upper 7 over 20 games: 7000/20 = 350, floor(350.5) = 350, divided by 10 gives 35.0%.
    w.line(open + text::Format(*roundedRatio(upper * 1000, games, 10), u" ##0.0"_s) + u"% </font></TD>"_s);
    w.line(open + n(pins) + end);
    // Average pins to one place: pins 3150 over 20 games gives 31500/20 = 1575, floor(1575.5) =
    // 1575, so 157.5.
    w.line(open + text::Format(*roundedRatio(pins * 10, games, 10), u" ###.0"_s) + end);
    w.line(open + n(strikes) + end);
    // Strikes per game to two places: 45 strikes over 20 games gives 4500/20 = 225, so 2.25.
    w.line(open + text::Format(*roundedRatio(strikes * 100, games, 100), u"#0.00"_s) + end);
    w.line(open + n(spares) + end);
    w.line(open + n(misses) + end);
    // Only spares and misses both 0 (a range of perfect games) leave the rate empty.
    if (const auto rate = roundedRatio(spares * 1000, spares + misses, 10))
        w.line(open + text::Format(*rate, u" ##0.0"_s) + u"%</font></TD>"_s);
    else
        w.line(open + end);
}

} // namespace

// Colours are taken from settings before anything is written. The head and header row are written
// only after the recordset opens, so a query that cannot be read throws before any output.
QByteArray writeSeasonResults(store::Database &db, const config::Settings &settings, const SeasonRequest &request)
{
    const PageColours c = PageColours::from(settings);
    PageWriter w;
    try {
        // Opened as a Dynaset over the selection's query.
        store::Recordset rows(db, seasonResultsSql(request.selection), store::RecordsetType::Dynaset);
        writePageHead(w, HeadLiterals::seasonResults(), c, request.texts.header, request.texts.title, request.now);
        w.line(u"<HR><center><Table border>"_s);
        w.line(u"<TR ALIGN=center bgcolor=c0c0c0>"_s);
        for (const QString &cell : standingsHeaderCells())
            w.line(cell);
        writeRows(w, c, rows);
    } catch (const store::Error &e) {
        throw WriteError(e.what());
    }
    // Closes the total row that writeRows leaves open.
    w.line(u"</TR>"_s);
    w.line(u"</Table></center><HR>"_s);
    // The description is written as given, with no escaping.
    w.line(request.texts.description);
    w.line(u"<HR>"_s);
    w.line(u"</BODY></HTML>"_s);
    return w.bytes();
}

} // namespace html
