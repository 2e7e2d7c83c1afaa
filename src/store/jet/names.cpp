#include "store/jet/rewriter.h"

#include "store/jet/spelling.h"
#include "text/name_fold.h"

using namespace Qt::StringLiterals;

namespace store::jet {

void Rewriter::resolveRange(Query *q, qsizetype a, qsizetype b, const QSet<qsizetype> &done,
                  const Ranges &subs)
{
    for (qsizetype p = a; p < b; ++p) {
        if (inside(subs, p) || done.contains(p))
            continue;
        const Token &t = tok(p);
        if (t.kind == Kind::Punct) {
            if (t.text == u"/"_s)
                out(p) = u"*1.0/"_s; // Jet divides as floating point, SQLite's integers would truncate
            continue;
        }
        if (t.kind == Kind::Word && isKeyword(p)) {
            keyword(p);
            continue;
        }
        if (t.kind == Kind::Word && isPunct(p + 1, u"("_s)) {
            function(q, p);
            continue;
        }
        if (t.kind != Kind::Word && t.kind != Kind::Bracket)
            continue;
        if (isPunct(p + 1, u"."_s) && (isName(p + 2) || isPunct(p + 2, u"*"_s))) {
            qualified(q, p);
            p += 2;
            continue;
        }
        if (isKw(p - 1, u"AS"_s)) {
            out(p) = quoteName(t.value);
            continue;
        }
        bare(q, p);
    }
}

void Rewriter::qualified(Query *q, qsizetype p)
{
    const QString qualifier = tok(p).value;
    const Source *s = sourceFor(q, qualifier);
    QStringList columns;
    if (s) {
        out(p) = quoteName(s->name);
        columns = s->columns;
    } else if (const Catalog::Relation *rel = m_catalog.relation(qualifier)) {
        out(p) = quoteName(rel->name);
        columns = rel->columns;
    } else {
        out(p) = unknownName(qualifier);
    }
    if (isPunct(p + 2, u"*"_s))
        return;
    const QString column = Catalog::matchColumn(columns, tok(p + 2).value);
    out(p + 2) = column.isEmpty() ? unknownName(tok(p + 2).value) : quoteName(column);
}

void Rewriter::bare(Query *q, qsizetype p)
{
    const QString name = tok(p).value;
    const QString key = text::foldName(name);

    // Columns of this query's relations, an exact spelling first.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Source &s : q->sources) {
            for (const QString &c : s.columns) {
                if (pass == 0 ? c == name : text::foldName(c) == key) {
                    out(p) = quoteName(c);
                    return;
                }
            }
        }
    }
    // An alias of the same SELECT list: Jet lets a later column reuse it.
    if (p >= q->selectFrom && p < q->selectTo) {
        for (qsizetype i = 0; i < q->items.size(); ++i) {
            const Item &item = q->items[i];
            if (item.aliasKey == key && !(p >= item.from && p < item.to)) {
                m_inline[index(p)] = q;
                m_inlineItem[index(p)] = i;
                out(p) = quoteName(item.alias);
                return;
            }
        }
    }
    for (const Query *level = q->parent; level; level = level->parent) {
        for (const Source &s : level->sources) {
            const QString c = Catalog::matchColumn(s.columns, name);
            if (!c.isEmpty()) {
                out(p) = quoteName(c);
                return;
            }
        }
    }
    const QString inScope = Catalog::matchColumn(m_scope, name);
    if (!inScope.isEmpty()) {
        out(p) = quoteName(inScope);
        return;
    }
    for (const Item &item : q->items) {
        if (item.aliasKey == key) {
            out(p) = quoteName(item.alias);
            return;
        }
    }
    if (q->fragment) {
        // No relation to go by: a name that only one column of the
        // database spells this way.
        QStringList spellings;
        for (const Catalog::Relation &r : m_catalog.relations()) {
            for (const QString &c : r.columns) {
                if (text::foldName(c) == key && !spellings.contains(c))
                    spellings.append(c);
            }
        }
        if (spellings.size() == 1 || spellings.contains(name)) {
            out(p) = quoteName(spellings.size() == 1 ? spellings.first() : name);
            return;
        }
    }
    if (const Catalog::Relation *rel = m_catalog.relation(name)) {
        out(p) = quoteName(rel->name);
        return;
    }
    out(p) = unknownName(name);
}

// The source a qualifier names: an alias or a relation of this query,
// then of the enclosing ones.
const Source *Rewriter::sourceFor(const Query *q, const QString &qualifier, bool outer) const
{
    const QString key = text::foldName(qualifier);
    for (const Query *level = q; level; level = outer ? level->parent : nullptr) {
        for (const Source &s : level->sources) {
            if (!s.alias.isEmpty() ? s.alias == key : s.relationKey == key)
                return &s;
        }
    }
    return nullptr;
}

// The stored name of a column that a SELECT item names alone (a bare or
// qualified column); empty for expressions and for "*".
QString Rewriter::itemColumn(const Query *q, const Item &item, QString *qualifier) const
{
    if (item.to - item.from == 1 && isName(item.from)) {
        for (const Source &s : q->sources) {
            const QString c = Catalog::matchColumn(s.columns, tok(item.from).value);
            if (!c.isEmpty())
                return c;
        }
        return {};
    }
    if (item.to - item.from == 3 && isName(item.from) && isPunct(item.from + 1, u"."_s) && isName(item.from + 2)) {
        const Source *s = sourceFor(q, tok(item.from).value, false);
        const QString c = s ? Catalog::matchColumn(s->columns, tok(item.from + 2).value) : QString();
        if (qualifier && !c.isEmpty())
            *qualifier = s->name;
        return c;
    }
    return {};
}

// SQLite does not promise the names of unaliased result columns (a join
// it rewrites internally calls a repeated one "ID:1"); the program reads
// fields by name. Each column named alone gets its name as an alias; a
// name that stands twice in the list is called "table.column", as Jet
// calls it.
void Rewriter::nameResultColumns(const Query *q)
{
    QHash<QString, int> uses;
    for (const Item &item : q->items) {
        const QString c = !item.alias.isEmpty() ? item.alias : itemColumn(q, item);
        if (!c.isEmpty())
            ++uses[text::foldName(c)];
    }
    for (const Item &item : q->items) {
        if (!item.alias.isEmpty())
            continue;
        QString qualifier;
        const QString c = itemColumn(q, item, &qualifier);
        if (c.isEmpty())
            continue;
        const QString name = uses.value(text::foldName(c)) > 1 && !qualifier.isEmpty() ? qualifier + u'.' + c : c;
        m_out[index(item.to - 1)] += u" AS "_s + quoteName(name);
    }
}

QStringList Rewriter::outputColumns(const Query *q) const
{
    QStringList cols;
    for (const Item &item : q->items) {
        if (!item.alias.isEmpty()) {
            cols.append(item.alias);
        } else if (item.to - item.from == 1 && isPunct(item.from, u"*"_s)) {
            for (const Source &s : q->sources)
                cols += s.columns;
        } else if (item.to - item.from == 3 && isPunct(item.from + 1, u"."_s) && isPunct(item.from + 2, u"*"_s)) {
            if (const Source *s = sourceFor(q, tok(item.from).value, false))
                cols += s->columns;
        } else {
            const QString c = itemColumn(q, item);
            cols.append(c.isEmpty() ? tok(item.to - 1).value : c);
        }
    }
    return cols;
}

} // namespace store::jet
