/*
 * Wraps a name in double quotes after doubling each double quote in it.
 */
#include "store/quote_name.h"

using namespace Qt::StringLiterals;

namespace store {

QString quoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

} // namespace store
