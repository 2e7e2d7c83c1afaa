/*
 * Holds the state of the personal records screen without its widgets: the player list and choice,
 * the two kojin flags kept in the shared ViewGlobals, and one snapshot recordset each for the
 * category list, the per-season results and the all-time results. The row of the category list
 * that is current is copied into a KojinGameView together with a record sentence, and the Shown
 * flags and a height in twips tell the screen what to display. Each run that replaces a recordset
 * first moves the old one aside, then opens the new one, calls m_rowsReplaced, and only then frees
 * the old one. load() fills the player list; activate() rereads the lists when
 * storedGamesChanged() marked them stale.
 */
#include "views/kojin_controller.h"

#include "config/settings_store.h"
#include "config/view_globals.h"
#include "stats/kojin_sentence.h"
#include "store/database.h"
#include "store/error.h"
#include "store/keyed_lookup.h"
#include "store/recordset.h"
#include "text/format.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace views {

namespace {

// The name shown while 選手ID 0, the all-players choice, is current.
const QString kAllPlayersName = u"全　員"_s;

// The fields of a game row that the display reads, in this order.
const QStringList &gameFields()
{
    // Built once: indices 0..20 hold the marks M11..M92 and M01..M03, indices 21..29 hold S1..S9,
    // and the remaining fields follow from index 30 in the order GameField names them.
    static const QStringList fields = [] {
        QStringList f;
        for (const char *b : { "11", "12", "21", "22", "31", "32", "41", "42", "51", "52", "61", "62", "71",
                               "72", "81", "82", "91", "92", "01", "02", "03" })
            f << u"M"_s + QLatin1StringView(b);
        for (int i = 1; i <= 9; ++i)
            f << u"S"_s + QString::number(i);
        f << u"S10"_s << u"競技点"_s << u"HCP"_s << u"試合日"_s << u"ｹﾞｰﾑ"_s << u"ID"_s << u"選手名"_s
          << u"優Ｐ"_s << u"入賞"_s << u"ST"_s << u"SP"_s;
        return f;
    }();
    return fields;
}

// Indices into gameFields(); they must stay in step with its order. For example, F_S10 is 30,
// F_Total is 31 (競技点), and so on up to F_Spares at 40 (SP).
enum GameField {
    F_M11 = 0,
    F_S1 = 21,
    F_S10 = 30,
    F_Total,
    F_Hcp,
    F_Date,
    F_Game,
    F_Id,
    F_Name,
    F_Points,
    F_Placing,
    F_Strikes,
    F_Spares,
};

QString shownText(const QVariant &v)
{
    // A missing or NULL field shows as an empty box.
    if (!v.isValid() || v.isNull())
        return {};
    return v.toString();
}

} // namespace

KojinGameView::KojinGameView()
{
    // clearGame() assigns a fresh view, so a cleared game shows grey pins through this
    // constructor.
    for (scoring::PinDiagram &d : pins)
        d.fill(scoring::PinState::Unrecorded);
}

KojinController::KojinController(store::Database &db, config::SettingsStore &store, config::ViewGlobals &views)
    : m_db(db), m_store(store), m_views(views)
{
}

KojinController::~KojinController() = default;

QString KojinController::categoryCaption(int category)
{
    // Indexed by category number; an index out of range gives an empty caption.
    static const QString captions[kCategoryCount] = {
        u"ﾎﾟｲﾝﾄ"_s,       u"一着"_s, u" 素点  最高点"_s, u"HCP込最高点"_s,
        u"全て"_s, u"その日最高点"_s, u"ｽﾄﾗｲｸ"_s,       u"スペア"_s,
    };
    return category >= 0 && category < kCategoryCount ? captions[category] : QString();
}

QString KojinController::menuCaption(int entry)
{
    static const QString captions[kCategoryCount] = {
        u"一着"_s,         u"ポイント"_s,
        u"その日の最高点"_s, u"全ゲーム"_s,
        u"素点最高点"_s,    u"HCP込み最高点（競技点）"_s,
        u"ストライク"_s,    u"スペア"_s,
    };
    return entry >= 0 && entry < kCategoryCount ? captions[entry] : QString();
}

int KojinController::menuCategory(int entry)
{
    // Menu entry i runs category categories[i]: entry 0, captioned 一着, runs category 1, whose
    // button caption is also 一着.
    static constexpr int categories[kCategoryCount] = { 1, 0, 5, 4, 2, 3, 6, 7 };
    return entry >= 0 && entry < kCategoryCount ? categories[entry] : -1;
}

