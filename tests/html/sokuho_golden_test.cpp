/*
 * Checks that the sokuho page writer reproduces a hand-written golden page for a fixture league,
 * and that its second line holds the time of writing. SetUp builds the league in the fixture
 * database. Each test then writes the page with html::writeSokuho and compares it with the golden
 * file read from the HTML_TEST_GOLDEN folder. The comparison is done first line by line on the
 * page text and then byte for byte, and the date line at index 1 is always left out.
 */
#include "night_fixture.h"

#include "html/page_error.h"
#include "html/sokuho_writer.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SokuhoGolden : public support::DatabaseTest
{
protected:
    void SetUp() override { htmltest::buildLeague(db()); }
};

QByteArray golden(const QString &name)
{
    // A missing or unreadable golden file gives an empty array here instead of failing at once.
    QFile f(QStringLiteral(HTML_TEST_GOLDEN) + u'/' + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Compares line by line (each with its CR LF), the date line excepted, so a
// difference names its line.
void expectSamePage(const QByteArray &expected, const QByteArray &actual)
{
    const QList<QByteArray> want = htmltest::pageLines(expected);
    const QList<QByteArray> got = htmltest::pageLines(actual);
    ASSERT_FALSE(want.isEmpty());
    for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i) {
        // Index 1 is the date line, which holds the time of writing and so differs between runs.
        if (i == 1)
            continue;
        EXPECT_EQ(htmltest::pageText(want[i]).toStdString(), htmltest::pageText(got[i]).toStdString())
            << "line " << i + 1;
    }
    // The size is compared after the loop, so differing lines are reported before an extra or
    // missing line at the end.
    EXPECT_EQ(want.size(), got.size());
}

TEST_F(SokuhoGolden, NightWithEverySectionMatchesTheHandWrittenPage)
{
    // The result file goes into the parent folder of the temporary directory's path.
    const QString resultFile = htmltest::writeNightResultFile(QFileInfo(temp().path()).absolutePath());
    const QByteArray page =
        html::writeSokuho(db(), htmltest::colouredSettings(), htmltest::nightRequest(resultFile));
    expectSamePage(golden(u"sokuho_night.htm"_s), page);
    // Whole bytes but the date line: CP932, CR LF everywhere.
    QList<QByteArray> want = htmltest::pageLines(golden(u"sokuho_night.htm"_s));
    QList<QByteArray> got = htmltest::pageLines(page);
    ASSERT_GT(got.size(), 2);
    // Dropping index 1 from both removes the date line. Joining with '\n' then compares every
    // other byte, including the CR kept at each line end.
    want.removeAt(1);
    got.removeAt(1);
    EXPECT_EQ(want.join('\n'), got.join('\n'));
    EXPECT_TRUE(page.endsWith("</BODY></HTML>\r\n"));
    EXPECT_EQ(got.first(), QByteArray("<!--Pinora-->\r"));
}

TEST_F(SokuhoGolden, DateLineHoldsTheTimeOfWriting)
{
    // The expected date line is fixed, so the time written comes from the request that
    // nightRequest builds and not from the clock.
    html::SokuhoRequest request = htmltest::nightRequest(QString());
    request.sections.placings = false;
    request.sections.records = false;
    const QByteArray page = html::writeSokuho(db(), config::Settings(), request);
    EXPECT_EQ(htmltest::pageLines(page).value(1), QByteArray("<!--04-08-2024  21:30:05-->\r"));
}

} // namespace
