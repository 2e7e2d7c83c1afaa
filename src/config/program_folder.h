#pragma once

#include <QString>

namespace config {

// The per-user data folder: <XDG data home>/Pinora32.
QString userDataFolder();

// The folder that holds Pinora.mdb: the executable's folder when it already
// holds Pinora.mdb (a portable install), otherwise userDir.
QString programFolder(const QString &exeDir, const QString &userDir);

} // namespace config
