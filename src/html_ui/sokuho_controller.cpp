/*
 * Drives the flash report screen: a cursor over the rows of table 試合, a confirmed match, seven
 * section boxes, and the texts and file path held in the shared WriterController. confirm checks
 * the match's result file; when there is none, it stores the placings and records choice, turns
 * those two boxes off and marks them disabled, and move or unload later restores the stored
 * choice. write does nothing unless the cursor sits on the confirmed match. After a successful
 * write, the path and the description are stored for 前回のファイル and 前回と同じ. The box arrays are indexed
 * by the Box values.
 */
#include "html_ui/sokuho_controller.h"

#include "config/match_globals.h"
#include "config/settings_store.h"
#include "html_ui/writer_controller.h"
#include "platform/desktop.h"
#include "results/result_file.h"
#include "store/database.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace html_ui {

namespace {

const QString kSetting = u"setting"_s;

int intOf(const QVariant &v)
{
    // NULL columns read as 0, so a row without a season still yields a match.
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

SokuhoController::SokuhoController(store::Database &db, config::SettingsStore &store, config::Settings &settings,
                                   platform::Desktop &desktop, WriterController &writer)
    : m_db(db), m_store(store), m_settings(settings), m_desktop(desktop), m_writer(writer)
{
}

QString SokuhoController::boxCaption(int box)
{
    static const QString captions[] = { u"順位発表"_s,   u"達成された記録"_s, u"スコアシート"_s, u"シーズン成績"_s,
                                        u"通算成績"_s,   u"スコアブック"_s,   u"試合成績"_s };
    // box must be 0..6; these tables follow the Box enum values, not the screen order in
    // kBoxOrder.
    return captions[box];
}

QString SokuhoController::boxKey(int box)
{
    static const QString keys[] = { u"out_jun"_s, u"out_kiroku"_s,  u"out_score_s"_s, u"out_ssn"_s,
                                    u"out_all"_s, u"out_score_b"_s, u"out_day"_s };
    return keys[box];
}

QString SokuhoController::noResultFileText()
{
    return u"この試合の速報用データがありません。"_s + u"\r"_s + u"[順位発表]と[達成された記録]は出力できません"_s;
}

void SokuhoController::load()
{
    for (int box = 0; box < kBoxes; ++box)
        setChecked(box, m_store.get(kSetting, boxKey(box), u"1"_s).trimmed() == u"1"_s);
}

void SokuhoController::restoreStoredChoice()
{
    // Unlike load, this treats a missing key as off.
    for (int box : { Placings, Records })
        setChecked(box, m_store.get(kSetting, boxKey(box), u"0"_s).trimmed() == u"1"_s);
}

void SokuhoController::unload()
{
    // Disabled boxes show values that were forced off, so the stored choice is put back first;
    // without this, unload would store those two boxes as off.
    if (m_recordsDisabled) {
        restoreStoredChoice();
        m_recordsDisabled = false;
    }
    for (int box = 0; box < kBoxes; ++box)
        m_store.set(kSetting, boxKey(box), checked(box) ? u"1"_s : u"0"_s);
}

void SokuhoController::readMatches()
{
    m_matches.clear();
    for (const QVariantList &row : m_db.select(u"SELECT 試合ID, シーズンID, 試合 FROM 試合 ORDER BY 試合ID"_s))
        m_matches.append({ intOf(row.value(0)), intOf(row.value(1)), intOf(row.value(2)) });
    // The cursor is kept but pulled back onto the last row if the table shrank; with an empty
    // table it becomes -1, and a first non-empty read starts at row 0.
    m_position = std::min<int>(m_position, int(m_matches.size()) - 1);
    if (m_position < 0 && !m_matches.isEmpty())
        m_position = 0;
}

std::optional<SokuhoMatch> SokuhoController::current() const
{
    if (m_position < 0 || m_position >= m_matches.size())
        return std::nullopt;
    return m_matches[m_position];
}

void SokuhoController::move(int button)
{
    // The placings and records boxes enabled again, from the stored choice.
    m_recordsDisabled = false;
    // Every move starts from the stored choice, so leaving a match that has no result file enables
    // the two boxes again.
    restoreStoredChoice();

    const int last = int(m_matches.size()) - 1;
    if (last < 0) {
        m_position = -1;
        return;
    }
    switch (button) {
    case 0: m_position = 0; break;
    // Moves ten rows back, stopping at the first row; for example, position 4 goes to 0 and
    // position 15 goes to 5.
    case 1: m_position = m_position > 9 ? m_position - 10 : 0; break;
    case 2:
        if (m_position > 0)
            --m_position;
        break;
    case 3:
        if (m_position < last)
            ++m_position;
        break;
    // Moves ten rows forward, stopping at the last row; for example, with 20 matches position 5
    // goes to 15, while position 9 goes to 19 because 9 is not below 20 - 11 = 9.
    case 4: m_position = m_position < int(m_matches.size()) - 11 ? m_position + 10 : last; break;
    case 5: m_position = last; break;
    default: break;
    }

    // Back on a confirmed match without its result file: the two boxes
    // stay off as that confirmation left them (the choice is stored).
    if (m_confirmed && current() == m_confirmed && !m_confirmedHasFile) {
        setChecked(Placings, false);
        setChecked(Records, false);
        m_recordsDisabled = true;
    }
}

void SokuhoController::activate()
{
    readMatches();
    move(5);
}

bool SokuhoController::enabled(int box) const
{
    return !(m_recordsDisabled && (box == Placings || box == Records));
}

QString SokuhoController::resultFilePath(const SokuhoMatch &match) const
{
    config::MatchGlobals globals;
    globals.srs_id = match.seasonId;
    globals.siai_no = static_cast<std::int16_t>(match.matchNo);
    globals.siai_id = match.matchId;
    return results::result_file_path(m_writer.programDir(), globals);
}

void SokuhoController::confirm()
{
    const std::optional<SokuhoMatch> match = current();
    if (!match)
        return;
    const bool readable = html::resultFileReadable(resultFilePath(*match));
    if (!readable) {
        m_desktop.message(noResultFileText(), platform::Buttons::Ok, platform::Icon::Warning);
        // The choice is stored once: a second confirmation while the boxes
        // are off would store them as off.
        if (!m_recordsDisabled) {
            for (int box : { Placings, Records })
                m_store.set(kSetting, boxKey(box), checked(box) ? u"1"_s : u"0"_s);
        }
        setChecked(Placings, false);
        setChecked(Records, false);
        m_recordsDisabled = true;
    }
    // The match is confirmed even when it has no result file, since writeEnabled looks only at the
    // confirmation; the two disabled sections are simply off.
    m_confirmed = match;
    m_confirmedHasFile = readable;

    const html::SokuhoDefaults defaults = html::sokuhoDefaults(m_writer.programDir(), match->seasonId, match->matchNo);
    m_writer.setFilePath(defaults.filePath);
    m_writer.texts().header = defaults.header;
    m_writer.texts().title = defaults.title;
}

bool SokuhoController::writeEnabled() const
{
    return m_confirmed && current() == m_confirmed;
}

void SokuhoController::setSameMessage(bool on)
{
    m_sameMessage = on;
    // Unchecking clears the description rather than restoring what was typed before.
    m_writer.texts().description = on ? m_store.get(kSetting, u"sokuho_mes"_s) : QString();
}

void SokuhoController::lastFile()
{
    m_writer.setFilePath(m_store.get(kSetting, u"sokuho_filename"_s));
}

html::SokuhoRequest SokuhoController::request(const QDateTime &now) const
{
    html::SokuhoRequest r;
    if (m_confirmed) {
        r.seasonId = m_confirmed->seasonId;
        r.matchNo = m_confirmed->matchNo;
        r.matchId = m_confirmed->matchId;
        r.resultFilePath = resultFilePath(*m_confirmed);
    }
    r.texts = m_writer.texts();
    r.sections.placings = checked(Placings);
    r.sections.records = checked(Records);
    r.sections.sheets = checked(Sheets);
    r.sections.cards = checked(Cards);
    r.sections.day = checked(Day);
    r.sections.season = checked(Season);
    r.sections.allTime = checked(AllTime);
    r.now = now;
    return r;
}

bool SokuhoController::write(const std::function<void(bool)> &busy)
{
    if (!writeEnabled())
        return false;
    const html::SokuhoRequest r = request(QDateTime::currentDateTime());
    if (!m_writer.write([this, &r] { return html::writeSokuho(m_db, m_settings, r); }, busy))
        return false;
    // The path and the description are stored only after a successful write, so a failed attempt
    // leaves the previous 前回 values in place.
    m_store.set(kSetting, u"sokuho_filename"_s, m_writer.filePath());
    m_store.set(kSetting, u"sokuho_mes"_s, r.texts.description);
    return true;
}

} // namespace html_ui
