/*
 * Checks how paint::paintDocument lays a PrintDocument out on PDF pages. write_pdf gives every
 * test the same A4 portrait page with 15 mm margins, and numbered_lines builds documents of a
 * chosen length and zoom. Each test compares the page count the painter returns with the pages
 * counted in the written file. One test also checks textLines, the document's lines as plain text.
 */
#include "paint/document_painter.h"

#include "stats/print_document.h"
#include "support/pdf_pages.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using stats::PrintDocument;

namespace {

// Writes the document as an A4 portrait PDF with 15 mm margins; returns the
// painter's page count.
int write_pdf(const QString &file, const PrintDocument &document)
{
    QPdfWriter writer(file);
    writer.setTitle(document.name());
    // 15 mm on every side leaves A4 less 30 mm each way for the lines.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    return paint::paintDocument(writer, document);
}

QByteArray contents(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened yields an empty array for pdfPageCount to count.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

PrintDocument numbered_lines(int count, int zoom)
{
    PrintDocument doc(u"行"_s);
    doc.setZoom(zoom);
    for (int i = 1; i <= count; ++i) {
        // Each line holds its number under "###0", right-aligned in four columns from column 5,
        // then a name at column 12.
        doc.printAt(5, i, u"###0"_s, u"@@@@"_s);
        doc.printAt(12, u"山田太郎"_s);
        doc.endLine();
    }
    return doc;
}

class DocumentPainter : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Files are written inside the fixture's temporary directory, which is removed with it.
    QString pdf(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(DocumentPainter, few_lines_print_on_one_pdf_page)
{
    PrintDocument doc(u"統計成績"_s);
    doc.setZoom(80);
    doc.printAt(5, u"ｼｰｽﾞﾝ　 選手名   Game 優Ｐ  上位 上位率 合計点 平均点 ST  STAve SP○ SP× ＳＰ率"_s);
    doc.endLine();
    doc.printAt(1, QString(85, u'-'));
    doc.endLine();
    doc.printAt(5, 3, u"####"_s, u"@@@@@"_s);
    // doc.column() places the name right after the number, with no gap.
    doc.printAt(doc.column(), u"山田太郎"_s, QString(), u"@@@@@@"_s);
    doc.printAt(23, 12, u"###0"_s, u"@@@@"_s);
    doc.printAt(28, 25, u"####0"_s, u"@@@@@"_s);
    doc.endLine();
    doc.printAt(1, QString(85, u'-'));
    doc.endLine();

    const QString file = pdf("few.pdf");
    EXPECT_EQ(write_pdf(file, doc), 1);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(pdfPageCount(contents(file)), 1);
    // "@@@@@" right-aligns 3 in five columns starting at column 5, so four columns of padding plus
    // four spaces put 3 in column 9.
    EXPECT_EQ(doc.textLines(), (QStringList {
                                   u"    ｼｰｽﾞﾝ　 選手名   Game 優Ｐ  上位 上位率 合計点 平均点 ST  STAve SP○ SP× ＳＰ率"_s,
                                   QString(85, u'-'),
                                   u"        3  山田太郎     12    25"_s,
                                   QString(85, u'-'),
                               }));
}

// A4 less 30 mm is 757 points: 75 lines of 10 points at zoom 80 (8-point
// font), 60 lines of 12.5 points at zoom 100.
TEST_F(DocumentPainter, lines_go_on_to_new_pages_by_the_zoom)
{
    // Worked cases: 76 lines at zoom 80 overflow the 75-line page onto 2 pages; 200 lines make 75
    // + 75 + 50, which is 3 pages; at zoom 100 they need 60 × 3 + 20, which is 4 pages.
    const struct
    {
        int lines;
        int zoom;
        int pages;
    } cases[] = {
        { 75, 80, 1 },
        { 76, 80, 2 },
        { 200, 80, 3 },
        { 200, 100, 4 },
        { 60, 100, 1 },
    };
    for (const auto &c : cases) {
        const QString file = pdf("lines.pdf");
        // The previous case's file is removed first, so its pages cannot be counted again.
        QFile::remove(file);
        EXPECT_EQ(write_pdf(file, numbered_lines(c.lines, c.zoom)), c.pages) << c.lines << " lines, zoom " << c.zoom;
        EXPECT_EQ(pdfPageCount(contents(file)), c.pages) << c.lines << " lines, zoom " << c.zoom;
    }
}

// A line of 300 columns would need 1500 points at zoom 100: the font shrinks
// to fit the 510 points of the page, and the lines with it, so 100 lines
// still fit one page.
TEST_F(DocumentPainter, wide_lines_shrink_the_font_to_the_page)
{
    PrintDocument doc = numbered_lines(100, 100);
    doc.printAt(1, QString(300, u'-'));
    const QString file = pdf("wide.pdf");
    EXPECT_EQ(write_pdf(file, doc), 1);
    EXPECT_EQ(pdfPageCount(contents(file)), 1);
}

TEST_F(DocumentPainter, empty_document_is_one_blank_page)
{
    const QString file = pdf("empty.pdf");
    // A default-constructed document with no lines still produces one page.
    EXPECT_EQ(write_pdf(file, PrintDocument()), 1);
    EXPECT_EQ(pdfPageCount(contents(file)), 1);
}

} // namespace
