/*
 * Writes the league's HTML pages to files, opens them in headless Chromium and checks the DOM it
 * gives back. This way the pages' Shift-JIS encoding, escaping and table structure are read as a
 * browser reads them. InBrowser skips every test when chromium is not on the path, builds the
 * database in SetUp through a virtual hook, and runs the browser with a throwaway profile.
 * SeasonPagesInBrowser swaps in the five-season league and adds a helper that writes a page and
 * returns its DOM.
 */
#include "night_fixture.h"
#include "season_fixture.h"

#include "html/kojin_writer.h"
#include "html/score_card_writer.h"
#include "html/score_sheet_writer.h"
#include "html/page_file.h"
#include "html/season_writer.h"
#include "html/sokuho_writer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Headless Chromium as a visitor's browser: it decodes the page from its
// x-sjis META, lays it out, and gives back the DOM or a picture.
class InBrowser : public support::DatabaseTest
{
protected:
    void SetUp() override
    {
        m_chromium = QStandardPaths::findExecutable(u"chromium"_s);
        // GTEST_SKIP ends SetUp, so no database is built and the test body does not run.
        if (m_chromium.isEmpty())
            GTEST_SKIP() << "chromium is not installed (tools/deps.sh installs it)";
        ASSERT_TRUE(m_profile.isValid());
        buildDatabase();
    }

    // Called from SetUp after construction, so a subclass override takes effect.
    virtual void buildDatabase() { htmltest::buildLeague(db()); }

    QByteArray chromium(const QStringList &args, int *status)
    {
        QProcess p;
        // Each run gets the fixture's own profile folder, apart from any user profile.
        p.start(m_chromium, QStringList{u"--headless"_s, u"--no-sandbox"_s, u"--disable-gpu"_s,
                                        u"--no-first-run"_s, u"--user-data-dir="_s + m_profile.path()}
                                + args);
        // Waits up to two minutes. A crash gives status -1; otherwise the status is the browser's
        // exit code.
        p.waitForFinished(120000);
        *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return p.readAllStandardOutput();
    }

    QString m_chromium;
    QTemporaryDir m_profile;
};

TEST_F(InBrowser, FlashReportDecodesFromShiftJis)
{
    // Pages go in the folder that holds temp()'s path, the same folder as the night's result file.
    const QString dir = QFileInfo(temp().path()).absolutePath();
    const QString page = dir + u"/news2_2.htm"_s;
    html::writePageFile(page, html::writeSokuho(db(), htmltest::colouredSettings(),
                                                htmltest::nightRequest(htmltest::writeNightResultFile(dir))));
    const QString url = QUrl::fromLocalFile(page).toString();

    int status = 0;
    const QString dom = QString::fromUtf8(chromium({u"--dump-dom"_s, url}, &status));
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(dom.contains(u"<title>\nNews2-2\n</title>"_s)) << dom.left(400).toStdString();
    EXPECT_TRUE(dom.contains(u"第2シーズン　第2試合のニュースです。"_s));
    EXPECT_TRUE(dom.contains(u"山田太郎    "_s));          // score sheet name cell
    EXPECT_TRUE(dom.contains(u"Ａ＆Ｂ     "_s));            // full-width in the tables
    // The name is escaped as &amp; in the DOM, while the full-width form in the tables stays as
    // written.
    EXPECT_TRUE(dom.contains(u"A&amp;B選手　　2024/04/08"_s));  // the card's title, escaped and back
    EXPECT_TRUE(dom.contains(u"&lt;3位&gt;"_s));             // an award "<3位>" shown as text
    EXPECT_TRUE(dom.contains(u"佐藤"_s));
    EXPECT_TRUE(dom.contains(u"☆☆☆　　達成された通算記録　　☆☆☆"_s));
    // Every table closed where it should be: the three statistics tables
    // and the sheet stand as tables of their own.
    EXPECT_EQ(dom.count(u"<table"_s), 1 + 1 + 3 + 3 + 2);

    // PINORA_HTML_SCREENSHOT may name the screenshot path; otherwise the picture sits beside the
    // page.
    const QString shot = qEnvironmentVariableIsSet("PINORA_HTML_SCREENSHOT")
        ? qEnvironmentVariable("PINORA_HTML_SCREENSHOT")
        : dir + u"/news2_2.png"_s;
    chromium({u"--screenshot="_s + shot, u"--window-size=1100,2400"_s, u"--hide-scrollbars"_s, url}, &status);
    ASSERT_EQ(status, 0);
    QFile png(shot);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // Checks the PNG signature and a file size over 10000 bytes.
    EXPECT_TRUE(png.read(8).startsWith("\x89PNG"));
    EXPECT_GT(png.size(), 10000);
}

