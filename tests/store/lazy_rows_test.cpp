// Rows read as they are needed: what a recordset shows while its statement
// still has rows left, and the store's writes around such a recordset.

#include "store/database.h"
#include "store/recordset.h"
#include "store/transaction.h"
#include "support/builders.h"
#include "support/temp_database.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using store::Recordset;
using store::RecordsetType;
using support::DatabaseTest;

namespace {

// A table t (n INTEGER, label TEXT) holding rows 1 … count.
class ManyRowsTest : public DatabaseTest
{
protected:
    // Every test below relies on this count: range(1, kRows) lists all rows, position kRows - 1 is
    // the last row, and position kRows is past the end.
    static constexpr int kRows = 500;

    void SetUp() override
    {
        db().exec(u"CREATE TABLE t (n INTEGER, label TEXT)"_s);
        store::Transaction t(db());
        // Row i gets label "行" followed by i, so n = 2 carries "行2", the label the tests later
        // expect to stay unchanged.
        for (int i = 1; i <= kRows; ++i)
            db().exec(u"INSERT INTO t VALUES (?, ?)"_s, {i, u"行"_s + QString::number(i)});
        // Without this commit, the transaction's end would roll the inserts back, as the
        // uncommitted block in CompactsRollsBackAndClosesWhileRowsAreLeft shows.
        t.commit();
    }

    // Starts with moveFirst, so it lists every row from the start whatever the recordset's current
    // position, and it leaves the recordset at eof.
    QList<int> numbers(Recordset &rs)
    {
        QList<int> out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(u"n"_s).toInt();
        return out;
    }

    // Both ends are included, so range(1, 3) gives 1, 2, 3; from > to gives an empty list.
    static QList<int> range(int from, int to)
    {
        QList<int> out;
        for (int i = from; i <= to; ++i)
            out << i;
        return out;
    }
};

} // namespace

// The recordset must keep the rows it opened on even though the store writes while its statement
// still has rows left; only requery sees the writes.
TEST_F(ManyRowsTest, KeepsTheRowsAsOpenedWhenTheStoreWritesWhileRowsAreLeft)
{
    Recordset rs(db(), store::JetSql(u"SELECT * FROM t"_s));
    ASSERT_EQ(rs.value(u"n"_s).toInt(), 1); // one row read, the rest waits

    db().exec(u"DELETE FROM t WHERE n > 250"_s);
    db().exec(u"INSERT INTO t VALUES (1000, 'new')"_s);
    db().execJet(store::JetSql(u"UPDATE t SET label = 'changed' WHERE n = 2"_s));

    EXPECT_EQ(numbers(rs), range(1, kRows));
    // Positions count from zero, so position 1 is the row with n = 2, whose label must not have
    // turned into 'changed'.
    rs.setAbsolutePosition(1);
    EXPECT_EQ(rs.value(u"label"_s).toString(), u"行2"_s);
    rs.requery();
    // requery sees the 250 rows the delete kept plus the one inserted row.
    EXPECT_EQ(rs.recordCount(), 251);
}

TEST_F(ManyRowsTest, InsertingGamesReadsTheRowsOfOpenRecordsetsFirst)
{
    support::addPlayer(db(), 1, u"山田"_s);
    // This recordset stays unread until its final count, which then sees both stored games.
    Recordset games(db(), store::JetSql(u"データ項目"_s), RecordsetType::Table);
    support::GameSpec g;
    g.playerId = 1;
    g.matchId = 1;
    g.game = 1;
    support::addGame(db(), g);
    Recordset rs(db(), store::JetSql(u"SELECT ID FROM データ項目"_s));
    // Reading the first row leaves the rest of the statement waiting, so the second addGame must
    // make this recordset read its remaining rows before writing; its count stays at the one game
    // that existed.
    ASSERT_FALSE(rs.eof());
    support::addGame(db(), g);
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(games.recordCount(), 2); // not opened before the games were stored
}