store::JetSql KojinController::categoryQuery(int category, std::optional<std::int64_t> playerId)
{
    static const QString head =
        u"SELECT DISTINCTROW データ項目.ID, データ項目.選手ID, 選手.選手名, データ項目.試合ID, データ項目.ｹﾞｰﾑ, "
        u"データ項目.優Ｐ, データ項目.上位, データ項目.S10, データ項目.ST, データ項目.SP, データ項目.SPF, "
        u"データ項目.当日, データ項目.入賞, データ項目.競技点, データ項目.HCP, データ項目.試合日, マーク.M11, "
        u"マーク.M12, マーク.M21, マーク.M22, マーク.M31, マーク.M32, マーク.M41, マーク.M42, マーク.M51, "
        u"マーク.M52, マーク.M61, マーク.M62, マーク.M71, マーク.M72, マーク.M81, マーク.M82, マーク.M91, "
        u"マーク.M92, マーク.M01, マーク.M02, マーク.M03, マーク.S1, マーク.S2, マーク.S3, マーク.S4, マーク.S5, "
        u"マーク.S6, マーク.S7, マーク.S8, マーク.S9 FROM 選手 RIGHT JOIN (マーク INNER JOIN データ項目 ON "
        u"マーク.ID = データ項目.ID) ON 選手.選手ID = データ項目.選手ID"_s;
    static const QString playerTails[kCategoryCount] = {
        u") AND ((データ項目.優Ｐ)>0)) ORDER BY データ項目.試合ID, データ項目.優Ｐ DESC;"_s,
        u") AND (データ項目.入賞='１着')) ORDER BY データ項目.試合ID;"_s,
        u")) ORDER BY データ項目.S10 DESC;"_s,
        u")) ORDER BY データ項目.競技点 DESC;"_s,
        u")) ORDER BY データ項目.試合ID,データ項目.ｹﾞｰﾑ;"_s,
        u") AND (データ項目.当日=1)) ORDER BY データ項目.試合ID;"_s,
        u")) ORDER BY データ項目.ST DESC,データ項目.試合ID;"_s,
        u")) ORDER BY データ項目.SP DESC,データ項目.試合ID;"_s,
    };
    static const QString allTails[kCategoryCount] = {
        u" WHERE ((データ項目.優Ｐ)>0) ORDER BY データ項目.試合ID, データ項目.優Ｐ DESC;"_s,
        u" WHERE (データ項目.入賞='１着') ORDER BY データ項目.試合ID;"_s,
        u" ORDER BY データ項目.S10 DESC;"_s,
        u" ORDER BY データ項目.競技点 DESC;"_s,
        u" ORDER BY データ項目.試合ID,データ項目.ｹﾞｰﾑ;"_s,
        u" WHERE ((データ項目.当日)=1) ORDER BY データ項目.試合ID,データ項目.競技点 desc;"_s,
        u" ORDER BY データ項目.ST DESC,データ項目.試合ID;"_s,
        u" ORDER BY データ項目.SP DESC,データ項目.試合ID;"_s,
    };
    // A category out of range is clamped: -1 gives the query of category 0, and 9 gives that of
    // category 7.
    const int i = std::clamp(category, 0, kCategoryCount - 1);
    // The head opens three parentheses and each player tail closes them. For player 5 and category
    // 2 the WHERE clause reads "(((データ項目.選手ID)=5)) ORDER BY データ項目.S10 DESC;".
    if (playerId)
        return store::JetSql(
            head + u" WHERE (((データ項目.選手ID)="_s + QString::number(*playerId) + playerTails[i]);
    // For category 5, the all-players tail also sorts by 競技点 descending within each match; the
    // player tail does not.
    return store::JetSql(head + allTails[i]);
}

QString KojinController::emptyMessage(int category)
{
    // Only categories 0 and 1 have their own message; the others share the general one.
    switch (category) {
    case 0:
        return u"ポイントのあるデータがありません"_s;
    case 1:
        return u"一着データがありません"_s;
    default:
        return u"データがありません"_s;
    }
}

QString KojinController::htmlAllPlayersMessage()
{
    return u"全員の成績のhtmlは、トップメニューから[統計成績]を選んで行ってください。"_s;
}

