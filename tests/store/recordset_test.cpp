/*
 * Drives store::Recordset through navigation, field lookup, criteria searches, filtered and sorted
 * copies, Jet SQL texts and row writes, against the league fixture or an empty database. Each test
 * opens a Recordset on db() from a JetSql source, sometimes naming Table or Snapshot. It then
 * moves or searches to a row and checks what the recordset reports against rows read back with
 * db().scalar or db().select. Writes follow the order addNew or edit, then setValue, then update
 * or cancelUpdate. The tests expect store::Error when that order is broken, a position is out of
 * range, or a name or criterion is unknown.
 */
#include "store/catalog.h"
#include "store/database.h"
#include "store/recordset.h"
#include "support/builders.h"
#include "support/league_fixture.h"

#include <QDate>

#include <gtest/gtest.h>

#include <type_traits>

using namespace Qt::StringLiterals;
using store::Recordset;
using store::RecordsetType;
using support::DatabaseTest;
using support::LeagueTest;

namespace {

// Reads one field of every row as text, from moveFirst to eof; the recordset is left at eof, but
// the walk starts with moveFirst, so the same recordset can be read twice, as the sorted copy is
// below.
QStringList column(Recordset &rs, const QString &field)
{
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.value(field).toString();
    return out;
}

} // namespace

TEST_F(LeagueTest, NavigatesRowsPositionsAndBookmarks)
{
    Recordset rs(db(), store::JetSql(u"選手"_s), RecordsetType::Table);
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_EQ(rs.value(u"選手名"_s).toString(), u"全　員"_s);

    rs.moveNext();
    rs.moveNext();
    // Two moves from position 0 reach position 2, whose first field, 選手ID, is 2.
    EXPECT_EQ(rs.value(0).toInt(), 2);
    EXPECT_EQ(rs.absolutePosition(), 2);
    // Saved here and restored after the recordset has been to both ends.
    const store::Bookmark mark = rs.bookmark();

    rs.moveLast();
    EXPECT_EQ(rs.value(u"選手名"_s).toString(), u"O'Neil"_s);
    // One move past the last row sets eof but not bof, gives position -1 and makes value() throw,
    // as there is no current row.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_THROW(rs.value(0), store::Error);
    rs.moveNext(); // stays at the end
    EXPECT_TRUE(rs.eof());
    // From eof one step back lands on the last row, 選手ID 3.
    rs.movePrevious();
    EXPECT_EQ(rs.value(0).toInt(), 3);

    rs.moveFirst();
    // Stepping before the first row sets bof only, so the two ends can be told apart.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());

    rs.setBookmark(mark);
    EXPECT_EQ(rs.value(0).toInt(), 2);
    // Positions count from zero, so position 1 is 選手ID 1.
    rs.setAbsolutePosition(1);
    EXPECT_EQ(rs.value(0).toInt(), 1);
    // Moving 10 from position 1 overshoots the four rows and stops at eof without throwing; from
    // eof, move(-2) counts eof as position 4 and lands on position 2, 選手ID 2.
    rs.move(10);
    EXPECT_TRUE(rs.eof());
    rs.move(-2);
    EXPECT_EQ(rs.value(0).toInt(), 2);
    // Valid positions run from 0 to recordCount() - 1, here 0 to 3, so 4 throws instead of going
    // to eof.
    EXPECT_THROW(rs.setAbsolutePosition(4), store::Error);
}

TEST_F(DatabaseTest, AnEmptyRecordsetIsAtBothEnds)
{
    // With no type named and no rows, the recordset starts at both ends; moveFirst and moveLast do
    // not throw, value() does, and the field list still comes from the table.
    Recordset rs(db(), store::JetSql(u"データ項目"_s));
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.recordCount(), 0);
    rs.moveFirst();
    rs.moveLast();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.value(u"S10"_s), store::Error);
    EXPECT_EQ(rs.fieldCount(), 19);
}

