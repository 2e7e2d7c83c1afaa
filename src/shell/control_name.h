#pragma once

#include <QString>

namespace shell {

// The object name of control i of an array of controls, "Txt_MARK(3)":
// tests and the help pages find the controls by these names.
inline QString indexed(const QString &name, int i)
{
    return name + u'(' + QString::number(i) + u')';
}

inline QString indexed(const char *name, int i)
{
    return indexed(QString::fromLatin1(name), i);
}

} // namespace shell
