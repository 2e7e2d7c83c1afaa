#include "store/jet/spelling.h"

using namespace Qt::StringLiterals;

namespace store::jet {

// A name that resolves nowhere. Double quotes would let SQLite take it for a
// string literal when no column matches; brackets make it report the name.
QString unknownName(const QString &name)
{
    if (!name.contains(u']'))
        return u'[' + name + u']';
    QString q = name;
    q.replace(u'`', u"``"_s);
    return u'`' + q + u'`';
}

QString quoteLiteral(const QString &value)
{
    QString q = value;
    q.replace(u'\'', u"''"_s);
    return u'\'' + q + u'\'';
}

// Jet's Like wildcards * and ? as LIKE's % and _; a literal % or _ of the
// pattern is escaped. Returns the literal and whether ESCAPE is needed.
QPair<QString, bool> likePattern(const QString &jet)
{
    QString out;
    bool escaped = false;
    for (const QChar c : jet) {
        if (c == u'*') {
            out += u'%';
        } else if (c == u'?') {
            out += u'_';
        } else if (c == u'%' || c == u'_' || c == u'\\') {
            out += u'\\';
            out += c;
            escaped = true;
        } else {
            out += c;
        }
    }
    return {quoteLiteral(out), escaped};
}

} // namespace store::jet
