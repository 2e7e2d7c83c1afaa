/*
 * Writes the score sheet page. It outputs the shared head and the column header, then one row per
 * game from the saved query スコアブック under the choice's filter. Next comes the closing of the table,
 * an optional block of match records from a result text file, and the description. A database
 * failure or a missing field throws WriteError. A result file that cannot be read only drops the
 * records line.
 */
#include "html/score_sheet_writer.h"

#include "config/settings.h"
#include "html/mark_text.h"
#include "html/page_colours.h"
#include "html/page_error.h"
#include "html/page_head.h"
#include "html/page_writer.h"
#include "stats/scorebook_print.h"
#include "store/error.h"
#include "store/recordset.h"
#include "text/input_reader.h"
#include "text/text_error.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace html {

namespace {

// The records block of one match: the heading and every item after it in
// the result text file, joined by <BR>; nullopt when the file cannot be read.
std::optional<QString> recordsText(const QString &path)
{
    // Items before the heading are skipped. The block starts with the heading unescaped, and each
    // later item follows escaped after a <BR>, including a repeated heading. A file without the
    // heading gives the heading alone.
    try {
        text::InputReader reader = text::InputReader::fromFile(path);
        QString block = recordsHeading();
        bool found = false;
        while (!reader.atEnd()) {
            const QString item = reader.readString();
            if (found)
                block += u"<BR>"_s + escapeText(item);
            else if (item == recordsHeading())
                found = true;
        }
        return block;
    } catch (const text::TextError &) {
        // Only text::TextError is caught here; it stands for a file that cannot be read.
        return std::nullopt;
    }
}

} // namespace

QString scoreSheetHeader()
{
    return u"Score Sheet"_s;
}

QString scoreSheetFileName()
{
    return u"score.htm"_s;
}

// Mode 1 adds the season name and mode 2 the match date; any other mode adds nothing. For example,
// a personal view in mode 2 gives "<name>選手の<date>のスコアシート".
QString scoreSheetTitle(const config::ScorebookChoice &choice)
{
    QString title;
    if (choice.personal)
        title = choice.playerName + u"選手の"_s;
    if (choice.mode == 1)
        title += choice.seasonName + u"の"_s;
    else if (choice.mode == 2)
        title += choice.matchDate + u"の"_s;
    return title + u"スコアシート"_s;
}

QString scoreSheetFilter(const config::ScorebookChoice &choice)
{
    return stats::scorebookFilter(choice.playerId, choice.mode, choice.seasonId, choice.matchId);
}

QByteArray writeScoreSheet(store::Database &db, const config::Settings &settings, const ScoreSheetRequest &request)
{
    const PageColours c = PageColours::from(settings);
    const MarkTable marks(settings);
    const SheetColumns &columns = request.columns;
    PageWriter w;
    // As on the score card, the header goes into TITLE and the title into the H1 heading.
    writePageHead(w, HeadLiterals::scoreSheet(), c, request.texts.header, request.texts.title, request.now);
    w.line(u"<HR><center><Table border>"_s);
    writeSheetHeader(w, columns);
    try {
        // The filter is set on the base query and takes effect on the recordset opened from it, so
        // setFilter must come before openRecordset.
        store::Recordset base(db, store::JetSql(u"スコアブック"_s), store::RecordsetType::Dynaset);
        base.setFilter(scoreSheetFilter(request.choice));
        const std::unique_ptr<store::Recordset> rs = base.openRecordset(store::RecordsetType::Dynaset);
        // A missing field throws WriteError directly, and the catch of store::Error below does not
        // intercept it.
        auto ordinal = [&](const QString &name) {
            const int i = rs->fieldIndex(name);
            if (i < 0)
                throw WriteError("スコアブック: no field " + name.toStdString());
            return i;
        };
        const int name = ordinal(u"選手名"_s);
        const int season = ordinal(u"シーズンID"_s);
        const int match = ordinal(u"試合"_s);
        const int game = ordinal(u"ゲーム"_s);
        const int points = ordinal(u"優p"_s);
        const int award = ordinal(u"入賞"_s);
        const int score = ordinal(u"s10"_s);
        const int handicapped = ordinal(u"競技点"_s);
        // The 21 mark columns are looked up in the order of scorebookMarkFields. That list must
        // hold at least 21 names, or at() fails.
        std::array<int, 21> markFields {};
        const QStringList markNames = stats::scorebookMarkFields();
        for (int i = 0; i < 21; ++i)
            markFields[std::size_t(i)] = ordinal(markNames.at(i));
        // One row is reused, and each pass overwrites every one of its fields before it is
        // written.
        GameRow row;
        // Rows are read until hasRow fails, so an empty result writes the header with no game
        // rows.
        for (int r = 0; rs->hasRow(r); ++r) {
            row.name = rs->valueAt(r, name);
            row.season = rs->valueAt(r, season);
            row.match = rs->valueAt(r, match);
            row.game = rs->valueAt(r, game);
            row.winPoints = rs->valueAt(r, points);
            row.award = rs->valueAt(r, award);
            row.score = rs->valueAt(r, score);
            row.handicapped = rs->valueAt(r, handicapped);
            for (std::size_t i = 0; i < 21; ++i)
                row.marks[i] = rs->valueAt(r, markFields[i]);
            writeSheetRow(w, c, marks, columns, row);
        }
    } catch (const store::Error &e) {
        throw WriteError(e.what());
    }
    // This </TR> is written after the loop whether or not any rows were written.
    w.line(u"</TR>"_s);
    w.line(u"</Table><center><HR>"_s);

    // The records of the match stand on the page only for one match of
    // every player; otherwise the line holds nothing between its tags.
    std::optional<QString> block = QString();
    if (request.choice.playerId == 0 && request.choice.mode == 2)
        block = recordsText(sokuhoResultFile(request.programDir, int(request.choice.matchSeason),
                                             int(request.choice.matchNumber)));
    // An unreadable file leaves nullopt, which drops the whole line rather than writing empty
    // tags.
    if (block)
        w.line(u"<font color="_s + c.all_fore + u">"_s + *block + u"</font>"_s);
    w.line(u"<HR>"_s);
    // The description goes out unescaped on its own line between two rules.
    w.line(request.texts.description);
    w.line(u"<HR>"_s);
    w.line(u"</BODY></HTML>"_s);
    return w.bytes();
}

} // namespace html
