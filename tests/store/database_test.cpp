/*
 * Tests store::Database on a new file and on a small league: the tables, fields and saved queries
 * that create makes, name lookup across case and width, errors, nested transactions, the three
 * rows of a game kept together by triggers, and integrity check and compaction. DatabaseTest and
 * LeagueTest give db() as an open database and temp() for its path and for files beside it.
 * Several tests close db() and open the same path with another Database, so what they check comes
 * from the file rather than from the connection.
 */
#include "store/database.h"
#include "store/schema.h"
#include "support/builders.h"
#include "support/league_fixture.h"
#include "support/temp_database.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using support::DatabaseTest;
using support::LeagueTest;

namespace {

// Turns u"" literals, which are const char16_t pointers, into a QStringList for comparing with
// names the store returns.
QStringList strings(std::initializer_list<const char16_t *> list)
{
    QStringList out;
    for (const char16_t *s : list)
        out << QString::fromUtf16(s);
    return out;
}

} // namespace

TEST_F(DatabaseTest, CreatesTheEightTablesWithFieldsInStoredOrder)
{
    // Eight tables, listed in stored order.
    EXPECT_EQ(db().tableNames(), strings({u"選手", u"シーズン", u"会場", u"ハンデ", u"試合", u"データ項目",
                                          u"マーク", u"フレーム"}));
    EXPECT_EQ(db().columnNames(u"選手"_s),
              strings({u"選手ID", u"選手名", u"初参加", u"誕生日", u"アドレス", u"本名"}));
    EXPECT_EQ(db().columnNames(u"シーズン"_s), strings({u"シーズンID", u"シーズン時期", u"シーズン名"}));
    EXPECT_EQ(db().columnNames(u"会場"_s), strings({u"会場ID", u"会場名"}));
    EXPECT_EQ(db().columnNames(u"ハンデ"_s), strings({u"ID", u"選手ID", u"シーズンID", u"ハンデ"}));
    EXPECT_EQ(db().columnNames(u"試合"_s),
              strings({u"試合ID", u"シーズンID", u"試合", u"試合日", u"１着ID", u"S10", u"競技点"}));
    EXPECT_EQ(db().columnNames(u"データ項目"_s),
              strings({u"ID", u"選手ID", u"試合ID", u"ｹﾞｰﾑ", u"優Ｐ", u"上位", u"S10", u"ST", u"SP",
                       u"SPF", u"ｽﾌﾟﾘｯﾄ", u"当日", u"入賞", u"競技点", u"HCP", u"人数", u"順位",
                       u"試合日", u"会場ID"}));
    const QStringList marks = db().columnNames(u"マーク"_s);
    // 4 leading fields, 10 fields S1 to S10 and 21 mark fields: S10 is at 4 + 9 = 13, the marks
    // start at 14 and the last three are at 32 to 34.
    ASSERT_EQ(marks.size(), 4 + 10 + 21);
    EXPECT_EQ(marks.mid(0, 5), strings({u"ID", u"選手ID", u"試合ID", u"ｹﾞｰﾑ", u"S1"}));
    EXPECT_EQ(marks.at(13), u"S10"_s);
    EXPECT_EQ(marks.mid(14, 3), strings({u"M11", u"M12", u"M21"}));
    EXPECT_EQ(marks.mid(32), strings({u"M01", u"M02", u"M03"}));
    const QStringList frames = db().columnNames(u"フレーム"_s);
    // 46 = 4 leading fields + 21 Flms fields + 21 pin fields: Flms11 is at 4, Flms03 at 24, pin11
    // at 25, pin03 at 45; from pin12 at 26 each frame adds two, so pin42 is at 32.
    ASSERT_EQ(frames.size(), 46);
    EXPECT_EQ(frames.at(3), u"ゲーム"_s);
    EXPECT_EQ(frames.at(4), u"Flms11"_s);
    EXPECT_EQ(frames.at(24), u"Flms03"_s);
    EXPECT_EQ(frames.at(25), u"pin11"_s);
    EXPECT_EQ(frames.at(26 + 2 * 3), u"pin42"_s);
    EXPECT_EQ(frames.at(45), u"pin03"_s);
    EXPECT_EQ(db().schemaVersion(), store::Database::kSchemaVersion);
}

TEST_F(DatabaseTest, CreatesEverySavedQuery)
{
    // Each saved query must exist in the file as a view.
    for (const QString &name : strings({u"通算成績", u"シーズン成績２", u"選手別成績２", u"選手別通算成績２",
                                        u"全選手成績２", u"全選手通算成績２", u"多シーズン成績の元",
                                        u"スコアブック", u"＿各試合のデータ項目統計", u"シーズン降順",
                                        u"選手名とHDCP", u"他データ読み込み用ダイナ"}))
        EXPECT_TRUE(db().hasView(name)) << name.toStdString();
}