// The score sheet and score card pages of the night's match.
TEST_F(InBrowser, ListPagesDecodeFromShiftJis)
{
    const QString dir = QFileInfo(temp().path()).absolutePath();
    htmltest::writeNightResultFile(dir);
    html::ScoreSheetRequest sheet;
    sheet.choice.mode = 2;
    // The sheet of match id 3, the second match of season 2, dated as the night's card.
    sheet.choice.matchId = 3;
    sheet.choice.matchSeason = 2;
    sheet.choice.matchNumber = 2;
    sheet.choice.matchDate = u"2024/04/08"_s;
    sheet.texts = {html::scoreSheetHeader(), html::scoreSheetTitle(sheet.choice), u"説明です。"_s};
    sheet.programDir = dir;
    const QString sheetPath = dir + u"/score.htm"_s;
    html::writePageFile(sheetPath, html::writeScoreSheet(db(), htmltest::colouredSettings(), sheet));
    int status = 0;
    const QString dom = QString::fromUtf8(chromium({u"--dump-dom"_s, QUrl::fromLocalFile(sheetPath).toString()}, &status));
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(dom.contains(u"<title>\nScore Sheet\n</title>"_s)) << dom.left(400).toStdString();
    EXPECT_TRUE(dom.contains(u"2024/04/08のスコアシート"_s));
    EXPECT_TRUE(dom.contains(u"Ａ＆Ｂ     "_s));
    EXPECT_TRUE(dom.contains(u"&lt;3位&gt;"_s));
    EXPECT_TRUE(dom.contains(u"通算ゲーム　100ゲーム 山田太郎"_s));
    EXPECT_TRUE(dom.contains(u"説明です。"_s));
    // One table: its header row and a row per game.
    EXPECT_EQ(dom.count(u"<table"_s), 1);
    // One header row and three game rows.
    EXPECT_EQ(dom.count(u"<tr"_s), 1 + 3);

    html::ScoreCardRequest cards;
    cards.cards.caller = config::CardCaller::Scorebook;
    config::CardGame g;
    g.name = u"A&B"_s;
    g.date = u"2024/04/08"_s;
    g.season = u"2"_s;
    g.match = u"2"_s;
    g.game = u"1"_s;
    g.winPoints = u"3"_s;
    g.award = u"１着"_s;
    g.marks[0] = u"＊"_s;
    g.score = u"90"_s;
    g.handicapped = u"100"_s;
    // Two identical cards, each a table of its own with three rows, hence 2 tables and 6 rows.
    cards.cards.games << g << g;
    cards.texts = {html::scoreCardHeader(), html::scoreCardTitle(), QString()};
    const QString cardPath = dir + u"/p_score.htm"_s;
    html::writePageFile(cardPath, html::writeScoreCards(htmltest::colouredSettings(), cards));
    const QString cardDom =
        QString::fromUtf8(chromium({u"--dump-dom"_s, QUrl::fromLocalFile(cardPath).toString()}, &status));
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(cardDom.contains(u"<title>\nPersonal Score\n</title>"_s)) << cardDom.left(400).toStdString();
    EXPECT_TRUE(cardDom.contains(u"A&amp;B選手　　2024/04/08(2-2) の 第１ゲーム"_s));
    EXPECT_TRUE(cardDom.contains(u"１着3p"_s));
    EXPECT_EQ(cardDom.count(u"<table"_s), 2);
    EXPECT_EQ(cardDom.count(u"<tr"_s), 2 * 3);

    // Screenshots are taken only when PINORA_HTML_SCREENSHOT_DIR is set, and their status is not
    // checked.
    if (qEnvironmentVariableIsSet("PINORA_HTML_SCREENSHOT_DIR")) {
        const QString shots = qEnvironmentVariable("PINORA_HTML_SCREENSHOT_DIR");
        chromium({u"--screenshot="_s + shots + u"/score.png"_s, u"--window-size=1300,700"_s,
                  QUrl::fromLocalFile(sheetPath).toString()}, &status);
        chromium({u"--screenshot="_s + shots + u"/p_score.png"_s, u"--window-size=900,700"_s,
                  QUrl::fromLocalFile(cardPath).toString()}, &status);
    }
}

