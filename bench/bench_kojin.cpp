// bench_kojin: times the personal records screen's work (its controller, the
// list grid's model) on a large league database, and the sqlite3 shell on
// the same SQL. Works on a copy of the database, so the file given is never
// written (opening a file of an older schema upgrades it).

#include "command_line.h"
#include "timing.h"

#include "config/settings_store.h"
#include "config/view_globals.h"
#include "models/recordset_table_model.h"
#include "store/database.h"
#include "store/error.h"
#include "store/recordset.h"
#include "views/kojin_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace Qt::StringLiterals;
using views::KojinController;

namespace {

// Trims the text, then removes every semicolon left at its end. For example, "SELECT 1;; " becomes
// "SELECT 1". Only semicolons directly at the end are removed, so "x; ;" stops at "x; " because
// that ends in a space. The result is printed under --sql and passed to the shell.
QString stripSemicolon(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(u';'))
        sql.chop(1);
    return sql;
}

// The list grid's columns as the screen shows them.
QList<models::Column> listColumns()
{
    // Nine fixed columns are listed here. The loop adds 21 more and three are appended after it,
    // so the grid has 33 columns that showFirst reads cell by cell.
    QList<models::Column> c { { u"選手名"_s, u"選手名"_s, {} }, { {}, u"Ssn"_s, {} },
                              { {}, u"Stg"_s, {} },            { u"ｹﾞｰﾑ"_s, u"Gm"_s, {} },
                              { u"試合日"_s, u"Date"_s, u"Short Date"_s }, { u"優Ｐ"_s, u"Pnt"_s, {} },
                              { u"入賞"_s, u"入賞"_s, {} },   { u"S10"_s, u"素点"_s, {} },
                              { u"競技点"_s, u"競点"_s, {} } };
    // Each two-character code gets an "M" in front, so "11" becomes "M11". The other two members
    // of each of these columns are left empty.
    for (const char *b : { "11", "12", "21", "22", "31", "32", "41", "42", "51", "52", "61", "62", "71", "72", "81",
                           "82", "91", "92", "01", "02", "03" })
        c.append({ u"M"_s + QLatin1StringView(b), {}, {} });
    c.append({ u"試合日"_s, u"試合日"_s, u"Short Date"_s });
    c.append({ u"試合ID"_s, u"試合ID"_s, {} });
    c.append({ {}, u"選手ID"_s, {} });
    return c;
}