TEST_F(ManyRowsTest, MovesFindsAndBookmarksReadOnlyAsFarAsTheyMust)
{
    Recordset rs(db(), store::JetSql(u"t"_s), RecordsetType::Table);
    // A find on a fresh table recordset reads only up to the match: n = 40 sits at zero-based
    // position 39.
    rs.findFirst(u"n = 40"_s);
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.absolutePosition(), 39);
    const store::Bookmark at40 = rs.bookmark();

    // Moving 100 rows from position 39 lands on position 139, which is n = 140; findNext then
    // searches forward from there.
    rs.move(100);
    EXPECT_EQ(rs.value(u"n"_s).toInt(), 140);
    rs.findNext(u"label = '行141'"_s);
    EXPECT_EQ(rs.value(u"n"_s).toInt(), 141);
    rs.setBookmark(at40);
    EXPECT_EQ(rs.value(u"n"_s).toInt(), 40);
    // findPrevious searches backward from n = 40, so the first row matching n < 3 that it meets is
    // 2, not 1.
    rs.findPrevious(u"n < 3"_s);
    EXPECT_EQ(rs.value(u"n"_s).toInt(), 2);

    rs.setAbsolutePosition(kRows - 1);
    EXPECT_EQ(rs.value(u"n"_s).toInt(), kRows);
    // Position kRows is one past the last row, so it throws instead of going to eof.
    EXPECT_THROW(rs.setAbsolutePosition(kRows), store::Error);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.movePrevious();
    EXPECT_EQ(rs.value(u"n"_s).toInt(), kRows);

    Recordset other(db(), store::JetSql(u"t"_s), RecordsetType::Table);
    // The shifted bookmark names no row of `other`, so setting it throws.
    EXPECT_THROW(other.setBookmark(at40 + 1000), store::Error);
    // Moving past the end gives eof and position -1; moving back one row from there reaches the
    // last row.
    other.move(kRows + 5);
    EXPECT_TRUE(other.eof());
    EXPECT_EQ(other.absolutePosition(), -1);
    other.move(-1);
    EXPECT_EQ(other.value(u"n"_s).toInt(), kRows);

    Recordset last(db(), store::JetSql(u"t"_s), RecordsetType::Table);
    // findLast searches backward from the end, so it meets 9 first; recordCount still counts every
    // row.
    last.findLast(u"n < 10"_s);
    EXPECT_EQ(last.value(u"n"_s).toInt(), 9);
    EXPECT_EQ(last.recordCount(), kRows);
}

TEST_F(ManyRowsTest, EditsAndDeletesWhileRowsAreLeft)
{
    Recordset rs(db(), store::JetSql(u"t"_s), RecordsetType::Table);
    // move(2) from the first row reaches n = 3; after update, lastModified is the bookmark of that
    // edited row.
    rs.move(2);
    rs.edit();
    rs.setValue(u"label"_s, u"三"_s);
    rs.update();
    EXPECT_EQ(rs.value(u"label"_s).toString(), u"三"_s);
    EXPECT_EQ(rs.lastModified(), rs.bookmark());

    // After the delete, moveNext reaches n = 4, and the count drops to 499.
    rs.deleteRecord();
    rs.moveNext();
    EXPECT_EQ(rs.value(u"n"_s).toInt(), 4);
    EXPECT_EQ(rs.recordCount(), kRows - 1);

    rs.addNew();
    rs.setValue(u"n"_s, 9999);
    rs.update();
    rs.setBookmark(rs.lastModified());
    // With 499 rows left at positions 0 to 498, the added row takes position 499.
    EXPECT_EQ(rs.absolutePosition(), kRows - 1); // the added row comes last
    rs.moveLast();
    EXPECT_EQ(rs.value(u"n"_s).toInt(), 9999);
    // Row n = 3 is deleted, so the scalar yields a null value and converts to an empty string.
    EXPECT_EQ(db().scalar(u"SELECT label FROM t WHERE n = 3"_s).toString(), QString());
}

TEST_F(ManyRowsTest, AddingBeforeTheRowsAreReadFindsTheAddedRowLater)
{
    Recordset rs(db(), store::JetSql(u"t"_s), RecordsetType::Table);
    rs.addNew();
    rs.setValue(u"n"_s, 777);
    rs.update();
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.value(u"n"_s).toInt(), 777);
    // The add happens before any row is read, yet the 500 stored rows still come first and the
    // added row is at position 500.
    EXPECT_EQ(rs.absolutePosition(), kRows);
}

TEST_F(ManyRowsTest, CompactsRollsBackAndClosesWhileRowsAreLeft)
{
    Recordset rs(db(), store::JetSql(u"t"_s), RecordsetType::Table);
    ASSERT_FALSE(rs.eof());
    // The compaction runs while rs still has rows left; rs must still count all 500 afterwards.
    db().compactInto(temp().filePath(u"copy.mdb"_s));
    EXPECT_EQ(rs.recordCount(), kRows);

    Recordset second(db(), store::JetSql(u"SELECT n FROM t ORDER BY n DESC"_s));
    ASSERT_EQ(second.value(0).toInt(), kRows);
    {
        // Without a commit, leaving this block rolls the delete back; `second` must still read all
        // 500 rows.
        store::Transaction t(db());
        db().exec(u"DELETE FROM t"_s);
    } // rolled back
    EXPECT_EQ(numbers(second).size(), kRows);

    Recordset third(db(), store::JetSql(u"t"_s), RecordsetType::Table);
    ASSERT_FALSE(third.eof());
    db().close(); // the statement goes with the connection; the row read stays
    // The first row was read before close, so its value survives; there is no statement left to
    // read more, so moveNext reaches eof.
    EXPECT_EQ(third.value(u"n"_s).toInt(), 1);
    third.moveNext();
    EXPECT_TRUE(third.eof());
}

