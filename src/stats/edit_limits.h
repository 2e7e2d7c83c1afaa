#pragma once

#include <QString>

#include <optional>

// The limits the data editing screen applies to a field as its text
// changes, without widgets.
namespace stats {

enum class EditLimit {
    None,       // any text (marks, the placing)
    Number,     // a whole number, no limit (player ID, game, venue)
    Score,      // running totals and scores: a beep outside 0..300, kept as typed
    Handicap,   // HCP: a beep outside -100..200, kept as typed
    NotBelow0,  // 優Ｐ: below 0 becomes 0
    NotAbove1,  // 上位, 当日: above 1 becomes 1
    Count0to12, // ST: 0..12
    Count0to10, // SP, SPF, ｽﾌﾟﾘｯﾄ: 0..10
    NotBelow1,  // 人数, 順位: below 1 becomes 1
};

// Whether the field holds a number.
bool isNumeric(EditLimit limit);

// The numeric value of a field's text: an optional sign and at most nine
// digits (half- or full-width), blanks around them allowed; nullopt for
// anything else (an empty text included).
std::optional<long long> editNumber(const QString &text);

// What a changed text becomes.
struct EditOutcome
{
    QString text;         // the text the field shows now
    bool beep = false;    // the change is signalled with a beep
    bool refused = false; // the typed text was not taken (the previous text stays)
};

// Applies the limit to the text typed into a field that showed previous.
// A numeric field refuses a text that is not a number, with a beep, and
// keeps its previous text; an empty text and a lone sign are taken, as steps
// on the way to a number (a field left so cannot be saved). A count or point
// out of its range is replaced by its limit; a score out of its range beeps
// and stays as typed.
EditOutcome applyEditLimit(EditLimit limit, const QString &typed, const QString &previous);

} // namespace stats