// The season and personal pages of the five-season league.
class SeasonPagesInBrowser : public InBrowser
{
protected:
    // Replaces the league that InBrowser::SetUp builds through its virtual hook.
    void buildDatabase() override { htmltest::buildSeasonLeague(db()); }

    // The page written to a file of the folder and read back as the browser's DOM.
    QString dom(const QString &name, const QByteArray &page)
    {
        const QString path = QFileInfo(temp().path()).absolutePath() + u'/' + name;
        html::writePageFile(path, page);
        int status = 0;
        const QString text = QString::fromUtf8(chromium({u"--dump-dom"_s, QUrl::fromLocalFile(path).toString()}, &status));
        // A failed browser run is reported, but the text is still returned to the test.
        EXPECT_EQ(status, 0);
        return text;
    }
};

TEST_F(SeasonPagesInBrowser, SeasonPagesDecodeFromShiftJis)
{
    html::SeasonSelection s;
    s.mode = html::SeasonSelection::Season;
    s.seasonId = 3;
    const QString page = dom(u"season.htm"_s, html::writeSeasonResults(db(), htmltest::colouredSettings(),
                                                                       htmltest::seasonRequest(s)));
    EXPECT_TRUE(page.contains(u"<title>\n3th series\n</title>"_s)) << page.left(400).toStdString();
    EXPECT_TRUE(page.contains(u"第3期のシリーズ成績"_s));
    EXPECT_TRUE(page.contains(u"長谷川左衛門之介"_s));
    EXPECT_TRUE(page.contains(u"Ａ＆Ｂ"_s));
    EXPECT_TRUE(page.contains(u"合計平均"_s));
    EXPECT_TRUE(page.contains(u" 41.7% "_s));
    EXPECT_TRUE(page.contains(u"クラブの記録です。"_s));
    // The colours without "#" are still the page's colours.
    EXPECT_TRUE(page.contains(u"bgcolor=\"FFFFE1\""_s, Qt::CaseInsensitive)) << page.left(600).toStdString();
    EXPECT_EQ(page.count(u"<table"_s), 1);
    EXPECT_EQ(page.count(u"<tr"_s), 1 + 3 + 1);
}

TEST_F(SeasonPagesInBrowser, PersonalPagesDecodeFromShiftJis)
{
    const QString both = dom(u"player.htm"_s, html::writeKojin(db(), htmltest::colouredSettings(),
                                                              htmltest::kojinRequest(1, u"山田太郎"_s, 3, 5)));
    EXPECT_TRUE(both.contains(u"山田太郎選手のシーズン別成績"_s)) << both.left(400).toStdString();
    EXPECT_TRUE(both.contains(u"\u3000 70.0%\u3000"_s));
    EXPECT_TRUE(both.contains(u"Ｓｐ率"_s));
    EXPECT_EQ(both.count(u"<table"_s), 2);
    // A season table of 1 + 3 + 1 rows and a second table of 1 + 1 rows.
    EXPECT_EQ(both.count(u"<tr"_s), (1 + 3 + 1) + (1 + 1));

    html::KojinRequest allOnly = htmltest::kojinRequest(2, u"A&B"_s, 1, 5);
    // With seasons off, only one table is written, under the shorter title "Player's".
    allOnly.seasons = false;
    const QString shortHead = dom(u"player2.htm"_s, html::writeKojin(db(), htmltest::colouredSettings(), allOnly));
    EXPECT_TRUE(shortHead.contains(u"<title>\nPlayer's\n</title>"_s)) << shortHead.left(400).toStdString();
    EXPECT_TRUE(shortHead.contains(u"A&amp;B選手のシーズン別成績"_s));
    EXPECT_EQ(shortHead.count(u"<table"_s), 1);
}

} // namespace
