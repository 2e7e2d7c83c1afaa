/*
 * Tests the small pieces the page writers share: turning colour settings into RRGGBB, the
 * twelve-line page head with each writer's literals, PageWriter's pieces, values and line breaks,
 * its CP932 output with numeric references for characters CP932 lacks, the mark table conversions
 * and text escaping. Each test builds its inputs in place, with no database.
 */
#include "config/settings.h"
#include "html/mark_text.h"
#include "html/page_colours.h"
#include "html/page_head.h"
#include "html/page_writer.h"
#include "text/cp932.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// text() ends every line with CR LF, so the split leaves an empty last element, which is removed.
QStringList linesOf(const html::PageWriter &w)
{
    QStringList lines = w.text().split(u"\r\n"_s);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(PageColours, ColourNumbersBecomeRrggbb)
{
    config::Settings s;
    s.clr_back = u"255"_s;
    // The &h prefix is read as hex; as with 255 becoming FF0000, the byte order is reversed into
    // RRGGBB, so F0000 becomes 00000F.
    s.clr_fore = u"&hF0000"_s;
    s.clr_ave_back = u"not a colour"_s;
    s.clr_ave_fore = u""_s;
    const html::PageColours c = html::PageColours::from(s);
    EXPECT_EQ(c.all_back, u"FFFFE1"_s);  // the default 14811135
    // all_fore was never set, so it takes its default.
    EXPECT_EQ(c.all_fore, u"000000"_s);
    EXPECT_EQ(c.back, u"FF0000"_s);
    EXPECT_EQ(c.fore, u"00000F"_s);
    // A value that is no colour takes the role's default.
    EXPECT_EQ(c.ave_back, u"FFFFE1"_s);
    // An empty value counts as no colour too.
    EXPECT_EQ(c.ave_fore, u"000000"_s);
}

// One writer's head literals together with the three head lines that differ between writers.
struct HeadCase {
    const char *writer;
    html::HeadLiterals literals;
    const char16_t *body;
    const char16_t *headingOpen;
    const char16_t *headingClose;
};

TEST(PageHead, TwelveLinesWithEachWritersLiterals)
{
    // The writers differ only in the '#' of the body colour, the case of center and FONT, and the
    // <HR> after the flash report's heading.
    const HeadCase cases[] = {
        {"score sheet", html::HeadLiterals::scoreSheet(), u"<BODY bgcolor=#FFFFE1>", u"<CENTER><H1><font color=000000>",
         u"</font></H1></Center>"},
        {"season results", html::HeadLiterals::seasonResults(), u"<BODY bgcolor=FFFFE1>",
         u"<CENTER><H1><font color=000000>", u"</FONT></H1></Center>"},
        {"personal", html::HeadLiterals::personal(), u"<BODY bgcolor=#FFFFE1>", u"<CENTER><H1><font color=000000>",
         u"</font></H1></Center>"},
        {"score card", html::HeadLiterals::scoreCard(), u"<BODY bgcolor=#FFFFE1>", u"<CENTER><H1><font color=000000>",
         u"</FONT></H1></Center>"},
        {"flash report", html::HeadLiterals::sokuho(), u"<BODY bgcolor=#FFFFE1>", u"<center><H1><font color=000000>",
         u"</font></H1></Center><HR>"},
    };
    for (const HeadCase &c : cases) {
        SCOPED_TRACE(c.writer);
        html::PageWriter w;
        // Default settings, an empty title and a fixed time, so the date line and the empty title
        // line are known in advance.
        html::writePageHead(w, c.literals, html::PageColours::from(config::Settings()), QString(), u"見出し"_s,
                            QDateTime(QDate(2009, 12, 5), QTime(7, 8, 9)));
        // The date comment is month-day-year, with two spaces before the time.
        const QStringList expected{u"<!--Pinora-->"_s,
                                   u"<!--12-05-2009  07:08:09-->"_s,
                                   u"<HTML><HEAD>"_s,
                                   u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=x-sjis\">"_s,
                                   u"<TITLE>"_s,
                                   QString(),  // an empty title still has its line
                                   u"</TITLE>"_s,
                                   u"</HEAD>"_s,
                                   QString::fromUtf16(c.body),
                                   QString::fromUtf16(c.headingOpen),
                                   u"見出し"_s,
                                   QString::fromUtf16(c.headingClose)};
        EXPECT_EQ(linesOf(w), expected);
    }
}

TEST(PageWriter, PiecesLinesValuesAndTypedLineBreaks)
{
    html::PageWriter w;
    w.piece(u"<TD>"_s);
    w.value(12);
    w.value(QVariant());
    w.value(2.5);
    w.value(u"A&B <i>"_s);
    w.number(-3);
    w.line(u"</TD>"_s);
    w.line(u"一行目\n二行目\r\n三行目"_s);
    // value writes a space before each value, a null QVariant as Null, and escapes text; number
    // writes no space; line ends the current line, turning an LF or CR LF inside it into CR LF.
    EXPECT_EQ(w.text(), u"<TD> 12 Null 2.5 A&amp;B &lt;i&gt;-3 </TD>\r\n一行目\r\n二行目\r\n三行目\r\n"_s);
    // bytes is the CP932 encoding of the same text.
    EXPECT_EQ(w.bytes(), text::encodeCp932(w.text()));
}

TEST(PageWriter, CharactersShiftJisCannotHoldBecomeReferences)
{
    html::PageWriter w;
    w.line(u"髙橋 𠮷野 ①"_s);  // 髙 and ① are in CP932, 𠮷 is not
    // 𠮷 is U+20BB7, written as the decimal reference &#134071;.
    EXPECT_EQ(w.bytes(), text::encodeCp932(u"髙橋 &#134071;野 ①"_s) + "\r\n");
    w.line(u"한국 😀"_s);
    w.line(u"山田"_s);
    // Hangul and emoji become references too, and the earlier line keeps its form.
    EXPECT_EQ(w.bytes(), text::encodeCp932(u"髙橋 &#134071;野 ①\r\n&#54620;&#44397; &#128512;\r\n山田\r\n"_s));
}

struct MarkCase {
    QVariant stored;
    const char16_t *cell;  // cell form
    const char16_t *text;  // text form
};

TEST(MarkConversion, DefaultMarks)
{
    const html::MarkTable marks(config::Settings::defaultMarks());
    // Full-width and split marks map to two-character text; a blank, Null or empty mark gives the
    // full-width space, and in cell form a <TD> with no colour or alignment.
    const MarkCase cases[] = {
        {u"7s"_s, u"<TD align=right><FONT COLOR=#0000FF>s7</font></TD>", u"s7"},
        {u"1s"_s, u"<TD align=right><FONT COLOR=#0000FF>s1</font></TD>", u"s1"},
        {u"８ｓ"_s, u"<TD align=right><FONT COLOR=#0000FF>s8</font></TD>", u"s8"},
        {u"／"_s, u"<TD align=right><FONT COLOR=#0000FF> /</font></TD>", u" /"},
        {u"＊"_s, u"<TD align=right><FONT COLOR=#0000FF> *</font></TD>", u" *"},
        {u"１"_s, u"<TD align=right><FONT COLOR=#0000FF> 1</font></TD>", u" 1"},
        {u"９"_s, u"<TD align=right><FONT COLOR=#0000FF> 9</font></TD>", u" 9"},
        {u"Ｇ"_s, u"<TD align=right><FONT COLOR=#0000FF> G</font></TD>", u" G"},
        {u"－"_s, u"<TD align=right><FONT COLOR=#0000FF> -</font></TD>", u" -"},
        {u"Ｆ"_s, u"<TD align=right><FONT COLOR=#0000FF> F</font></TD>", u" F"},
        {u" 5"_s, u"<TD align=right><FONT COLOR=#0000FF> 5</font></TD>", u" 5"},
        {u"　"_s, u"<TD>　</TD>", u"　"},
        {QVariant(), u"<TD>　</TD>", u"　"},
        {u""_s, u"<TD>　</TD>", u"　"},
    };
    for (const MarkCase &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        html::PageWriter w;
        // Mark_chenge2 writes the coloured cell line and Mark_change22 returns the bare text for
        // the same stored value.
        html::Mark_chenge2(w, marks, u"0000FF"_s, c.stored);
        EXPECT_EQ(w.text(), QString::fromUtf16(c.cell) + u"\r\n"_s);
        EXPECT_EQ(html::Mark_change22(marks, c.stored), QString::fromUtf16(c.text));
    }
}

TEST(MarkConversion, AnEmptyMarkSettingMatchesEmptySlotsAndTheLowerOfTwoWins)
{
    // With slot 4 empty, both Null and the full-width space match it and give s4.
    std::array<QString, 11> spear = config::Settings::defaultMarks();
    spear[4] = QString();
    spear[9] = u"ＸＸ"_s;
    spear[10] = u"XX"_s;  // the same two full-width characters as mark 9
    const html::MarkTable marks(spear);
    EXPECT_EQ(html::Mark_change22(marks, QVariant()), u"s4"_s);
    EXPECT_EQ(html::Mark_change22(marks, u"　"_s), u"s4"_s);
    // The value matches both slots 9 and 10; the result is the slot-9 text, so the lower slot
    // wins.
    EXPECT_EQ(html::Mark_change22(marks, u"XX"_s), u" /"_s);
}

TEST(Escaping, DatabaseTextsKeepTheTableWhole)
{
    // Ampersands and angle brackets are escaped so a name like A&B cannot break the table markup;
    // other characters pass unchanged.
    EXPECT_EQ(html::escapeText(u"A&B"_s), u"A&amp;B"_s);
    EXPECT_EQ(html::escapeText(u"<i>"_s), u"&lt;i&gt;"_s);
    EXPECT_EQ(html::escapeText(u"山田"_s), u"山田"_s);
}

} // namespace
