/*
 * Checks the parsing of numbers typed into edit fields and the limits applied to them, for
 * half-width and full-width characters alike.
 */
#include "stats/edit_limits.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(EditNumber, SignsDigitsAndBlanksOfEitherWidth)
{
    struct Case
    {
        const char16_t *text;
        std::optional<long long> value;
    };
    // Signs and digits of either width and surrounding blanks are accepted; nine digits pass and
    // ten are refused. Inner blanks, decimals, doubled signs, letters and empty input give
    // nullopt.
    const Case cases[] = {
        { u"12", 12 },         { u" 12 ", 12 },       { u"+5", 5 },          { u"-7", -7 },
        { u"-0", 0 },          { u"１５", 15 },       { u"－３", -3 },       { u"＋２", 2 },
        { u"999999999", 999999999 }, { u"1234567890", std::nullopt }, { u"", std::nullopt },
        { u"-", std::nullopt }, { u"1 2", std::nullopt }, { u"1.5", std::nullopt }, { u"x1", std::nullopt },
        { u"--1", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(stats::editNumber(QString::fromUtf16(c.text)), c.value);
    }
}

TEST(ApplyEditLimit, FullWidthCountsAreLimitedLikeHalfWidthOnes)
{
    // A full-width 15 over the 0-to-12 limit is clamped to 12 silently. A lone full-width minus is
    // kept as a partial handicap entry, and text passes through untouched when there is no limit.
    const stats::EditOutcome st = stats::applyEditLimit(stats::EditLimit::Count0to12, u"１５"_s, u"4"_s);
    EXPECT_EQ(st.text, u"12"_s);
    EXPECT_FALSE(st.beep);
    const stats::EditOutcome sign = stats::applyEditLimit(stats::EditLimit::Handicap, u"－"_s, u"4"_s);
    EXPECT_EQ(sign.text, u"－"_s);
    EXPECT_FALSE(sign.refused);
    const stats::EditOutcome text = stats::applyEditLimit(stats::EditLimit::None, u"abc"_s, u"4"_s);
    EXPECT_EQ(text.text, u"abc"_s);
    EXPECT_FALSE(text.beep);
}

} // namespace
