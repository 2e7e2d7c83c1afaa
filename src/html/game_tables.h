#pragma once

#include <QString>
#include <QVariant>

#include <array>

namespace html {

class MarkTable;
class PageWriter;
struct PageColours;

// One stored game as the score sheet and score card tables show it.
struct GameRow {
    QVariant name;         // 選手名
    QVariant season;       // シーズンID (score sheet column "Ssn")
    QVariant match;        // 試合 (column "Stg")
    QVariant game;         // ゲーム
    QVariant winPoints;    // 優Ｐ
    QVariant award;        // 入賞
    QVariant score;        // S10
    QVariant handicapped;  // 競技点
    QVariant date;         // 試合日
    std::array<QVariant, 10> totals;  // S1 .. S10, the running score after each frame
    std::array<QVariant, 21> marks;   // M11 .. M03 in slot order
};

// The columns of a score sheet table.
struct SheetColumns {
    bool name = true;    // 選手名
    bool season = true;  // Ssn
    bool stage = true;   // Stg
    bool game = true;    // Gm
    bool points = true;  // 優P and 入賞
    bool score = true;   // 得点
    bool marks = true;   // the 21 mark cells

    // The flash report's sheet: every column but season and stage.
    static SheetColumns sokuho();
};

// "<Table border>" is the caller's; this writes the grey header row: the
// columns' header cells, then the 21 frame cells (always, also without marks).
void writeSheetHeader(PageWriter &w, const SheetColumns &columns);

// One game's row of a score sheet table (the row is not closed; the next row
// or the caller's "</TR>" does that).
void writeSheetRow(PageWriter &w, const PageColours &colours, const MarkTable &marks, const SheetColumns &columns,
                   const GameRow &row);

// One game's score card: the title lines (name, date, game number; award and
// win points when the win points are above 0), then the table of frame
// numbers, marks with the handicap, and running scores with the
// handicapped score, and "<BR>".
void writeScoreCard(PageWriter &w, const PageColours &colours, const MarkTable &marks, const GameRow &row);

// The table of a score card and the "</TABLE>", "<BR>" after it: the frame
// numbers with "HDCP", the marks (text form, frame 10 with its three slots)
// with the handicap, the running scores with the handicapped score. Values
// are written in the file-output form (a text unchanged, a number with its
// blanks). With fontRowEnds each row ends "</FONT></TR>", otherwise "</TR>".
struct CardTable {
    std::array<QVariant, 21> marks;
    std::array<QVariant, 10> totals;
    QVariant handicap;
    QVariant handicapped;
    bool fontRowEnds = true;
};
void writeCardTable(PageWriter &w, const PageColours &colours, const MarkTable &marks, const CardTable &table);

// The last three characters of two blanks and the number's text,
// right-aligned in three ("  95" -> " 95"); a text longer than three
// characters (-100, 1000) is written whole.
QString lastThree(const QVariant &value);

} // namespace html
