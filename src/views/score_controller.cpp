/*
 * Keeps the state of the scorebook screen without its widgets and drives it from the database.
 * load and activate read the season and match lists. The player option, mode and move set the
 * choice, and show turns that choice into a filter, records it as shownChoice, opens the filtered
 * game list through openList and sets the control flags by whether the list has rows.
 * setCurrentRow ties the current row to its game ID and pin diagrams, and each method that
 * replaces or closes m_list calls the list-replaced callback. The deletes close the list, delete
 * through stats::deleteStoredGames, read the lists again and reopen the game list.
 */
#include "views/score_controller.h"

#include "config/settings.h"
#include "config/view_globals.h"
#include "platform/desktop.h"
#include "stats/game_delete.h"
#include "stats/scorebook_cards.h"
#include "stats/scorebook_print.h"
#include "store/database.h"
#include "store/error.h"
#include "store/keyed_lookup.h"
#include "store/recordset.h"
#include "text/format.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace views {

namespace {

// Marks every diagram of every frame Unrecorded. It is used whenever there is no current game or
// its frame row cannot be read.
scoring::PinDiagrams greyPins()
{
    scoring::PinDiagrams pins;
    for (scoring::PinDiagram &d : pins)
        d.fill(scoring::PinState::Unrecorded);
    return pins;
}

} // namespace

ScoreController::ScoreController(store::Database &db, config::Settings &settings, config::ViewGlobals &views,
                                 platform::Desktop &desktop)
    : m_db(db), m_settings(settings), m_views(views), m_desktop(desktop), m_pins(greyPins())
{
}

ScoreController::~ScoreController() = default;

void ScoreController::readLists()
{
    m_seasons.clear();
    m_matches.clear();
    try {
        for (const QVariantList &r : m_db.select(u"SELECT シーズンID, シーズン名 FROM シーズン ORDER BY シーズンID"_s))
            m_seasons.append({ r.value(0).toLongLong(), r.value(1).toString() });
        for (const QVariantList &r :
             m_db.select(u"SELECT 試合ID, 試合日, シーズンID, 試合 FROM 試合 ORDER BY 試合ID"_s)) {
            QDate date = r.value(1).toDate();
            // When the driver does not return the value as a date, the first ten characters of its
            // text are read as an ISO date, such as a yyyy-MM-dd date followed by a time.
            if (!date.isValid())
                date = QDate::fromString(r.value(1).toString().left(10), Qt::ISODate);
            m_matches.append({ r.value(0).toLongLong(), date, r.value(2).toLongLong(), r.value(3).toLongLong() });
        }
    } catch (const store::Error &) {
        // An unreadable table leaves its list empty.
    }
}

void ScoreController::load()
{
    readLists();
    // Each list starts at its last record; an empty list gives -1.
    m_seasonRow = int(m_seasons.size()) - 1;
    m_matchRow = int(m_matches.size()) - 1;
}

void ScoreController::activate()
{
    const Season *season = currentSeason();
    const Match *match = currentMatch();
    // The IDs are taken before readLists replaces the lists, so the same season and match can be
    // found again by ID; -1 stands for none.
    const std::int64_t seasonId = season ? season->id : -1;
    const std::int64_t matchId = match ? match->id : -1;
    const int seasonRow = m_seasonRow;
    const int matchRow = m_matchRow;
    readLists();
    // Returns the row of id in the re-read list. If the id is gone, it returns the old row clamped
    // into the new size (old row 7 in a list now of 5 gives 4), or -1 for an empty list.
    auto keep = [](const auto &list, std::int64_t id, int row) {
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i).id == id)
                return i;
        return list.isEmpty() ? -1 : std::clamp(row, 0, int(list.size()) - 1);
    };
    m_seasonRow = keep(m_seasons, seasonId, seasonRow);
    m_matchRow = keep(m_matches, matchId, matchRow);

    // The game list of the same choice read again, at the same game.
    if (m_listStale && m_list) {
        // The game and its row are saved because openList replaces the list they refer to.
        const std::optional<std::int64_t> game = m_gameId;
        const int row = m_row;
        openList();
        int now = game ? findGame(*game) : -1;
        // When the game is gone, the same row is tried, stepping back until hasRow finds one; old
        // row 9 in a list of 6 rows ends at row 5.
        if (now < 0 && m_list && m_list->hasRow(0)) {
            now = std::max(0, row);
            while (now > 0 && !m_list->hasRow(now))
                --now;
        }
        if (now < 0) {
            // Nothing of the list is left: no game to act on.
            m_recordShown = false;
            m_deleteShown = false;
            m_deleteMenus = false;
            m_outputMenus = false;
        }
        setCurrentRow(now);
    }
    m_listStale = false;

    // Back at the game the score cards were opened from, when it is still
    // in the list; a bookmark another screen left is not ours to follow.
    if (m_cardGame) {
        // The bookmark is used once: it is reset before the lookup, so a later activation does not
        // jump back again.
        const std::int64_t id = *m_cardGame;
        m_cardGame.reset();
        bool stored = false;
        try {
            // A game deleted meanwhile is not searched for in the list. A failed query counts as
            // not stored.
            stored = !m_db.scalar(u"SELECT 1 FROM データ項目 WHERE ID = ?"_s, { qint64(id) }).isNull();
        } catch (const store::Error &) {
        }
        const int row = stored ? findGame(id) : -1;
        if (row >= 0)
            setCurrentRow(row);
    }
}

