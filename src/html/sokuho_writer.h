#pragma once

#include "store/jet_sql.h"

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

// The three texts of a writer screen: the TITLE element, the H1 heading and
// the free description (for the flash report: the organiser's message).
struct PageTexts {
    QString header;       // Txt_jofo(0)
    QString title;        // Txt_jofo(1)
    QString description;  // Txt_jofo(2)
};

// The seven sections of the flash report, in the order they stand on the page.
struct SokuhoSections {
    bool placings = true;  // Chk_op(0) out_jun
    bool records = true;   // Chk_op(1) out_kiroku
    bool sheets = true;    // Chk_op(2) out_score_s
    bool cards = true;     // Chk_op(5) out_score_b
    bool day = true;       // Chk_op(6) out_day
    bool season = true;    // Chk_op(3) out_ssn
    bool allTime = true;   // Chk_op(4) out_all
};

// One flash report: the match (its シーズンID, its number in the season and
// its 試合ID), the texts, the sections and the match's result text file.
struct SokuhoRequest {
    int seasonId = 0;
    int matchNo = 0;
    int matchId = 0;
    PageTexts texts;
    SokuhoSections sections;
    QString resultFilePath;  // "SD-<season>-<match>.txt" in the program folder
    QDateTime now;           // the date and time written on the page's second line
};

// What confirming a match proposes: the file "news<season>_<match>.htm" in
// the program folder, the header "News<season>-<match>" and the heading
// "第<season>シーズン　第<match>試合のニュースです。".
struct SokuhoDefaults {
    QString filePath;
    QString header;
    QString title;
};
SokuhoDefaults sokuhoDefaults(const QString &programDir, int seasonId, int matchNo);

// Whether the match's result text file exists and its first item can be
// read (an empty file counts as missing): without it the placings and the
// records cannot be written.
bool resultFileReadable(const QString &resultFilePath);

// The flash report's bytes (CP932, CR LF), colours and marks from settings.
// Throws html::WriteError when the database or the result file cannot be read.
QByteArray writeSokuho(store::Database &db, const config::Settings &settings, const SokuhoRequest &request);

// The match's result text file "SD-<season>-<match>.txt" in folder dir.
QString sokuhoResultFile(const QString &dir, int seasonId, int matchNo);

// The flash report's SQL texts (Jet dialect): the game rows of the match,
// and the statistics of the match, of its season up to it and of every
// match up to it.
store::JetSql sokuhoGamesSql(int matchId);
store::JetSql sokuhoMatchStatsSql(int matchId);
store::JetSql sokuhoSeasonStatsSql(const QString &seasonText, int matchNo);
store::JetSql sokuhoAllTimeStatsSql(int matchId);

// The 試合ID of match number matchNo of season seasonId; 0 when there is
// no such match. Throws html::WriteError when table 試合 cannot be read.
int sokuhoMatchId(store::Database &db, int seasonId, int matchNo);

// The heading of the records achieved in a result text file.
QString recordsHeading();

} // namespace html