// Values come back from the packed rows as the statement gave them.
TEST_F(DatabaseTest, ValuesOfEveryKindSurviveBeingKeptForLater)
{
    // Column x has no declared type, so it keeps whatever the statement read.
    db().exec(u"CREATE TABLE v (k INTEGER, i INTEGER, r REAL, s TEXT, d DATE, b BLOB, x)"_s);
    struct Case
    {
        QVariant i, r, s, d, b, x;
    };
    const QDate day(2024, 4, 1);
    // The rows cover zeros, empty values, negatives, both qint64 limits, 1e300, NaN, long and
    // quoted texts, and an all-null row.
    const Case cases[] = {
        {0, 0.0, u""_s, day, QByteArray("\0\1", 2), QVariant()},
        {-1, -2.5, u"全　員"_s, QVariant(), QByteArray(), 42},
        {std::numeric_limits<qint64>::min(), 1e300, u"O'Neil"_s, QDate(1999, 12, 31),
         QByteArray(300, 'z'), u"2024-04-01"_s},
        {std::numeric_limits<qint64>::max(), std::nan(""), QString(200, u'ス'), QVariant(),
         QVariant(), 0.5},
        {127, 128.0, u"Ｘ"_s, QVariant(), QVariant(), u"text"_s},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        // Texts that look like dates but are none, and short texts read
        // again in another row (of 7 bytes, the longest shared, and of 8).
        {1, 1.0, u"Ｘ"_s, u"2024-02-30"_s, QVariant(), u"2024-4-01"_s},
        {2, 2.0, u"1234567"_s, u"1999-12-31x"_s, QVariant(), u"12345678"_s},
        {3, 3.0, u"12345678"_s, QVariant(), QVariant(), u"1234567"_s},
    };
    // k numbers the rows 0 to 8 in insertion order, matching the rowid order of `direct`.
    int k = 0;
    for (const Case &c : cases)
        db().exec(u"INSERT INTO v VALUES (?, ?, ?, ?, ?, ?, ?)"_s, {k++, c.i, c.r, c.s, c.d, c.b, c.x});

    Recordset rs(db(), store::JetSql(u"v"_s), RecordsetType::Table);
    // The direct select gives each value as the statement returns it; it is the expectation for
    // column x.
    const QList<QVariantList> direct = db().select(u"SELECT * FROM v ORDER BY rowid"_s);
    ASSERT_EQ(rs.recordCount(), int(std::size(cases)));
    rs.moveFirst();
    for (int row = 0; row < int(std::size(cases)); ++row, rs.moveNext()) {
        SCOPED_TRACE(row);
        const Case &c = cases[row];
        // Integers come back as qint64, so 127 is compared as a long long.
        EXPECT_EQ(rs.value(u"i"_s), c.i.isNull() ? QVariant() : QVariant(c.i.toLongLong()));
        if (c.r.isValid() && std::isnan(c.r.toDouble()))
            EXPECT_FALSE(rs.value(u"r"_s).isValid()); // SQLite stores NaN as Null
        else
            EXPECT_EQ(rs.value(u"r"_s), c.r.isNull() ? QVariant() : QVariant(c.r.toDouble()));
        EXPECT_EQ(rs.value(u"s"_s), c.s);
        EXPECT_EQ(rs.value(u"d"_s), c.d);
        EXPECT_EQ(rs.value(u"b"_s).toByteArray(), c.b.toByteArray());
        // A column without a type keeps what the statement read, an ISO
        // date text read as a date.
        const QVariant x = rs.value(u"x"_s);
        // Only row 2 holds a valid ISO date in x; row 6's "2024-4-01" lacks the zero padding and
        // stays as `direct` gives it.
        if (row == 2)
            EXPECT_EQ(x, QVariant(day));
        else
            EXPECT_EQ(x, direct.at(row).at(6));
    }
}