void KojinController::load()
{
    m_views.kojin_all = true;
    m_views.kojin_all_sel = true;
    readPlayers();
    m_playerId = 0;
    m_playerName = kAllPlayersName;
    // When the list holds a row with 選手ID 0, its stored name replaces the constant caption. load()
    // catches no store::Error from readPlayers().
    const int row = playerRow(0);
    if (row >= 0) {
        m_players->setAbsolutePosition(row);
        m_playerName = m_players->value(u"選手名"_s).toString();
    }
}

void KojinController::readPlayers()
{
    store::Recordset table(m_db, store::JetSql(u"選手"_s), store::RecordsetType::Snapshot);
    table.setSort(u"選手ID"_s);
    // The previous list is held in old until the callback has run, so a grid showing it can let go
    // of it first.
    std::unique_ptr<store::Recordset> old = std::move(m_players);
    m_players = table.openRecordset(store::RecordsetType::Snapshot);
    if (m_rowsReplaced)
        m_rowsReplaced(Rows::Players);
}

int KojinController::playerRow(std::int64_t playerId) const
{
    if (!m_players)
        return -1;
    try {
        const int id = m_players->fieldIndex(u"選手ID"_s);
        // A linear scan by 選手ID; a read error counts as not found.
        for (int row = 0; m_players->hasRow(row); ++row) {
            if (m_players->valueAt(row, id).toLongLong() == playerId)
                return row;
        }
    } catch (const store::Error &) {
    }
    return -1;
}

void KojinController::playerRowChanged(int row)
{
    if (!m_players)
        return;
    try {
        // A row past the end leaves the choice as it was, and so does a read error.
        if (!m_players->hasRow(row))
            return;
        m_players->setAbsolutePosition(row);
        m_playerId = m_players->value(u"選手ID"_s).toLongLong();
        m_playerName = shownText(m_players->value(u"選手名"_s));
    } catch (const store::Error &) {
    }
}

// A click on a player resets the screen to its bare state: no game, no sentence, no grids, and the
// minimum height.
void KojinController::playerGridClicked()
{
    m_shown.tsusanEnabled = true;
    m_shown.srs = true;
    m_shown.html = false;
    m_shown.htmlScore = false;
    m_shown.categoriesEnabled = true;
    m_shown.menuEnabled = true;
    m_shown.movesEnabled = false;
    m_shown.listButtonEnabled = false;
    clearGame();
    m_sentence.clear();
    m_shown.seasonGrid = false;
    m_shown.allTimeGrid = false;
    m_shown.listGrid = false;
    m_shown.alwaysListBox = false;
    m_heightTwips = kMinHeightTwips;
}

void KojinController::playerGridLeft()
{
    flagsFromChoice();
}

void KojinController::flagsFromChoice()
{
    // Both flags are true only while 選手ID 0 is chosen.
    m_views.kojin_all_sel = allChosen();
    m_views.kojin_all = m_views.kojin_all_sel;
}

void KojinController::openForPlayer(std::int64_t playerId, const QString &name)
{
    // The display of before belongs to another choice: cleared as a click
    // in the player grid clears it.
    playerGridClicked();
    try {
        readPlayers();
    } catch (const store::Error &) {
        // The list of before stays.
    }
    const int row = playerRow(playerId);
    // When the player is not in the list, the list's position stays where it was, but the id and
    // name below are still taken.
    if (row >= 0)
        m_players->setAbsolutePosition(row);
    m_playerId = playerId;
    m_playerName = name;
    m_shown.playerGrid = false;
    m_shown.srs = true;
    m_shown.srsEnabled = true;
    m_shown.tsusanEnabled = true;
    m_views.kojin_all = false;
    m_views.kojin_all_sel = false;
}

void KojinController::clearGame()
{
    m_game = KojinGameView();
    m_position = 0;
}

bool KojinController::hasGames() const
{
    try {
        // A list with both bof and eof set is empty; a read error also counts as no games.
        return m_games && !(m_games->bof() && m_games->eof()) && m_games->hasRow(0);
    } catch (const store::Error &) {
        return false;
    }
}

