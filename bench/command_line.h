#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// The command line the benchmarks take: [--runs N] [--sql] [--only NAME] DATABASE.mdb.
struct BenchArgs
{
    int runs = 15;
    bool showSql = false; // --sql: print the SQLite text the shell runs
    QString only;         // --only NAME: one part of the benchmark
    QString database;
    // With CopiesLeague: the copy (removed with the last BenchArgs holding
    // it) and its path; otherwise the database given.
    std::shared_ptr<const class LeagueCopy> copy;
    QString path;
};

// Which of the optional flags a benchmark understands.
enum BenchFlag : unsigned { TakesSql = 1, TakesOnly = 2, CopiesLeague = 4 };

// Reads the arguments after the program's name (and with CopiesLeague copies
// the database). Prints the usage to standard error and gives nothing when an
// argument is unknown or wrong, the database file does not exist or cannot be
// copied.
std::optional<BenchArgs> parseBenchArgs(const QStringList &args, const char *usage, int defaultRuns,
                                        unsigned flags = 0);

// A copy of a league in a temporary folder, removed at the end, opened once
// through the store so that it is at the present schema before a benchmark
// or the sqlite3 shell reads it; the file given is never opened itself.
class LeagueCopy
{
public:
    explicit LeagueCopy(const QString &source);
    // False (and a line on standard error) when the copy could not be made.
    bool ok() const { return m_ok; }
    QString path() const { return m_path; }
    // Another file in the same temporary folder.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_ok = false;
};
