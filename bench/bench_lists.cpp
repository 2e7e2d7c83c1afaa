// bench_lists: times the writers of a list of games on a league, each beside
// the time to read the same rows through the store (every value of every
// row), so the writer's own cost shows:
//   the score sheet page of the season with the most games (all columns),
//   the text file of every game and of the player with the most games
//   (compact lines), the score cards of a personal records list (the
//   category of that player whose list is nearest 100 games, every row).
//
//   bench_lists [--runs N] DB.mdb
//
// Works on a copy of the file (opening brings an older file's layout up to
// date), so the file given is never written.

#include "command_line.h"
#include "figures.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "config/view_globals.h"
#include "html/score_card_writer.h"
#include "html/score_sheet_writer.h"
#include "stats/game_text.h"
#include "stats/scorebook_print.h"
#include "store/database.h"
#include "store/error.h"
#include "store/recordset.h"
#include "views/kojin_cards.h"
#include "views/kojin_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Runs f once to warm up, then runs times; f returns what it counted.
std::pair<Figures, qint64> measure(int runs, const std::function<qint64()> &f)
{
    const qint64 rows = f();
    QList<double> wall;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        wall << double(timer.nsecsElapsed()) / 1e6;
    }
    return {figures(wall), rows};
}

void line(const char *what, const std::pair<Figures, qint64> &writer, const std::pair<Figures, qint64> &read,
          double target)
{
    std::printf("%-44s %7lld rows  writer %9.1f ms (%.1f-%.1f)  read %8.1f ms  own %8.1f ms  target %6.0f ms %s\n",
                what, static_cast<long long>(writer.second), writer.first.median, writer.first.min,
                writer.first.max, read.first.median, writer.first.median - read.first.median, target,
                writer.first.median < target ? "ok" : "OVER");
    std::fflush(stdout);
}

// Every value of every row of スコアブック under a filter.
qint64 readScorebook(store::Database &db, const QString &filter)
{
    store::Recordset base(db, store::JetSql(u"スコアブック"_s));
    base.setFilter(filter);
    const auto rs = base.openRecordset();
    const int fields = rs->fieldCount();
    qint64 n = 0;
    for (int r = 0; rs->hasRow(r); ++r, ++n)
        for (int f = 0; f < fields; ++f)
            (void)rs->valueAt(r, f);
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<BenchArgs> args =
        parseBenchArgs(app.arguments().mid(1), "usage: bench_lists [--runs N] DB.mdb\n", 7, CopiesLeague);
    if (!args)
        return 2;
    const auto &[runs, showSql, only, source, copy, file] = *args;
    try {
        store::Database db;
        db.open(file);
        const config::Settings settings;
        QTemporaryDir dir;

        const std::int64_t season =
            db.scalar(u"SELECT 試合.シーズンID FROM データ項目 JOIN 試合 ON 試合.試合ID = データ項目.試合ID "
                      u"GROUP BY 試合.シーズンID ORDER BY Count(*) DESC LIMIT 1"_s)
                .toLongLong();
        const std::int64_t player =
            db.scalar(u"SELECT 選手ID FROM データ項目 GROUP BY 選手ID ORDER BY Count(*) DESC LIMIT 1"_s).toLongLong();

        // The score sheet of one season.
        config::ScorebookChoice choice;
        choice.mode = 1;
        choice.seasonId = season;
        choice.seasonName = db.scalar(u"SELECT シーズン名 FROM シーズン WHERE シーズンID = ?"_s, {qint64(season)}).toString();
        html::ScoreSheetRequest sheet;
        sheet.choice = choice;
        sheet.texts = {html::scoreSheetHeader(), html::scoreSheetTitle(choice), QString()};
        sheet.programDir = dir.path();
        const QString seasonFilter = html::scoreSheetFilter(choice);
        line("score sheet page, one season", measure(runs, [&] {
                 // The rows counted from the page: one row line per game.
                 const QByteArray page = html::writeScoreSheet(db, settings, sheet);
                 return qint64(page.count("<TR VALIGN=bottom BGCOLOR="));
             }),
             measure(runs, [&] { return readScorebook(db, seasonFilter); }), 300);

        // The text file of every game and of one player's games, written to a file.
        stats::GameTextRequest text;
        text.spearMarks = settings.Spear_mark;
        const QString out = dir.filePath(u"data.txt"_s);
        auto textFile = [&](const stats::GameTextRequest &r) {
            const QString t = stats::gameText(db, r);
            stats::writeGameTextFile(out, t);
            return qint64(t.count(u'\n'));
        };
        line("text file, every game", measure(std::min(runs, 3), [&] { return textFile(text); }),
             measure(std::min(runs, 3), [&] { return readScorebook(db, QString()); }), 3000);
        text.playerId = player;
        const QString playerFilter = stats::scorebookFilter(player, 0, 0, 0);
        line("text file, one player", measure(runs, [&] { return textFile(text); }),
             measure(runs, [&] { return readScorebook(db, playerFilter); }), 50);

        // The score cards of a personal records list of about 100 games.
        config::SettingsStore store(dir.filePath(u"Pinora32.ini"_s));
        config::ViewGlobals globals;
        views::KojinController ctl(db, store, globals);
        ctl.load();
        const QString name = db.scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = ?"_s, {qint64(player)}).toString();
        ctl.openForPlayer(player, name);
        int best = -1;
        int bestCount = 0;
        for (int category = 0; category < views::KojinController::kCategoryCount; ++category) {
            ctl.chooseCategory(category);
            const int n = ctl.games() && ctl.hasGames() ? ctl.games()->recordCount() : 0;
            if (n > 0 && (best < 0 || std::abs(n - 100) < std::abs(bestCount - 100))) {
                best = category;
                bestCount = n;
            }
        }
        if (best >= 0) {
            ctl.chooseCategory(best);
            html::ScoreCardRequest cards;
            cards.texts = {html::scoreCardHeader(), html::scoreCardTitle(), QString()};
            const auto written = measure(runs, [&] {
                cards.cards = views::kojinCards(ctl, true);
                html::writeScoreCards(settings, cards);
                return qint64(cards.cards.games.size());
            });
            const auto read = measure(runs, [&] {
                // The list's rows, every value.
                store::Recordset &rs = *ctl.games();
                qint64 n = 0;
                for (int r = 0; rs.hasRow(r); ++r, ++n)
                    for (int f = 0; f < rs.fieldCount(); ++f)
                        (void)rs.valueAt(r, f);
                return n;
            });
            std::printf("(personal records category %d of player %lld)\n", best, static_cast<long long>(player));
            line("score cards, personal records list", written, read, 100);
        }
    } catch (const store::Error &e) {
        std::fprintf(stderr, "bench_lists: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
