#pragma once

#include "store/database.h"
#include "support/builders.h"

#include <QDate>

namespace views_test {

// A small league: three players, two seasons, three matches.
//   season 1: match 1 (2024-04-01), match 2 (2024-05-01); season 2: match 3 (2024-06-01)
// Player 3 (鈴木) never makes or misses a spare. Win points give a different
// order in each range: all time 佐藤, 山田, 鈴木; season 1 山田, 佐藤, 鈴木;
// season 2 佐藤, 鈴木, 山田; match 2 alone 山田, 鈴木, 佐藤.
inline void addLeague(store::Database &db)
{
    support::addPlayer(db, 1, QStringLiteral("山田"));
    support::addPlayer(db, 2, QStringLiteral("佐藤"));
    support::addPlayer(db, 3, QStringLiteral("鈴木"));
    support::addSeason(db, QStringLiteral("春"));
    support::addSeason(db, QStringLiteral("夏"));
    for (int id = 1; id <= 3; ++id) {
        support::MatchSpec m;
        m.matchId = id;
        m.seasonId = id < 3 ? 1 : 2;
        m.number = id < 3 ? id : 1;
        m.date = QDate(2024, 3 + id, 1);
        support::addMatch(db, m);
    }
    struct G
    {
        int player, match, game, score, points, upper, strikes, spares, missed;
    };
    static constexpr G games[] = {
        { 1, 1, 1, 180, 3, 1, 4, 3, 1 }, { 1, 1, 2, 150, 1, 0, 2, 4, 2 },
        { 2, 1, 1, 200, 5, 1, 6, 2, 0 }, { 2, 1, 2, 120, 0, 0, 1, 3, 3 },
        { 3, 1, 1, 100, 0, 0, 0, 0, 0 },
        { 1, 2, 1, 210, 5, 1, 7, 2, 0 }, { 2, 2, 1, 140, 1, 0, 2, 3, 2 },
        { 3, 2, 1, 130, 2, 0, 1, 0, 0 },
        { 1, 3, 1, 160, 1, 0, 3, 3, 2 }, { 2, 3, 1, 190, 6, 1, 5, 2, 1 },
        { 3, 3, 1, 170, 3, 1, 2, 0, 0 },
    };
    for (const G &g : games) {
        support::GameSpec spec;
        spec.playerId = g.player;
        spec.matchId = g.match;
        spec.game = g.game;
        spec.score = g.score;
        spec.winPoints = g.points;
        spec.upper = g.upper;
        spec.strikes = g.strikes;
        spec.spares = g.spares;
        spec.missed = g.missed;
        spec.date = QDate(2024, 3 + g.match, 1);
        support::addGame(db, spec);
    }
}

} // namespace views_test