TEST_F(LeagueTest, FieldNamesMatchWithoutRegardToCaseOrWidth)
{
    // Each case opens source, asks for a field by the spelling in asked and expects the spelling
    // in stored: full-width against half-width letters and katakana, upper against lower case.
    struct Case
    {
        const char16_t *source;
        const char16_t *asked;
        const char16_t *stored;
    };
    const Case cases[] = {
        {u"データ項目", u"優p", u"優Ｐ"},
        {u"データ項目", u"s10", u"S10"},
        {u"データ項目", u"スプリット", u"ｽﾌﾟﾘｯﾄ"},
        {u"データ項目", u"選手id", u"選手ID"},
        {u"通算成績", u"優P計", u"優Ｐ計"},
        {u"通算成績", u"st平均", u"ST平均"},
        {u"通算成績", u"スペアミス", u"ｽﾍﾟｱﾐｽ"},
        {u"選手別成績２", u"ゲーム数", u"ｹﾞｰﾑ数"},
        {u"スコアブック", u"ゲーム", u"ｹﾞｰﾑ"},
        {u"スコアブック", u"m11", u"M11"},
        {u"フレーム", u"ｹﾞｰﾑ", u"ゲーム"},
    };
    for (const Case &c : cases) {
        Recordset rs(db(), store::JetSql(QString::fromUtf16(c.source)), RecordsetType::Snapshot);
        // The last case asks with half-width katakana for a field stored full-width, so the match
        // works in both directions.
        const int i = rs.fieldIndex(QString::fromUtf16(c.asked));
        // ASSERT stops the case before at(-1) would be read; the asked name is printed to show
        // which case failed.
        ASSERT_GE(i, 0) << QString::fromUtf16(c.asked).toStdString();
        EXPECT_EQ(rs.fieldNames().at(i), QString::fromUtf16(c.stored));
        // Reading by the asked spelling must give the same value as reading by the index found.
        EXPECT_EQ(rs.value(QString::fromUtf16(c.asked)), rs.value(i));
    }
    Recordset rs(db(), store::JetSql(u"データ項目"_s));
    // An unknown name gives -1 from fieldIndex but an error from value().
    EXPECT_EQ(rs.fieldIndex(u"ない"_s), -1);
    EXPECT_THROW(rs.value(u"ない"_s), store::Error);
}

TEST_F(LeagueTest, FieldsByOrdinalFollowTheStoredOrder)
{
    // Ordinals follow the stored column order, with Flms11 the fifth field.
    Recordset rs(db(), store::JetSql(u"フレーム"_s), RecordsetType::Snapshot);
    EXPECT_EQ(rs.fieldNames().at(4), u"Flms11"_s);
    EXPECT_EQ(rs.value(4).toInt(), 9);  // first ball of frame 1
    EXPECT_EQ(rs.value(5).toInt(), 19); // second ball: a miss
    EXPECT_EQ(rs.value(25).toInt(), -1);
    Recordset players(db(), store::JetSql(u"他データ読み込み用ダイナ"_s));
    // The merge list's ordinals are 選手ID, 選手名, シーズンID and ハンデ, so 1 is the name and 3 the handicap
    // of player 2.
    players.findFirst(u"選手ID = 2"_s);
    EXPECT_EQ(players.value(1).toString(), u"鈴木"_s);
    EXPECT_EQ(players.value(3).toInt(), 20);
}

TEST_F(LeagueTest, FindsRowsWithCriteria)
{
    Recordset hcp(db(), store::JetSql(u"ハンデ"_s), RecordsetType::Table);
    hcp.findFirst(u"シーズンID=1 AND 選手ID=2"_s);
    ASSERT_FALSE(hcp.noMatch());
    EXPECT_EQ(hcp.value(u"ハンデ"_s).toInt(), 20);
    // A failed search sets noMatch and leaves the recordset on the row the earlier search found,
    // so ハンデ still reads 20.
    hcp.findFirst(u"シーズンID=2 AND 選手ID=2"_s);
    EXPECT_TRUE(hcp.noMatch());
    EXPECT_EQ(hcp.value(u"ハンデ"_s).toInt(), 20); // the current row stays

    Recordset games(db(), store::JetSql(u"データ項目"_s));
    QStringList found;
    // findFirst then findNext until noMatch visits each match once in source order, giving game
    // IDs 1, 3, 6 and 8 for player 1.
    for (games.findFirst(u"選手ID = 1"_s); !games.noMatch(); games.findNext(u"選手ID = 1"_s))
        found << games.value(u"ID"_s).toString();
    EXPECT_EQ(found, (QStringList{u"1"_s, u"3"_s, u"6"_s, u"8"_s}));
    // findLast and findPrevious search backwards from the current row: player 2's last game is 7,
    // the one before it 4.
    games.findLast(u"選手ID = 2"_s);
    EXPECT_EQ(games.value(u"ID"_s).toInt(), 7);
    games.findPrevious(u"選手ID = 2"_s);
    EXPECT_EQ(games.value(u"ID"_s).toInt(), 4);

    Recordset players(db(), store::JetSql(u"選手"_s));
    // quoteText turns O'Neil into a literal the criterion accepts despite its apostrophe.
    players.findFirst(u"選手名 = "_s + store::quoteText(u"O'Neil"_s));
    ASSERT_FALSE(players.noMatch());
    EXPECT_EQ(players.value(u"選手ID"_s).toInt(), 3);
    players.findFirst(u"選手ID = 1"_s);
    EXPECT_EQ(players.value(u"選手名"_s).toString(), u"山田"_s);
    // A criterion that cannot be parsed throws instead of setting noMatch.
    EXPECT_THROW(players.findFirst(u"選手ID = = 1"_s), store::Error);
}

