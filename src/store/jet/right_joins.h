#pragma once

#include "store/jet/lexer.h"

#include <QStringList>

namespace store::jet {

// SQLite runs `A RIGHT JOIN B ON c` by scanning B whole, so a criterion on B
// cannot use an index; `B LEFT JOIN A ON c` gives the same rows and lets it.
// Every RIGHT JOIN of a FROM clause made of tables, aliased subqueries and
// parenthesised joins is turned round that way (a chain of joins that stands
// on the left is put in parentheses). A SELECT * over such a clause lists
// the sources as table.* in their written order, so its columns keep their
// order. A clause of another shape (a comma list, CROSS or FULL joins) is
// left as written.
class RightJoins : private TokenCursor
{
public:
    explicit RightJoins(const QString &jet) : TokenCursor(jet) {}

    // The text with its RIGHT JOINs turned round; empty when there was none.
    QString run();

private:
    struct Node
    {
        QString text;
        QStringList sources; // names that qualify each source's columns, in written order
        bool single = true;  // one table, subquery or parenthesised join
        bool swapped = false;
        bool unnamed = false; // a subquery without an alias
    };

    static void add(QString &out, const QString &text, bool space);
    // Tokens [a, b) as written, each SELECT in them rewritten.
    QString range(qsizetype a, qsizetype b);
    bool clauseEnd(qsizetype p) const;
    qsizetype select(qsizetype s, qsizetype b, QString &out);
    bool joinStart(qsizetype p) const;
    bool primary(qsizetype &p, qsizetype b, Node &n);
    bool join(qsizetype a, qsizetype b, Node &out);

    bool m_changed = false;
};

} // namespace store::jet
