#pragma once

// The rows a recordset holds, shared by the files that make up Recordset.

#include "store/recordset.h"
#include "store/row_codec.h"
#include "store/quote_name.h"
#include "store/statement.h"
#include "text/name_fold.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace store {

// Columns the recordset's own SQL adds to the source's: the rowid of a table
// source and the source position of a sorted row.
inline const QString kRowidColumn = QStringLiteral("__store_rowid");
inline const QString kPosColumn = QStringLiteral("__store_pos");

struct Recordset::Rows
{
    struct Row
    {
        Bookmark bookmark = 0;
        QVariant rowid;      // rowid of a table source
        QByteArray packed;   // the values as read
        QVariantList values; // the values after an edit (packed is empty then)
    };

    QList<Row> list;
    // The statement reading the rest of the rows; null once all are read.
    std::unique_ptr<Statement> cursor;
    int rowidAt = -1;
    QList<int> fieldAt;
    Bookmark nextBookmark = 1;
    // The last row unpacked, by bookmark.
    Bookmark decodedBookmark = 0;
    QVariantList decoded;
    InternedTexts interned;
    // The row being read, packed before it is copied out at its size.
    QByteArray scratch;

    // The values of row i, unpacked when needed (the last one unpacked is kept).
    const QVariantList &values(qsizetype i, const QList<Column> &columns)
    {
        const Row &row = list.at(i);
        if (row.packed.isEmpty())
            return row.values;
        if (decodedBookmark != row.bookmark) {
            decoded.clear();
            decoded.reserve(columns.size());
            const char *p = row.packed.constData();
            for (const Column &c : columns)
                decoded << unpackValue(p, c.kind, interned);
            decodedBookmark = row.bookmark;
        }
        return decoded;
    }

    void forget(Bookmark b)
    {
        if (decodedBookmark == b)
            decodedBookmark = 0;
    }

    // Row i takes the values of an edit.
    void setValues(qsizetype i, const QVariantList &v)
    {
        Row &row = list[i];
        if (decodedBookmark == row.bookmark)
            decodedBookmark = 0;
        row.packed.clear();
        row.values = v;
    }

    static void readColumns(const Statement &st, QList<Column> *columns, int *rowidAt,
                            QList<int> *fieldAt)
    {
        columns->clear();
        const int n = st.columnCount();
        for (int i = 0; i < n; ++i) {
            const QString name = st.columnName(i);
            if (name == kRowidColumn) {
                *rowidAt = i;
                continue;
            }
            if (name == kPosColumn)
                continue;
            Column c;
            c.name = name;
            c.folded = text::foldName(name);
            c.kind = fieldKindOf(st.columnDeclType(i));
            c.originTable = st.columnTableName(i);
            c.originColumn = st.columnOriginName(i);
            *columns << c;
            *fieldAt << i;
        }
    }
};

} // namespace store
