/*
 * Rewrites a Jet-dialect SQL text for SQLite token by token: every token's output text starts as
 * its default rendering, passes overwrite or wrap those texts, and render joins them back with the
 * original blanks. run cuts the text at semicolons; statement sends SELECT, INSERT, UPDATE and
 * DELETE to query and treats any other text as a criterion or sort fragment. query splits compound
 * queries, finds clause boundaries, records relations and derived tables as sources, parses the
 * SELECT list into items, resolves names, recurses into subqueries with itself as parent, then
 * rewrites &, names the result columns and records its output columns for an enclosing query.
 * toSqlite runs the right-join pass first and falls back to the given text when that pass returns
 * an empty one.
 */
#include "store/jet/rewriter.h"

#include "store/jet/right_joins.h"
#include "store/jet/spelling.h"
#include "store/jet_sql.h"
#include "text/name_fold.h"

using namespace Qt::StringLiterals;

namespace store::jet {

namespace {

// FIRST and LAST are listed, but query leaves them out when it decides whether another aggregate
// is present.
const QSet<QString> &aggregateNames()
{
    static const QSet<QString> set = {u"COUNT"_s, u"SUM"_s,   u"AVG"_s,    u"MIN"_s, u"MAX"_s, u"FIRST"_s,
                                      u"LAST"_s,  u"STDEV"_s, u"STDEVP"_s, u"VAR"_s, u"VARP"_s};
    return set;
}

} // namespace

// m_out, m_inline and m_inlineItem are indexed by position among all tokens, blanks included; the
// significant positions p used elsewhere are converted with index(p).
Rewriter::Rewriter(const QString &jet, const Catalog &catalog, const QStringList &scope)
    : TokenCursor(jet), m_catalog(catalog), m_scope(scope)
{
    const qsizetype n = tokens().size();
    m_out.resize(n);
    m_inline.fill(nullptr, n);
    m_inlineItem.fill(-1, n);
    for (qsizetype i = 0; i < n; ++i)
        m_out[i] = defaultText(tokens()[i]);
}

QString Rewriter::run()
{
    qsizetype start = 0;
    // The loop reaches size() so that a last statement without a semicolon is handled; the p >
    // start test skips empty pieces such as ";;".
    for (qsizetype p = 0; p <= size(); ++p) {
        if (p == size() || tok(p).text == u";"_s) {
            if (p > start)
                statement(start, p);
            start = p + 1;
        }
    }
    // Rendering covers all tokens, so semicolons and blanks keep their written text.
    return render(0, tokens().size());
}

void Rewriter::statement(qsizetype a, qsizetype b)
{
    if (isKw(a, u"SELECT"_s)) {
        query(a, b, nullptr);
    } else if (isKw(a, u"INSERT"_s)) {
        // INSERT INTO t (...) SELECT ...: the SELECT is a query of its own.
        qsizetype sel = -1;
        // Parenthesised groups are jumped over, so only a SELECT at the statement's own level
        // splits it; in INSERT INTO t (a) SELECT a FROM u the first part resolves t and a, the
        // second is a query of its own.
        for (qsizetype p = a; p < b; ++p) {
            if (isPunct(p, u"("_s) && match(p) > p) {
                p = match(p);
            } else if (isKw(p, u"SELECT"_s)) {
                sel = p;
                break;
            }
        }
        query(a, sel < 0 ? b : sel, nullptr);
        if (sel >= 0)
            query(sel, b, nullptr);
    } else if (isKw(a, u"UPDATE"_s) || isKw(a, u"DELETE"_s)) {
        query(a, b, nullptr);
    } else {
        // A criterion or a sort text.
        Query *q = newQuery(nullptr);
        // A fragment has no relations of its own; bare then falls back to a name that only one
        // column of the database spells that way.
        q->fragment = true;
        const auto subs = subqueries(a, b);
        resolveRange(q, a, b, {}, subs);
        for (const auto &sub : subs)
            query(sub.first + 1, sub.second, q);
        concatenation(a, b, subs);
    }
}

Query *Rewriter::newQuery(Query *parent)
{
    m_queries.emplace_back();
    m_queries.back().parent = parent;
    return &m_queries.back();
}

// Subquery ranges "(SELECT ...)" directly inside [a, b): pairs of the
// opening and closing parenthesis.
Ranges Rewriter::subqueries(qsizetype a, qsizetype b) const
{
    Ranges list;
    for (qsizetype p = a; p < b; ++p) {
        // After a subquery is found its inside is skipped, so nested subqueries are left to the
        // recursive call on it.
        if (isPunct(p, u"("_s) && match(p) > p && isKw(p + 1, u"SELECT"_s)) {
            list.append({p, match(p)});
            p = match(p);
        }
    }
    return list;
}

bool Rewriter::inside(const Ranges &ranges, qsizetype p)
{
    for (const auto &r : ranges) {
        // Bounds are strict: the parentheses themselves are not inside and are still handled at
        // this level.
        if (p > r.first && p < r.second)
            return true;
    }
    return false;
}

Query *Rewriter::query(qsizetype a, qsizetype b, Query *parent)
{
    const auto subs = subqueries(a, b);

    // A compound query: each part resolves its own names.
    for (qsizetype p = a; p < b; ++p) {
        if (inside(subs, p))
            continue;
        // The first set operator outside subqueries splits the range and the right side recurses,
        // so A UNION B UNION C becomes A and (B UNION C); the first part's Query is returned, and
        // its output columns stand for the compound's.
        if (isKw(p, u"UNION"_s) || isKw(p, u"EXCEPT"_s) || isKw(p, u"INTERSECT"_s)) {
            Query *first = query(a, p, parent);
            qsizetype next = p + 1;
            if (isKw(next, u"ALL"_s))
                ++next;
            query(next, b, parent);
            return first;
        }
    }

    Query *q = newQuery(parent);
    QSet<qsizetype> done; // positions already given their output

    // Clause boundaries of this query level.
    qsizetype fromPos = -1;
    // fromEnd stays b when no later clause keyword follows FROM.
    qsizetype fromEnd = b;
    for (qsizetype p = a; p < b; ++p) {
        if (inside(subs, p))
            continue;
        if (fromPos < 0 && isKw(p, u"FROM"_s)) {
            fromPos = p;
        } else if (fromPos >= 0 && fromEnd == b
                   && (isKw(p, u"WHERE"_s) || isKw(p, u"GROUP"_s) || isKw(p, u"HAVING"_s)
                       || isKw(p, u"ORDER"_s) || isKw(p, u"LIMIT"_s))) {
            fromEnd = p;
        }
        // A GROUP or an aggregate other than FIRST and LAST sets otherAggregate, which makes
        // function drop FIRST and LAST instead of wrapping them.
        if (isKw(p, u"GROUP"_s))
            q->otherAggregate = true;
        if (tok(p).kind == Kind::Word && isPunct(p + 1, u"("_s)) {
            const QString f = tok(p).text.toUpper();
            if (f != u"FIRST"_s && f != u"LAST"_s && aggregateNames().contains(f))
                q->otherAggregate = true;
        }
    }

    // DELETE * FROM t: SQLite deletes rows without naming columns.
    if (isKw(a, u"DELETE"_s) && fromPos > a + 1) {
        // Everything between DELETE and FROM, such as "*", is emptied and marked done.
        for (qsizetype p = a + 1; p < fromPos; ++p) {
            out(p).clear();
            done.insert(p);
        }
    }

    // Relations of the statement.
    auto addRelation = [&](qsizetype p) {
        // An unknown relation keeps its written name and has no columns. An alias is taken with or
        // without AS, unless a "(" follows it, and then becomes the source's name.
        const Catalog::Relation *rel = m_catalog.relation(tok(p).value);
        Source s;
        s.name = rel ? rel->name : tok(p).value;
        s.relationKey = text::foldName(s.name);
        if (rel)
            s.columns = rel->columns;
        out(p) = rel ? quoteName(rel->name) : unknownName(tok(p).value);
        done.insert(p);
        qsizetype ap = p + 1;
        if (isKw(ap, u"AS"_s))
            ++ap;
        if (isName(ap) && !isPunct(ap + 1, u"("_s)) {
            s.alias = text::foldName(tok(ap).value);
            s.name = tok(ap).value;
            out(ap) = quoteName(tok(ap).value);
            done.insert(ap);
        }
        q->sources.append(s);
    };
    if ((isKw(a, u"UPDATE"_s)) && isName(a + 1))
        addRelation(a + 1);
    if (isKw(a, u"INSERT"_s) && isKw(a + 1, u"INTO"_s) && isName(a + 2))
        addRelation(a + 2);
    if (fromPos >= 0) {
        // A relation stands after FROM, JOIN, a comma of the table list or
        // the opening parenthesis of a nested join; names in ON clauses
        // are columns.
        QList<qsizetype> open;
        QSet<qsizetype> joinGroups;
        // True after FROM or JOIN, after a "(" that itself stands where a relation may, and after
        // a comma outside parentheses or directly inside such a join group; in FROM a, b both a
        // and b qualify.
        auto relationPosition = [&](qsizetype p) {
            const qsizetype prev = p - 1;
            if (prev == fromPos || isKw(prev, u"JOIN"_s))
                return true;
            if (isPunct(prev, u"("_s))
                return joinGroups.contains(prev);
            if (isPunct(prev, u","_s))
                return open.isEmpty() || joinGroups.contains(open.last());
            return false;
        };
        for (qsizetype p = fromPos + 1; p < fromEnd; ++p) {
            const auto sub = std::find_if(subs.begin(), subs.end(), [p](const auto &r) { return r.first == p; });
            if (sub != subs.end()) {
                // A derived table: its output columns are what the outer
                // query sees.
                Query *inner = query(sub->first + 1, sub->second, parent);
                Source s;
                s.columns = inner->outputColumns;
                qsizetype ap = sub->second + 1;
                if (isKw(ap, u"AS"_s))
                    ++ap;
                if (isName(ap)) {
                    s.alias = text::foldName(tok(ap).value);
                    s.name = tok(ap).value;
                    out(ap) = quoteName(tok(ap).value);
                    done.insert(ap);
                }
                q->sources.append(s);
                p = sub->second;
                continue;
            }
            if (isPunct(p, u"("_s)) {
                if (relationPosition(p))
                    joinGroups.insert(p);
                open.append(p);
                continue;
            }
            if (isPunct(p, u")"_s)) {
                if (!open.isEmpty())
                    open.removeLast();
                continue;
            }
            // Qualified names (t.col), function calls and positions already done are no relations.
            if (!isName(p) || done.contains(p) || isPunct(p + 1, u"."_s) || isPunct(p + 1, u"("_s))
                continue;
            if (relationPosition(p))
                addRelation(p);
        }
    }

    // The SELECT list and its aliases.
    if (isKw(a, u"SELECT"_s)) {
        qsizetype p = a + 1;
        while (p < b) {
            if (isKw(p, u"DISTINCTROW"_s)) {
                out(p).clear(); // every row of a join is distinct in SQLite's sense already
                done.insert(p);
                ++p;
            } else if (isKw(p, u"DISTINCT"_s) || isKw(p, u"ALL"_s)) {
                out(p) = tok(p).text.toUpper();
                done.insert(p);
                ++p;
            } else if (isKw(p, u"TOP"_s) && p + 1 < b && tok(p + 1).kind == Kind::Number && !isKw(p + 2, u"PERCENT"_s)) {
                out(p).clear();
                out(p + 1).clear();
                done.insert(p);
                done.insert(p + 1);
                m_out[index(b - 1)] += u" LIMIT "_s + tok(p + 1).text;
                p += 2;
            } else {
                break;
            }
        }
        q->selectFrom = p;
        q->selectTo = fromPos >= 0 ? fromPos : b;
        qsizetype itemStart = p;
        // k runs to selectTo inclusive so that the last item is closed there; parenthesised groups
        // are skipped so that commas of function calls do not split items.
        for (qsizetype k = p; k <= q->selectTo; ++k) {
            if (k < q->selectTo && isPunct(k, u"("_s) && match(k) > k) {
                k = match(k);
                continue;
            }
            if (k == q->selectTo || isPunct(k, u","_s)) {
                Item item;
                item.from = itemStart;
                item.to = k;
                // An alias needs at least three tokens, "expr AS name"; the item's range then
                // stops before AS, and a quoted text may serve as the name.
                if (k - itemStart >= 3 && isKw(k - 2, u"AS"_s)
                    && (tok(k - 1).kind == Kind::Word || tok(k - 1).kind == Kind::Bracket
                        || tok(k - 1).kind == Kind::String)) {
                    item.to = k - 2;
                    item.alias = tok(k - 1).value;
                    item.aliasKey = text::foldName(item.alias);
                    item.aliasPos = k - 1;
                    out(k - 1) = quoteName(item.alias);
                    done.insert(k - 1);
                }
                q->items.append(item);
                itemStart = k + 1;
            }
        }
    }

    // Positions already done and the insides of subqueries are skipped here.
    resolveRange(q, a, b, done, subs);

    // Subqueries in expressions see this query's names.
    for (const auto &sub : subs) {
        // Subqueries that start inside the FROM clause were handled as derived tables above.
        if (fromPos >= 0 && sub.first > fromPos && sub.first < fromEnd)
            continue; // derived tables were done above
        query(sub.first + 1, sub.second, q);
    }

    // Runs after names are resolved, because it wraps the outputs that resolution wrote.
    concatenation(a, b, subs);
    nameResultColumns(q);
    q->outputColumns = outputColumns(q);
    return q;
}

bool Rewriter::wordish(Kind k)
{
    return k == Kind::Word || k == Kind::Bracket || k == Kind::String || k == Kind::Number || k == Kind::Date;
}

QString Rewriter::render(qsizetype from, qsizetype to)
{
    QString s;
    for (qsizetype i = from; i < to; ++i) {
        const Token &t = tokens()[i];
        if (t.kind == Kind::Space) {
            s += t.text;
            continue;
        }
        // Two adjacent word-like tokens written without a blank get one between them; "5and"
        // renders as "5 AND" once the keyword is upper-cased.
        if (i > from && tokens()[i - 1].kind != Kind::Space && wordish(tokens()[i - 1].kind) && wordish(t.kind))
            s += u' '; // "5and" -> "5 AND"
        if (m_inline[i])
            s += inlined(m_inline[i], m_inlineItem[i], i);
        else
            s += m_out[i];
    }
    return s;
}

// Renders the aliased item's own tokens, blanks included, in parentheses in place of the alias:
// with x*2 AS y, y+1 AS z, the y in z renders as (x*2) with x in its rewritten form. The rendering
// flag turns a reference that loops back into a plain name.
QString Rewriter::inlined(Query *q, qsizetype itemIndex, qsizetype token)
{
    Item &item = q->items[itemIndex];
    if (item.rendering || item.to <= item.from)
        return m_out[token]; // a circular reference stays a plain name
    item.rendering = true;
    const QString expr = render(index(item.from), index(item.to - 1) + 1);
    item.rendering = false;
    return u'(' + expr + u')';
}


} // namespace store::jet

namespace store {

QString toSqlite(const QString &jet, const Catalog &catalog, const QStringList &scope)
{
    // An empty result from the right-join pass leaves the given text in use.
    const QString turned = jet::RightJoins(jet).run();
    return jet::Rewriter(turned.isEmpty() ? jet : turned, catalog, scope).run();
}

} // namespace store
