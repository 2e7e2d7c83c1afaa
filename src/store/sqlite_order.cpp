/*
 * Reproduces SQLite's ordering of raw column values so rows can be sorted in memory. compareRaw
 * first ranks values by storage class, then compares them within a class under one of SQLite's
 * three built-in collations. columnCollation reads a table column's declared collation through the
 * SQLite C API. sortTerms parses an ORDER BY text made only of column names, each with an optional
 * ASC or DESC. sortedOrder ties these together: given row-major key values and one SortKey per
 * key, it returns row indexes in sorted order, found by a stable sort that calls compareRaw key by
 * key.
 */
#include "store/sqlite_order.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace store {

int compareRaw(const RawValue &a, const RawValue &b, Collation collation)
{
    // Storage classes rank as SQLite orders them, and any tag other than null, integer, real or
    // text ranks last; so integer 5 sorts before any text however it reads.
    const auto rank = [](char tag) {
        switch (tag) {
        case kNull:
            return 0;
        case kInteger:
        case kReal:
            return 1;
        case kText:
            return 2;
        default:
            return 3;
        }
    };
    const int ra = rank(a.tag), rb = rank(b.tag);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    // Two nulls compare equal.
    if (ra == 0)
        return 0;
    if (ra == 1) {
        // Two integers compare directly without conversion, and the boolean gives 1 or 0 when they
        // are not less.
        if (a.tag == kInteger && b.tag == kInteger)
            return a.integer < b.integer ? -1 : a.integer > b.integer;
        // Exact for every 64-bit integer, as SQLite compares them.
        const long double x = a.tag == kInteger ? (long double)a.integer : (long double)a.real;
        const long double y = b.tag == kInteger ? (long double)b.integer : (long double)b.real;
        // Mixed integer and real: integer 3 against real 2.5 gives x = 3 > y = 2.5, so 1.
        return x < y ? -1 : x > y;
    }
    // Both values are now texts or both blobs; na and nb may be shortened below, so the compare
    // and the tie-break use them, not the sizes.
    qsizetype na = a.size, nb = b.size;
    // RTRIM ignores trailing spaces of text only: "ab  " and "ab" compare equal.
    if (ra == 2 && collation == Collation::Rtrim) {
        while (na > 0 && a.bytes[na - 1] == ' ')
            --na;
        while (nb > 0 && b.bytes[nb - 1] == ' ')
            --nb;
    }
    const qsizetype n = std::min(na, nb);
    int r = 0;
    // NOCASE folds only ASCII A to Z; every other byte, including those of UTF-8 sequences,
    // compares as an unsigned value, as memcmp does.
    if (ra == 2 && collation == Collation::Nocase) {
        for (qsizetype i = 0; i < n && r == 0; ++i) {
            const auto fold = [](char c) {
                return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c);
            };
            r = fold(a.bytes[i]) - fold(b.bytes[i]);
        }
    } else if (n > 0) {
        r = std::memcmp(a.bytes, b.bytes, std::size_t(n));
    }
    // With an equal common prefix the shorter value sorts first, e.g. "ab" before "abc".
    if (r != 0)
        return r < 0 ? -1 : 1;
    return na < nb ? -1 : na > nb;
}

bool columnCollation(sqlite3 *db, const QString &table, const QString &column,
                     Collation *collation)
{
    const char *name = nullptr;
    const QByteArray t = table.toUtf8(), c = column.toUtf8();
    // Fails when the table or column is not found on the connection; *collation is then left as it
    // was.
    if (sqlite3_table_column_metadata(db, nullptr, t.constData(), c.constData(), nullptr, &name,
                                      nullptr, nullptr, nullptr)
            != SQLITE_OK
        || !name)
        return false;
    // Names are matched without regard to case; any other collation returns false and leaves
    // *collation unchanged.
    const QByteArray upper = QByteArray(name).toUpper();
    if (upper == "RTRIM")
        *collation = Collation::Rtrim;
    else if (upper == "NOCASE")
        *collation = Collation::Nocase;
    else if (upper == "BINARY")
        *collation = Collation::Binary;
    else
        return false;
    return true;
}

bool sortTerms(const QString &sql, QList<SortTerm> *terms)
{
    // A term is either a whole double-quoted name ("" standing for one quote) or a bare name that
    // may use non-ASCII letters, then optionally ASC or DESC. The text is split on commas first,
    // so a quoted name containing a comma fails.
    static const QRegularExpression term(
        u"^\\s*(?:\"((?:[^\"]|\"\")+)\"|([A-Za-z_\\x{80}-\\x{10FFFF}][A-Za-z0-9_\\x{80}-\\x{10FFFF}]*))"
        u"(?:\\s+(ASC|DESC))?\\s*$"_s,
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &part : sql.split(u',')) {
        const QRegularExpressionMatch m = term.match(part);
        if (!m.hasMatch())
            return false;
        SortTerm t;
        // Capture 1 is the quoted form: "a""b" becomes a"b.
        t.name = m.hasCaptured(1) ? m.captured(1).replace(u"\"\""_s, u"\""_s) : m.captured(2);
        t.descending = m.captured(3).compare(u"DESC"_s, Qt::CaseInsensitive) == 0;
        *terms << t;
    }
    // terms is appended to, never cleared, and on a failing term it keeps the terms read before
    // it; an empty text splits into one empty part, which fails the match.
    return !terms->isEmpty();
}


std::vector<qsizetype> sortedOrder(const std::vector<RawValue> &values, qsizetype n,
                                   const QList<SortKey> &keys)
{
    const qsizetype width = keys.size();
    std::vector<qsizetype> order(static_cast<std::size_t>(n));
    for (qsizetype r = 0; r < n; ++r)
        order[std::size_t(r)] = r;
    // Row r's key k sits at values[r * width + k]. The first key that differs decides, DESC flips
    // that result, and the stable sort keeps fully equal rows in input order.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        for (qsizetype k = 0; k < width; ++k) {
            const int c = compareRaw(values[std::size_t(a * width + k)],
                                     values[std::size_t(b * width + k)], keys.at(k).collation);
            if (c != 0)
                return keys.at(k).descending ? c > 0 : c < 0;
        }
        return false;
    });
    return order;
}

} // namespace store
