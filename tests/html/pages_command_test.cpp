/*
 * Runs the page program as a child process and checks that each page it writes (news, season,
 * player) is byte for byte what the writer functions give for the same request, apart from the
 * date line. The PagesCommand fixture gives each run its own HOME, XDG config and data folders and
 * a work folder as the current directory, so settings and default paths never come from the
 * account running the tests. Colours reach the program by saving them through SettingsStore into
 * the ini file it reads. Failure cases check exit code 2, the message on stderr, an empty stdout,
 * and that an existing page and the work folder stay untouched.
 */
#include "night_fixture.h"
#include "season_fixture.h"

#include "config/settings_store.h"
#include "html/kojin_writer.h"
#include "html/season_writer.h"
#include "html/sokuho_writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// status stays -1 when the program does not finish in time or does not exit normally.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// The page command in a folder of its own, with a HOME and settings of its own.
class PagesCommand : public support::DatabaseTest
{
protected:
    void SetUp() override
    {
        // Setup stops here if the temporary home folder could not be made.
        ASSERT_TRUE(m_home.isValid());
        buildDatabase();
        m_work = m_home.filePath(u"work"_s);
        QDir().mkpath(m_work);
    }

    // Virtual so that SeasonPagesCommand can fill the database with its own league instead.
    virtual void buildDatabase() { htmltest::buildLeague(db()); }

    // The ini file under the XDG_CONFIG_HOME that run sets, where the program reads its settings.
    QString iniFile() const { return m_home.filePath(u"config/Pinora32/Pinora32.ini"_s); }

    Outcome run(const QStringList &args)
    {
        QProcess p;
        // Starts from the real environment and overrides only the home and XDG folders.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, m_home.path());
        env.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
        env.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u"data"_s));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_work);
        p.start(QStringLiteral(PINORA_PAGES_PROGRAM), args);
        Outcome r;
        // A run longer than 60 seconds returns the -1 status with no output.
        if (!p.waitForFinished(60000))
            return r;
        // A crash also counts as -1, so it cannot pass as exit code 0 or 2.
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The folder of the temporary database, where the result file of a night is written and looked
    // for.
    QString dbDir() { return QFileInfo(temp().path()).absolutePath(); }

    QTemporaryDir m_home;
    QString m_work;
};

