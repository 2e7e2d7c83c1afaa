#pragma once

#include "config/game_list.h"
#include "html/sokuho_writer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace config {
struct Settings;
}

namespace html {

// One score card page: the games of the caller's list (or its current game
// alone) as the caller shows them, and the texts.
struct ScoreCardRequest {
    config::CardList cards;
    PageTexts texts;
    QDateTime now;  // the date and time written on the page's second line
};

// The caption and the texts the screen proposes when a caller opened it
// (the file p_score.htm in the program folder).
QString scoreCardCaption(bool fromCaller);
QString scoreCardHeader();
QString scoreCardTitle();
QString scoreCardFileName();
// The text of card_caller for each caller ("" for none), and back.
QString cardCallerText(config::CardCaller caller);
config::CardCaller cardCallerOf(const QString &text);

// The score card page's bytes (CP932, CR LF), colours and marks from
// settings: one card per game, titled as its caller titles it; without a
// caller no card.
QByteArray writeScoreCards(const config::Settings &settings, const ScoreCardRequest &request);

} // namespace html
