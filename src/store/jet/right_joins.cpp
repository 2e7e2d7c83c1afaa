/*
 * Copies a Jet text token by token and, in each SELECT whose FROM clause is built only of tables,
 * aliased subqueries and parenthesised joins, turns every RIGHT JOIN into a LEFT JOIN with its
 * sides swapped. range walks the tokens, recursing into each parenthesised group and handing each
 * SELECT to select. select finds the extent of the FROM clause and parses it with join and primary
 * into a Node. m_changed is shared by these methods: join sets it when it swaps a join, and select
 * puts back its earlier value whenever the clause is written as it stands.
 */
#include "store/jet/right_joins.h"

#include "text/name_fold.h"

using namespace Qt::StringLiterals;

namespace store::jet {

// The text with its RIGHT JOINs turned round; empty when there was none.
QString RightJoins::run()
{
    const QString out = range(0, size());
    // m_changed is read only after range has walked the whole text, so a swap in any nested SELECT
    // counts.
    return m_changed ? out : QString();
}

void RightJoins::add(QString &out, const QString &text, bool space)
{
    if (space && !out.isEmpty())
        out += u' ';
    out += text;
}

// Tokens [a, b) as written, each SELECT in them rewritten.
QString RightJoins::range(qsizetype a, qsizetype b)
{
    QString out;
    qsizetype p = a;
    while (p < b) {
        if (group(p, b)) {
            // The inside of a group goes back through range, so a SELECT in a subquery or an
            // expression is rewritten too.
            add(out, u'(' + range(p + 1, match(p)) + u')', spaceBefore(p));
            p = match(p) + 1;
        } else if (isKw(p, u"SELECT"_s)) {
            p = select(p, b, out);
        } else {
            add(out, tok(p).text, spaceBefore(p));
            ++p;
        }
    }
    return out;
}

bool RightJoins::clauseEnd(qsizetype p) const
{
    static const QStringList ends{u"WHERE"_s, u"GROUP"_s,     u"HAVING"_s,    u"ORDER"_s,
                                  u"LIMIT"_s, u"UNION"_s,     u"EXCEPT"_s,    u"INTERSECT"_s};
    if (isPunct(p, u";"_s))
        return true;
    for (const QString &kw : ends)
        if (isKw(p, kw))
            return true;
    return false;
}

// A SELECT at s: its list and FROM clause into out; returns where the
// FROM clause ends (or s + 1 when it is written out as it stands).
qsizetype RightJoins::select(qsizetype s, qsizetype b, QString &out)
{
    qsizetype from = -1;
    // Groups are skipped so that a FROM inside a subquery of the select list is not taken for this
    // SELECT's FROM; the scan gives up at a clause end, e.g. in SELECT 1 WHERE x.
    for (qsizetype p = s + 1; p < b && from < 0; ++p) {
        if (group(p, b))
            p = match(p);
        else if (isKw(p, u"FROM"_s))
            from = p;
        else if (clauseEnd(p))
            break;
    }
    if (from < 0) {
        // Only the keyword is written; the caller's range goes on from s + 1, so the rest still
        // passes through unchanged, nested SELECTs included.
        add(out, tok(s).text, spaceBefore(s));
        return s + 1;
    }
    // The FROM clause runs up to the first WHERE, GROUP, ORDER, set operator or ";" at this level,
    // or up to b.
    qsizetype end = from + 1;
    while (end < b && !clauseEnd(end))
        end = group(end, b) ? match(end) + 1 : end + 1;
    Node n;
    // A failed parse or a clause with no swap restores m_changed; range then rewrites the clause's
    // subqueries again and sets it anew if they swap.
    const bool saved = m_changed;
    if (!join(from + 1, end, n) || !n.swapped) {
        m_changed = saved;
        add(out, tok(s).text, spaceBefore(s));
        return s + 1;
    }
    // The list, a bare * spelt out as the sources in written order.
    QString list;
    QStringList folded;
    for (const QString &src : std::as_const(n.sources))
        folded << text::foldName(src);
    // A * can be spelt out only when every source has a name and no two names fold alike, since
    // otherwise a qualifier would be ambiguous.
    const bool namesOk = !n.unnamed && QSet<QString>(folded.cbegin(), folded.cend()).size() == folded.size();
    for (qsizetype p = s + 1; p < from;) {
        if (group(p, from)) {
            add(list, u'(' + range(p + 1, match(p)) + u')', spaceBefore(p));
            p = match(p) + 1;
            continue;
        }
        // * counts as a whole item when it opens the list, or follows a comma, DISTINCT,
        // DISTINCTROW, ALL or a TOP count and PERCENT, and is followed by a comma or FROM; so a*b
        // and t.* stay as written.
        const bool item = isPunct(p, u"*"_s)
            && (p == s + 1 || isPunct(p - 1, u","_s) || isKw(p - 1, u"DISTINCT"_s)
                || isKw(p - 1, u"DISTINCTROW"_s) || isKw(p - 1, u"ALL"_s)
                || tok(p - 1).kind == Kind::Number || isKw(p - 1, u"PERCENT"_s))
            && (p + 1 == from || isPunct(p + 1, u","_s));
        if (item) {
            // Without spelt-out names, B LEFT JOIN A would yield B's columns first, so the whole
            // SELECT is left unrewritten.
            if (!namesOk) {
                m_changed = saved;
                add(out, tok(s).text, spaceBefore(s));
                return s + 1;
            }
            QStringList stars;
            for (const QString &src : std::as_const(n.sources))
                stars << src + u".*"_s;
            // E.g. SELECT * FROM A RIGHT JOIN B ON c gives SELECT A.*, B.* FROM B LEFT JOIN A ON
            // c.
            add(list, stars.join(u", "_s), spaceBefore(p));
        } else {
            add(list, tok(p).text, spaceBefore(p));
        }
        ++p;
    }
    add(out, tok(s).text, spaceBefore(s));
    add(out, list, true);
    add(out, tok(from).text + u' ' + n.text, true);
    // Returning the clause end lets range resume at WHERE, ORDER or whatever follows.
    return end;
}

bool RightJoins::joinStart(qsizetype p) const
{
    if (isPunct(p, u","_s) || isKw(p, u"JOIN"_s) || isKw(p, u"INNER"_s) || isKw(p, u"CROSS"_s)
        || isKw(p, u"FULL"_s) || isKw(p, u"NATURAL"_s))
        return true;
    // LEFT or RIGHT counts only before JOIN or OUTER, so a Left( ) call inside an ON condition
    // does not end it.
    return (isKw(p, u"LEFT"_s) || isKw(p, u"RIGHT"_s)) && (isKw(p + 1, u"JOIN"_s) || isKw(p + 1, u"OUTER"_s));
}

// One table, aliased subquery or parenthesised join at p.
bool RightJoins::primary(qsizetype &p, qsizetype b, Node &n)
{
    if (group(p, b)) {
        const qsizetype close = match(p);
        if (isKw(p + 1, u"SELECT"_s)) {
            n.text = u'(' + range(p + 1, close) + u')';
            p = close + 1;
            if (isKw(p, u"AS"_s))
                ++p;
            if (p < b && isName(p)) {
                n.text += u" AS "_s + tok(p).text;
                n.sources = {tok(p).text};
                ++p;
            } else {
                n.unnamed = true;
            }
            return true;
        }
        Node inner;
        if (!join(p + 1, close, inner))
            return false;
        n = inner;
        n.text = u'(' + inner.text + u')';
        // Marked single so that a later swap does not wrap the already parenthesised text a second
        // time.
        n.single = true;
        p = close + 1;
        return true;
    }
    // A name followed by "." or "(" is a qualified name or a call rather than a table, and the
    // whole clause is then left as written.
    if (p >= b || !isName(p) || isPunct(p + 1, u"."_s) || isPunct(p + 1, u"("_s))
        return false;
    n.text = tok(p).text;
    n.sources = {tok(p).text};
    ++p;
    if (isKw(p, u"AS"_s) && p + 1 < b && isName(p + 1)) {
        n.text += u" AS "_s + tok(p + 1).text;
        n.sources = {tok(p + 1).text};
        p += 2;
    } else if (p < b && isName(p)) {
        n.text += u' ' + tok(p).text;
        n.sources = {tok(p).text};
        ++p;
    }
    return true;
}

// A join expression filling [a, b).
bool RightJoins::join(qsizetype a, qsizetype b, Node &out)
{
    qsizetype p = a;
    Node left;
    if (!primary(p, b, left))
        return false;
    while (p < b) {
        bool right = false;
        QString op;
        if (isKw(p, u"INNER"_s) && isKw(p + 1, u"JOIN"_s)) {
            op = u"INNER JOIN"_s;
            p += 2;
        } else if (isKw(p, u"JOIN"_s)) {
            op = u"JOIN"_s;
            ++p;
        } else if (isKw(p, u"LEFT"_s) || isKw(p, u"RIGHT"_s)) {
            right = isKw(p, u"RIGHT"_s);
            qsizetype q = p + 1;
            if (isKw(q, u"OUTER"_s))
                ++q;
            if (!isKw(q, u"JOIN"_s))
                return false;
            op = u"LEFT JOIN"_s;
            p = q + 1;
        } else {
            // A comma, CROSS, FULL or NATURAL join ends the parse with failure, which leaves the
            // clause as written.
            return false;
        }
        Node r;
        if (!primary(p, b, r) || !isKw(p, u"ON"_s))
            return false;
        const qsizetype c = p + 1;
        qsizetype e = c;
        while (e < b && !joinStart(e))
            e = group(e, b) ? match(e) + 1 : e + 1;
        // A join needs a non-empty ON condition; it runs to the next join operator at this level.
        if (e == c)
            return false;
        const QString on = tok(p).text + u' ' + range(c, e);
        if (right) {
            // E.g. A JOIN B ON x RIGHT JOIN C ON y becomes C LEFT JOIN (A JOIN B ON x) ON y.
            left.text = r.text + u" LEFT JOIN "_s
                + (left.single ? left.text : u'(' + left.text + u')') + u' ' + on;
            left.swapped = true;
            m_changed = true;
        } else {
            left.text += u' ' + op + u' ' + r.text + u' ' + on;
        }
        // Sources stay in written order (A, B, C) even after a swap, which is what lets a
        // spelt-out * keep the columns' order.
        left.sources += r.sources;
        left.swapped = left.swapped || r.swapped;
        left.unnamed = left.unnamed || r.unnamed;
        left.single = false;
        p = e;
    }
    out = left;
    return true;
}

} // namespace store::jet
