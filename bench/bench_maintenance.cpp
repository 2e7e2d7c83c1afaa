// bench_maintenance: times the settings screen's database maintenance on a
// copy of a league (the file given is never written): the compaction of the
// sound file (check, compacted copy, check of the copy, replacing, opening)
// and the repair of a copy whose game rows have one damaged page (every
// readable row copied into a new file), step by step.
//
// usage: bench_maintenance [--runs N] [--only compact|repair|repair-interior] LEAGUE.mdb
// (--only runs one kind, for measuring its peak memory with /usr/bin/time -v)

#include "command_line.h"
#include "figures.h"

#include "store/database.h"
#include "store/error.h"
#include "store/maintenance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>

using namespace Qt::StringLiterals;
using store::MaintenanceStep;

namespace {

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

const char *stepName(MaintenanceStep s)
{
    switch (s) {
    case MaintenanceStep::Check: return "check of the file in use";
    case MaintenanceStep::Copy: return "new file written";
    case MaintenanceStep::CheckCopy: return "new file checked";
    case MaintenanceStep::Close: return "screens and file closed";
    case MaintenanceStep::KeepBackup: return "old file kept as PINORA.BAK";
    case MaintenanceStep::PutInPlace: return "new file put in place";
    case MaintenanceStep::Reopen: return "new file opened";
    }
    return "?";
}

// Overwrites one page in the middle of a table: from its root, the middle
// child of each interior page is followed down to a leaf (leaf) or one level
// only (an interior page when the table has three levels). Returns the depth
// of the page damaged (0 when the table is a single page, nothing damaged).
int damagePage(const QString &path, qint64 root, bool leaf)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return 0;
    QByteArray bytes = f.readAll();
    const auto *h = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 pageSize = h[16] == 0 && h[17] == 1 ? 65536 : qFromBigEndian<quint16>(h + 16);
    qint64 page = root;
    int depth = 0;
    while (h[(page - 1) * pageSize] == 0x05 && (leaf || depth == 0)) {
        const uchar *p = h + (page - 1) * pageSize;
        const int cells = qFromBigEndian<quint16>(p + 3);
        const int offset = qFromBigEndian<quint16>(p + 12 + 2 * (cells / 2));
        page = qFromBigEndian<quint32>(p + offset);
        ++depth;
    }
    if (depth == 0)
        return 0;
    QByteArray garbage(int(pageSize), '\0');
    for (qint64 i = 0; i < pageSize; ++i)
        garbage[i] = char(0xA5 ^ (i * 7));
    f.seek((page - 1) * pageSize);
    f.write(garbage);
    return depth;
}

struct Run
{
    QMap<MaintenanceStep, double> steps; // ms from each step's start to the next
    double total = 0;
    qint64 sizeBefore = 0, sizeAfter = 0;
    QList<store::TableRows> tables;
    bool ok = false;
};

enum class Kind { Compact, RepairLeaf, RepairInterior };

Run runOnce(const QString &league, Kind kind)
{
    Run r;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Pinora.mdb"_s);
    if (!QFile::copy(league, path))
        return r;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const bool repair = kind != Kind::Compact;
    if (repair) {
        store::Database db;
        db.open(path);
        const qint64 root =
            db.scalar(u"SELECT rootpage FROM sqlite_master WHERE name = 'データ項目'"_s).toLongLong();
        db.close();
        if (!damagePage(path, root, kind == Kind::RepairLeaf))
            return r;
    }
    store::Database db;
    db.open(path); // an older layout is brought up to date here, before the timing
    r.sizeBefore = QFileInfo(path).size();
    store::Maintenance m(db);
    QElapsedTimer clock;
    MaintenanceStep current = MaintenanceStep::Check;
    qint64 since = 0;
    bool first = true;
    m.setStepHook([&](MaintenanceStep s) {
        const qint64 now = clock.nsecsElapsed();
        if (!first)
            r.steps[current] += ms(now - since);
        first = false;
        current = s;
        since = now;
    });
    clock.start();
    try {
        const store::MaintenanceOutcome out = m.run();
        r.total = ms(clock.nsecsElapsed());
        r.steps[current] += ms(clock.nsecsElapsed() - since);
        r.tables = out.tables;
        r.ok = out.repaired == repair;
    } catch (const store::Error &e) {
        std::fprintf(stderr, "maintenance failed: %s\n", qPrintable(e.message()));
        return r;
    }
    r.sizeAfter = QFileInfo(path).size();
    return r;
}

void report(const char *title, const QList<Run> &runs)
{
    std::printf("%s (%lld runs)\n", title, static_cast<long long>(runs.size()));
    std::printf("  file %.1f MB -> %.1f MB\n", double(runs.front().sizeBefore) / 1e6,
                double(runs.front().sizeAfter) / 1e6);
    for (auto it = runs.front().steps.cbegin(); it != runs.front().steps.cend(); ++it) {
        QList<double> v;
        for (const Run &r : runs)
            v << r.steps.value(it.key());
        const Figures f = figures(v);
        std::printf("  %-32s median %9.1f ms   min %9.1f   max %9.1f\n", stepName(it.key()), f.median, f.min,
                    f.max);
    }
    QList<double> totals;
    for (const Run &r : runs)
        totals << r.total;
    const Figures f = figures(totals);
    std::printf("  %-32s median %9.1f ms   min %9.1f   max %9.1f\n", "whole maintenance", f.median, f.min, f.max);
    for (const store::TableRows &t : runs.front().tables)
        std::printf("    %s: kept %lld, lost %lld\n", qPrintable(t.table), static_cast<long long>(t.kept),
                    static_cast<long long>(t.lost));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<BenchArgs> args = parseBenchArgs(
        app.arguments().mid(1),
        "usage: bench_maintenance [--runs N] [--only compact|repair|repair-interior] LEAGUE.mdb\n", 5, TakesOnly);
    if (!args)
        return 2;
    const int runs = args->runs;
    const QString &only = args->only;
    const QString &league = args->database;
    const struct {
        Kind kind;
        const char *name;
        const char *title;
    } kinds[] = {
        {Kind::Compact, "compact", "compaction of a sound copy"},
        {Kind::RepairLeaf, "repair", "repair of a copy with one damaged leaf page of the game rows"},
        {Kind::RepairInterior, "repair-interior",
         "repair of a copy with one damaged interior page of the game rows"},
    };
    for (const auto &k : kinds) {
        if (!only.isEmpty() && only != QLatin1StringView(k.name))
            continue;
        QList<Run> done;
        for (int i = 0; i < runs; ++i) {
            Run r = runOnce(league, k.kind);
            if (!r.ok) {
                std::fprintf(stderr, "run %d failed\n", i + 1);
                return 1;
            }
            done << r;
        }
        report(k.title, done);
    }
    return 0;
}
