#include "store/jet/rewriter.h"

#include "store/jet/spelling.h"

using namespace Qt::StringLiterals;

namespace store::jet {

QString Rewriter::defaultText(const Token &t)
{
    switch (t.kind) {
    case Kind::String:
        // Jet also takes "text" as a literal; SQLite wants apostrophes.
        return t.closed ? quoteLiteral(t.value) : t.text;
    case Kind::Date:
        return quoteLiteral(t.value);
    default:
        return t.text;
    }
}

void Rewriter::keyword(qsizetype p)
{
    const QString kw = tok(p).text.toUpper();
    if (kw == u"DISTINCTROW"_s) {
        out(p).clear();
    } else if (kw == u"MOD"_s) {
        out(p) = u"%"_s;
    } else if (kw == u"TRUE"_s) {
        out(p) = u"-1"_s; // Jet's True is -1
    } else if (kw == u"FALSE"_s) {
        out(p) = u"0"_s;
    } else if (kw == u"LIKE"_s && p + 1 < size() && tok(p + 1).kind == Kind::String && tok(p + 1).closed) {
        out(p) = kw;
        const auto pattern = likePattern(tok(p + 1).value);
        out(p + 1) = pattern.first;
        if (pattern.second)
            out(p + 1) += u" ESCAPE '\\'"_s;
    } else {
        out(p) = kw;
    }
}

void Rewriter::function(Query *q, qsizetype p)
{
    const QString name = tok(p).text.toUpper();
    if (name == u"FIRST"_s || name == u"LAST"_s) {
        // SQLite takes a bare column of an aggregate query from a row of
        // the group; the queries group so that every row of a group holds
        // the same value. Without another aggregate, max(NULL) makes the
        // query one.
        const qsizetype close = match(p + 1);
        if (q->otherAggregate || close < 0) {
            out(p).clear();
        } else {
            out(p) = u"coalesce"_s;
            m_out[index(close)] = u", max(NULL))"_s;
        }
    }
}

// Jet's & joins texts and binds looser than arithmetic; SQLite's ||
// binds tighter than anything, and gives Null for a Null operand where
// Jet takes an empty text. Each operand is wrapped: ifnull(a,'')||ifnull(b,'').
void Rewriter::concatenation(qsizetype a, qsizetype b, const Ranges &subs)
{
    for (qsizetype p = a; p < b; ++p) {
        if (!isPunct(p, u"&"_s) || inside(subs, p))
            continue;
        const qsizetype left = operandStart(p, a);
        const qsizetype right = operandEnd(p, b);
        if (left >= p || right <= p + 1)
            continue; // no operand: leave it for SQLite to report
        out(p) = u"||"_s;
        m_out[index(left)].prepend(u"ifnull("_s);
        m_out[index(p - 1)].append(u",'')"_s);
        m_out[index(p + 1)].prepend(u"ifnull("_s);
        m_out[index(right - 1)].append(u",'')"_s);
    }
}

bool Rewriter::operandBoundary(qsizetype p) const
{
    const Token &t = tok(p);
    if (t.kind == Kind::Punct) {
        static const QStringList stops = {u","_s,  u"="_s,  u"<"_s,  u">"_s,  u"<="_s, u">="_s,
                                          u"<>"_s, u"!="_s, u"=="_s, u";"_s, u"("_s, u")"_s};
        return stops.contains(t.text);
    }
    if (t.kind == Kind::Word && isKeyword(p)) {
        const QString kw = t.text.toUpper();
        return kw != u"MOD"_s && kw != u"NULL"_s && kw != u"TRUE"_s && kw != u"FALSE"_s;
    }
    return false;
}

qsizetype Rewriter::operandStart(qsizetype amp, qsizetype a) const
{
    qsizetype p = amp - 1;
    while (p >= a) {
        if (isPunct(p, u")"_s) && match(p) >= a && match(p) < p) {
            p = match(p) - 1;
            if (p >= a && tok(p).kind == Kind::Word && !isKeyword(p))
                --p; // the function the parentheses belong to
            continue;
        }
        if (operandBoundary(p))
            break;
        --p;
    }
    return p + 1;
}

qsizetype Rewriter::operandEnd(qsizetype amp, qsizetype b) const
{
    qsizetype p = amp + 1;
    while (p < b) {
        if (isPunct(p, u"("_s) && match(p) > p && match(p) < b) {
            p = match(p) + 1;
            continue;
        }
        if (tok(p).kind == Kind::Word && !isKeyword(p) && isPunct(p + 1, u"("_s)) {
            ++p;
            continue;
        }
        if (operandBoundary(p) || isPunct(p, u"&"_s))
            break;
        ++p;
    }
    return p;
}

} // namespace store::jet
