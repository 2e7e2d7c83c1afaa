#pragma once

#include "html/kojin_writer.h"
#include "html/season_writer.h"
#include "support/temp_database.h"

namespace htmltest {

// Five seasons of a small club, for the season and personal pages:
//   試合ID 1 season 1, 2 season 2, 3 and 4 season 3, 5 season 4, 6 season 5
//   (match dates 2020-04-06, 2021-04-05, 2022-04-04, 2022-04-11,
//   2023-04-03, 2024-04-01).
//   1 山田太郎 plays every season (season 3: 6 games, 3 top finishes, 7
//     spares and 3 misses; season 5: two 300 games);
//   2 "A&B" and 3 長谷川左衛門之介様 (a name of nine characters) play season 3
//   only, so season 3 has 12 games and 5 top finishes; 4 佐藤 plays season 1
//   only.
void buildSeasonLeague(store::Database &db);

// The personal page request of a player (texts as the screen proposes
// them for the name, a one-line description, time 2024-05-06 22:15:30).
html::KojinRequest kojinRequest(std::int64_t playerId, const QString &name, int first, int last);

// The season page request of a selection (the texts the range proposes, a
// one-line description, time 2024-05-06 22:15:30).
html::SeasonRequest seasonRequest(const html::SeasonSelection &selection);

} // namespace htmltest

namespace htmltest {

// A hand-written page of tests/html/golden.
QByteArray goldenPage(const QString &name);

// Compares two pages line by line (each with its CR LF), the date line
// excepted, so that a difference names its line; then the bytes.
void expectSamePage(const QByteArray &expected, const QByteArray &actual);

} // namespace htmltest
