// pinora-pages [--db FILE] [--out FILE] news SEASON MATCH
// pinora-pages [--db FILE] [--out FILE] season all|SEASON|FIRST-LAST
// pinora-pages [--db FILE] [--out FILE] player ID [FIRST-LAST]
// pinora-pages [--db FILE] [--out FILE] scores|cards|text [--player ID] [--season S | --match ID] [--detailed]
//
// news: the flash report of match MATCH of season SEASON with every section
// and an empty message, the texts a confirmation proposes; the match's
// result text file is read beside the database.
// season: the season results of all time, of one season, or of the matches
// with 試合ID FIRST to LAST, with the texts the season statistics propose.
// player: the personal results of player ID (per-season table over seasons
// FIRST to LAST, by default every season of the player, and the all-time
// table), with the texts the personal results screen proposes.
// scores, cards, text: the games the scorebook lists for a choice (every
// game; one player's with --player; one season's with --season, one
// match's with --match, its 試合ID) as the score sheet page with every
// column, the score cards of every game of the list, or the text file
// (compact lines, the detailed ones with --detailed), with the texts and
// file names the screens propose.
// Every page takes the user's settings (colours, marks) and an empty
// description. The database defaults to Pinora.mdb of the program folder;
// the page goes to --out or to the screen's default file name in the current
// folder. Errors: a message on standard error, exit status 2, and the old
// page (if any) left as it was.

#include "config/program_folder.h"
#include "config/settings.h"
#include "config/settings_store.h"
#include "html/page_error.h"
#include "html/kojin_writer.h"
#include "html/page_file.h"
#include "html/score_card_writer.h"
#include "html/score_sheet_writer.h"
#include "html/season_writer.h"
#include "html/sokuho_writer.h"
#include "store/database.h"
#include "stats/game_text.h"
#include "stats/scorebook_cards.h"
#include "stats/scorebook_print.h"
#include "store/error.h"
#include "store/recordset.h"
#include "text/format.h"
#include "text/text_error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFailure = 2;

const QString kUsage = u"使い方: pinora-pages [--db ファイル] [--out ファイル] news シーズン 試合\n"
                      u"       pinora-pages [--db ファイル] [--out ファイル] season all|シーズン|最初の試合ID-最後の試合ID\n"
                      u"       pinora-pages [--db ファイル] [--out ファイル] player 選手ID [最初のシーズン-最後のシーズン]\n"
                      u"       pinora-pages [--db ファイル] [--out ファイル] scores|cards|text [--player 選手ID] [--season シーズン | --match 試合ID] [--detailed]"_s;

void say(FILE *stream, const QString &text)
{
    std::fputs((text + u'\n').toUtf8().constData(), stream);
}

int fail(const QString &message)
{
    say(stderr, u"pinora-pages: "_s + message);
    return kFailure;
}

struct Arguments {
    QString db;
    QString out;
    QStringList rest;
    // The scorebook's choice of scores, cards and text, as typed.
    QString player;
    QString season;
    QString match;
    bool detailed = false;
    bool listOptions = false;  // any of the four given
};

// nullopt (after the message) when an option lacks its value.
std::optional<Arguments> parse(const QStringList &args, QString *error)
{
    Arguments a;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == u"--db"_s || arg == u"--out"_s) {
            if (i + 1 >= args.size()) {
                *error = arg + u" の後にファイル名がありません。"_s;
                return std::nullopt;
            }
            (arg == u"--db"_s ? a.db : a.out) = args.at(++i);
        } else if (arg == u"--player"_s || arg == u"--season"_s || arg == u"--match"_s) {
            if (i + 1 >= args.size()) {
                *error = arg + u" の後に番号がありません。"_s;
                return std::nullopt;
            }
            (arg == u"--player"_s ? a.player : arg == u"--season"_s ? a.season : a.match) = args.at(++i);
            a.listOptions = true;
        } else if (arg == u"--detailed"_s) {
            a.detailed = true;
            a.listOptions = true;
        } else if (arg.startsWith(u"--db="_s)) {
            a.db = arg.mid(5);
        } else if (arg.startsWith(u"--out="_s)) {
            a.out = arg.mid(6);
        } else if (arg.startsWith(u"--"_s)) {
            *error = u"知らないオプションです: "_s + arg;
            return std::nullopt;
        } else {
            a.rest << arg;
        }
    }
    return a;
}

// A whole number of at least 1 written in decimal digits.
std::optional<int> positive(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || text.startsWith(u'+'))
        return std::nullopt;
    return n;
}

// The database of --db, or Pinora.mdb of the program folder.
QString databasePath(const Arguments &a)
{
    return a.db.isEmpty()
        ? QDir(config::programFolder(QCoreApplication::applicationDirPath(), config::userDataFolder()))
              .filePath(u"Pinora.mdb"_s)
        : a.db;
}

