/*
 * Writes the HTML of stored games: a score sheet's header and rows with selectable columns, and
 * score cards made of a title and a three-row table. Each function only appends lines and pieces
 * to the caller's PageWriter. Opening the sheet's table and closing its rows are left to the
 * caller. writeScoreCard turns a GameRow into a CardTable and passes it to writeCardTable, which
 * can also be called directly.
 */
#include "html/game_tables.h"

#include "html/mark_text.h"
#include "html/page_colours.h"
#include "html/page_writer.h"
#include "text/fixed_length.h"
#include "text/format.h"
#include "text/width.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace html {

namespace {

QString textOf(const QVariant &v)
{
    // Null gives an empty text rather than "0".
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString lastThree(const QVariant &v)
{
    const QString text = textOf(v);
    // A number wider than three (a negative handicapped score) is written
    // whole rather than losing its sign or first digits.
    if (text.size() > 3)
        return text;
    // "95" becomes "  95", whose last three characters " 95" are then formatted with the "@@@"
    // pattern; "7" becomes "  7".
    return text::Format(QString(u"  "_s + text).right(3), u"@@@"_s);
}

namespace {

qint64 numberOf(const QVariant &v)
{
    // Rounds to the nearest whole number, halves away from zero; Null counts as 0.
    return v.isNull() ? 0 : qint64(std::llround(v.toDouble()));
}

} // namespace

SheetColumns SheetColumns::sokuho()
{
    SheetColumns c;
    c.season = false;
    c.stage = false;
    return c;
}

void writeSheetHeader(PageWriter &w, const SheetColumns &columns)
{
    w.line(u"<TR VALIGN=bottom bgcolor=#c0c0c0>"_s);
    if (columns.name)
        w.line(u"<TD><center>選手名</center></TD>"_s);
    if (columns.season)
        w.line(u"<TD>Ssn </TD>"_s);
    if (columns.stage)
        w.line(u"<TD>Stg </TD>"_s);
    if (columns.game)
        w.line(u"<TD>Gm </TD>"_s);
    if (columns.points) {
        w.line(u"<TD>優P </TD>"_s);
        w.line(u"<TD><center>入賞 </center></TD>"_s);
    }
    if (columns.score)
        w.line(u"<TD><center>得点</center> </TD>"_s);
    // Frames 1 to 9 take two cells each (a full-width number and "F"), and frame 10 takes "10",
    // "F" and a blank cell: 21 cells, one for each mark.
    for (int f = 1; f <= 9; ++f) {
        w.line(u"<TD align=right>"_s + text::toWide(QString::number(f)) + u"</TD>"_s);
        w.line(u"<TD align=left>F</TD>"_s);
    }
    w.line(u"<TD>10</TD>"_s);
    w.line(u"<TD>F</TD>"_s);
    w.line(u"<TD>\u3000</TD>"_s);
}

void writeSheetRow(PageWriter &w, const PageColours &c, const MarkTable &marks, const SheetColumns &columns,
                   const GameRow &row)
{
    w.line(u"<TR VALIGN=bottom BGCOLOR=#"_s + c.back + u">"_s);
    if (columns.name) {
        w.line(u"<TD ALIGN=center BGCOLOR=#"_s + c.syo_back + u">"_s);
        w.line(u"<FONT COLOR=#"_s + c.syo_fore + u">"_s
               + escapeText(text::fixedLength(text::toWide(textOf(row.name)), 8)) + u"</font></TD>"_s);
    }
    const QString plainCell = u"<TD ALIGN=center><FONT COLOR=#"_s + c.fore + u">"_s;
    if (columns.season)
        w.line(plainCell + valueText(row.season) + u"</font></TD>"_s);
    if (columns.stage)
        w.line(plainCell + valueText(row.match) + u"</font></TD>"_s);
    if (columns.game)
        w.line(plainCell + valueText(row.game) + u"</font></TD>"_s);
    if (columns.points) {
        w.line(plainCell + valueText(row.winPoints) + u"</font></TD>"_s);
        const QString award = textOf(row.award);
        // A Null award, or one starting with a half- or full-width space, shows only a full-width
        // space.
        if (row.award.isNull() || award.startsWith(u' ') || award.startsWith(u'\u3000'))
            w.line(u"<TD  ALIGN=center><FONT COLOR=#"_s + c.fore + u">\u3000</font></TD>"_s);
        else
            w.line(plainCell + escapeText(award) + u"</font></TD>"_s);
    }
    if (columns.score) {
        w.line(u"<TD ALIGN=right BGCOLOR=#"_s + c.syo_back + u">"_s);
        // For example, score 95 and handicapped score 102 give " 95>>102".
        w.line(u"<FONT COLOR=#"_s + c.syo_fore + u"> "_s + lastThree(row.score) + u">>"_s
               + lastThree(row.handicapped) + u"</font></TD>"_s);
    }
    if (columns.marks) {
        // Each of the 21 marks gets its cell from Mark_chenge2 in the plain foreground colour.
        for (const QVariant &m : row.marks)
            Mark_chenge2(w, marks, c.fore, m);
    }
}

void writeScoreCard(PageWriter &w, const PageColours &c, const MarkTable &marks, const GameRow &row)
{
    w.line(u"<font color="_s + c.all_fore + u">"_s);
    // The game number is rounded (Null as 0) and written in full-width digits.
    w.line(escapeText(textOf(row.name)) + u"選手\u3000\u3000"_s + text::Format(row.date, u"Short Date"_s)
           + u" の 第"_s + text::toWide(QString::number(numberOf(row.game))) + u"ゲーム\u3000\u3000"_s);
    // Award and points appear only when the win points exist and are above 0.
    if (!row.winPoints.isNull() && row.winPoints.toDouble() > 0) {
        w.piece(escapeText(textOf(row.award)) + u" >> "_s);
        w.value(row.winPoints);
        w.piece(u"p"_s);
    }
    w.line(u"<BR>"_s);
    w.line(u"</font>"_s);
    CardTable table;
    table.marks = row.marks;
    for (std::size_t i = 0; i < row.totals.size(); ++i)
        table.totals[i] = row.totals[i];
    // Score 180 and handicapped score 195 give a handicap of 15; a Null counts as 0.
    table.handicap = numberOf(row.handicapped) - numberOf(row.score);
    table.handicapped = row.handicapped;
    writeCardTable(w, c, marks, table);
}

void writeCardTable(PageWriter &w, const PageColours &c, const MarkTable &marks, const CardTable &t)
{
    const QString rowEnd = t.fontRowEnds ? u"</FONT></TR>"_s : u"</TR>"_s;
    w.piece(u"<TABLE border="_s);
    // Numbers go through w.number, the file-output form with its blanks, rather than as plain
    // text.
    w.number(1);
    w.line(u">"_s);

    w.piece(u"<TR align=center BGCOLOR=#"_s + c.back + u" > "_s);
    // Ten frame-number cells, 30 wide each, then an empty spacer and "HDCP".
    for (int k = 1; k <= 10; ++k) {
        w.piece(u"<TD width="_s);
        w.number(30);
        w.piece(u"><FONT COLOR=#"_s + c.fore + u">"_s);
        w.number(k);
        w.piece(u"</FONT></TD>"_s);
    }
    w.line(u"<TD></TD><TD align=center><FONT COLOR=#"_s + c.fore + u">HDCP</FONT></TD>"_s);
    w.line(rowEnd);

    w.piece(u"<TR align=center  BGCOLOR=#"_s + c.syo_back + u">"_s);
    for (int f = 0; f < 10; ++f) {
        // Frame f shows slots 2f and 2f + 1 (frame 4: slots 6 and 7); frame 10 (f = 9) also adds
        // slot 20, its third ball.
        QString text = Mark_change22(marks, t.marks[std::size_t(2 * f)])
            + Mark_change22(marks, t.marks[std::size_t(2 * f + 1)]);
        if (f == 9)
            text += Mark_change22(marks, t.marks[20]);
        w.piece(u"<TD><FONT COLOR=#"_s + c.syo_fore + u">"_s + text + u"</FONT></TD>"_s);
    }
    w.piece(u"    <TD></TD>    <TD align=center><FONT COLOR=#"_s + c.syo_fore + u">"_s);
    // The handicap sits after the empty spacer, under "HDCP".
    w.value(t.handicap);
    w.line(u"</FONT></TD>"_s);
    w.line(rowEnd);

    w.piece(u"<TR align=center  BGCOLOR=#"_s + c.ave_back + u">"_s);
    // The ten running totals, then the handicapped score under the handicap.
    for (const QVariant &total : t.totals) {
        w.piece(u"    <TD><FONT COLOR=#"_s + c.ave_fore + u">"_s);
        w.value(total);
        w.piece(u"</FONT></TD>"_s);
    }
    w.piece(u"    <TD></TD>    <TD><FONT COLOR=#"_s + c.ave_fore + u">"_s);
    w.value(t.handicapped);
    w.line(u"</FONT></TD>"_s);
    w.line(rowEnd);
    w.line(u"</TABLE>"_s);
    w.line(u"<BR>"_s);
}

} // namespace html
