/*
 * Reads a whole SQLite database file into memory and walks its format by hand. It can find the
 * pages reached from given b-tree roots or from the free list, gather a cell's payload across its
 * overflow chain, and decode a record payload into values. load must succeed first, since the
 * other methods rely on the bytes, page size and usable size it sets.
 */
#include "store/page_file.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace store::raw {

bool PageFile::load()
{
    // The first call's result is kept; m_loaded is set before reading, so a failed load is not
    // retried.
    if (m_loaded)
        return m_ok;
    m_loaded = true;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    m_bytes = f.readAll();
    if (m_bytes.size() < 100)
        return false;
    const auto *h = reinterpret_cast<const uchar *>(m_bytes.constData());
    // Header offset 16 holds the page size big-endian, and the pair 0x00 0x01 means 65536.
    m_pageSize = h[16] == 0 && h[17] == 1 ? 65536 : qFromBigEndian<quint16>(h + 16);
    if (m_pageSize < 512 || (m_pageSize & (m_pageSize - 1)) != 0 || h[56 + 3] > 1)
        return false; // a text encoding other than UTF-8 is not read here
    // Offset 20 gives the bytes reserved at the end of each page, which cells never use.
    m_usable = m_pageSize - h[20];
    m_ok = m_usable >= 480;
    return m_ok;
}

std::unordered_set<qint64> PageFile::taken(const QList<qint64> &roots) const
{
    std::unordered_set<qint64> seen;
    const qint64 pages = m_bytes.size() / m_pageSize;
    std::vector<qint64> todo(roots.cbegin(), roots.cend());
    while (!todo.empty()) {
        const qint64 page = todo.back();
        todo.pop_back();
        // Page numbers start at 1; out-of-range pages and pages already seen are skipped, so
        // cycles in a damaged file end. Leaves are recorded here even though nothing below them is
        // followed.
        if (page < 1 || page > pages || !seen.insert(page).second)
            continue;
        const qint64 start = (page - 1) * m_pageSize;
        const qint64 head = start + (page == 1 ? 100 : 0);
        const uchar type = byte(head);
        if (type != 0x05 && type != 0x02)
            continue; // a leaf, or no b-tree page at all
        const int cells = int(u16(head + 3));
        for (int i = 0; i < cells; ++i)
            todo.push_back(u32(start + u16(head + 12 + 2 * i)));
        todo.push_back(u32(head + 8));
    }
    // The free list: trunk pages, each naming its leaves.
    qint64 trunk = u32(32);
    int hops = 0;
    while (trunk >= 1 && trunk <= pages && ++hops <= pages && seen.insert(trunk).second) {
        const qint64 start = (trunk - 1) * m_pageSize;
        // A trunk holds the next trunk at 0, its leaf count at 4 and the leaf numbers from 8; the
        // count is capped so a damaged value cannot read past the usable area.
        const qint64 count = std::min<qint64>(u32(start + 4), (m_usable - 8) / 4);
        for (qint64 i = 0; i < count; ++i)
            seen.insert(u32(start + 8 + 4 * i));
        trunk = u32(start);
    }
    return seen;
}

bool PageFile::decode(const QByteArray &record, QVariantList &values)
{
    values.clear();
    const auto *d = reinterpret_cast<const uchar *>(record.constData());
    const qint64 n = record.size();
    qint64 at = 0, headerSize = 0;
    if (!varintIn(d, n, at, headerSize) || headerSize > n || headerSize < at)
        return false;
    qint64 body = headerSize;
    while (at < headerSize) {
        qint64 type = 0;
        if (!varintIn(d, headerSize, at, type))
            return false;
        qint64 size = 0;
        switch (type) {
        case 0: values << QVariant(); continue;
        case 8: values << QVariant(qint64(0)); continue;
        case 9: values << QVariant(qint64(1)); continue;
        case 1: size = 1; break;
        case 2: size = 2; break;
        case 3: size = 3; break;
        case 4: size = 4; break;
        case 5: size = 6; break;
        case 6: case 7: size = 8; break;
        default:
            // Types 10 and 11 are invalid; from 12 up, even types are blobs and odd types are
            // texts of (type - 12) / 2 bytes, e.g. 19 is a 3-byte text.
            if (type < 12)
                return false;
            size = (type - 12) / 2;
        }
        if (body + size > n)
            return false;
        if (type <= 6) {
            // Integers are big-endian two's complement: v starts with all bits set when the top
            // bit is set, so the single byte 0xFF gives -1.
            qint64 v = (d[body] & 0x80) ? -1 : 0;
            for (qint64 i = 0; i < size; ++i)
                v = qint64((quint64(v) << 8) | d[body + i]);
            values << QVariant(v);
        } else if (type == 7) {
            quint64 bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | d[body + i];
            double x;
            std::memcpy(&x, &bits, sizeof x);
            values << QVariant(x);
        } else if (type % 2 == 0) {
            values << QVariant(QByteArray(record.constData() + body, int(size)));
        } else {
            values << QVariant(QString::fromUtf8(record.constData() + body, int(size)));
        }
        body += size;
    }
    return true;
}

bool PageFile::varintIn(const uchar *d, qint64 end, qint64 &at, qint64 &value)
{
    quint64 v = 0;
    // A varint has at most nine bytes: each of the first eight adds seven bits while its high bit
    // is set, and a ninth adds all eight, e.g. 0x81 0x00 gives 128.
    for (int i = 0; i < 9; ++i) {
        if (at >= end)
            return false;
        const uchar b = d[at++];
        if (i == 8) {
            v = (v << 8) | b;
            break;
        }
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80))
            break;
    }
    value = qint64(v);
    return true;
}

bool PageFile::varint(qint64 &at, qint64 &value) const
{
    return varintIn(reinterpret_cast<const uchar *>(m_bytes.constData()), m_bytes.size(), at, value);
}

bool PageFile::payloadOf(qint64 at, qint64 length, qint64 pageStart, QByteArray &out) const
{
    const qint64 u = m_usable;
    const qint64 x = u - 35;
    qint64 local = length;
    if (length > x) {
        // With a usable size of 4096, M is 489; a 5000-byte payload gives K = 908, so 908 bytes
        // stay on the page and 4092 bytes fill exactly one overflow page.
        const qint64 m = ((u - 12) * 32 / 255) - 23;
        const qint64 k = m + ((length - m) % (u - 4));
        local = k <= x ? k : m;
    }
    if (at + local > pageStart + m_usable)
        return false;
    out = m_bytes.mid(at, local);
    if (local == length)
        return true;
    qint64 next = u32(at + local);
    const qint64 pages = m_bytes.size() / m_pageSize;
    int hops = 0;
    // Each overflow page begins with the next page number, then holds up to usable - 4 bytes; hops
    // stops a cyclic chain.
    while (out.size() < length) {
        if (next < 1 || next > pages || ++hops > pages)
            return false;
        const qint64 start = (next - 1) * m_pageSize;
        const qint64 take = std::min<qint64>(u - 4, length - out.size());
        out += m_bytes.mid(start + 4, take);
        next = u32(start);
    }
    return true;
}

} // namespace store::raw
