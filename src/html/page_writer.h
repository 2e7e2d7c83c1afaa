#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace html {

// Builds one page as the writers emit it: pieces that stay on the current
// line and lines that end it. bytes() gives the page in Shift_JIS (CP932)
// with CR LF line ends.
class PageWriter
{
public:
    // A piece on the current line (no line end).
    void piece(const QString &text);
    // A database value in the platform's file-output form (text::printValue:
    // text unchanged, a number with a blank before and after it, Null as the
    // word Null), on the current line; a text is escaped (escapeText).
    void value(const QVariant &value);
    // A number in the platform's file-output form: " 30 ".
    void number(qint64 n);
    // The piece, then the line end. A line break inside the text (typed by a
    // user into a multi-line box) becomes a line end of the file too.
    void line(const QString &text = QString());

    // The page so far as text (line ends as CR LF).
    const QString &text() const { return m_text; }
    // The page in CP932. A character CP932 cannot hold is written as the
    // numeric character reference &#N; (N its code point in decimal), so a
    // browser still shows it and nothing is lost.
    QByteArray bytes() const;

private:
    QString m_text;
};

// A text from the database made safe for a page: & < > become &amp; &lt;
// &gt;, so a name like "A&B" or "<i>" shows as typed and keeps the table
// whole. Texts the user types into a writer screen are written as typed.
QString escapeText(const QString &text);

// The platform's file-output form of a value (see PageWriter::value), with
// a text escaped.
QString valueText(const QVariant &value);

// A whole text in CP932, characters it cannot hold as &#N;.
QByteArray encodePage(const QString &text);

} // namespace html
