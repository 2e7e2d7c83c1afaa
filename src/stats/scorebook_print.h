#pragma once

#include "stats/print_document.h"
#include "store/jet_sql.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>

// The scorebook's game list (every stored game, one row per player and
// game, with the marks of every ball) and its printout, without widgets.
namespace stats {

// The list's SQL text (Jet dialect): the games ordered by season, match
// number in the season and game number.
store::JetSql scorebookSql();

// The filter of the list: the player (0: every player) and the match choice
// (0 every match, 1 one season, 2 one match). Empty for every game.
//   player 5, mode 0: "選手ID = 5 "    player 5, mode 2: "選手ID = 5 and 試合ID = 12"
QString scorebookFilter(std::int64_t playerId, int mode, std::int64_t seasonId, std::int64_t matchId);

// The 21 ball fields of the list in order: M11, M12, … M92, M01, M02, M03.
QStringList scorebookMarkFields();

// The printout's header line (printed at column 5) and the width of its rules.
QString scorebookPrintHeader();
inline constexpr int kScorebookRuleWidth = 96;

// The printout of a list, filled game by game: the zoom, the header and a
// rule; one line per game; the closing rule.
class ScorebookPrint
{
public:
    // A field of the game being printed, by its name in the list.
    using Field = std::function<QVariant(const QString &name)>;

    // Starts the printout in doc (zoom 80, header, rule).
    explicit ScorebookPrint(PrintDocument &doc);

    // One line: name, season, match, game, points, placing, score, match
    // points, then the 21 marks three columns apart from column 50.
    void addGame(const Field &field);
    // The closing rule.
    void finish();

private:
    PrintDocument &m_doc;
};

} // namespace stats