void KojinController::chooseCategory(int category)
{
    // A category out of range changes nothing at all.
    if (category < 0 || category >= kCategoryCount)
        return;
    m_shown.htmlScore = true;
    m_shown.srs = true;
    m_shown.html = false;
    clearGame();
    m_sentence.clear();

    flagsFromChoice();
    m_category = category;
    m_position = 1;
    // The choice is recorded so that readAgain() reruns the same query even when another player
    // has been chosen since.
    m_gamesChoice = m_views.kojin_all ? std::nullopt : std::optional(m_playerId);
    const store::JetSql sql = categoryQuery(category, m_gamesChoice);

    m_shown.categoriesEnabled = true;
    m_shown.menuEnabled = true;
    m_shown.alwaysListBox = true;

    std::unique_ptr<store::Recordset> old = std::move(m_games);
    bool empty = true;
    try {
        auto games = std::make_unique<store::Recordset>(m_db, sql, store::RecordsetType::Snapshot);
        // Emptiness is taken from eof at open. A failing query keeps empty true, so it shows the
        // empty message with m_games null.
        empty = games->eof();
        m_games = std::move(games);
    } catch (const store::Error &) {
        m_games.reset();
    }
    // The callback runs even when the query failed, so the grid drops the old rows either way.
    if (m_rowsReplaced)
        m_rowsReplaced(Rows::Games);
    old.reset();

    if (empty) {
        m_message = emptyMessage(category);
        m_shown.htmlScore = false;
        m_shown.movesEnabled = false;
        m_shown.listButtonEnabled = false;
        m_position = 0;
        return;
    }
    m_message.clear();
    m_shown.listButton = true;
    m_shown.listButtonEnabled = true;
    m_shown.movesEnabled = true;
    // With "always list" ticked, the list grid is shown before the first game.
    if (m_alwaysList)
        showList();
    showCurrent();
}

void KojinController::showCurrent()
{
    if (!m_games)
        return;
    try {
        if (m_games->eof() || m_games->bof())
            return;
        const QStringList &fields = gameFields();
        QVariantList v;
        v.reserve(fields.size());
        for (const QString &f : fields) {
            // A field the list does not carry shows nothing.
            const int i = m_games->fieldIndex(f);
            // fieldIndex is read for each field by name, so a query that lacks a column gives an
            // invalid value, which shows blank.
            v << (i >= 0 ? m_games->value(i) : QVariant());
        }
        KojinGameView g;
        for (int k = 0; k < 21; ++k)
            g.marks[k] = shownText(v[F_M11 + k]);
        for (int k = 0; k < 10; ++k)
            g.scores[1 + k] = shownText(v[F_S1 + k]);
        g.scores[0] = shownText(v[F_Total]);
        g.scores[11] = shownText(v[F_Hcp]);
        // The date is formatted only when it is not NULL; otherwise the box is empty.
        g.date = v[F_Date].isNull() ? QString() : text::Format(v[F_Date], u"Short Date"_s);
        g.game = shownText(v[F_Game]);
        g.id = v[F_Id].toLongLong();

        // The lookup of table フレーム by ID is created on first use and reused for each later game.
        if (!m_frames)
            m_frames = std::make_unique<store::KeyedLookup>(m_db, u"フレーム"_s, QStringList { u"ID"_s });
        // Without a frame row, pins keeps the Unrecorded diagrams of the fresh KojinGameView.
        if (const std::optional<store::KeyedRow> row = m_frames->find(QVariant(qint64(g.id)))) {
            QVariantList values;
            for (int i = 0; i < row->fieldCount(); ++i)
                values << row->value(i);
            g.pins = scoring::storedPinDiagrams(scoring::ballPatternsOfFrameRow(values));
        }
        m_game = std::move(g);
        m_playerName = shownText(v[F_Name]);
        m_position = m_games->absolutePosition() + 1;

        stats::KojinGame s;
        s.points = v[F_Points].toLongLong();
        s.placing = shownText(v[F_Placing]);
        s.scratch = v[F_S10].toLongLong();
        s.total = v[F_Total].toLongLong();
        s.strikes = v[F_Strikes].toLongLong();
        s.spares = v[F_Spares].toLongLong();
        // A store::Error anywhere in this block leaves the fields assigned before it unchanged;
        // m_game is replaced only after every field has been read.
        m_sentence = stats::kojinSentence(m_category, m_position, s, m_views.kojin_all, m_playerName);
    } catch (const store::Error &) {
    }
}

