/*
 * Turns the rows of a scorebook recordset into score cards. Field ordinals are looked up once by
 * name, then each row's cells are read by position and formatted as text. Either every row becomes
 * a card or only the chosen row does.
 */
#include "stats/scorebook_cards.h"

#include "stats/scorebook_print.h"
#include "store/recordset.h"
#include "text/format.h"

using namespace Qt::StringLiterals;

namespace stats {

config::CardList scorebookCards(const store::Recordset &rs, bool all, int currentRow)
{
    config::CardList list;
    list.caller = config::CardCaller::Scorebook;
    // The ordinals of the cells once, then each row by position.
    auto ordinal = [&](const QString &name) { return rs.fieldIndex(name); };
    const int name = ordinal(u"選手名"_s);
    const int date = ordinal(u"試合日"_s);
    const int season = ordinal(u"シーズンID"_s);
    const int match = ordinal(u"試合"_s);
    const int game = ordinal(u"ｹﾞｰﾑ"_s);
    const int points = ordinal(u"優Ｐ"_s);
    const int award = ordinal(u"入賞"_s);
    const int score = ordinal(u"S10"_s);
    const int handicapped = ordinal(u"競技点"_s);
    std::array<int, 21> marks {};
    const QStringList markNames = scorebookMarkFields();
    // The marks follow the order of scorebookMarkFields (M11 … M92, M01, M02, M03), so the card's
    // marks line up with that list.
    for (int s = 0; s < 21; ++s)
        marks[std::size_t(s)] = ordinal(markNames.at(s));
    std::array<int, 9> totals {};
    // S1..S9 fill totals[0..8]; the tenth slot is set from S10 for each card.
    for (int f = 1; f <= 9; ++f)
        totals[std::size_t(f - 1)] = ordinal(u"S"_s + QString::number(f));
    const QString shortDate = u"Short Date"_s;
    auto cell = [&](int row, int field, const QString &format = QString()) {
        // An ordinal below zero gives an empty cell without reading the row.
        const QVariant v = field < 0 ? QVariant() : rs.valueAt(row, field);
        // Null becomes empty text; any other value goes through text::Format, and an empty pattern
        // shows it plainly.
        return v.isNull() ? QString() : text::Format(v, format);
    };
    auto card = [&](int row) {
        config::CardGame g;
        g.name = cell(row, name);
        g.date = cell(row, date, shortDate);
        g.season = cell(row, season);
        g.match = cell(row, match);
        g.game = cell(row, game);
        g.winPoints = cell(row, points);
        g.award = cell(row, award);
        for (std::size_t s = 0; s < 21; ++s)
            g.marks[s] = cell(row, marks[s]);
        for (std::size_t f = 0; f < 9; ++f)
            g.totals[f] = cell(row, totals[f]);
        g.score = cell(row, score);
        // The tenth frame's total repeats the score S10.
        g.totals[9] = g.score;
        g.handicapped = cell(row, handicapped);
        return g;
    };
    if (all) {
        // hasRow bounds the loop, so an empty recordset gives a list without games.
        for (int row = 0; rs.hasRow(row); ++row)
            list.games << card(row);
    } else if (currentRow >= 0 && rs.hasRow(currentRow)) {
        list.games << card(currentRow);
    }
    return list;
}

} // namespace stats
