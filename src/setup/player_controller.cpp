/*
 * Applies the participants screen's rules to the night's seat arrays (sen_id, sen_name, sen_hcp)
 * and to a player list recordset over 選手. load empties every seat and reads the list. The user
 * then moves the current cell, places players (Pct_ADD), empties cells (Pct_can), or opens the
 * entry area for a new player or a missing season handicap; Cmd_OK completes that entry and
 * CmdCANCEL drops it. m_state gates these steps: Pct_ADD, Pct_can, Cmd_newPlayer and the list
 * moves do nothing outside Choosing, and Cmd_OK accepts only the index of the open entry. Nyuryoku
 * writes a chosen player into a seat, and leave hands the seat names to the score sheets.
 */
#include "setup/player_controller.h"

#include "config/match_globals.h"
#include "platform/desktop.h"
#include "scoring/night.h"
#include "scoring/score_rec.h"
#include "setup/siai_controller.h"
#include "store/database.h"
#include "store/error.h"
#include "store/recordset.h"
#include "text/cp932.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace setup {

namespace {

const QString kPlayerId = u"選手ID"_s;
const QString kPlayerName = u"選手名"_s;

// A null field becomes an empty QString, which is what the emptiness checks on m_id and m_name
// test.
QString textOf(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The whole-number part of a box's number as the classic Val reads it,
// held to the range of an int.
int wholeOf(const QString &text)
{
    // Floor before clamping: "12.7" gives 12 and "-3.2" gives -4; the clamp keeps out-of-range
    // doubles from reaching the int conversion, which would be undefined behaviour.
    const double v = std::floor(SiaiController::val(text));
    return int(std::clamp(v, -2147483648.0, 2147483647.0));
}

} // namespace

PlayerController::PlayerController(store::Database &db, platform::Desktop &desktop,
                                   const config::MatchGlobals &match, scoring::Night &night)
    : m_db(db), m_desktop(desktop), m_match(match), m_night(night)
{
}

PlayerController::~PlayerController() = default;

void PlayerController::load()
{
    // The seat arrays are sized from last_sen before the loop writes indices 0..last_sen.
    m_night.resize_seats(m_night.last_sen);
    for (int k = 0; k <= m_night.last_sen; ++k) {
        m_night.sen_id[k] = -1;
        // sen_id -1 marks a seat as free; the name holds the unset placeholder in fixed width.
        m_night.sen_name[k] = scoring::Score_rec::fixed_name(unsetName());
    }
    m_night.cur_sen = 0;
    // The whole-name caches are emptied so that no name from an earlier opening can show.
    m_cellName.clear();
    m_cellId.clear();

    m_state = State::Choosing;
    m_focus = Focus::None;
    m_row = 1;
    m_col = 1;
    m_highlight = -1;
    m_entryCount = 0;
    m_chosenHcp = 0;
    m_id.clear();
    m_name.clear();
    m_hcp.clear();
    m_idScroll = id_min;
    m_hcpScroll = 0;

    // m_playerRow stays -1 on an empty table, and readPlayerRow then empties the ID and name
    // boxes.
    m_players = std::make_unique<store::Recordset>(m_db, store::JetSql(u"選手"_s));
    m_playerRow = -1;
    if (m_players->hasRow(0)) {
        m_players->moveFirst();
        m_playerRow = 0;
    }
    readPlayerRow();
}

int PlayerController::chartColumns() const
{
    // For example, last_sen 11 gives 11 / 6 + 2 = 3 columns (the header column and lanes 1 and 2);
    // last_sen 12 gives 4, with lane 3 holding only seat 12. A negative last_sen counts as 0,
    // which gives 2.
    return std::max(m_night.last_sen, 0) / positions + 2;
}

int PlayerController::seatOf(int row, int col)
{
    // Row 3 of column 2 is (2 - 1) * 6 + (3 - 1) = seat 8; rowOf and colOf reverse this.
    return (col - 1) * positions + (row - 1);
}

QString PlayerController::laneHeader(int lane)
{
    return u"ﾚｰﾝ"_s + QString::number(lane);
}

QString PlayerController::positionHeader(int position)
{
    // Position 1 gives "1番目", which already has three characters.
    return (QString::number(position) + u"番目"_s).right(3);
}

bool PlayerController::seatInRange(int seat) const
{
    // The size check guards indexing even when sen_id is shorter than last_sen + 1.
    return seat >= 0 && seat <= m_night.last_sen && seat < m_night.sen_id.size();
}

QString PlayerController::cellText(int row, int col) const
{
    if (row < 0 || row >= chart_rows || col < 0 || col >= chartColumns())
        return {};
    if (row == 0)
        return col == 0 ? QString() : laneHeader(col);
    if (col == 0)
        return positionHeader(row);
    const int k = seatOf(row, col);
    if (!seatInRange(k) || m_night.sen_id[k] == -1)
        return {};
    // The whole name of a player placed here; a seat filled otherwise (a
    // night read from a file) shows the name it holds.
    if (m_cellId.value(k, -1) == m_night.sen_id[k] && !m_cellName.value(k).isEmpty())
        return m_cellName.value(k);
    QString name = m_night.sen_name[k];
    // Seat names are padded with spaces to a fixed width (clearCell fills name_length spaces), so
    // the padding is trimmed for display; a cleared seat shows empty.
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

int PlayerController::currentSeat() const
{
    // Row 0 and column 0 are headers, so they give -1.
    if (m_row < 1 || m_row > positions || m_col < 1 || m_col >= chartColumns())
        return -1;
    const int k = seatOf(m_row, m_col);
    return seatInRange(k) ? k : -1;
}

void PlayerController::selectCell(int row, int col)
{
    if (row < 1 || row > positions || col < 1 || col >= chartColumns())
        return;
    const int k = seatOf(row, col);
    if (!seatInRange(k))
        return;
    m_row = row;
    m_col = col;
    // cur_sen follows the clicked cell.
    m_night.cur_sen = k;
}

void PlayerController::Nextcell()
{
    if (m_row < positions) {
        ++m_row;
    } else if (m_col < m_night.last_sen / positions + 1) {
        m_row = 1;
        ++m_col;
    } else {
        m_row = 1;
        m_col = 1;
    }
}

void PlayerController::setPlayerRow(int row)
{
    if (m_state != State::Choosing)
        return;
    // Only the players up to the chosen row are read; counting them all is
    // left to a row past the end.
    if (!m_players->hasRow(0)) {
        m_playerRow = -1;
    } else {
        // A negative row reads the first player, and a row past the end reads the last one.
        m_playerRow = std::max(row, 0);
        if (!m_players->hasRow(m_playerRow))
            m_playerRow = m_players->recordCount() - 1;
        m_players->setAbsolutePosition(m_playerRow);
    }
    readPlayerRow();
}

void PlayerController::readPlayerRow()
{
    if (m_playerRow < 0) {
        m_id.clear();
        m_name.clear();
        return;
    }
    m_id = textOf(m_players->value(kPlayerId));
    m_name = textOf(m_players->value(kPlayerName));
}

void PlayerController::requeryPlayers(int playerId)
{
    m_players->requery();
    // The row stays -1 when the table is empty after the requery.
    m_playerRow = -1;
    if (!m_players->hasRow(0))
        return;
    // The list moves to the row just written, so that the boxes bound to it
    // show the player being placed.
    m_players->findFirst(kPlayerId + u" = "_s + QString::number(playerId));
    // When the ID is not in the list, the list moves to its last row.
    if (m_players->noMatch())
        m_players->moveLast();
    m_playerRow = m_players->absolutePosition();
    readPlayerRow();
}

void PlayerController::requeryPlayerList()
{
    if (m_state != State::Choosing)
        return;
    // Uses the ID of the current list row, or 0 when no row was current.
    requeryPlayers(m_playerRow >= 0 ? m_id.toInt() : 0);
}

QStringList PlayerController::registeredNames() const
{
    QStringList names;
    try {
        for (const QVariantList &row : m_db.select(u"SELECT DISTINCT 選手名 FROM 選手 WHERE 選手名 IS NOT NULL"_s))
            names << row.value(0).toString();
    } catch (const store::Error &) {
        // The list is emptied on failure, so a partly read list is never returned.
        names.clear();
    }
    return names;
}

void PlayerController::scrollId(int value)
{
    // For example, 40000 becomes 32000, and Txt_ID shows the clamped number.
    m_idScroll = std::clamp(value, int(id_min), int(id_max));
    m_id = QString::number(m_idScroll);
}

void PlayerController::scrollHcp(int value)
{
    // For example, -150 becomes -100.
    m_hcpScroll = std::clamp(value, int(hcp_min), int(hcp_max));
    m_hcp = QString::number(m_hcpScroll);
}

void PlayerController::Pct_ADD()
{
    if (m_state != State::Choosing)
        return;
    m_focus = Focus::None;
    // 1. Only a registered player can be chosen (the all-players row 0 cannot).
    if (SiaiController::val(m_id) < 1) {
        m_desktop.message(msgCannotChoose());
        return;
    }
    // 2. A header cell.
    const int k = currentSeat();
    if (k < 0) {
        m_desktop.beep();
        m_row = 0;
        m_col = 0;
        Nextcell();
        return;
    }
    // 3. No player in the list row.
    if (m_name.isEmpty()) {
        Nextcell();
        return;
    }
    // 4. The seat is taken.
    if (m_night.sen_id[k] != -1) {
        m_desktop.beep();
        m_desktop.message(msgCellTaken());
        m_row = 0;
        m_col = 0;
        return;
    }
    // 5. The player is seated already.
    const int id = wholeOf(m_id);
    // Seat k is known to be free from step 4; on a duplicate, clearCell(k) blanks the current
    // seat.
    for (int j = 0; j <= m_night.last_sen && j < m_night.sen_id.size(); ++j) {
        if (m_night.sen_id[j] == id) {
            m_desktop.beep();
            m_desktop.message(msgAlreadyPlaced());
            clearCell(k);
            return;
        }
    }
    // 6. The season handicap; a failed look-up counts as none found.
    bool found = false;
    try {
        // The search matches both the season srs_id and the player.
        store::Recordset hande(m_db, store::JetSql(u"ハンデ"_s), store::RecordsetType::Snapshot);
        hande.findFirst(u"シーズンID="_s + QString::number(m_match.srs_id) + u" AND 選手ID="_s
                        + QString::number(id));
        if (!hande.noMatch()) {
            m_chosenHcp = hande.value(u"ハンデ"_s).toInt();
            found = true;
        }
    } catch (const store::Error &) {
        found = false;
    }
    // With a stored handicap the player is placed at once and the cursor moves on.
    if (found) {
        Nyuryoku();
        Nextcell();
        return;
    }
    // 7. Ask for the handicap.
    m_state = State::Handicap;
    // The ID box is normalized to the whole number that was checked, and the handicap box shows
    // unset_hcp until a value is typed.
    m_id = QString::number(id);
    m_idScroll = std::clamp(id, int(id_min), int(id_max));
    scrollHcp(unset_hcp);
    m_desktop.message(msgEnterHandicap());
    m_focus = Focus::Hcp;
}

void PlayerController::Nyuryoku()
{
    const int k = currentSeat();
    if (k < 0)
        return;
    // Sheets that already exist for this seat in games 0..max_game take the chosen handicap too,
    // so they agree with sen_hcp.
    m_night.sen_id[k] = wholeOf(m_id);
    m_night.sen_name[k] = scoring::Score_rec::fixed_name(m_name);
    m_night.sen_hcp[k] = m_chosenHcp;
    for (int g = 0; g <= m_night.max_game(); ++g) {
        if (m_night.score_tbl.contains(k, g))
            m_night.score_tbl(k, g).hcp = m_chosenHcp;
    }
    // The caches grow when needed; new IDs are -1, so seats that were never placed match no
    // player.
    if (m_cellName.size() <= k) {
        m_cellName.resize(k + 1);
        m_cellId.resize(k + 1, -1);
    }
    m_cellName[k] = m_name;
    m_cellId[k] = m_night.sen_id[k];
}

void PlayerController::clearCell(int seat)
{
    m_night.sen_id[seat] = -1;
    // Unlike load's placeholder, a cleared seat gets a blank name, which cellText trims to empty.
    m_night.sen_name[seat] = QString(scoring::Score_rec::name_length, u' ');
    if (seat < m_cellName.size()) {
        m_cellName[seat].clear();
        m_cellId[seat] = -1;
    }
}

void PlayerController::Pct_can()
{
    if (m_state != State::Choosing)
        return;
    const int k = currentSeat();
    // A header cell holds no seat; its text stays.
    if (k < 0) {
        m_desktop.beep();
        return;
    }
    clearCell(k);
}

void PlayerController::Cmd_newPlayer()
{
    if (m_state != State::Choosing)
        return;
    m_focus = Focus::None;
    // 1. A free seat: the current one, else the first free one after it. A
    // seated player is never replaced by the new one.
    int k = currentSeat();
    // The search runs only forward, from k + 1 to last_sen; for example, with seats 3 and 4 taken
    // and the cursor on 3, it stops at 5 if 5 is free, and it never wraps to earlier seats.
    if (k >= 0 && m_night.sen_id[k] != -1) {
        int free = -1;
        for (int j = k + 1; j <= m_night.last_sen && j < m_night.sen_id.size(); ++j) {
            if (m_night.sen_id[j] == -1) {
                free = j;
                break;
            }
        }
        k = free;
        if (k >= 0) {
            m_row = rowOf(k);
            m_col = colOf(k);
        }
    }
    if (k < 0) {
        m_desktop.message(msgNoFreeSeat());
        return;
    }
    // 2. - 4.
    m_state = State::NewPlayer;
    m_desktop.message(msgNewPlayer());
    int largest = 0;
    try {
        largest = largestPlayerId(m_db);
    } catch (const store::Error &) {
        largest = 0;
    }
    // If the largest ID is 57, the proposal is 58; a failed read proposes 1. The scroll bar is
    // clamped, but the box keeps the raw proposal, which the range check in Cmd_OK decides on.
    const int proposal = largest + 1;
    m_id = QString::number(proposal);
    m_idScroll = std::clamp(proposal, int(id_min), int(id_max));
    m_name.clear();
    m_hcp = QString::number(m_hcpScroll);
    m_focus = Focus::Id;
}

bool PlayerController::parseHcp(const QString &text, int *hcp)
{
    bool ok = false;
    // " 15 " parses as 15; "1.5" and "250" are refused.
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < hcp_min || v > hcp_max)
        return false;
    *hcp = v;
    return true;
}

void PlayerController::refuse(Focus focus)
{
    m_desktop.beep();
    m_focus = focus;
}

bool PlayerController::Cmd_OK(int index)
{
    // Index 0 is accepted only in NewPlayer and index 1 only in Handicap; any other call returns
    // false without a beep.
    if ((index == 0 && m_state != State::NewPlayer) || (index == 1 && m_state != State::Handicap)
        || (index != 0 && index != 1))
        return false;
    // The ID box is open only for a new player; a refused handicap of a
    // known player keeps the focus in its own box.
    const Focus back = index == 0 ? Focus::Id : Focus::Hcp;
    int hcp = 0;
    // The ID, name and handicap boxes must all be filled for both kinds of entry.
    if (m_id.isEmpty() || m_name.isEmpty() || m_hcp.isEmpty() || !parseHcp(m_hcp, &hcp)) {
        refuse(back);
        return false;
    }
    int id = 0;
    if (index == 0) {
        // A new number must be a whole number in the range of 選手ID.
        bool ok = false;
        // Unlike wholeOf, this requires an exact integer, so "12.5" is refused here.
        id = m_id.trimmed().toInt(&ok);
        if (!ok || id < id_min || id > id_max) {
            refuse(back);
            return false;
        }
        // The name goes into the score sheets and the night's files, which
        // are Shift_JIS: a character they cannot hold is refused here, where
        // it was typed.
        const QString unheld = text::firstUnheldCp932(m_name);
        if (!unheld.isEmpty()) {
            m_desktop.beep();
            m_desktop.message(msgNameUnheld(unheld));
            m_focus = Focus::Name;
            return false;
        }
        try {
            store::Recordset dyna(m_db, store::JetSql(u"他データ読み込み用ダイナ"_s));
            dyna.findFirst(u"選手ID = "_s + QString::number(id));
            // An ID that is already taken is refused before anything is added.
            if (!dyna.noMatch()) {
                refuse(back);
                return false;
            }
            // The player and the season's handicap row in one insertion.
            dyna.addNew();
            // The fields are written by position, in the order ID, name, season, handicap.
            dyna.setValue(0, id);
            dyna.setValue(1, m_name);
            dyna.setValue(2, m_match.srs_id);
            dyna.setValue(3, hcp);
            dyna.update();
        } catch (const store::Error &) {
            // Nothing was stored: the player is not placed.
            refuse(back);
            return false;
        }
        // The list is read again and moved to the new player; readPlayerRow refills m_id and
        // m_name, which Nyuryoku then stores.
        requeryPlayers(id);
    } else {
        id = wholeOf(m_id);
        try {
            // This stores the known player's handicap for the season, so the next placement finds
            // it in step 6.
            store::Recordset hande(m_db, store::JetSql(u"ハンデ"_s));
            hande.addNew();
            hande.setValue(u"選手ID"_s, id);
            hande.setValue(u"シーズンID"_s, m_match.srs_id);
            hande.setValue(u"ハンデ"_s, hcp);
            hande.update();
        } catch (const store::Error &) {
            // The handicap still holds for tonight.
        }
    }
    // The entry area is closed first; the handicap is then set so that Nyuryoku writes it into the
    // seat and its sheets.
    closeEntryArea();
    m_chosenHcp = hcp;
    Nyuryoku();
    Nextcell();
    return true;
}

void PlayerController::closeEntryArea()
{
    m_state = State::Choosing;
    m_focus = Focus::None;
}

void PlayerController::CmdCANCEL()
{
    if (m_state == State::Choosing)
        return;
    closeEntryArea();
    // Only the handicap box is emptied; the ID and name boxes go back to the list row.
    m_hcp.clear();
    readPlayerRow();
}

void PlayerController::Cmd_InpMARK()
{
    if (m_state != State::Choosing)
        return;
    // Only the first entry moves the cursor to the first seat; later entries keep the current
    // cell.
    if (m_entryCount == 0) {
        m_row = 1;
        m_col = 1;
    }
    ++m_entryCount;
}

void PlayerController::leave()
{
    // Every existing sheet of each seat takes the seat's name, so score entry shows the names as
    // placed.
    for (int k = 0; k <= m_night.last_sen && k < m_night.sen_name.size(); ++k) {
        for (int g = 0; g <= m_night.max_game(); ++g) {
            if (m_night.score_tbl.contains(k, g))
                m_night.score_tbl(k, g).set_sen_name(m_night.sen_name[k]);
        }
    }
    const int k = seatOf(m_row, m_col);
    // After a refused placement the cell is (0, 0), and seatOf gives (0 - 1) * 6 + (0 - 1) = -7,
    // so cur_sen becomes 0.
    m_night.cur_sen = (k < 0 || k > m_night.last_sen) ? 0 : k;
    m_night.clear_score();
}

int PlayerController::largestPlayerId(const store::Database &db)
{
    const QVariant v = db.scalar(u"SELECT MAX(選手ID) FROM 選手"_s);
    // MAX over an empty table is NULL, which gives 0, so the first proposed ID is 1.
    return v.isNull() ? 0 : v.toInt();
}

QString PlayerController::unsetName()
{
    return u"選手名未入力"_s;
}

QString PlayerController::msgCannotChoose()
{
    return u"この選手は選択することができません"_s;
}

QString PlayerController::msgCellTaken()
{
    return u"すでに登録された選手がいます。別の場所をクリックしてから入力し直してください。"_s;
}

QString PlayerController::msgAlreadyPlaced()
{
    return u"この選手はすでに登録されています。"_s;
}

QString PlayerController::msgEnterHandicap()
{
    return u"ハンデを登録してください。"_s;
}

QString PlayerController::msgNoFreeSeat()
{
    return u"あいている選手枠をクリックしてから登録してください。"_s;
}

QString PlayerController::msgNameUnheld(const QString &character)
{
    return u"「"_s + character
        + u"」はシフトJISにない文字で、結果やデータのファイルに書き出せないため、選手名に使えません。別の字に置き換えてください。"_s;
}

QString PlayerController::msgNewPlayer()
{
    return u"選手を新たに登録します。\rすでに登録している選手と、IDが重複しないように気をつけてください。\rホンマに気をつけてね。"_s;
}

} // namespace setup
