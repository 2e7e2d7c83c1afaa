#pragma once

#include "html/kojin_writer.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace config {
class SettingsStore;
struct Settings;
}
namespace platform {
class Desktop;
}
namespace store {
class Database;
}

namespace html_ui {

class WriterController;

// The rules of the personal results writer without its widgets: the player
// it was opened for, the two tables (Chk_op(0) and Chk_op(1)) and the range
// of seasons (vsc(0), vsc(1)) with their settings, the dragging rule of the
// two bars, the checks before writing and the page.
class KojinHtmlController
{
public:
    KojinHtmlController(store::Database &db, config::SettingsStore &store, config::Settings &settings,
                        platform::Desktop &desktop, WriterController &writer);

    // The messages of the checks before writing.
    static QString noTableText();
    static QString noPlayerText();

    // Opening: the boxes and the bars from their keys, the bars' range the
    // program's seasons (srs_min .. srs_max), the texts and file proposed
    // for the player. When no range is stored, or the stored one holds none
    // of the player's seasons, the bars show his first and last season.
    void load(std::int64_t playerId, const QString &name);
    // Opened again for a player: another player gets his own texts, and his
    // own seasons when the range holds none of them.
    void setPlayer(std::int64_t playerId, const QString &name);
    // Closing: the four keys written.
    void unload() const;

    std::int64_t playerId() const { return m_playerId; }
    const QString &playerName() const { return m_playerName; }

    bool seasons() const { return m_seasons; }
    void setSeasons(bool on) { m_seasons = on; }
    bool allTime() const { return m_allTime; }
    void setAllTime(bool on) { m_allTime = on; }

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    int first() const { return m_first; }
    int last() const { return m_last; }
    // vsc(0) moved: past the last bar, the last bar follows.
    void setFirst(int value);
    // vsc(1) moved: below the first bar, the first bar follows.
    void setLast(int value);

    // The message that stops writing; nullopt when the page may be written.
    std::optional<QString> refusal() const;
    html::KojinRequest request(const QDateTime &now) const;

    // Cmd_OK: the checks (their message shown), then the page written (wait
    // banner through busy). False when nothing was written.
    bool write(const std::function<void(bool)> &busy = {});

private:
    void applyDefaults();
    // The bars set to the player's first and last season (within the bars'
    // range) always, or only when their range holds none of his seasons.
    void fitRangeToPlayer(bool always);

    store::Database &m_db;
    config::SettingsStore &m_store;
    config::Settings &m_settings;
    platform::Desktop &m_desktop;
    WriterController &m_writer;

    std::int64_t m_playerId = 0;
    QString m_playerName;
    bool m_seasons = true;
    bool m_allTime = true;
    int m_min = 1;
    int m_max = 1;
    int m_first = 1;
    int m_last = 1;
};

} // namespace html_ui
