#pragma once

#include "store/row_codec.h"

#include <QList>
#include <QString>

#include <vector>

struct sqlite3;

namespace store {

enum class Collation { Binary, Rtrim, Nocase };

// SQLite's order of two values: Null, then numbers (integers and reals by
// value), then texts by the collation, then blobs byte by byte.
int compareRaw(const RawValue &a, const RawValue &b, Collation collation);

// The collation of a table's column; false when it cannot be read or is none
// of the three SQLite has built in.
bool columnCollation(sqlite3 *db, const QString &table, const QString &column,
                     Collation *collation);

// The terms of a sort text as the rewriting writes it: a column name (double
// quoted or bare), each perhaps followed by ASC or DESC. False for any other
// shape (an expression, a COLLATE clause, a bracketed unknown name).
struct SortTerm
{
    QString name;
    bool descending = false;
};

bool sortTerms(const QString &sql, QList<SortTerm> *terms);

// One key of a sort done here: the field, its direction and collation.
struct SortKey
{
    int column = -1;
    bool descending = false;
    Collation collation = Collation::Binary;
    bool known = true; // the collation of a field that comes from a table
};

// The positions of n rows in sorted order; values holds keys.size() values
// per row, row after row. Rows that sort equal keep their order.
std::vector<qsizetype> sortedOrder(const std::vector<RawValue> &values, qsizetype n,
                                   const QList<SortKey> &keys);

} // namespace store
