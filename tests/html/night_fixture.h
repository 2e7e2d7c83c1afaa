#pragma once

#include "config/settings.h"
#include "html/sokuho_writer.h"
#include "support/temp_database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace htmltest {

// A small league whose second night of season 2 (試合ID 3) is the night of
// the golden flash report: 山田太郎 (two games, one with every kind of mark),
// "A&B" (one game, handicap 10), 佐藤 in the matches before and after it.
void buildLeague(store::Database &db);

// The night's result text file SD-2-2.txt (placings, then the records
// heading and one record) written into dir; returns its path.
QString writeNightResultFile(const QString &dir);

// Writes lines as a Shift_JIS text file with CR LF line ends.
void writeCp932Lines(const QString &path, const QStringList &lines);

// Eight colours that differ, so that a role taken for another shows.
config::Settings colouredSettings();

// The request of the golden page: every section, the texts of a confirmed
// night, a two-line message, the time 2024-04-08 21:30:05.
html::SokuhoRequest nightRequest(const QString &resultFile);

// The lines of a page (CP932 bytes split at CR LF).
QList<QByteArray> pageLines(const QByteArray &page);
// A page's text decoded from CP932.
QString pageText(const QByteArray &page);

} // namespace htmltest