// Why the file cannot be read as the program's database; nullopt when it can.
std::optional<QString> databaseProblem(const QString &dbPath)
{
    switch (store::Database::inspect(dbPath)) {
    case store::Database::FileKind::Missing:
        return u"データベースがありません: "_s + dbPath;
    case store::Database::FileKind::Unreadable:
    case store::Database::FileKind::Foreign:
        return u"このプログラムのデータベースではありません: "_s + dbPath;
    case store::Database::FileKind::Ours:
        break;
    }
    return std::nullopt;
}

config::Settings userSettings()
{
    config::Settings settings;
    try {
        const config::SettingsStore store;
        settings.load(store);
    } catch (const std::exception &) {
        // A settings file that cannot be read leaves the defaults, as at start-up.
    }
    return settings;
}

// Opens the database of the command line and runs work on it; a file that is
// not the program's database, a database that cannot be read and a page that
// cannot be made each end in their message.
int withDatabase(const Arguments &a,
                 const std::function<int(store::Database &, const config::Settings &, const QString &)> &work)
{
    const QString dbPath = databasePath(a);
    if (const std::optional<QString> problem = databaseProblem(dbPath))
        return fail(*problem);
    const config::Settings settings = userSettings();
    try {
        store::Database db;
        db.open(dbPath);
        return work(db, settings, dbPath);
    } catch (const store::Error &e) {
        return fail(u"データベースを読めません: "_s + e.message());
    } catch (const html::WriteError &e) {
        return fail(u"ページを作れません: "_s + QString::fromUtf8(e.what()));
    }
}

// Writes the page to --out or to the default file of the current folder and
// names it on standard output.
int savePage(const Arguments &a, const QString &defaultFile, const QByteArray &page)
{
    const QString out = a.out.isEmpty() ? QDir::current().filePath(defaultFile) : a.out;
    try {
        html::writePageFile(out, page);
    } catch (const html::WriteError &) {
        return fail(u"ファイル名がおかしいようです。 ("_s + out + u")"_s);
    }
    say(stdout, QFileInfo(out).absoluteFilePath());
    return 0;
}

// "FIRST-LAST" of two whole numbers of at least 1, FIRST not above LAST.
std::optional<std::pair<qint64, qint64>> span(const QString &text)
{
    const QStringList parts = text.split(u'-');
    if (parts.size() != 2)
        return std::nullopt;
    const auto first = positive(parts.at(0));
    const auto last = positive(parts.at(1));
    if (!first || !last || *first > *last)
        return std::nullopt;
    return std::make_pair(qint64(*first), qint64(*last));
}

int writeNews(const Arguments &a)
{
    if (a.rest.size() != 3)
        return fail(u"news にはシーズンと試合の番号が要ります。\n"_s + kUsage);
    const auto season = positive(a.rest.at(1));
    const auto match = positive(a.rest.at(2));
    if (!season)
        return fail(u"シーズンは 1 以上の数で指定してください: "_s + a.rest.at(1));
    if (!match)
        return fail(u"試合は 1 以上の数で指定してください: "_s + a.rest.at(2));

    return withDatabase(a, [&](store::Database &db, const config::Settings &settings, const QString &dbPath) {
        const int matchId = html::sokuhoMatchId(db, *season, *match);
        if (matchId == 0)
            return fail(u"第"_s + QString::number(*season) + u"シーズン 第"_s + QString::number(*match)
                        + u"試合はありません。"_s);

        const QString dir = QFileInfo(dbPath).absolutePath();
        const html::SokuhoDefaults defaults = html::sokuhoDefaults(QDir::currentPath(), *season, *match);
        html::SokuhoRequest request;
        request.seasonId = *season;
        request.matchNo = *match;
        request.matchId = matchId;
        request.texts = {defaults.header, defaults.title, QString()};
        request.resultFilePath = html::sokuhoResultFile(dir, *season, *match);
        request.now = QDateTime::currentDateTime();
        if (!html::resultFileReadable(request.resultFilePath)) {
            say(stderr, u"pinora-pages: この試合の速報用データがありません。[順位発表]と[達成された記録]は出力できません ("_s
                            + request.resultFilePath + u")"_s);
            request.sections.placings = false;
            request.sections.records = false;
        }
        return savePage(a, defaults.filePath, html::writeSokuho(db, settings, request));
    });
}

