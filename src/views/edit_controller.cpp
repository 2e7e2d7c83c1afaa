/*
 * Drives a screen that edits one stored game at a time. A match is chosen by stepping through the
 * 試合 rows, and a player from the 選手 list, which gains an entry 0 for everyone when no stored
 * player has ID 0. loadGames reads the matching game rows as texts in the order of the field list,
 * and m_edit holds a copy of the shown row. Each field ties a control to a query column and, when
 * editable, to a table, column and input limit; setText applies the limit and mirrors the value
 * into a linked control. Moving to another row, saving or deleting first checks and writes the
 * edit buffer in one transaction over データ項目, マーク and フレーム, then rereads the list, and the
 * m_changed and m_deleted callbacks report what changed.
 */
#include "views/edit_controller.h"

#include "config/settings.h"
#include "platform/desktop.h"
#include "shell/control_name.h"
#include "stats/game_delete.h"
#include "store/database.h"
#include "store/error.h"
#include "store/recordset.h"
#include "store/transaction.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace views {

namespace {

using stats::EditLimit;

using shell::indexed;

// The order of this list fixes the order of the texts in every row of m_games and in m_edit, so a
// field's index is its text's index. A field with an empty table is shown only, and copyTo names
// the control that mirrors its value, e.g. Txt_game(0) edits マーク.ｹﾞｰﾑ and copies into Txt_game(1).
QList<EditField> makeFields()
{
    const QString data = u"データ項目"_s;
    const QString mark = u"マーク"_s;
    QList<EditField> f{
        { u"Txt_Sensyumei"_s, u"選手名"_s, {}, {}, EditLimit::None, {} },
        { u"Txt_sensyuID(0)"_s, u"データ項目.選手ID"_s, data, u"選手ID"_s, EditLimit::Number, u"Txt_sensyuID(1)"_s },
        { u"Txt_sensyuID(1)"_s, u"マーク.選手ID"_s, {}, {}, EditLimit::None, {} },
        { u"Txt_game(0)"_s, u"マーク.ｹﾞｰﾑ"_s, mark, u"ｹﾞｰﾑ"_s, EditLimit::Number, u"Txt_game(1)"_s },
        { u"Txt_game(1)"_s, u"データ項目.ｹﾞｰﾑ"_s, {}, {}, EditLimit::None, {} },
        { u"txt_id(0)"_s, u"ID"_s, {}, {}, EditLimit::None, {} },
        { u"Txt_siaiID(0)"_s, u"マーク.試合ID"_s, {}, {}, EditLimit::None, u"Txt_siaiID(1)"_s },
        { u"Txt_siaiID(1)"_s, u"データ項目.試合ID"_s, {}, {}, EditLimit::None, {} },
        { u"Txt_siaimei"_s, u"試合日"_s, {}, {}, EditLimit::None, {} },
        { u"Txt_srsmei"_s, u"シーズン名"_s, {}, {}, EditLimit::None, {} },
        { u"txt_KaijoID"_s, u"会場ID"_s, data, u"会場ID"_s, EditLimit::Number, {} },
        { u"txt_Kaijo"_s, u"会場名"_s, {}, {}, EditLimit::None, {} },
        { u"txt_nyusyo"_s, u"入賞"_s, data, u"入賞"_s, EditLimit::None, {} },
    };
    // Index i pairs with column "M" + balls[i]; e.g. i = 2 gives M21, and i = 20 gives M03.
    const QStringList balls{ u"11"_s, u"12"_s, u"21"_s, u"22"_s, u"31"_s, u"32"_s, u"41"_s,
                             u"42"_s, u"51"_s, u"52"_s, u"61"_s, u"62"_s, u"71"_s, u"72"_s,
                             u"81"_s, u"82"_s, u"91"_s, u"92"_s, u"01"_s, u"02"_s, u"03"_s };
    for (int i = 0; i < 21; ++i)
        f.append({ indexed(u"Txt_MARK"_s, i), u"M"_s + balls.at(i), mark, u"M"_s + balls.at(i), EditLimit::None, {} });
    for (int i = 1; i <= 9; ++i)
        f.append({ indexed(u"Txt_SCORE"_s, i), u"S"_s + QString::number(i), mark, u"S"_s + QString::number(i),
                   EditLimit::Score, {} });
    // The tenth frame's score is edited in マーク.S10 and mirrored into Txt_score10, which shows
    // データ項目.S10.
    f.append({ u"Txt_SCORE(10)"_s, u"マーク.S10"_s, mark, u"S10"_s, EditLimit::Score, u"Txt_score10"_s });
    f.append({ u"Txt_score10"_s, u"データ項目.S10"_s, {}, {}, EditLimit::None, {} });
    f.append({ u"Txt_SCORE(0)"_s, u"競技点"_s, data, u"競技点"_s, EditLimit::Score, {} });
    f.append({ u"Txt_SCORE(11)"_s, u"HCP"_s, data, u"HCP"_s, EditLimit::Handicap, {} });
    // Nine more データ項目 columns, each with its own limit; the loop below relies on there being nine.
    const struct
    {
        const char16_t *column;
        EditLimit limit;
    } etc[] = {
        { u"優Ｐ", EditLimit::NotBelow0 },   { u"上位", EditLimit::NotAbove1 },  { u"ST", EditLimit::Count0to12 },
        { u"SP", EditLimit::Count0to10 },    { u"SPF", EditLimit::Count0to10 },  { u"ｽﾌﾟﾘｯﾄ", EditLimit::Count0to10 },
        { u"当日", EditLimit::NotAbove1 },   { u"人数", EditLimit::NotBelow1 },  { u"順位", EditLimit::NotBelow1 },
    };
    for (int i = 0; i < 9; ++i) {
        const QString c = QString::fromUtf16(etc[i].column);
        f.append({ indexed(u"Txt_etc"_s, i), c, data, c, etc[i].limit, {} });
    }
    return f;
}

QString textOf(const QVariant &v)
{
    // Null and missing values show as empty text.
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(u"yyyy/MM/dd"_s);
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // A whole double shows without a fraction, e.g. 12.0 becomes "12"; 12.5 falls through to
        // toString.
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
    }
    return v.toString();
}

} // namespace

