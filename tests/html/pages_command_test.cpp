#include "night_fixture.h"

#include "config/settings_store.h"
#include "html/sokuho_writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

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
        ASSERT_TRUE(m_home.isValid());
        htmltest::buildLeague(db());
        m_work = m_home.filePath(u"work"_s);
        QDir().mkpath(m_work);
    }

    QString iniFile() const { return m_home.filePath(u"config/Pinora32/Pinora32.ini"_s); }

    Outcome run(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, m_home.path());
        env.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
        env.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u"data"_s));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_work);
        p.start(QStringLiteral(PINORA_PAGES_PROGRAM), args);
        Outcome r;
        if (!p.waitForFinished(60000))
            return r;
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    QString dbDir() { return QFileInfo(temp().path()).absolutePath(); }

    QTemporaryDir m_home;
    QString m_work;
};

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
    htmltest::writeNightResultFile(dbDir());
    {
        // The user's colours, as the colour screen stores them.
        config::SettingsStore store(iniFile());
        htmltest::colouredSettings().saveHtmlColors(store);
        store.sync();
    }
    const Outcome r = run({u"--db"_s, temp().path(), u"news"_s, u"2"_s, u"2"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString out = QDir(m_work).filePath(u"news2_2.htm"_s);
    EXPECT_EQ(r.out.trimmed(), out);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    // The screen's call for the same confirmed match: every section, an empty message.
    html::SokuhoRequest request = htmltest::nightRequest(html::sokuhoResultFile(dbDir(), 2, 2));
    request.texts.description.clear();
    const QByteArray screen = html::writeSokuho(db(), htmltest::colouredSettings(), request);
    EXPECT_EQ(withoutDateLine(readAll(out)), withoutDateLine(screen));
}

TEST_F(PagesCommand, MissingResultFileLeavesOutPlacingsAndRecordsWithANote)
{
    const QString out = m_home.filePath(u"pages/report.htm"_s);
    QDir().mkpath(QFileInfo(out).absolutePath());
    const Outcome r = run({u"--out"_s, out, u"--db"_s, temp().path(), u"news"_s, u"2"_s, u"1"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"この試合の速報用データがありません。"_s)) << r.err.toStdString();
    const QString page = htmltest::pageText(readAll(out));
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
        {"unknown page", {u"--db"_s, db, u"season"_s, u"1"_s}, u"知らないページです: season"_s},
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
        QFile page(oldPage);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("the old page\r\n");
        page.close();
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(u"pinora-pages: "_s + c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(readAll(oldPage), QByteArray("the old page\r\n"));
        EXPECT_EQ(QDir(m_work).entryList(QDir::Files | QDir::Hidden), QStringList{u"news2_9.htm"_s});
    }
    EXPECT_FALSE(QFile::exists(m_home.filePath(u"no"_s)));
}

} // namespace
