// bench_pages: times the flash report of a league's last match with every
// section, and each of its SQL texts against the sqlite3 shell on the same
// file; then the season results page of all time, of the last season and of
// every match, and the personal results page (every season and all time) of
// the player with the most seasons.
//
//   bench_pages [--runs N] [--sql] DB.mdb
//
// Works on a copy of the file (opening brings an older file's layout up to
// date), so the file given is never written. A result text file of the night (its players'
// best handicapped games, as the results screen writes one) is written into
// a temporary folder, so the placings and records are read too.

#include "command_line.h"
#include "timing.h"

#include "config/settings.h"
#include "html/kojin_writer.h"
#include "html/page_file.h"
#include "html/season_writer.h"
#include "html/sokuho_writer.h"
#include "store/database.h"
#include "store/error.h"
#include "store/recordset.h"
#include "text/cp932_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Every value of every row, as the writer reads them.
qint64 readAll(store::Recordset &rs)
{
    qint64 rows = 0;
    const int fields = rs.fieldCount();
    for (; !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < fields; ++i)
            (void)rs.value(i);
        ++rows;
    }
    return rows;
}

// A result text file of the night: the date line, the column line, each
// player's best handicapped game, the records heading and one record.
void writeResultFile(store::Database &db, const QString &path, int matchId)
{
    const QList<QVariantList> best = db.select(
        u"SELECT 入賞, S10, 競技点, 優Ｐ, 選手名 FROM データ項目 JOIN 選手 USING (選手ID) WHERE 試合ID = ? "
        u"GROUP BY 選手ID HAVING 競技点 = Max(競技点) ORDER BY Max(競技点) DESC"_s,
        {matchId});
    text::Cp932Writer out(path, text::Cp932Writer::Mode::Atomic);
    out.writeLine(u"2024年4月8日 の試合結果です。"_s);
    out.writeLine(u"順位　 素点　競技点　優Ｐ 　選手名"_s);
    for (const QVariantList &r : best)
        out.writeLine(r.value(0).toString() + u" "_s + r.value(1).toString() + u" >> "_s + r.value(2).toString()
                      + u"点  "_s + r.value(3).toString() + u"p   "_s + r.value(4).toString());
    out.writeLine(QString());
    out.writeLine(html::recordsHeading());
    out.writeLine(u"通算ゲーム　　1000ゲーム "_s + best.value(0).value(4).toString());
    out.close();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<BenchArgs> args =
        parseBenchArgs(app.arguments().mid(1), "usage: bench_pages [--runs N] [--sql] DB.mdb\n", 15, TakesSql | CopiesLeague);
    if (!args)
        return 2;
    const auto &[runs, showSql, only, source, copy, file] = *args;
    try {
        store::Database db;
        db.open(file);
        const QVariantList last = db.select(u"SELECT 試合ID, シーズンID, 試合 FROM 試合 ORDER BY 試合ID DESC LIMIT 1"_s).value(0);
        if (last.isEmpty()) {
            std::fprintf(stderr, "no match in %s\n", qPrintable(file));
            return 2;
        }
        QTemporaryDir dir;
        html::SokuhoRequest request;
        request.matchId = last.value(0).toInt();
        request.seasonId = last.value(1).toInt();
        request.matchNo = last.value(2).toInt();
        const html::SokuhoDefaults defaults = html::sokuhoDefaults(dir.path(), request.seasonId, request.matchNo);
        request.texts = {defaults.header, defaults.title, u"今夜もお疲れさまでした。"_s};
        request.resultFilePath = html::sokuhoResultFile(dir.path(), request.seasonId, request.matchNo);
        request.now = QDateTime::currentDateTime();
        writeResultFile(db, request.resultFilePath, request.matchId);
        const config::Settings settings;

        std::printf("flash report of match %d (season %d, match %d) of %s, %d runs after one warm-up\n",
                    request.matchId, request.seasonId, request.matchNo, qPrintable(file), runs);
        std::printf("%8s %26s %10s %10s %7s %8s  %s\n", "rows", "ms median (min-max)", "cpu ms", "shell cpu",
                    "ratio", "peak MB", "what");

        const struct {
            const char *what;
            store::JetSql sql;
        } steps[] = {
            {"game rows of the night (sheets and cards)", html::sokuhoGamesSql(request.matchId)},
            {"statistics of this match", html::sokuhoMatchStatsSql(request.matchId)},
            {"season up to this match", html::sokuhoSeasonStatsSql(QString::number(request.seasonId), request.matchNo)},
            {"all-time up to this match", html::sokuhoAllTimeStatsSql(request.matchId)},
        };
        for (const auto &step : steps) {
            const Timing t = measure(runs, [&] {
                store::Recordset rs(db, step.sql);
                return readAll(rs);
            });
            const QString sqlite = db.rewrite(step.sql);
            if (showSql)
                std::printf("-- %s\n%s\n", step.what, qPrintable(sqlite));
            const ShellTiming sh = shell(file, sqlite, runs);
            line(step.what, t, &sh);
        }

        QByteArray page;
        const Timing whole = measure(runs, [&] {
            page = html::writeSokuho(db, settings, request);
            return qint64(page.size());
        });
        line("whole flash report, every section (bytes)", whole);
        const Timing written = measure(runs, [&] {
            html::writePageFile(defaults.filePath, html::writeSokuho(db, settings, request));
            return qint64(page.size());
        });
        line("the same written to its file (bytes)", written);
        std::printf("target: whole report under 150 ms: %s\n", whole.wall.median < 150.0 ? "met" : "NOT MET");

        // The season results page of each range of the season statistics.
        const QVariantList bounds =
            db.select(u"SELECT Min(試合ID), Max(試合ID), Max(シーズンID) FROM 試合"_s).value(0);
        html::SeasonSelection all;
        html::SeasonSelection season;
        season.mode = html::SeasonSelection::Season;
        season.seasonId = bounds.value(2).toLongLong();
        html::SeasonSelection matches;
        matches.mode = html::SeasonSelection::Matches;
        matches.firstMatch = bounds.value(0).toLongLong();
        matches.lastMatch = bounds.value(1).toLongLong();
        matches.description = html::matchRangeDescription(db, matches.firstMatch, matches.lastMatch);
        bool seasonMet = true;
        const struct {
            const char *what;
            html::SeasonSelection selection;
        } ranges[] = {{"season results page, all time (bytes)", all},
                      {"season results page, the last season (bytes)", season},
                      {"season results page, every match (bytes)", matches}};
        for (const auto &range : ranges) {
            const html::SeasonDefaults d = html::seasonDefaults(range.selection);
            const html::SeasonRequest r{range.selection, {d.header, d.title, QString()}, QDateTime::currentDateTime()};
            const Timing t = measure(runs, [&] { return qint64(html::writeSeasonResults(db, settings, r).size()); });
            line(range.what, t);
            seasonMet = seasonMet && t.wall.median < 60.0;
        }
        std::printf("target: each season results page under 60 ms: %s\n", seasonMet ? "met" : "NOT MET");

        // The personal results page of the player with the most seasons.
        const QVariantList most = db.select(
            u"SELECT 選手ID, Count(*), Min(シーズンID), Max(シーズンID) FROM 選手別成績２ GROUP BY 選手ID "
            u"ORDER BY Count(*) DESC, 選手ID LIMIT 1"_s).value(0);
        html::KojinRequest player;
        player.playerId = most.value(0).toLongLong();
        player.firstSeason = most.value(2).toInt();
        player.lastSeason = most.value(3).toInt();
        const QString name = db.scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = ?"_s, {qint64(player.playerId)}).toString();
        const html::KojinDefaults kd = html::kojinDefaults(name);
        player.texts = {kd.header, kd.title, QString()};
        player.now = QDateTime::currentDateTime();
        std::printf("player %lld, %d seasons:\n", static_cast<long long>(player.playerId), most.value(1).toInt());
        const Timing personal = measure(runs, [&] { return qint64(html::writeKojin(db, settings, player).size()); });
        line("personal results page, every season and all time (bytes)", personal);
        std::printf("target: personal results page under 20 ms: %s\n", personal.wall.median < 20.0 ? "met" : "NOT MET");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_pages: %s\n", e.what());
        return 1;
    }
    return 0;
}