void KojinController::move(int j)
{
    m_shown.html = false;
    m_shown.srs = true;
    if (m_alwaysList)
        showList();
    if (m_games && hasGames()) {
        try {
            const int p = m_games->absolutePosition() + 1;
            switch (j) {
            case 0:
                m_games->moveFirst();
                break;
            case 1:
                // Back ten, but no further than the first game: p = 5 moves -4 to position 1, and
                // p = 15 moves -10 to position 5.
                m_games->move(p < 12 ? -(p - 1) : -10);
                break;
            case 2:
                if (p > 1)
                    m_games->movePrevious();
                break;
            case 3:
                // p < N: the row after the current one exists.
                if (p >= 1 && m_games->hasRow(p))
                    m_games->moveNext();
                break;
            case 4:
                // Forward 10, or to the last record when fewer than 11 follow.
                if (p >= 1 && m_games->hasRow(p + 10))
                    m_games->move(10);
                else
                    m_games->moveLast();
                break;
            case 5:
                m_games->moveLast();
                break;
            // An unknown j moves nothing, but the current game is still shown again.
            default:
                break;
            }
            showCurrent();
        } catch (const store::Error &) {
        }
    }
    m_shown.categoriesEnabled = true;
    m_shown.menuEnabled = true;
}

void KojinController::moveTo(int row)
{
    if (!m_games)
        return;
    try {
        // Moving to the row that is already current does nothing, so its sentence is not rebuilt.
        if (!m_games->hasRow(row) || m_games->absolutePosition() == row)
            return;
        m_games->setAbsolutePosition(row);
        showCurrent();
    } catch (const store::Error &) {
    }
}

void KojinController::showList()
{
    m_shown.seasonGrid = false;
    m_shown.allTimeGrid = false;
    m_shown.listGrid = true;
    // The height is only ever raised here, never lowered.
    m_heightTwips = std::max(m_heightTwips, kListHeightTwips);
    m_shown.srsEnabled = true;
}

void KojinController::setAlwaysList(bool ticked)
{
    m_alwaysList = ticked;
    if (ticked) {
        // The list is shown only when cmd_sp is already visible, that is, once a category has had
        // games.
        if (m_shown.listButton)
            showList();
        m_shown.listButtonEnabled = false;
    } else {
        m_shown.listButtonEnabled = true;
    }
}

store::JetSql KojinController::seasonQuery(std::optional<std::int64_t> playerId)
{
    if (!playerId) return store::JetSql(u"SELECT * FROM 全選手成績２"_s);
    // The player id is written into the statement as a number.
    return store::JetSql(u"SELECT * FROM 選手別成績２ where 選手ID="_s + QString::number(*playerId));
}

store::JetSql KojinController::allTimeQuery(std::optional<std::int64_t> playerId)
{
    if (!playerId) return store::JetSql(u"SELECT * FROM 全選手通算成績２"_s);
    return store::JetSql(u"SELECT * FROM 選手別通算成績２ where 選手ID="_s + QString::number(*playerId));
}

void KojinController::seasonResults()
{
    m_shown.srs = false;
    m_shown.html = true;
    m_shown.listButtonEnabled = true;
    // The flags follow the chosen player, as they do for a category.
    flagsFromChoice();
    // With the all-players choice, the shown name becomes the all-players caption, and the date,
    // game and sentence of the last game are cleared.
    if (m_views.kojin_all) {
        m_playerId = 0;
        m_playerName = kAllPlayersName;
        m_game.date.clear();
        m_game.game.clear();
        m_sentence.clear();
    }
    m_shown.listGrid = false;
    m_heightTwips = std::max(m_heightTwips, kListHeightTwips);
    m_shown.seasonGrid = true;
    std::unique_ptr<store::Recordset> old = std::move(m_seasonRows);
    m_seasonChoice = m_views.kojin_all ? std::nullopt : std::optional(m_playerId);
    try {
        auto rows = std::make_unique<store::Recordset>(m_db, seasonQuery(m_seasonChoice),
                                                       store::RecordsetType::Snapshot);
        rows->eof(); // opens the query, so that a failure shows here
        m_seasonRows = std::move(rows);
    } catch (const store::Error &) {
        m_seasonRows.reset();
    }
    if (m_rowsReplaced)
        m_rowsReplaced(Rows::Seasons);
    old.reset();
    // The all-time part runs only when the per-season query opened.
    if (!m_seasonRows)
        return;
    allTimeResults();
}