// The first screen of the list grid: the first fetch, then the text of
// every cell of the rows on screen.
qint64 showFirst(models::RecordsetTableModel &model, int rows)
{
    // Fetches only while no rows are loaded. A model that already holds rows is read as it stands,
    // with no extra batch.
    if (model.rowCount() == 0 && model.canFetchMore())
        model.fetchMore();
    // Reads at most the rows already loaded. Asking for 40 rows when only 25 are loaded reads 25.
    const int shown = std::min(rows, model.rowCount());
    for (int r = 0; r < shown; ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            (void)model.index(r, c).data(Qt::DisplayRole);
    // Returns the number of rows actually read, which measure keeps as the row figure.
    return shown;
}

const char *const kUsage =
    "usage: bench_kojin [--runs N] [--sql] DATABASE.mdb\n"
    "Times the personal records on a copy of a database made by pinora_generate.\n"
    "--sql prints the SQLite text the shell runs for each query.\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The default is 15 runs, with --sql accepted and the league copied.
    const std::optional<BenchArgs> args = parseBenchArgs(app.arguments().mid(1), kUsage, 15, TakesSql | CopiesLeague);
    if (!args)
        return 2;
    const auto &[runs, showSql, only, source, copy, path] = *args;

    try {
        store::Database db;
        db.open(path);
        // The settings file lives in the copied folder, not beside the file that was given.
        config::SettingsStore settings(copy->filePath(u"Pinora32.ini"_s));
        config::ViewGlobals globals;
        const qint64 games = db.scalar(u"SELECT count(*) FROM データ項目"_s).toLongLong();
        // Picks the player with the most game rows. Ties go to the lowest 選手ID.
        const qint64 player = db.scalar(u"SELECT 選手ID FROM データ項目 GROUP BY 選手ID "
                                        u"ORDER BY count(*) DESC, 選手ID LIMIT 1"_s)
                                  .toLongLong();
        const QString name = db.scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = ?"_s, { player }).toString();
        std::printf("%s (copied): %lld games; player %lld (%s, the most games); %d runs each, %d cores\n",
                    qPrintable(source), static_cast<long long>(games), static_cast<long long>(player),
                    qPrintable(name), runs, QThread::idealThreadCount());
        header();

        KojinController ctl(db, settings, globals);
        ctl.load();
        models::RecordsetTableModel model(listColumns());
        // Only a replaced Games recordset is handed to the model. This keeps the grid bound to
        // whatever list the controller opened last.
        ctl.setRowsReplaced([&model, &ctl](KojinController::Rows which) {
            if (which == KojinController::Rows::Games)
                model.setRecordset(ctl.games());
        });

        for (const bool all : { false, true }) {
            for (int category = 0; category < KojinController::kCategoryCount; ++category) {
                // Each timed run reopens the list before choosing the category. The all-players
                // pass goes through playerRowChanged with the first player row, and the one-player
                // pass calls openForPlayer.
                const Timing t = measure(runs, [&] {
                    if (all)
                        ctl.playerRowChanged(ctl.playerRow(0));
                    else
                        ctl.openForPlayer(player, name);
                    ctl.chooseCategory(category);
                    return showFirst(model, 40);
                });
                // The shell reads every row of the same query.
                const QString sql = stripSemicolon(
                    db.rewrite(KojinController::categoryQuery(category, all ? std::nullopt : std::optional(player))));
                if (showSql)
                    std::printf("%s\n", qPrintable(sql));
                const ShellTiming sh = shell(path, sql, runs);
                line(u"%1 category %2 \"%3\": list opened, first game shown, first 40 rows (shell: every row)"_s
                         .arg(all ? u"all players"_s : u"one player"_s)
                         .arg(category)
                         .arg(KojinController::categoryCaption(category).trimmed()),
                     t, &sh);
                // The whole list of one player read, as the grid scrolled to its end.
                if (!all) {
                    // Scrolling to the end is timed only for one player. It fetches until the
                    // model reports nothing more, so rows is the full list length.
                    const Timing whole = measure(runs, [&] {
                        ctl.chooseCategory(category);
                        showFirst(model, 40);
                        while (model.canFetchMore())
                            model.fetchMore();
                        return qint64(model.rowCount());
                    });
                    // Reuses the shell timing of the same category query, because the shell
                    // already read every row.
                    line(u"  one player category %1: every row fetched into the grid"_s.arg(category), whole, &sh);
                }
            }
        }

        // Moving through the list: the next game with its sentence, sheet and pins.
        for (const bool all : { false, true }) {
            if (all)
                ctl.playerRowChanged(ctl.playerRow(0));
            else
                ctl.openForPlayer(player, name);
            // Every move below runs in category 2. Each pass opens that category once before its
            // moves.
            ctl.chooseCategory(2);
            QList<double> wall, cpu;
            for (int i = 0; i < 400; ++i) {
                QElapsedTimer timer;
                const double c0 = cpuMs();
                timer.start();
                // Each move is timed on its own, so the figures are per move over 400 moves. The
                // label below calls it ">".
                ctl.move(3);
                wall << double(timer.nsecsElapsed()) / 1e6;
                cpu << cpuMs() - c0;
            }
            Timing t;
            t.wall = figures(wall);
            t.cpu = figures(cpu);
            // rows holds the position reached after the moves, not a count of rows.
            t.rows = ctl.position();
            line(u"%1: \">\" 400 times in category 2 (per move: sentence, sheet, pins)"_s.arg(
                     all ? u"all players"_s : u"one player"_s),
                 t);
            const Timing last = measure(runs, [&] {
                // The label below reads these two moves as "|<" and then ">|". The position they
                // reach is what measure records.
                ctl.move(0);
                ctl.move(5);
                return qint64(ctl.position());
            });
            line(u"%1: \"|<\" then \">|\" in category 2"_s.arg(all ? u"all players"_s : u"one player"_s), last);
        }

        // Season results: the per-season grid and the all-time row.
        for (const bool all : { false, true }) {
            const Timing t = measure(runs, [&] {
                if (all)
                    ctl.playerRowChanged(ctl.playerRow(0));
                else
                    ctl.openForPlayer(player, name);
                ctl.seasonResults();
                qint64 rows = 0;
                // Reads every value of both recordsets, and the row count adds both together. A
                // null recordset is skipped by the rs && test.
                for (store::Recordset *rs : { ctl.seasonRows(), ctl.allTimeRows() }) {
                    for (int r = 0; rs && rs->hasRow(r); ++r) {
                        for (int f = 0; f < rs->fieldCount(); ++f)
                            (void)rs->valueAt(r, f);
                        ++rows;
                    }
                }
                return rows;
            });
            std::optional<qint64> who;
            // who stays empty for all players, so the season and all-time queries cover everyone.
            if (!all)
                who = player;
            line(u"%1: season results (per-season rows and the all-time row)"_s.arg(
                     all ? u"all players"_s : u"one player"_s),
                 t);
            const ShellTiming s1 = shell(path, stripSemicolon(db.rewrite(KojinController::seasonQuery(who))), runs);
            const ShellTiming s2 = shell(path, stripSemicolon(db.rewrite(KojinController::allTimeQuery(who))), runs);
            // Prints only the shell's median CPU time for the two queries, indented under the line
            // above.
            std::printf("%60s shell cpu: per-season %.2f ms, all-time %.2f ms\n", "", s1.cpu.median, s2.cpu.median);
        }
        // model is destroyed before ctl, which is declared earlier. Detaching the recordset and
        // clearing the callback leaves ctl with nothing that refers to model.
        model.setRecordset(nullptr);
        ctl.setRowsReplaced({});
    } catch (const store::Error &e) {
        // Prints the failing statement's SQL after its message. The exit code is 1, where bad
        // arguments give 2.
        std::fprintf(stderr, "bench_kojin: %s\n%s\n", qPrintable(e.message()), qPrintable(e.sql()));
        return 1;
    }
    return 0;
}
