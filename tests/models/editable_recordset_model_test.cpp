// The grid model that writes: changes, new rows and deletions go through the
// recordset to the database, and the store's refusals reach the caller.

#include "models/editable_recordset_model.h"
#include "store/database.h"
#include "store/recordset.h"
#include "support/builders.h"
#include "support/temp_database.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using models::Column;
using models::EditableRecordsetModel;
using store::Recordset;
using store::RecordsetType;
using support::DatabaseTest;

namespace {

// The player table: 0 "全　員" (made with the database), 1 山田, 2 鈴木, 3 佐藤.
class EditablePlayersTest : public DatabaseTest
{
protected:
    // Adds three players next to the database's own row 0 and opens the table as an updatable
    // Table recordset. The model shows 選手ID and 選手名 as editable and 誕生日 as read-only. The spy
    // counts every storeError the model emits.
    void SetUp() override
    {
        support::addPlayer(db(), 1, u"山田"_s);
        support::addPlayer(db(), 2, u"鈴木"_s);
        support::addPlayer(db(), 3, u"佐藤"_s);
        m_rs = std::make_unique<Recordset>(db(), store::JetSql(u"選手"_s), RecordsetType::Table);
        m_model = std::make_unique<EditableRecordsetModel>(
            QList<Column>{{u"選手ID"_s, u"ID"_s, {}, true},
                          {u"選手名"_s, u"選手名"_s, {}, true},
                          {u"誕生日"_s, u"誕生日"_s, {}, false}});
        m_model->setRecordset(m_rs.get());
        m_errors = std::make_unique<QSignalSpy>(m_model.get(), &EditableRecordsetModel::storeError);
    }

    // Reads straight from the database, not through the model, to see what was really stored; an
    // unknown ID gives an empty string.
    QString storedName(int id)
    {
        return db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = ?"_s, {id}).toString();
    }
    qint64 players() { return db().scalar(u"SELECT count(*) FROM 選手"_s).toLongLong(); }
    QString shown(int row, int column) { return m_model->index(row, column).data().toString(); }

    // Declared before the model, so the model is destroyed first, while the recordset it was given
    // still exists.
    std::unique_ptr<Recordset> m_rs;
    std::unique_ptr<EditableRecordsetModel> m_model;
    std::unique_ptr<QSignalSpy> m_errors;
};

} // namespace

TEST_F(EditablePlayersTest, AChangedCellIsWrittenToTheDatabaseAtOnce)
{
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    ASSERT_EQ(shown(1, 1), u"山田"_s);
    EXPECT_TRUE(m_model->flags(m_model->index(1, 1)) & Qt::ItemIsEditable);
    // With the default strategy each cell is written at once: no row stays pending, and the
    // recordset is back out of edit mode on row 1.
    ASSERT_TRUE(m_model->setData(m_model->index(1, 1), u"山本"_s));

    EXPECT_EQ(storedName(1), u"山本"_s);
    EXPECT_EQ(shown(1, 1), u"山本"_s);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(m_model->pendingRow(), -1);
    EXPECT_TRUE(m_errors->isEmpty());
    // The written row is the recordset's current row.
    EXPECT_EQ(m_rs->absolutePosition(), 1);
    EXPECT_EQ(m_rs->editMode(), Recordset::EditMode::None);
}

TEST_F(EditablePlayersTest, ColumnsNotMarkedEditableAndReadOnlyRecordsetsRefuseChanges)
{
    const QModelIndex birthday = m_model->index(1, 2);
    EXPECT_FALSE(m_model->flags(birthday) & Qt::ItemIsEditable);
    // The birthday column is not editable, so setData fails and the stored value stays null.
    EXPECT_FALSE(m_model->setData(birthday, u"1970/1/1"_s));
    EXPECT_TRUE(db().scalar(u"SELECT 誕生日 FROM 選手 WHERE 選手ID = 1"_s).isNull());

    // A Snapshot recordset makes the whole model read-only: no edit, no new row (-1) and no
    // removal.
    Recordset snapshot(db(), store::JetSql(u"選手"_s), RecordsetType::Snapshot);
    EditableRecordsetModel model({{u"選手名"_s, u"選手名"_s, {}, true}});
    model.setRecordset(&snapshot);
    EXPECT_FALSE(model.flags(model.index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(1, 0), u"山本"_s));
    EXPECT_EQ(model.addRow(), -1);
    EXPECT_FALSE(model.removeRows(1, 1));
    EXPECT_EQ(storedName(1), u"山田"_s);
    // Four players: row 0 plus the three that were added.
    EXPECT_EQ(players(), 4);
}