EditController::EditController(store::Database &db, config::Settings &settings, platform::Desktop &desktop)
    : m_db(db), m_settings(settings), m_desktop(desktop), m_okCaption(u"条件ＯＫ (&O)"_s)
{
}

const QList<EditField> &EditController::fields()
{
    // Built on the first call and shared by every controller; field() returns pointers into it,
    // which stay valid for that reason.
    static const QList<EditField> f = makeFields();
    return f;
}

// Linear search by control name; null for an unknown control.
const EditField *EditController::field(const QString &control)
{
    for (const EditField &f : fields())
        if (f.control == control)
            return &f;
    return nullptr;
}

int EditController::fieldIndex(const QString &control) const
{
    const QList<EditField> &f = fields();
    for (int i = 0; i < f.size(); ++i)
        if (f.at(i).control == control)
            return i;
    return -1;
}

store::JetSql EditController::editSql(std::int64_t match, std::int64_t player)
{
    // Joins each データ項目 row to its マーク row by ID and to its player, match, venue and season. The
    // inner joins need the player, match and マーク rows, while the RIGHT JOINs keep a game row whose
    // venue or season is missing.
    QString sql =
        u"SELECT DISTINCTROW データ項目.ID, データ項目.試合ID, マーク.試合ID, データ項目.ｹﾞｰﾑ, マーク.ｹﾞｰﾑ, 選手.選手名, "
        u"データ項目.選手ID, マーク.選手ID,"
        u" データ項目.優Ｐ, データ項目.上位, データ項目.S10, マーク.S10, データ項目.ST, データ項目.SP, データ項目.SPF, "
        u"データ項目.ｽﾌﾟﾘｯﾄ, データ項目.当日,"
        u" データ項目.入賞, データ項目.競技点, データ項目.HCP, データ項目.人数, データ項目.順位, データ項目.会場ID, "
        u"データ項目.試合日,"
        u" マーク.M11, マーク.M12, マーク.M21, マーク.M22, マーク.M31, マーク.M32, マーク.M41, マーク.M42, マーク.M51, "
        u"マーク.M52, マーク.M61, マーク.M62,"
        u" マーク.M71, マーク.M72, マーク.M81, マーク.M82, マーク.M91, マーク.M92, マーク.M01, マーク.M02, マーク.M03,"
        u" マーク.S1, マーク.S2, マーク.S3, マーク.S4, マーク.S5, マーク.S6, マーク.S7, マーク.S8, マーク.S9, マーク.S10, "
        u"会場.会場名, シーズン.シーズン名, 試合.試合"
        u" FROM シーズン RIGHT JOIN (マーク INNER JOIN (選手 INNER JOIN (試合 INNER JOIN (会場 RIGHT JOIN データ項目 ON "
        u"会場.会場ID = データ項目.会場ID) ON 試合.試合ID = データ項目.試合ID)"
        u" ON 選手.選手ID = データ項目.選手ID) ON マーク.ID = データ項目.ID) ON シーズン.シーズンID = 試合.シーズンID"_s;
    // The parentheses are opened and closed so the condition stays balanced with or without the
    // player term; player 0 means every player of the match.
    sql += u" WHERE (((データ項目.試合ID)="_s + QString::number(match);
    if (player != 0)
        sql += u") AND ((データ項目.選手ID)="_s + QString::number(player);
    sql += u"))"_s;
    sql += u" ORDER BY データ項目.試合ID, データ項目.ｹﾞｰﾑ, データ項目.選手ID;"_s;
    return store::JetSql(sql);
}

