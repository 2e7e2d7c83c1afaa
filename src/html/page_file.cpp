#include "html/page_file.h"

#include "html/page_error.h"

#include <QSaveFile>

namespace html {

void writePageFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Never write straight into the old page: on a folder that does not allow
    // a new file beside it, the write fails and the old page stays.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw WriteError(path.toStdString() + ": " + file.errorString().toStdString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw WriteError(path.toStdString() + ": " + file.errorString().toStdString());
}

} // namespace html
