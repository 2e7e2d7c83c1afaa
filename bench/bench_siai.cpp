// bench_siai: times the per-match statistics (each sort key over every
// player, one player's rows) and data editing (one match's games loaded, an
// edit saved) through their controllers, no widgets, on a copy of a large
// league, with the sqlite3 shell running the same SQL on the same file.

#include "command_line.h"
#include "timing.h"

#include "config/settings.h"
#include "platform/scripted_desktop.h"
#include "store/database.h"
#include "store/error.h"
#include "store/recordset.h"
#include "views/edit_controller.h"
#include "views/siai_seiseki_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The grid's columns (the fields it reads; captions do not matter here).
// Reads every value of every row, as a grid scrolled to the end shows them.
qint64 readAll(store::Recordset &rs)
{
    const int fields = rs.fieldCount();
    qint64 n = 0;
    for (int row = 0; rs.hasRow(row); ++row, ++n)
        for (int f = 0; f < fields; ++f)
            (void)rs.valueAt(row, f);
    return n;
}

// The shell's SQL for the saved query in the recordset's order: rows that
// sort equal in the order the query gives them.
QString sortedSql(const QString &where, const QString &sort)
{
    return u"SELECT * FROM (SELECT *, row_number() OVER () AS n FROM \"＿各試合のデータ項目統計\""_s + where
        + u") ORDER BY "_s + sort + u", n"_s;
}

const char *const kUsage =
    "usage: bench_siai [--runs N] [--sql] LEAGUE.mdb\n"
    "Copies the league to a temporary folder (the file given is never changed)\n"
    "and times the per-match statistics and data editing on the copy.\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<BenchArgs> args = parseBenchArgs(app.arguments().mid(1), kUsage, 15, TakesSql | CopiesLeague);
    if (!args)
        return 2;
    const auto &[runs, showSql, only, source, copy, path] = *args;

    int status = 0;
    try {
        store::Database db;
        db.open(path);
        const qint64 games = db.scalar(u"SELECT count(*) FROM データ項目"_s).toLongLong();
        const qint64 player = db.scalar(u"SELECT 選手ID FROM データ項目 GROUP BY 選手ID "
                                        u"ORDER BY count(*) DESC, 選手ID LIMIT 1"_s)
                                  .toLongLong();
        std::printf("%s (copied): %lld games, schema %d; %d runs each, %d cores\n", qPrintable(source),
                    static_cast<long long>(games), db.schemaVersion(), runs, QThread::idealThreadCount());
        header();
        const auto show = [&](const QString &sql) {
            if (showSql)
                std::printf("  SQL: %s\n", qPrintable(sql));
            return sql;
        };

        views::SiaiSeisekiController siai(db);
        siai.load();
        static const char *const keys[] = { "上位", "得点", "最高点", "ST計", "ST/G", "SP計", "SP/G" };
        for (int direction : { 1, 0 }) {
            siai.setDirection(direction);
            for (int key = 0; key < 7; ++key) {
                const Timing t = measure(runs, [&] {
                    siai.run(key);
                    return readAll(*siai.rows());
                });
                const ShellTiming sh =
                    shell(path, show(sortedSql({}, views::SiaiSeisekiController::sortText(key, direction))), runs);
                const QString what = u"every player, sorted by "_s + QString::fromUtf8(keys[key])
                    + (direction ? u" 降順"_s : u" 昇順"_s) + u", every row read"_s;
                line(qPrintable(what), t, &sh);
            }
        }
        for (int row = 0; row < siai.players().size(); ++row)
            if (siai.players().at(row).id == player)
                siai.setPlayerRow(row);
        siai.setDirection(1);
        {
            const Timing t = measure(runs, [&] {
                siai.run(1);
                return readAll(*siai.rows());
            });
            const ShellTiming sh = shell(
                path, show(sortedSql(u" WHERE 選手ID = "_s + QString::number(player), u"得点計 DESC"_s)), runs);
            line("one player's rows (the player with most games), sorted by 得点", t, &sh);
        }

        // Data editing: every player's games of a match in the middle.
        config::Settings settings;
        platform::ScriptedDesktop desktop;
        views::EditController edit(db, settings, desktop);
        edit.load();
        for (int i = 0; i < edit.matches().size() / 2; ++i)
            edit.moveMatch(2);
        const std::int64_t match = edit.currentMatch()->id;
        {
            const Timing t = measure(runs, [&] {
                edit.loadGames();
                return qint64(edit.gameCount());
            });
            const ShellTiming sh = shell(path, show(db.rewrite(views::EditController::editSql(match, 0))), runs);
            line("one match's games loaded for editing (全　員)", t, &sh);
        }
        {
            const Timing t = measure(runs, [&] {
                edit.choosePlayer(0);
                for (int row = 0; row < edit.players().size(); ++row)
                    if (edit.players().at(row).id == player)
                        edit.choosePlayer(row);
                edit.loadGames();
                return qint64(edit.gameCount());
            });
            line("one player's games of the match loaded for editing", t);
        }
        edit.choosePlayer(0);
        edit.loadGames();
        edit.setGameRow(edit.gameCount() / 2);
        {
            // The tenth-frame total and the strike count changed, then saved
            // (both tables in one transaction, the totals kept by the
            // triggers) and the match's games read again.
            int flip = 0;
            const QString before = edit.text(u"Txt_SCORE(10)"_s);
            const Timing t = measure(runs, [&] {
                ++flip;
                edit.setText(u"Txt_SCORE(10)"_s, QString::number(150 + flip % 2));
                edit.setText(u"Txt_etc(2)"_s, QString::number(flip % 2 + 1));
                if (!edit.saveChanges())
                    throw store::Error(desktop.lastMessageText());
                return qint64(edit.gameCount());
            });
            line("an edit saved (変更を保存する: written, games read again)", t);
            const Timing w = measure(runs, [&] {
                ++flip;
                edit.setText(u"Txt_SCORE(10)"_s, QString::number(150 + flip % 2));
                if (!edit.writeCurrent())
                    throw store::Error(desktop.lastMessageText());
                return qint64(1);
            });
            line("an edit written (another game made current)", w);
            edit.setText(u"Txt_SCORE(10)"_s, before);
            edit.writeCurrent();
        }
    } catch (const store::Error &e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.describe()));
        status = 1;
    }
    return status;
}
