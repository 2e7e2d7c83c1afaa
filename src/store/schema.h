#pragma once

#include <QString>
#include <QStringList>

namespace store::schema {

// Stored field names of the game tables, in stored order.
QStringList markFieldNames();  // マーク: ID … M03
QStringList frameFieldNames(); // フレーム: ID … pin03
// The 21 ball suffixes in ball order: 11, 12, 21, … 92, 01, 02, 03.
QStringList ballSuffixes();

// CREATE statements of the eight tables, their indexes and the triggers that
// keep the three game tables together, and of the table of per-match totals
// of the game rows (＿試合別選手集計) with the triggers that keep it, in the
// order they must run.
QStringList tableStatements();
// Statements that work out the per-match totals of every game row again.
QStringList matchTotalsRefill();
// Layout 3: the columns the per-match totals table gained (for a table that
// lacks them), and the triggers and index of the older layout that must go
// before the present ones are made.
QStringList matchTotalsLayout3();
QStringList replacedByLayout3();
// Layout 4: the index of the older layout that the present one replaces, and
// the statements that write SQLite's statistics of the game rows' indexes
// (and, from layout 5, of the matches' index by season and match number;
// from layout 6, of the game rows' indexes by score, strikes and spares).
QStringList replacedByLayout4();
QStringList statisticsStatements();
// Tables whose rows the triggers keep from the game rows (the per-match
// totals): they hold nothing of their own, so a copy of the data leaves them
// out and lets the triggers fill them again.
QStringList keptTableNames();

} // namespace store::schema
