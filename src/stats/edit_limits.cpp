/*
 * Turns the text typed into a data editing field into what the field shows. editNumber folds
 * full-width digits and signs to half width, then reads an optional sign and up to nine digits.
 * applyEditLimit uses that value to refuse the text, beep, or replace it with the field's limit.
 */
#include "stats/edit_limits.h"

using namespace Qt::StringLiterals;

namespace stats {

bool isNumeric(EditLimit limit)
{
    return limit != EditLimit::None;
}

std::optional<long long> editNumber(const QString &text)
{
    // Full-width digits and signs, as a Japanese input method types them,
    // count as their half-width forms.
    QString t = text.trimmed();
    for (QChar &c : t) {
        // U+FF10…U+FF19 are the full-width digits. U+FF0D (full-width hyphen-minus) and U+2212
        // (minus sign) become '-', and U+FF0B becomes '+'.
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
        else if (c == QChar(0xFF0D) || c == QChar(0x2212))
            c = u'-';
        else if (c == QChar(0xFF0B))
            c = u'+';
    }
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    if (t.at(0) == u'-' || t.at(0) == u'+')
        i = 1;
    // A lone sign fails here. The nine-digit cap keeps v below 10⁹, so v * 10 cannot overflow.
    // Leading zeros count towards the nine: "+0123" starts at i = 1 and gives 123.
    if (i == t.size() || t.size() - i > 9)
        return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return t.at(0) == u'-' ? -v : v;
}

EditOutcome applyEditLimit(EditLimit limit, const QString &typed, const QString &previous)
{
    if (!isNumeric(limit))
        return { typed, false, false };
    const QString t = typed.trimmed();
    // typed is not folded before this test, so the full-width lone signs are listed here beside
    // the half-width ones.
    if (t.isEmpty() || t == u"-"_s || t == u"+"_s || t == u"－"_s || t == u"＋"_s)
        return { typed, false, false };
    const std::optional<long long> v = editNumber(typed);
    // On a refusal the field shows previous again, and the beep and refused flags are both set.
    if (!v)
        return { previous, true, true };
    // A replacement shows the limit as plain half-width digits and does not beep.
    auto replaced = [&](long long limitValue) { return EditOutcome{ QString::number(limitValue), false, false }; };
    switch (limit) {
    case EditLimit::None:
    case EditLimit::Number:
        break;
    case EditLimit::Score:
        // Both "301" and "-5" beep, but the typed text stays in the field.
        return { typed, *v > 300 || *v < 0, false };
    case EditLimit::Handicap:
        return { typed, *v > 200 || *v < -100, false };
    case EditLimit::NotBelow0:
        if (*v < 0)
            return replaced(0);
        break;
    case EditLimit::NotAbove1:
        if (*v > 1)
            return replaced(1);
        break;
    case EditLimit::Count0to12:
        // Under Count0to12, "15" becomes "12" and "-3" becomes "0".
        if (*v > 12)
            return replaced(12);
        if (*v < 0)
            return replaced(0);
        break;
    case EditLimit::Count0to10:
        if (*v > 10)
            return replaced(10);
        if (*v < 0)
            return replaced(0);
        break;
    case EditLimit::NotBelow1:
        if (*v < 1)
            return replaced(1);
        break;
    }
    // An in-range value keeps the text exactly as typed, full-width digits and blanks included.
    return { typed, false, false };
}

} // namespace stats
