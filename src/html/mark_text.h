#pragma once

#include <QString>
#include <QVariant>

#include <array>

namespace config {
struct Settings;
}

namespace html {

class PageWriter;

// The two-character page text of a stored ball mark, against the ten mark
// texts of the settings (Spear_mark(1..10)): "s1".."s8" for the split marks,
// " /" for the spare, " *" for the strike, " " + the mark for any other, and
// the empty marker "sp" for an empty slot ("　" or Null). A mark setting
// that is empty matches every empty slot; the lower of two settings that
// share their first two full-width characters wins.
class MarkTable
{
public:
    explicit MarkTable(const std::array<QString, 11> &spearMarks);
    explicit MarkTable(const config::Settings &settings);

    // The two characters; a Null slot counts as two blanks.
    QString convert(const QVariant &stored) const;
    static bool isEmptyMarker(const QString &converted) { return converted == QLatin1String("sp"); }

private:
    std::array<QString, 11> m_keys;  // [1..10]: first two full-width characters of each mark + "   "
};

// Cell form: one line "<TD>　</TD>" for an empty slot, otherwise
// "<TD align=right><FONT COLOR=#" fore ">" the two characters "</font></TD>".
void Mark_chenge2(PageWriter &w, const MarkTable &marks, const QString &foreHex, const QVariant &stored);

// Text form: the two characters, or "　" for an empty slot (no line end).
QString Mark_change22(const MarkTable &marks, const QVariant &stored);

} // namespace html
