/*
 * Tests the Qt desktop by opening real modal dialogs and driving them from a timer. whenShown is
 * called before the call that blocks; once that call enters the dialog's event loop, the timer
 * finds the dialog among the top-level widgets, records what it shows and closes it, and the
 * blocking call then returns the desktop's reading of the answer. The cases cover message boxes,
 * the input box, file dialogs with their filters, print preview writing a PDF, starting programs
 * and the clipboard. Calls to QApplication::topLevelWidgets assume an application object already
 * exists.
 */
#include "platform/qt_desktop.h"

#include "support/pdf_pages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Waits from the event loop of a modal dialog until a visible dialog of type
// D shows, then hands it to act (which must close it). Should the dialog
// never show, every open dialog is rejected so the test cannot hang.
template <typename D>
void whenShown(std::function<void(D *)> act)
{
    // The timer has no parent; deleteLater releases it once it has stopped.
    auto *timer = new QTimer;
    // Shared, so every copy of the lambda counts into the same number.
    auto polls = std::make_shared<int>(0);
    // The timer is also the context object, so the connection ends when the timer is deleted.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, polls, act] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Only a visible dialog is taken; one that is still being set up is picked up on a
            // later tick.
            if (auto *dialog = qobject_cast<D *>(w); dialog && dialog->isVisible()) {
                // Stopped before act runs, because act may start another modal loop (the print
                // preview test opens a file dialog from inside act), and a still-running timer
                // would then call act a second time.
                timer->stop();
                timer->deleteLater();
                act(dialog);
                return;
            }
        }
        // 1000 polls at 5 ms give the dialog about five seconds to show.
        if (++*polls > 1000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "dialog never shown";
            for (QWidget *w : QApplication::topLevelWidgets()) {
                // Rejecting every open dialog ends the blocking call, so the test fails instead of
                // hanging.
                if (auto *dialog = qobject_cast<QDialog *>(w))
                    dialog->reject();
            }
        }
    });
    // Ticks are delivered only while an event loop runs, which here is the modal loop of the
    // dialog under test.
    timer->start(5);
}

TEST(QtDesktop, MessageBoxHasTheButtonsIconTitleAndDefault)
{
    platform::QtDesktop desktop;
    QString shownText;
    QString shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons shownButtons;
    QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        shownButtons = box->standardButtons();
        // standardButton maps the default push button back to its enum value, so the test can
        // compare it.
        shownDefault = box->standardButton(box->defaultButton());
        // Clicking the default gives Cancel, because defaultButton 1 picks the second button of
        // OkCancel.
        box->defaultButton()->click();
    });
    platform::Message m;
    m.text = u"画面のマークを全て消します。\rよろしいですか？"_s;
    m.buttons = Buttons::OkCancel;
    m.icon = Icon::Warning;
    m.defaultButton = 1;
    m.systemModal = true;
    EXPECT_EQ(desktop.message(m), Answer::Cancel);
    // The \r in the message text is shown as \n.
    EXPECT_EQ(shownText, u"画面のマークを全て消します。\nよろしいですか？"_s);
    // With no title set on the message, the box shows the program name.
    EXPECT_EQ(shownTitle, u"Pinora32"_s);
    EXPECT_EQ(shownIcon, QMessageBox::Warning);
    EXPECT_EQ(shownButtons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(shownDefault, QMessageBox::Cancel);
}

TEST(QtDesktop, MessageBoxReturnsTheButtonPressed)
{
    platform::QtDesktop desktop;
    // Clicks Yes even though default index 1 points at No, showing that the answer is the button
    // actually pressed.
    whenShown<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(desktop.message(u"１件のデータを\rデータベースから削除します。"_s, Buttons::YesNo, Icon::Critical,
                              u"削除"_s, 1),
              Answer::Yes);
}

TEST(QtDesktop, InputBoxGivesTheTextOrCancel)
{
    platform::QtDesktop desktop;
    QString shownDefault;
    whenShown<QInputDialog>([&](QInputDialog *dialog) {
        // Read before it is overwritten, to prove the dialog opened prefilled with the default
        // text.
        shownDefault = dialog->textValue();
        dialog->setTextValue(u"123"_s);
        dialog->accept();
    });
    EXPECT_EQ(desktop.input(u"番号を入力して"_s, u"データ番号の入力"_s, u"000000"_s), u"123"_s);
    EXPECT_EQ(shownDefault, u"000000"_s);

    whenShown<QInputDialog>([](QInputDialog *dialog) { dialog->reject(); });
    // Rejecting gives nullopt and not the default text.
    EXPECT_EQ(desktop.input(u"番号"_s, {}, u"000000"_s), std::nullopt);
}

