#pragma once

#include <QString>
#include <QStringList>

namespace store {

// CREATE statements of the saved queries (SQLite views, made where missing)
// and of the INSTEAD OF triggers of the ones screens write through.
QStringList savedQueryStatements();

// A saved query that screens write through (its INSERT, UPDATE and DELETE go
// to its tables by triggers): the fields that identify a row, and the table
// whose counter a new row takes with that counter's column.
struct WritableView
{
    QString name;
    QStringList keys;
    QString counterTable;
    QString counterColumn;
};

// The writable saved query of that stored name; null for any other name.
const WritableView *writableView(const QString &name);

} // namespace store