void ScoreController::resetChoice()
{
    // The choice goes back to every match, and the record, delete and print controls stay hidden
    // until show runs again.
    m_mode = 0;
    m_recordShown = false;
    m_deleteShown = false;
    m_printShown = false;
}

void ScoreController::clickPlayerOption(int option)
{
    // The option is clamped to 0 or 1. Going back to every player (0) clears the chosen player ID.
    m_playerOption = std::clamp(option, 0, 1);
    resetChoice();
    if (m_playerOption == 0)
        m_playerId = 0;
}

void ScoreController::choosePlayer(std::int64_t playerId)
{
    resetChoice();
    m_playerId = playerId;
}

void ScoreController::clickMode(int mode)
{
    // Choosing one season or one match moves that list to its last record; mode 0 leaves both rows
    // as they are.
    m_mode = std::clamp(mode, 0, 2);
    if (m_mode == 1)
        m_seasonRow = int(m_seasons.size()) - 1;
    else if (m_mode == 2)
        m_matchRow = int(m_matches.size()) - 1;
}

const ScoreController::Season *ScoreController::currentSeason() const
{
    // Returns nullptr when the row is -1 or past the end of a list that readLists shrank.
    return m_seasonRow >= 0 && m_seasonRow < m_seasons.size() ? &m_seasons.at(m_seasonRow) : nullptr;
}

const ScoreController::Match *ScoreController::currentMatch() const
{
    return m_matchRow >= 0 && m_matchRow < m_matches.size() ? &m_matches.at(m_matchRow) : nullptr;
}

int ScoreController::movedPosition(int button, int position, int count, bool matchList)
{
    // The function works on 1-based positions and clamps both the incoming position and the result
    // into 1..count. An empty list gives 0.
    if (count <= 0)
        return 0;
    int p = std::clamp(position, 1, count);
    switch (button) {
    case 0:
        p = 1;
        break;
    // Moves ten back, or to the first when that would pass it: position 15 gives 5, and 11 gives
    // 1.
    case 1:
        p = p < 12 ? 1 : p - 10;
        break;
    case 2:
        if (p >= 2)
            --p;
        break;
    case 3:
        // In the match list this stops one before the last: with 8 matches, position 7 stays 7.
        if (p < (matchList ? count - 1 : count))
            ++p;
        break;
    // Moves ten forward, or to the last when within ten of it: with a count of 30, position 15
    // gives 25 and 25 gives 30.
    case 4:
        p = p >= count - 10 ? count : p + 10;
        break;
    case 5:
        p = count;
        break;
    default:
        break;
    }
    return std::clamp(p, 1, count);
}

void ScoreController::move(int button)
{
    // Rows are 0-based while movedPosition is 1-based, hence the +1 and -1. Mode 0 moves nothing.
    if (m_mode == 1 && !m_seasons.isEmpty())
        m_seasonRow = movedPosition(button, m_seasonRow + 1, int(m_seasons.size()), false) - 1;
    else if (m_mode == 2 && !m_matches.isEmpty())
        m_matchRow = movedPosition(button, m_matchRow + 1, int(m_matches.size()), true) - 1;
}

QString ScoreController::filter() const
{
    const Season *season = currentSeason();
    const Match *match = currentMatch();
    // A missing season or match is passed as ID 0.
    return stats::scorebookFilter(m_playerId, m_mode, season ? season->id : 0, match ? match->id : 0);
}

