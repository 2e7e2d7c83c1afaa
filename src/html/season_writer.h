#pragma once

#include "html/sokuho_writer.h"
#include "store/jet_sql.h"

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

// The range of the season statistics a season results page is written for.
struct SeasonSelection {
    enum Mode { AllTime = 0, Season = 1, Matches = 2 };
    int mode = AllTime;
    std::int64_t seasonId = 0;    // Season: Txt_SRS(0)
    std::int64_t firstMatch = 0;  // Matches: txt_siai(0), a 試合ID
    std::int64_t lastMatch = 0;   // Matches: txt_siai(1)
    QString description;          // Matches: the range label ("<date> から <date> まで")

    bool operator==(const SeasonSelection &) const = default;
};

// What a range proposes: the file name (in the program folder), the TITLE
// and the heading. All time: all.htm, "All series", "通算成績"; one season
// S: season.htm, "<S>th series", "第<S>期のシリーズ成績"; a range of
// matches: select.htm, "Select DATA" and the range's description.
struct SeasonDefaults {
    QString fileName;
    QString header;
    QString title;
};
SeasonDefaults seasonDefaults(const SeasonSelection &selection);

// The rows of a range in the page's order (Jet dialect).
store::JetSql seasonResultsSql(const SeasonSelection &selection);

// The description of a range of matches as the season statistics show it:
// the dates of the two matches (Short Date; empty for a match that does not
// exist) with " から " between them and " まで" after them. Throws
// html::WriteError when table 試合 cannot be read.
QString matchRangeDescription(store::Database &db, std::int64_t firstMatch, std::int64_t lastMatch);

struct SeasonRequest {
    SeasonSelection selection;
    PageTexts texts;
    QDateTime now;  // the date and time written on the page's second line
};

// The season results page's bytes (CP932, CR LF), colours from settings:
// one row per player of the range, then the total row. Throws
// html::WriteError when the rows cannot be read or the range has no games
// (the total row would divide by zero).
QByteArray writeSeasonResults(store::Database &db, const config::Settings &settings, const SeasonRequest &request);

} // namespace html