TEST_F(DatabaseTest, HoldsTheAllPlayersRow)
{
    // A new file holds exactly one player row, id 0, named as the all-players entry.
    const auto rows = db().select(u"SELECT 選手ID, 選手名 FROM 選手"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).at(0).toInt(), 0);
    EXPECT_EQ(rows.at(0).at(1).toString(), u"全　員"_s);
}

TEST_F(DatabaseTest, FindsTablesWithoutRegardToCaseOrWidth)
{
    EXPECT_TRUE(db().hasTable(u"フレーム"_s));
    // The half-width katakana spelling finds the full-width stored table.
    EXPECT_TRUE(db().hasTable(u"ﾌﾚｰﾑ"_s));
    // hasTable looks at tables only, while storedName also resolves views, giving the stored
    // full-width spelling.
    EXPECT_FALSE(db().hasTable(u"スコアブック"_s)); // a view, not a table
    EXPECT_FALSE(db().hasTable(u"ない"_s));
    EXPECT_EQ(db().storedName(u"ｽｺｱﾌﾞｯｸ"_s), u"スコアブック"_s);
}

// The per-match totals are a table the triggers keep: found by name, but not
// listed with the tables that hold data.
TEST_F(DatabaseTest, KeptTablesAreFoundButNotListed)
{
    // The kept tables are exactly the per-match totals, which the triggers fill.
    EXPECT_EQ(store::schema::keptTableNames(), strings({u"＿試合別選手集計"}));
    EXPECT_TRUE(db().hasTable(u"＿試合別選手集計"_s));
    EXPECT_EQ(db().storedName(u"＿試合別選手集計"_s), u"＿試合別選手集計"_s);
    EXPECT_FALSE(db().tableNames().contains(u"＿試合別選手集計"_s));
    // A table someone added to the file is data of his and is listed.
    db().exec(u"CREATE TABLE メモ (本文 TEXT)"_s);
    // A table made by hand is added after the schema's own tables.
    EXPECT_EQ(db().tableNames().last(), u"メモ"_s);
}

// Copying the rows of every listed table into a new database gives the same
// figures: the copy's triggers work the per-match totals out once, where
// copying the totals too would count every game twice.
TEST_F(LeagueTest, ACopyOfTheListedTablesGivesTheSameFigures)
{
    support::TempDatabase copy;
    store::Database &to = copy.db();
    // The source file's path is bound as a parameter of ATTACH.
    to.exec(u"ATTACH DATABASE ? AS src"_s, {temp().path()});
    {
        // One transaction around all copies; the triggers of the copy run for each inserted row.
        store::Transaction t(to);
        // The new file has its all-players row already: replaced by the copied one.
        for (const QString &table : db().tableNames())
            to.exec(u"INSERT OR REPLACE INTO main.\""_s + table + u"\" SELECT * FROM src.\""_s + table
                    + u"\""_s);
        t.commit();
    }
    // The source is detached after the commit, so the comparisons below read only the copy's own
    // tables.
    to.exec(u"DETACH DATABASE src"_s);
    for (const QString &query : strings({u"SELECT * FROM ＿各試合のデータ項目統計", u"SELECT * FROM 通算成績",
                                         u"SELECT * FROM スコアブック", u"SELECT * FROM ＿試合別選手集計"}))
        EXPECT_EQ(to.select(query), db().select(query)) << query.toStdString();
    // Requiring 6 rows makes sure the comparison above was not between two empty totals tables.
    EXPECT_EQ(to.scalar(u"SELECT count(*) FROM ＿試合別選手集計"_s).toInt(), 6);
}

TEST_F(DatabaseTest, ReopensAFileItCreated)
{
    support::addPlayer(db(), 7, u"山田"_s);
    const QString path = temp().path();
    // db() is closed first, so the second Database opens the file on its own.
    db().close();
    store::Database again;
    again.open(path);
    EXPECT_EQ(again.scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = ?"_s, {7}).toString(), u"山田"_s);
}

TEST(DatabaseOpen, RefusesFilesThatAreNotDatabases)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Pinora.mdb"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are no SQLite file; open passes SQLite's "not a database" text on in the
    // Error's message.
    f.write(QByteArray(4096, 'x'));
    f.close();
    store::Database db;
    try {
        db.open(path);
        FAIL() << "opened a file that is not a database";
    } catch (const store::Error &e) {
        EXPECT_TRUE(e.message().contains(u"not a database"_s)) << e.describe().toStdString();
    }
    // A failed open leaves the Database closed.
    EXPECT_FALSE(db.isOpen());
    // A missing path throws, and open does not create the file.
    EXPECT_THROW(db.open(dir.filePath(u"missing.mdb"_s)), store::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"missing.mdb"_s)));
}

