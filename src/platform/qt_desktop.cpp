/*
 * Puts the Desktop interface on Qt Widgets, with every dialog parented to parent_. Message boxes
 * translate Answer, Buttons and Icon into QMessageBox values and map the clicked button back to an
 * Answer. File and colour dialogs run inside a KeepCurrentFolder scope, so the process's current
 * folder is the same afterwards. printPreview adds its own PDF action, and that action reuses
 * saveFile by briefly swapping parent_.
 */
#include "platform/qt_desktop.h"

#include "platform/window_placement.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Covers every Answer; the trailing return is only reached for a value outside the enum.
QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Lines joined with CR or CR LF show as line breaks.
QString displayText(QString text)
{
    // CR LF is replaced first so that it gives one break, not two: "a\r\nb" becomes "a\nb", where
    // replacing single CRs first would give "a\n\nb".
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

// Restores the current folder when a dialog ends: files are opened by names
// relative to the program folder.
class KeepCurrentFolder {
public:
    // Takes the folder when the dialog scope opens; the destructor puts it back on every way out
    // of that scope, early returns included.
    KeepCurrentFolder() : folder_(QDir::currentPath()) {}
    ~KeepCurrentFolder() { QDir::setCurrent(folder_); }
    KeepCurrentFolder(const KeepCurrentFolder &) = delete;
    KeepCurrentFolder &operator=(const KeepCurrentFolder &) = delete;

private:
    QString folder_;
};

} // namespace

QtDesktop::QtDesktop(QWidget *parent) : parent_(parent) {}

Answer QtDesktop::showMessage(const Message &message)
{
    // The set's answers both build the button flags and later turn the pressed button back into an
    // Answer.
    const std::vector<Answer> answers = answersOf(message.buttons);
    QMessageBox::StandardButtons buttons;
    for (const Answer a : answers)
        buttons |= standardButton(a);

    QMessageBox box(messageIcon(message.icon), message.title, displayText(message.text), buttons, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(standardButton(defaultAnswer(message)));
    if (message.systemModal) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    box.exec();

    // When no button was clicked, this standard button matches none of the answers and the
    // fallbacks below decide.
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Answer a : answers) {
        if (standardButton(a) == pressed)
            return a;
    }
    // Closed without a button (Escape with no escape button): treat as the
    // box's cancelling answer when it has one.
    for (const Answer a : {Answer::Cancel, Answer::No, Answer::Ignore}) {
        if (std::find(answers.begin(), answers.end(), a) != answers.end())
            return a;
    }
    // Reached only by a box with none of Cancel, No or Ignore, such as Buttons::Ok, which then
    // returns Ok.
    return defaultAnswer(message);
}

std::optional<QString> QtDesktop::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    // Desktop::message fills an empty title for message boxes, but input is called directly and so
    // does the same itself.
    dialog.setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(defaultText);
    // Only a rejected dialog gives nullopt; OK with an empty field returns an empty string, which
    // callers treat as Cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void QtDesktop::beep()
{
    QApplication::beep();
}

std::optional<QString> QtDesktop::fileDialog(const FileDialogSpec &spec, bool save)
{
    // Held for the whole function, so a folder change made by the dialog is undone after the
    // result is taken.
    const KeepCurrentFolder keep;
    QFileDialog dialog(parent_, spec.title, spec.folder.isEmpty() ? QDir::currentPath() : spec.folder);
    const QStringList filters = toQtFilters(spec.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // An out-of-range filterIndex falls back to the first pair: index 3 with two filters, or
        // 0, selects filters[0].
        const qsizetype index = spec.filterIndex >= 1 && spec.filterIndex <= filters.size() ? spec.filterIndex - 1 : 0;
        dialog.selectNameFilter(filters[index]);
    }
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A name typed without an extension gets the first one of the filter.
        const QString first = spec.filter.section(u'|', 1, 1).section(u';', 0, 0).trimmed();
        // The pattern after the first '|' is cut at ';', so "説明|*.dat;*.cdt" gives "*.dat" and the
        // suffix "dat". Patterns such as "*.*" or "*.d?t" set no suffix.
        if (first.startsWith(u"*."_s) && first.indexOf(u'*', 1) < 0 && !first.contains(u'?'))
            dialog.setDefaultSuffix(first.mid(2));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!spec.fileName.isEmpty())
        dialog.selectFile(spec.fileName);
    // An accepted dialog with nothing selected counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDesktop::openFile(const FileDialogSpec &spec)
{
    return fileDialog(spec, false);
}

std::optional<QString> QtDesktop::saveFile(const FileDialogSpec &spec)
{
    return fileDialog(spec, true);
}

std::optional<std::int32_t> QtDesktop::chooseColor(std::int32_t initialBgr)
{
    const KeepCurrentFolder keep;
    const QColor chosen = QColorDialog::getColor(bgrToColor(initialBgr), parent_);
    // QColorDialog returns an invalid colour when cancelled.
    if (!chosen.isValid())
        return std::nullopt;
    return colorToBgr(chosen);
}

bool QtDesktop::startCommand(const QString &program, const QStringList &arguments)
{
    // A blank program fails at once, without QProcess being tried.
    if (program.trimmed().isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

QString QtDesktop::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

void QtDesktop::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

std::unique_ptr<QPrinter> QtDesktop::beginPrint(const QString &documentName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    QPrintDialog dialog(printer.get(), parent_);
    // On cancel the printer is destroyed here; otherwise the caller owns it and printing happens
    // when its painter ends.
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

bool QtDesktop::printPreview(const QString &documentName, const DocumentPainter &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QPrintPreviewDialog dialog(&printer, parent_);
    // The preview emits paintRequested each time it rebuilds its pages, so paint can run several
    // times. Capturing paint by reference is sound because the dialog does not outlive this call.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter *device) { paint(*device); });

    bool saved = false;
    auto *savePdf = new QAction(u"PDFで保存..."_s, &dialog);
    savePdf->setObjectName(u"savePdf"_s);
    savePdf->setToolTip(u"PDF ファイルとして保存します"_s);
    // Every capture is a local of this function or this object, and all of them outlive
    // dialog.exec().
    QObject::connect(savePdf, &QAction::triggered, &dialog, [&] {
        FileDialogSpec spec;
        spec.title = u"PDFで保存"_s;
        spec.filter = u"PDF ファイル|*.pdf"_s;
        spec.fileName = documentName + u".pdf"_s;
        QWidget *owner = parent_;
        // saveFile's dialog is parented to parent_, so the preview is swapped in for the call and
        // the owner is restored straight afterwards.
        parent_ = &dialog;  // the file dialog stays above the preview
        const std::optional<QString> file = saveFile(spec);
        parent_ = owner;
        if (!file)
            return;
        QPdfWriter writer(*file);
        writer.setTitle(documentName);
        writer.setCreator(u"Pinora32"_s);
        // The PDF takes the page layout currently set on the preview's printer, so it matches what
        // the preview shows.
        writer.setPageLayout(printer.pageLayout());
        paint(writer);
        saved = true;
        // accept() closes the preview with Accepted; saved then makes the result true even though
        // nothing was printed.
        dialog.accept();
    });
    if (auto *toolBar = dialog.findChild<QToolBar *>()) {
        toolBar->addSeparator();
        toolBar->addAction(savePdf);
    } else {
        // Without a toolbar, the action is attached to the dialog's own action list instead.
        dialog.addAction(savePdf);
    }
    // Accepted comes either from the preview's print button or from the PDF action's accept().
    const bool printed = dialog.exec() == QDialog::Accepted;
    return printed || saved;
}

} // namespace platform
