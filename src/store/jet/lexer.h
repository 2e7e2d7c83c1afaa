#pragma once

#include <QList>
#include <QSet>
#include <QString>

// The tokens of a Jet-dialect SQL text and a cursor over them, shared by the
// passes that rewrite such a text for SQLite.
namespace store::jet {

enum class Kind { Space, Word, Bracket, String, Number, Date, Punct };

struct Token
{
    Kind kind = Kind::Punct;
    QString text;  // as written
    QString value; // name inside brackets, literal text without its quotes
    bool closed = true;
};

// The text cut into tokens; blanks are tokens of their own, so that the
// tokens' texts joined give the text back.
QList<Token> tokenize(const QString &s);

// The SQL keywords (upper case) that are never names.
const QSet<QString> &keywords();

// A cursor over the significant (non-blank) tokens of a text: position p is
// the p-th of them. Each parenthesis knows its partner.
class TokenCursor
{
public:
    explicit TokenCursor(const QString &text);

    // Number of significant tokens.
    qsizetype size() const { return m_sig.size(); }
    const Token &tok(qsizetype p) const { return m_tokens[m_sig[p]]; }
    // Index among all tokens (blanks included) of the significant token p.
    qsizetype index(qsizetype p) const { return m_sig[p]; }
    const QList<Token> &tokens() const { return m_tokens; }
    // Whether blanks stand before the significant token p.
    bool spaceBefore(qsizetype p) const { return m_spaceBefore[p]; }
    // The partner of the parenthesis at p; -1 for an unmatched one or another token.
    qsizetype match(qsizetype p) const { return m_match[p]; }

    bool isPunct(qsizetype p, const QString &text) const
    {
        return p >= 0 && p < size() && tok(p).kind == Kind::Punct && tok(p).text == text;
    }
    bool isKeyword(qsizetype p) const
    {
        return p >= 0 && p < size() && tok(p).kind == Kind::Word && keywords().contains(tok(p).text.toUpper());
    }
    bool isKw(qsizetype p, const QString &kw) const
    {
        return p >= 0 && p < size() && tok(p).kind == Kind::Word && tok(p).text.toUpper() == kw;
    }
    // A bracketed name or a word that is no keyword.
    bool isName(qsizetype p) const
    {
        if (p < 0 || p >= size())
            return false;
        return tok(p).kind == Kind::Bracket || (tok(p).kind == Kind::Word && !isKeyword(p));
    }
    // An opening parenthesis at p whose partner stands before b.
    bool group(qsizetype p, qsizetype b) const;

private:
    QList<Token> m_tokens;
    QList<qsizetype> m_sig;
    QList<bool> m_spaceBefore;
    QList<qsizetype> m_match;
};

} // namespace store::jet