// Drops the second line, the date comment, since the program writes its own current time; the
// other lines are compared byte for byte, their CRs included.
QByteArray withoutDateLine(const QByteArray &page)
{
    QList<QByteArray> lines = htmltest::pageLines(page);
    if (lines.size() > 1)
        lines.removeAt(1);
    return lines.join('\n');
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(PagesCommand, NewsWritesWhatTheScreenWritesWithTheUsersSettings)
{
    // The result file goes beside the database, where both the program and
    // sokuhoResultFile(dbDir(), ...) look for it.
    htmltest::writeNightResultFile(dbDir());
    {
        // The user's colours, as the colour screen stores them.
        config::SettingsStore store(iniFile());
        htmltest::colouredSettings().saveHtmlColors(store);
        // sync writes the ini file before the child process starts.
        store.sync();
    }
    // No --out: the page goes to news2_2.htm in the current folder, and its path is printed on
    // stdout.
    const Outcome r = run({u"--db"_s, temp().path(), u"news"_s, u"2"_s, u"2"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString out = QDir(m_work).filePath(u"news2_2.htm"_s);
    EXPECT_EQ(r.out.trimmed(), out);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    // The screen's call for the same confirmed match: every section, an empty message.
    html::SokuhoRequest request = htmltest::nightRequest(html::sokuhoResultFile(dbDir(), 2, 2));
    // The command writes no message, so the screen's call is made with an empty description to
    // match.
    request.texts.description.clear();
    const QByteArray screen = html::writeSokuho(db(), htmltest::colouredSettings(), request);
    EXPECT_EQ(withoutDateLine(readAll(out)), withoutDateLine(screen));
}

TEST_F(PagesCommand, MissingResultFileLeavesOutPlacingsAndRecordsWithANote)
{
    const QString out = m_home.filePath(u"pages/report.htm"_s);
    QDir().mkpath(QFileInfo(out).absolutePath());
    // No result file was written for season 2, match 1, yet the run still exits with 0.
    const Outcome r = run({u"--out"_s, out, u"--db"_s, temp().path(), u"news"_s, u"2"_s, u"1"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"この試合の速報用データがありません。"_s)) << r.err.toStdString();
    const QString page = htmltest::pageText(readAll(out));
    // The placings table is written empty while the title and the totals section remain.
    EXPECT_TRUE(page.contains(u"<center><TABLE border= 1>\r\n</TABLE><HR><BR></CENTER>\r\n"_s));
    EXPECT_TRUE(page.contains(u"第2シーズン　第1試合のニュースです。"_s));
    EXPECT_TRUE(page.contains(u"現時点での通算成績"_s));
}

TEST_F(PagesCommand, DefaultDatabaseIsThePinoraMdbOfTheProgramFolder)
{
    // No Pinora.mdb beside the program: the per-user data folder's.
    const QString dataDir = m_home.filePath(u"data/Pinora32"_s);
    QDir().mkpath(dataDir);
    ASSERT_TRUE(QFile::copy(temp().path(), dataDir + u"/Pinora.mdb"_s));
    // No --db is given, so the database copied into the data folder is the one found.
    const Outcome r = run({u"news"_s, u"1"_s, u"1"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(m_work).filePath(u"news1_1.htm"_s)));
}

TEST_F(PagesCommand, BadArgumentsSayWhyAndExitWithTwo)
{
    const QString db = temp().path();
    const QString oldPage = QDir(m_work).filePath(u"news2_9.htm"_s);
    struct Case {
        const char *what;
        QStringList args;
        QString message;
    } cases[] = {
        {"nothing", {}, u"書くページを指定してください。"_s},
        {"unknown page", {u"--db"_s, db, u"seasons"_s, u"1"_s}, u"知らないページです: seasons"_s},
        {"unknown option", {u"--verbose"_s, u"news"_s, u"1"_s, u"1"_s}, u"知らないオプションです: --verbose"_s},
        {"option without value", {u"news"_s, u"1"_s, u"1"_s, u"--out"_s}, u"--out の後にファイル名がありません。"_s},
        {"match missing", {u"--db"_s, db, u"news"_s, u"2"_s}, u"news にはシーズンと試合の番号が要ります。"_s},
        {"too many", {u"--db"_s, db, u"news"_s, u"2"_s, u"2"_s, u"3"_s}, u"news にはシーズンと試合の番号が要ります。"_s},
        {"season not a number", {u"--db"_s, db, u"news"_s, u"two"_s, u"2"_s},
         u"シーズンは 1 以上の数で指定してください: two"_s},
        {"match zero", {u"--db"_s, db, u"news"_s, u"2"_s, u"0"_s}, u"試合は 1 以上の数で指定してください: 0"_s},
        {"no such match", {u"--db"_s, db, u"--out"_s, oldPage, u"news"_s, u"2"_s, u"9"_s},
         u"第2シーズン 第9試合はありません。"_s},
        {"no database", {u"--db"_s, m_home.filePath(u"none.mdb"_s), u"news"_s, u"1"_s, u"1"_s},
         u"データベースがありません: "_s + m_home.filePath(u"none.mdb"_s)},
        {"not a database", {u"--db"_s, oldPage, u"news"_s, u"1"_s, u"1"_s},
         u"このプログラムのデータベースではありません: "_s + oldPage},
        {"unwritable file", {u"--db"_s, db, u"--out"_s, m_home.filePath(u"no/such/folder/news.htm"_s), u"news"_s,
                             u"1"_s, u"1"_s},
         u"ファイル名がおかしいようです。 ("_s + m_home.filePath(u"no/such/folder/news.htm"_s) + u")"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The old page is rewritten before every case, so each run is checked against the same
        // bytes.
        QFile page(oldPage);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("the old page\r\n");
        page.close();
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(u"pinora-pages: "_s + c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // The page named by --out in the no-such-match case, and the page given as database in the
        // not-a-database case, both keep their bytes.
        EXPECT_EQ(readAll(oldPage), QByteArray("the old page\r\n"));
        // No temporary file or new page appears in the work folder.
        EXPECT_EQ(QDir(m_work).entryList(QDir::Files | QDir::Hidden), QStringList{u"news2_9.htm"_s});
    }
    // The unwritable case created none of the missing folders.
    EXPECT_FALSE(QFile::exists(m_home.filePath(u"no"_s)));
}

// The season and personal pages of the five-season league.
class SeasonPagesCommand : public PagesCommand
{
protected:
    void buildDatabase() override { htmltest::buildSeasonLeague(db()); }

    // Saves colouredSettings into the ini file and writes it out before the child process starts.
    void useColouredSettings()
    {
        config::SettingsStore store(iniFile());
        htmltest::colouredSettings().saveHtmlColors(store);
        store.sync();
    }
};

TEST_F(SeasonPagesCommand, SeasonWritesWhatTheScreenWritesForEachRange)
{
    useColouredSettings();
    html::SeasonSelection season;
    season.mode = html::SeasonSelection::Season;
    season.seasonId = 3;
    html::SeasonSelection range;
    range.mode = html::SeasonSelection::Matches;
    range.firstMatch = 4;
    range.lastMatch = 5;
    // The program must derive this same description from the dates of matches 4 and 5, or the
    // pages differ.
    range.description = u"2022/04/11 から 2023/04/03 まで"_s;
    const struct {
        const char *choice;
        const char *file;
        html::SeasonSelection selection;
    } cases[] = {{"all", "all.htm", {}}, {"3", "season.htm", season}, {"4-5", "select.htm", range}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        const Outcome r = run({u"--db"_s, temp().path(), u"season"_s, QString::fromLatin1(c.choice)});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QString out = QDir(m_work).filePath(QString::fromLatin1(c.file));
        EXPECT_EQ(r.out.trimmed(), out);
        html::SeasonRequest request = htmltest::seasonRequest(c.selection);
        request.texts.description.clear();
        EXPECT_EQ(withoutDateLine(readAll(out)),
                  withoutDateLine(html::writeSeasonResults(db(), htmltest::colouredSettings(), request)));
    }
}

TEST_F(SeasonPagesCommand, PlayerWritesWhatTheScreenWrites)
{
    useColouredSettings();
    const struct {
        QStringList args;
        int player;
        QString name;
        int first, last;
    } cases[] = {
        {{u"player"_s, u"1"_s, u"3-5"_s}, 1, u"山田太郎"_s, 3, 5},
        {{u"player"_s, u"1"_s}, 1, u"山田太郎"_s, 1, 5},  // every season of the player
        {{u"player"_s, u"2"_s}, 2, u"A&B"_s, 3, 3},
        {{u"player"_s, u"4"_s, u"2-4"_s}, 4, u"佐藤"_s, 2, 4},  // no games in the range
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const QString out = m_home.filePath(u"p.htm"_s);
        // --out sends every case to the same p.htm, which each run overwrites.
        const Outcome r = run(QStringList{u"--db"_s, temp().path(), u"--out"_s, out} + c.args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        html::KojinRequest request = htmltest::kojinRequest(c.player, c.name, c.first, c.last);
        request.texts.description.clear();
        EXPECT_EQ(withoutDateLine(readAll(out)),
                  withoutDateLine(html::writeKojin(db(), htmltest::colouredSettings(), request)));
    }
    // The default file in the current folder.
    const Outcome r = run({u"--db"_s, temp().path(), u"player"_s, u"3"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Without --out the player page goes to player.htm in the current folder, and its path is
    // printed.
    EXPECT_EQ(r.out.trimmed(), QDir(m_work).filePath(u"player.htm"_s));
}

TEST_F(SeasonPagesCommand, BadChoicesSayWhyAndExitWithTwo)
{
    const QString db = temp().path();
    // all.htm is the default output of season all, so a no-database case that went on to write
    // would replace it.
    const QString oldPage = QDir(m_work).filePath(u"all.htm"_s);
    const struct {
        const char *what;
        QStringList args;
        QString message;
    } cases[] = {
        {"season without choice", {u"--db"_s, db, u"season"_s},
         u"season には all、シーズン、または 最初の試合ID-最後の試合ID が要ります。"_s},
        {"season word", {u"--db"_s, db, u"season"_s, u"every"_s}, u"シーズンは all か 1 以上の数で指定してください: every"_s},
        {"season zero", {u"--db"_s, db, u"season"_s, u"0"_s}, u"シーズンは all か 1 以上の数で指定してください: 0"_s},
        {"range reversed", {u"--db"_s, db, u"season"_s, u"5-4"_s},
         u"試合IDの範囲は 1 以上の数を「最初-最後」の順で指定してください: 5-4"_s},
        {"range open", {u"--db"_s, db, u"season"_s, u"4-"_s},
         u"試合IDの範囲は 1 以上の数を「最初-最後」の順で指定してください: 4-"_s},
        {"season without games", {u"--db"_s, db, u"--out"_s, oldPage, u"season"_s, u"9"_s},
         u"ページを作れません: この範囲にはゲームがありません。"_s},
        {"range without games", {u"--db"_s, db, u"--out"_s, oldPage, u"season"_s, u"7-9"_s},
         u"ページを作れません: この範囲にはゲームがありません。"_s},
        {"player missing", {u"--db"_s, db, u"player"_s}, u"player には選手IDが要ります (シーズンの範囲は省けます)。"_s},
        {"player zero", {u"--db"_s, db, u"player"_s, u"0"_s}, u"選手IDは 1 以上の数で指定してください: 0"_s},
        {"player seasons reversed", {u"--db"_s, db, u"player"_s, u"1"_s, u"3-1"_s},
         u"シーズンの範囲は 1 以上の数を「最初-最後」の順で指定してください: 3-1"_s},
        {"no such player", {u"--db"_s, db, u"player"_s, u"99"_s}, u"選手ID 99 の選手はいません。"_s},
        {"player too many", {u"--db"_s, db, u"player"_s, u"1"_s, u"1-2"_s, u"3"_s},
         u"player には選手IDが要ります (シーズンの範囲は省けます)。"_s},
        {"no database", {u"--db"_s, m_home.filePath(u"none.mdb"_s), u"season"_s, u"all"_s},
         u"データベースがありません: "_s + m_home.filePath(u"none.mdb"_s)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile page(oldPage);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("the old page\r\n");
        page.close();
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(u"pinora-pages: "_s + c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // In the cases without games, the old all.htm given as --out keeps its bytes, so no page
        // is written for an empty range.
        EXPECT_EQ(readAll(oldPage), QByteArray("the old page\r\n"));
        EXPECT_EQ(QDir(m_work).entryList(QDir::Files | QDir::Hidden), QStringList{u"all.htm"_s});
    }
}

} // namespace
