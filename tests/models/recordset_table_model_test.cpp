// The read-only grid model: display formats, the roles a view asks for, and
// rows read only as the view fetches them.

#include "models/recordset_table_model.h"
#include "store/database.h"
#include "store/error.h"
#include "store/recordset.h"
#include "store/transaction.h"
#include "support/temp_database.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using models::Column;
using models::RecordsetTableModel;
using store::Recordset;
using support::DatabaseTest;

namespace {

// One parameter row: a value written as SQL, the display format of its column, and what the model
// must answer for DisplayRole and TextAlignmentRole.
struct FormatCase
{
    const char *sql;    // the value as an SQL expression
    const char *format; // the column's display format
    const char *shown;  // DisplayRole
    // When false, the test expects no alignment value at all (an invalid QVariant), not an
    // explicit left alignment.
    bool right;         // aligned right
};

// Each instance runs on the database DatabaseTest provides, with one FormatCase from the Formats
// list.
class ModelFormatTest : public DatabaseTest, public ::testing::WithParamInterface<FormatCase>
{
};

// A table t (n INTEGER, label TEXT) holding rows 1 … count.
class ManyRowsTest : public DatabaseTest
{
protected:
    // The inserts run in one transaction that is committed at the end, so row i reads back as n =
    // i and label 行i; a count of 0 leaves the table empty.
    void fill(int count)
    {
        db().exec(u"CREATE TABLE t (n INTEGER, label TEXT)"_s);
        store::Transaction t(db());
        for (int i = 1; i <= count; ++i)
            db().exec(u"INSERT INTO t VALUES (?, ?)"_s, {i, u"行"_s + QString::number(i)});
        t.commit();
    }

    // Binds fields n and label by name under the captions 番号 and 名前, with no format, so values
    // show as stored.
    static QList<Column> columns()
    {
        return {{u"n"_s, u"番号"_s, {}, false}, {u"label"_s, u"名前"_s, {}, false}};
    }
};

} // namespace

TEST_P(ModelFormatTest, ShowsTheValueInItsColumnsFormat)
{
    const FormatCase &c = GetParam();
    // The case's SQL is spliced into a one-row query, e.g. "0.5" gives SELECT 0.5 AS v, and the
    // single column binds the alias v.
    Recordset rs(db(), store::JetSql(u"SELECT "_s + QString::fromUtf8(c.sql) + u" AS v"_s));
    RecordsetTableModel model({{u"v"_s, u"値"_s, QString::fromUtf8(c.format), false}});
    model.setRecordset(&rs);
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex cell = model.index(0, 0);
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), QString::fromUtf8(c.shown));
    const QVariant align = cell.data(Qt::TextAlignmentRole);
    // Numbers come back right-aligned and vertically centred, while texts and Nulls return no
    // alignment at all.
    if (c.right)
        EXPECT_EQ(align.toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    else
        EXPECT_FALSE(align.isValid());
}

// Worked cases: 0.123456 under Percent is 12.3456, rounded to 12.35%; 187.333333333333 under Fixed
// is 187.33; "###00.0" pads to two integer digits, so 7.2 gives 07.2. A Null under Percent shows
// an empty text and no alignment.
INSTANTIATE_TEST_SUITE_P(
    Formats, ModelFormatTest,
    ::testing::Values(
        // "General Number": the plain number, no thousands separator.
        FormatCase{"1234567", "General Number", "1234567", true},
        FormatCase{"3.5", "General Number", "3.5", true},
        // "Percent": times 100, two decimals, a percent sign.
        FormatCase{"0.5", "Percent", "50.00%", true},
        FormatCase{"0.123456", "Percent", "12.35%", true},
        FormatCase{"0", "Percent", "0.00%", true},
        // "Fixed": two decimals, at least one integer digit.
        FormatCase{"187.333333333333", "Fixed", "187.33", true},
        FormatCase{"0.5", "Fixed", "0.50", true},
        FormatCase{"7", "Fixed", "7.00", true},
        // "Short Date": the system's short date.
        FormatCase{"'2009-12-05'", "Short Date", "2009/12/05", false},
        // A pattern of the printouts.
        FormatCase{"7.2", "###00.0", "07.2", true},
        // As stored: numbers as the grid writes them, texts unchanged.
        FormatCase{"187.333333333333", "", "187.333333333333", true},
        FormatCase{"0.5", "", "0.5", true},
        FormatCase{"-3", "", "-3", true},
        FormatCase{"'山田'", "", "山田", false},
        FormatCase{"'　'", "", "　", false},
        FormatCase{"NULL", "Percent", "", false},
        FormatCase{"NULL", "", "", false}));

