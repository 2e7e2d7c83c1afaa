/*
 * Tests a desktop that shows no windows. Answers queued with answerNext, inputNext, fileNext,
 * colorNext and printNext are taken in order by later dialogs, and each dialog is recorded along
 * with what it asked and what it answered. With nothing queued, a message box gets its default
 * button, an input box its default text, file and colour dialogs are cancelled and printing gives
 * no printer. clearRecords empties the records but keeps queued answers that are still unused, and
 * an answer a box cannot give throws std::logic_error.
 */
#include "platform/scripted_desktop.h"

#include "support/pdf_pages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Each test gets a fresh desktop, so no queued answer carries over from one case to the next.
class ScriptedDesktopTest : public ::testing::Test {
protected:
    platform::ScriptedDesktop desktop;
};

TEST_F(ScriptedDesktopTest, UnscriptedBoxGetsItsDefaultButtonAndIsRecorded)
{
    platform::Message m;
    m.text = u"画面のマークを全て消します。\rよろしいですか？"_s;
    m.buttons = Buttons::OkCancel;
    m.icon = Icon::Warning;
    m.defaultButton = 1;
    m.systemModal = true;
    // Nothing is queued, so default index 1 of OkCancel gives Cancel.
    EXPECT_EQ(desktop.message(m), Answer::Cancel);
    ASSERT_EQ(desktop.messages().size(), 1u);
    const auto &shown = desktop.messages().front();
    EXPECT_EQ(shown.message.text, m.text);
    // No title was set, so the record holds the program name the box would show.
    EXPECT_EQ(shown.message.title, u"Pinora32"_s);
    EXPECT_EQ(shown.message.buttons, Buttons::OkCancel);
    EXPECT_EQ(shown.message.icon, Icon::Warning);
    EXPECT_EQ(shown.message.defaultButton, 1);
    EXPECT_TRUE(shown.message.systemModal);
    EXPECT_EQ(shown.answer, Answer::Cancel);
    EXPECT_FALSE(shown.scripted);
}

TEST_F(ScriptedDesktopTest, ScriptedAnswersAreGivenInOrder)
{
    // Answers are used first in, first out.
    desktop.answerNext(Answer::Yes);
    desktop.answerNext(Answer::No);
    EXPECT_EQ(desktop.message(u"one"_s, Buttons::YesNo, Icon::Critical, {}, 1), Answer::Yes);
    EXPECT_EQ(desktop.message(u"two"_s, Buttons::YesNo), Answer::No);
    // True once a queued answer has been used since the desktop was made or last cleared.
    EXPECT_TRUE(desktop.scriptUsed());
    // The queue is empty, so default index 1 of YesNo gives No, and the record marks it
    // unscripted.
    EXPECT_EQ(desktop.message(u"three"_s, Buttons::YesNo, Icon::None, {}, 1), Answer::No);
    EXPECT_EQ(desktop.lastMessageText(), u"three"_s);
    ASSERT_EQ(desktop.messages().size(), 3u);
    EXPECT_TRUE(desktop.messages()[0].scripted);
    EXPECT_FALSE(desktop.messages()[2].scripted);
}

TEST_F(ScriptedDesktopTest, CancelScriptedAgainstAnOkDefault)
{
    desktop.answerNext(Answer::Cancel);
    // Cancel is valid for OkCancel, so it overrides the Ok default; the given title is kept in the
    // record.
    EXPECT_EQ(desktop.message(u"終了してもよろしいですか？"_s, Buttons::OkCancel, Icon::None, u"終了の確認"_s),
              Answer::Cancel);
    EXPECT_EQ(desktop.messages().front().message.title, u"終了の確認"_s);
}

TEST_F(ScriptedDesktopTest, AnswerTheBoxCannotGiveIsAScriptFault)
{
    desktop.answerNext(Answer::Yes);
    // Yes is not a button of OkCancel, so the queued answer is a fault in the script and throws.
    EXPECT_THROW(desktop.message(u"x"_s, Buttons::OkCancel), std::logic_error);
}