TEST_F(LeagueTest, FilterAndSortOpenASecondRecordset)
{
    Recordset stats(db(), store::JetSql(u"＿各試合のデータ項目統計"_s));
    // Sort and filter take effect only when openRecordset builds a new recordset; the source keeps
    // its rows and order.
    stats.setSort(u"Ｇ数 DESC"_s);
    auto sorted = stats.openRecordset();
    // Equal counts keep the saved query's order (by match).
    EXPECT_EQ(column(*sorted, u"試合ID"_s),
              (QStringList{u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"3"_s, u"3"_s}));
    // Within the two-game match the order is the saved query's, 山田 before 鈴木.
    EXPECT_EQ(column(*sorted, u"選手名"_s).mid(0, 2), (QStringList{u"山田"_s, u"鈴木"_s}));

    // Filter and sort apply together: 山田's three match totals, 350, 170 and 140, largest first.
    stats.setFilter(u"選手名 ='山田'"_s);
    stats.setSort(u"得点計 DESC"_s);
    auto mine = stats.openRecordset();
    EXPECT_EQ(column(*mine, u"得点計"_s), (QStringList{u"350"_s, u"170"_s, u"140"_s}));
    EXPECT_EQ(stats.recordCount(), 6); // the first recordset is unchanged

    // A filter on the filtered recordset narrows it further.
    mine->setFilter(u"最高点 > 150"_s);
    // The copy's own filter narrows its rows and keeps its sort: of 山田's matches 1, 3 and 2 (best
    // scores 200, 170 and 140) only 1 and 3 stay, in that order.
    auto best = mine->openRecordset(RecordsetType::Snapshot);
    EXPECT_EQ(column(*best, u"試合ID"_s), (QStringList{u"1"_s, u"3"_s}));

    Recordset book(db(), store::JetSql(u"スコアブック"_s));
    book.setFilter(u"選手ID = 1 and シーズンID = 1"_s);
    auto games = book.openRecordset();
    EXPECT_EQ(column(*games, u"ID"_s), (QStringList{u"1"_s, u"3"_s, u"8"_s}));
    book.setFilter(u"選手名 = "_s + store::quoteText(u"O'Neil"_s));
    EXPECT_EQ(book.openRecordset()->recordCount(), 1);
    // setFilter does not check field names; the error comes when openRecordset runs the filter.
    book.setFilter(u"ないフィールド = 1"_s);
    EXPECT_THROW(book.openRecordset(), store::Error);
}

TEST_F(LeagueTest, OpensJetSqlTexts)
{
    Recordset rs(db(), store::JetSql(u"SELECT * FROM 通算成績 where 選手ID=1"_s), RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(u"ゲーム"_s).toInt(), 4);
    // Jet forms the rewrite must handle: DISTINCTROW, nested RIGHT JOINs, Between, aggregates with
    // aliases, ORDER BY on aggregates and a trailing semicolon.
    Recordset grouped(db(),
        store::JetSql(u"SELECT DISTINCTROW データ項目.選手ID, Sum(データ項目.優Ｐ) AS 優Ｐ計, "
                      u"Avg(データ項目.S10) AS 平均点 FROM 選手 RIGHT JOIN (試合 RIGHT JOIN データ項目 "
                      u"ON 試合.試合ID = データ項目.試合ID) ON 選手.選手ID = データ項目.選手ID "
                      u"WHERE (((試合.試合ID) Between 1 And 2)) GROUP BY データ項目.選手ID "
                      u"ORDER BY Sum(データ項目.優Ｐ) DESC , Avg(データ項目.S10) DESC;"_s),
        RecordsetType::Snapshot);
    // Over matches 1 and 2 鈴木 has 12 win points and 山田 10, so player 2 comes first.
    EXPECT_EQ(column(grouped, u"選手id"_s), (QStringList{u"2"_s, u"1"_s}));
    EXPECT_THROW(Recordset(db(), store::JetSql(u"SELECT * FROM ないテーブル"_s)), store::Error);
    // Only reading texts are taken as sources; the DELETE throws, and the count of four players
    // shows nothing was removed.
    EXPECT_THROW(Recordset(db(), store::JetSql(u"DELETE FROM 選手"_s)), store::Error);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM 選手"_s).toInt(), 4);
}

