/*
 * Builds the score card page from a caller's card list: the shared head, one titled card per game
 * in the form of the caller that opened the screen, then the description. Each game's marks,
 * totals and scores go into a CardTable for writeCardTable. The file also supplies the texts the
 * screen proposes and maps a caller to its card_caller text and back.
 */
#include "html/score_card_writer.h"

#include "config/settings.h"
#include "html/game_tables.h"
#include "html/mark_text.h"
#include "html/page_colours.h"
#include "html/page_head.h"
#include "html/page_writer.h"
#include "text/print_value.h"
#include "text/width.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace html {

namespace {

// Text that does not parse after trimming counts as 0, so an empty points or score field is zero.
double numberOf(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

CardTable tableOf(const config::CardGame &g, bool scorebook)
{
    CardTable t;
    for (std::size_t i = 0; i < t.marks.size(); ++i)
        t.marks[i] = g.marks[i];
    for (std::size_t i = 0; i < t.totals.size(); ++i)
        t.totals[i] = g.totals[i];
    t.handicapped = g.handicapped;
    // Scorebook cards derive their handicap; personal cards take the stored one. Only scorebook
    // cards turn off fontRowEnds.
    if (scorebook) {
        // The handicap worked out from the two scores, written as a number.
        t.handicap = qint64(std::llround(numberOf(g.handicapped) - numberOf(g.score)));
        t.fontRowEnds = false;
    } else {
        t.handicap = g.handicap;
    }
    return t;
}

void writePersonalCard(PageWriter &w, const PageColours &c, const MarkTable &marks, const config::CardGame &g)
{
    w.line(u"<font color="_s + c.all_fore + u">"_s);
    // The game number is turned into full-width digits. Only the name is escaped; the date is
    // written as it stands.
    w.line(escapeText(g.name) + u"選手\u3000\u3000"_s + g.date + u" の 第"_s + text::toWide(g.game)
           + u"ゲーム<BR>"_s);
    w.line(escapeText(g.what) + u"<BR>"_s);
    w.line(u"</font>"_s);
    writeCardTable(w, c, marks, tableOf(g, false));
}

void writeScorebookCard(PageWriter &w, const PageColours &c, const MarkTable &marks, const config::CardGame &g)
{
    w.line(u"<font color="_s + c.all_fore + u">"_s);
    w.line(escapeText(g.name) + u"選手\u3000\u3000"_s + g.date + u"("_s + g.season + u"-"_s + g.match
           + u") の 第"_s + text::toWide(g.game) + u"ゲーム"_s);
    // Only a positive points value adds the award line; zero, a negative value or unparsable text
    // leaves a bare <BR>.
    if (numberOf(g.winPoints) > 0)
        w.line(u"   "_s + escapeText(g.award) + g.winPoints + u"p<BR>"_s);
    else
        w.line(u"<BR>"_s);
    w.line(u"</FONT>"_s);
    writeCardTable(w, c, marks, tableOf(g, true));
}

} // namespace

QString scoreCardCaption(bool fromCaller)
{
    return fromCaller ? u"HTML形式でスコアカードを出力します。"_s : u"HTML形式でデータを出力します"_s;
}

QString scoreCardHeader()
{
    return u"Personal Score"_s;
}

QString scoreCardTitle()
{
    return u"スコアカード"_s;
}

QString scoreCardFileName()
{
    return u"p_score.htm"_s;
}

// Any caller other than the two gives an empty text, so cardCallerOf maps that text, or any
// unknown text, to None.
QString cardCallerText(config::CardCaller caller)
{
    switch (caller) {
    case config::CardCaller::Scorebook:
        return u"Form_Score no Hyoji Score"_s;
    case config::CardCaller::Personal:
        return u"Form_Kojin no Hyoji Score"_s;
    default:
        return QString();
    }
}

config::CardCaller cardCallerOf(const QString &text)
{
    if (text == cardCallerText(config::CardCaller::Scorebook))
        return config::CardCaller::Scorebook;
    if (text == cardCallerText(config::CardCaller::Personal))
        return config::CardCaller::Personal;
    return config::CardCaller::None;
}

QByteArray writeScoreCards(const config::Settings &settings, const ScoreCardRequest &request)
{
    const PageColours c = PageColours::from(settings);
    const MarkTable marks(settings);
    PageWriter w;
    // The header text is passed as the TITLE argument and the title text as the H1 heading.
    writePageHead(w, HeadLiterals::scoreCard(), c, request.texts.header, request.texts.title, request.now);
    // With no caller, no card is written, but the head, description and closing lines still are.
    switch (request.cards.caller) {
    case config::CardCaller::Personal:
        w.line(u"<CENTER>"_s);
        for (const config::CardGame &g : request.cards.games)
            writePersonalCard(w, c, marks, g);
        w.line(u"</center>"_s);
        break;
    case config::CardCaller::Scorebook:
        w.line(u"<center>"_s);
        for (const config::CardGame &g : request.cards.games)
            writeScorebookCard(w, c, marks, g);
        w.line(u"</center>"_s);
        break;
    case config::CardCaller::None:
        break;
    }
    // The description is written unescaped, directly after the opening tag on the same line.
    w.line(u"<CENTER>"_s + request.texts.description);
    w.line(u"</Center>"_s);
    w.line(u"<HR>"_s);
    w.line(u"</BODY></HTML>"_s);
    return w.bytes();
}

} // namespace html