// One refused cell edit: the column, the text typed, the store's message, and the text the cell
// shows afterwards.
struct RefusedEdit
{
    int column;
    const char *value;
    const char *message; // the store's message
    const char *shownAfter;
};

class RefusedEditTest : public EditablePlayersTest, public ::testing::WithParamInterface<RefusedEdit>
{
};

TEST_P(RefusedEditTest, IsReportedAndLeavesTheStoredValue)
{
    const RefusedEdit &c = GetParam();
    const QModelIndex cell = m_model->index(1, c.column);
    EXPECT_FALSE(m_model->setData(cell, QString::fromUtf8(c.value)));
    // Exactly one storeError is emitted, carrying the store's message, which lastError also keeps.
    ASSERT_EQ(m_errors->size(), 1);
    EXPECT_EQ(m_errors->first().first().toString(), QString::fromUtf8(c.message));
    EXPECT_EQ(m_model->lastError(), QString::fromUtf8(c.message));
    EXPECT_EQ(cell.data().toString(), QString::fromUtf8(c.shownAfter));
    EXPECT_EQ(m_model->pendingRow(), -1);
    EXPECT_EQ(m_rs->editMode(), Recordset::EditMode::None);
    EXPECT_EQ(storedName(1), u"山田"_s);
    EXPECT_EQ(players(), 4);
    // The grid goes on working.
    EXPECT_TRUE(m_model->setData(m_model->index(1, 1), u"山本"_s));
    EXPECT_EQ(storedName(1), u"山本"_s);
}

// Column 0 is 選手ID: "2" collides with player 2, and "山" is no number.
INSTANTIATE_TEST_SUITE_P(
    Store, RefusedEditTest,
    ::testing::Values(
        // A key another player has.
        RefusedEdit{0, "2", "UNIQUE constraint failed: 選手.選手ID", "1"},
        // A text that is no number for a numeric field.
        RefusedEdit{0, "山", "型が一致しません: 選手ID = '山'", "1"}));

TEST_F(EditablePlayersTest, OnRowChangeWritesTheRowsChangesTogether)
{
    // OnRowChange holds a row's edits until another row is edited or submit is called.
    m_model->setEditStrategy(EditableRecordsetModel::EditStrategy::OnRowChange);
    ASSERT_TRUE(m_model->setData(m_model->index(2, 1), u"鈴木一郎"_s));
    // The key is changed too, so both edits belong to pending row 2.
    ASSERT_TRUE(m_model->setData(m_model->index(2, 0), u"20"_s));
    EXPECT_EQ(m_model->pendingRow(), 2);
    // Shown, not yet stored.
    EXPECT_EQ(shown(2, 1), u"鈴木一郎"_s);
    EXPECT_EQ(shown(2, 0), u"20"_s);
    EXPECT_EQ(storedName(2), u"鈴木"_s);

    // Changing another row writes the pending one first.
    ASSERT_TRUE(m_model->setData(m_model->index(3, 1), u"佐藤花子"_s));
    EXPECT_EQ(storedName(20), u"鈴木一郎"_s);
    EXPECT_EQ(storedName(2), QString());
    EXPECT_EQ(m_model->pendingRow(), 3);

    // Reverting drops the changes of the pending row.
    m_model->revert();
    EXPECT_EQ(m_model->pendingRow(), -1);
    EXPECT_EQ(shown(3, 1), u"佐藤"_s);
    EXPECT_EQ(storedName(3), u"佐藤"_s);

    // A refused row stays pending until it is corrected.
    ASSERT_TRUE(m_model->setData(m_model->index(3, 0), u"1"_s));
    EXPECT_FALSE(m_model->submit());
    EXPECT_EQ(m_errors->size(), 1);
    EXPECT_EQ(m_model->pendingRow(), 3);
    EXPECT_EQ(shown(3, 0), u"1"_s);
    ASSERT_TRUE(m_model->setData(m_model->index(3, 0), u"30"_s));
    EXPECT_TRUE(m_model->submit());
    EXPECT_EQ(storedName(30), u"佐藤"_s);
}