// A Jet text is a type of its own: "&" joins texts in Jet but is a bitwise
// AND in SQLite, so the same text would give other values if it reached
// select() unrewritten; the compiler refuses that.
TEST_F(LeagueTest, JetTextsAreATypeOfTheirOwn)
{
    // These checks run at compile time: neither type converts to the other, and neither Recordset
    // nor execJet takes a plain QString.
    static_assert(!std::is_convertible_v<QString, store::JetSql>);
    static_assert(!std::is_convertible_v<store::JetSql, QString>);
    static_assert(!std::is_constructible_v<Recordset, store::Database &, QString>);
    static_assert(
        !std::is_invocable_v<decltype(&store::Database::execJet), store::Database &, QString, QVariantList>);
    const store::JetSql jet(u"SELECT 選手名 & \"様\" AS 宛名 FROM 選手 WHERE 選手ID = 1"_s);
    EXPECT_EQ(Recordset(db(), jet).value(u"宛名"_s).toString(), u"山田様"_s);
    // rewrite gives the SQLite text that select() runs, in which & has become concatenation.
    EXPECT_EQ(db().scalar(db().rewrite(jet)).toString(), u"山田様"_s);
    EXPECT_EQ(db().scalar(u"SELECT 選手名 & '様' FROM 選手 WHERE 選手ID = 1"_s).toInt(), 0);
}

TEST_F(LeagueTest, AddsEditsAndDeletesTableRows)
{
    Recordset rs(db(), store::JetSql(u"選手"_s), RecordsetType::Table);
    rs.addNew();
    rs.setValue(u"選手id"_s, u"12"_s); // a text into a number field
    rs.setValue(u"選手名"_s, u"田中"_s);
    // update writes the new row but leaves the recordset on the row it was on before addNew, row
    // 0; the added row shows at the end.
    rs.update();
    EXPECT_EQ(rs.value(0).toInt(), 0); // the current row stays
    rs.moveLast();
    EXPECT_EQ(rs.value(u"選手名"_s).toString(), u"田中"_s);
    // lastModified marks the row just added.
    EXPECT_EQ(rs.bookmark(), rs.lastModified());
    // typeof proves the text "12" was stored as an integer, not as text.
    EXPECT_EQ(db().scalar(u"SELECT typeof(選手ID) || 選手ID FROM 選手 WHERE 選手名 = '田中'"_s),
              QVariant(u"integer12"_s));

    rs.edit();
    rs.setValue(u"選手名"_s, u"田中一郎"_s);
    EXPECT_EQ(rs.value(u"選手名"_s).toString(), u"田中一郎"_s); // the buffer is read while editing
    rs.update();
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 12"_s).toString(), u"田中一郎"_s);

    rs.edit();
    rs.setValue(u"選手名"_s, u"取り消し"_s);
    // cancelUpdate drops the edit buffer, so value() reads the stored row again.
    rs.cancelUpdate();
    EXPECT_EQ(rs.value(u"選手名"_s).toString(), u"田中一郎"_s);

    rs.moveFirst();
    rs.moveNext(); // 山田
    // After deleteRecord there is no current row until a move; moveNext goes to the row after the
    // deleted one, 鈴木. The count went from 4 to 5 with the added player and back to 4.
    rs.deleteRecord();
    EXPECT_THROW(rs.value(0), store::Error);
    rs.moveNext();
    EXPECT_EQ(rs.value(u"選手名"_s).toString(), u"鈴木"_s);
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM 選手 WHERE 選手ID = 1"_s).toInt(), 0);

    EXPECT_THROW(rs.setValue(u"選手名"_s, u"x"_s), store::Error); // no AddNew or Edit
    EXPECT_THROW(rs.update(), store::Error);
    rs.addNew();
    rs.setValue(u"選手ID"_s, 2);
    // A duplicate key is found only when update writes the row, not when setValue fills the
    // buffer.
    EXPECT_THROW(rs.update(), store::Error); // the number is taken
}

TEST_F(DatabaseTest, ConvertsTextsWrittenIntoNumberAndDateFields)
{
    Recordset rs(db(), store::JetSql(u"試合"_s));
    rs.addNew();
    // A full-width digit and a number padded with spaces become numbers, and a slash date becomes
    // a date, which the database keeps as 2024-05-06.
    rs.setValue(u"試合ID"_s, u"１"_s);
    rs.setValue(u"試合"_s, u" 3 "_s);
    rs.setValue(u"試合日"_s, u"2024/5/6"_s);
    rs.setValue(u"S10"_s, 2.5); // whole-number fields round halves to even
    // An empty text written to a number field becomes Null.
    rs.setValue(u"競技点"_s, u""_s);
    rs.update();
    rs.moveFirst();
    EXPECT_EQ(rs.value(u"試合"_s).toInt(), 3);
    EXPECT_EQ(rs.value(u"試合日"_s).toDate(), QDate(2024, 5, 6));
    EXPECT_EQ(rs.value(u"S10"_s).toInt(), 2);
    EXPECT_TRUE(rs.value(u"競技点"_s).isNull());
    EXPECT_EQ(db().scalar(u"SELECT 試合日 FROM 試合"_s).toString(), u"2024-05-06"_s);
    rs.edit();
    // Texts that are neither numbers nor dates throw at setValue, before any update.
    EXPECT_THROW(rs.setValue(u"試合"_s, u"三"_s), store::Error);
    EXPECT_THROW(rs.setValue(u"試合日"_s, u"いつか"_s), store::Error);
}

