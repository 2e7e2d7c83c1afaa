/*
 * Turns a stored ball mark into its two-character page text by matching it against keys built once
 * from the ten mark settings. The cell and text helpers both call convert and treat the "sp"
 * result as an empty slot. Because the loop stops at the first match, a lower setting wins over a
 * higher one with the same key. Index 0 of the keys is never filled or read.
 */
#include "html/mark_text.h"

#include "config/settings.h"
#include "html/page_writer.h"
#include "text/width.h"

using namespace Qt::StringLiterals;

namespace html {

MarkTable::MarkTable(const std::array<QString, 11> &spearMarks)
{
    // Padding with three blanks before taking two full-width characters gives every key two
    // characters, even for a short or empty setting.
    for (std::size_t k = 1; k <= 10; ++k)
        m_keys[k] = text::toWide(spearMarks[k] + u"   "_s).left(2);
}

MarkTable::MarkTable(const config::Settings &settings)
    : MarkTable(settings.Spear_mark)
{
}

QString MarkTable::convert(const QVariant &stored) const
{
    // The padding leaves at least two characters after one leading blank is dropped. For example,
    // "G" becomes "G   ", which no key matches, and the result " G   " is cut to " G".
    QString t = (stored.isNull() ? u"  "_s : stored.toString()) + u"   "_s;
    if (t.startsWith(u' ') || t.startsWith(u'\u3000'))
        t.remove(0, 1);
    const QString key = text::toWide(t).left(2);
    QString result;
    for (std::size_t k = 1; k <= 10 && result.isEmpty(); ++k) {
        if (key != m_keys[k])
            continue;
        if (k <= 8)
            result = u"s"_s + QString::number(k);
        else
            result = k == 9 ? u" /"_s : u" *"_s;
    }
    // Only an unmatched pair of full-width blanks is the empty slot; any other text keeps its
    // narrow form behind one blank.
    if (result.isEmpty())
        result = key == u"\u3000\u3000"_s ? u"sp"_s : u" "_s + t;
    return text::toNarrow(result).left(2);
}

void Mark_chenge2(PageWriter &w, const MarkTable &marks, const QString &foreHex, const QVariant &stored)
{
    const QString m = marks.convert(stored);
    if (MarkTable::isEmptyMarker(m))
        w.line(u"<TD>\u3000</TD>"_s);
    else
        w.line(u"<TD align=right><FONT COLOR=#"_s + foreHex + u">"_s + escapeText(m) + u"</font></TD>"_s);
}

QString Mark_change22(const MarkTable &marks, const QVariant &stored)
{
    const QString m = marks.convert(stored);
    return MarkTable::isEmptyMarker(m) ? u"\u3000"_s : escapeText(m);
}

} // namespace html