TEST(QtDesktop, FileDialogOffersTheFiltersAndKeepsTheCurrentFolder)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    platform::QtDesktop desktop;
    QStringList shownFilters;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        shownFilters = dialog->nameFilters();
        // Chosen without an extension; the expected result gains .htm from the first filter.
        dialog->selectFile(dir.filePath(u"news3_4"_s));
        static_cast<QDialog *>(dialog)->accept();  // QFileDialog's own accept() is protected
    });
    platform::FileDialogSpec spec;
    spec.title = u"保存"_s;
    spec.folder = dir.path();
    spec.filter = u"HTMLファイル|*.htm|すべて|*.*"_s;
    EXPECT_EQ(desktop.saveFile(spec), dir.filePath(u"news3_4.htm"_s));
    EXPECT_EQ(shownFilters, (QStringList{u"HTMLファイル (*.htm)"_s, u"すべて (*.*)"_s}));
    // The dialog may not leave the process's current directory changed.
    EXPECT_EQ(QDir::currentPath(), before);

    whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    // A rejected open dialog gives nullopt.
    EXPECT_EQ(desktop.openFile(spec), std::nullopt);
}

// The preview paints the document; its action "PDFで保存..." asks for a file
// and writes the document there, which counts as printed.
TEST(QtDesktop, PrintPreviewSavesTheDocumentAsPdf)
{
    QTemporaryDir dir;
    platform::QtDesktop desktop;
    int paints = 0;
    // Counts the calls; each call draws two pages, so the PDF must have two pages.
    const platform::DocumentPainter twoPages = [&paints](QPagedPaintDevice &device) {
        ++paints;
        QPainter painter(&device);
        painter.drawText(100, 100, u"１ページ"_s);
        device.newPage();
        painter.drawText(100, 100, u"２ページ"_s);
    };
    QString savePdfText;
    QString proposedName;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        // Looked up by object name; its absence is a failure, not a crash.
        auto *savePdf = preview->findChild<QAction *>(u"savePdf"_s);
        if (!savePdf) {
            ADD_FAILURE() << "no savePdf action";
            // Rejecting lets printPreview return so the test can end.
            preview->reject();
            return;
        }
        savePdfText = savePdf->text();
        // Scheduled before trigger, because trigger blocks inside the file dialog.
        whenShown<QFileDialog>([&](QFileDialog *files) {
            proposedName = files->selectedFiles().value(0);
            // Chosen without an extension; the PDF is expected at score.pdf.
            files->selectFile(dir.filePath(u"score"_s));
            static_cast<QDialog *>(files)->accept();
        });
        savePdf->trigger();
    });
    // Saving as PDF counts as printing, so the preview reports true.
    EXPECT_TRUE(desktop.printPreview(u"スコアブック"_s, twoPages));
    EXPECT_EQ(savePdfText, u"PDFで保存..."_s);
    EXPECT_TRUE(proposedName.endsWith(u"スコアブック.pdf"_s)) << proposedName.toStdString();
    QFile pdf(dir.filePath(u"score.pdf"_s));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(pdf.readAll()), 2);
    EXPECT_GE(paints, 2);  // the preview, then the file

    whenShown<QPrintPreviewDialog>([](QPrintPreviewDialog *preview) { preview->reject(); });
    // A preview closed without saving or printing reports false.
    EXPECT_FALSE(desktop.printPreview(u"スコアブック"_s, twoPages));
}

TEST(QtDesktop, ProgramThatDoesNotExistIsNotStarted)
{
    platform::QtDesktop desktop;
    // A program that cannot be found is reported as not started, and so is an empty program name.
    EXPECT_FALSE(desktop.startCommand(u"/nonexistent/pinora-browser"_s, {u"ph_menu.htm"_s}));
    EXPECT_FALSE(desktop.startCommand(u""_s, {}));
}

TEST(QtDesktop, ClipboardKeepsText)
{
    platform::QtDesktop desktop;
    // What is set is read back unchanged.
    desktop.setClipboardText(u"091205"_s);
    EXPECT_EQ(desktop.clipboardText(), u"091205"_s);
}

} // namespace
