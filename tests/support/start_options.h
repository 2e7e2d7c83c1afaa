#pragma once

#include "shell/application.h"

#include <QDir>
#include <QStringLiteral>
#include <QTemporaryDir>

namespace support {

// Options that start the program inside a temporary folder: an empty program
// folder "exe", its own data folder and settings file, so nothing of the
// user's is read or written.
inline shell::StartOptions startOptionsIn(const QTemporaryDir &tmp)
{
    const QDir root(tmp.path());
    root.mkpath(QStringLiteral("exe"));
    shell::StartOptions options;
    options.exeDir = root.filePath(QStringLiteral("exe"));
    options.userDataDir = root.filePath(QStringLiteral("data/Pinora32"));
    options.settingsFile = root.filePath(QStringLiteral("Pinora32.ini"));
    return options;
}

} // namespace support
