#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace store {
class Database;
}

// The text file of a scorebook choice's games, without widgets.
namespace stats {

struct GameTextRequest {
    // The choice as the scorebook list shows it (scorebookFilter).
    std::int64_t playerId = 0;
    int mode = 0;
    std::int64_t seasonId = 0;
    std::int64_t matchId = 0;
    bool compact = true;    // Chk_Kani: the compact line, else the detailed one
    bool asStored = false;  // Chk_izon: the marks written as stored
    std::array<QString, 11> spearMarks;  // Spear_mark(1..10), [0] unused
};

// The two characters a stored mark is written as (empty or Null: two
// blanks): " *" strike, " /" spare, "s1".."s8" the split marks, " " and the
// mark for any other; with asStored the mark unchanged.
QString Mark_chenge(const QString &mark, bool asStored, const std::array<QString, 11> &spearMarks);

// The file's text: one line per game in the order of スコアブック, each
// ended by CR LF. Throws store::Error when the games cannot be read.
QString gameText(store::Database &db, const GameTextRequest &request);

// The text in CP932 (a character it cannot hold as "?"), written to path
// through a temporary file that replaces the old one only when complete.
// Throws text::FileError when the file cannot be written.
void writeGameTextFile(const QString &path, const QString &text);

} // namespace stats