int writeSeason(const Arguments &a)
{
    if (a.rest.size() != 2)
        return fail(u"season には all、シーズン、または 最初の試合ID-最後の試合ID が要ります。\n"_s + kUsage);
    const QString &choice = a.rest.at(1);
    html::SeasonSelection selection;
    if (choice == u"all"_s) {
        selection.mode = html::SeasonSelection::AllTime;
    } else if (choice.contains(u'-')) {
        const auto matches = span(choice);
        if (!matches)
            return fail(u"試合IDの範囲は 1 以上の数を「最初-最後」の順で指定してください: "_s + choice);
        selection.mode = html::SeasonSelection::Matches;
        selection.firstMatch = matches->first;
        selection.lastMatch = matches->second;
    } else if (const auto season = positive(choice)) {
        selection.mode = html::SeasonSelection::Season;
        selection.seasonId = *season;
    } else {
        return fail(u"シーズンは all か 1 以上の数で指定してください: "_s + choice);
    }

    return withDatabase(a, [&](store::Database &db, const config::Settings &settings, const QString &) {
        if (selection.mode == html::SeasonSelection::Matches)
            selection.description = html::matchRangeDescription(db, selection.firstMatch, selection.lastMatch);
        const html::SeasonDefaults defaults = html::seasonDefaults(selection);
        html::SeasonRequest request;
        request.selection = selection;
        request.texts = {defaults.header, defaults.title, QString()};
        request.now = QDateTime::currentDateTime();
        return savePage(a, defaults.fileName, html::writeSeasonResults(db, settings, request));
    });
}

int writePlayer(const Arguments &a)
{
    if (a.rest.size() != 2 && a.rest.size() != 3)
        return fail(u"player には選手IDが要ります (シーズンの範囲は省けます)。\n"_s + kUsage);
    const auto player = positive(a.rest.at(1));
    if (!player)
        return fail(u"選手IDは 1 以上の数で指定してください: "_s + a.rest.at(1));
    std::optional<std::pair<qint64, qint64>> seasons;
    if (a.rest.size() == 3) {
        seasons = span(a.rest.at(2));
        if (!seasons)
            return fail(u"シーズンの範囲は 1 以上の数を「最初-最後」の順で指定してください: "_s + a.rest.at(2));
    }

    return withDatabase(a, [&](store::Database &db, const config::Settings &settings, const QString &) {
        const QList<QVariantList> found = db.select(u"SELECT 選手名 FROM 選手 WHERE 選手ID = ?"_s, {*player});
        if (found.isEmpty())
            return fail(u"選手ID "_s + QString::number(*player) + u" の選手はいません。"_s);
        const QVariant name = found.first().value(0);
        if (!seasons) {
            // Every season the player has games in (none: the first season only).
            const QVariant first = db.scalar(u"SELECT Min(シーズンID) FROM 選手別成績２ WHERE 選手ID = ?"_s, {*player});
            const QVariant last = db.scalar(u"SELECT Max(シーズンID) FROM 選手別成績２ WHERE 選手ID = ?"_s, {*player});
            seasons = std::make_pair(first.isNull() ? 1 : first.toLongLong(), last.isNull() ? 1 : last.toLongLong());
        }
        const html::KojinDefaults defaults = html::kojinDefaults(name.isNull() ? QString() : name.toString());
        html::KojinRequest request;
        request.playerId = *player;
        request.firstSeason = int(seasons->first);
        request.lastSeason = int(seasons->second);
        request.texts = {defaults.header, defaults.title, QString()};
        request.now = QDateTime::currentDateTime();
        return savePage(a, defaults.fileName, html::writeKojin(db, settings, request));
    });
}