TEST(DatabaseOpen, LeavesAForeignDatabaseWithoutOurTablesAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"other.db"_s);
    {
        store::Database other;
        other.create(path);
        other.exec(u"DROP TABLE フレーム"_s);
        // Without the frame table and at version 0, open leaves the file as it is: no upgrade and
        // the version stays 0.
        other.exec(u"PRAGMA user_version = 0"_s);
    }
    store::Database db;
    db.open(path);
    EXPECT_FALSE(db.hasTable(u"フレーム"_s));
    EXPECT_EQ(db.schemaVersion(), 0);
}

TEST(DatabaseOpen, UpgradeStepMakesMissingQueriesOfAnOlderFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.mdb"_s);
    {
        store::Database old;
        old.create(path);
        // With the view and the trigger dropped and version 0, open runs the upgrade step, which
        // makes both again.
        old.exec(u"DROP VIEW スコアブック"_s);
        old.exec(u"DROP TRIGGER データ項目_削除"_s);
        old.exec(u"PRAGMA user_version = 0"_s);
    }
    store::Database db;
    db.open(path);
    EXPECT_TRUE(db.hasView(u"スコアブック"_s));
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM sqlite_master WHERE name = 'データ項目_削除'"_s).toInt(), 1);
    EXPECT_EQ(db.schemaVersion(), store::Database::kSchemaVersion);
}

