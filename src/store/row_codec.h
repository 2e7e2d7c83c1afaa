#pragma once

#include "store/field_value.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <algorithm>

struct sqlite3_stmt;

namespace store {

// Packed row values: per value a tag byte, then an integer as a zigzag
// varint, a real as its 8 bytes, a text (UTF-8) or blob as a varint length
// and its bytes. A row of the whole scorebook takes a few hundred bytes
// instead of dozens of QVariants.
enum : char { kNull = 0, kInteger = 1, kReal = 2, kText = 3, kBlob = 4 };

// The bytes of the row being packed: written through a pointer into a
// buffer kept from row to row, grown before each value as far as it needs.
struct Packer
{
    QByteArray &buffer;
    qsizetype used = 0;

    // Room for n more bytes.
    char *room(qsizetype n)
    {
        if (used + n > buffer.size())
            buffer.resize(std::max(used + n, 2 * buffer.size() + 64));
        return buffer.data() + used;
    }
};

// Appends the value of a column of the statement's current row.
void packColumn(Packer &out, sqlite3_stmt *st, int column);

// Short texts made once per recordset and shared, by their bytes and count.
using InternedTexts = QHash<quint64, QString>;

// The packed value at p as the program reads it (the same as fromStoredValue
// of the value read straight from SQLite); p moves past it.
QVariant unpackValue(const char *&p, FieldKind kind, InternedTexts &interned);

// A stored value as SQLite compares it in ORDER BY, read from a packed row.
struct RawValue
{
    char tag = kNull;
    qint64 integer = 0;
    double real = 0;
    const char *bytes = nullptr;
    qsizetype size = 0;
};

// The packed value at p, its bytes left where they are; p moves past it.
RawValue rawValue(const char *&p);

} // namespace store
