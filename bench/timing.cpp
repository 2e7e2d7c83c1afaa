/*
 * Times benchmark code and the sqlite3 shell on the same terms, and prints the result table.
 * measure runs the callback once to count its rows, then times each run for wall-clock and process
 * CPU time. shell sends the sqlite3 shell one script that repeats the query runs + 1 times, reads
 * back the shell's own timer lines and drops the first. Both reduce their samples to a median, min
 * and max through figures. line then prints one row, setting our CPU median beside the shell's.
 */
#include "timing.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // For example, 2 s and 500000000 ns give 2500 ms.
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is treated as kilobytes, so 2048 gives 2.0 MB.
    return double(usage.ru_maxrss) / 1024.0;
}

Timing measure(int runs, const std::function<qint64()> &f, const std::function<void()> &prepare)
{
    Timing t;
    if (prepare)
        prepare();
    // The warm-up run supplies the row count. The return values of the timed runs are ignored.
    t.rows = f();
    QList<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        const double c0 = cpuMs();
        // The CPU clock is read before the timer starts, so both samples cover the same call.
        timer.start();
        f();
        wall << double(timer.nsecsElapsed()) / 1e6;
        cpu << cpuMs() - c0;
    }
    t.wall = figures(wall);
    t.cpu = figures(cpu);
    return t;
}

ShellTiming shell(const QString &file, const QString &sql, int runs)
{
    QString script = u".output /dev/null\n.timer on\n"_s;
    // i runs from 0 to runs inclusive, so runs = 3 writes the query four times. The first copy is
    // the warm-up.
    for (int i = 0; i <= runs; ++i)
        script += sql + u";\n"_s;
    QProcess p;
    p.start(u"/usr/bin/sqlite3"_s, { u"-batch"_s, u"-readonly"_s, file });
    ShellTiming t;
    if (!p.waitForStarted())
        return t;
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    static const QRegularExpression re(u"Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+)"_s);
    QList<double> wall, cpu;
    auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    // first skips the warm-up run's timer line. Every later match adds one wall sample and one CPU
    // sample, with user and sys added together and seconds turned into milliseconds.
    for (bool first = true; it.hasNext(); first = false) {
        const auto m = it.next();
        if (first)
            continue;
        wall << m.captured(1).toDouble() * 1000.0;
        cpu << (m.captured(2).toDouble() + m.captured(3).toDouble()) * 1000.0;
    }
    const QByteArray err = p.readAllStandardError();
    if (!err.isEmpty())
        std::fprintf(stderr, "sqlite3: %s\n", err.constData());
    // ok is true only when exactly runs timed lines came back. A query that fails prints fewer
    // lines, and the line then shows dashes in place of shell figures.
    t.ok = wall.size() == runs;
    t.wall = figures(wall);
    t.cpu = figures(cpu);
    return t;
}

void header()
{
    std::printf("%8s %26s %10s %10s %7s %8s  %s\n", "rows", "ms median (min-max)", "cpu ms", "shell cpu", "ratio",
                "peak MB", "what");
}

void line(const QString &what, const Timing &t, const ShellTiming *sh)
{
    char spread[64];
    std::snprintf(spread, sizeof spread, "%.2f (%.2f-%.2f)", t.wall.median, t.wall.min, t.wall.max);
    const QByteArray text = what.toUtf8();
    if (sh && sh->ok)
        std::printf("%8lld %26s %10.2f %10.2f %7.2f %8.1f  %s\n", static_cast<long long>(t.rows), spread,
                    t.cpu.median, sh->cpu.median, sh->cpu.median > 0 ? t.cpu.median / sh->cpu.median : 0.0,
                    peakMb(), text.constData());
    else
        std::printf("%8lld %26s %10.2f %10s %7s %8.1f  %s\n", static_cast<long long>(t.rows), spread,
                    t.cpu.median, "-", "-", peakMb(), text.constData());
    std::fflush(stdout);
}
