#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace stats {

// The width of a text in print columns: two for a character Shift_JIS holds
// in two bytes (kanji, kana, full-width forms), one for the others (ASCII,
// half-width katakana).
int columnWidth(const QString &text);

// A printout as lines of text placed at character columns, the way the
// classic Printer object is fed: Tab(n) moves the print position, Print puts
// a text there and moves past it, a line ends on request. Columns count from
// 1 in half-width character cells, so a full-width character takes two.
// The zoom (per cent) scales the printer font and with it every column.
class PrintDocument
{
public:
    // A text starting at a column.
    struct Piece
    {
        int column;
        QString text;
        bool operator==(const Piece &) const = default;
    };
    using Line = std::vector<Piece>;

    explicit PrintDocument(QString name = {});

    // The name the print job carries (shown in the print queue, the title of a PDF).
    const QString &name() const { return m_name; }

    int zoom() const { return m_zoom; }
    // At least 1 per cent.
    void setZoom(int percent);

    // The print position: the column the next text starts at.
    int column() const { return m_column; }

    // Moves the print position to the column (1 and more). When the position
    // is already past it, the line ends and the text goes on at that column
    // of the next line.
    void tab(int column);
    // Puts the text at the print position and moves the position past it.
    void print(const QString &text);
    void printAt(int column, const QString &text);
    // A value formatted with a number pattern (empty: the value as it is,
    // a number as a plain number), the result placed in a field by a text
    // pattern (empty: none), both as text::Format does, put at the column.
    void printAt(int column, const QVariant &value, const QString &numberPattern,
                 const QString &textPattern);
    // Ends the current line; on an empty line, prints an empty line.
    void endLine();

    // Every line, the last one even when it has not been ended.
    const std::vector<Line> &lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.empty(); }

    // The text form: each line with its pieces at their columns and blanks
    // before and between them.
    QStringList textLines() const;

private:
    Line &currentLine();

    QString m_name;
    int m_zoom = 100;
    std::vector<Line> m_lines;
    bool m_lineOpen = false;
    int m_column = 1;
};

// The printout a screen prepares, then prints later or discards: at most one
// document waits at a time, and preparing a new one discards the old.
class PrintJob
{
public:
    // Starts a new document (discarding one still waiting) and returns it to
    // be filled.
    PrintDocument &prepare(const QString &name);
    bool isPending() const { return m_pending.has_value(); }
    // The document waiting to be printed; nullptr when none.
    const PrintDocument *pending() const { return m_pending ? &*m_pending : nullptr; }
    // Hands the waiting document over to be printed; nothing waits afterwards.
    // nullopt when nothing was prepared (or it was discarded or taken).
    std::optional<PrintDocument> takeForPrint();
    // Drops the waiting document unprinted.
    void discard() { m_pending.reset(); }

private:
    std::optional<PrintDocument> m_pending;
};

} // namespace stats