TEST_F(LeagueTest, SnapshotsAreReadOnly)
{
    // A Snapshot refuses every write, and the grouped saved query 通算成績 is not updatable even with
    // no type named.
    Recordset rs(db(), store::JetSql(u"選手"_s), RecordsetType::Snapshot);
    EXPECT_FALSE(rs.isUpdatable());
    EXPECT_THROW(rs.addNew(), store::Error);
    EXPECT_THROW(rs.edit(), store::Error);
    EXPECT_THROW(rs.deleteRecord(), store::Error);
    Recordset totals(db(), store::JetSql(u"通算成績"_s));
    EXPECT_FALSE(totals.isUpdatable());
}

TEST_F(LeagueTest, WritesThroughTheSeasonList)
{
    // The saved season list takes new rows: シーズンID is left empty and the table gives 3.
    Recordset rs(db(), store::JetSql(u"シーズン降順"_s));
    rs.addNew();
    rs.setValue(u"シーズン名"_s, u"冬"_s);
    rs.update();
    // Before requery the new row is at the end, not in the list's order.
    rs.moveLast();
    EXPECT_EQ(rs.value(u"シーズンID"_s).toInt(), 3);
    EXPECT_EQ(rs.value(u"シーズン名"_s).toString(), u"冬"_s);
    rs.requery();
    EXPECT_EQ(rs.value(u"シーズン名"_s).toString(), u"冬"_s); // newest first

    rs.edit();
    rs.setValue(u"シーズン時期"_s, u"2025"_s);
    rs.update();
    EXPECT_EQ(db().scalar(u"SELECT シーズン時期 FROM シーズン WHERE シーズンID = 3"_s).toString(),
              u"2025"_s);
    // After requery the current row is the new season 3; deleting it leaves the fixture's two
    // seasons.
    rs.deleteRecord();
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM シーズン"_s).toInt(), 2);
}

TEST_F(LeagueTest, WritesThroughTheHandicapList)
{
    // 選手名とHDCP joins handicaps with player and season names; ハンデ is written to the ハンデ table, and
    // the joined 選手名 is still read from its player.
    Recordset rs(db(), store::JetSql(u"選手名とHDCP"_s));
    rs.findFirst(u"選手ID = 2"_s);
    ASSERT_FALSE(rs.noMatch());
    rs.edit();
    rs.setValue(u"ハンデ"_s, u"25"_s);
    rs.update();
    EXPECT_EQ(db().scalar(u"SELECT ハンデ FROM ハンデ WHERE 選手ID = 2"_s).toInt(), 25);
    EXPECT_EQ(rs.value(u"選手名"_s).toString(), u"鈴木"_s);

    rs.addNew();
    rs.setValue(u"選手ID"_s, 3);
    rs.setValue(u"シーズンID"_s, 2);
    rs.setValue(u"ハンデ"_s, -5);
    rs.update();
    // The new handicap row is read back with its joined fields: ID 3 from the table, the name of
    // player 3 and the period of season 2.
    rs.moveLast();
    EXPECT_EQ(rs.value(u"ID"_s).toInt(), 3);
    EXPECT_EQ(rs.value(u"選手名"_s).toString(), u"O'Neil"_s);
    EXPECT_EQ(rs.value(u"シーズン時期"_s).toString(), u"2024後期"_s);

    rs.moveFirst();
    // The first row is handicap 1 of player 1; only that handicap goes, and the player stays in
    // 選手.
    rs.deleteRecord();
    EXPECT_EQ(db().scalar(u"SELECT group_concat(ID) FROM ハンデ"_s).toString(), u"2,3"_s);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM 選手 WHERE 選手ID = 1"_s).toInt(), 1);
}