void ScoreController::openList()
{
    std::unique_ptr<store::Recordset> list;
    try {
        store::Recordset base(m_db, stats::scorebookSql(), store::RecordsetType::Dynaset);
        base.setFilter(m_listFilter);
        list = base.openRecordset(store::RecordsetType::Dynaset);
        list->hasRow(0); // opens the query, so that a failure shows here
    } catch (const store::Error &) {
        // Any store error leaves m_list null, which every later step treats as an empty list.
        list.reset();
    }
    // old outlives the m_listReplaced call, and the old recordset is destroyed when the method
    // returns.
    std::unique_ptr<store::Recordset> old = std::move(m_list);
    m_list = std::move(list);
    m_listStale = false;
    if (m_listReplaced)
        m_listReplaced();
}

void ScoreController::closeList()
{
    if (!m_list)
        return;
    // m_list is already null when the callback runs; the recordset goes away after the callback
    // returns.
    std::unique_ptr<store::Recordset> old = std::move(m_list);
    if (m_listReplaced)
        m_listReplaced();
}

void ScoreController::show()
{
    // Cmd_Prn(0) follows Chk_Prn on every press of a Cmd_OK button.
    m_printShown = m_preparePrint;
    // Showing again discards a printout not yet printed, also when the new
    // list is empty (it would no longer be the list shown).
    m_printJob.discard();
    // The print menu is enabled again only below, once a new printout has been prepared.
    m_printMenu = false;

    // The filter and the choice are captured here, so later changes to the boxes affect neither
    // shownChoice nor the list that activate reads again.
    m_listFilter = filter();
    rememberChoice();
    openList();
    // hasRow(0) is the emptiness test, and a list that failed to open counts as empty.
    const bool any = m_list && m_list->hasRow(0);
    // An empty list also hides the record and delete controls of the list
    // shown before: they would act on games no longer shown.
    m_recordShown = any;
    m_deleteShown = any;
    m_deleteMenus = any;
    m_outputMenus = any;
    if (any && m_preparePrint) {
        preparePrintout();
        m_printShown = true;
        m_printMenu = true;
    }
    m_gridShown = true;
    setCurrentRow(any ? 0 : -1);
}

void ScoreController::preparePrintout()
{
    // The callback brackets the whole preparation. It is also called with false after a read
    // error, because the exception is caught inside.
    if (m_printBanner)
        m_printBanner(true);
    stats::PrintDocument &doc = m_printJob.prepare(u"スコアブック"_s);
    try {
        stats::ScorebookPrint print(doc);
        store::Recordset &rs = *m_list;
        QHash<QString, int> ordinals;
        // field(row) gives a lookup by name for one row. Each name's index is resolved once and
        // cached in ordinals, and a negative index reads as a null QVariant.
        auto field = [&](int row) {
            return [&, row](const QString &name) {
                auto it = ordinals.constFind(name);
                if (it == ordinals.cend())
                    it = ordinals.insert(name, rs.fieldIndex(name));
                return *it < 0 ? QVariant() : rs.valueAt(row, *it);
            };
        };
        for (int row = 0; rs.hasRow(row); ++row)
            print.addGame(field(row));
        print.finish();
    } catch (const store::Error &) {
        // A row that cannot be read ends the printout there.
    }
    if (m_printBanner)
        m_printBanner(false);
}

std::optional<stats::PrintDocument> ScoreController::takePrintout()
{
    // The menu is disabled whether or not a printout was waiting.
    m_printMenu = false;
    return m_printJob.takeForPrint();
}

void ScoreController::close()
{
    m_printShown = m_preparePrint;
    m_printJob.discard();
    m_printMenu = false;
}

void ScoreController::setCurrentRow(int row)
{
    // No list, a negative row or a row past the end each clear the current game and grey the pins.
    if (!m_list || row < 0 || !m_list->hasRow(row)) {
        m_row = -1;
        m_gameId.reset();
        m_pins = greyPins();
        return;
    }
    m_row = row;
    m_gameId.reset();
    try {
        // A null or unreadable ID leaves no current game, so the pins turn grey.
        const QVariant id = m_list->valueAt(row, m_list->fieldIndex(u"ID"_s));
        if (!id.isNull())
            m_gameId = id.toLongLong();
    } catch (const store::Error &) {
    }
    m_pins = m_gameId ? pinsOfGame(*m_gameId) : greyPins();
}

