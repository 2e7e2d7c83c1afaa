/*
 * Builds the record sentence shown for one listed game of the personal records. kojinSentence
 * picks a fixed template by category and fills it with the list position n and one field of
 * KojinGame. Category 5 goes to daysBest, whose wording depends on whether points were won,
 * whether a placing remains once its padding is trimmed, and on the all-players form.
 */
#include "stats/kojin_sentence.h"

using namespace Qt::StringLiterals;

namespace stats {

namespace {

QString num(std::int64_t v)
{
    return QString::number(v);
}

// 入賞 is stored blank-padded to four characters: the sentence shows it
// without the padding, and blanks alone are no placing.
QString placingText(QString placing)
{
    // Only trailing half-width and ideographic blanks are cut, so a placing made only of blanks
    // becomes empty, which daysBest takes as no placing.
    while (placing.endsWith(u' ') || placing.endsWith(u'\u3000'))
        placing.chop(1);
    return placing;
}

QString daysBest(int n, const KojinGame &g, bool allPlayers, const QString &name)
{
    // Only the per-player head carries the game number n; the all-players head speaks of the day.
    const QString head = allPlayers ? name + u"選手のこの日の最高点です。"_s
                                    : name + u"選手の第"_s + num(n) + u"回目の試合の最高点です。"_s;
    if (g.points > 0) {
        // Only this case joins the placing without a blank in the all-players form.
        return head + (allPlayers ? QString() : u" "_s) + placingText(g.placing) + u"で入賞しました。勝利ポイントは"_s
            + num(g.points) + u"p でした。"_s;
    }
    // Reached only with zero or negative points: a placing left after trimming gives the second
    // wording, and none gives the third, which has a line break.
    if (const QString placing = placingText(g.placing); !placing.isEmpty())
        return head + u" "_s + placing + u"で、勝利ポイントはありませんでした。"_s;
    return head + u" \n勝利ポイントはありませんでした。"_s;
}

} // namespace

QString kojinSentence(int category, int n, const KojinGame &g, bool allPlayers, const QString &name)
{
    switch (category) {
    case 0:
        return u"第"_s + num(n) + u"回目の入賞です。"_s + placingText(g.placing) + u"でした。\n勝利ポイントは"_s
            + num(g.points) + u"p でした。"_s;
    case 1:
        return u"第"_s + num(n) + u"回目の一着です。\n勝利ポイントは"_s + num(g.points) + u"p でした。"_s;
    case 2:
        return u"素点で"_s + num(n) + u"番目の点は"_s + num(g.scratch) + u"点 です。"_s;
    case 3:
        return u"ハンデ込みで"_s + num(n) + u"番目の点は\n  "_s + num(g.total) + u"点 です。"_s;
    case 4:
        return u"参加　第"_s + num(n) + u"ゲームのスコアです。"_s;
    case 5:
        return daysBest(n, g, allPlayers, name);
    case 6:
        return u"ストライク数　Best"_s + num(n) + u"は\n 　　 "_s + num(g.strikes) + u"個 です。"_s;
    case 7:
        return u"スペア数　Best"_s + num(n) + u"は\n 　　 "_s + num(g.spares) + u"個 です。"_s;
    default:
        return {};
    }
}

} // namespace stats
