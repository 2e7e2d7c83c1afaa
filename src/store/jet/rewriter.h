#pragma once

#include "store/catalog.h"
#include "store/jet/lexer.h"

#include <QPair>
#include <QSet>
#include <QStringList>

#include <deque>

namespace store::jet {

// A relation a query reads: a table, a view or a derived table.
struct Source
{
    QString name;  // as written in the output (stored spelling or alias)
    QString alias; // folded alias, empty when none
    QString relationKey; // folded relation name
    QStringList columns;
};

// An item of a SELECT list.
struct Item
{
    qsizetype from = 0; // significant positions, expression only
    qsizetype to = 0;
    QString alias;      // as written
    QString aliasKey;   // folded
    qsizetype aliasPos = -1;
    bool rendering = false;
};

// One query level of a statement (a SELECT, a subquery, an UPDATE, ...).
struct Query
{
    Query *parent = nullptr;
    QList<Source> sources;
    QList<Item> items;
    qsizetype selectFrom = -1, selectTo = -1;
    bool otherAggregate = false; // GROUP BY or an aggregate other than First/Last
    bool fragment = false;
    QStringList outputColumns;
};

using Ranges = QList<QPair<qsizetype, qsizetype>>;

// Rewrites a Jet text (without RIGHT JOINs to turn round) for SQLite: each
// significant token gets its output text; the passes are the statement and
// query structure (rewriter.cpp), names (names.cpp) and operators, keywords
// and functions (expressions.cpp).
class Rewriter : private TokenCursor
{
public:
    Rewriter(const QString &jet, const Catalog &catalog, const QStringList &scope);

    QString run();

private:
    QString &out(qsizetype p) { return m_out[index(p)]; }

    // -- statements and queries
    void statement(qsizetype a, qsizetype b);
    Query *newQuery(Query *parent);
    Ranges subqueries(qsizetype a, qsizetype b) const;
    static bool inside(const Ranges &ranges, qsizetype p);
    Query *query(qsizetype a, qsizetype b, Query *parent);

    // -- names
    void resolveRange(Query *q, qsizetype a, qsizetype b, const QSet<qsizetype> &done, const Ranges &subs = {});
    void qualified(Query *q, qsizetype p);
    void bare(Query *q, qsizetype p);
    const Source *sourceFor(const Query *q, const QString &qualifier, bool outer = true) const;
    QString itemColumn(const Query *q, const Item &item, QString *qualifier = nullptr) const;
    void nameResultColumns(const Query *q);
    QStringList outputColumns(const Query *q) const;

    // -- keywords, functions and operators
    static QString defaultText(const Token &t);
    void keyword(qsizetype p);
    void function(Query *q, qsizetype p);
    void concatenation(qsizetype a, qsizetype b, const Ranges &subs);
    bool operandBoundary(qsizetype p) const;
    qsizetype operandStart(qsizetype amp, qsizetype a) const;
    qsizetype operandEnd(qsizetype amp, qsizetype b) const;

    // -- output
    static bool wordish(Kind k);
    QString render(qsizetype from, qsizetype to);
    QString inlined(Query *q, qsizetype itemIndex, qsizetype token);

    const Catalog &m_catalog;
    const QStringList &m_scope;
    QList<QString> m_out;           // per token (blanks included)
    QList<Query *> m_inline;        // per token: the query whose alias it reuses
    QList<qsizetype> m_inlineItem;  // per token: that alias's item
    std::deque<Query> m_queries;
};

} // namespace store::jet