void EditController::readMatches()
{
    m_matches.clear();
    for (const QVariantList &r :
         m_db.select(u"SELECT 試合ID, シーズンID, 試合, 試合日 FROM 試合 ORDER BY 試合ID"_s)) {
        Match m;
        m.id = r.value(0).toLongLong();
        m.season = r.value(1).toLongLong();
        m.number = r.value(2).toLongLong();
        // Only the first ten characters are parsed as an ISO date, so a stored value with a time
        // after the date still reads.
        m.date = QDate::fromString(r.value(3).toString().left(10), Qt::ISODate);
        m_matches << m;
    }
}

void EditController::load()
{
    readMatches();
    // The first match is selected, or -1 when there are none, which makes currentMatch return
    // null.
    m_matchRow = m_matches.isEmpty() ? -1 : 0;
    m_players.clear();
    bool everybody = false;
    for (const QVariantList &r :
         m_db.select(u"SELECT 選手ID, 選手名, 初参加, 誕生日, アドレス FROM 選手 ORDER BY 選手ID"_s)) {
        Player p{ r.value(0).toLongLong(), r.value(1).toString(), textOf(r.value(2)), textOf(r.value(3)),
                  textOf(r.value(4)) };
        // A stored player with ID 0 takes the place of the added everyone entry.
        everybody = everybody || p.id == 0;
        m_players << p;
    }
    if (!everybody)
        m_players.prepend({ 0, u"全　員"_s, {}, {}, {} });
    m_playerRow = 0;
}

const EditController::Match *EditController::currentMatch() const
{
    return m_matchRow >= 0 && m_matchRow < m_matches.size() ? &m_matches.at(m_matchRow) : nullptr;
}

void EditController::moveMatch(int button)
{
    if (m_matches.isEmpty())
        return;
    const int last = int(m_matches.size()) - 1;
    // Buttons 0 to 3 are first, previous, next and last; the steps stop at the ends, and any other
    // button number is clamped into that range.
    const int rows[] = { 0, std::max(0, m_matchRow - 1), std::min(last, m_matchRow + 1), last };
    m_matchRow = rows[std::clamp(button, 0, 3)];
    // Only the match choice changes here; its games are not read until loadGames.
    m_okCaption = u"条件ＯＫ"_s;
    m_okEnabled = true;
}

void EditController::choosePlayer(int row)
{
    // A row out of range leaves the player as it was, but the caption still changes.
    if (row >= 0 && row < m_players.size())
        m_playerRow = row;
    m_okCaption = u"条件ＯＫ"_s;
}

std::int64_t EditController::playerId() const
{
    // 0 (everyone) when no valid row is chosen.
    return m_playerRow >= 0 && m_playerRow < m_players.size() ? m_players.at(m_playerRow).id : 0;
}

