/*
 * Keeps the season statistics screen's state apart from its widgets and turns it into queries.
 * load() scans the season and match IDs for the scroll bar bounds, writes them to the settings and
 * runs once. The setters move scroll positions, and they run the query again only while alwaysShow
 * is ticked; clickOption() runs it every time. selectedQuery() and printQuery() read the text
 * boxes, not the scroll positions, so run() first settles the typed numbers and writes them back.
 * The option also goes to the shared ViewGlobals as Seiseki_mode, which printDocument() reads, and
 * activate()/deactivate() carry the option and the tick through the settings store.
 */
#include "views/seiseki_controller.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "config/view_globals.h"
#include "stats/print_document.h"
#include "stats/standings_sql.h"
#include "store/database.h"
#include "store/error.h"
#include "store/recordset.h"
#include "text/format.h"

#include <QVariant>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace views {

namespace {

const QString kSetting = u"setting"_s;

// Reads every value of one column; nullopt when the table has no row (the
// scan cannot move to its last record) or cannot be read.
std::optional<QList<QVariantList>> readRows(const store::Database &db, const QString &sql)
{
    try {
        QList<QVariantList> rows = db.select(sql);
        if (rows.isEmpty())
            return std::nullopt;
        return rows;
    } catch (const store::Error &) {
        return std::nullopt;
    }
}

// The scan of one table's IDs: the high bound starts at the row count and
// the low bound at 1; each ID raises or lowers them.
template <typename T>
std::pair<T, T> bounds(const QList<QVariantList> &rows)
{
    // The row count is capped at T's largest value so that the cast cannot wrap: 40000 seasons
    // with T = int16_t give a starting high bound of 32767.
    T high = static_cast<T>(std::min<qsizetype>(rows.size(), std::numeric_limits<T>::max()));
    T low = 1;
    config::widenRange(high, low, [&] {
        std::vector<std::int64_t> ids;
        for (const QVariantList &row : rows)
            ids.push_back(row.value(0).toLongLong());
        return ids;
    }());
    return { low, high };
}

// std::clamp needs its low bound no higher than its high one, so the ends are sorted first; a
// range of min 5 and max 3 clamps into 3..5.
int clampTo(const ScrollRange &range, int value)
{
    return std::clamp(value, std::min(range.min, range.max), std::max(range.min, range.max));
}

// The stored text is trimmed, so " 2 " reads as 2; text that is not a whole number gives the
// fallback, as does a missing key, since the fallback is passed to get() as its default.
int settingInt(const config::SettingsStore &store, const QString &key, int fallback)
{
    bool ok = false;
    const int value = store.get(kSetting, key, QString::number(fallback)).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

SeisekiController::SeisekiController(store::Database &db, config::SettingsStore &store,
                                     config::Settings &settings, config::ViewGlobals &views)
    : m_db(db), m_store(store), m_settings(settings), m_views(views)
{
}

SeisekiController::~SeisekiController() = default;

QString SeisekiController::loadFailureText()
{
    return u"まだデータが入っていないか不正なデータベースです。"_s;
}

// A failed load leaves the grid hidden and returns before any bound, scroll position or setting is
// touched.
bool SeisekiController::load()
{
    m_gridShown = false;
    const auto seasons = readRows(m_db, u"SELECT シーズンID FROM シーズン"_s);
    if (!seasons)
        return false;
    const auto matches = readRows(m_db, u"SELECT 試合ID FROM 試合"_s);
    if (!matches)
        return false;
    const auto [srsMin, srsMax] = bounds<std::int16_t>(*seasons);
    const auto [siaiMin, siaiMax] = bounds<std::int32_t>(*matches);
    m_srsMin = srsMin;
    m_srsMax = srsMax;
    m_siaiMin = siaiMin;
    m_siaiMax = siaiMax;

    // The season starts at the highest season found, and the match range covers every match from
    // the lowest ID to the highest.
    m_season = { m_srsMin, m_srsMax, m_srsMax };
    m_seasonText = QString::number(m_srsMax);
    for (ScrollRange &r : m_match)
        r = { int(m_siaiMin), int(m_siaiMax), 0 };
    m_match[0].value = m_siaiMin;
    m_match[1].value = m_siaiMax;
    m_matchText = { QString::number(m_siaiMin), QString::number(m_siaiMax) };

    // The four bounds go to the shared settings before saving, so a later activate() reads them
    // back through settingInt().
    m_settings.srs_max = srsMax;
    m_settings.srs_min = srsMin;
    m_settings.siai_max = siaiMax;
    m_settings.siai_min = siaiMin;
    m_settings.saveRanges(m_store);

    run();
    return true;
}

void SeisekiController::clickOption(int option)
{
    // An option outside 0..2 counts as the nearer end; unlike the scroll bars, a click always runs
    // the query, whatever alwaysShow says.
    m_option = std::clamp(option, 0, 2);
    m_views.Seiseki_mode = static_cast<std::uint8_t>(m_option);
    run();
}

void SeisekiController::setModeForHtml(int htmlEntry)
{
    // Entry 0 gives mode 1 and any other entry gives mode 0; only the shared mode changes, so the
    // grid stays on the option shown.
    m_views.Seiseki_mode = htmlEntry == 0 ? 1 : 0;
}

void SeisekiController::setAlwaysShow(bool ticked)
{
    // Clearing the tick runs nothing; the rows stay until the next run().
    m_alwaysShow = ticked;
    if (ticked)
        run();
}

void SeisekiController::setSeason(int value)
{
    value = clampTo(m_season, value);
    // An unchanged position returns early, so a repeated value neither rewrites the text box nor
    // runs the query.
    if (value == m_season.value)
        return;
    m_season.value = value;
    m_seasonText = QString::number(value);
    if (m_alwaysShow)
        run();
}

void SeisekiController::setMatch(int i, int value)
{
    // Any index outside 0..1 is taken as the nearer of the two scroll bars.
    i = std::clamp(i, 0, 1);
    value = clampTo(m_match[i], value);
    if (value == m_match[i].value)
        return;
    m_match[i].value = value;
    matchChanged(i);
}

// With the start moved to 7 while the end is at 5, the end is raised to 7 and its text follows,
// then the moved bar's own text is written.
void SeisekiController::matchChanged(int i)
{
    // The end of the range never lies before its start.
    if (m_match[1].value < m_match[0].value) {
        m_match[1].value = m_match[0].value;
        m_matchText[1] = QString::number(m_match[1].value);
    }
    m_matchText[i] = QString::number(m_match[i].value);
    if (m_alwaysShow)
        run();
}

std::int64_t SeisekiController::numberOf(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    // At most 18 digits are read, so toLongLong() cannot overflow an int64; "12ab" gives 12, while
    // "-3" and "" give 0, since a sign is not a digit.
    while (n < t.size() && n < 18 && t.at(n) >= u'0' && t.at(n) <= u'9')
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

store::JetSql SeisekiController::allTimeQuery()
{
    return store::JetSql(u"SELECT * FROM 通算成績"_s);
}

store::JetSql SeisekiController::seasonQuery(std::int64_t season)
{
    // The season is spliced in as plain digits from an integer. The spare rate adds 0.000001 to
    // its divisor, so a player with no spares and no misses gets 0 rather than a division by zero.
    // Rows come by win points, highest first, then by average score.
    return store::JetSql(
        u"SELECT DISTINCTROW 試合.シーズンID, データ項目.選手ID, 選手.選手名, "
        u"Count(データ項目.ｹﾞｰﾑ) AS ゲーム, Sum(データ項目.優Ｐ) AS 優Ｐ計, Sum(データ項目.上位) AS 上位, Avg(データ項目.上位) AS 上位率, "
        u"Sum(データ項目.S10) AS 合計点, Avg(データ項目.S10) AS 平均点, Sum(データ項目.ST) AS ST, "
        u"Avg(データ項目.ST) AS ST平均, Sum(データ項目.SP) AS スペア, Sum(データ項目.SPF) AS ｽﾍﾟｱﾐｽ, "
        u"[スペア]/([スペア]+[ｽﾍﾟｱﾐｽ]+0.000001) AS スペア率 FROM 選手 RIGHT JOIN (試合 RIGHT JOIN "
        u"データ項目 ON 試合.試合ID = データ項目.試合ID) ON 選手.選手ID = データ項目.選手ID GROUP BY "
        u"試合.シーズンID, データ項目.選手ID, 選手.選手名 HAVING (((試合.シーズンID)="_s
        + QString::number(season)
        + u")) ORDER BY 試合.シーズンID, Sum(データ項目.優Ｐ) DESC , Avg(データ項目.S10) DESC;"_s);
}

store::JetSql SeisekiController::matchQuery(std::int64_t first, std::int64_t last)
{
    return stats::matchRangeStandingsSql(first, last);
}

store::JetSql SeisekiController::selectedQuery() const
{
    // Any option other than 1 or 2 falls back to the all-time query.
    switch (m_option) {
    case 1:
        return seasonQuery(numberOf(m_seasonText));
    case 2:
        return matchQuery(numberOf(m_matchText[0]), numberOf(m_matchText[1]));
    default:
        return allTimeQuery();
    }
}

QString SeisekiController::noMatchesText()
{
    return u"この範囲には試合がありません。"_s;
}

void SeisekiController::settleMatchRange()
{
    // A typed number beyond the scroll bar's ends counts as the nearer end,
    // an end before the start as the start, as on the scroll bars; the boxes
    // show the numbers that run.
    for (int i = 0; i < 2; ++i) {
        const std::int64_t typed = numberOf(m_matchText[i]);
        // The typed value is narrowed to int before clampTo: 99999999999 becomes INT_MAX and then
        // the scroll bar's high end.
        m_match[i].value = clampTo(m_match[i], int(std::clamp<std::int64_t>(typed, INT_MIN, INT_MAX)));
    }
    // The end is raised to the start only after both are clamped, so a start typed past the range
    // still pulls the end with it.
    m_match[1].value = std::max(m_match[1].value, m_match[0].value);
    for (int i = 0; i < 2; ++i)
        m_matchText[i] = QString::number(m_match[i].value);
}

void SeisekiController::settleSeason()
{
    // A typed season beyond the scroll bar's ends counts as the nearer end,
    // as on the scroll bar, so that the grid shows a season, never an empty one.
    const std::int64_t typed = numberOf(m_seasonText);
    m_season.value = clampTo(m_season, int(std::clamp<std::int64_t>(typed, INT_MIN, INT_MAX)));
    m_seasonText = QString::number(m_season.value);
}

QString SeisekiController::matchRangeInfo(std::int64_t first, std::int64_t last) const
{
    // The dates of the first and the last stored match inside the range, read
    // now so that matches committed since the load count; a number without a
    // match of its own (a gap left by a deleted match) takes the nearest
    // match inside the range.
    QList<QVariantList> rows;
    try {
        // A store error gives an empty string, so the info label is cleared rather than left on
        // the previous range.
        rows = m_db.select(u"SELECT 試合日 FROM 試合 WHERE 試合ID BETWEEN "_s + QString::number(first) + u" AND "_s
                           + QString::number(last) + u" AND 試合日 IS NOT NULL ORDER BY 試合ID"_s);
    } catch (const store::Error &) {
        return {};
    }
    // ORDER BY 試合ID makes the first and last rows the lowest and highest IDs with a date in the
    // range.
    if (rows.isEmpty())
        return noMatchesText();
    const auto date = [](const QVariantList &row) { return text::Format(row.value(0).toDate(), u"Short Date"_s); };
    return date(rows.first()) + u" から "_s + date(rows.last()) + u" まで"_s;
}

void SeisekiController::run()
{
    // The shown option is set before the query opens, so the visible choices follow the option
    // even when the query then fails.
    m_shownOption = m_option;
    if (m_option == 1)
        settleSeason();
    if (m_option == 2) {
        settleMatchRange();
        m_info = matchRangeInfo(m_match[0].value, m_match[1].value);
    }
    m_gridShown = true;
    // A query that cannot be opened leaves the rows as they were.
    try {
        auto rows = std::make_unique<store::Recordset>(m_db, selectedQuery(), store::RecordsetType::Snapshot);
        rows->eof(); // opens the query, so that a failure shows here
        // The old rows are held until the end of the block, so the callback below runs with the
        // new rows in place while the old recordset still exists.
        std::unique_ptr<store::Recordset> old = std::move(m_rows);
        m_rows = std::move(rows);
        m_lastRunFailed = false;
        if (m_rowsReplaced)
            m_rowsReplaced();
    } catch (const store::Error &) {
        m_lastRunFailed = true;
    }
}

void SeisekiController::activate()
{
    const int when = settingInt(m_store, u"seiseki_when"_s, 0);
    // A stored option outside 0..2 is ignored, and an equal one skips clickOption(), so activating
    // does not run the query again for an unchanged option.
    if (when >= 0 && when <= 2 && when != m_option)
        clickOption(when);
    const bool ticked = settingInt(m_store, u"seiseki_srs"_s, 0) == 1;
    if (ticked != m_alwaysShow)
        setAlwaysShow(ticked);
    // Bounds missing from the store read as 1.
    applyRanges(settingInt(m_store, u"srs_min"_s, 1), settingInt(m_store, u"srs_max"_s, 1),
                settingInt(m_store, u"siai_min"_s, 1), settingInt(m_store, u"siai_max"_s, 1));
}

void SeisekiController::applyRanges(int srsMin, int srsMax, std::int32_t siaiMin, std::int32_t siaiMax)
{
    // A new range pulls a position outside it to its nearer end, as a change.
    m_season.min = srsMin;
    m_season.max = srsMax;
    // Setting the current position again makes clampTo() pull it inside the new bounds, and it
    // counts as a change that runs the query while alwaysShow is ticked.
    setSeason(m_season.value);
    for (int i = 0; i < 2; ++i) {
        m_match[i].min = siaiMin;
        m_match[i].max = siaiMax;
    }
    // The start is set before the end, so matchChanged() can raise the end to the start that was
    // just settled.
    for (int i = 0; i < 2; ++i)
        setMatch(i, m_match[i].value);
}

void SeisekiController::deactivate()
{
    // Both are stored as text, the tick as "1" or "0", which is the form activate() compares
    // against.
    m_store.set(kSetting, u"seiseki_srs"_s, m_alwaysShow ? u"1"_s : u"0"_s);
    m_store.set(kSetting, u"seiseki_when"_s, QString::number(m_option));
}

QString SeisekiController::printHeader()
{
    return u"ｼｰｽﾞﾝ　 選手名   Game 優Ｐ  上位 上位率 合計点 平均点 ST  STAve SP○ SP× ＳＰ率"_s;
}

store::JetSql SeisekiController::printQuery(int mode) const
{
    switch (mode) {
    case 1:
        // The season printout reads the saved query シーズン成績２ rather than the screen's
        // seasonQuery().
        return store::JetSql(
            u"SELECT * FROM シーズン成績２ WHERE シーズンID="_s + QString::number(numberOf(m_seasonText)));
    case 2:
        return matchQuery(numberOf(m_matchText[0]), numberOf(m_matchText[1]));
    default:
        return allTimeQuery();
    }
}

stats::PrintDocument SeisekiController::printDocument() const
{
    // The printout follows the shared Seiseki_mode, which setModeForHtml() can change without
    // moving the screen's option, so it may differ from the range in the grid.
    const int mode = std::clamp<int>(m_views.Seiseki_mode, 0, 2);
    // A query that cannot be read throws here, before any page is laid out.
    store::Recordset rs(m_db, printQuery(mode), store::RecordsetType::Snapshot);
    const QString rule(85, u'-');

    stats::PrintDocument doc(u"統計成績"_s);
    doc.setZoom(80);
    doc.printAt(5, printHeader());
    doc.endLine();
    doc.printAt(1, rule);
    doc.endLine();
    struct Field
    {
        int column;
        const char16_t *name;
        const char16_t *number;
        const char16_t *field;
    };
    // Each entry holds a print column, a field of the query, its number format and its field
    // format; every row prints them in this order after the name.
    static constexpr Field fields[] = {
        { 23, u"ゲーム", u"###0", u"@@@@" },
        { 28, u"優Ｐ計", u"####0", u"@@@@@" },
        { 34, u"上位", u"####0", u"@@@@@" },
        { 40, u"上位率", u"####0.0%", u"@@@@@@@" },
        { 48, u"合計点", u"######0", u"@@@@@@" },
        { 55, u"平均点", u"###00.0", u"@@@@@@@" },
        { 63, u"ST", u"###0", u"@@@@" },
        { 68, u"ST平均", u"###0.00", u"@@@@@@" },
        { 74, u"スペア", u"####0", u"@@@@@" },
        { 80, u"ｽﾍﾟｱﾐｽ", u"####0", u"@@@@@" },
        { 86, u"スペア率", u"###0.0%", u"@@@@@@@@" },
    };
    while (!rs.eof()) {
        // The first column labels the row: the season ID in mode 1, blanks for a match range and
        // 通算 for all time.
        switch (mode) {
        case 1:
            doc.printAt(5, rs.value(u"シーズンID"_s), u"####"_s, u"@@@@@"_s);
            break;
        case 2:
            doc.printAt(5, u"     "_s);
            break;
        default:
            doc.printAt(5, u"通算"_s);
            break;
        }
        doc.print(text::Format(rs.value(u"選手名"_s), u"@@@@@@"_s));
        for (const Field &f : fields) {
            doc.printAt(f.column, rs.value(QString::fromUtf16(f.name)), QString::fromUtf16(f.number),
                        QString::fromUtf16(f.field));
        }
        doc.endLine();
        rs.moveNext();
    }
    doc.printAt(1, rule);
    doc.endLine();
    return doc;
}

std::optional<int> SeisekiController::gridRows(int formHeightTwips)
{
    if (formHeightTwips <= 2050)
        return std::nullopt;
    // A screen of 3000 twips gives floor(1500 / 269.8583) = floor(5.56) = 5 rows.
    return int(std::floor((formHeightTwips - 1500) / kRowTwips));
}

} // namespace views