// The scorebook's choice of --player, --season and --match (every game
// without them), with the names the screens show for it; nullopt after the
// message when an option is wrong or names nothing stored.
std::optional<config::ScorebookChoice> listChoice(const Arguments &a, store::Database &db, int *status)
{
    config::ScorebookChoice c;
    auto number = [&](const QString &text, const QString &what) -> std::optional<int> {
        const auto n = positive(text);
        if (!n)
            *status = fail(what + u"は 1 以上の数で指定してください: "_s + text);
        return n;
    };
    if (!a.season.isEmpty() && !a.match.isEmpty()) {
        *status = fail(u"--season と --match はどちらか一方だけ指定してください。"_s);
        return std::nullopt;
    }
    if (!a.player.isEmpty()) {
        const auto id = number(a.player, u"選手ID"_s);
        if (!id)
            return std::nullopt;
        const QList<QVariantList> found = db.select(u"SELECT 選手名 FROM 選手 WHERE 選手ID = ?"_s, {*id});
        if (found.isEmpty()) {
            *status = fail(u"選手ID "_s + QString::number(*id) + u" の選手はいません。"_s);
            return std::nullopt;
        }
        c.playerId = *id;
        c.personal = true;
        c.playerName = found.first().value(0).toString();
    }
    if (!a.season.isEmpty()) {
        const auto id = number(a.season, u"シーズン"_s);
        if (!id)
            return std::nullopt;
        const QList<QVariantList> found = db.select(u"SELECT シーズン名 FROM シーズン WHERE シーズンID = ?"_s, {*id});
        if (found.isEmpty()) {
            *status = fail(u"シーズン "_s + QString::number(*id) + u" はありません。"_s);
            return std::nullopt;
        }
        c.mode = 1;
        c.seasonId = *id;
        c.seasonName = found.first().value(0).toString();
    }
    if (!a.match.isEmpty()) {
        const auto id = number(a.match, u"試合ID"_s);
        if (!id)
            return std::nullopt;
        const QList<QVariantList> found =
            db.select(u"SELECT 試合日, シーズンID, 試合 FROM 試合 WHERE 試合ID = ?"_s, {*id});
        if (found.isEmpty()) {
            *status = fail(u"試合ID "_s + QString::number(*id) + u" の試合はありません。"_s);
            return std::nullopt;
        }
        c.mode = 2;
        c.matchId = *id;
        const QVariant date = found.first().value(0);
        c.matchDate = date.isNull() ? QString() : text::Format(date, u"Short Date"_s);
        c.matchSeason = found.first().value(1).toLongLong();
        c.matchNumber = found.first().value(2).toLongLong();
    }
    return c;
}

int writeList(const Arguments &a)
{
    const QString &kind = a.rest.first();
    if (a.rest.size() != 1)
        return fail(kind + u" には --player、--season、--match のほかに引数は要りません。\n"_s + kUsage);
    if (a.detailed && kind != u"text"_s)
        return fail(u"--detailed は text だけに使えます。"_s);
    return withDatabase(a, [&](store::Database &db, const config::Settings &settings, const QString &dbPath) {
        int status = 0;
        const std::optional<config::ScorebookChoice> choice = listChoice(a, db, &status);
        if (!choice)
            return status;
        if (kind == u"scores"_s) {
            html::ScoreSheetRequest r;
            r.choice = *choice;
            r.texts = {html::scoreSheetHeader(), html::scoreSheetTitle(*choice), QString()};
            r.programDir = QFileInfo(dbPath).absolutePath();
            r.now = QDateTime::currentDateTime();
            return savePage(a, html::scoreSheetFileName(), html::writeScoreSheet(db, settings, r));
        }
        if (kind == u"cards"_s) {
            // Every game of the scorebook's list of the choice, in its order.
            store::Recordset base(db, stats::scorebookSql(), store::RecordsetType::Dynaset);
            base.setFilter(html::scoreSheetFilter(*choice));
            const std::unique_ptr<store::Recordset> list = base.openRecordset(store::RecordsetType::Dynaset);
            html::ScoreCardRequest r;
            r.cards = stats::scorebookCards(*list, true, -1);
            r.texts = {html::scoreCardHeader(), html::scoreCardTitle(), QString()};
            r.now = QDateTime::currentDateTime();
            return savePage(a, html::scoreCardFileName(), html::writeScoreCards(settings, r));
        }
        stats::GameTextRequest r;
        r.playerId = choice->playerId;
        r.mode = choice->mode;
        r.seasonId = choice->seasonId;
        r.matchId = choice->matchId;
        r.compact = !a.detailed;
        r.spearMarks = settings.Spear_mark;
        const QString text = stats::gameText(db, r);
        const QString out = a.out.isEmpty() ? QDir::current().filePath(u"data.txt"_s) : a.out;
        try {
            stats::writeGameTextFile(out, text);
        } catch (const text::TextError &) {
            return fail(u"ファイル名がおかしいようです。 ("_s + out + u")"_s);
        }
        say(stdout, QFileInfo(out).absoluteFilePath());
        return 0;
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString error;
    const auto args = parse(QCoreApplication::arguments(), &error);
    if (!args)
        return fail(error + u'\n' + kUsage);
    if (args->rest.isEmpty())
        return fail(u"書くページを指定してください。\n"_s + kUsage);
    const QString &kind = args->rest.first();
    if (kind == u"scores"_s || kind == u"cards"_s || kind == u"text"_s)
        return writeList(*args);
    if (args->listOptions)
        return fail(u"--player、--season、--match、--detailed は scores、cards、text だけに使えます。\n"_s + kUsage);
    if (args->rest.first() == u"news"_s)
        return writeNews(*args);
    if (args->rest.first() == u"season"_s)
        return writeSeason(*args);
    if (args->rest.first() == u"player"_s)
        return writePlayer(*args);
    return fail(u"知らないページです: "_s + args->rest.first() + u" (news, season, player, scores, cards, text)\n"_s + kUsage);
}
