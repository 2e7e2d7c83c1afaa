// Layout 5: the game rows' index by match and game with the figures of the
// matches' index, so that a list of games in season, match and game order
// goes through the matches in order instead of sorting every game first.

#include "store/database.h"
#include "store/recordset.h"
#include "support/builders.h"
#include "support/query_plan.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The scorebook's join and order, as its screen writes it.
const QString kList =
    u"SELECT データ項目.ID FROM シーズン RIGHT JOIN (マーク INNER JOIN (選手 INNER JOIN (試合 INNER JOIN "
    u"(会場 RIGHT JOIN データ項目 ON 会場.会場ID = データ項目.会場ID) ON 試合.試合ID = データ項目.試合ID) ON "
    u"選手.選手ID = データ項目.選手ID) ON マーク.ID = データ項目.ID) ON シーズン.シーズンID = 試合.シーズンID "
    u"ORDER BY 試合.シーズンID, 試合.試合, データ項目.ｹﾞｰﾑ"_s;

// Two seasons; the matches stored out of their order in the season, and in
// each match the players stored in another order than their IDs, so that
// the list's order of equal rows shows which way they were read.
void addLeague(store::Database &db)
{
    for (int p = 1; p <= 3; ++p)
        support::addPlayer(db, p, u"選手"_s + QString::number(p));
    support::addSeason(db, u"春"_s);
    support::addSeason(db, u"夏"_s);
    const int matches[][3] = { { 1, 2, 2 }, { 2, 1, 1 }, { 3, 1, 2 }, { 4, 2, 1 } }; // ID, season, number
    for (const auto &m : matches) {
        support::MatchSpec spec;
        spec.matchId = m[0];
        spec.seasonId = m[1];
        spec.number = m[2];
        support::addMatch(db, spec);
        for (int game = 2; game >= 1; --game)
            for (int player : { 3, 1, 2 }) {
                support::GameSpec g;
                g.playerId = player;
                g.matchId = m[0];
                g.game = game;
                support::addGame(db, g);
            }
    }
}

QList<qint64> ids(store::Database &db, const QString &sql)
{
    QList<qint64> out;
    for (const QVariantList &r : db.select(sql))
        out << r.at(0).toLongLong();
    return out;
}

TEST(ScorebookOrder, TheListGoesThroughTheMatchesInOrderAndKeepsTheStoredOrderOfEqualRows)
{
    QTemporaryDir dir;
    store::Database db;
    db.create(dir.filePath(u"new.mdb"_s));
    addLeague(db);
    const QStringList plan = support::queryPlan(db, store::JetSql(kList));
    EXPECT_EQ(plan.value(0), u"SCAN 試合 USING COVERING INDEX 試合_シーズン"_s) << plan.join(u'\n').toStdString();
    EXPECT_TRUE(plan.contains(u"SEARCH データ項目 USING INDEX データ項目_試合ゲーム (試合ID=?)"_s))
        << plan.join(u'\n').toStdString();
    EXPECT_FALSE(plan.contains(u"USE TEMP B-TREE FOR ORDER BY"_s)) << plan.join(u'\n').toStdString();

    // Season, match number, game; equal rows in the order they were stored.
    const QList<qint64> expected = ids(db, u"SELECT d.ID FROM データ項目 d JOIN 試合 m ON m.試合ID = d.試合ID "
                                           u"ORDER BY m.シーズンID, m.試合, d.ｹﾞｰﾑ, d.ID"_s);
    ASSERT_EQ(expected.size(), 24);
    store::Recordset rs(db, store::JetSql(kList), store::RecordsetType::Snapshot);
    QList<qint64> listed;
    for (; !rs.eof(); rs.moveNext())
        listed << rs.value(0).toLongLong();
    EXPECT_EQ(listed, expected);
}

TEST(ScorebookOrder, AFileOfLayout4GetsTheIndexAndFiguresWithItsRowsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"v4.mdb"_s);
    QList<QVariantList> games;
    {
        store::Database old;
        old.create(path);
        addLeague(old);
        old.exec(u"DROP INDEX データ項目_試合ゲーム"_s);
        old.exec(u"DELETE FROM sqlite_stat1 WHERE tbl = '試合' OR idx = 'データ項目_試合ゲーム'"_s);
        old.exec(u"ANALYZE sqlite_schema"_s); // the statistics read again
        old.exec(u"PRAGMA user_version = 4"_s);
        games = old.select(u"SELECT * FROM データ項目 ORDER BY ID"_s);
    }
    store::Database db;
    db.open(path);
    EXPECT_EQ(db.schemaVersion(), store::Database::kSchemaVersion);
    EXPECT_EQ(db.select(u"SELECT * FROM データ項目 ORDER BY ID"_s), games);
    EXPECT_EQ(db.select(u"PRAGMA index_info(データ項目_試合ゲーム)"_s).size(), 2);
    EXPECT_EQ(db.scalar(u"SELECT stat FROM sqlite_stat1 WHERE idx = '試合_シーズン'"_s).toString(), u"720 24 1"_s);
    EXPECT_EQ(support::queryPlan(db, store::JetSql(kList)).value(0),
        u"SCAN 試合 USING COVERING INDEX 試合_シーズン"_s);
}

} // namespace
