#pragma once

#include <QByteArray>
#include <QString>

namespace html {

// Writes a whole page to path through a temporary file in the same folder
// and replaces the old file only when every byte is written, so a failure
// leaves the old page as it was. Throws html::WriteError.
void writePageFile(const QString &path, const QByteArray &bytes);

} // namespace html
