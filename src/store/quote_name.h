#pragma once

#include <QString>

namespace store {

// A table, view or column name as an SQL identifier: in double quotes, each
// double quote in it doubled. The one way the store writes a name into SQL.
QString quoteName(const QString &name);

} // namespace store
