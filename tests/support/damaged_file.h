#pragma once

#include "store/database.h"

#include <QByteArray>
#include <QString>

namespace support {

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Writes bytes as the whole file.
void writeBytes(const QString &path, const QByteArray &bytes);

// Adds count made-up games (one row in each game table, players 100 and up)
// so that the file spans many pages.
void addFillerGames(store::Database &db, int count);

// Writes random bytes from a fixed seed over `pages` whole pages in the
// middle of the database file at path (closed), as a disk fault would:
// the header page stays, the table and index pages there become garbage.
void damageMiddlePages(const QString &path, int pages = 8);

} // namespace support
