#include "config/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace config {

QString userDataFolder()
{
    // GenericDataLocation + the application name gives ~/.local/share/Pinora32
    // whatever organisation name the application object carries.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Pinora32"_s);
}

QString programFolder(const QString &exeDir, const QString &userDir)
{
    if (!exeDir.isEmpty() && QFileInfo::exists(QDir(exeDir).filePath(u"Pinora.mdb"_s)))
        return QDir::cleanPath(exeDir);
    return QDir::cleanPath(userDir);
}

} // namespace config
