#pragma once

// The caches of a Database, shared by the files that make up the class.
// Private to the store.

#include "store/database.h"
#include "store/statement.h"
#include "text/name_fold.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace store {

class Recordset;

struct Database::Internals
{
    // Recordsets whose statement has rows left to read.
    QList<const Recordset *> reading;

    // PRAGMA schema_version, prepared once.
    std::unique_ptr<Statement> cookie;

    // Prepared INSERTs by table and field names, with the schema version they
    // were made for; a change of the schema drops them.
    struct Insert
    {
        std::unique_ptr<Statement> statement;
    };
    int insertsCookie = -1;
    QHash<QString, QStringList> columns;        // table -> stored column names
    QHash<QString, std::shared_ptr<Insert>> inserts; // table + field names -> INSERT
    QHash<QString, QString> folded;             // field name -> folded name

    // Reading statements of recordsets that have finished with them, by SQL
    // text, newest first, with the schema version they were made for: a
    // recordset opened again on the same text (or the one that checked the
    // text when it was opened) steps one of these instead of preparing anew.
    struct Kept
    {
        QString sql;
        std::unique_ptr<Statement> statement;
    };
    std::vector<Kept> kept;
    int keptCookie = -1;
    static constexpr std::size_t kKeptStatements = 16;

    // Stored table and view names by folded name (the first in stored order
    // wins), for the catalog version they were read with.
    QHash<QString, QString> tableByFold;
    QHash<QString, QString> viewByFold;
    int namesVersion = -1;

    // Jet texts rewritten for SQLite, for the catalog version they were made
    // with (screens and the commit run the same texts again and again).
    QHash<QString, QString> rewritten;
    int rewrittenVersion = -1;
    static constexpr qsizetype kRewritten = 256;

    const QString &fold(const QString &name)
    {
        auto it = folded.constFind(name);
        if (it == folded.cend())
            it = folded.insert(name, text::foldName(name));
        return it.value();
    }
};

} // namespace store
