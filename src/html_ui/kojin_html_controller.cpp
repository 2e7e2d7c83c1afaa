/*
 * Holds the state of the personal results writer: two table switches, a season range bounded by
 * the program's srs_min..srs_max, and the chosen player, and turns them into an
 * html::KojinRequest. load reads the switches and the range from section setting, clamps the
 * range, and may move it onto the player's own seasons found in the database; setPlayer repeats
 * that fitting for a new player. Each change of player refreshes the header, title and file name
 * in the shared WriterController. unload stores the switches and the range; write first checks
 * refusal, then hands page generation to the WriterController.
 */
#include "html_ui/kojin_html_controller.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "html_ui/writer_controller.h"
#include "platform/desktop.h"
#include "store/database.h"
#include "store/error.h"

#include <QVariant>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace html_ui {

namespace {

const QString kSetting = u"setting"_s;

// A missing or non-numeric value gives 1; for example, " 7 " gives 7 after trimming, and "x" gives
// 1.
int storedNumber(const config::SettingsStore &store, const QString &key)
{
    bool ok = false;
    const int n = store.get(kSetting, key, u"1"_s).trimmed().toInt(&ok);
    return ok ? n : 1;
}

// Only the text "1" counts as on, and a missing key defaults to on.
bool storedBox(const config::SettingsStore &store, const QString &key)
{
    return store.get(kSetting, key, u"1"_s).trimmed() == u"1"_s;
}

} // namespace

KojinHtmlController::KojinHtmlController(store::Database &db, config::SettingsStore &store,
                                         config::Settings &settings, platform::Desktop &desktop,
                                         WriterController &writer)
    : m_db(db), m_store(store), m_settings(settings), m_desktop(desktop), m_writer(writer)
{
}

QString KojinHtmlController::noTableText()
{
    return u"少なくともシーズン成績か通算成績のどちらか一方は、チェックを入れてください。"_s;
}

QString KojinHtmlController::noPlayerText()
{
    return u"選手を選んでください"_s;
}

void KojinHtmlController::load(std::int64_t playerId, const QString &name)
{
    m_seasons = storedBox(m_store, u"out_k_ssn"_s);
    m_allTime = storedBox(m_store, u"out_k_all"_s);
    // The bars take their stored values one after the other, each with the
    // dragging rule, then the range of the program's seasons.
    m_first = storedNumber(m_store, u"out_k_ssn_s"_s);
    m_last = storedNumber(m_store, u"out_k_ssn_e"_s);
    // The stored first season is pulled down to the stored last before both are clamped; for
    // example, 5 and 3 become 3 and 3.
    m_first = std::min(m_first, m_last);
    // srs_min and srs_max may be stored in either order, and min/max turns them into a valid range
    // for the bars.
    m_min = std::min<int>(m_settings.srs_min, m_settings.srs_max);
    m_max = std::max<int>(m_settings.srs_min, m_settings.srs_max);
    m_first = std::clamp(m_first, m_min, m_max);
    m_last = std::clamp(m_last, m_min, m_max);
    m_playerId = playerId;
    m_playerName = name;
    // The stored range counts only when both keys exist; otherwise the fitting always replaces it
    // with the player's seasons.
    const bool stored = m_store.contains(kSetting, u"out_k_ssn_s"_s) && m_store.contains(kSetting, u"out_k_ssn_e"_s);
    fitRangeToPlayer(!stored);
    applyDefaults();
}

void KojinHtmlController::fitRangeToPlayer(bool always)
{
    // The player's own seasons, so that a range without any of them (the
    // stored one of another player, or none stored) becomes his first to
    // last season and writing at once lists them.
    QList<QVariantList> rows;
    try {
        rows = m_db.select(u"SELECT DISTINCT m.シーズンID FROM データ項目 d JOIN 試合 m ON m.試合ID = d.試合ID "
                           u"WHERE d.選手ID = ? AND m.シーズンID IS NOT NULL ORDER BY m.シーズンID"_s,
                           { QVariant::fromValue<qlonglong>(m_playerId) });
    } catch (const store::Error &) {
        // A database error leaves the range as it was clamped.
        return;
    }
    QList<int> seasons;
    for (const QVariantList &row : rows) {
        const int season = row.value(0).toInt();
        // Seasons outside the bars' range are dropped, so a fitted range always lies within
        // m_min..m_max.
        if (season >= m_min && season <= m_max)
            seasons << season;
    }
    if (seasons.isEmpty())
        return;
    // For example, a range of 3..5 with the seasons {1, 2, 6} holds none of them, so the range
    // becomes 1..6.
    const bool held = std::any_of(seasons.cbegin(), seasons.cend(),
                                  [this](int season) { return season >= m_first && season <= m_last; });
    if (always || !held) {
        m_first = seasons.first();
        m_last = seasons.last();
    }
}

void KojinHtmlController::setPlayer(std::int64_t playerId, const QString &name)
{
    // Reopening for the same player keeps the range and any texts edited on screen, because
    // applyDefaults is skipped.
    if (playerId == m_playerId && name == m_playerName)
        return;
    m_playerId = playerId;
    m_playerName = name;
    fitRangeToPlayer(false);
    applyDefaults();
}

void KojinHtmlController::applyDefaults()
{
    const html::KojinDefaults d = html::kojinDefaults(m_playerName);
    m_writer.texts().header = d.header;
    m_writer.texts().title = d.title;
    m_writer.setFilePath(m_writer.programFile(d.fileName));
}

void KojinHtmlController::unload() const
{
    m_store.set(kSetting, u"out_k_ssn"_s, m_seasons ? u"1"_s : u"0"_s);
    m_store.set(kSetting, u"out_k_ssn_s"_s, QString::number(m_first));
    m_store.set(kSetting, u"out_k_ssn_e"_s, QString::number(m_last));
    m_store.set(kSetting, u"out_k_all"_s, m_allTime ? u"1"_s : u"0"_s);
}

void KojinHtmlController::setFirst(int value)
{
    // Pushing the first bar past the last drags the last bar along; for example, first 7 with last
    // 5 gives 7..7.
    m_first = std::clamp(value, m_min, m_max);
    if (m_first > m_last)
        m_last = m_first;
}

void KojinHtmlController::setLast(int value)
{
    m_last = std::clamp(value, m_min, m_max);
    if (m_last < m_first)
        m_first = m_last;
}

std::optional<QString> KojinHtmlController::refusal() const
{
    if (!m_seasons && !m_allTime)
        return noTableText();
    // A player ID of zero or below means that no player has been chosen.
    if (m_playerId <= 0)
        return noPlayerText();
    return std::nullopt;
}

html::KojinRequest KojinHtmlController::request(const QDateTime &now) const
{
    html::KojinRequest r;
    r.playerId = m_playerId;
    r.seasons = m_seasons;
    r.allTime = m_allTime;
    r.firstSeason = m_first;
    r.lastSeason = m_last;
    r.texts = m_writer.texts();
    r.now = now;
    return r;
}

bool KojinHtmlController::write(const std::function<void(bool)> &busy)
{
    if (const std::optional<QString> message = refusal()) {
        m_desktop.message(*message);
        return false;
    }
    const html::KojinRequest r = request(QDateTime::currentDateTime());
    // r is copied into the callback, so the page is built from the state at the moment of the
    // click.
    return m_writer.write([this, r] { return html::writeKojin(m_db, m_settings, r); }, busy);
}

} // namespace html_ui
