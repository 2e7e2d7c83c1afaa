// bench_graphs: times the analysis graphs on a large league database (their
// data read from the store and the picture painted into an image): the
// win-point race of a season, the personal graph of a player and of all
// players, the radar chart; and the sqlite3 shell on the same SQL. Works on a
// copy of the database, so the file given is never written.

#include "command_line.h"
#include "timing.h"

#include "config/chart_row.h"
#include "paint/kojin_graph_painter.h"
#include "paint/point_race_painter.h"
#include "paint/radar_chart.h"
#include "stats/kojin_graph_data.h"
#include "stats/point_race.h"
#include "store/database.h"
#include "store/error.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs f once to warm up, then `runs` times: wall-clock milliseconds.
Figures measure(int runs, const std::function<void()> &f)
{
    f();
    QList<double> wall;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        wall << double(timer.nsecsElapsed()) / 1e6;
    }
    return figures(wall);
}

// The shell's median CPU time per run, or -1 when it could not run.
double shellMs(const QString &file, const QString &sql, int runs)
{
    const ShellTiming t = shell(file, sql, runs);
    return t.ok ? t.cpu.median : -1;
}

void line(const char *what, const Figures &f, double shell = -1, const char *target = "")
{
    if (shell >= 0)
        std::printf("%9.2f (%7.2f-%7.2f) %10.2f  %-58s %s\n", f.median, f.min, f.max, shell, what, target);
    else
        std::printf("%9.2f (%7.2f-%7.2f) %10s  %-58s %s\n", f.median, f.min, f.max, "-", what, target);
}

const char *const kUsage =
    "usage: bench_graphs [--runs N] league.mdb\n";

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::optional<BenchArgs> args = parseBenchArgs(app.arguments().mid(1), kUsage, 15, CopiesLeague);
    if (!args)
        return 2;
    const auto &[runs, showSql, only, source, copy, path] = *args;

    try {
        store::Database db;
        db.open(path);
        const qint64 games = db.scalar(u"SELECT count(*) FROM データ項目"_s).toLongLong();
        // The season with the most matches, and the player with the most games.
        const qint64 season = db.scalar(u"SELECT シーズンID FROM 試合 GROUP BY シーズンID "
                                        u"ORDER BY MAX(試合) DESC, シーズンID DESC LIMIT 1"_s)
                                  .toLongLong();
        const qint64 matches = db.scalar(u"SELECT MAX(試合) FROM 試合 WHERE シーズンID = ?"_s, { season }).toLongLong();
        const qint64 player = db.scalar(u"SELECT 選手ID FROM データ項目 GROUP BY 選手ID "
                                        u"ORDER BY count(*) DESC, 選手ID LIMIT 1"_s)
                                  .toLongLong();
        std::printf("%s (copied): %lld games; season %lld (%lld matches); player %lld; %d runs each\n",
                    qPrintable(source), static_cast<long long>(games), static_cast<long long>(season),
                    static_cast<long long>(matches), static_cast<long long>(player), runs);
        std::printf("%9s %19s %10s  %-58s %s\n", "ms median", "(min-max)", "shell cpu", "what", "target");

        // The win-point race: 10 players of the season, read and painted.
        QImage raceImage(506, 290, QImage::Format_RGB32);
        stats::PointRace race;
        const Figures raceData = measure(runs, [&] { race = stats::pointRace(db, season, 10); });
        const Figures racePaint = measure(runs, [&] {
            QPainter p(&raceImage);
            paint::paintPointRace(p, QRectF(raceImage.rect()), race);
        });
        const Figures raceAll = measure(runs, [&] {
            race = stats::pointRace(db, season, 10);
            QPainter p(&raceImage);
            paint::paintPointRace(p, QRectF(raceImage.rect()), race);
        });
        line("win-point race: players and points (2 queries)", raceData,
            shellMs(path,
                db.rewrite(store::JetSql(
                    u"SELECT * FROM シーズン成績２ WHERE シーズンID ="_s + QString::number(season))),
                runs));
        line("win-point race: painted", racePaint);
        char what[128];
        std::snprintf(what, sizeof what, "win-point race of %d players over %d matches, in all", race.players(),
                      race.matches);
        line(what, raceAll, -1, "< 50 ms");

        // The personal graph: the tables read, the series and the picture.
        const QSize kojinSize = (paint::kojinPictureSize() * 1.5 / 15).toSize();
        QImage kojinImage(kojinSize, QImage::Format_RGB32);
        for (const bool all : { false, true }) {
            for (const int k : { 1, 2, 6 }) {
                if (all && k == 2)
                    continue; // the share of all players is not drawn
                const Figures f = measure(runs, [&] {
                    const stats::KojinTables t = stats::kojinTables(db, player, all, k);
                    const stats::KojinSeries s = stats::kojinSeries(t, k, all);
                    QPainter p(&kojinImage);
                    paint::paintKojinGraph(p, QRectF(kojinImage.rect()), s);
                });
                std::snprintf(what, sizeof what, "personal graph, %s, statistic %d, in all",
                              all ? "all players" : "one player", k);
                line(what, f, -1, "< 30 ms");
            }
        }
        line("personal graph: player's table (sqlite3 shell)", Figures {},
            shellMs(path,
                db.rewrite(
                    store::JetSql(u"SELECT * FROM 選手別成績２ where 選手ID="_s + QString::number(player))),
                runs));

        // The radar chart: one drawing added to the kept picture.
        paint::RadarChart chart(2);
        config::ChartRow row { u"x"_s, 0.55, 2.5, 0.6, 165, u"x 1期"_s };
        line("radar chart: one drawing (kept picture, hatched fill)", measure(runs, [&] { chart.draw(row); }), -1,
             "< 5 ms");
    } catch (const store::Error &e) {
        std::fprintf(stderr, "bench_graphs: %s\n", qPrintable(e.describe()));
        return 1;
    }
    return 0;
}
