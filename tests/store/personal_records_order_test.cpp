// Layout 6: the game rows' indexes by scratch score, handicapped score,
// strikes and spares with their figures, so that the personal records' lists
// of every player's games read in their order instead of sorting every game
// first, while one player's lists keep the player index.

#include "store/database.h"
#include "store/recordset.h"
#include "support/builders.h"
#include "support/query_plan.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The personal records' join, as their screen writes it.
const QString kHead = u"SELECT DISTINCTROW データ項目.ID, データ項目.選手ID, 選手.選手名, データ項目.S10, マーク.M11 "
                      u"FROM 選手 RIGHT JOIN (マーク INNER JOIN データ項目 ON マーク.ID = データ項目.ID) ON "
                      u"選手.選手ID = データ項目.選手ID"_s;

struct Order
{
    const char16_t *tail;      // the list's order for everybody
    const char16_t *index;     // the index that gives it
    const char16_t *expected;  // the same order written for SQLite, equal rows in stored order
};
const Order kOrders[] = {
    { u" ORDER BY データ項目.S10 DESC;", u"データ項目_素点", u"d.S10 DESC, d.ID" },
    { u" ORDER BY データ項目.競技点 DESC;", u"データ項目_競技点", u"d.競技点 DESC, d.ID" },
    { u" ORDER BY データ項目.ST DESC,データ項目.試合ID;", u"データ項目_ST", u"d.ST DESC, d.試合ID, d.ID" },
    { u" ORDER BY データ項目.SP DESC,データ項目.試合ID;", u"データ項目_SP", u"d.SP DESC, d.試合ID, d.ID" },
};

// Three players, three matches, two games each; scores, strikes and spares
// repeat, so that equal rows show which way they were read.
void addLeague(store::Database &db)
{
    for (int p = 1; p <= 3; ++p)
        support::addPlayer(db, p, u"選手"_s + QString::number(p));
    support::addSeason(db, u"春"_s);
    for (int match : { 2, 1, 3 }) {
        support::MatchSpec m;
        m.matchId = match;
        support::addMatch(db, m);
        for (int player : { 3, 1, 2 })
            for (int game = 1; game <= 2; ++game) {
                support::GameSpec g;
                g.playerId = player;
                g.matchId = match;
                g.game = game;
                g.score = 150 + 10 * ((player + game + match) % 3);
                g.handicap = 5 * (player % 2);
                g.strikes = (player + match) % 4;
                g.spares = (game + match) % 3;
                support::addGame(db, g);
            }
    }
}

QList<qint64> ids(store::Database &db, const QString &jetSql)
{
    store::Recordset rs(db, store::JetSql(jetSql), store::RecordsetType::Snapshot);
    QList<qint64> out;
    for (; !rs.eof(); rs.moveNext())
        out << rs.value(u"ID"_s).toLongLong();
    return out;
}

QList<qint64> expectedIds(store::Database &db, const QString &order)
{
    QList<qint64> out;
    for (const QVariantList &r : db.select(u"SELECT d.ID FROM データ項目 d ORDER BY "_s + order))
        out << r.at(0).toLongLong();
    return out;
}

void expectLayout6(store::Database &db)
{
    EXPECT_EQ(db.schemaVersion(), store::Database::kSchemaVersion);
    for (const Order &o : kOrders) {
        const QString index = QString::fromUtf16(o.index);
        SCOPED_TRACE(index.toStdString());
        EXPECT_FALSE(db.select(u"PRAGMA index_info("_s + index + u")"_s).isEmpty());
        EXPECT_FALSE(db.scalar(u"SELECT stat FROM sqlite_stat1 WHERE idx = ?"_s, { index }).toString().isEmpty());
        // Everybody's list reads the index in order, without a sort.
        const QStringList all = support::queryPlan(db, store::JetSql(kHead + QString::fromUtf16(o.tail)));
        EXPECT_TRUE(all.join(u'\n').contains(u"USING INDEX "_s + index)) << all.join(u'\n').toStdString();
        EXPECT_FALSE(all.join(u'\n').contains(u"TEMP B-TREE FOR ORDER BY"_s)) << all.join(u'\n').toStdString();
        // One player's list reads the player index and sorts his games.
        const QString tail = QString::fromUtf16(o.tail);
        const QStringList one = support::queryPlan(db,
            store::JetSql(kHead + u" WHERE (((データ項目.選手ID)=2))"_s + tail.mid(tail.indexOf(u" ORDER"))));
        EXPECT_TRUE(one.join(u'\n').contains(u"データ項目_選手"_s)) << one.join(u'\n').toStdString();
    }
}

TEST(PersonalRecordsOrder, ANewFileListsEverybodysGamesThroughTheIndexesInTheirOrder)
{
    QTemporaryDir dir;
    store::Database db;
    db.create(dir.filePath(u"new.mdb"_s));
    addLeague(db);
    expectLayout6(db);
    for (const Order &o : kOrders) {
        const QString tail = QString::fromUtf16(o.tail);
        SCOPED_TRACE(tail.toStdString());
        EXPECT_EQ(ids(db, kHead + tail), expectedIds(db, QString::fromUtf16(o.expected)));
    }
}

TEST(PersonalRecordsOrder, AFileOfLayout5GetsTheIndexesAndFiguresWithItsRowsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"v5.mdb"_s);
    QList<QVariantList> games;
    {
        store::Database old;
        old.create(path);
        addLeague(old);
        for (const Order &o : kOrders) {
            old.exec(u"DROP INDEX "_s + QString::fromUtf16(o.index));
            old.exec(u"DELETE FROM sqlite_stat1 WHERE idx = ?"_s, { QString::fromUtf16(o.index) });
        }
        old.exec(u"ANALYZE sqlite_schema"_s); // the statistics read again
        old.exec(u"PRAGMA user_version = 5"_s);
        games = old.select(u"SELECT * FROM データ項目 ORDER BY ID"_s);
        // Layout 5 sorts every game for everybody's list.
        EXPECT_TRUE(support::queryPlan(old, store::JetSql(kHead + QString::fromUtf16(kOrders[0].tail)))
                        .join(u'\n')
                        .contains(u"TEMP B-TREE FOR ORDER BY"_s));
    }
    store::Database db;
    db.open(path);
    EXPECT_EQ(db.select(u"SELECT * FROM データ項目 ORDER BY ID"_s), games);
    expectLayout6(db);
}

} // namespace
