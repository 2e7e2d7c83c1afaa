#pragma once

#include "store/catalog.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace store {

// A text in the Jet dialect: a statement, or the name of a table or saved
// query, as a recordset is opened on. It is a type of its own because the
// same text means something else to SQLite ("&" is a bitwise AND there and
// "x" a name), so a Jet text cannot reach Database::exec() or select()
// without being rewritten (Database::rewrite()) or said to be SQLite SQL.
class JetSql
{
public:
    explicit JetSql(QString text)
        : m_text(std::move(text))
    {
    }
    const QString &text() const { return m_text; }
    bool operator==(const JetSql &) const = default;

private:
    QString m_text;
};

// Rewrites a Jet-dialect SQL text, or a criterion / sort text used as a
// recordset's Filter, FindFirst or Sort, into SQL that SQLite runs with the
// same result:
//  - names (bare, [bracketed], table.column) are matched to their stored
//    spelling without regard to case or width and written double-quoted;
//    names found nowhere are written in brackets, so SQLite reports them
//    instead of reading them as string literals;
//  - DISTINCTROW is dropped; First()/Last() in an aggregate query take the
//    value of the group; `/` divides as floating point; Mod and `&` become
//    % and || (a Null operand of & counts as an empty text);
//  - a column alias used again in the same SELECT list is replaced by the
//    aliased expression;
//  - a SELECT item that names one column gets that name as its alias, so the
//    result's field names are the column names; a name that stands twice in
//    one list is called "table.column", as Jet calls it;
//  - pieces joined without a blank ("5and", ")and") are separated;
//  - keywords are written in upper case; 'text' literals are kept as they
//    are and "text" literals become 'text'; True/False become -1/0;
//    Like patterns with * and ? become % and _.
// `scope` names the columns that a bare name in a fragment (a criterion or a
// sort text, which has no FROM clause) refers to: the fields of the
// recordset it is applied to. Without it a fragment's names are matched
// against the columns of every relation of the catalog. In a full statement
// the scope is consulted after the statement's own tables.
QString toSqlite(const QString &jet, const Catalog &catalog, const QStringList &scope = {});

} // namespace store
