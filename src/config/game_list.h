#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace config {

// The games a scorebook list shows, as its writers (the score sheet page and
// the text file) read them at the moment they write: the choice the list was
// last shown with, not what the season and match boxes show since.
struct ScorebookChoice
{
    std::int64_t playerId = 0;     // Txt_Sensyu: 0 every player
    int mode = 0;                  // Opt_Siai: 0 every match, 1 one season, 2 one match
    std::int64_t seasonId = 0;     // Txt_Siai(0)
    std::int64_t matchId = 0;      // Txt_Siai(1)
    bool personal = false;         // Opt_score(1) "個人"
    QString playerName;            // the chosen player's name
    QString seasonName;            // Lbl_Siai(0)
    QString matchDate;             // Lbl_Siai(1), as shown
    std::int64_t matchSeason = 0;  // Lbl_Siai(2)
    std::int64_t matchNumber = 0;  // Lbl_Siai(3)
};

// Which screen a score card list comes from.
enum class CardCaller { None, Scorebook, Personal };

// One game of a score card list, as texts its caller shows.
struct CardGame
{
    QString name;                   // player name
    QString date;                   // match date as shown
    QString season;                 // scorebook: シーズンID
    QString match;                  // scorebook: 試合
    QString game;                   // game number
    QString winPoints;              // scorebook: 優Ｐ
    QString award;                  // scorebook: 入賞
    QString what;                   // personal records: the caption of Lbl_What
    std::array<QString, 21> marks;  // M11 .. M03 as stored (empty for Null)
    std::array<QString, 10> totals; // S1 .. S10
    QString score;                  // S10
    QString handicapped;            // 競技点
    QString handicap;               // personal records: Txt_score(11) as shown
};

// The games of a score card page, in the caller's order.
struct CardList
{
    CardCaller caller = CardCaller::None;
    QList<CardGame> games;
};

} // namespace config
