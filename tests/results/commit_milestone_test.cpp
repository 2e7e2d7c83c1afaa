/*
 * Checks the career milestones a committed night produces, how they are written out, and how the
 * season and match ID ranges are widened. milestone_lines takes each career total with the night's
 * part of it. When the figure before the night (total minus part) was below a step that the new
 * total reaches, it yields one formatted line naming the highest such step, in table order.
 * milestone_text joins the lines for a message, while append_milestones adds to a CP932 result
 * file an empty line and, only when there are lines, a heading followed by them. widened_ranges
 * stretches the settings' ranges to take in the match's season and match IDs.
 */
#include "results/commit.h"

#include "config/match_globals.h"
#include "config/settings.h"
#include "support/qt_printers.h"
#include "text/cp932.h"
#include "text/text_error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString name10 = u"山田太郎      "_s; // a sheet's name: 10 characters

// total is a career figure after the night and part is what the night added, so total minus part
// is the figure before; e.g. pins 5100 with part 200 start at 4900, below the 5000 step, so that
// step is reported.
struct Milestone_case
{
    const char *what;
    results::Career_figures total;
    results::Career_figures part;
    QStringList lines;
};

class Milestones : public ::testing::TestWithParam<Milestone_case>
{
};

TEST_P(Milestones, LinesOfTheFiguresThatPassAStep)
{
    const Milestone_case &c = GetParam();
    EXPECT_EQ(results::milestone_lines(c.total, c.part, name10), c.lines) << c.what;
}

// Figures: games, upper, points, strikes, spares, pins.
INSTANTIATE_TEST_SUITE_P(
    Commit, Milestones,
    ::testing::Values(
        Milestone_case{"49 to 50 games", {50, 10, 20, 30, 40, 9000}, {1, 0, 0, 2, 3, 180},
                       {u"通算ゲーム数‥50ゲーム　　山田太郎      "_s}},
        Milestone_case{"4,900 to 5,100 pins", {20, 5, 5, 5, 5, 5100}, {1, 1, 0, 3, 4, 200},
                       {u"通算合計点数‥‥5000点　　山田太郎      "_s}},
        Milestone_case{"no step passed", {49, 49, 49, 49, 99, 4999}, {1, 1, 12, 6, 5, 199}, {}},
        Milestone_case{"a total just on a step was reached before",
                       {51, 50, 50, 50, 100, 5000}, {1, 0, 0, 0, 0, 0}, {}},
        Milestone_case{"every figure at once, in table order",
                       {100, 150, 203, 250, 1001, 15020}, {1, 1, 12, 5, 6, 230},
                       {u"通算ゲーム数‥100ゲーム　　山田太郎      "_s,
                        u"通算上位数‥‥‥150上位　　山田太郎      "_s,
                        u"通算ポイント数‥‥200ｐ　　山田太郎      "_s,
                        u"通算ストライク数‥250個　　山田太郎      "_s,
                        u"通算スペア数‥‥‥1000個　　山田太郎      "_s,
                        u"通算合計点数‥‥15000点　　山田太郎      "_s}},
        Milestone_case{"the first game of a career", {1, 1, 15, 4, 3, 190}, {1, 1, 15, 4, 3, 190},
                       {}},
        Milestone_case{"a part larger than a step names the step reached",
                       {120, 0, 0, 0, 0, 0}, {70, 0, 0, 0, 0, 0},
                       {u"通算ゲーム数‥100ゲーム　　山田太郎      "_s}}));

