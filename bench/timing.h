#pragma once

#include "figures.h"

#include <QString>

#include <functional>

// Timings shared by the benchmarks: our own code beside the sqlite3 shell
// running the same SQL on the same file.

// CPU time of this process so far, in milliseconds.
double cpuMs();

// Peak resident memory of this process, in MB.
double peakMb();

struct Timing
{
    Figures wall, cpu;
    qint64 rows = 0;
};

// Runs f once to warm up, then runs times (prepare, when given, runs before
// each run and is not timed); f returns the rows it read.
Timing measure(int runs, const std::function<qint64()> &f, const std::function<void()> &prepare = {});

struct ShellTiming
{
    Figures wall, cpu;
    bool ok = false;
};

// The sqlite3 shell running sql runs + 1 times on the file, read-only (the
// first run warms up): wall and CPU time (user + sys) per run from its own
// timer. sqlite3's complaints go to standard error.
ShellTiming shell(const QString &file, const QString &sql, int runs);

// The header of the benchmarks' table and one row of it: the rows read, the
// wall time with its spread, the CPU time, the shell's CPU time and our ratio
// to it (when the shell ran), the peak memory and what was timed.
void header();
void line(const QString &what, const Timing &t, const ShellTiming *sh = nullptr);
inline void line(const char *what, const Timing &t, const ShellTiming *sh = nullptr)
{
    line(QString::fromUtf8(what), t, sh);
}