scoring::PinDiagrams ScoreController::pinsOfGame(std::int64_t id)
{
    try {
        // The フレーム lookup is created on first use and dropped after any store error, so the next
        // call opens it again.
        if (!m_frames)
            m_frames = std::make_unique<store::KeyedLookup>(m_db, u"フレーム"_s, QStringList { u"ID"_s });
        const std::optional<store::KeyedRow> row = m_frames->find(QVariant(qint64(id)));
        if (!row)
            return greyPins();
        QVariantList fields;
        fields.reserve(row->fieldCount());
        for (int i = 0; i < row->fieldCount(); ++i)
            fields << row->value(i);
        return scoring::storedPinDiagrams(scoring::ballPatternsOfFrameRow(fields));
    } catch (const store::Error &) {
        m_frames.reset();
        return greyPins();
    }
}

int ScoreController::findGame(std::int64_t id) const
{
    if (!m_list)
        return -1;
    try {
        const int idField = m_list->fieldIndex(u"ID"_s);
        // Scans the list linearly by ID. It returns -1 when there is no list, the ID is absent or
        // a row fails to read.
        for (int row = 0; m_list->hasRow(row); ++row)
            if (m_list->valueAt(row, idField).toLongLong() == id)
                return row;
    } catch (const store::Error &) {
    }
    return -1;
}

bool ScoreController::confirm(const QString &question)
{
    platform::Message m;
    m.text = question;
    m.buttons = platform::Buttons::YesNo;
    m.icon = platform::Icon::Critical;
    m.defaultButton = 1;
    m.systemModal = true;
    // Only Answer::Yes counts as agreement; any other answer declines.
    return m_desktop.message(m) == platform::Answer::Yes;
}

std::optional<int> ScoreController::deleteGames(const QList<std::int64_t> &ids)
{
    // The list is closed first: a write makes every open recordset read the
    // rest of its rows, which the whole scorebook would do for nothing.
    closeList();
    // Stays nullopt when the delete throws. The error is shown and the caller gets nullopt.
    std::optional<int> deleted;
    try {
        deleted = stats::deleteStoredGames(m_db, ids);
    } catch (const store::Error &e) {
        m_desktop.message(u"データを削除できませんでした。データベースは変更されていません。\r\n"_s + e.message(),
                          platform::Buttons::Ok, platform::Icon::Critical);
    }
    if (deleted) {
        m_lastDeleted = *deleted;
        if (*deleted > 0) {
            // The stored game count drops by the number deleted, but never below 0: 5 with 7
            // deleted gives 0.
            m_settings.all_data_cnt = std::max(0, m_settings.all_data_cnt - *deleted);
            if (m_deleted)
                m_deleted(*deleted);
        }
        // The match list loses the matches deleted with their games.
        const Match *match = currentMatch();
        const std::int64_t matchId = match ? match->id : -1;
        const int matchRow = m_matchRow;
        // The current match is found again by ID, or else the old row is clamped into the new
        // list. The season row is only clamped, to -1 when no seasons remain.
        readLists();
        m_matchRow = -1;
        for (int i = 0; i < m_matches.size(); ++i)
            if (m_matches.at(i).id == matchId)
                m_matchRow = i;
        if (m_matchRow < 0 && !m_matches.isEmpty())
            m_matchRow = std::clamp(matchRow, 0, int(m_matches.size()) - 1);
        m_seasonRow = std::clamp(m_seasonRow, m_seasons.isEmpty() ? -1 : 0, int(m_seasons.size()) - 1);
    }
    return deleted;
}

bool ScoreController::deleteCurrent()
{
    m_printShown = m_preparePrint;
    if (!m_gameId)
        return false;
    if (!confirm(u"１件のデータを\r\nデータベースから削除します。\r\nよろしいですか？"_s))
        return false;
    if (!confirm(u"くどいですけど、本当に削除していいですね？"_s))
        return false;
    // The row is saved because openList replaces the list. Deleting row 4 of 5 leaves 4 rows, so
    // the current row steps back to row 3.
    const int row = m_row;
    const std::optional<int> n = deleteGames({ *m_gameId });
    // The list as it is now, at the game after the one deleted (or the last).
    openList();
    int next = -1;
    if (m_list && m_list->hasRow(0)) {
        next = std::max(0, row);
        while (next > 0 && !m_list->hasRow(next))
            --next;
    }
    setCurrentRow(next);
    // A failed delete still reopens the list, but returns false.
    return n && *n > 0;
}

