#include "store/schema.h"

using namespace Qt::StringLiterals;

namespace store::schema {

QStringList ballSuffixes()
{
    QStringList s;
    for (int frame = 1; frame <= 9; ++frame)
        for (int ball = 1; ball <= 2; ++ball)
            s << QString::number(frame) + QString::number(ball);
    s << u"01"_s << u"02"_s << u"03"_s;
    return s;
}

QStringList markFieldNames()
{
    QStringList f{u"ID"_s, u"選手ID"_s, u"試合ID"_s, u"ｹﾞｰﾑ"_s};
    for (int i = 1; i <= 10; ++i)
        f << u"S"_s + QString::number(i);
    for (const QString &b : ballSuffixes())
        f << u"M"_s + b;
    return f;
}

QStringList frameFieldNames()
{
    QStringList f{u"ID"_s, u"選手ID"_s, u"試合ID"_s, u"ゲーム"_s};
    const QStringList balls = ballSuffixes();
    for (const QString &b : balls)
        f << u"Flms"_s + b;
    for (const QString &b : balls)
        f << u"pin"_s + b;
    return f;
}

namespace {

// Column definitions after the first four (ID, 選手ID, 試合ID, game) of a game table.
QString gameKeyColumns(const QString &gameColumn)
{
    return u"ID INTEGER PRIMARY KEY AUTOINCREMENT, 選手ID INTEGER DEFAULT 0, "
           u"試合ID INTEGER DEFAULT 0, "_s
           + gameColumn + u" INTEGER DEFAULT 0"_s;
}

QString markTable()
{
    QString sql = u"CREATE TABLE マーク ("_s + gameKeyColumns(u"ｹﾞｰﾑ"_s);
    for (int i = 1; i <= 10; ++i)
        sql += u", S"_s + QString::number(i) + u" INTEGER DEFAULT 0"_s;
    for (const QString &b : ballSuffixes())
        sql += u", M"_s + b + u" TEXT"_s;
    return sql + u")"_s;
}

QString frameTable()
{
    QString sql = u"CREATE TABLE フレーム ("_s + gameKeyColumns(u"ゲーム"_s);
    const QStringList balls = ballSuffixes();
    for (const QString &b : balls)
        sql += u", Flms"_s + b + u" INTEGER DEFAULT 30"_s;
    for (const QString &b : balls)
        sql += u", pin"_s + b + u" INTEGER DEFAULT -1"_s;
    return sql + u")"_s;
}

// Deleting a game row from any of the three game tables removes the rows
// with the same ID from the other two. SQLite does not fire a trigger that is
// already running, so the three triggers do not chase each other.
QStringList gameDeleteTriggers()
{
    const QStringList tables{u"データ項目"_s, u"マーク"_s, u"フレーム"_s};
    QStringList out;
    for (const QString &t : tables) {
        QString body;
        for (const QString &other : tables)
            if (other != t)
                body += u"DELETE FROM "_s + other + u" WHERE ID = OLD.ID; "_s;
        out << u"CREATE TRIGGER IF NOT EXISTS "_s + t + u"_削除 AFTER DELETE ON "_s + t
                   + u" BEGIN "_s + body + u"END"_s;
    }
    return out;
}

const QString kMatchTotals = u"＿試合別選手集計"_s;

// The columns of the totals table, in stored order (the last two came with
// layout 3 and are added at the end of an older table).
const QString kMatchTotalsColumns =
    u"試合ID, 選手ID, 試合日, Ｇ数, 上位計, 得点計, 最高点, ST計, ST最大, SP計, SP最大, 優Ｐ計, SPF計"_s;

// The totals of the game rows of one match and player (all pairs when where
// is empty), in the columns of the totals table.
QString matchTotalsSelect(const QString &where)
{
    return u"SELECT 試合ID, 選手ID, Min(試合日), Count(*), Sum(上位), Sum(S10), Max(S10), Sum(ST), "
           u"Max(ST), Sum(SP), Max(SP), Sum(優Ｐ), Sum(SPF) FROM データ項目"_s
        + where + u" GROUP BY 試合ID, 選手ID"_s;
}

QString matchTotalsInsert(const QString &where)
{
    return u"INSERT INTO "_s + kMatchTotals + u" ("_s + kMatchTotalsColumns + u") "_s
        + matchTotalsSelect(where);
}

// Works out again the totals row of the match and player of a game row
// (NEW or OLD): a row gone when no game row is left.
QString matchTotalsRedo(const QString &row)
{
    const QString where = u" WHERE 試合ID IS "_s + row + u".試合ID AND 選手ID IS "_s + row + u".選手ID"_s;
    return u"DELETE FROM "_s + kMatchTotals + where + u"; "_s + matchTotalsInsert(where) + u"; "_s;
}

// The per-match and per-player totals of データ項目, kept by triggers on
// every change of a game row, so that the per-match statistics read a few
// thousand rows in order instead of grouping every stored game, and the
// per-player and per-season totals add up a player's matches instead of his
// games. The totals columns carry no type and hold what the aggregates give.
QStringList matchTotalsStatements()
{
    return {
        u"CREATE TABLE IF NOT EXISTS "_s + kMatchTotals + u" (試合ID INTEGER, 選手ID INTEGER, "_s
            + kMatchTotalsColumns.mid(kMatchTotalsColumns.indexOf(u"試合日"_s)) + u")"_s,
        u"CREATE INDEX IF NOT EXISTS "_s + kMatchTotals + u"_順 ON "_s + kMatchTotals
            + u" (試合ID, 選手ID, 試合日, Ｇ数, 上位計, 得点計, 最高点, ST計, ST最大, SP計, SP最大)"_s,
        u"CREATE INDEX IF NOT EXISTS "_s + kMatchTotals + u"_選手 ON "_s + kMatchTotals
            + u" (選手ID, 試合ID, Ｇ数, 優Ｐ計, 上位計, 得点計, ST計, SP計, SPF計)"_s,
        u"CREATE TRIGGER IF NOT EXISTS "_s + kMatchTotals + u"_追加 AFTER INSERT ON データ項目 BEGIN "_s
            + matchTotalsRedo(u"NEW"_s) + u"END"_s,
        u"CREATE TRIGGER IF NOT EXISTS "_s + kMatchTotals + u"_削除 AFTER DELETE ON データ項目 BEGIN "_s
            + matchTotalsRedo(u"OLD"_s) + u"END"_s,
        u"CREATE TRIGGER IF NOT EXISTS "_s + kMatchTotals
            + u"_変更 AFTER UPDATE OF 試合ID, 選手ID, 試合日, 上位, S10, ST, SP, 優Ｐ, SPF ON データ項目 "
              u"BEGIN "_s
            + matchTotalsRedo(u"OLD"_s) + matchTotalsRedo(u"NEW"_s) + u"END"_s,
    };
}

} // namespace

QStringList keptTableNames()
{
    return {kMatchTotals};
}

QStringList matchTotalsRefill()
{
    return {u"DELETE FROM "_s + kMatchTotals, matchTotalsInsert(QString())};
}

QStringList matchTotalsLayout3()
{
    QStringList s;
    const QStringList columns = kMatchTotalsColumns.split(u", "_s);
    for (const QString &c : columns.mid(columns.indexOf(u"優Ｐ計"_s)))
        s << u"ALTER TABLE "_s + kMatchTotals + u" ADD COLUMN "_s + c;
    return s;
}

QStringList replacedByLayout3()
{
    QStringList s;
    for (const QString &t : {u"追加"_s, u"削除"_s, u"変更"_s})
        s << u"DROP TRIGGER IF EXISTS "_s + kMatchTotals + u"_"_s + t;
    s << u"DROP INDEX IF EXISTS データ項目_試合"_s;
    return s;
}

QStringList replacedByLayout4()
{
    return {u"DROP INDEX IF EXISTS データ項目_選手"_s};
}

// SQLite's planner reads these rows of sqlite_stat1 (rows, then rows per
// distinct value of each leading run of columns) instead of its defaults.
// With them it reads the game rows' player index in player order for the
// season statistics over a range of matches, one group after another, where
// by default it searches the match index and sorts every game by player.
// The figures are fixed, those of a club with thirty seasons of history
// (ANALYZE on the generated large league), so every file, new or old, small
// or large, gets the same plans whatever it held when they were written.
// Only the game rows' indexes and the matches' index by season get figures:
// the other tables keep the defaults, and with them the plans (and the order
// of rows that sort equal) of every query that reads neither. The player index's row
// size (sz) is given above the match index's so that a whole pass over the
// game rows that needs their other columns (the scorebook) still goes
// through the match index, whose order is the order the games are stored in
// (night by night): through the player index each game's row is on another
// page, which reads about eight times as many pages.
// The matches' index by season and match number gets figures too (layout 5):
// with them the scorebook's list, ordered by season, match number and game,
// goes through the matches in that order and reads each match's games by
// game number from the game rows' (試合ID, ｹﾞｰﾑ) index, so its first rows come
// at once instead of after a sort of every game. Within a match and game the
// rows come in the order they were stored, as the sort gave them.
// The game rows' indexes by scratch score, handicapped score, strikes and
// spares get figures too (layout 6): with them the personal records' lists of
// everybody's games read those indexes in order and show their first rows at
// once, while a list of one player's games (its criterion on the player)
// still reads the player index and sorts the player's games. Their row size
// is given above the others', so that a whole pass over the game rows in no
// particular order never goes through them.
QStringList statisticsStatements()
{
    return {
        // Makes sqlite_stat1 when missing, without analysing any table.
        u"ANALYZE sqlite_schema"_s,
        u"DELETE FROM sqlite_stat1 WHERE tbl IN ('データ項目', '試合')"_s,
        u"INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES "
        u"('データ項目', 'データ項目_選手', '84678 662 4 3 3 1 1 1 1 1 sz=100'), "
        u"('データ項目', 'データ項目_試合', '84678 118 4 3 1 1 1 1 1 1 1'), "
        u"('データ項目', 'データ項目_試合ゲーム', '84678 118 30'), "
        u"('データ項目', 'データ項目_素点', '84678 404 sz=250'), "
        u"('データ項目', 'データ項目_競技点', '84678 437 sz=250'), "
        u"('データ項目', 'データ項目_ST', '84678 6514 14 sz=250'), "
        u"('データ項目', 'データ項目_SP', '84678 7698 14 sz=250'), "
        u"('試合', '試合_シーズン', '720 24 1')"_s,
        // The connection reads the statistics again.
        u"ANALYZE sqlite_schema"_s,
    };
}

QStringList tableStatements()
{
    QStringList s{
        u"CREATE TABLE 選手 (選手ID INTEGER PRIMARY KEY, 選手名 TEXT, 初参加 TEXT, 誕生日 TEXT, "
        u"アドレス TEXT, 本名 TEXT)"_s,
        u"CREATE TABLE シーズン (シーズンID INTEGER PRIMARY KEY AUTOINCREMENT, シーズン時期 TEXT, "
        u"シーズン名 TEXT)"_s,
        u"CREATE TABLE 会場 (会場ID INTEGER PRIMARY KEY AUTOINCREMENT, 会場名 TEXT)"_s,
        u"CREATE TABLE ハンデ (ID INTEGER PRIMARY KEY AUTOINCREMENT, 選手ID INTEGER DEFAULT 0, "
        u"シーズンID INTEGER DEFAULT 0, ハンデ INTEGER DEFAULT 0)"_s,
        u"CREATE TABLE 試合 (試合ID INTEGER PRIMARY KEY, シーズンID INTEGER DEFAULT 0, "
        u"試合 INTEGER DEFAULT 0, 試合日 DATE, １着ID INTEGER DEFAULT 0, S10 INTEGER DEFAULT 0, "
        u"競技点 INTEGER DEFAULT 0)"_s,
        // 入賞 is written blank-padded to four characters; the RTRIM collation
        // makes 入賞='１着' match the padded text.
        u"CREATE TABLE データ項目 ("_s + gameKeyColumns(u"ｹﾞｰﾑ"_s)
            + u", 優Ｐ INTEGER DEFAULT 0, 上位 INTEGER DEFAULT 0, S10 INTEGER DEFAULT 0, "
              u"ST INTEGER DEFAULT 0, SP INTEGER DEFAULT 0, SPF INTEGER DEFAULT 0, "
              u"ｽﾌﾟﾘｯﾄ INTEGER DEFAULT 0, 当日 INTEGER DEFAULT 0, 入賞 TEXT COLLATE RTRIM, "
              u"競技点 INTEGER DEFAULT 0, HCP INTEGER DEFAULT 0, 人数 INTEGER DEFAULT 0, "
              u"順位 INTEGER DEFAULT 0, 試合日 DATE, 会場ID INTEGER DEFAULT 0)"_s,
        markTable(),
        frameTable(),
    };
    s << u"CREATE INDEX IF NOT EXISTS ハンデ_シーズン選手 ON ハンデ (シーズンID, 選手ID)"_s
      << u"CREATE INDEX IF NOT EXISTS ハンデ_選手 ON ハンデ (選手ID)"_s
      << u"CREATE INDEX IF NOT EXISTS 試合_シーズン ON 試合 (シーズンID, 試合)"_s
      // Covering indexes: the per-player and per-match totals read only these;
      // the player one also the season statistics over a range of matches,
      // player after player.
      << u"CREATE INDEX IF NOT EXISTS データ項目_選手 ON データ項目 "
         u"(選手ID, 試合ID, 優Ｐ, 上位, S10, ST, SP, SPF, ｹﾞｰﾑ)"_s
      // Covers the season statistics' totals over a range of matches too.
      << u"CREATE INDEX IF NOT EXISTS データ項目_試合 ON データ項目 "
         u"(試合ID, 選手ID, 上位, S10, ST, SP, 試合日, 優Ｐ, SPF, ｹﾞｰﾑ)"_s
      // A match's games in game order (layout 5), for the scorebook's list.
      << u"CREATE INDEX IF NOT EXISTS データ項目_試合ゲーム ON データ項目 (試合ID, ｹﾞｰﾑ)"_s
      // The games in the orders of the personal records' lists of everybody
      // (layout 6): their first rows come without a sort of every game.
      // Descending, so that games of equal score come in stored order.
      << u"CREATE INDEX IF NOT EXISTS データ項目_素点 ON データ項目 (S10 DESC)"_s
      << u"CREATE INDEX IF NOT EXISTS データ項目_競技点 ON データ項目 (競技点 DESC)"_s
      << u"CREATE INDEX IF NOT EXISTS データ項目_ST ON データ項目 (ST DESC, 試合ID)"_s
      << u"CREATE INDEX IF NOT EXISTS データ項目_SP ON データ項目 (SP DESC, 試合ID)"_s
      << u"CREATE INDEX IF NOT EXISTS マーク_試合 ON マーク (試合ID, 選手ID)"_s
      << u"CREATE INDEX IF NOT EXISTS マーク_選手 ON マーク (選手ID)"_s
      << u"CREATE INDEX IF NOT EXISTS フレーム_試合 ON フレーム (試合ID, 選手ID)"_s
      << u"CREATE INDEX IF NOT EXISTS フレーム_選手 ON フレーム (選手ID)"_s;
    s << gameDeleteTriggers();
    s << matchTotalsStatements();
    return s;
}

} // namespace store::schema
