#pragma once

#include "config/game_list.h"
#include "html/game_tables.h"
#include "html/sokuho_writer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace config {
struct Settings;
}
namespace store {
class Database;
}

namespace html {

// One score sheet page: the games of a scorebook choice, the columns asked
// for, the texts, and the program folder that holds the result text files.
struct ScoreSheetRequest {
    config::ScorebookChoice choice;
    SheetColumns columns;
    PageTexts texts;
    QString programDir;
    QDateTime now;  // the date and time written on the page's second line
};

// The TITLE the screen proposes ("Score Sheet") and the heading of a choice:
// "<name>選手の" for one player's view, "<season name>の" for one season or
// "<match date>の" for one match, then "スコアシート".
QString scoreSheetHeader();
QString scoreSheetFileName();  // score.htm
QString scoreSheetTitle(const config::ScorebookChoice &choice);

// The filter of the choice over the saved query スコアブック (empty: every game).
QString scoreSheetFilter(const config::ScorebookChoice &choice);

// The score sheet page's bytes (CP932, CR LF), colours and marks from
// settings. For one match of every player the achieved records of the
// match's result text file stand below the table; a file that cannot be
// read drops that line. Throws html::WriteError when the games cannot be read.
QByteArray writeScoreSheet(store::Database &db, const config::Settings &settings, const ScoreSheetRequest &request);

} // namespace html
