/*
 * Checks that ScorebookPrint lays games out in a PrintDocument. Each game reaches addGame as a
 * lookup callback over a field map, and finish closes the printout. The test compares the whole
 * text, the zoom and the name, then the columns of the mark pieces on one game line. A second test
 * checks that scorebookFilter builds its filter text from a player id, a mode, a season id and a
 * match id.
 */
#include "stats/scorebook_print.h"

#include "support/qt_printers.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds one game as a map keyed by stored field names; the marks go into the fields
// scorebookMarkFields lists, in that order.
QVariantMap game(const QString &name, int season, int match, int gameNo, int points, const QString &placing,
                 int score, int matchPoints, const QStringList &marks)
{
    QVariantMap g{ { u"選手名"_s, name },      { u"シーズンID"_s, season }, { u"試合"_s, match },
                   { u"ｹﾞｰﾑ"_s, gameNo },     { u"優Ｐ"_s, points },       { u"入賞"_s, placing },
                   { u"S10"_s, score },        { u"競技点"_s, matchPoints } };
    const QStringList fields = stats::scorebookMarkFields();
    // marks.value(i) gives an empty string past the end of the list, so a shorter list still fills
    // every mark field.
    for (int i = 0; i < fields.size(); ++i)
        g.insert(fields.at(i), marks.value(i));
    return g;
}

TEST(ScorebookPrint, LinesAtTheirColumns)
{
    const QStringList marks1 = u"＊,　,９,／,８,－,７,２,＊,　,９,／,６,３,＊,　,９,－,＊,＊,＊"_s.split(u',');
    // An empty mark and a stored ideographic space both print as one.
    QStringList marks2 = u",　,９,－,９,－,９,－,９,－,９,－,９,－,９,－,９,－,９,－,"_s.split(u',');
    const QVariantMap rows[] = {
        game(u"山田"_s, 1, 1, 1, 3, u"１着  "_s, 180, 186, marks1),
        // A placing of blanks is empty; a name longer than its field is cut.
        game(u"佐藤"_s, 3, 12, 4, 0, u"15着 "_s, 201, 201, marks1),
        game(u"長い名前の選手さん"_s, 12, 10, 2, 0, u"    "_s, 95, 95, marks2),
    };
    stats::PrintDocument doc(u"スコアブック"_s);
    stats::ScorebookPrint print(doc);
    for (const QVariantMap &r : rows)
        print.addGame([&r](const QString &name) { return r.value(name); });
    print.finish();

    const QString rule(96, u'-');
    const QStringList expected = {
        u"    選手名     Srs Stg Gam Pnt 入賞 素点競技点 １ 　　 ２ 　　 ３ 　　 ４ 　  ５ 　　 ６ 　　 ７ 　　 ８ 　  ９ 　　　１０"_s,
        rule,
        u"山田             1   1    1   3  １着  180   186 ＊ 　 ９ ／ ８ － ７ ２ ＊ 　 ９ ／ ６ ３ ＊ 　 ９ － ＊ ＊ ＊"_s,
        u"佐藤             3  12    4   0 15着   201   201 ＊ 　 ９ ／ ８ － ７ ２ ＊ 　 ９ ／ ６ ３ ＊ 　 ９ － ＊ ＊ ＊"_s,
        u"長い名前の選手  12  10    2   0　　     95    95 　 　 ９ － ９ － ９ － ９ － ９ － ９ － ９ － ９ － ９ － 　"_s,
        rule,
    };
    EXPECT_EQ(doc.textLines(), expected);
    EXPECT_EQ(doc.zoom(), 80);
    EXPECT_EQ(doc.name(), u"スコアブック"_s);
    // The marks start at column 50, three columns apart.
    ASSERT_EQ(doc.lines().size(), 6u);
    const stats::PrintDocument::Line &line = doc.lines()[2];
    // With 21 marks the first mark is the 21st piece from the end; starting at 50 and three
    // columns apart, the last one is at 50 + 3 * 20 = 110.
    EXPECT_EQ(line[line.size() - 21].column, 50);
    EXPECT_EQ(line.back().column, 110);
}

TEST(ScorebookFilter, PlayerAndMatchChoice)
{
    struct Case
    {
        std::int64_t player;
        int mode;
        QString filter;
    };
    // Mode 0 filters by player alone, mode 1 adds the season id (3), mode 2 the match id (120);
    // player 0 drops the player term, so player 0 in mode 0 gives an empty filter.
    const Case cases[] = {
        { 0, 0, u""_s },
        { 7, 0, u"選手ID = 7 "_s },
        { 0, 1, u"シーズンID = 3"_s },
        { 7, 1, u"選手ID = 7 and シーズンID = 3"_s },
        { 0, 2, u"試合ID = 120"_s },
        { 12, 2, u"選手ID = 12 and 試合ID = 120"_s },
    };
    for (const Case &c : cases)
        EXPECT_EQ(stats::scorebookFilter(c.player, c.mode, 3, 120), c.filter);
}

} // namespace
