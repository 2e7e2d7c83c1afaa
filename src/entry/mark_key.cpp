/*
 * Turns one typed character into a keypad action: a digit gives its own value as the mark code,
 * the listed symbols and letters in either case give fixed codes, "+" the split, anything else
 * nothing.
 */
#include "entry/mark_key.h"

#include "scoring/mark_code.h"

namespace entry {

MarkKey translateMarkKey(char16_t ch)
{
    using A = MarkKey::Action;
    if (ch >= u'0' && ch <= u'9')
        return {A::Mark, ch - u'0'};
    switch (ch) {
    case u'*':
        return {A::Mark, scoring::code_strike};
    case u'-':
        return {A::Mark, scoring::code_miss};
    case u'/':
    case u'P':
    case u'p':
        return {A::Mark, scoring::code_spare};
    case u'F':
    case u'f':
        return {A::Mark, scoring::code_foul};
    case u'G':
    case u'g':
        return {A::Mark, scoring::code_gutter};
    case u'+':
        return {A::Split, 0};
    default:
        return {};
    }
}

} // namespace entry
