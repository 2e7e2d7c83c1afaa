/*
 * Writes the flash report page for one match, plus the helpers the screen uses before writing:
 * default texts and file, a check of the result file, the match ID lookup and the SQL texts.
 * writeSokuho writes the head, then the placings and records from the match's result text file and
 * the organiser's message. After that come the score sheets and score cards from the match's game
 * rows, and up to three standings tables: the match, the season up to it, and all matches up to
 * it. Each section is written only when its SokuhoSections flag is set. The sheets and cards share
 * one game recordset, and errors from the database or the text reader become WriteError.
 */
#include "html/sokuho_writer.h"

#include "config/settings.h"
#include "html/game_tables.h"
#include "html/mark_text.h"
#include "html/page_colours.h"
#include "html/page_error.h"
#include "html/page_head.h"
#include "html/page_writer.h"
#include "html/stats_table.h"
#include "stats/standings_sql.h"
#include "store/database.h"
#include "store/error.h"
#include "store/recordset.h"
#include "text/input_reader.h"
#include "text/text_error.h"

#include <QDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace html {

namespace {

// The items of a result text file as the platform's delimited input reads them.
QStringList resultItems(const QString &path)
{
    // Reads items until the end of the file; reader errors propagate to writeSokuho, which
    // converts text::TextError.
    QStringList items;
    text::InputReader reader = text::InputReader::fromFile(path);
    while (!reader.atEnd())
        items.append(reader.readString());
    return items;
}

// Named fields are read by name, while the totals and marks are read by position. This relies on
// sokuhoGamesSql's column order: S1..S10 at 0..9, then name, game, points, award and score at
// 10..14, then the 21 marks M11..M03 at 15..35.
GameRow gameRow(const store::Recordset &rs)
{
    GameRow row;
    row.name = rs.value(u"選手名"_s);
    row.game = rs.value(u"ゲーム"_s);
    row.winPoints = rs.value(u"優p"_s);
    row.award = rs.value(u"入賞"_s);
    row.handicapped = rs.value(u"競技点"_s);
    row.date = rs.value(u"試合日"_s);
    // By position: 0..9 are S1..S10, 15..35 the 21 marks.
    for (int i = 0; i < 10; ++i)
        row.totals[std::size_t(i)] = rs.value(i);
    // The score shown is the tenth frame's running total.
    row.score = row.totals[9];
    for (int i = 0; i < 21; ++i)
        row.marks[std::size_t(i)] = rs.value(15 + i);
    return row;
}

void writeHeading2(PageWriter &w, const PageColours &c, const QString &text)
{
    w.line(u"<CENTER><H2><font color="_s + c.all_fore + u">"_s);
    w.line(text + u"</font></H2></Center>"_s);
}

void writeMessage(PageWriter &w, const QString &message)
{
    w.line(u"<center><TABLE border=1><TR><TD>"_s);
    w.line(message);
    w.line(u"</TD></TR></Table></center><HR>"_s);
}

// Lists items up to the first records heading; the items after it belong to writeRecords. Any item
// starting with 順位 is replaced by a fixed column header, and each other item is escaped. Every
// item starts on a new line with a full-width blank in front.
void writePlacings(PageWriter &w, const QStringList &items)
{
    w.line(u"<TR><TD align=left>"_s);
    QString text;
    for (const QString &item : items) {
        if (item == recordsHeading())
            break;
        const QString shown = item.startsWith(u"順位"_s) ? u"順位 得点 競技点 優Ｐ 選手名"_s : escapeText(item);
        text += u"<BR>\u3000"_s + shown;
    }
    w.line(text);
    w.line(u"</TD></TR>"_s);
}

// The heading is always written. When the file has no heading item, the records cell shows only
// the heading.
void writeRecords(PageWriter &w, const PageColours &c, const QStringList &items)
{
    w.line(u"<TR><TD align=left>"_s);
    QString text = recordsHeading();
    // indexOf finds the first occurrence, the same item at which writePlacings stops, so no item
    // is written by both.
    const qsizetype heading = items.indexOf(recordsHeading());
    if (heading >= 0) {
        for (qsizetype i = heading + 1; i < items.size(); ++i)
            text += u"<BR>\u3000"_s + escapeText(items.at(i));
    }
    w.line(u"<font color="_s + c.all_fore + u">"_s + text + u"</font>"_s);
    w.line(u"<BR></TD></TR>"_s);
}

} // namespace