bool ScoreController::deleteAll()
{
    m_printShown = m_preparePrint;
    if (!m_list)
        return false;
    if (!confirm(u"現在表示中の全データを\r\nデータベースから削除します。\r\nよろしいですか？"_s))
        return false;
    if (!confirm(u"くどいですけど、本当に削除していいですね？"_s))
        return false;
    // The delete controls are hidden before the delete and restored only when it fails.
    m_deleteShown = false;
    m_deleteMenus = false;
    QList<std::int64_t> ids;
    // The IDs are collected before deleteGames closes the list. A read error stops here, before
    // anything is deleted.
    try {
        const int idField = m_list->fieldIndex(u"ID"_s);
        for (int row = 0; m_list->hasRow(row); ++row)
            ids << m_list->valueAt(row, idField).toLongLong();
    } catch (const store::Error &e) {
        m_desktop.message(u"表示中のデータを読み込めないため削除できません。\r\n"_s + e.message(),
                          platform::Buttons::Ok, platform::Icon::Critical);
        return false;
    }
    const std::optional<int> n = deleteGames(ids);
    openList();
    if (!n) {
        // Nothing was deleted: the list stays as it was, its delete buttons too.
        m_deleteShown = true;
        m_deleteMenus = true;
        setCurrentRow(m_list && m_list->hasRow(0) ? 0 : -1);
        return false;
    }
    // After a delete that ran, the grid is hidden and no game is current, even when 0 games were
    // removed.
    m_gridShown = false;
    setCurrentRow(-1);
    m_desktop.message(QString::number(*n) + u"件のデータを削除しました。"_s);
    return *n > 0;
}

void ScoreController::handOffToCards()
{
    // The fields are reset first, so without a list the count stays 0 and the bookmark -1.
    m_views.card_caller = cardCaller();
    m_views.card_count = 0;
    m_views.card_bookmark = -1;
    // An empty ID is remembered too, and then activate does nothing.
    m_cardGame = m_gameId;
    if (!m_list)
        return;
    try {
        if (m_row >= 0) {
            // Positions the recordset on the current row so that bookmark() refers to it. With no
            // current row, the bookmark stays -1.
            m_list->setAbsolutePosition(m_row);
            m_views.card_bookmark = m_list->bookmark();
        }
        m_views.card_count = m_list->recordCount();
    } catch (const store::Error &) {
    }
}

void ScoreController::rememberChoice()
{
    config::ScorebookChoice c;
    c.playerId = m_playerId;
    c.mode = m_mode;
    c.personal = m_playerOption == 1;
    if (const Season *season = currentSeason()) {
        c.seasonId = season->id;
        c.seasonName = season->name;
    }
    if (const Match *match = currentMatch()) {
        c.matchId = match->id;
        // An invalid match date is written as an empty string.
        c.matchDate = match->date.isValid() ? text::Format(match->date, u"Short Date"_s) : QString();
        c.matchSeason = match->season;
        c.matchNumber = match->number;
    }
    if (m_playerId != 0) {
        try {
            // The name is read only for a chosen player, and a failed query leaves it unset.
            c.playerName = m_db.scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = ?"_s, { qint64(m_playerId) }).toString();
        } catch (const store::Error &) {
        }
    }
    m_shownChoice = c;
}

config::CardList ScoreController::cards(bool all) const
{
    // Without a list, or on a store error, the result is an empty card list with the scorebook as
    // caller.
    if (!m_list)
        return { config::CardCaller::Scorebook, {} };
    try {
        return stats::scorebookCards(*m_list, all, m_row);
    } catch (const store::Error &) {
        return { config::CardCaller::Scorebook, {} };
    }
}

int ScoreController::gridHeight(int screenHeight, int gridTop, int rowHeight, int frame)
{
    // Fits whole rows below the grid's top inside the frame, at least 2 of them. A screen of 600,
    // top of 200, rows of 20 and frame of 2 give room 396, 19 rows and a height of 384.
    const int room = std::max(0, screenHeight - gridTop - 2 * frame);
    const int rows = std::max(2, room / std::max(1, rowHeight));
    return rows * rowHeight + 2 * frame;
}

} // namespace views
