/*
 * Cuts a Jet-dialect SQL text into tokens whose texts, joined, give the text back, and builds a
 * cursor over the non-blank ones. tokenize scans left to right and picks each token's kind from
 * its first character: blanks, quoted literals, bracketed names, #...# dates turned into ISO text,
 * numbers, words, and punctuation that takes the listed two-character operators whole. TokenCursor
 * then lists the significant tokens, records whether blanks stood before each, and pairs
 * parentheses with a stack so that each knows its partner.
 */
#include "store/jet/lexer.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace store::jet {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits are word characters too, but a token that starts with a digit is taken as a number first,
// so "5and" gives the number 5 and then the word "and".
bool isWordChar(QChar c)
{
    if (c.unicode() < 0x80)
        return c.isLetterOrNumber() || c == u'_';
    // Every other non-blank character may stand in a Japanese name
    // (katakana, full-width letters and digits, "ー", "＿", ...).
    return !c.isSpace();
}

// A Jet date literal #m/d/yyyy# (optionally with a time) as the ISO text the
// database stores; empty when the text is no date.
QString isoDateLiteral(const QString &inner)
{
    const QString s = inner.trimmed();
    // A format must match the whole trimmed text, and the first that gives a valid QDateTime wins;
    // "3/7/2021" matches only "M/d/yyyy" and yields "2021-03-07".
    static const char *const formats[] = {"M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy", "yyyy-MM-dd H:mm:ss",
                                          "yyyy-MM-dd", "yyyy/M/d H:mm:ss", "yyyy/M/d"};
    for (const char *f : formats) {
        const QString format = QString::fromLatin1(f);
        const QDateTime dt = QDateTime::fromString(s, format);
        if (dt.isValid()) {
            // A format with hours always writes seconds, so "1/2/2020 9:05" becomes "2020-01-02
            // 09:05:00".
            if (!format.contains(u'H'))
                return dt.date().toString(Qt::ISODate);
            return dt.toString(u"yyyy-MM-dd HH:mm:ss"_s);
        }
    }
    return {};
}

// The end of a number starting at i. Digits end a number even when a word
// follows without a blank ("選手ID=5and ...").
qsizetype numberEnd(const QString &s, qsizetype i)
{
    const qsizetype n = s.size();
    qsizetype j = i;
    while (j < n && isAsciiDigit(s.at(j)))
        ++j;
    // A dot belongs to the number only when a digit follows it, so "5." ends after the 5 and the
    // dot becomes punctuation.
    if (j + 1 < n && s.at(j) == u'.' && isAsciiDigit(s.at(j + 1))) {
        ++j;
        while (j < n && isAsciiDigit(s.at(j)))
            ++j;
    }
    // The exponent is taken only when digits follow the optional sign; in "2e" or "2e+" the number
    // ends at 2.
    if (j < n && (s.at(j) == u'e' || s.at(j) == u'E')) {
        qsizetype k = j + 1;
        if (k < n && (s.at(k) == u'+' || s.at(k) == u'-'))
            ++k;
        if (k < n && isAsciiDigit(s.at(k))) {
            j = k;
            while (j < n && isAsciiDigit(s.at(j)))
                ++j;
        }
    }
    return j;
}

// A 'text' or "text" literal starting at i (a doubled quote stands for one);
// returns where it ends.
qsizetype stringEnd(const QString &s, qsizetype i, Token &t)
{
    const qsizetype n = s.size();
    const QChar quote = s.at(i);
    t.kind = Kind::String;
    // Without a closing quote, closed stays false and the token runs to the end of the text; value
    // then holds everything after the opening quote.
    t.closed = false;
    qsizetype j = i + 1;
    while (j < n) {
        if (s.at(j) == quote) {
            // 'it''s' gives the value it's.
            if (j + 1 < n && s.at(j + 1) == quote) {
                t.value += quote;
                j += 2;
                continue;
            }
            t.closed = true;
            return j + 1;
        }
        t.value += s.at(j);
        ++j;
    }
    return j;
}

} // namespace

