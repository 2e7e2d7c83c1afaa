// bench_scorebook: times the scorebook screen's work (its controller and the
// grid's table model, no widgets) on a copy of a large league, with the
// sqlite3 shell running the same SQL on the same file.

#include "command_line.h"
#include "timing.h"

#include "config/settings.h"
#include "config/view_globals.h"
#include "models/recordset_table_model.h"
#include "platform/scripted_desktop.h"
#include "stats/scorebook_print.h"
#include "store/database.h"
#include "store/error.h"
#include "store/recordset.h"
#include "views/score_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The grid's columns (the fields it reads; captions do not matter here).
QList<models::Column> gridColumns()
{
    QList<models::Column> c;
    for (const char16_t *f : { u"選手名", u"試合日", u"シーズンID", u"試合", u"ｹﾞｰﾑ", u"優Ｐ", u"入賞", u"S10", u"競技点" })
        c.append({ QString::fromUtf16(f), {}, {}, false });
    // The mark columns come from the print code's own list, so the grid reads whatever mark fields
    // it defines.
    for (const QString &m : stats::scorebookMarkFields())
        c.append({ m, {}, {}, false });
    c.append({ u"会場名"_s, {}, {}, false });
    for (int i = 1; i <= 9; ++i)
        c.append({ u"S"_s + QString::number(i), {}, {}, false });
    // Index 1 is 試合日 in the list above. Reordering the fixed fields would put the Short Date
    // format on another field.
    c[1].format = u"Short Date"_s;
    return c;
}

// The display text of every cell of rows [from, to), as a view paints them.
void paintRows(models::RecordsetTableModel &model, int from, int to)
{
    // Both ends are clamped, so callers may pass a negative start or an end past the rows.
    // scrollToEnd passes rowCount() - 40: with 25 rows, paintRows(-15, 25) paints rows 0 to 24.
    for (int r = std::max(0, from); r < std::min(to, model.rowCount()); ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            // Each cell is asked for both its text and its alignment, the two roles a view asks
            // for when it paints.
            const QModelIndex i = model.index(r, c);
            (void)i.data(Qt::DisplayRole);
            (void)i.data(Qt::TextAlignmentRole);
        }
}

// The screen's work without widgets: the controller and the grid's model.
struct Screen
{
    // Members are built in declaration order, so settings, views and desktop exist before ctl
    // receives them. Keep them declared above ctl.
    explicit Screen(store::Database &db) : ctl(db, settings, views, desktop), model(gridColumns())
    {
        // The callback is set before load(), so the list load() makes reaches the model. Every
        // later replacement hands the model ctl.list() again.
        ctl.setListReplaced([this] { model.setRecordset(ctl.list()); });
        ctl.load();
    }
    // The model lets go of the list in the destructor body, before any member (ctl among them) is
    // destroyed.
    ~Screen() { model.setRecordset(nullptr); }
    // Cmd_OK(0) and the first screen of 40 rows painted.
    qint64 show()
    {
        ctl.show();
        // It fetches only when the model is still empty. Rows already there from a list
        // replacement are not fetched twice.
        if (model.rowCount() == 0 && model.canFetchMore())
            model.fetchMore();
        paintRows(model, 0, 40);
        // The row count returned is what measure records as the step's rows.
        return model.rowCount();
    }
    // Scrolled to the last row: every row fetched, the last screen painted.
    qint64 scrollToEnd()
    {
        // It fetches until nothing is left, so rowCount() is the whole list before the last screen
        // is painted.
        while (model.canFetchMore())
            model.fetchMore();
        paintRows(model, model.rowCount() - 40, model.rowCount());
        return model.rowCount();
    }

    config::Settings settings;
    config::ViewGlobals views;
    platform::ScriptedDesktop desktop;
    views::ScoreController ctl;
    models::RecordsetTableModel model;
};

