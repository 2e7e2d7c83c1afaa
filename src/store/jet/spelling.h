#pragma once

#include "store/quote_name.h"

#include <QPair>
#include <QString>

// How the rewrite of a Jet text writes names and literals for SQLite.
namespace store::jet {

// A name that resolves nowhere, written so that SQLite reports it.
QString unknownName(const QString &name);
// A text as an SQL literal in apostrophes.
QString quoteLiteral(const QString &value);
// A Like pattern with Jet's * and ? as the literal of a LIKE pattern, and
// whether it needs ESCAPE '\'.
QPair<QString, bool> likePattern(const QString &jet);

} // namespace store::jet
