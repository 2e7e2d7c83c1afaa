#pragma once

#include "html/sokuho_writer.h"

#include <QString>
#include <QVector>

#include <array>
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

// One row of table 試合 as the flash report screen shows it.
struct SokuhoMatch
{
    int matchId = 0;  // 試合ID
    int seasonId = 0; // シーズンID
    int matchNo = 0;  // 試合
    bool operator==(const SokuhoMatch &) const = default;
};

// The rules of the flash report screen without its widgets: the navigation
// over the matches, the confirmation of one match (its result file, the
// default file name and texts), the seven section boxes with the stored
// choice of the placings and records boxes, 前回と同じ, 前回のファイル, and
// writing the report of the confirmed match.
//
// Only the confirmed match is ever written: a navigation that leaves it
// takes the permission to write away until a match is confirmed again (or
// the navigation comes back to the confirmed match, whose file name and
// texts the screen still holds).
class SokuhoController
{
public:
    // The seven boxes by their control index Chk_op(0..6).
    enum Box { Placings = 0, Records = 1, Sheets = 2, Season = 3, AllTime = 4, Cards = 5, Day = 6 };
    static constexpr int kBoxes = 7;
    // The screen order of the boxes, top to bottom.
    static constexpr std::array<int, kBoxes> kBoxOrder { 0, 1, 2, 5, 6, 3, 4 };

    SokuhoController(store::Database &db, config::SettingsStore &store, config::Settings &settings,
                     platform::Desktop &desktop, WriterController &writer);

    static QString boxCaption(int box);
    static QString boxKey(int box);
    // The two lines of the warning of a match without its result file.
    static QString noResultFileText();

    // Opening: the seven boxes from their keys (default "1").
    void load();
    // Closing: the stored choice back into disabled placings and records
    // boxes, then the seven keys written.
    void unload();

    // The matches in 試合ID order, read again at every activation.
    void readMatches();
    const QVector<SokuhoMatch> &matches() const { return m_matches; }
    int position() const { return m_position; }
    // The match the labels show; nullopt when the table is empty.
    std::optional<SokuhoMatch> current() const;

    // cmd_mov(0..5): "|<", "《", "<", ">", "》", ">|".
    void move(int button);
    // Activation: the matches read again and the last one shown.
    void activate();

    // cmd_siaiOK: confirms the match the labels show.
    void confirm();
    const std::optional<SokuhoMatch> &confirmed() const { return m_confirmed; }
    // Whether the confirmed match had a readable result file.
    bool confirmedHasResultFile() const { return m_confirmedHasFile; }
    // Cmd_OK and 出力する: a match confirmed and shown.
    bool writeEnabled() const;

    bool checked(int box) const { return m_checked[static_cast<std::size_t>(box)]; }
    void setChecked(int box, bool on) { m_checked[static_cast<std::size_t>(box)] = on; }
    bool enabled(int box) const;

    // Chk_mes: checked gives the stored message, unchecked an empty one.
    bool sameMessage() const { return m_sameMessage; }
    void setSameMessage(bool on);
    // cmd_mae_file: the stored path of the last report.
    void lastFile();

    // The result text file of a match in the program folder.
    QString resultFilePath(const SokuhoMatch &match) const;
    // The request of the confirmed match with the screen's texts and boxes.
    html::SokuhoRequest request(const QDateTime &now) const;

    // Cmd_OK: the page of the confirmed match written (wait banner through
    // busy); then the path and message stored. False when nothing was
    // written (not confirmed, or a failure already reported).
    bool write(const std::function<void(bool)> &busy = {});

private:
    void restoreStoredChoice();

    store::Database &m_db;
    config::SettingsStore &m_store;
    config::Settings &m_settings;
    platform::Desktop &m_desktop;
    WriterController &m_writer;

    QVector<SokuhoMatch> m_matches;
    int m_position = -1;
    std::optional<SokuhoMatch> m_confirmed;
    bool m_confirmedHasFile = true;
    bool m_recordsDisabled = false; // placings and records disabled
    std::array<bool, kBoxes> m_checked {};
    bool m_sameMessage = false;
};

} // namespace html_ui