void KojinController::allTimeResults()
{
    // Cmd_Tsusan alone does not work out the flags again; it uses kojin_all as it stands.
    m_shown.tsusanEnabled = false;
    if (m_views.kojin_all) {
        m_playerId = 0;
        m_playerName = kAllPlayersName;
        m_game.date.clear();
        m_game.game.clear();
        m_sentence.clear();
    }
    // After seasonResults() has raised the height to 7300, this max keeps it at 7300; on its own
    // it raises 4250 to 4850.
    m_heightTwips = std::max(m_heightTwips, kAllTimeHeightTwips);
    m_shown.allTimeGrid = true;
    std::unique_ptr<store::Recordset> old = std::move(m_allTimeRows);
    m_allTimeChoice = m_views.kojin_all ? std::nullopt : std::optional(m_playerId);
    try {
        auto rows = std::make_unique<store::Recordset>(m_db, allTimeQuery(m_allTimeChoice),
                                                       store::RecordsetType::Snapshot);
        rows->eof();
        m_allTimeRows = std::move(rows);
    } catch (const store::Error &) {
        m_allTimeRows.reset();
    }
    if (m_rowsReplaced)
        m_rowsReplaced(Rows::AllTime);
    old.reset();
}

std::optional<QString> KojinController::htmlRefusal() const
{
    // The refusal depends on the chosen 選手ID alone, not on the flags.
    if (m_playerId == 0)
        return htmlAllPlayersMessage();
    return std::nullopt;
}

void KojinController::resultsPageClosed()
{
    m_shown.srsEnabled = true;
    m_shown.tsusanEnabled = true;
}

void KojinController::activate()
{
    bool ok = false;
    // A missing setting reads as "0"; only a value that trims to the number 1 ticks the box, and
    // any other text leaves it unticked.
    const int v = m_store.get(u"setting"_s, u"kojin_score"_s, u"0"_s).trimmed().toInt(&ok);
    setAlwaysList(ok && v == 1);
    if (m_stale)
        readAgain();
}

void KojinController::readAgain()
{
    // The stale mark is cleared first, so a store error during the reread does not cause another
    // reread on the next activation.
    m_stale = false;
    // Rows of one query read again into a new recordset; nullptr when it fails.
    auto reread = [this](std::unique_ptr<store::Recordset> &rows, const store::JetSql &sql, Rows which) {
        std::unique_ptr<store::Recordset> old = std::move(rows);
        try {
            auto fresh = std::make_unique<store::Recordset>(m_db, sql, store::RecordsetType::Snapshot);
            fresh->eof();
            rows = std::move(fresh);
        } catch (const store::Error &) {
            rows.reset();
        }
        if (m_rowsReplaced)
            m_rowsReplaced(which);
    };
    // Nothing is reread when no category has run, or when its last query failed and left m_games
    // null.
    if (m_games && m_category >= 0) {
        // Taken before the reread, which replaces the recordset and with it the current row.
        const std::int64_t id = m_game.id;
        const int position = m_position;
        reread(m_games, categoryQuery(m_category, m_gamesChoice), Rows::Games);
        if (!hasGames()) {
            clearGame();
            m_sentence.clear();
            m_message = emptyMessage(m_category);
            m_shown.htmlScore = false;
            m_shown.movesEnabled = false;
            m_shown.listButtonEnabled = false;
        } else {
            try {
                int row = -1;
                const int idField = m_games->fieldIndex(u"ID"_s);
                for (int r = 0; idField >= 0 && row < 0 && m_games->hasRow(r); ++r)
                    if (m_games->valueAt(r, idField).toLongLong() == id)
                        row = r;
                if (row < 0) {
                    // Fallback when the game is gone: the same position, moved down to the last
                    // row that exists. Position 8 in a list that now has 5 rows becomes row 4,
                    // which is position 5.
                    row = std::max(0, position - 1);
                    while (row > 0 && !m_games->hasRow(row))
                        --row;
                }
                m_games->setAbsolutePosition(row);
            } catch (const store::Error &) {
            }
            showCurrent();
        }
    }
    // The result lists are reread only when they were open before.
    if (m_seasonRows)
        reread(m_seasonRows, seasonQuery(m_seasonChoice), Rows::Seasons);
    if (m_allTimeRows)
        reread(m_allTimeRows, allTimeQuery(m_allTimeChoice), Rows::AllTime);
}

void KojinController::deactivate()
{
    m_shown.playerGrid = true;
    // Stored as "1" or "0", the values activate() reads back.
    m_store.set(u"setting"_s, u"kojin_score"_s, m_alwaysList ? u"1"_s : u"0"_s);
}

void KojinController::setHeightTwips(int twips)
{
    // Any smaller height, including a negative one, becomes kMinHeightTwips.
    m_heightTwips = std::max(twips, kMinHeightTwips);
}

} // namespace views