bool EditController::readGames(std::int64_t keepId)
{
    QList<QStringList> games;
    try {
        // Reads with the match and player last loaded, not the ones chosen since.
        store::Recordset rs(m_db, editSql(m_loadedMatch, m_loadedPlayer), store::RecordsetType::Snapshot);
        QList<int> ordinals;
        for (const EditField &f : fields()) {
            // Every field must be found in the result; a missing one is handled like a failed
            // read.
            const int o = rs.fieldIndex(f.queryColumn);
            if (o < 0)
                throw store::Error(u"no field "_s + f.queryColumn);
            ordinals << o;
        }
        for (int row = 0; rs.hasRow(row); ++row) {
            QStringList texts;
            for (int o : ordinals)
                texts << textOf(rs.valueAt(row, o));
            games << texts;
        }
    } catch (const store::Error &) {
        // On failure m_games, m_gameRow and m_edit keep their earlier contents.
        return false;
    }
    m_games = games;
    m_gameRow = m_games.isEmpty() ? -1 : 0;
    const int idField = fieldIndex(u"txt_id(0)"_s);
    // With keepId 0 the first row stays selected; otherwise the row with that ID is selected again
    // even if the reread put it elsewhere.
    for (int i = 0; i < m_games.size(); ++i)
        if (keepId != 0 && m_games.at(i).at(idField).toLongLong() == keepId)
            m_gameRow = i;
    // The edit buffer starts as a copy of the selected row, so isDirty is false right after
    // reading.
    m_edit = m_gameRow >= 0 ? m_games.at(m_gameRow) : QStringList();
    return true;
}

bool EditController::loadGames()
{
    const Match *match = currentMatch();
    if (!match)
        return false;
    // The loaded match and player are set before reading because readGames reads them, and are
    // restored if the read fails.
    const std::int64_t oldMatch = m_loadedMatch;
    const std::int64_t oldPlayer = m_loadedPlayer;
    m_loadedMatch = match->id;
    m_loadedPlayer = playerId();
    if (!readGames(0)) {
        m_loadedMatch = oldMatch;
        m_loadedPlayer = oldPlayer;
        return false;
    }
    m_okCaption = u"変更取り消し"_s;
    m_deleteEnabled = true;
    return true;
}

std::int64_t EditController::currentGameId() const
{
    if (m_gameRow < 0)
        return 0;
    // The ID text of the shown row as a number; 0 when no row is shown.
    return m_games.at(m_gameRow).at(fieldIndex(u"txt_id(0)"_s)).toLongLong();
}

bool EditController::moveGame(int button)
{
    if (m_games.isEmpty())
        return false;
    const int last = int(m_games.size()) - 1;
    const int rows[] = { 0, std::max(0, m_gameRow - 1), std::min(last, m_gameRow + 1), last };
    // Moving goes through setGameRow, which writes pending edits of the current row first.
    return setGameRow(rows[std::clamp(button, 0, 3)]);
}

bool EditController::setGameRow(int row)
{
    if (row < 0 || row >= m_games.size())
        return false;
    // Choosing the row already shown writes nothing.
    if (row == m_gameRow)
        return true;
    // If the pending edits fail the checks or the save, the row does not move.
    if (!writeCurrent())
        return false;
    m_gameRow = row;
    m_edit = m_games.at(row);
    afterReposition();
    return true;
}

void EditController::afterReposition()
{
    m_okCaption = u"このスコアの\n変更取り消し"_s;
}

QString EditController::text(const QString &control) const
{
    const int i = fieldIndex(control);
    // An unknown control, or no loaded row (an empty buffer), gives empty text.
    return i >= 0 && i < m_edit.size() ? m_edit.at(i) : QString();
}

QString EditController::setText(const QString &control, const QString &typed)
{
    const int i = fieldIndex(control);
    if (i < 0 || i >= m_edit.size())
        return {};
    const EditField &f = fields().at(i);
    if (f.table.isEmpty())
        return m_edit.at(i); // read-only
    // applyEditLimit receives the typed and the current text and returns the text to keep and
    // whether to beep.
    const stats::EditOutcome out = stats::applyEditLimit(f.limit, typed, m_edit.at(i));
    if (out.beep)
        m_desktop.beep();
    m_edit[i] = out.text;
    // Mirroring keeps both copies of a value, such as the player ID, equal in the buffer.
    if (!f.copyTo.isEmpty()) {
        const int c = fieldIndex(f.copyTo);
        if (c >= 0)
            m_edit[c] = out.text;
    }
    return out.text;
}