TEST_F(LeagueTest, AddsAPlayerWithHisHandicapThroughTheMergeList)
{
    Recordset rs(db(), store::JetSql(u"他データ読み込み用ダイナ"_s));
    rs.findFirst(u"選手ID = 9"_s);
    EXPECT_TRUE(rs.noMatch());
    // One added row puts the player into 選手 and the handicap into ハンデ.
    rs.addNew();
    rs.setValue(0, 9);
    rs.setValue(1, u"O'Hara"_s);
    rs.setValue(2, 1);
    rs.setValue(3, 15);
    rs.update();
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 9"_s).toString(), u"O'Hara"_s);
    EXPECT_EQ(db().scalar(u"SELECT ハンデ FROM ハンデ WHERE 選手ID = 9 AND シーズンID = 1"_s).toInt(), 15);
    // The new row is found without a requery.
    rs.findFirst(u"選手名 = "_s + store::quoteText(u"O'Hara"_s));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.value(0).toInt(), 9);
    EXPECT_EQ(rs.value(3).toInt(), 15);

    // Another handicap row for a known player adds no second player.
    rs.addNew();
    rs.setValue(0, 9);
    rs.setValue(1, u"O'Hara"_s);
    rs.setValue(2, 2);
    rs.setValue(3, 18);
    rs.update();
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM 選手 WHERE 選手ID = 9"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ハンデ WHERE 選手ID = 9"_s).toInt(), 2);
}

TEST_F(LeagueTest, DeletingFromTheScorebookRemovesTheWholeGame)
{
    Recordset book(db(), store::JetSql(u"スコアブック"_s));
    book.findFirst(u"ID=7"_s);
    ASSERT_FALSE(book.noMatch());
    // Deleting a scorebook row removes game 7 from the game, mark and frame tables alike.
    book.deleteRecord();
    for (const QString &table : {u"データ項目"_s, u"マーク"_s, u"フレーム"_s})
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM "_s + table + u" WHERE ID = 7"_s).toInt(), 0)
            << table.toStdString();
    // moveNext from the deleted row goes to the game after it, 8.
    book.moveNext();
    EXPECT_EQ(book.value(u"ID"_s).toInt(), 8);

    // The next game added takes 9 and gets one mark row and one frame row with that ID.
    const qint64 next = support::addGame(db(), support::GameSpec{});
    EXPECT_EQ(next, 9);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM マーク JOIN フレーム USING (ID) WHERE ID = 9"_s).toInt(), 1);
}

TEST_F(LeagueTest, EditsGameRowsOfAnSqlText)
{
    // A SELECT of one table's fields is updatable; the field is asked for as 優p and read back as
    // 優Ｐ.
    Recordset rs(db(), store::JetSql(u"SELECT ID, 優Ｐ, 入賞 FROM データ項目 WHERE 選手ID = 2"_s));
    ASSERT_TRUE(rs.isUpdatable());
    rs.findFirst(u"ID = 2"_s);
    ASSERT_FALSE(rs.noMatch());
    rs.edit();
    rs.setValue(u"優p"_s, u"7"_s);
    rs.update();
    EXPECT_EQ(db().scalar(u"SELECT 優Ｐ FROM データ項目 WHERE ID = 2"_s).toInt(), 7);
    EXPECT_EQ(rs.value(u"優Ｐ"_s).toInt(), 7);
    // Deleting the game row also removes its mark row with the same ID.
    rs.deleteRecord();
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM マーク WHERE ID = 2"_s).toInt(), 0);
}

// A row added through a joined query goes to the table of its first field
// that comes from one; a field of another table refuses the row.
TEST_F(LeagueTest, AddsARowThroughAJoinedQueryToTheTableOfItsFirstField)
{
    const QString sql = u"SELECT ハンデ.ID, ハンデ.選手ID, ハンデ.シーズンID, ハンデ.ハンデ, 選手.選手名 "
                        u"FROM ハンデ INNER JOIN 選手 ON 選手.選手ID = ハンデ.選手ID"_s;
    Recordset rs(db(), store::JetSql(sql));
    ASSERT_TRUE(rs.isUpdatable());
    // The count before adding, which the added row raises by one.
    const int rows = rs.recordCount();
    rs.addNew();
    rs.setValue(u"選手ID"_s, 2);
    rs.setValue(u"シーズンID"_s, 1);
    rs.setValue(u"ハンデ"_s, 30);
    // ID is left empty; the ハンデ table gives it and the recordset reads it back.
    rs.update();
    const QVariant id = db().scalar(u"SELECT ID FROM ハンデ WHERE 選手ID = 2 AND ハンデ = 30"_s);
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(rs.recordCount(), rows + 1);
    // lastModified points at the new row, appended at position rows, one past the old last row.
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.absolutePosition(), rows);
    // The key left empty is the one the table gave the row.
    EXPECT_EQ(rs.value(u"ID"_s).toLongLong(), id.toLongLong());
    EXPECT_EQ(rs.value(u"ハンデ"_s).toInt(), 30);

    const int handicaps = db().scalar(u"SELECT count(*) FROM ハンデ"_s).toInt();
    const QString players = db().scalar(u"SELECT group_concat(選手名) FROM 選手"_s).toString();
    // This row also sets 選手名, a field of 選手; update throws naming that field, and neither table
    // nor the row count changes.
    rs.addNew();
    rs.setValue(u"選手ID"_s, 3);
    rs.setValue(u"選手名"_s, u"別人"_s);
    try {
        rs.update();
        ADD_FAILURE() << "a field of a second table was written";
    } catch (const store::Error &e) {
        EXPECT_EQ(e.message(), u"フィールドを更新できません: 選手名"_s);
    }
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ハンデ"_s).toInt(), handicaps);
    EXPECT_EQ(db().scalar(u"SELECT group_concat(選手名) FROM 選手"_s).toString(), players);
    EXPECT_EQ(rs.recordCount(), rows + 1);
}