TEST_F(EditablePlayersTest, ANewRowIsPendingUntilSubmittedAfterEveryRow)
{
    // Fatal mode fails the test as soon as the model breaks a rule of the item model during the
    // inserts and submits.
    QAbstractItemModelTester tester(m_model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // addRow appends after the four rows and returns index 4; nothing is stored before submit.
    const int row = m_model->addRow();
    ASSERT_EQ(row, 4);
    EXPECT_EQ(m_model->rowCount(), 5);
    EXPECT_TRUE(m_model->isAdding());
    EXPECT_EQ(shown(4, 1), QString());

    ASSERT_TRUE(m_model->setData(m_model->index(4, 0), u"10"_s));
    ASSERT_TRUE(m_model->setData(m_model->index(4, 1), u"新人"_s));
    EXPECT_EQ(shown(4, 1), u"新人"_s);
    EXPECT_EQ(players(), 4);

    ASSERT_TRUE(m_model->submit());
    EXPECT_FALSE(m_model->isAdding());
    EXPECT_EQ(storedName(10), u"新人"_s);
    EXPECT_EQ(m_model->rowCount(), 5);
    EXPECT_EQ(shown(4, 0), u"10"_s);
    EXPECT_EQ(shown(4, 1), u"新人"_s);
    // After the submit the new row belongs to the fetched rows, and nothing is left to fetch.
    EXPECT_FALSE(m_model->canFetchMore());
}

TEST_F(EditablePlayersTest, ANewRowComesAfterTheRowsNotYetFetched)
{
    for (int id = 4; id <= 12; ++id)
        support::addPlayer(db(), id, u"選手"_s + QString::number(id));
    Recordset rs(db(), store::JetSql(u"選手"_s), RecordsetType::Table);
    EditableRecordsetModel model({{u"選手ID"_s, u"ID"_s, {}, true}, {u"選手名"_s, u"名"_s, {}, true}});
    // With a batch of 5, only rows 0 to 4 of the 13 stored are fetched at first.
    model.setBatchSize(5);
    model.setRecordset(&rs);
    ASSERT_EQ(model.rowCount(), 5);
    // Inserting at the shown end fetches the rest first, so the new row lands at 13, after stored
    // rows 0 to 12, and rowCount becomes 14.
    ASSERT_TRUE(model.insertRows(model.rowCount(), 1));
    EXPECT_EQ(model.rowCount(), 14);
    EXPECT_EQ(model.pendingRow(), 13);
    EXPECT_EQ(model.index(12, 0).data().toString(), u"12"_s);
    ASSERT_TRUE(model.setData(model.index(13, 1), u"新人"_s));
    ASSERT_TRUE(model.submit());
    EXPECT_EQ(model.index(13, 0).data().toString(), u"13"_s); // the key SQLite gave it
    EXPECT_EQ(db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = 13"_s).toString(), u"新人"_s);
    // Only after the last row, one at a time.
    EXPECT_FALSE(model.insertRows(3, 1));
    // Two rows at once are refused, just like the insert in the middle above.
    EXPECT_FALSE(model.insertRows(model.rowCount(), 2));
}

TEST_F(EditablePlayersTest, ARefusedNewRowStaysToBeCorrectedOrDropped)
{
    QAbstractItemModelTester tester(m_model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The new row gets key 2, which player 2 already has.
    ASSERT_EQ(m_model->addRow(), 4);
    ASSERT_TRUE(m_model->setData(m_model->index(4, 0), u"2"_s));
    // submit fails with the UNIQUE message, and the row stays in adding state with 2 shown.
    EXPECT_FALSE(m_model->submit());
    ASSERT_EQ(m_errors->size(), 1);
    EXPECT_EQ(m_errors->first().first().toString(), u"UNIQUE constraint failed: 選手.選手ID"_s);
    EXPECT_TRUE(m_model->isAdding());
    EXPECT_EQ(m_model->rowCount(), 5);
    EXPECT_EQ(shown(4, 0), u"2"_s);

    // A wrong value typed into the new row is refused and the row stays.
    EXPECT_FALSE(m_model->setData(m_model->index(4, 0), u"x"_s));
    EXPECT_TRUE(m_model->isAdding());

    // revert drops the unsaved new row: four rows again, nothing stored, and the recordset out of
    // edit mode.
    m_model->revert();
    EXPECT_FALSE(m_model->isAdding());
    EXPECT_EQ(m_model->rowCount(), 4);
    EXPECT_EQ(players(), 4);
    EXPECT_EQ(m_rs->editMode(), Recordset::EditMode::None);
}

TEST_F(EditablePlayersTest, RemovedRowsAreDeletedFromTheDatabase)
{
    QAbstractItemModelTester tester(m_model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Removes rows 1 and 2 (山田 and 鈴木), so 佐藤 moves up to row 1.
    ASSERT_TRUE(m_model->removeRows(1, 2));
    EXPECT_EQ(m_model->rowCount(), 2);
    EXPECT_EQ(shown(1, 1), u"佐藤"_s);
    EXPECT_EQ(players(), 2);
    EXPECT_EQ(storedName(1), QString());
    EXPECT_EQ(storedName(2), QString());

    // A pending new row among the removed ones is only dropped.
    ASSERT_EQ(m_model->addRow(), 2);
    ASSERT_TRUE(m_model->removeRows(1, 2));
    EXPECT_EQ(m_model->rowCount(), 1);
    EXPECT_FALSE(m_model->isAdding());
    EXPECT_EQ(players(), 1);
    EXPECT_EQ(storedName(0), u"全　員"_s);
    // Row 1 no longer exists, so the removal is refused.
    EXPECT_FALSE(m_model->removeRows(1, 1));
}

TEST_F(EditablePlayersTest, ADeletionTheStoreRefusesIsReported)
{
    // The trigger makes the store refuse to delete player 2, with its own message.
    db().exec(u"CREATE TRIGGER keep_2 BEFORE DELETE ON 選手 WHEN OLD.選手ID = 2 "
              u"BEGIN SELECT RAISE(ABORT, '削除できません'); END"_s);
    // Of rows 1 to 3, row 1 (山田) is deleted and row 2 is refused; removeRows returns false with a
    // single error.
    EXPECT_FALSE(m_model->removeRows(1, 3));
    ASSERT_EQ(m_errors->size(), 1);
    EXPECT_EQ(m_errors->first().first().toString(), u"削除できません"_s);
    // The rows before the refused one are gone; it and the rest stay.
    EXPECT_EQ(m_model->rowCount(), 3);
    EXPECT_EQ(shown(1, 1), u"鈴木"_s);
    EXPECT_EQ(shown(2, 1), u"佐藤"_s);
    EXPECT_EQ(players(), 3);
}

// A joined query over 選手, マーク and データ項目: each edited column is written to its own table under the
// row's ID.
TEST(EditableGamesTest, WritesAJoinedRowToItsTablesAndDeletesAWholeGame)
{
    support::TempDatabase temp;
    store::Database &db = temp.db();
    support::addPlayer(db, 1, u"山田"_s);
    support::addMatch(db, {});
    support::GameSpec g;
    // Both games use the default GameSpec apart from the game number; their IDs are kept to check
    // each table.
    const qint64 first = support::addGame(db, g);
    g.game = 2;
    const qint64 second = support::addGame(db, g);

    Recordset rs(db,
        store::JetSql(
            u"SELECT DISTINCTROW データ項目.ID, マーク.ID AS マークID, データ項目.優Ｐ, マーク.M11, "
            u"選手.選手名 "
            u"FROM 選手 INNER JOIN (マーク INNER JOIN データ項目 ON マーク.ID = データ項目.ID) "
            u"ON 選手.選手ID = データ項目.選手ID ORDER BY データ項目.ｹﾞｰﾑ;"_s));
    EditableRecordsetModel model({{u"優Ｐ"_s, u"P"_s, {}, true},
                                  {u"M11"_s, u"１"_s, {}, true},
                                  {u"選手名"_s, u"選手名"_s, {}, false}});
    model.setEditStrategy(EditableRecordsetModel::EditStrategy::OnRowChange);
    model.setRecordset(&rs);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_TRUE(model.setData(model.index(0, 0), u"5"_s));
    ASSERT_TRUE(model.setData(model.index(0, 1), u"X"_s));
    ASSERT_TRUE(model.submit());
    EXPECT_EQ(db.scalar(u"SELECT 優Ｐ FROM データ項目 WHERE ID = ?"_s, {first}).toInt(), 5);
    EXPECT_EQ(db.scalar(u"SELECT M11 FROM マーク WHERE ID = ?"_s, {first}).toString(), u"X"_s);

    // Removing game 2 deletes its rows in データ項目, マーク and フレーム, even though フレーム is not in the
    // query; game 1's フレーム row stays.
    ASSERT_TRUE(model.removeRows(1, 1));
    EXPECT_EQ(model.rowCount(), 1);
    for (const QString &table : {u"データ項目"_s, u"マーク"_s, u"フレーム"_s})
        EXPECT_EQ(db.scalar(u"SELECT count(*) FROM "_s + table + u" WHERE ID = ?"_s, {second}).toInt(), 0)
            << table.toStdString();
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM フレーム WHERE ID = ?"_s, {first}).toInt(), 1);
}
