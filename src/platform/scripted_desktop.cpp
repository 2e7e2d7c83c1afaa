/*
 * Stands in for the desktop in tests: each dialog method takes its answer from a FIFO queue filled
 * by the *Next setters and appends a record of what was shown. When a queue is empty, the method
 * picks a fixed non-blocking result. beginPrint and printPreview share one queue of PDF file
 * names, so the scripted entries must be queued in the order those calls happen.
 */
#include "platform/scripted_desktop.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

template <typename T>
std::optional<T> takeFront(std::deque<T> &queue)
{
    // For plain queues, an empty queue and a missing answer look the same to the caller: both give
    // nullopt.
    if (queue.empty())
        return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// The same for a queue of answers that may themselves be "cancelled"
// (nullopt): false when nothing was scripted. Kept apart because an optional
// of an optional QString makes GCC's optimiser warn of an uninitialised value.
template <typename T>
bool takeFront(std::deque<std::optional<T>> &queue, std::optional<T> &answer)
{
    if (queue.empty())
        return false;
    // The caller's answer is overwritten only when an entry exists; otherwise its preset value
    // stands.
    answer = std::move(queue.front());
    queue.pop_front();
    return true;
}

} // namespace

Answer ScriptedDesktop::showMessage(const Message &message)
{
    if (const std::optional<Answer> scripted = takeFront(answers_)) {
        const std::vector<Answer> answers = answersOf(message.buttons);
        // The entry has already been popped when this throws, and no record is added. For example,
        // Yes scripted for an OkCancel box throws.
        if (std::find(answers.begin(), answers.end(), *scripted) == answers.end())
            throw std::logic_error("scripted answer not offered by the box: " + message.text.toStdString());
        messages_.push_back({message, *scripted, true});
        return *scripted;
    }
    const Answer answer = defaultAnswer(message);
    // Unscripted boxes are recorded with scripted false and answered with their default button.
    messages_.push_back({message, answer, false});
    return answer;
}

std::optional<QString> ScriptedDesktop::input(const QString &prompt, const QString &title,
                                              const QString &defaultText)
{
    // The preset default text is what an unscripted input box returns, as if OK were pressed.
    std::optional<QString> answer = defaultText;
    takeFront(inputs_, answer);
    // The recorded title is the one a real box would show.
    shownInputs_.push_back({prompt, title.isEmpty() ? defaultTitle() : title, defaultText, answer});
    return answer;
}

std::optional<QString> ScriptedDesktop::fileDialog(const FileDialogSpec &spec, bool save)
{
    // Starts empty, so an unscripted file dialog is cancelled.
    std::optional<QString> answer;
    takeFront(files_, answer);
    fileDialogs_.push_back({spec, save, answer});
    return answer;
}

std::optional<QString> ScriptedDesktop::openFile(const FileDialogSpec &spec)
{
    return fileDialog(spec, false);
}

std::optional<QString> ScriptedDesktop::saveFile(const FileDialogSpec &spec)
{
    return fileDialog(spec, true);
}

std::optional<std::int32_t> ScriptedDesktop::chooseColor(std::int32_t initialBgr)
{
    // The initial colour is recorded even when the dialog ends up cancelled.
    colorDialogs_.push_back(initialBgr);
    std::optional<std::int32_t> answer;
    takeFront(colors_, answer);
    return answer;
}

bool ScriptedDesktop::startCommand(const QString &program, const QStringList &arguments)
{
    commands_.push_back({program, arguments});
    // Every command is recorded, whether or not it is reported as started.
    return commandsStart_;
}

std::unique_ptr<QPrinter> ScriptedDesktop::beginPrint(const QString &documentName)
{
    printedDocuments_.append(documentName);
    std::optional<QString> file;
    // An empty queue and a scripted nullopt both cancel.
    takeFront(prints_, file);
    if (!file)
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The PDF goes to the scripted file when the caller's painter ends.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(*file);
    printer->setDocName(documentName);
    return printer;
}

bool ScriptedDesktop::printPreview(const QString &documentName, const DocumentPainter &paint)
{
    QByteArray pdf;
    {
        // The buffer is declared before the writer, so the writer is destroyed first when the
        // block closes, which finishes the PDF in pdf before it is used.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(documentName);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        paint(writer);
    }
    std::optional<QString> savedTo;
    std::optional<QString> scriptedFile;
    // The document is painted even when the preview is cancelled, so a test can inspect it.
    // savedTo is set only when the whole byte array was written.
    if (takeFront(prints_, scriptedFile) && scriptedFile) {
        QFile file(*scriptedFile);
        if (file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size())
            savedTo = *scriptedFile;
    }
    printPreviews_.push_back({documentName, pdf, savedTo});
    return savedTo.has_value();
}

QString ScriptedDesktop::lastMessageText() const
{
    return messages_.empty() ? QString() : messages_.back().message.text;
}

bool ScriptedDesktop::scriptUsed() const
{
    // Only the five answer queues count; commandsStart_ is a setting, not a queue.
    return answers_.empty() && inputs_.empty() && files_.empty() && colors_.empty() && prints_.empty();
}

void ScriptedDesktop::clearRecords()
{
    messages_.clear();
    shownInputs_.clear();
    fileDialogs_.clear();
    colorDialogs_.clear();
    commands_.clear();
    printedDocuments_.clear();
    printPreviews_.clear();
    // Scripted queues and the clipboard text are left as they are.
    beeps_ = 0;
}

} // namespace platform
