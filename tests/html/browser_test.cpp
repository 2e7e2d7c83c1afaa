#include "night_fixture.h"

#include "html/page_file.h"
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
        if (m_chromium.isEmpty())
            GTEST_SKIP() << "chromium is not installed (tools/deps.sh installs it)";
        ASSERT_TRUE(m_profile.isValid());
        htmltest::buildLeague(db());
    }

    QByteArray chromium(const QStringList &args, int *status)
    {
        QProcess p;
        p.start(m_chromium, QStringList{u"--headless"_s, u"--no-sandbox"_s, u"--disable-gpu"_s,
                                        u"--no-first-run"_s, u"--user-data-dir="_s + m_profile.path()}
                                + args);
        p.waitForFinished(120000);
        *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return p.readAllStandardOutput();
    }

    QString m_chromium;
    QTemporaryDir m_profile;
};

TEST_F(InBrowser, FlashReportDecodesFromShiftJis)
{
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
    EXPECT_TRUE(dom.contains(u"A&amp;B選手　　2024/04/08"_s));  // the card's title, escaped and back
    EXPECT_TRUE(dom.contains(u"&lt;3位&gt;"_s));             // an award "<3位>" shown as text
    EXPECT_TRUE(dom.contains(u"佐藤"_s));
    EXPECT_TRUE(dom.contains(u"☆☆☆　　達成された通算記録　　☆☆☆"_s));
    // Every table closed where it should be: the three statistics tables
    // and the sheet stand as tables of their own.
    EXPECT_EQ(dom.count(u"<table"_s), 1 + 1 + 3 + 3 + 2);

    const QString shot = qEnvironmentVariableIsSet("PINORA_HTML_SCREENSHOT")
        ? qEnvironmentVariable("PINORA_HTML_SCREENSHOT")
        : dir + u"/news2_2.png"_s;
    chromium({u"--screenshot="_s + shot, u"--window-size=1100,2400"_s, u"--hide-scrollbars"_s, url}, &status);
    ASSERT_EQ(status, 0);
    QFile png(shot);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_TRUE(png.read(8).startsWith("\x89PNG"));
    EXPECT_GT(png.size(), 10000);
}

} // namespace