// A field of a query's table is written to the row found by that table's
// key, as the catalog knows it, also for a table made after the opening.
TEST_F(DatabaseTest, EditsAQueryRowByItsTablesKeyOfSeveralColumns)
{
    // The key is declared (b, a), but the catalog lists key columns in column order, a then b;
    // types come in column order too.
    db().exec(u"CREATE TABLE 組 (a TEXT, b INTEGER, c REAL, PRIMARY KEY (b, a))"_s);
    const store::Catalog::Relation *pairs = db().catalog().relation(u"組"_s);
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(pairs->keys, (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(pairs->types, (QStringList{u"TEXT"_s, u"INTEGER"_s, u"REAL"_s}));
    const store::Catalog::Relation *seasons = db().catalog().relation(u"シーズン降順"_s);
    ASSERT_NE(seasons, nullptr);
    EXPECT_TRUE(seasons->keys.isEmpty());

    db().exec(u"INSERT INTO 組 VALUES ('x', 1, 0), ('y', 1, 0), ('y', 2, 0)"_s);
    // The fields come in another order than the table's; the row is found by the values of a and
    // b, whatever positions they hold.
    Recordset rs(db(), store::JetSql(u"SELECT c, a, b FROM 組"_s));
    ASSERT_TRUE(rs.isUpdatable());
    rs.findFirst(u"a = 'y' AND b = 1"_s);
    ASSERT_FALSE(rs.noMatch());
    rs.edit();
    rs.setValue(u"c"_s, 2.5);
    rs.update();
    // Only the second row, ('y', 1), got 2.5; the others kept 0.0.
    EXPECT_EQ(db().scalar(u"SELECT group_concat(c, ' ') FROM (SELECT c FROM 組 ORDER BY rowid)"_s).toString(),
              u"0.0 2.5 0.0"_s);

    // Without every key column among the fields the row cannot be found.
    Recordset partial(db(), store::JetSql(u"SELECT c, a FROM 組"_s));
    partial.moveFirst();
    partial.edit();
    partial.setValue(u"c"_s, 9);
    try {
        partial.update();
        ADD_FAILURE() << "a row was written without its whole key";
    } catch (const store::Error &e) {
        EXPECT_EQ(e.message(), u"フィールドを更新できません: c"_s);
    }
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM 組 WHERE c = 9"_s).toInt(), 0);
}

TEST_F(LeagueTest, RequeryReadsRowsAddedElsewhere)
{
    // A recordset keeps the rows it read: a player added through another path shows only after
    // requery, which also returns to the first row.
    Recordset rs(db(), store::JetSql(u"選手"_s));
    rs.moveLast();
    support::addPlayer(db(), 20, u"新人"_s);
    EXPECT_EQ(rs.recordCount(), 4);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(rs.absolutePosition(), 0);
    rs.moveLast();
    // Player 20 sorts after 0 to 3, so it is the last row.
    EXPECT_EQ(rs.value(u"選手名"_s).toString(), u"新人"_s);
}

TEST_F(DatabaseTest, SortKeepsTheSourceOrderOfEqualRows)
{
    // Three seasons share the 時期 "同じ" and a fourth has "先"; シーズン降順 lists them newest first, 四, 三,
    // 二, 一, and the sort by 時期 must keep 三, 二, 一 in that order behind 四.
    for (const QString &name : {u"一"_s, u"二"_s, u"三"_s})
        support::addSeason(db(), name, u"同じ"_s);
    support::addSeason(db(), u"四"_s, u"先"_s);
    Recordset seasons(db(), store::JetSql(u"シーズン降順"_s));
    seasons.setSort(u"シーズン時期"_s);
    auto sorted = seasons.openRecordset();
    EXPECT_EQ(column(*sorted, u"シーズン名"_s),
              (QStringList{u"四"_s, u"三"_s, u"二"_s, u"一"_s}));
}

// A sort by fields is done on the rows read in source order; it must give the
// order SQLite gives the same sort with the source order for equal rows:
// Null first, numbers by value (integers and reals together), texts by their
// column's collation, blobs last; texts of computed fields (whose collation
// is not known here) and sorts by expressions are left to SQLite.
TEST_F(DatabaseTest, SortedRowsComeInTheOrderSqliteGivesThem)
{
    // Columns of each affinity and collation: INTEGER, REAL, TEXT, no type, RTRIM and NOCASE.
    db().exec(u"CREATE TABLE m (k INTEGER, i INTEGER, r REAL, s TEXT, x, rt TEXT COLLATE RTRIM, "
              u"nc TEXT COLLATE NOCASE)"_s);
    // Values for the untyped column: Null, an integer and a real that compare equal, a negative
    // number, the text "1", texts of both cases, a blob, an integer one above the real 2^53 that a
    // double cannot tell apart from it, and an empty text.
    const QVariantList xs{QVariant(), 1, 1.0, 2.5, -3, u"1"_s, u"a"_s, u"B"_s, QByteArray("\x01", 1),
                          qlonglong(9007199254740993LL), 9007199254740992.0, u""_s};
    // Texts that differ only by trailing spaces or case, so BINARY, RTRIM and NOCASE order them
    // differently.
    const QStringList texts{u"a"_s, u"a "_s, u"A"_s, u"b"_s, u"ab"_s, u"山"_s, u""_s, u"a  "_s};
    quint32 seed = 7;
    // A fixed-seed linear congruential generator, so every run fills the same rows; (seed >> 16) %
    // n gives 0 to n - 1.
    const auto next = [&seed](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int k = 0; k < 60; ++k) {
        const auto text = [&]() -> QVariant {
            // The draw runs to texts.size() inclusive, and that last value gives Null.
            const quint32 t = next(quint32(texts.size()) + 1);
            return t == quint32(texts.size()) ? QVariant() : QVariant(texts.at(int(t)));
        };
        db().exec(u"INSERT INTO m VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                  {k, next(4) == 0 ? QVariant() : QVariant(int(next(5))), double(next(3)) / 2, text(),
                   xs.at(int(next(quint32(xs.size())))), text(), text()});
    }
    // joined and cast_rt are computed fields, while nc passes its NOCASE column through.
    db().exec(u"CREATE VIEW mv AS SELECT k, s || '' AS joined, CAST(rt AS TEXT) AS cast_rt, "
              u"nc AS nc FROM m"_s);

    // Ascending and descending, several keys, and "[i] + 1", a sort by an expression.
    const QStringList sorts{u"i"_s,          u"i DESC, r"_s,  u"r desc, i desc"_s, u"s"_s,
                            u"s DESC"_s,     u"x"_s,          u"x DESC, s"_s,      u"rt"_s,
                            u"rt DESC, nc"_s, u"nc, i DESC"_s, u"[i] + 1"_s};
    // Each sort runs on the table and on a filtered SELECT of it.
    for (const QString &source : {u"m"_s, u"SELECT * FROM m WHERE k % 3 <> 1"_s}) {
        for (const QString &sort : sorts) {
            SCOPED_TRACE((source + u" / "_s + sort).toStdString());
            Recordset rs(db(), store::JetSql(source));
            rs.setSort(sort);
            auto sorted = rs.openRecordset();
            // SQLite's own order, with row_number() recording each row's source position as the
            // last key to break ties; a table name is turned into a SELECT for rewrite, and
            // brackets are removed from the sort text.
            const QString sql = u"SELECT k FROM (SELECT row_number() OVER () AS pos, * FROM ("_s
                + db().rewrite(store::JetSql(source == u"m"_s ? u"SELECT * FROM m"_s : source))
                + u")) ORDER BY "_s + QString(sort).replace(u"["_s, u""_s).replace(u"]"_s, u""_s)
                + u", pos"_s;
            QStringList expected;
            for (const QVariantList &r : db().select(sql))
                expected << r.at(0).toString();
            EXPECT_EQ(column(*sorted, u"k"_s), expected);
        }
    }
    // Sorts on the view's computed and passed-through fields, with the expected order read from
    // the view directly.
    for (const QString &sort : {u"joined"_s, u"cast_rt DESC"_s, u"nc DESC, joined"_s}) {
        SCOPED_TRACE(sort.toStdString());
        Recordset rs(db(), store::JetSql(u"mv"_s));
        rs.setSort(sort);
        auto sorted = rs.openRecordset();
        QStringList expected;
        for (const QVariantList &r : db().select(
                 u"SELECT k FROM (SELECT row_number() OVER () AS pos, * FROM mv) ORDER BY "_s + sort
                 + u", pos"_s))
            expected << r.at(0).toString();
        EXPECT_EQ(column(*sorted, u"k"_s), expected);
    }
}
