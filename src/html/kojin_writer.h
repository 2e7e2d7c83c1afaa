#pragma once

#include "html/sokuho_writer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace config {
struct Settings;
}
namespace store {
class Database;
}

namespace html {

// One player's results page: the per-season table over seasons
// firstSeason..lastSeason with its total row, the all-time table, or both.
struct KojinRequest {
    std::int64_t playerId = 0;
    bool seasons = true;   // Chk_op(0) out_k_ssn
    bool allTime = true;   // Chk_op(1) out_k_all
    int firstSeason = 1;   // vsc(0) out_k_ssn_s
    int lastSeason = 1;    // vsc(1) out_k_ssn_e
    PageTexts texts;
    QDateTime now;         // the date and time written on the page's second line
};

// What the screen proposes for a player: the file player.htm (in the
// program folder), the TITLE "Player's" and the heading "<name>選手のシーズン別成績".
struct KojinDefaults {
    QString fileName;
    QString header;
    QString title;
};
KojinDefaults kojinDefaults(const QString &playerName);

// The filter of the per-season rows (Jet dialect):
// "選手ID = <id> and シーズンID ><first - 1> and シーズンID  <<last + 1>".
QString kojinSeasonFilter(std::int64_t playerId, int firstSeason, int lastSeason);

// The personal results page's bytes (CP932, CR LF), colours from settings.
// Values wider than the columns were meant for are written whole. Throws
// html::WriteError when the rows cannot be read, or when neither table is
// asked for.
QByteArray writeKojin(store::Database &db, const config::Settings &settings, const KojinRequest &request);

} // namespace html
