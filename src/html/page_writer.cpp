#include "html/page_writer.h"

#include "text/cp932.h"
#include "text/print_value.h"
#include "text/str.h"
#include "text/text_error.h"

using namespace Qt::StringLiterals;

namespace html {

void PageWriter::piece(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r')) {
        m_text += text;
        return;
    }
    // Line breaks of a typed text, in whatever form they came, end lines of the file.
    QString normal = text;
    normal.replace(u"\r\n"_s, u"\n"_s);
    normal.replace(u'\r', u'\n');
    normal.replace(u"\n"_s, u"\r\n"_s);
    m_text += normal;
}

void PageWriter::value(const QVariant &v)
{
    m_text += valueText(v);
}

void PageWriter::number(qint64 n)
{
    m_text += text::Str(n) + u' ';
}

void PageWriter::line(const QString &text)
{
    piece(text);
    m_text += u"\r\n"_s;
}

QByteArray PageWriter::bytes() const
{
    return encodePage(m_text);
}

QString escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            break;
        case u'<':
            out += u"&lt;"_s;
            break;
        case u'>':
            out += u"&gt;"_s;
            break;
        default:
            out += ch;
        }
    }
    return out;
}

QString valueText(const QVariant &value)
{
    return escapeText(text::printValue(value));
}

namespace {

// One piece with its unheld characters as references; each retry encodes
// only the rest of the piece.
QByteArray encodeWithReferences(const QString &text)
{
    QByteArray out;
    qsizetype from = 0;
    while (from < text.size()) {
        const QString rest = text.mid(from);
        try {
            out += text::encodeCp932(rest);
            break;
        } catch (const text::EncodingError &e) {
            out += text::encodeCp932(rest.left(e.position()));
            out += "&#" + QByteArray::number(e.character().toUcs4().value(0)) + ';';
            from += e.position() + e.character().size();
        }
    }
    return out;
}

} // namespace

QByteArray encodePage(const QString &text)
{
    try {
        return text::encodeCp932(text);
    } catch (const text::EncodingError &) {
        // Line by line, so a page with many such characters costs no more
        // than a few encodings of each line.
        QByteArray out;
        qsizetype from = 0;
        while (from < text.size()) {
            qsizetype end = text.indexOf(u'\n', from);
            end = end < 0 ? text.size() : end + 1;
            out += encodeWithReferences(text.mid(from, end - from));
            from = end;
        }
        return out;
    }
}

} // namespace html
