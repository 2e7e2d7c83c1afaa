#pragma once

#include <QString>
#include <QVariant>

namespace store {
class Database;
}

// The checks the season, player and handicap grids share: what still refers
// to a row that is to be deleted, and the names that may be stored.
namespace setup::master {

// Stored rows that refer to a player or a season.
struct References
{
    qint64 games = 0;     // データ項目 rows (a player's games)
    qint64 matches = 0;   // 試合 rows (a season's matches, or those a player won)
    qint64 handicaps = 0; // ハンデ rows
};

References playerReferences(const store::Database &db, qint64 playerId);
References seasonReferences(const store::Database &db, qint64 seasonId);
bool playerExists(const store::Database &db, qint64 playerId);
bool seasonExists(const store::Database &db, qint64 seasonId);
// The name of a stored player; empty when there is none.
QString playerName(const store::Database &db, qint64 playerId);

// The message refusing the deletion; empty when nothing refers to the row.
QString playerDeleteRefusal(const References &refs);
QString seasonDeleteRefusal(const References &refs);

// A number with thousands separators: 1234 -> "1,234".
QString grouped(qint64 n);
// A cell value as a whole number: an integer, or a text of one (blanks
// around it allowed). False for anything else, an empty cell included.
bool wholeNumber(const QVariant &value, qint64 *out);

// The player or season name refused: empty (emptyMessage), or holding a
// character Shift_JIS cannot hold (the pages and files could not write it).
// Empty when the name may be stored.
// playerName: the message says the character cannot be in a player name
// (as the participants screen says), otherwise in a season name.
QString nameRefusal(const QVariant &name, const QString &emptyMessage, bool playerName = true);

// 選手ID of the row that stands for all players ("全　員").
constexpr qint64 all_players_id = 0;
QString msgAllPlayersRow(); // 「全　員」は全選手を選ぶための行です。…

} // namespace setup::master