TEST_F(ManyRowsTest, GivesCaptionsRawValuesAndEditTexts)
{
    fill(3);
    // q is n / 4.0, so row 1 (n = 2) holds 0.5; z is Null in every row.
    Recordset rs(db(), store::JetSql(u"SELECT n, label, n / 4.0 AS q, NULL AS z FROM t"_s));
    // The field is named LABEL here while the table's field is label, and row 2 still shows 行3.
    // The third column has no field and no caption.
    RecordsetTableModel model({{u"LABEL"_s, u"名前"_s, {}, false},
                               {u"q"_s, u"率"_s, u"Percent"_s, false},
                               {{}, {}, {}, false},
                               {u"z"_s, u"空"_s, u"Fixed"_s, false}});
    model.setRecordset(&rs);
    // In Fatal mode the tester checks the model's consistency on every change and aborts the test
    // on the first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), u"名前"_s);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"率"_s);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QString());

    // Row 1, q = 0.5: DisplayRole applies Percent, EditRole gives the stored number as text, and
    // RawValueRole gives the double itself.
    const QModelIndex rate = model.index(1, 1);
    EXPECT_EQ(rate.data().toString(), u"50.00%"_s);
    EXPECT_EQ(rate.data(Qt::EditRole).toString(), u"0.5"_s);
    EXPECT_EQ(rate.data(RecordsetTableModel::RawValueRole), QVariant(0.5));
    EXPECT_EQ(model.index(2, 0).data().toString(), u"行3"_s);
    // A column without a field and a Null show nothing.
    EXPECT_FALSE(model.index(0, 2).data(RecordsetTableModel::RawValueRole).isValid());
    EXPECT_EQ(model.index(0, 3).data().toString(), QString());
    // A Null field gives a null QVariant as its raw value, whereas the fieldless column at index 2
    // gives an invalid one.
    EXPECT_TRUE(model.index(0, 3).data(RecordsetTableModel::RawValueRole).isNull());
    // Read-only.
    EXPECT_FALSE(model.flags(rate) & Qt::ItemIsEditable);
    // setData is refused and returns false, so the raw value stays 0.5.
    EXPECT_FALSE(model.setData(rate, 0.25));
}

TEST_F(ManyRowsTest, AColumnOfAMissingFieldIsRefused)
{
    fill(3);
    // A table recordset exposes only the fields n and label; 番号 is a caption, so looking it up as
    // a field fails.
    Recordset rs(db(), store::JetSql(u"t"_s), store::RecordsetType::Table);
    RecordsetTableModel model({{u"番号"_s, u"番号"_s, {}, false}});
    try {
        model.setRecordset(&rs);
        FAIL() << "a missing field was accepted";
    } catch (const store::Error &e) {
        EXPECT_EQ(e.message(), u"コレクションにアイテムがありません: 番号"_s);
    }
    // After the refusal the model keeps no recordset and shows zero rows.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.recordset(), nullptr);
}

TEST_F(ManyRowsTest, ReadsRowsOnlyAsTheViewFetchesThem)
{
    fill(500);
    Recordset rs(db(), store::JetSql(u"SELECT * FROM t"_s));
    // The current row is moved to position 3 (n = 4) before the model reads, and the end of the
    // test checks that it is still there.
    rs.setAbsolutePosition(3);
    RecordsetTableModel model(columns());
    model.setRecordset(&rs);

    // The first batch, and the recordset has read no further than it needs
    // to know whether more rows follow.
    EXPECT_EQ(model.rowCount(), RecordsetTableModel::kDefaultBatchSize);
    // At most one row beyond the batch is read, the look-ahead that tells whether more rows
    // follow.
    EXPECT_LE(rs.rowsRead(), RecordsetTableModel::kDefaultBatchSize + 1);
    EXPECT_TRUE(model.canFetchMore());
    // Asking canFetchMore reads no further rows.
    EXPECT_LE(rs.rowsRead(), RecordsetTableModel::kDefaultBatchSize + 1);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    int fetches = 0;
    while (model.canFetchMore()) {
        const int before = model.rowCount();
        model.fetchMore();
        ++fetches;
        // Each fetch adds one batch, and std::min caps the last fetch at the 500 rows there are.
        ASSERT_EQ(model.rowCount(), std::min(before + model.batchSize(), 500));
        EXPECT_LE(rs.rowsRead(), model.rowCount() + 1);
        ASSERT_EQ(inserted.size(), fetches);
        // rowsInserted carries (parent, first, last): the new rows run from the old count to the
        // new count minus one.
        EXPECT_EQ(inserted.last().at(1).toInt(), before);
        EXPECT_EQ(inserted.last().at(2).toInt(), model.rowCount() - 1);
    }
    // The error test below shows two batches making 100 rows, so the default batch is 50, and 500
    // = 50 + 9 × 50.
    EXPECT_EQ(fetches, 9);
    EXPECT_EQ(model.index(499, 0).data().toString(), u"500"_s);
    EXPECT_EQ(model.index(499, 1).data().toString(), u"行500"_s);
    // Reading the rows left the current row where it was.
    EXPECT_EQ(rs.absolutePosition(), 3);
    EXPECT_EQ(rs.value(u"n"_s).toInt(), 4);
}