QList<Token> tokenize(const QString &s)
{
    QList<Token> tokens;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        Token t;
        qsizetype j = i + 1;
        if (c.isSpace()) {
            while (j < n && s.at(j).isSpace())
                ++j;
            t.kind = Kind::Space;
        } else if (c == u'\'' || c == u'"') {
            j = stringEnd(s, i, t);
        } else if (c == u'[') {
            const qsizetype close = s.indexOf(u']', i + 1);
            // An unclosed bracket makes the rest of the text one punctuation token.
            if (close < 0) {
                t.kind = Kind::Punct; // left as written: SQLite reports it
                j = n;
            } else {
                t.kind = Kind::Bracket;
                t.value = s.mid(i + 1, close - i - 1);
                j = close + 1;
            }
        } else if (c == u'#') {
            const qsizetype close = s.indexOf(u'#', i + 1);
            // indexOf returns -1 when no second '#' exists, which fails close > i; a '#' that
            // opens no valid date becomes a one-character punctuation token.
            const QString iso = close > i ? isoDateLiteral(s.mid(i + 1, close - i - 1)) : QString();
            if (!iso.isEmpty()) {
                t.kind = Kind::Date;
                t.value = iso;
                j = close + 1;
            } else {
                t.kind = Kind::Punct;
            }
        } else if (isAsciiDigit(c) || (c == u'.' && i + 1 < n && isAsciiDigit(s.at(i + 1)))) {
            t.kind = Kind::Number;
            j = numberEnd(s, i);
        } else if (isWordChar(c)) {
            t.kind = Kind::Word;
            while (j < n && isWordChar(s.at(j)))
                ++j;
        } else {
            t.kind = Kind::Punct;
            if (j < n) {
                const QString two = s.mid(i, 2);
                if (two == u"<="_s || two == u">="_s || two == u"<>"_s || two == u"!="_s || two == u"=="_s
                    || two == u"||"_s)
                    j = i + 2;
            }
        }
        // Word and Number tokens take their text as their value; the other kinds have already set
        // theirs or keep it empty.
        t.text = s.mid(i, j - i);
        if (t.kind == Kind::Word || t.kind == Kind::Number)
            t.value = t.text;
        tokens.append(t);
        i = j;
    }
    return tokens;
}

const QSet<QString> &keywords()
{
    static const QSet<QString> set = {
        u"SELECT"_s, u"DISTINCT"_s, u"DISTINCTROW"_s, u"ALL"_s,      u"TOP"_s,     u"PERCENT"_s,  u"FROM"_s,
        u"WHERE"_s,  u"GROUP"_s,    u"BY"_s,          u"HAVING"_s,   u"ORDER"_s,   u"ASC"_s,      u"DESC"_s,
        u"AS"_s,     u"ON"_s,       u"JOIN"_s,        u"INNER"_s,    u"LEFT"_s,    u"RIGHT"_s,    u"FULL"_s,
        u"OUTER"_s,  u"CROSS"_s,    u"AND"_s,         u"OR"_s,       u"NOT"_s,     u"BETWEEN"_s,  u"IN"_s,
        u"IS"_s,     u"NULL"_s,     u"LIKE"_s,        u"UNION"_s,    u"EXCEPT"_s,  u"INTERSECT"_s, u"INSERT"_s,
        u"INTO"_s,   u"VALUES"_s,   u"UPDATE"_s,      u"SET"_s,      u"DELETE"_s,  u"CASE"_s,     u"WHEN"_s,
        u"THEN"_s,   u"ELSE"_s,     u"END"_s,         u"EXISTS"_s,   u"TRUE"_s,    u"FALSE"_s,    u"MOD"_s,
        u"ESCAPE"_s, u"LIMIT"_s,    u"OFFSET"_s,      u"COLLATE"_s,
    };
    return set;
}

TokenCursor::TokenCursor(const QString &text) : m_tokens(tokenize(text))
{
    bool space = false;
    for (qsizetype i = 0; i < m_tokens.size(); ++i) {
        if (m_tokens[i].kind == Kind::Space) {
            space = true;
            continue;
        }
        m_sig.append(i);
        m_spaceBefore.append(space);
        space = false;
    }
    // m_match is indexed by significant position. An unmatched ")" (empty stack) and any "(" left
    // on the stack keep -1.
    m_match.fill(-1, m_sig.size());
    QList<qsizetype> stack;
    for (qsizetype p = 0; p < m_sig.size(); ++p) {
        if (isPunct(p, u"("_s)) {
            stack.append(p);
        } else if (isPunct(p, u")"_s) && !stack.isEmpty()) {
            const qsizetype open = stack.takeLast();
            m_match[open] = p;
            m_match[p] = open;
        }
    }
}

bool TokenCursor::group(qsizetype p, qsizetype b) const
{
    // True only when the partner stands after p and before b.
    return isPunct(p, u"("_s) && m_match[p] > p && m_match[p] < b;
}

} // namespace store::jet
