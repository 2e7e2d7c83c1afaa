/*
 * Packs each SQLite column value into a compact tagged byte form and reads it back. A value is a
 * tag byte followed by a zigzag varint for an integer, the 8 bytes of a double for a real, a
 * varint length and the bytes for a text or blob, and nothing for null. unpackValue() makes a
 * QVariant, turning yyyy-MM-dd texts into dates for date or untyped fields and sharing short texts
 * through the interned table; rawValue() gives the tag and a pointer into the packed bytes without
 * copying. Values have no fixed size, so a reader must walk them in the order they were written.
 */
#include "store/row_codec.h"

#include <QDate>

#include <sqlite3.h>

#include <cstring>

namespace store {

namespace {

// Seven bits per byte, lowest first, the high bit marking that more follow: 300 becomes 0xAC 0x02.
char *putVarint(char *out, quint64 v)
{
    while (v >= 0x80) {
        *out++ = char((v & 0x7f) | 0x80);
        v >>= 7;
    }
    *out++ = char(v);
    return out;
}

// 64 bits in 7-bit groups take at most 10 bytes.
constexpr qsizetype kVarintBytes = 10;

// Reads until a byte without the high bit, with no bound, so the bytes must come from putVarint.
quint64 getVarint(const char *&p)
{
    quint64 v = 0;
    int shift = 0;
    for (;;) {
        const auto b = static_cast<unsigned char>(*p++);
        v |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80))
            return v;
        shift += 7;
    }
}

// The date of a text stored as yyyy-MM-dd (ASCII digits); invalid otherwise.
QDate isoDate(const char *p, qsizetype n)
{
    if (n != 10 || p[4] != '-' || p[7] != '-')
        return QDate();
    int parts[3] = {};
    const int from[3] = {0, 5, 8}, to[3] = {4, 7, 10};
    for (int k = 0; k < 3; ++k)
        for (int i = from[k]; i < to[k]; ++i) {
            if (p[i] < '0' || p[i] > '9')
                return QDate();
            parts[k] = parts[k] * 10 + (p[i] - '0');
        }
    // Out-of-range parts, such as month 13, give an invalid date, and the text then stays a text.
    return QDate(parts[0], parts[1], parts[2]);
}

// Short texts (the marks of a game repeat a few dozen spellings) are made
// once per recordset and shared; the key holds the bytes and their count.
constexpr qsizetype kInternBytes = 7;
constexpr qsizetype kInternCount = 4096;

QString shortText(const char *p, qsizetype n, InternedTexts &interned)
{
    // The count sits in the top byte and the bytes fill the low 7, so texts of up to 7 bytes fit
    // and "a" differs from "a" followed by a zero byte.
    quint64 key = quint64(n) << 56;
    for (qsizetype i = 0; i < n; ++i)
        key |= quint64(static_cast<unsigned char>(p[i])) << (8 * i);
    const auto it = interned.constFind(key);
    if (it != interned.cend())
        return it.value();
    QString t = QString::fromUtf8(p, n);
    // The table stops growing at 4096 entries; later texts are converted on every call.
    if (interned.size() < kInternCount)
        interned.insert(key, t);
    return t;
}

} // namespace

// The value is read through sqlite3_column_value once, instead of a call per
// type, length and content that would each look up the column again.
void packColumn(Packer &out, sqlite3_stmt *st, int column)
{
    sqlite3_value *v = sqlite3_column_value(st, column);
    char *p = nullptr;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const qint64 i = sqlite3_value_int64(v);
        // room() is asked for the most bytes the value can take: tag plus a full varint.
        p = out.room(1 + kVarintBytes);
        *p++ = kInteger;
        // Zigzag form keeps small negatives short: -1 becomes 1, 1 becomes 2.
        p = putVarint(p, (quint64(i) << 1) ^ quint64(i >> 63));
        break;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        p = out.room(1 + qsizetype(sizeof d));
        *p++ = kReal;
        std::memcpy(p, &d, sizeof d);
        p += sizeof d;
        break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const bool text = sqlite3_value_type(v) == SQLITE_TEXT;
        // The text is asked for before its length, as SQLite wants.
        const void *bytes = text ? static_cast<const void *>(sqlite3_value_text(v))
                                 : sqlite3_value_blob(v);
        const int n = sqlite3_value_bytes(v);
        p = out.room(1 + kVarintBytes + n);
        *p++ = text ? kText : kBlob;
        p = putVarint(p, quint64(n));
        if (n > 0)
            std::memcpy(p, bytes, std::size_t(n));
        p += n;
        break;
    }
    default:
        p = out.room(1);
        *p++ = kNull;
        break;
    }
    // used is measured from the start of the buffer, so the caller copies exactly the bytes
    // written.
    out.used = p - out.buffer.constData();
}

QVariant unpackValue(const char *&p, FieldKind kind, InternedTexts &interned)
{
    switch (*p++) {
    case kInteger: {
        const quint64 z = getVarint(p);
        // Undoes the zigzag form: 1 gives -1, 2 gives 1.
        return QVariant(qlonglong(qint64(z >> 1) ^ -qint64(z & 1)));
    }
    case kReal: {
        double d = 0;
        std::memcpy(&d, p, sizeof d);
        p += sizeof d;
        return QVariant(d);
    }
    case kText: {
        const auto n = qsizetype(getVarint(p));
        const char *t = p;
        p += n;
        // Only date or untyped fields try the date form; other texts stay texts even when they
        // look like dates.
        if (kind == FieldKind::Date || kind == FieldKind::Any) {
            const QDate d = isoDate(t, n);
            if (d.isValid())
                return QVariant(d);
        }
        if (n > 0 && n <= kInternBytes)
            return QVariant(shortText(t, n, interned));
        return QVariant(QString::fromUtf8(t, n));
    }
    case kBlob: {
        const auto n = qsizetype(getVarint(p));
        const QByteArray b(p, n);
        p += n;
        return QVariant(b);
    }
    default:
        return QVariant();
    }
}

// bytes points into the packed array and is valid only while that array lives unchanged.
RawValue rawValue(const char *&p)
{
    RawValue v;
    v.tag = *p++;
    switch (v.tag) {
    case kInteger: {
        const quint64 z = getVarint(p);
        v.integer = qint64(z >> 1) ^ -qint64(z & 1);
        break;
    }
    case kReal:
        std::memcpy(&v.real, p, sizeof v.real);
        p += sizeof v.real;
        break;
    case kText:
    case kBlob:
        v.size = qsizetype(getVarint(p));
        v.bytes = p;
        p += v.size;
        break;
    default:
        break;
    }
    return v;
}


} // namespace store
