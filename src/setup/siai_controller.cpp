/*
 * Holds the rules of match setup behind the screen: the text of each box, the season and venue
 * recordsets, the proposal of a new match and the checks before the night starts. load resets the
 * night and opens both lists. Moving the season row rereads the season ID and looks up the first
 * free match number, while moving the venue row only rereads its ID and name. Additions run
 * through startAdd and then confirmAdd, with one pending row per list. confirm checks the ID,
 * season, match number, date and venue in that order, stops at the first refusal, and writes the
 * match globals only when every check passes.
 */
#include "setup/siai_controller.h"

#include "config/match_globals.h"
#include "platform/desktop.h"
#include "scoring/night.h"
#include "store/database.h"
#include "store/recordset.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace setup {

namespace {

// Column names read from and written to the season and venue recordsets.
const QString kSeasonId = u"シーズンID"_s;
const QString kSeasonName = u"シーズン名"_s;
const QString kVenueId = u"会場ID"_s;
const QString kVenueName = u"会場名"_s;

QString textOf(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The whole-number part of a box's number.
double wholeOf(const QString &text)
{
    // Goes through val and then floor, so "12.9" gives 12 and "-2.5" gives -3, because floor
    // rounds down rather than toward zero; a text with no leading number gives 0.
    return std::floor(SiaiController::val(text));
}

// Inclusive at both ends, so fits(999, 1, 999) holds.
bool fits(double v, double lo, double hi)
{
    return v >= lo && v <= hi;
}

// Whether a box holds a number and nothing else: digits with an optional
// sign and fraction, blanks around it allowed.
bool isNumber(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    // At most one leading sign is accepted.
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digits = false;
    bool dot = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            digits = true;
        else if (t[i] == u'.' && !dot)
            dot = true;
        else
            return false;
    }
    // A sign or dot alone ("-", ".") has no digit and is refused; "12." and ".5" pass.
    return digits;
}

} // namespace

SiaiController::SiaiController(store::Database &db, platform::Desktop &desktop, config::MatchGlobals &match,
                               scoring::Night &night)
    : m_db(db), m_desktop(desktop), m_match(match), m_night(night)
{
}

SiaiController::~SiaiController() = default;

void SiaiController::load(int maxGame)
{
    // The night is rebuilt before the lists are opened; a row index is 0 only when the query
    // returns a first row, and -1 marks an empty list, so the reads below clear the IDs.
    m_night.recreate(maxGame);
    m_seasons = std::make_unique<store::Recordset>(m_db, store::JetSql(u"シーズン降順"_s));
    m_venues = std::make_unique<store::Recordset>(m_db, store::JetSql(u"会場"_s));
    m_state = State::Idle;
    m_adding[0] = m_adding[1] = false;
    m_focus = Box::None;
    m_seasonRow = m_seasons->hasRow(0) ? 0 : -1;
    m_venueRow = m_venues->hasRow(0) ? 0 : -1;
    // Places the cursor on the first row so that the reads below take their values from it.
    if (m_seasonRow == 0)
        m_seasons->moveFirst();
    if (m_venueRow == 0)
        m_venues->moveFirst();
    readSeasonRow();
    readVenueRow();
    // With no seasons the ID text is empty, wholeOf gives 0, and the lookup runs for season 0.
    findMatchNo();
}

int SiaiController::positionOf(store::Recordset &rs, int row)
{
    // Only the rows up to the chosen one are read; counting them all is left
    // to a row past the end.
    if (!rs.hasRow(0))
        return -1;
    // Clamps the row: a negative row becomes 0, and a row past the end becomes the last one, so
    // row 7 in a five-row list lands on 4.
    if (row < 0)
        row = 0;
    if (!rs.hasRow(row))
        row = rs.recordCount() - 1;
    rs.setAbsolutePosition(row);
    return row;
}

void SiaiController::setSeasonRow(int row)
{
    // An empty list gives -1, and readSeasonRow then clears the season ID.
    m_seasonRow = positionOf(*m_seasons, row);
    readSeasonRow();
    findMatchNo();
}

void SiaiController::setVenueRow(int row)
{
    m_venueRow = positionOf(*m_venues, row);
    readVenueRow();
}

void SiaiController::reloadLists()
{
    m_seasons->requery();
    m_venues->requery();
    // Requeried lists lose their place, so both rows are set again by their old positions and
    // clamped if rows have disappeared.
    setVenueRow(m_venueRow);
    setSeasonRow(m_seasonRow);
}

void SiaiController::readSeasonRow()
{
    // Reads the row under the cursor, so positionOf or moveFirst must have placed the cursor there
    // first.
    m_seasonId = m_seasonRow >= 0 ? textOf(m_seasons->value(kSeasonId)) : QString();
}

void SiaiController::readVenueRow()
{
    if (m_venueRow >= 0) {
        m_venueId = textOf(m_venues->value(kVenueId));
        m_venueName = textOf(m_venues->value(kVenueName));
    } else {
        m_venueId.clear();
        m_venueName.clear();
    }
}