// The SQLite text of the list with a filter, as the recordset runs it.
QString listSql(const store::Database &db, const QString &filter)
{
    // The text is rewritten to SQLite and its trailing semicolon dropped, because it is then
    // wrapped in a subquery or followed by " LIMIT 40".
    QString sql = db.rewrite(stats::scorebookSql()).trimmed();
    if (sql.endsWith(u';'))
        sql.chop(1);
    // For example, the filter "選手ID = 5" gives SELECT * FROM (sql) WHERE (選手ID = 5). An empty
    // filter leaves the text unwrapped.
    return filter.isEmpty() ? sql : u"SELECT * FROM ("_s + sql + u") WHERE ("_s + filter + u")"_s;
}

const char *const kUsage =
    "usage: bench_scorebook [--runs N] [--sql] LEAGUE.mdb\n"
    "Copies the league to a temporary folder (the file given is never changed)\n"
    "and times the scorebook's steps on the copy.\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<BenchArgs> args = parseBenchArgs(app.arguments().mid(1), kUsage, 15, TakesSql | CopiesLeague);
    if (!args)
        return 2;
    const auto &[runs, showSql, only, source, copy, path] = *args;
    // Each 全削除 run below recopies the league to this file, so every run deletes from the same
    // data.
    const QString scratch = copy->filePath(u"scratch.mdb"_s);

    int status = 0;
    try {
        store::Database db;
        db.open(path);
        const qint64 games = db.scalar(u"SELECT count(*) FROM データ項目"_s).toLongLong();
        // This picks the player with the most games, with ties going to the lowest 選手ID.
        const qint64 player = db.scalar(u"SELECT 選手ID FROM データ項目 GROUP BY 選手ID "
                                        u"ORDER BY count(*) DESC, 選手ID LIMIT 1"_s)
                                  .toLongLong();
        std::printf("%s (copied): %lld games; %d runs each, %d cores\n", qPrintable(source),
                    static_cast<long long>(games), runs, QThread::idealThreadCount());

        // The memory of the whole list, measured before the other steps raise the peak.
        {
            const double opened = peakMb();
            // This Screen lives only in its block, so its list is freed before the timed steps
            // start.
            Screen s(db);
            s.show();
            const double first = peakMb();
            s.scrollToEnd();
            std::printf("peak MB: opened %.1f; 全体 × 全　部 first screen %.1f; scrolled to the last row %.1f\n",
                        opened, first, peakMb());
        }
        header();

        // One Screen serves every step below. Each mode or player change on s.ctl carries into the
        // steps after it, so their order matters.
        Screen s(db);
        const auto sql = [&](const QString &filter) {
            const QString text = listSql(db, filter);
            if (showSql)
                std::printf("  SQL: %s\n", qPrintable(text));
            return text;
        };
        {
            const Timing t = measure(runs, [&] { return s.show(); });
            // The shell runs with LIMIT 40 to match the first screen of 40 painted rows.
            const ShellTiming sh = shell(path, sql({}) + u" LIMIT 40"_s, runs);
            line("全体 × 全　部: shown, first 40 rows painted (shell: LIMIT 40)", t, &sh);
        }
        {
            const Timing t = measure(runs, [&] {
                s.show();
                return s.scrollToEnd();
            });
            const ShellTiming sh = shell(path, sql({}), runs);
            line("全体 × 全　部: shown and scrolled to the last row", t, &sh);
        }
        // The player option is switched first, then the busiest player chosen, and the following
        // show() calls list only that player's games.
        s.ctl.clickPlayerOption(1);
        s.ctl.choosePlayer(player);
        {
            const Timing t = measure(runs, [&] { return s.show(); });
            line("one player's games (個人 × 全　部), shown, first 40 rows painted", t);
        }
        {
            const Timing t = measure(runs, [&] {
                s.show();
                return s.scrollToEnd();
            });
            const ShellTiming sh = shell(path, sql(s.ctl.filter()), runs);
            line("one player's games (個人 × 全　部), every row", t, &sh);
        }
        // The player option is reset first, so the season steps list every player.
        s.ctl.clickPlayerOption(0);
        s.ctl.clickMode(1);
        // Fifteen presses of move(2) starting from the position load() gave.
        for (int i = 0; i < 15; ++i)
            s.ctl.move(2); // a season in the middle
        {
            const Timing t = measure(runs, [&] { return s.show(); });
            line("one season (全体 × ｼｰｽﾞﾝ指定), shown, first 40 rows painted", t);
        }
        {
            const Timing t = measure(runs, [&] {
                s.show();
                return s.scrollToEnd();
            });
            const ShellTiming sh = shell(path, sql(s.ctl.filter()), runs);
            line("one season (全体 × ｼｰｽﾞﾝ指定), every row", t, &sh);
        }
        // Mode 2 starts from the position the season moves left.
        s.ctl.clickMode(2);
        {
            const Timing t = measure(runs, [&] {
                s.show();
                return s.scrollToEnd();
            });
            const ShellTiming sh = shell(path, sql(s.ctl.filter()), runs);
            line("one match (全体 × 試合指定), every row", t, &sh);
        }
        {
            // The pin view of 200 row changes over the whole list, per change.
            s.ctl.clickMode(0);
            s.show();
            s.scrollToEnd();
            const int rows = s.model.rowCount();
            Timing t = measure(runs, [&] {
                for (int i = 0; i < 200; ++i)
                    s.ctl.setCurrentRow(int((qint64(i) * 7919) % rows));
                return qint64(200);
            });
            // Only the wall figures and the CPU median are divided by 200 to give a per-change
            // figure. The CPU min and max stay per batch.
            for (double *v : { &t.wall.median, &t.wall.min, &t.wall.max, &t.cpu.median })
                *v /= 200.0;
            line("pin view of one row change (mean of 200 changes)", t);
        }
        {
            // 全削除 of the last match's games (one transaction), on a fresh
            // copy each run; the list is shown (untimed) first.
            std::unique_ptr<store::Database> copy;
            std::unique_ptr<Screen> screen;
            // The second lambda runs before each timed call and sets up a fresh copy and screen.
            // Only the first lambda is timed.
            const Timing t = measure(
                runs,
                [&] {
                    // Two Yes answers are queued, so any questions deleteAll puts to the desktop
                    // are answered without a person.
                    screen->desktop.answerNext(platform::Answer::Yes);
                    screen->desktop.answerNext(platform::Answer::Yes);
                    screen->ctl.deleteAll();
                    return qint64(screen->ctl.lastDeleted());
                },
                [&] {
                    // The screen goes before the database it refers to, and the database before
                    // its file is removed and copied again.
                    screen.reset();
                    copy.reset();
                    QFile::remove(scratch);
                    QFile::copy(path, scratch);
                    copy = std::make_unique<store::Database>();
                    copy->open(scratch);
                    screen = std::make_unique<Screen>(*copy);
                    screen->ctl.clickMode(2);
                    // The match with the most games, reached by the move buttons.
                    const qint64 target = copy->scalar(u"SELECT 試合ID FROM データ項目 GROUP BY 試合ID "
                                                       u"ORDER BY count(*) DESC, 試合ID LIMIT 1"_s)
                                              .toLongLong();
                    screen->ctl.move(0);
                    // move(4) repeats while more than 10 below the target, then move(3) until the
                    // target is reached. Both loops stop if no match is current.
                    while (screen->ctl.currentMatch() && screen->ctl.currentMatch()->id < target - 10)
                        screen->ctl.move(4);
                    while (screen->ctl.currentMatch() && screen->ctl.currentMatch()->id < target)
                        screen->ctl.move(3);
                    screen->show();
                });
            // The screen is released before the database it refers to, after the last run.
            screen.reset();
            copy.reset();
            line("全削除 of the games of the match with the most (shown first, untimed)", t);
        }
    } catch (const store::Error &e) {
        // A store error exits with status 1, while bad arguments returned 2 earlier.
        std::fprintf(stderr, "%s\n", qPrintable(e.describe()));
        status = 1;
    }
    return status;
}