// Must match the result file's heading item exactly: both writePlacings and writeRecords split the
// items by string equality with it.
QString recordsHeading()
{
    return u"☆☆☆\u3000\u3000達成された通算記録\u3000\u3000☆☆☆"_s;
}

// For example, dir "/prog", season 3, match 7 gives "/prog/SD-3-7.txt".
QString sokuhoResultFile(const QString &dir, int seasonId, int matchNo)
{
    return QDir(dir).filePath(u"SD-"_s + QString::number(seasonId) + u"-"_s + QString::number(matchNo) + u".txt"_s);
}

// A '/' is added only when the folder lacks one. For example, "/prog", 3, 7 gives
// "/prog/news3_7.htm" and "News3-7".
SokuhoDefaults sokuhoDefaults(const QString &programDir, int seasonId, int matchNo)
{
    const QString season = QString::number(seasonId);
    const QString match = QString::number(matchNo);
    QString dir = programDir;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return SokuhoDefaults{dir + u"news"_s + season + u"_"_s + match + u".htm"_s,
                          u"News"_s + season + u"-"_s + match,
                          u"第"_s + season + u"シーズン\u3000第"_s + match + u"試合のニュースです。"_s};
}

// Reads only the first item. An empty file and any TextError both count as not readable.
bool resultFileReadable(const QString &resultFilePath)
{
    try {
        text::InputReader reader = text::InputReader::fromFile(resultFilePath);
        if (reader.atEnd())
            return false;
        reader.readItem();
        return true;
    } catch (const text::TextError &) {
        return false;
    }
}

// Ordered by 試合ID, so duplicate match numbers in a season come lowest ID first. A Null result maps
// to 0.
int sokuhoMatchId(store::Database &db, int seasonId, int matchNo)
{
    try {
        const QVariant id = db.scalar(u"SELECT 試合ID FROM 試合 WHERE シーズンID = ? AND 試合 = ? ORDER BY 試合ID"_s,
                                      {seasonId, matchNo});
        return id.isNull() ? 0 : id.toInt();
    } catch (const store::Error &e) {
        throw WriteError(e.what());
    }
}

// The match ID is spliced in as a number. The RIGHT JOIN keeps data rows whose venue is missing,
// and the rows come in game order.
store::JetSql sokuhoGamesSql(int matchId)
{
    return store::JetSql(
        u"SELECT DISTINCTROW マーク.S1, マーク.S2, マーク.S3, マーク.S4, マーク.S5, マーク.S6, マーク.S7, マーク.S8, "
        u"マーク.S9, マーク.S10, 選手.選手名, データ項目.ｹﾞｰﾑ, データ項目.優Ｐ, データ項目.入賞, データ項目.競技点, "
        u"マーク.M11, マーク.M12, マーク.M21, マーク.M22, マーク.M31, マーク.M32, マーク.M41, マーク.M42, マーク.M51, "
        u"マーク.M52, マーク.M61, マーク.M62, マーク.M71, マーク.M72, マーク.M81, マーク.M82, マーク.M91, マーク.M92, "
        u"マーク.M01, マーク.M02, マーク.M03, データ項目.試合日, 会場.会場名, データ項目.試合ID, データ項目.選手ID "
        u"FROM マーク INNER JOIN (選手 INNER JOIN (会場 RIGHT JOIN データ項目 ON 会場.会場ID = データ項目.会場ID) "
        u"ON 選手.選手ID = データ項目.選手ID) ON マーク.ID = データ項目.ID WHERE (((データ項目.試合ID)="_s
        + QString::number(matchId) + u")) ORDER BY データ項目.ｹﾞｰﾑ;"_s);
}

// A range from the match to itself gives that match's own statistics.
store::JetSql sokuhoMatchStatsSql(int matchId)
{
    return stats::matchRangeStandingsSql(matchId, matchId);
}

