/*
 * Finds and prepares the program's data folder. sourceDirs lists the folders holding installed pin
 * pictures and help pages. filesToCopy names what to take from them, and prepare copies into the
 * data folder each of those files it lacks. Backup temporaries left by an interrupted save are
 * removed separately; choose and userDataDir pass straight through to the config library.
 */
#include "shell/program_dir.h"

#include "config/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

// Qt requires Q_INIT_RESOURCE to be called outside any namespace, which is why this helper sits at
// file scope.
static void initShellResources()
{
    // The resources live in a static library; make sure they are registered.
    Q_INIT_RESOURCE(shell_resources);
}

namespace shell {

QString ProgramDir::userDataDir()
{
    return config::userDataFolder();
}

QString ProgramDir::choose(const QString &exeDir, const QString &userDir)
{
    // Shared with the page command, which has no widgets.
    return config::programFolder(exeDir, userDir);
}

QStringList ProgramDir::sourceDirs(const QString &exeDir)
{
    initShellResources();
    QStringList dirs;
    if (!exeDir.isEmpty()) {
        // cleanPath folds the "/..", so for an executable in /usr/bin this gives
        // /usr/share/pinora.
        dirs << QDir::cleanPath(exeDir + u"/../share/pinora"_s);
        dirs << QDir::cleanPath(exeDir);
    }
    // The built-in resources come last, so installed copies win over them; with an empty exeDir
    // they are the only source.
    dirs << u":/pinora"_s;
    return dirs;
}

QStringList ProgramDir::filesToCopy(const QStringList &sources)
{
    QStringList names { u"pin1.jpg"_s, u"pin2.jpg"_s, u"pin3.jpg"_s };
    QSet<QString> seen(names.begin(), names.end());
    for (const QString &src : sources) {
        // Pages are listed by name within each source. A name already seen in an earlier source is
        // not added again, so each file appears once, in the order first found.
        const QStringList pages = QDir(src).entryList({ u"ph_*.htm"_s }, QDir::Files, QDir::Name);
        for (const QString &p : pages) {
            if (!seen.contains(p)) {
                seen.insert(p);
                names << p;
            }
        }
    }
    return names;
}

bool ProgramDir::isBackupTemporary(const QString &name)
{
    // QSaveFile's temporary: the final name, a dot, six random letters.
    static const QRegularExpression pattern(u"^B_[0-9]{6}\\.bup\\.[A-Za-z]{6}$"_s);
    // For example "B_123456.bup.abcDEF" matches, while the finished "B_123456.bup" or a suffix of
    // five letters does not.
    return pattern.match(name).hasMatch();
}

QStringList ProgramDir::removeBackupTemporaries(const QString &dir)
{
    QStringList removed;
    const QDir folder(dir);
    // The wildcard only pre-filters and the stricter pattern decides; hidden files are listed too.
    // A file that cannot be removed is left out of the result.
    const QStringList names = folder.entryList({ u"B_*.bup.*"_s }, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (isBackupTemporary(name) && QFile::remove(folder.filePath(name)))
            removed << name;
    }
    return removed;
}

bool ProgramDir::prepare(const QString &dir, const QStringList &sources)
{
    if (!QDir().mkpath(dir))
        return false;
    const QDir target(dir);
    const QStringList names = filesToCopy(sources);
    for (const QString &name : names) {
        const QString dest = target.filePath(name);
        // Existing files are never overwritten, so a page or picture already in the folder stays
        // as it is.
        if (QFileInfo::exists(dest))
            continue;
        for (const QString &src : sources) {
            const QString from = QDir(src).filePath(name);
            // A source file lying in the destination's own folder is skipped rather than copied
            // onto itself.
            if (!QFileInfo::exists(from) || QFileInfo(from).absoluteDir() == QFileInfo(dest).absoluteDir())
                continue;
            // When a copy fails, the next source is tried; the new file is made owner read-write
            // and readable by others.
            if (QFile::copy(from, dest)) {
                // Copies out of the built-in resources arrive read-only.
                QFile::setPermissions(dest, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                          | QFile::ReadOther);
                break;
            }
        }
    }
    // True even when a file could be copied from no source; only a failed mkpath gives false.
    return true;
}

} // namespace shell