TEST_F(DatabaseTest, ErrorCarriesTheSqlItsValuesAndSqliteMessage)
{
    try {
        // Id 0 is taken by the all-players row, so this insert breaks the key.
        db().exec(u"INSERT INTO 選手 (選手ID, 選手名) VALUES (?, ?)"_s, {0, u"重複"_s});
        FAIL() << "duplicate key accepted";
    } catch (const store::Error &e) {
        EXPECT_EQ(e.sql(), u"INSERT INTO 選手 (選手ID, 選手名) VALUES (?, ?)"_s);
        // Both bound values travel with the Error, and describe shows the text value in
        // apostrophes.
        EXPECT_EQ(e.values().size(), 2);
        EXPECT_TRUE(e.message().contains(u"UNIQUE"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.describe().contains(u"'重複'"_s));
    }
    EXPECT_THROW(db().exec(u"SELECT * FROM ないテーブル"_s), store::Error);
    // A placeholder with no value to bind also throws.
    EXPECT_THROW(db().exec(u"SELECT ?"_s, {}), store::Error);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    {
        store::Transaction t(db());
        // Left without commit, the Transaction's end rolls back, so only the id-0 row remains.
        support::addPlayer(db(), 1, u"消える"_s);
    }
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM 選手"_s).toInt(), 1);
    {
        store::Transaction t(db());
        support::addPlayer(db(), 2, u"残る"_s);
        {
            // The inner Transaction ends without commit: row 3 is gone while the outer commit
            // keeps row 2, giving "0,2".
            store::Transaction inner(db());
            support::addPlayer(db(), 3, u"内側"_s);
        }
        t.commit();
    }
    EXPECT_EQ(db().scalar(u"SELECT group_concat(選手ID) FROM 選手"_s).toString(), u"0,2"_s);
    // No transaction stays open after the scopes.
    EXPECT_FALSE(db().inTransaction());
    try {
        store::Transaction t(db());
        support::addPlayer(db(), 4, u"例外"_s);
        // The second insert of id 4 throws, so commit is never reached and the unwinding
        // Transaction drops the first id-4 row too.
        support::addPlayer(db(), 4, u"例外"_s);
        t.commit();
    } catch (const store::Error &) {
    }
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM 選手 WHERE 選手ID = 4"_s).toInt(), 0);
}

TEST_F(DatabaseTest, DeletingAGameRemovesItsThreeRowsAndIdsStayShared)
{
    support::GameSpec g;
    g.score = 150;
    const qint64 first = support::addGame(db(), g);
    g.game = 2;
    const qint64 second = support::addGame(db(), g);
    // Game ids follow one another: the second game's id is the first's plus one.
    EXPECT_EQ(second, first + 1);

    const auto countOf = [&](qint64 id) {
        // Counts are weighted 100, 10 and 1, so 111 means one row in each of データ項目, マーク and フレーム,
        // and 0 means none.
        return db().scalar(u"SELECT (SELECT count(*) FROM データ項目 WHERE ID = ?1) * 100"
                           u" + (SELECT count(*) FROM マーク WHERE ID = ?1) * 10"
                           u" + (SELECT count(*) FROM フレーム WHERE ID = ?1)"_s,
                           {id})
            .toInt();
    };
    EXPECT_EQ(countOf(second), 111);
    db().deleteGame(second);
    EXPECT_EQ(countOf(second), 0);
    EXPECT_EQ(countOf(first), 111);

    // A delete on any one of the three tables takes the other two rows along.
    db().exec(u"DELETE FROM フレーム WHERE ID = ?"_s, {first});
    EXPECT_EQ(countOf(first), 0);

    g.game = 3;
    const qint64 third = support::addGame(db(), g);
    // The new game's id is above the deleted second one, and its three rows share it and carry
    // game number 3.
    EXPECT_GT(third, second);
    EXPECT_EQ(countOf(third), 111);
    EXPECT_EQ(db().scalar(u"SELECT ｹﾞｰﾑ FROM マーク WHERE ID = ?"_s, {third}).toInt(), 3);
    EXPECT_EQ(db().scalar(u"SELECT ゲーム FROM フレーム WHERE ID = ?"_s, {third}).toInt(), 3);
}

TEST_F(DatabaseTest, PaddedPlacingMatchesItsTrimmedText)
{
    support::GameSpec g;
    g.placing = u"１着  "_s;
    support::addGame(db(), g);
    // The game was given a placing padded with two spaces, yet plain equality with the trimmed
    // text finds it.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM データ項目 WHERE 入賞 = '１着'"_s).toInt(), 1);
}

TEST_F(DatabaseTest, ChecksIntegrityAndCompactsIntoANewFile)
{
    support::addPlayer(db(), 5, u"鈴木"_s);
    // A sound file's integrity check is the single line "ok".
    EXPECT_EQ(db().integrityCheck(), QStringList{u"ok"_s});
    const QString target = temp().filePath(u"PINORANEW.MDB"_s);
    // compactInto writes a new file, which must hold both the data and the saved queries.
    db().compactInto(target);
    store::Database copy;
    copy.open(target);
    EXPECT_EQ(copy.scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 5"_s).toString(), u"鈴木"_s);
    EXPECT_TRUE(copy.hasView(u"スコアブック"_s));
    EXPECT_THROW(db().compactInto(target), store::Error); // never overwrites
}

TEST_F(DatabaseTest, CompactsAFileAndLeavesNothingWhenTheSourceIsDamaged)
{
    support::addPlayer(db(), 5, u"鈴木"_s);
    const QString source = temp().path();
    db().close();
    const QString target = temp().filePath(u"PINORANEW.MDB"_s);
    // compactFile works from the path of a closed file; the copy has 2 players, the all-players
    // row and 鈴木.
    store::Database::compactFile(source, target);
    store::Database copy;
    copy.open(target);
    EXPECT_EQ(copy.scalar(u"SELECT count(*) FROM 選手"_s).toInt(), 2);
    copy.close();

    // Overwrite pages in the middle of the file: the check finds the damage.
    const QString damaged = temp().filePath(u"damaged.mdb"_s);
    ASSERT_TRUE(QFile::copy(source, damaged));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The file must be larger than 8192 bytes so the write below keeps its first and last 4096
        // bytes.
        ASSERT_GT(f.size(), 8192);
        f.seek(4096);
        // Writes size - 8192 fill bytes from offset 4096; a 20480-byte file, for example, is
        // overwritten from 4096 to 16383.
        f.write(QByteArray(int(f.size()) - 8192, '\x5a'));
    }
    const QString target2 = temp().filePath(u"PINORANEW2.MDB"_s);
    // A damaged source throws and leaves no target file.
    EXPECT_THROW(store::Database::compactFile(damaged, target2), store::Error);
    EXPECT_FALSE(QFile::exists(target2));
    // A missing source also throws.
    EXPECT_THROW(store::Database::compactFile(temp().filePath(u"none.mdb"_s), target2), store::Error);
}

TEST(QuoteText, DoublesApostrophes)
{
    // quoteText wraps text in apostrophes and doubles any inside; a null string gives two
    // apostrophes.
    EXPECT_EQ(store::quoteText(u"O'Neil"_s), u"'O''Neil'"_s);
    EXPECT_EQ(store::quoteText(u"山田"_s), u"'山田'"_s);
    EXPECT_EQ(store::quoteText(QString()), u"''"_s);
}