bool EditController::isDirty() const
{
    // The whole buffer is compared with the row as read; with no row there is nothing to write.
    return m_gameRow >= 0 && m_edit != m_games.at(m_gameRow);
}

bool EditController::checkCurrent()
{
    const QList<EditField> &f = fields();
    for (int i = 0; i < f.size(); ++i) {
        // Each editable field with a numeric limit must parse as a number before anything is
        // looked up.
        if (f.at(i).table.isEmpty() || !stats::isNumeric(f.at(i).limit))
            continue;
        if (!stats::editNumber(m_edit.at(i))) {
            m_desktop.beep();
            m_desktop.message(u"「"_s + f.at(i).column + u"」には数値を入力してください。"_s, platform::Buttons::Ok,
                              platform::Icon::Warning);
            return false;
        }
    }
    const std::int64_t id = currentGameId();
    const long long player = *stats::editNumber(text(u"Txt_sensyuID(0)"_s));
    const long long game = *stats::editNumber(text(u"Txt_game(0)"_s));
    const long long match = text(u"Txt_siaiID(0)"_s).toLongLong();
    // Player 0 is refused, as is any ID not found in 選手.
    if (player == 0
        || !m_db.scalar(u"SELECT count(*) FROM 選手 WHERE 選手ID = ?"_s, { qint64(player) }).toLongLong()) {
        m_desktop.message(u"選手ID "_s + QString::number(player)
                              + u" の選手は登録されていません。登録済みの選手のID（0以外）を入力してください。"_s,
                          platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }
    // The night holds the games of the settings, and at least those it has.
    const long long stored =
        m_db.scalar(u"SELECT coalesce(max(ｹﾞｰﾑ), 0) FROM データ項目 WHERE 試合ID = ? AND ID <> ?"_s,
                    { qint64(match), qint64(id) })
            .toLongLong();
    // The upper bound is max_game + 1 from the settings, or the highest game already stored for
    // the match (this row left out) when that is higher; e.g. max_game 3 and stored 6 allow 1 to
    // 6.
    const long long maxGame = std::max<long long>(m_settings.max_game + 1, stored);
    if (game < 1 || game > maxGame) {
        m_desktop.message(u"ゲームは 1 から "_s + QString::number(maxGame) + u" までの数を入力してください。"_s,
                          platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }
    // Refuses a second row with the same match, player and game; this row itself is not counted.
    if (m_db.scalar(u"SELECT count(*) FROM データ項目 WHERE 試合ID = ? AND 選手ID = ? AND ｹﾞｰﾑ = ? AND ID <> ?"_s,
                    { qint64(match), qint64(player), qint64(game), qint64(id) })
            .toLongLong()) {
        m_desktop.message(u"この試合には選手ID "_s + QString::number(player) + u" の第"_s + QString::number(game)
                              + u"ゲームがすでにあります。"_s,
                          platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }
    return true;
}

bool EditController::writeCurrent()
{
    if (!isDirty())
        return true;
    if (!checkCurrent())
        return false;
    // The row as read, used to send only the columns whose text changed.
    const QStringList &before = m_games.at(m_gameRow);
    const qint64 id = currentGameId();
    const QList<EditField> &f = fields();
    try {
        // Every update below runs inside this transaction, which is committed only after all of
        // them have run; an error skips the commit.
        store::Transaction t(m_db);
        for (const QString &table : { u"データ項目"_s, u"マーク"_s }) {
            QStringList sets;
            QVariantList values;
            for (int i = 0; i < f.size(); ++i) {
                const EditField &e = f.at(i);
                // The player, game and S10 go to both tables, each its own column.
                const bool both = e.column == u"選手ID"_s || e.column == u"ｹﾞｰﾑ"_s || e.column == u"S10"_s;
                // Shown-only and unchanged fields are skipped, so a table with no change gets no
                // UPDATE at all.
                if (e.table.isEmpty() || (e.table != table && !both) || m_edit.at(i) == before.at(i))
                    continue;
                sets << e.column + u" = ?"_s;
                // Numeric fields are stored as integers, all others as the text as it stands.
                if (stats::isNumeric(e.limit))
                    values << qint64(*stats::editNumber(m_edit.at(i)));
                else
                    values << m_edit.at(i);
            }
            if (sets.isEmpty())
                continue;
            // The ID binds last, for WHERE ID = ?.
            values << id;
            m_db.exec(u"UPDATE "_s + table + u" SET "_s + sets.join(u", "_s) + u" WHERE ID = ?"_s, values);
        }
        const QString player = text(u"Txt_sensyuID(0)"_s);
        const QString game = text(u"Txt_game(0)"_s);
        // フレーム rows carry the player and game as well and are updated when either of them changed.
        if (player != before.at(fieldIndex(u"Txt_sensyuID(0)"_s)) || game != before.at(fieldIndex(u"Txt_game(0)"_s)))
            m_db.exec(u"UPDATE フレーム SET 選手ID = ?, ゲーム = ? WHERE ID = ?"_s,
                      { qint64(*stats::editNumber(player)), qint64(*stats::editNumber(game)), id });
        t.commit();
    } catch (const store::Error &e) {
        m_desktop.message(u"変更を保存できませんでした。データベースは変更されていません。\r\n"_s + e.message(),
                          platform::Buttons::Ok, platform::Icon::Critical);
        return false;
    }
    // The names shown with the numbers follow them.
    m_edit[fieldIndex(u"Txt_Sensyumei"_s)] = textOf(
        m_db.scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = ?"_s, { qint64(*stats::editNumber(text(u"Txt_sensyuID(0)"_s))) }));
    // The shown player and venue names are read again for the saved numbers.
    m_edit[fieldIndex(u"txt_Kaijo"_s)] = textOf(
        m_db.scalar(u"SELECT 会場名 FROM 会場 WHERE 会場ID = ?"_s, { qint64(*stats::editNumber(text(u"txt_KaijoID"_s))) }));
    // The saved buffer becomes the row as read, so isDirty is false again.
    m_games[m_gameRow] = m_edit;
    if (m_changed)
        m_changed();
    return true;
}

bool EditController::saveChanges()
{
    // With no row shown there is nothing to save.
    if (m_gameRow < 0)
        return true;
    if (!writeCurrent())
        return false;
    const std::int64_t id = currentGameId();
    // Rereads so the list follows the stored order, keeping the same game shown by its ID.
    readGames(id);
    return true;
}

bool EditController::deleteCurrent()
{
    platform::Message m;
    m.text = u"表示中のデータを削除します。よろしいですか？"_s;
    m.buttons = platform::Buttons::OkCancel;
    m.icon = platform::Icon::Warning;
    // Any answer but OK cancels without touching the database.
    if (m_desktop.message(m) != platform::Answer::Ok)
        return false;
    const std::int64_t id = currentGameId();
    int deleted = 0;
    try {
        // A missing row (ID 0) and a delete that removed nothing end in the same message.
        if (id == 0)
            throw store::Error(u"no game"_s);
        deleted = stats::deleteStoredGames(m_db, { id });
        if (deleted == 0)
            throw store::Error(u"no game"_s);
    } catch (const store::Error &) {
        m_desktop.message(u"不正なデータorデータがありません"_s);
        return false;
    }
    // The settings' total count is lowered by the number of games removed, never below 0.
    m_settings.all_data_cnt = std::max(0, m_settings.all_data_cnt - deleted);
    if (m_deleted)
        m_deleted(deleted);
    if (m_changed)
        m_changed();
    // The next game of the list (the last when the deleted one was last).
    const int row = m_gameRow;
    // Keeps the same row index, clamped to the new last row: deleting row 1 of 5 shows the next
    // game at row 1, while deleting row 4 of 5 shows row 3.
    readGames(0);
    if (!m_games.isEmpty()) {
        m_gameRow = std::min(row, int(m_games.size()) - 1);
        m_edit = m_games.at(m_gameRow);
        afterReposition();
    }
    // The match goes with its last game.
    const std::int64_t matchId = currentMatch() ? currentMatch()->id : -1;
    readMatches();
    int found = -1;
    for (int i = 0; i < m_matches.size(); ++i)
        if (m_matches.at(i).id == matchId)
            found = i;
    m_matchRow = found >= 0 ? found : std::min(m_matchRow, int(m_matches.size()) - 1);
    return true;
}

} // namespace views