int SiaiController::firstFreeMatchNo(const store::Database &db, qint64 seasonId)
{
    const QList<QVariantList> rows
        = db.select(u"SELECT DISTINCT 試合 FROM 試合 WHERE シーズンID = ? AND 試合 >= 1 ORDER BY 試合"_s, { seasonId });
    // The query returns distinct numbers in ascending order, and the count stops at the first gap:
    // stored 1, 2 and 4 give 3, and no stored match gives 1.
    int n = 1;
    for (const QVariantList &row : rows) {
        if (row.value(0).toLongLong() != n)
            break;
        ++n;
    }
    return n;
}

qint64 SiaiController::largestSiaiId(const store::Database &db)
{
    const QVariant v = db.scalar(u"SELECT MAX(試合ID) FROM 試合"_s);
    // An empty table gives a null MAX, read as 0, so the first match proposed gets ID 1.
    return v.isNull() ? 0 : v.toLongLong();
}

void SiaiController::findMatchNo()
{
    const double season = wholeOf(m_seasonId);
    const int n = firstFreeMatchNo(m_db, qint64(season));
    m_matchNo = QString::number(n);
    // The global is 16-bit, so a free number above 32767 is stored capped while the box keeps the
    // full number.
    m_match.siai_no = std::int16_t(std::min(n, int(std::numeric_limits<std::int16_t>::max())));
}

void SiaiController::newMatch(const QDate &today)
{
    // The ID is always one past the largest stored ID, so gaps are not filled, unlike the match
    // number within a season.
    const qint64 next = largestSiaiId(m_db) + 1;
    m_match.siai_id = std::int32_t(next);
    m_siaiId = QString::number(next);
    m_state = State::NewMatch;
    // The year is padded to four digits and the month and day to two, so month 3 shows as "03".
    m_year = QString::number(today.year()).rightJustified(4, u'0');
    m_month = QString::number(today.month()).rightJustified(2, u'0');
    m_day = QString::number(today.day()).rightJustified(2, u'0');
    m_matchNo = u"1"_s;
    // Back to the newest season on a fresh screen, the current one otherwise;
    // arriving there looks up the match number.
    setSeasonRow(m_seasonRow < 0 ? 0 : m_seasonRow);
}

void SiaiController::scrollMatchNo(int value)
{
    // The value is written without padding; its range is checked only in confirm.
    m_matchNo = QString::number(value);
}

void SiaiController::scrollYear(int value)
{
    m_year = QString::number(value).rightJustified(4, u'0');
}

void SiaiController::scrollMonth(int value)
{
    m_month = QString::number(value).rightJustified(2, u'0');
}

void SiaiController::scrollDay(int value)
{
    m_day = QString::number(value).rightJustified(2, u'0');
}

void SiaiController::startAdd(Addition what)
{
    store::Recordset &rs = what == Addition::Season ? *m_seasons : *m_venues;
    // A second press while adding keeps the pending row.
    if (m_adding[int(what)])
        return;
    // An edit in progress on the list is dropped so that addNew starts from a clean row.
    if (rs.editMode() != store::Recordset::EditMode::None)
        rs.cancelUpdate();
    if (rs.recordCount() > 0) {
        // The row index follows the cursor to the last row, where the new row is entered.
        rs.moveLast();
        (what == Addition::Season ? m_seasonRow : m_venueRow) = rs.absolutePosition();
    }
    rs.addNew();
    m_adding[int(what)] = true;
    m_focus = what == Addition::Season ? Box::AddSeason : Box::AddVenue;
}

bool SiaiController::confirmAdd(Addition what, const QString &name)
{
    // Without a preceding startAdd there is no new row to store.
    if (!m_adding[int(what)])
        return false;
    m_focus = what == Addition::Season ? Box::AddSeason : Box::AddVenue;
    // An empty name keeps the addition open with the focus in its box.
    if (name.isEmpty()) {
        m_desktop.beep();
        return false;
    }
    store::Recordset &rs = what == Addition::Season ? *m_seasons : *m_venues;
    rs.setValue(what == Addition::Season ? kSeasonName : kVenueName, name);
    rs.update();
    // The list is read again after the store, so the selection goes to row 0, which in the season
    // list is the newest.
    rs.requery();
    m_adding[int(what)] = false;
    m_focus = Box::None;
    if (what == Addition::Season)
        setSeasonRow(0);
    else
        setVenueRow(0);
    return true;
}

void SiaiController::refuse(const QString &text, Box focus)
{
    m_desktop.beep();
    m_desktop.message(text, platform::Buttons::Ok);
    m_focus = focus;
}

