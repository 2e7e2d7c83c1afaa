#pragma once

#include "store/database.h"
#include "support/builders.h"

#include <QDate>

namespace views_test {

// A league for the personal records: players 1 山田, 2 佐藤 (never first),
// 3 鈴木 beside the all-players row 0; matches 1 and 2 of season 1 and match
// 3 of season 2; eleven games with distinct scratch scores, handicapped
// totals, strikes and spares, so every category has one order.
//
//  ID player match game  S10  HCP 競技点 優Ｐ 入賞   当日 ST SP
//   1 山田   1     1    180  12   192    3   １着    1    4  3
//   2 山田   1     2    150  12   162    0   (none)  0    2  4
//   3 佐藤   1     1    200   0   200    5   ２着    1    6  2
//   4 佐藤   1     2    120   0   120    0   (none)  0    1  5
//   5 鈴木   1     1    100  25   125    0   (none)  1    0  0
//   6 山田   2     1    210  12   222    5   １着    1    9  1
//   7 佐藤   2     1    140   0   140    0   ４着    1    3  6
//   8 鈴木   2     1    130  25   155    2   ３着    1    5  7
//   9 山田   3     1    160  12   172    0   (none)  1    8  8
//  10 佐藤   3     1    190   0   190    6   ２着    1    7  9
//  11 鈴木   3     1    170  25   195    3   １着    1   10 10
//
// Placings are stored blank-padded to four characters, as the results
// commit writes them. Game 6 has pins recorded in frame 1: pins 7 and 10
// standing after the first ball, pin 10 after the second.
inline void addKojinLeague(store::Database &db)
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
        int player, match, game, score, hcp, points;
        const char16_t *placing;
        int day, strikes, spares;
    };
    static constexpr G games[] = {
        { 1, 1, 1, 180, 12, 3, u"１着  ", 1, 4, 3 },  { 1, 1, 2, 150, 12, 0, u"    ", 0, 2, 4 },
        { 2, 1, 1, 200, 0, 5, u"２着  ", 1, 6, 2 },   { 2, 1, 2, 120, 0, 0, u"    ", 0, 1, 5 },
        { 3, 1, 1, 100, 25, 0, u"    ", 1, 0, 0 },    { 1, 2, 1, 210, 12, 5, u"１着  ", 1, 9, 1 },
        { 2, 2, 1, 140, 0, 0, u"４着  ", 1, 3, 6 },   { 3, 2, 1, 130, 25, 2, u"３着  ", 1, 5, 7 },
        { 1, 3, 1, 160, 12, 0, u"    ", 1, 8, 8 },    { 2, 3, 1, 190, 0, 6, u"２着  ", 1, 7, 9 },
        { 3, 3, 1, 170, 25, 3, u"１着  ", 1, 10, 10 },
    };
    for (const G &g : games) {
        support::GameSpec spec;
        spec.playerId = g.player;
        spec.matchId = g.match;
        spec.game = g.game;
        spec.score = g.score;
        spec.handicap = g.hcp;
        spec.winPoints = g.points;
        spec.placing = QString::fromUtf16(g.placing);
        spec.dayRank = g.day;
        spec.strikes = g.strikes;
        spec.spares = g.spares;
        spec.date = QDate(2024, 3 + g.match, 1);
        if (g.player == 1 && g.match == 2) {
            spec.codes = { 8, 19 };
            spec.pins = { 576, 512 };
        }
        support::addGame(db, spec);
    }
}

} // namespace views_test