TEST_F(ManyRowsTest, TheLastBatchTakesTheRowsLeft)
{
    fill(7);
    Recordset rs(db(), store::JetSql(u"SELECT * FROM t ORDER BY n DESC"_s));
    RecordsetTableModel model(columns());
    // The batch size is set before setRecordset, so the first batch already holds 3 rows.
    model.setBatchSize(3);
    model.setRecordset(&rs);
    QList<int> counts{model.rowCount()};
    while (model.canFetchMore()) {
        model.fetchMore();
        counts << model.rowCount();
    }
    // Seven rows in batches of 3: 3, then 6, then the 1 left; with DESC order, row 0 shows 7 and
    // row 6 shows 1.
    EXPECT_EQ(counts, QList<int>({3, 6, 7}));
    EXPECT_EQ(model.index(0, 0).data().toString(), u"7"_s);
    EXPECT_EQ(model.index(6, 0).data().toString(), u"1"_s);
    // A fetch past the end adds nothing.
    model.fetchMore();
    EXPECT_EQ(model.rowCount(), 7);
}

TEST_F(ManyRowsTest, AnEmptyOrMissingRecordsetShowsNoRows)
{
    fill(0);
    Recordset rs(db(), store::JetSql(u"SELECT * FROM t"_s));
    RecordsetTableModel model(columns());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore());
    model.setRecordset(&rs);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore());
    // The column count comes from the column list, with or without a recordset or rows.
    EXPECT_EQ(model.columnCount(), 2);
}

TEST_F(ManyRowsTest, AReadTheStoreRefusesIsReportedAndEndsTheFetching)
{
    fill(200);
    // abs() of the lowest integer fails on the 120th row only.
    Recordset rs(db(),
        store::JetSql(u"SELECT n, CASE WHEN n = 120 THEN abs(-9223372036854775807 - 1) "
                      u"ELSE n END AS label FROM t"_s));
    RecordsetTableModel model(columns());
    // storeError carries the store's message as its first argument.
    QSignalSpy errors(&model, &RecordsetTableModel::storeError);
    model.setRecordset(&rs);
    // setRecordset already read the first 50 rows; this fetch brings the count to 100.
    model.fetchMore();
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_TRUE(errors.isEmpty());
    // The next fetch reads rows 101 to 119 and fails on 120. The rows read before the failure
    // stay, one storeError is emitted, and canFetchMore turns false so the view stops asking.
    model.fetchMore();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().first().toString(), u"integer overflow"_s);
    EXPECT_EQ(model.rowCount(), 119);
    EXPECT_FALSE(model.canFetchMore());
    // Row 118 (n = 119) is the last row kept.
    EXPECT_EQ(model.index(118, 1).data().toString(), u"119"_s);
}

TEST_F(ManyRowsTest, ReloadFollowsTheRecordsetAndRequeryReadsTheDatabaseAgain)
{
    fill(10);
    Recordset rs(db(), store::JetSql(u"t"_s), store::RecordsetType::Table);
    RecordsetTableModel model(columns());
    model.setBatchSize(4);
    model.setRecordset(&rs);
    // Two batches of 4 show 8 of the 10 rows.
    model.fetchMore();
    ASSERT_EQ(model.rowCount(), 8);

    // The program deletes through the recordset: the rows shown follow.
    rs.setAbsolutePosition(0);
    rs.deleteRecord();
    // reload reads the rows again from the recordset as it stands: after n = 1 is deleted, 9 rows
    // remain and the 8 shown start at 2.
    model.reload();
    EXPECT_EQ(model.rowCount(), 8);
    EXPECT_EQ(model.index(0, 0).data().toString(), u"2"_s);
    // Six deletions from the end leave n = 2, 3 and 4, so the reload shows 3 rows, fewer than the
    // 8 fetched before.
    for (int i = 0; i < 6; ++i) {
        rs.moveLast();
        rs.deleteRecord();
    }
    model.reload();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(2, 0).data().toString(), u"4"_s);

    // The inserts go to the database directly; requery runs the query again, giving five rows (2,
    // 3, 4, 11, 12), of which one batch of 4 is shown and the fifth stays fetchable.
    db().exec(u"INSERT INTO t VALUES (11, 'x'), (12, 'y')"_s);
    model.requery();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_TRUE(model.canFetchMore());
    EXPECT_EQ(model.index(0, 0).data().toString(), u"2"_s);
}
