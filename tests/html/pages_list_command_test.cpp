// pinora-pages scores, cards and text: the same bytes as the writers the
// screens call for the same choice; bad arguments exit with 2.

#include "night_fixture.h"

#include "html/score_card_writer.h"
#include "html/score_sheet_writer.h"
#include "stats/game_text.h"
#include "stats/scorebook_cards.h"
#include "stats/scorebook_print.h"
#include "store/recordset.h"
#include "text/cp932.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture for running the pinora-pages program as a separate process. Each test fills the database
// with buildLeague and creates a temporary home whose "work" folder becomes the program's working
// directory. Files the program writes without --out land in that folder and are read back with
// written().
class ListCommand : public support::DatabaseTest
{
protected:
    void SetUp() override
    {
        // If the temporary home is not valid, the HOME and XDG paths given to the program would
        // point nowhere, so the test stops here.
        ASSERT_TRUE(m_home.isValid());
        htmltest::buildLeague(db());
        m_work = m_home.filePath(u"work"_s);
        QDir().mkpath(m_work);
    }

    // Starts the program with "--db <database path>" before the caller's arguments. HOME and the
    // XDG config and data folders are redirected into m_home, so no user settings file is found
    // and the defaults apply. Standard error is captured only when err is given.
    int run(const QStringList &args, QString *err = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, m_home.path());
        env.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
        env.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u"data"_s));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_work);
        p.start(QStringLiteral(PINORA_PAGES_PROGRAM), QStringList {u"--db"_s, temp().path()} + args);
        // Waits up to 60 seconds. A hang returns -1, which can never pass as the expected 0 or 2.
        if (!p.waitForFinished(60000))
            return -1;
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        // An abnormal exit also gives -1, because exitCode() carries no meaning after a crash.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // A missing file gives an empty array, so the test fails on the comparison instead of stopping
    // on an error.
    QByteArray written(const QString &name)
    {
        QFile f(QDir(m_work).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Removes the page's second line, the one named as the date line, so pages written at
    // different moments compare equal. A page of one line or none is only split and joined again.
    // Both sides of each comparison pass through this same removal and join.
    static QByteArray withoutDateLine(const QByteArray &page)
    {
        QList<QByteArray> lines = htmltest::pageLines(page);
        if (lines.size() > 1)
            lines.removeAt(1);
        return lines.join('\n');
    }

    QTemporaryDir m_home;
    QString m_work;
};

TEST_F(ListCommand, ScoresCardsAndTextWriteWhatTheScreensWrite)
{
    // Writes the result file into the folder that holds the database. The program is pointed at
    // that file through --db, and the request below is pointed at it through sheet.programDir.
    htmltest::writeNightResultFile(QFileInfo(temp().path()).absolutePath());
    const config::Settings settings;  // no settings file: the defaults

    // One match of every player: the records line from the result file.
    ASSERT_EQ(run({u"scores"_s, u"--match"_s, u"3"_s}), 0);
    // Rebuilds by hand the choice the program makes for "--match 3". Every field has to agree with
    // match 3 of buildLeague, or the page written here differs from the one the program wrote.
    config::ScorebookChoice match;
    match.mode = 2;
    match.matchId = 3;
    match.matchDate = u"2024/04/08"_s;
    match.matchSeason = 2;
    match.matchNumber = 2;
    html::ScoreSheetRequest sheet;
    sheet.choice = match;
    // These texts have to equal the ones the program proposes by default. Any difference would
    // fall outside the removed second line and fail the comparison.
    sheet.texts = {u"Score Sheet"_s, u"2024/04/08のスコアシート"_s, QString()};
    sheet.programDir = QFileInfo(temp().path()).absolutePath();
    const QByteArray page = written(u"score.htm"_s);
    EXPECT_EQ(withoutDateLine(page), withoutDateLine(html::writeScoreSheet(db(), settings, sheet)));
    // Checks that the records line from the result file reached the written page, and not only
    // that the two pages agree.
    EXPECT_TRUE(htmltest::pageText(page).contains(u"通算ゲーム　100ゲーム 山田太郎"_s));

    // One player's season: the cards of every game of the list.
    ASSERT_EQ(run({u"cards"_s, u"--player"_s, u"1"_s, u"--season"_s, u"2"_s}), 0);
    // Uses the same query and filter as the program does for "--player 1 --season 2", so both
    // sides build their cards from the same rows in the same order.
    store::Recordset base(db(), stats::scorebookSql());
    base.setFilter(u"選手ID = 1 and シーズンID = 2"_s);
    const auto list = base.openRecordset();
    html::ScoreCardRequest cards;
    cards.cards = stats::scorebookCards(*list, true, -1);
    // Guards the fixture: player 1 has three games in season 2, so two empty lists cannot make the
    // pages trivially equal.
    ASSERT_EQ(cards.cards.games.size(), 3);
    cards.texts = {u"Personal Score"_s, u"スコアカード"_s, QString()};
    EXPECT_EQ(withoutDateLine(written(u"p_score.htm"_s)), withoutDateLine(html::writeScoreCards(settings, cards)));

    // Every game, compact and detailed.
    stats::GameTextRequest text;
    // Takes the spear marks from the default settings, as the program does when no settings file
    // exists.
    text.spearMarks = settings.Spear_mark;
    ASSERT_EQ(run({u"text"_s}), 0);
    const QString compact = stats::gameText(db(), text);
    // The compact text of every game in buildLeague has eight CR LF line ends. Changing the
    // fixture changes this count.
    EXPECT_EQ(compact.count(u"\r\n"_s), 8);
    // Without --out the text goes to data.txt in the working folder, encoded as CP932.
    EXPECT_EQ(written(u"data.txt"_s), text::encodeCp932(compact));
    // An --out given before the subcommand sends the text to an absolute path outside the work
    // folder. --detailed corresponds to compact = false.
    ASSERT_EQ(run({u"--out"_s, m_home.filePath(u"games.txt"_s), u"text"_s, u"--detailed"_s}), 0);
    text.compact = false;
    QFile detailed(m_home.filePath(u"games.txt"_s));
    ASSERT_TRUE(detailed.open(QIODevice::ReadOnly));
    EXPECT_EQ(detailed.readAll(), text::encodeCp932(stats::gameText(db(), text)));
}

// Runs the program once per case. Each bad argument must exit with 2 and print the given fragment
// on standard error; the fragment is matched as a substring.
TEST_F(ListCommand, BadArgumentsSayWhyAndExitWithTwo)
{
    const struct {
        QStringList args;
        const char *says;
    } cases[] = {
        {{u"scores"_s, u"--season"_s, u"1"_s, u"--match"_s, u"2"_s}, "どちらか一方だけ"},
        {{u"cards"_s, u"--player"_s, u"0"_s}, "選手IDは 1 以上の数で"},
        {{u"cards"_s, u"--player"_s, u"99"_s}, "選手ID 99 の選手はいません。"},
        {{u"text"_s, u"--match"_s, u"x"_s}, "試合IDは 1 以上の数で"},
        {{u"text"_s, u"--match"_s, u"42"_s}, "試合ID 42 の試合はありません。"},
        {{u"scores"_s, u"--season"_s, u"9"_s}, "シーズン 9 はありません。"},
        {{u"scores"_s, u"--detailed"_s}, "--detailed は text だけ"},
        {{u"text"_s, u"--player"_s}, "--player の後に番号がありません。"},
        {{u"text"_s, u"extra"_s}, "ほかに引数は要りません"},
        {{u"season"_s, u"all"_s, u"--player"_s, u"1"_s}, "scores、cards、text だけ"},
        {{u"--out"_s, u"/no/such/folder/x.htm"_s, u"scores"_s}, "ファイル名がおかしいようです。"},
    };
    for (const auto &c : cases) {
        // Puts the argument list of the failing case into the assertion output.
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QString err;
        // Expects exactly 2, so a crash or timeout (-1) also fails here.
        EXPECT_EQ(run(c.args, &err), 2);
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << err.toStdString();
    }
}

} // namespace
