#include "stats/print_document.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using stats::PrintDocument;
using stats::PrintJob;

namespace {

TEST(ColumnWidth, full_width_characters_take_two_columns)
{
    const struct
    {
        QString text;
        int width;
    } cases[] = {
        { u""_s, 0 },
        { u"Game"_s, 4 },
        { u"山田太郎"_s, 8 },
        { u"ｼｰｽﾞﾝ"_s, 5 },  // half-width katakana
        { u"　"_s, 2 },       // ideographic space
        { u"優Ｐ 5"_s, 6 },
        { u"𠮷田"_s, 4 },     // a surrogate pair is one (two-column) character
    };
    for (const auto &c : cases)
        EXPECT_EQ(stats::columnWidth(c.text), c.width) << c.text.toStdString();
}

// One row of the season statistics printout, placed as its table gives it.
TEST(PrintDocument, season_row_at_its_columns_and_patterns)
{
    PrintDocument doc(u"統計成績"_s);
    doc.setZoom(80);
    doc.printAt(5, 3, u"####"_s, u"@@@@@"_s);
    doc.printAt(doc.column(), u"山田太郎"_s, QString(), u"@@@@@@"_s);
    doc.printAt(23, 12, u"###0"_s, u"@@@@"_s);
    doc.printAt(28, 25, u"####0"_s, u"@@@@@"_s);
    doc.printAt(34, 7, u"####0"_s, u"@@@@@"_s);
    doc.printAt(40, 0.58333, u"####0.0%"_s, u"@@@@@@@"_s);
    doc.printAt(48, 2150, u"######0"_s, u"@@@@@@"_s);
    doc.printAt(55, 179.1666, u"###00.0"_s, u"@@@@@@@"_s);
    doc.printAt(63, 30, u"###0"_s, u"@@@@"_s);
    doc.printAt(68, 2.5, u"###0.00"_s, u"@@@@@@"_s);
    doc.printAt(74, 40, u"####0"_s, u"@@@@@"_s);
    doc.printAt(80, 10, u"####0"_s, u"@@@@@"_s);
    doc.printAt(86, 0.8, u"###0.0%"_s, u"@@@@@@@@"_s);
    doc.endLine();
    doc.printAt(1, QString(85, u'-'));
    doc.endLine();

    EXPECT_EQ(doc.name(), u"統計成績"_s);
    EXPECT_EQ(doc.zoom(), 80);
    const QStringList want = {
        u"        3  山田太郎     12    25     7   58.3%   2150   179.2   30   2.50   40    10    80.0%"_s,
        QString(85, u'-'),
    };
    EXPECT_EQ(doc.textLines(), want);
    ASSERT_EQ(doc.lines().size(), 2u);
    EXPECT_EQ(doc.lines()[0][1], (PrintDocument::Piece { 10, u"  山田太郎"_s }));
    EXPECT_EQ(doc.lines()[0][2], (PrintDocument::Piece { 23, u"  12"_s }));
}

// One row of the scorebook printout: a name filled from the left, a blank
// prize as two ideographic spaces and two blanks, marks three columns apart.
TEST(PrintDocument, scorebook_row_with_left_filled_name_and_marks)
{
    PrintDocument doc;
    doc.printAt(1, u"山田"_s, QString(), u"!@@@@@@"_s);
    doc.printAt(15, 3, u"###0"_s, u"@@@@"_s);
    doc.printAt(19, 12, u"##0"_s, u"@@@@"_s);
    doc.printAt(24, 2, u"###0"_s, u"@@@@"_s);
    doc.printAt(28, 5, u"###0"_s, u"@@@@"_s);
    doc.printAt(32, u"　　  "_s, QString(), u"@@@@"_s);
    doc.printAt(38, 185, u"####0"_s, u"@@@@@"_s);
    doc.printAt(44, 190, u"####0"_s, u"@@@@@ "_s);
    const QString marks[] = { u"＊"_s, u"　"_s, u"７"_s, u"／"_s };
    for (int j = 0; j < 4; ++j)
        doc.printAt(50 + 3 * j, marks[j], QString(), u"@"_s);
    // Not ended: the last line still counts.
    EXPECT_EQ(doc.textLines(),
              QStringList { u"山田             3  12    2   5　　    185   190 ＊ 　 ７ ／"_s });
}

TEST(PrintDocument, tab_behind_the_position_goes_on_at_that_column_of_the_next_line)
{
    PrintDocument doc;
    doc.printAt(10, u"ＡＢＣＤＥＦＧＨＩＪＫＬ"_s);  // up to column 33
    EXPECT_EQ(doc.column(), 34);
    doc.printAt(23, u"12"_s);
    doc.printAt(23, u"x"_s);  // column 25 is past 23 again
    EXPECT_EQ(doc.textLines(), (QStringList {
                                   u"         ＡＢＣＤＥＦＧＨＩＪＫＬ"_s,
                                   u"                      12"_s,
                                   u"                      x"_s,
                               }));
}

TEST(PrintDocument, empty_lines_and_tab_to_the_position_itself)
{
    PrintDocument doc;
    EXPECT_TRUE(doc.isEmpty());
    doc.endLine();
    doc.printAt(3, u"ab"_s);
    doc.printAt(5, u"cd"_s);  // exactly at the position: same line
    doc.endLine();
    doc.endLine();
    doc.tab(0);  // below column 1: column 1
    doc.print(u"e"_s);
    EXPECT_EQ(doc.textLines(), (QStringList { QString(), u"  abcd"_s, QString(), u"e"_s }));
}

TEST(PrintDocument, zoom_is_at_least_one_per_cent)
{
    PrintDocument doc;
    EXPECT_EQ(doc.zoom(), 100);
    doc.setZoom(0);
    EXPECT_EQ(doc.zoom(), 1);
}

TEST(PrintJob, prepare_print_later_and_discard)
{
    PrintJob job;
    EXPECT_FALSE(job.isPending());
    EXPECT_FALSE(job.takeForPrint().has_value());

    job.prepare(u"スコアブック"_s).printAt(5, u"first"_s);
    ASSERT_TRUE(job.isPending());
    EXPECT_EQ(job.pending()->textLines(), QStringList { u"    first"_s });

    // Showing again: the old printout is discarded, a new one prepared.
    PrintDocument &second = job.prepare(u"スコアブック"_s);
    second.printAt(1, u"second"_s);
    EXPECT_EQ(job.pending()->textLines(), QStringList { u"second"_s });

    // Printing later takes the waiting document; nothing waits afterwards.
    const std::optional<PrintDocument> printed = job.takeForPrint();
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ(printed->name(), u"スコアブック"_s);
    EXPECT_EQ(printed->textLines(), QStringList { u"second"_s });
    EXPECT_FALSE(job.isPending());
    EXPECT_EQ(job.pending(), nullptr);
    EXPECT_FALSE(job.takeForPrint().has_value());

    // Closing the screen: a prepared printout is dropped unprinted.
    job.prepare(u"スコアブック"_s).printAt(1, u"third"_s);
    job.discard();
    EXPECT_FALSE(job.isPending());
    EXPECT_FALSE(job.takeForPrint().has_value());
}

} // namespace
