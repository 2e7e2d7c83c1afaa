/*
 * Turns a benchmark's arguments into BenchArgs and checks that the database file exists. With
 * CopiesLeague, the benchmark is given the path of a LeagueCopy instead of the file named.
 * LeagueCopy copies the league into its temporary folder, makes the copy writable by its owner and
 * opens it once through store::Database before any timing starts.
 */
#include "command_line.h"

#include "store/database.h"
#include "store/error.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

std::optional<BenchArgs> parseBenchArgs(const QStringList &args, const char *usage, int defaultRuns,
                                        unsigned flags)
{
    BenchArgs a;
    a.runs = defaultRuns;
    bool ok = true;
    // The loop stops at the first bad argument, because every failing branch turns ok false.
    for (qsizetype i = 0; ok && i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // When --runs has no value after it, this branch is skipped and the argument fails in the
        // last branch. A value that is not an integer, or is below 1, also fails.
        if (arg == u"--runs"_s && i + 1 < args.size()) {
            a.runs = args.at(++i).toInt(&ok);
            ok = ok && a.runs >= 1;
        } else if (arg == u"--sql"_s && (flags & TakesSql)) {
            a.showSql = true;
        } else if (arg == u"--only"_s && (flags & TakesOnly) && i + 1 < args.size()) {
            a.only = args.at(++i);
        } else if (!arg.startsWith(u'-') && a.database.isEmpty()) {
            a.database = arg;
        } else {
            ok = false;
        }
    }
    if (ok && !a.database.isEmpty() && !QFile::exists(a.database)) {
        std::fprintf(stderr, "no such file: %s\n", qPrintable(a.database));
        ok = false;
    }
    // An empty database means none was given, and this also prints the usage.
    if (!ok || a.database.isEmpty()) {
        std::fputs(usage, stderr);
        return std::nullopt;
    }
    a.path = a.database;
    if (flags & CopiesLeague) {
        auto copy = std::make_shared<const LeagueCopy>(a.database);
        // LeagueCopy has already printed why it failed, so the usage is not printed.
        if (!copy->ok())
            return std::nullopt;
        a.path = copy->path();
        a.copy = std::move(copy);
    }
    return a;
}

LeagueCopy::LeagueCopy(const QString &source)
    : m_path(m_dir.filePath(u"league.mdb"_s))
{
    m_ok = m_dir.isValid() && QFile::copy(source, m_path);
    if (m_ok)
        // A league file copied from a read-only place stays writable here.
        m_ok = QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    if (!m_ok) {
        std::fprintf(stderr, "cannot copy %s into a temporary folder\n", qPrintable(source));
        return;
    }
    // The copy counts as usable only if the store can open it. A store::Error marks it not ok.
    try {
        store::Database db;
        db.open(m_path);
    } catch (const store::Error &e) {
        std::fprintf(stderr, "cannot open the copy of %s: %s\n", qPrintable(source), qPrintable(e.describe()));
        m_ok = false;
    }
}
