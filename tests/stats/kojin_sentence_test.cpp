#include "stats/kojin_sentence.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The day's best game: the three cases by points and placing, for all
// players and for one; a placing of blanks alone (half or full width, as
// stored padded) is no placing.
TEST(KojinSentence, DaysBestByPointsAndPlacing)
{
    struct Case
    {
        qint64 points;
        QString placing;
        bool all;
        QString sentence;
    };
    const Case cases[] = {
        { 4, u"１着  "_s, true, u"山田選手のこの日の最高点です。１着で入賞しました。勝利ポイントは4p でした。"_s },
        { 4, u"１着  "_s, false, u"山田選手の第7回目の試合の最高点です。 １着で入賞しました。勝利ポイントは4p でした。"_s },
        { 0, u"５着"_s, true, u"山田選手のこの日の最高点です。 ５着で、勝利ポイントはありませんでした。"_s },
        { -1, u"５着"_s, false, u"山田選手の第7回目の試合の最高点です。 ５着で、勝利ポイントはありませんでした。"_s },
        { 0, u"    "_s, true, u"山田選手のこの日の最高点です。 \n勝利ポイントはありませんでした。"_s },
        { 0, u"　　"_s, false, u"山田選手の第7回目の試合の最高点です。 \n勝利ポイントはありませんでした。"_s },
        { 0, QString(), false, u"山田選手の第7回目の試合の最高点です。 \n勝利ポイントはありませんでした。"_s },
    };
    for (const Case &c : cases) {
        stats::KojinGame g;
        g.points = c.points;
        g.placing = c.placing;
        EXPECT_EQ(stats::kojinSentence(5, 7, g, c.all, u"山田"_s), c.sentence) << c.sentence.toStdString();
    }
}

TEST(KojinSentence, NumbersArePlainDigitsAndUnknownCategoriesGiveNothing)
{
    stats::KojinGame g;
    g.scratch = 300;
    g.total = 1005;
    EXPECT_EQ(stats::kojinSentence(2, 120, g, false, {}), u"素点で120番目の点は300点 です。"_s);
    EXPECT_EQ(stats::kojinSentence(3, 1, g, true, {}), u"ハンデ込みで1番目の点は\n  1005点 です。"_s);
    EXPECT_EQ(stats::kojinSentence(8, 1, g, true, {}), QString());
    EXPECT_EQ(stats::kojinSentence(-1, 1, g, true, {}), QString());
}

} // namespace
