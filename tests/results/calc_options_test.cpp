/*
 * Tests the captions of the calculation options and how a point box's text is read as an integer.
 * point_box_value trims spaces, accepts full-width digits, rounds halves away from zero, and
 * accepts only -32768..32767; empty text, letters, inner spaces and "inf" are refused.
 */
#include "results/calc_options.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace results;

namespace {

TEST(CalcOptions, Captions)
{
    // For index 2 the flag chooses between with and without handicap; indexes 0 and 1 read it the
    // other way round.
    EXPECT_EQ(pnt_target_caption(0, false), u"ハンデ込み最高点"_s);
    EXPECT_EQ(pnt_target_caption(1, true), u"ハンデなし最高点"_s);
    EXPECT_EQ(pnt_target_caption(2, false), u"ハンデなし平均点"_s);
    EXPECT_EQ(pnt_target_caption(2, true), u"ハンデ込み平均点"_s);
    EXPECT_EQ(pnt_calc_caption(0), u"上位加重（ＫＬＶ方式）"_s);
    EXPECT_EQ(pnt_calc_caption(1), u"リニア (人数-順位+1)"_s);
    EXPECT_EQ(pnt_calc_caption(2), u"この場で入力する"_s);
    // Box indexes start at 0; places 1 to 9 are written in full-width digits.
    EXPECT_EQ(point_box_label(0), u"１着"_s);
    EXPECT_EQ(point_box_label(8), u"９着"_s);
    // From place 10 on, the number is in ASCII digits.
    EXPECT_EQ(point_box_label(9), u"10着"_s);
    EXPECT_EQ(point_box_label(28), u"29着"_s);
    // The last box, index 29, covers 30th place and every place below it.
    EXPECT_EQ(point_box_label(29), u"30着       以下"_s);
    // No box exists past index 29, so the label is empty.
    EXPECT_EQ(point_box_label(30), QString());
}

} // namespace

namespace {

struct Point_box_case
{
    QString text;
    bool ok;
    int value;
};

TEST(CalcOptions, PointBoxValues)
{
    // 12.5 → 13 and -2.5 → -3 show rounding away from zero; 32768 is one past the largest accepted
    // value and fails.
    const Point_box_case cases[] = {
        {u"20"_s, true, 20},
        {u" 12.5 "_s, true, 13}, // halves away from zero
        {u"13.5"_s, true, 14},
        {u"-2.5"_s, true, -3},
        {u"-1"_s, true, -1},
        {u"0.4"_s, true, 0},
        {u"１２"_s, true, 12},
        {u"32767"_s, true, 32767},
        {u"-32768"_s, true, -32768},
        {u"32768"_s, false, 0},
        {u""_s, false, 0},
        {u"abc"_s, false, 0},
        {u"1 2"_s, false, 0},
        {u"inf"_s, false, 0},
    };
    for (const Point_box_case &c : cases) {
        int value = 0;
        EXPECT_EQ(point_box_value(c.text, value), c.ok) << c.text.toStdString();
        // The value is compared only for text that was accepted.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text.toStdString();
        }
    }
}

} // namespace
