// One row read by its key: the keyed SELECT that replaces a FindFirst over a
// whole table.

#include "store/database.h"
#include "store/error.h"
#include "store/keyed_lookup.h"
#include "support/builders.h"
#include "support/temp_database.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using store::KeyedLookup;
using support::DatabaseTest;

namespace {

// Three players, one of them with an apostrophe in the name, a match, and one game of player 2
// whose id the tests look up.
class KeyedLookupTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        support::addPlayer(db(), 1, u"山田"_s);
        support::addPlayer(db(), 2, u"O'Neil"_s);
        support::addPlayer(db(), 3, u"鈴木"_s);
        support::addMatch(db(), {});
        support::GameSpec g;
        g.playerId = 2;
        g.score = 180;
        g.winPoints = 7;
        g.date = QDate(2024, 5, 3);
        // All 21 pin values are -1 except the first; the tests read them back as pin11 and pin12.
        g.pins = QList<int>(21, -1);
        g.pins[0] = 0x3ff;
        m_gameId = support::addGame(db(), g);
    }

    qint64 m_gameId = 0;
};

} // namespace

TEST_F(KeyedLookupTest, FindsTheRowOfATextKeyHoldingAnApostrophe)
{
    // lookupRow takes a table, one key field and its value; the apostrophe must not break the
    // query.
    const auto row = store::lookupRow(db(), u"選手"_s, u"選手名"_s, u"O'Neil"_s);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value(u"選手ID"_s).toInt(), 2);
    EXPECT_EQ(row->value(u"選手名"_s).toString(), u"O'Neil"_s);
}

TEST_F(KeyedLookupTest, AMissingKeyOrANullKeyFindsNothing)
{
    KeyedLookup players(db(), u"選手"_s, {u"選手ID"_s});
    EXPECT_FALSE(players.find(99).has_value());
    // A null key finds no row rather than matching a NULL.
    EXPECT_FALSE(players.find(QVariant()).has_value());
    EXPECT_FALSE(store::lookupRow(db(), u"選手"_s, u"選手名"_s, u"O'Nei"_s).has_value());
    // The statement is bound again: a key that exists is found after misses.
    const auto row = players.find(3);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value(u"選手名"_s).toString(), u"鈴木"_s);
}

TEST_F(KeyedLookupTest, MatchesTableKeyAndFieldNamesAcrossCaseAndWidth)
{
    // "ﾃﾞｰﾀ項目" for データ項目, "id" for ID, "優p" for 優Ｐ, "ゲーム" for ｹﾞｰﾑ.
    const auto row = store::lookupRow(db(), u"ﾃﾞｰﾀ項目"_s, u"id"_s, m_gameId);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value(u"優p"_s).toInt(), 7);
    EXPECT_EQ(row->value(u"ゲーム"_s).toInt(), 1);
    EXPECT_EQ(row->value(u"s10"_s).toInt(), 180);
    // The exact spelling comes first, and ordinals follow the stored order.
    EXPECT_EQ(row->fieldIndex(u"ID"_s), 0);
    EXPECT_EQ(row->fieldNames().first(), u"ID"_s);
    EXPECT_EQ(row->fieldIndex(u"選手ID"_s), 1);
    EXPECT_FALSE(row->hasField(u"優勝"_s));
    // For an unknown field hasField is false and value throws.
    EXPECT_THROW(row->value(u"優勝"_s), store::Error);
}

TEST_F(KeyedLookupTest, GivesValuesAsARecordsetDoes)
{
    KeyedLookup frames(db(), u"フレーム"_s, {u"ID"_s});
    const auto frame = frames.find(m_gameId);
    ASSERT_TRUE(frame.has_value());
    // Values come back as they were stored: 0x3ff and -1 as set in SetUp, and the player id of the
    // game.
    EXPECT_EQ(frame->value(u"pin11"_s).toInt(), 0x3ff);
    EXPECT_EQ(frame->value(u"pin12"_s).toInt(), -1);
    EXPECT_EQ(frame->value(u"選手ID"_s).toInt(), 2);

    const auto game = store::lookupRow(db(), u"データ項目"_s, u"ID"_s, m_gameId);
    ASSERT_TRUE(game.has_value());
    // The date comes back as a QDate variant, equal to the one stored.
    EXPECT_EQ(game->value(u"試合日"_s), QVariant(QDate(2024, 5, 3)));
}

TEST_F(KeyedLookupTest, FindsByTwoKeyFieldsInASavedQuery)
{
    const qint64 season = support::addSeason(db(), u"春"_s);
    support::addHandicap(db(), 1, int(season), 12);
    support::addHandicap(db(), 3, int(season), 30);
    // A saved query looked up by two key fields; source gives the name as it was passed in.
    KeyedLookup handicaps(db(), u"選手名とHDCP"_s, {u"選手ID"_s, u"シーズンID"_s});
    EXPECT_EQ(handicaps.source(), u"選手名とHDCP"_s);
    // Key values go in a list in the order of the key fields: player 3, then the season.
    const auto row = handicaps.find({3, season});
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value(u"ハンデ"_s).toInt(), 30);
    EXPECT_EQ(row->value(u"選手名"_s).toString(), u"鈴木"_s);
    EXPECT_FALSE(handicaps.find({2, season}).has_value());
    // One value for two key fields throws rather than searching.
    EXPECT_THROW(handicaps.find(QVariant(3)), store::Error); // one value for two key fields
}

TEST_F(KeyedLookupTest, SeesWritesMadeBetweenLookUpsAndSurvivesReopening)
{
    KeyedLookup players(db(), u"選手"_s, {u"選手ID"_s});
    ASSERT_EQ(players.find(1)->value(u"選手名"_s).toString(), u"山田"_s);
    // The previous look-up holds no read open: the write goes through.
    db().exec(u"UPDATE 選手 SET 選手名 = '山本' WHERE 選手ID = 1"_s);
    EXPECT_EQ(players.find(1)->value(u"選手名"_s).toString(), u"山本"_s);

    const QString path = db().path();
    db().close();
    // players was built before close and still finds the row after the same Database opens the
    // file again.
    db().open(path);
    const auto row = players.find(1);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value(u"選手名"_s).toString(), u"山本"_s);
}

TEST_F(KeyedLookupTest, RefusesUnknownSourcesAndKeyFields)
{
    try {
        KeyedLookup lookup(db(), u"成績表"_s, {u"ID"_s});
        FAIL() << "an unknown table was accepted";
    } catch (const store::Error &e) {
        // The messages are compared word for word, so they must stay as written here.
        EXPECT_EQ(e.message(), u"入力テーブルまたはクエリ '成績表' が見つかりませんでした。"_s);
    }
    try {
        KeyedLookup lookup(db(), u"選手"_s, {u"番号"_s});
        FAIL() << "an unknown key field was accepted";
    } catch (const store::Error &e) {
        EXPECT_EQ(e.message(), u"コレクションにアイテムがありません: 番号"_s);
    }
}
