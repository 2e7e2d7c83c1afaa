/*
 * Lays text out by character column for printing. print and tab move a column cursor over the
 * current line, currentLine opens a line on the first write, and endLine closes it. textLines
 * rebuilds each line by padding blanks up to each piece's column, with widths from columnWidth,
 * where full-width characters take two cells. PrintJob holds at most one document until it is
 * taken or discarded.
 */
#include "stats/print_document.h"

#include "text/cp932.h"
#include "text/format.h"

#include <algorithm>
#include <utility>

namespace stats {

int columnWidth(const QString &text)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A surrogate pair counts as one character, and its width is judged from the high
        // surrogate.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;  // a pair is one character
        width += text::isTwoByteCp932(ch) ? 2 : 1;
    }
    return width;
}

PrintDocument::PrintDocument(QString name) : m_name(std::move(name)) {}

void PrintDocument::setZoom(int percent)
{
    m_zoom = std::max(1, percent);
}

PrintDocument::Line &PrintDocument::currentLine()
{
    // Opening a line resets the cursor to column 1; m_lineOpen also lets endLine tell an untouched
    // line from an empty request.
    if (!m_lineOpen) {
        m_lines.emplace_back();
        m_lineOpen = true;
        m_column = 1;
    }
    return m_lines.back();
}

void PrintDocument::tab(int column)
{
    column = std::max(1, column);
    currentLine();
    // Example: with the cursor at column 20, tab(10) ends the line and the text goes on at column
    // 10 of the next line.
    if (m_column > column) {
        endLine();
        currentLine();
    }
    m_column = column;
}

void PrintDocument::print(const QString &text)
{
    Line &line = currentLine();
    // An empty text still opens the line, so a following endLine ends it instead of adding a blank
    // line.
    if (text.isEmpty())
        return;
    line.push_back({m_column, text});
    m_column += columnWidth(text);
}

void PrintDocument::printAt(int column, const QString &text)
{
    tab(column);
    print(text);
}

void PrintDocument::printAt(int column, const QVariant &value, const QString &numberPattern,
                            const QString &textPattern)
{
    QString s = text::Format(value, numberPattern);
    if (!textPattern.isEmpty())
        s = text::Format(s, textPattern);
    printAt(column, s);
}

void PrintDocument::endLine()
{
    // With no open line, endLine appends an empty one, so two endLine calls in a row leave one
    // blank line.
    if (!m_lineOpen)
        m_lines.emplace_back();
    m_lineOpen = false;
    m_column = 1;
}

QStringList PrintDocument::textLines() const
{
    QStringList out;
    out.reserve(qsizetype(m_lines.size()));
    for (const Line &line : m_lines) {
        QString s;
        int column = 1;
        for (const Piece &piece : line) {
            // A piece starting before the end of the previous one gets no padding and is simply
            // appended after it.
            s += QString(std::max(0, piece.column - column), u' ');
            s += piece.text;
            column = piece.column + columnWidth(piece.text);
        }
        out.append(s);
    }
    return out;
}

PrintDocument &PrintJob::prepare(const QString &name)
{
    m_pending.emplace(name);
    return *m_pending;
}

std::optional<PrintDocument> PrintJob::takeForPrint()
{
    // A moved-from optional still holds a value, so the reset is what leaves nothing pending.
    std::optional<PrintDocument> taken = std::move(m_pending);
    m_pending.reset();
    return taken;
}

} // namespace stats
