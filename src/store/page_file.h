#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <unordered_set>

namespace store::raw {

// The pages of a database file read without SQLite, for the rows that the
// table's b-tree no longer leads to (a damaged interior page hides the
// sound leaves under it): every table leaf page of the file is looked at.
class PageFile
{
public:
    explicit PageFile(const QString &path) : m_path(path) {}

    // Reads the file once; false when it cannot be read or its pages are not
    // of a kind read here.
    bool load();

    // The pages that the b-trees of roots lead to (as far as they can be
    // followed) and the pages of the free list.
    std::unordered_set<qint64> taken(const QList<qint64> &roots) const;

    // Calls fn(rowid, payload) for every cell of every table leaf page that
    // is not in skip.
    template <typename Fn>
    void forEachLeafCell(const std::unordered_set<qint64> &skip, Fn fn) const
    {
        const qint64 pages = m_bytes.size() / m_pageSize;
        for (qint64 page = 1; page <= pages; ++page) {
            if (skip.count(page))
                continue;
            const qint64 start = (page - 1) * m_pageSize;
            const qint64 head = start + (page == 1 ? 100 : 0);
            if (byte(head) != 0x0D)
                continue;
            const int cells = int(u16(head + 3));
            for (int i = 0; i < cells; ++i) {
                const qint64 cell = start + u16(head + 8 + 2 * i);
                if (cell < head + 8 || cell >= start + m_usable)
                    break;
                qint64 at = cell;
                qint64 length = 0, rowid = 0;
                if (!varint(at, length) || !varint(at, rowid) || length < 0 || length > (1 << 30))
                    continue;
                QByteArray payload;
                if (payloadOf(at, length, start, payload))
                    fn(rowid, payload);
            }
        }
    }

    // The values of a record, in column order; false when it is malformed.
    static bool decode(const QByteArray &record, QVariantList &values);

private:
    uchar byte(qint64 at) const { return at < m_bytes.size() ? uchar(m_bytes[at]) : 0; }
    quint32 u16(qint64 at) const { return (quint32(byte(at)) << 8) | byte(at + 1); }
    quint32 u32(qint64 at) const { return (u16(at) << 16) | u16(at + 2); }

    static bool varintIn(const uchar *d, qint64 end, qint64 &at, qint64 &value);
    bool varint(qint64 &at, qint64 &value) const;
    // The payload of a cell: its part on the page, then its overflow pages.
    bool payloadOf(qint64 at, qint64 length, qint64 pageStart, QByteArray &out) const;

    QString m_path;
    QByteArray m_bytes;
    qint64 m_pageSize = 0;
    qint64 m_usable = 0;
    bool m_loaded = false;
    bool m_ok = false;
};

} // namespace store::raw