TEST_F(ScriptedDesktopTest, InputBoxScriptedTextCancelAndDefault)
{
    desktop.inputNext(u"123456"_s);
    // A queued nullopt stands for pressing Cancel in the input box.
    desktop.inputNext(std::nullopt);
    EXPECT_EQ(desktop.input(u"番号"_s, u"データ番号の入力"_s, u"000000"_s), u"123456"_s);
    EXPECT_EQ(desktop.input(u"番号"_s, u"データ番号の入力"_s, u"000000"_s), std::nullopt);
    // With the queue empty the default text comes back as if OK had been pressed.
    EXPECT_EQ(desktop.input(u"番号"_s, {}, u"000000"_s), u"000000"_s);
    ASSERT_EQ(desktop.inputs().size(), 3u);
    EXPECT_EQ(desktop.inputs()[0].prompt, u"番号"_s);
    EXPECT_EQ(desktop.inputs()[0].title, u"データ番号の入力"_s);
    EXPECT_EQ(desktop.inputs()[0].defaultText, u"000000"_s);
    EXPECT_EQ(desktop.inputs()[1].answer, std::nullopt);
    // The missing title is recorded as the program name.
    EXPECT_EQ(desktop.inputs()[2].title, u"Pinora32"_s);
}

TEST_F(ScriptedDesktopTest, FileDialogsAreCancelledUnlessScripted)
{
    platform::FileDialogSpec spec;
    spec.title = u"保存"_s;
    spec.filter = u"HTML|*.htm"_s;
    spec.fileName = u"score.htm"_s;
    // Only one path is queued: saveFile takes it and the following openFile is cancelled.
    desktop.fileNext(u"/tmp/a.htm"_s);
    EXPECT_EQ(desktop.saveFile(spec), u"/tmp/a.htm"_s);
    EXPECT_EQ(desktop.openFile(spec), std::nullopt);
    ASSERT_EQ(desktop.fileDialogs().size(), 2u);
    EXPECT_TRUE(desktop.fileDialogs()[0].save);
    EXPECT_FALSE(desktop.fileDialogs()[1].save);
    EXPECT_EQ(desktop.fileDialogs()[0].spec.fileName, u"score.htm"_s);
    EXPECT_EQ(desktop.fileDialogs()[1].answer, std::nullopt);
}

TEST_F(ScriptedDesktopTest, ColourDialogRecordsTheStartingColour)
{
    desktop.colorNext(0x123456);
    EXPECT_EQ(desktop.chooseColor(0xFFFFFF), 0x123456);
    // Nothing is queued, so the colour dialog is cancelled.
    EXPECT_EQ(desktop.chooseColor(0x10DDFF), std::nullopt);
    // The starting colour of each call is recorded, in call order.
    EXPECT_EQ(desktop.colorDialogs(), (std::vector<std::int32_t>{0xFFFFFF, 0x10DDFF}));
}