// seasonText is spliced in unquoted. For example, season 3 and match 7 cover matches 1 to 7 of
// season 3.
store::JetSql sokuhoSeasonStatsSql(const QString &seasonText, int matchNo)
{
    // Grouped by player ID like the other two tables: grouped by name, two
    // members of the same name would be added together into one row.
    return stats::standingsSql(u"(((試合.シーズンID)="_s + seasonText + u") AND ((試合.試合)<="_s
                               + QString::number(matchNo) + u"))"_s);
}

// Covers every match whose 試合ID lies between 1 and this match's ID.
store::JetSql sokuhoAllTimeStatsSql(int matchId)
{
    return stats::matchRangeStandingsSql(1, matchId);
}

// The writer lives inside the try block, so on any error no partial page is returned.
QByteArray writeSokuho(store::Database &db, const config::Settings &settings, const SokuhoRequest &request)
{
    const SokuhoSections &on = request.sections;
    try {
        const PageColours c = PageColours::from(settings);
        const MarkTable marks(settings);
        PageWriter w;
        writePageHead(w, HeadLiterals::sokuho(), c, request.texts.header, request.texts.title, request.now);
        w.line(u"<center><TABLE border= 1>"_s);
        // The result file is read only when a section needs it, so a missing file does no harm
        // when both placings and records are off.
        if (on.placings || on.records) {
            const QStringList items = resultItems(request.resultFilePath);
            if (on.placings)
                writePlacings(w, items);
            if (on.records)
                writeRecords(w, c, items);
        }
        w.line(u"</TABLE><HR><BR></CENTER>"_s);
        // The organiser's message appears twice: here, and again before the page's end.
        writeMessage(w, request.texts.description);

        // Kept outside the sheets block so that the cards section can reuse the same rows.
        std::unique_ptr<store::Recordset> games;
        if (on.sheets) {
            games = std::make_unique<store::Recordset>(db, sokuhoGamesSql(request.matchId));
            writeHeading2(w, c, u"スコアシート"_s);
            w.line(u"<center><Table border>"_s);
            const SheetColumns columns = SheetColumns::sokuho();
            writeSheetHeader(w, columns);
            for (; !games->eof(); games->moveNext())
                writeSheetRow(w, c, marks, columns, gameRow(*games));
            w.line(u"</TR>"_s);
            w.line(u"</Table></center><HR>"_s);
        }
        if (on.cards) {
            // The sheets loop leaves the recordset at eof, so it is rewound here; when sheets are
            // off, it is opened here instead.
            if (games)
                games->moveFirst();
            else
                games = std::make_unique<store::Recordset>(db, sokuhoGamesSql(request.matchId));
            writeHeading2(w, c, u"スコアブック"_s);
            w.line(u"<CENTER>"_s);
            for (; !games->eof(); games->moveNext())
                writeScoreCard(w, c, marks, gameRow(*games));
            w.line(u"</center>"_s);
            w.line(u"<HR>"_s);
        }
        // The statistics tables follow the section order: this match, the season so far, then all
        // time.
        if (on.day) {
            store::Recordset rows(db, sokuhoMatchStatsSql(request.matchId));
            writeStatsTable(w, c, StatsTableStyle::match(), u"この試合の統計成績"_s, rows);
        }
        if (on.season) {
            store::Recordset rows(db, sokuhoSeasonStatsSql(QString::number(request.seasonId), request.matchNo));
            writeStatsTable(w, c, StatsTableStyle::season(), u"現時点でのシーズン成績"_s, rows);
        }
        if (on.allTime) {
            store::Recordset rows(db, sokuhoAllTimeStatsSql(request.matchId));
            writeStatsTable(w, c, StatsTableStyle::allTime(), u"現時点での通算成績<BR>"_s, rows);
        }
        writeMessage(w, request.texts.description);
        w.line(u"<HR>"_s);
        w.line(u"</BODY></HTML>"_s);
        return w.bytes();
    } catch (const store::Error &e) {
        throw WriteError(e.what());
    } catch (const text::TextError &e) {
        throw WriteError(e.what());
    }
}

} // namespace html