// 山田 fills seven places after five spaces; name10 is longer than seven and appears whole in the
// other cases.
TEST(Milestones, ShortNameIsRightAlignedInSevenPlaces)
{
    // A name that is not yet the sheet's 10 characters is formatted by the
    // pattern like any text.
    EXPECT_EQ(results::milestone_lines({50, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, u"山田"_s),
              QStringList{u"通算ゲーム数‥50ゲーム　　     山田"_s});
}

TEST(Milestones, TextForTheMessageEndsEveryLineWithCrLf)
{
    EXPECT_EQ(results::milestone_text({u"a"_s, u"b"_s}), u"a\r\nb\r\n"_s);
    // An empty list gives a null string, not a lone line break.
    EXPECT_EQ(results::milestone_text({}), QString());
}

class Result_file : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Initialised after dir because members are built in declaration order, so the directory
    // exists when its path is taken.
    QString path = dir.filePath(u"SD-3-12.txt"_s);

    void SetUp() override
    {
        QFile f(path);
        // A fatal assertion here ends the test before its body runs.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text::encodeCp932(u"2024年4月1日 の試合結果です。\r\n"_s));
    }

    QByteArray bytes() const
    {
        QFile f(path);
        // An unreadable file gives empty bytes, so the comparisons below fail rather than the test
        // stopping.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Result_file, NoMilestoneAppendsOneEmptyLine)
{
    const QByteArray before = bytes();
    // Even with nothing to report, the file grows by one CR LF.
    results::append_milestones(path, {});
    EXPECT_EQ(bytes(), before + "\r\n");
}

TEST_F(Result_file, MilestonesFollowTheEmptyLineAndTheHeading)
{
    const QByteArray before = bytes();
    results::append_milestones(path, {u"通算ゲーム数‥50ゲーム　　山田太郎      "_s,
                                      u"通算合計点数‥‥5000点　　鈴木      "_s});
    EXPECT_EQ(bytes(), before + "\r\n"
                  + text::encodeCp932(u"☆☆☆　　達成された通算記録　　☆☆☆\r\n"
                                      u"通算ゲーム数‥50ゲーム　　山田太郎      \r\n"
                                      u"通算合計点数‥‥5000点　　鈴木      \r\n"_s));
}

TEST_F(Result_file, CharacterShiftJisCannotHoldIsWrittenAsQuestionMark)
{
    const QByteArray before = bytes();
    // 𠮷 and the emoji each take two UTF-16 units yet each becomes a single '?', so replacement is
    // per character.
    results::append_milestones(path, {u"通算ゲーム数‥50ゲーム　　𠮷田😀"_s});
    EXPECT_EQ(bytes(), before + "\r\n"
                  + text::encodeCp932(u"☆☆☆　　達成された通算記録　　☆☆☆\r\n"
                                      u"通算ゲーム数‥50ゲーム　　?田?\r\n"_s));
}

// srs fields are season IDs and siai fields are match IDs; expected is the range after the match
// is taken in.
struct Range_case
{
    const char *what;
    std::int16_t srs_max, srs_min;
    std::int32_t siai_max, siai_min;
    std::int32_t srs_id, siai_id;
    results::Id_ranges expected;
};

class Ranges : public ::testing::TestWithParam<Range_case>
{
};

TEST_P(Ranges, WidenedByTheMatch)
{
    const Range_case &c = GetParam();
    config::Settings s;
    s.srs_max = c.srs_max;
    s.srs_min = c.srs_min;
    s.siai_max = c.siai_max;
    s.siai_min = c.siai_min;
    config::MatchGlobals m;
    m.srs_id = c.srs_id;
    m.siai_id = c.siai_id;
    const results::Id_ranges r = results::widened_ranges(s, m);
    EXPECT_EQ(r.srs_max, c.expected.srs_max) << c.what;
    EXPECT_EQ(r.srs_min, c.expected.srs_min) << c.what;
    EXPECT_EQ(r.siai_max, c.expected.siai_max) << c.what;
    EXPECT_EQ(r.siai_min, c.expected.siai_min) << c.what;
}

// In "below the range", season 1 is under the minimum 2 and match 2 is under 3, so only the
// minimums move, to 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Commit, Ranges,
    ::testing::Values(Range_case{"match above the range", 4, 2, 118, 3, 4, 120, {4, 2, 120, 3}},
                      Range_case{"new season", 4, 2, 118, 3, 5, 119, {5, 2, 119, 3}},
                      Range_case{"inside the range", 4, 2, 118, 3, 3, 50, {4, 2, 118, 3}},
                      Range_case{"below the range", 4, 2, 118, 3, 1, 2, {4, 1, 118, 2}}));

} // namespace