// Tests clear the records between steps of one case; what is scripted and
// not yet used still answers the next dialogs.
TEST_F(ScriptedDesktopTest, ClearRecordsForgetsWhatWasShownAndKeepsTheScript)
{
    desktop.answerNext(Answer::Yes);
    desktop.answerNext(Answer::No);
    desktop.inputNext(u"12"_s);
    desktop.inputNext(u"34"_s);
    desktop.fileNext(u"/tmp/a.dat"_s);
    desktop.fileNext(u"/tmp/b.dat"_s);
    EXPECT_EQ(desktop.message(u"一"_s, Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(desktop.input(u"番号"_s, {}), u"12"_s);
    EXPECT_EQ(desktop.openFile({}), u"/tmp/a.dat"_s);
    // The calls below leave one record of each kind, so the checks after clearRecords prove that
    // each kind is emptied.
    desktop.chooseColor(0xFFFFFF);
    desktop.startCommand(u"xdg-open"_s, {});
    desktop.beginPrint(u"成績表"_s);
    desktop.printPreview(u"統計成績"_s,
                         [](QPagedPaintDevice &device) { QPainter(&device).drawText(100, 100, u"１"_s); });
    desktop.beep();

    desktop.clearRecords();
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(desktop.lastMessageText(), QString());
    EXPECT_TRUE(desktop.inputs().empty());
    EXPECT_TRUE(desktop.fileDialogs().empty());
    EXPECT_TRUE(desktop.colorDialogs().empty());
    EXPECT_TRUE(desktop.commands().empty());
    EXPECT_TRUE(desktop.printRequests().isEmpty());
    EXPECT_TRUE(desktop.printPreviews().empty());
    EXPECT_EQ(desktop.beeps(), 0);
    // The used flag is reset along with the records.
    EXPECT_FALSE(desktop.scriptUsed());

    // The second queued answer survived clearRecords and answers the next box.
    EXPECT_EQ(desktop.message(u"二"_s, Buttons::YesNo), Answer::No);
    EXPECT_EQ(desktop.input(u"番号"_s, {}), u"34"_s);
    // Open and save draw from the same file queue, so saveFile gets the second path.
    EXPECT_EQ(desktop.saveFile({}), u"/tmp/b.dat"_s);
    EXPECT_TRUE(desktop.scriptUsed());
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_TRUE(desktop.messages()[0].scripted);
}

TEST_F(ScriptedDesktopTest, PrintingGoesToTheScriptedPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"out.pdf"_s);
    // The next beginPrint prints into this file.
    desktop.printNext(pdf);
    {
        std::unique_ptr<QPrinter> printer = desktop.beginPrint(u"成績表"_s);
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(printer->docName(), u"成績表"_s);
        QPainter painter;
        ASSERT_TRUE(painter.begin(printer.get()));
        painter.drawText(100, 100, u"ピノラ"_s);
        painter.end();
    }
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The queued path has been used, so a second print gives no printer but is still recorded.
    EXPECT_EQ(desktop.beginPrint(u"二回目"_s), nullptr);
    EXPECT_EQ(desktop.printRequests(), (QStringList{u"成績表"_s, u"二回目"_s}));
}

// The preview is painted and kept whether or not it is printed; a scripted
// file receives it as a PDF.
TEST_F(ScriptedDesktopTest, PrintPreviewKeepsTheDocumentAndSavesItToTheScriptedPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"score.pdf"_s);
    int paints = 0;
    const platform::DocumentPainter twoPages = [&paints](QPagedPaintDevice &device) {
        ++paints;
        QPainter painter(&device);
        painter.drawText(100, 100, u"１ページ"_s);
        device.newPage();
        painter.drawText(100, 100, u"２ページ"_s);
    };
    // One path is queued, so only the first preview is saved.
    desktop.printNext(pdf);
    EXPECT_TRUE(desktop.printPreview(u"スコアブック"_s, twoPages));
    // No path is left, so the second preview is closed without printing, yet it is still painted
    // and kept.
    EXPECT_FALSE(desktop.printPreview(u"統計成績"_s, twoPages));
    // Painted once per preview, whether or not it was saved.
    EXPECT_EQ(paints, 2);

    ASSERT_EQ(desktop.printPreviews().size(), 2u);
    const auto &printed = desktop.printPreviews()[0];
    EXPECT_EQ(printed.documentName, u"スコアブック"_s);
    EXPECT_EQ(printed.savedTo, pdf);
    EXPECT_EQ(pdfPageCount(printed.pdf), 2);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the same bytes as the kept PDF.
    EXPECT_EQ(file.readAll(), printed.pdf);

    const auto &closed = desktop.printPreviews()[1];
    EXPECT_EQ(closed.documentName, u"統計成績"_s);
    EXPECT_EQ(closed.savedTo, std::nullopt);
    EXPECT_EQ(pdfPageCount(closed.pdf), 2);
    EXPECT_TRUE(desktop.scriptUsed());
}

} // namespace
