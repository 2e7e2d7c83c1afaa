#pragma once

#include <QString>

namespace shell {

struct AppContext;

// The soundness of Pinora.mdb as the operator hears of it: a file that cannot
// be read at all ends the start-up; damage found inside the file by the check
// run once the main menu is shown is reported, and no match night is stored
// into such a file. The verdict itself is kept by store::Database::damage(),
// so the start-up and a commit read the same one.
class DatabaseCheck
{
public:
    // The file is not a database, is shorter than its header says, or its
    // table list cannot be read.
    static QString unreadableText(const QString &path);
    // The check found damage inside the file.
    static QString damagedText(const QString &path);
    // A night not stored because the file is damaged. backup is the night's
    // backup file, named when it exists.
    static QString commitRefusedText(const QString &path, const QString &backup, bool backupExists);

    // Checks ctx.db (once per opened file) and shows damagedText when it is
    // damaged. Returns true when the file is sound.
    static bool checkAndWarn(AppContext &ctx);
    // The guard of a night's commit: when ctx.db is damaged, shows
    // commitRefusedText for the backup of the night's date (ctx.match) and
    // returns true; the caller then stores nothing.
    static bool refuseCommit(AppContext &ctx);
};

} // namespace shell