bool SiaiController::confirm()
{
    m_focus = Box::None;
    // 1-3. The match number over all seasons.
    const double id = wholeOf(m_siaiId);
    // The whole part must lie in 1..INT32_MAX: "0.5" floors to 0 and is refused, while "7.9"
    // passes as 7.
    if (id < 1 || id > double(std::numeric_limits<std::int32_t>::max())) {
        // A value within ±1e15 is written back as a whole number so the box shows what was
        // checked; larger magnitudes keep the typed text.
        if (fits(id, -1e15, 1e15))
            m_siaiId = QString::number(qint64(id));
        refuse(msgSiaiIdBelowOne(), Box::SiaiId);
        return false;
    }
    // On success the box is normalised to the whole number that the later checks and the global
    // use.
    m_siaiId = QString::number(qint64(id));
    // A valid scalar means that a match with this ID is already stored.
    if (m_db.scalar(u"SELECT 1 FROM 試合 WHERE 試合ID = ? LIMIT 1"_s, { qint64(id) }).isValid()) {
        refuse(msgSiaiIdTaken(), Box::SiaiId);
        return false;
    }

    // The season the match belongs to: on a database without seasons there
    // is none to choose, and a night of season 0 would belong to none.
    const double season = wholeOf(m_seasonId);
    // A season ID of 0, or one outside 32-bit range, is refused the same way as an empty list,
    // since srs_id below is 32-bit.
    if (m_seasonRow < 0 || !fits(season, 1, std::numeric_limits<std::int32_t>::max())) {
        refuse(msgNoSeason(), Box::Season);
        return false;
    }

    // 4. The match number within the season: a number, taken whole like the
    // number above so that the check and the stored number agree, in the
    // range of its scroll bar.
    const double no = wholeOf(m_matchNo);
    // isNumber refuses trailing text that val would ignore, such as "12ab"; "12.5" passes and is
    // stored as 12.
    if (!isNumber(m_matchNo) || !fits(no, match_no_min, match_no_max)) {
        refuse(msgMatchNoRange(), Box::MatchNo);
        return false;
    }
    // The match number must be unique within its season, not across all seasons.
    if (m_db.scalar(u"SELECT 1 FROM 試合 WHERE シーズンID = ? AND 試合 = ? LIMIT 1"_s, { qint64(season), qint64(no) })
            .isValid()) {
        refuse(msgMatchNoTaken(), Box::MatchNo);
        return false;
    }

    // 5. The date; a year outside the scroll bar's range is fine when the date exists.
    const double y = wholeOf(m_year);
    const double m = wholeOf(m_month);
    const double d = wholeOf(m_day);
    // fits bounds each part before the int casts; QDate then refuses days the month lacks, such as
    // 31 in month 4, or 29 in month 2 outside leap years.
    if (!fits(y, 1, 9999) || !fits(m, 1, 12) || !fits(d, 1, 31) || !QDate(int(y), int(m), int(d)).isValid()) {
        refuse(msgBadDate(), Box::Month);
        return false;
    }

    // 6. The venue, which every night is played at.
    const double venue = wholeOf(m_venueId);
    // An ID under 1 covers an empty or non-numeric venue ID.
    if (m_venueRow < 0 || venue < 1) {
        refuse(msgNoVenue(), Box::Venue);
        return false;
    }
    // The night keeps its venue in one byte.
    if (venue > std::numeric_limits<std::uint8_t>::max()) {
        refuse(msgVenueIdTooLarge(), Box::Venue);
        return false;
    }

    // The night's identity.
    m_match.siai_id = std::int32_t(id);
    m_match.srs_id = std::int32_t(season);
    m_match.siai_no = std::int16_t(no);
    m_match.siai_yy = std::int16_t(y);
    m_match.siai_mm = std::uint8_t(m);
    m_match.siai_dd = std::uint8_t(d);
    m_match.kaijo_id = std::uint8_t(venue);
    return true;
}

double SiaiController::val(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    // Skips only leading blanks and tabs; any other leading character ends the number at once.
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString num;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        num += text[i++];
    bool dot = false;
    bool digits = false;
    // Reading stops at the first character that is not a digit or the first dot, so " 1.2.3" gives
    // 1.2.
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            num += c;
            digits = true;
        } else if (c == u'.' && !dot) {
            num += c;
            dot = true;
        } else {
            break;
        }
    }
    // A sign or a dot without digits gives 0, so "-x" reads as 0.
    if (!digits)
        return 0;
    return num.toDouble();
}

QString SiaiController::msgSiaiIdBelowOne()
{
    return u"試合番号は１以上の整数を入力してください"_s;
}

QString SiaiController::msgSiaiIdTaken()
{
    return u"試合番号が重複しています"_s;
}

QString SiaiController::msgMatchNoTaken()
{
    return u"シーズン中の試合番号が重複しています"_s;
}

QString SiaiController::msgMatchNoRange()
{
    return u"シーズン中の試合番号は１から９９９までの整数を入力してください"_s;
}

QString SiaiController::msgNoSeason()
{
    return u"シーズンを選んでください。一覧にないときは「シーズン追加」で登録してください"_s;
}

QString SiaiController::msgNoVenue()
{
    return u"会場を選んでください。一覧にないときは「会場追加」で登録してください"_s;
}

QString SiaiController::msgVenueIdTooLarge()
{
    return u"会場IDが２５５より大きい会場は選べません。会場IDが２５５以下の会場を選んでください"_s;
}

QString SiaiController::msgBadDate()
{
    return u"正しい日付を入力してください"_s;
}

} // namespace setup
