// pinora-pages [--db FILE] [--out FILE] news SEASON MATCH
//
// Writes the flash report of match MATCH of season SEASON with every section
// and an empty message, the texts a confirmation proposes and the user's
// settings (colours, marks). The database defaults to Pinora.mdb of the
// program folder; the match's result text file is read beside the database;
// the page goes to --out or to news<season>_<match>.htm in the current
// folder. Errors: a message on standard error, exit status 2, and the old
// page (if any) left as it was.

#include "config/program_folder.h"
#include "config/settings.h"
#include "config/settings_store.h"
#include "html/page_error.h"
#include "html/page_file.h"
#include "html/sokuho_writer.h"
#include "store/database.h"
#include "store/error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFailure = 2;

const QString kUsage = u"使い方: pinora-pages [--db ファイル] [--out ファイル] news シーズン 試合"_s;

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

    const QString dbPath = a.db.isEmpty()
        ? QDir(config::programFolder(QCoreApplication::applicationDirPath(), config::userDataFolder()))
              .filePath(u"Pinora.mdb"_s)
        : a.db;
    switch (store::Database::inspect(dbPath)) {
    case store::Database::FileKind::Missing:
        return fail(u"データベースがありません: "_s + dbPath);
    case store::Database::FileKind::Unreadable:
    case store::Database::FileKind::Foreign:
        return fail(u"このプログラムのデータベースではありません: "_s + dbPath);
    case store::Database::FileKind::Ours:
        break;
    }

    config::Settings settings;
    try {
        const config::SettingsStore store;
        settings.load(store);
    } catch (const std::exception &) {
        // A settings file that cannot be read leaves the defaults, as at start-up.
    }

    try {
        store::Database db;
        db.open(dbPath);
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
        const QByteArray page = html::writeSokuho(db, settings, request);
        const QString out = a.out.isEmpty() ? defaults.filePath : a.out;
        try {
            html::writePageFile(out, page);
        } catch (const html::WriteError &) {
            return fail(u"ファイル名がおかしいようです。 ("_s + out + u")"_s);
        }
        say(stdout, QFileInfo(out).absoluteFilePath());
        return 0;
    } catch (const store::Error &e) {
        return fail(u"データベースを読めません: "_s + e.message());
    } catch (const html::WriteError &e) {
        return fail(u"ページを作れません: "_s + QString::fromUtf8(e.what()));
    }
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
    if (args->rest.first() == u"news"_s)
        return writeNews(*args);
    return fail(u"知らないページです: "_s + args->rest.first() + u" (news)\n"_s + kUsage);
}