TEST_F(DatabaseTest, StoredGamesFollowAChangedTableLayout)
{
    support::addPlayer(db(), 1, u"山田"_s);
    support::GameSpec g;
    g.playerId = 1;
    g.matchId = 1;
    g.game = 1;
    support::addGame(db(), g);
    // メモ is not yet a column of データ項目, so the insert throws.
    EXPECT_THROW(db().insertGame({{u"選手ID"_s, 1}, {u"メモ"_s, u"x"_s}}, {}, {}), store::Error);

    // A column added after INSERTs were prepared can be written next time.
    db().exec(u"ALTER TABLE データ項目 ADD COLUMN メモ TEXT"_s);
    // The second and third maps go to マーク and フレーム under the returned ID; their keys match the
    // columns regardless of case (s1 reads back as S1, FLMS11 as Flms11), and both rows get the
    // game number 2.
    const qint64 id = db().insertGame({{u"選手ID"_s, 1}, {u"試合ID"_s, 1}, {u"ｹﾞｰﾑ"_s, 2},
                                       {u"メモ"_s, u"x"_s}, {u"S10"_s, 150}},
                                      {{u"s1"_s, 9}}, {{u"FLMS11"_s, 9}});
    EXPECT_EQ(db().select(u"SELECT 選手ID, ｹﾞｰﾑ, メモ, S10 FROM データ項目 WHERE ID = ?"_s, {id}),
              (QList<QVariantList>{{1, 2, u"x"_s, 150}}));
    EXPECT_EQ(db().select(u"SELECT 選手ID, 試合ID, ｹﾞｰﾑ, S1 FROM マーク WHERE ID = ?"_s, {id}),
              (QList<QVariantList>{{1, 1, 2, 9}}));
    EXPECT_EQ(db().select(u"SELECT ゲーム, Flms11 FROM フレーム WHERE ID = ?"_s, {id}),
              (QList<QVariantList>{{2, 9}}));
}

// Recordsets opened again on the same text read it as the database now is:
// with the columns a table gained, and from the file the connection opened.
TEST_F(DatabaseTest, ARecordsetOpenedAgainFollowsTheSchemaAndTheFile)
{
    db().exec(u"CREATE TABLE w (a INTEGER)"_s);
    db().exec(u"INSERT INTO w VALUES (1)"_s);
    const QString text = u"SELECT * FROM w"_s;
    {
        // The block destroys this recordset before the ALTER TABLE.
        Recordset rs(db(), store::JetSql(text));
        EXPECT_EQ(rs.fieldNames(), QStringList{u"a"_s});
        EXPECT_EQ(rs.value(0).toInt(), 1);
    }
    db().exec(u"ALTER TABLE w ADD COLUMN b TEXT"_s);
    db().exec(u"UPDATE w SET b = 'x'"_s);
    {
        Recordset rs(db(), store::JetSql(text));
        EXPECT_EQ(rs.fieldNames(), (QStringList{u"a"_s, u"b"_s}));
        EXPECT_EQ(rs.value(u"b"_s).toString(), u"x"_s);
        rs.setFilter(u"a = 1"_s);
        // openRecordset applies the filter set on rs, and one row has a = 1.
        EXPECT_EQ(rs.openRecordset()->recordCount(), 1);
    }
    // A name the file did not know when the text was first rewritten.
    const QString wide = u"SELECT * FROM ｗｘ"_s;
    // The failed open keeps no rewrite of the text; once wx exists, the same text is rewritten to
    // "wx" and opens.
    EXPECT_THROW(Recordset(db(), store::JetSql(wide)), store::Error);
    EXPECT_FALSE(db().hasTable(u"ｗｘ"_s));
    db().exec(u"CREATE TABLE wx (n INTEGER)"_s);
    EXPECT_TRUE(db().hasTable(u"ｗｘ"_s));
    EXPECT_EQ(db().storedName(u"WX"_s), u"wx"_s);
    EXPECT_EQ(Recordset(db(), store::JetSql(u"ｗｘ"_s)).fieldNames(), QStringList { u"n"_s });
    EXPECT_EQ(db().rewrite(store::JetSql(wide)), u"SELECT * FROM \"wx\""_s);
    EXPECT_EQ(Recordset(db(), store::JetSql(wide)).fieldNames(), QStringList { u"n"_s });

    // A text that writes is still refused when a reading one was kept before.
    EXPECT_THROW(Recordset(db(), store::JetSql(u"DELETE FROM w"_s)), store::Error);
    // The refused DELETE removed nothing.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM w"_s).toInt(), 1);

    const QString other = temp().filePath(u"other.mdb"_s);
    {
        // The block closes `second`, so its file is complete before db opens it.
        store::Database second;
        second.create(other);
        second.exec(u"CREATE TABLE w (a INTEGER, c INTEGER)"_s);
        second.exec(u"INSERT INTO w VALUES (7, 8), (9, 10)"_s);
    }
    db().close();
    db().open(other);
    // The same text now reads the other file's w: its columns a and c, its two rows, and c = 8 in
    // the first row.
    Recordset rs(db(), store::JetSql(text));
    EXPECT_EQ(rs.fieldNames(), (QStringList{u"a"_s, u"c"_s}));
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(u"c"_s).toInt(), 8);
}
