/*
 * Exercises the screen logic that proposes and confirms the identity of a new match night against
 * a temporary database. Each test builds a SiaiController over the fixture's database, scripted
 * desktop, match globals and night. It calls load and then newMatch to fill the boxes with a
 * proposal, and edits boxes or list rows before calling confirm. A confirmed proposal is written
 * into the match globals and never into the match table. A refusal beeps, shows one OK message and
 * moves the focus to a box, leaving the globals and the typed text as they were. Seasons and
 * venues are added through startAdd and confirmAdd.
 */
#include "setup/siai_controller.h"

#include "config/match_globals.h"
#include "platform/scripted_desktop.h"
#include "scoring/night.h"
#include "store/recordset.h"
#include "support/builders.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using setup::SiaiController;

namespace {

class SiaiControllerTest : public support::DatabaseTest
{
protected:
    // Replaces any earlier controller, so a test may call open or proposed more than once and gets
    // a fresh controller over the same database and globals; load runs before anything else and is
    // given the game count.
    SiaiController &open(int maxGame = 3)
    {
        ctl = std::make_unique<SiaiController>(db(), desktop, match, night);
        ctl->load(maxGame);
        return *ctl;
    }
    // Stores a match row with its match id, season id and number within that season, the values
    // that the proposal and the duplicate checks read.
    void addMatch(int id, int season, int number)
    {
        support::MatchSpec m;
        m.matchId = id;
        m.seasonId = season;
        m.number = number;
        support::addMatch(db(), m);
    }
    // A proposed new match, ready to confirm.
    SiaiController &proposed()
    {
        SiaiController &c = open();
        c.newMatch(QDate(2024, 5, 10));
        // Drops the beeps and messages recorded while opening and proposing, so later checks count
        // only what confirm or an addition produce.
        desktop.clearRecords();
        return c;
    }

    platform::ScriptedDesktop desktop;
    // Globals that confirm writes into; tests compare them before and after a call to show that a
    // refusal wrote nothing.
    config::MatchGlobals match;
    // Starts with one game; load rebuilds it for the game count it is given.
    scoring::Night night { 1 };
    // Held by the fixture so the reference returned by open stays valid for the whole test.
    std::unique_ptr<SiaiController> ctl;
};

TEST_F(SiaiControllerTest, LoadRecreatesTheNightForTheSettingsGames)
{
    // Stale position values that load is expected to reset to zero.
    night.cur_sen = 7;
    night.cur_game = 1;
    night.last_sen = 3;
    open(5);
    EXPECT_EQ(night.max_game(), 5);
    EXPECT_EQ(night.cur_sen, 0);
    EXPECT_EQ(night.cur_game, 0);
    // For five games the rebuilt night ends at 35, and its score table holds row 35 column 5 but
    // no row 36.
    EXPECT_EQ(night.last_sen, 35);
    EXPECT_TRUE(night.score_tbl.contains(35, 5));
    EXPECT_FALSE(night.score_tbl.contains(36, 0));
    EXPECT_EQ(ctl->state(), SiaiController::State::Idle);
}

TEST_F(SiaiControllerTest, EmptyDatabaseProposesMatchOneWithTodaysDate)
{
    SiaiController &c = open();
    c.newMatch(QDate(2025, 3, 7));
    EXPECT_EQ(c.state(), SiaiController::State::NewMatch);
    EXPECT_EQ(c.siaiIdText(), u"1"_s);
    EXPECT_EQ(match.siai_id, 1);
    EXPECT_EQ(c.matchNoText(), u"1"_s);
    EXPECT_EQ(c.yearText(), u"2025"_s);
    EXPECT_EQ(c.monthText(), u"03"_s);
    EXPECT_EQ(c.dayText(), u"07"_s);
}

TEST_F(SiaiControllerTest, ProposalFollowsTheLargestStoredMatchId)
{
    support::addSeason(db(), u"春"_s);
    // Ids 3 and 17 leave gaps, yet the proposal is 17 + 1 = 18 rather than the first unused id.
    addMatch(3, 1, 1);
    addMatch(17, 1, 2);
    SiaiController &c = open();
    c.newMatch(QDate(2025, 3, 7));
    EXPECT_EQ(c.siaiIdText(), u"18"_s);
    EXPECT_EQ(match.siai_id, 18);
}

TEST_F(SiaiControllerTest, FirstFreeNumberOfTheSeasonNotTheLargestPlusOne)
{
    const int older = int(support::addSeason(db(), u"春"_s));
    const int newer = int(support::addSeason(db(), u"秋"_s));
    // The newer season holds numbers 1, 2 and 4, so its first free number is 3; the older holds
    // only 1, so its first free number is 2.
    addMatch(1, newer, 1);
    addMatch(2, newer, 2);
    addMatch(3, newer, 4);
    addMatch(4, older, 1);
    SiaiController &c = open();
    c.newMatch(QDate(2025, 3, 7));
    // The newest season comes first.
    EXPECT_EQ(c.seasonRow(), 0);
    EXPECT_EQ(c.seasonIdText(), QString::number(newer));
    EXPECT_EQ(c.matchNoText(), u"3"_s);
    EXPECT_EQ(match.siai_no, 3);

    // Changing the season row recomputes the proposed match number for that season.
    c.setSeasonRow(1);
    EXPECT_EQ(c.seasonIdText(), QString::number(older));
    EXPECT_EQ(c.matchNoText(), u"2"_s);

    // A season without matches starts at 1.
    const int empty = int(support::addSeason(db(), u"冬"_s));
    // A season added after opening shows up only after reloadLists, and it lands at row 0 because
    // the newest season is listed first.
    c.reloadLists();
    c.setSeasonRow(0);
    EXPECT_EQ(c.seasonIdText(), QString::number(empty));
    EXPECT_EQ(c.matchNoText(), u"1"_s);
}

TEST_F(SiaiControllerTest, ConfirmSetsTheNightsIdentity)
{
    support::addSeason(db(), u"春"_s);
    const int venue = int(support::addVenue(db(), u"中央ボウル"_s));
    support::addVenue(db(), u"駅前レーン"_s);
    addMatch(1, 1, 1);
    // One match already exists with id 1 and number 1 in season 1, so the proposal becomes id 2
    // and number 2.
    SiaiController &c = proposed();
    // Row 1 is the second venue added; going back to row 0 selects the first, whose id confirm
    // must copy into kaijo_id.
    c.setVenueRow(1);
    EXPECT_EQ(c.venueNameText(), u"駅前レーン"_s);
    c.setVenueRow(0);
    EXPECT_EQ(c.venueIdText(), QString::number(venue));
    ASSERT_TRUE(c.confirm());
    EXPECT_EQ(match.siai_id, 2);
    EXPECT_EQ(match.srs_id, 1);
    EXPECT_EQ(match.siai_no, 2);
    EXPECT_EQ(match.siai_yy, 2024);
    EXPECT_EQ(match.siai_mm, 5);
    EXPECT_EQ(match.siai_dd, 10);
    EXPECT_EQ(match.kaijo_id, venue);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(desktop.beeps(), 0);
}

// The lists are read only as far as the chosen row; a row outside a list
// chooses its nearest end.
TEST_F(SiaiControllerTest, AListIsReadOnlyAsFarAsTheChosenRow)
{
    support::addSeason(db(), u"春"_s);
    // Forty venues are enough that opening, which shows only the first row, leaves some rows
    // unread.
    constexpr int venues = 40;
    for (int i = 1; i <= venues; ++i)
        support::addVenue(db(), u"会場"_s + QString::number(i));
    SiaiController &c = open();
    EXPECT_EQ(c.venueNameText(), u"会場1"_s);
    EXPECT_LT(c.venues().rowsRead(), venues);

    struct Case
    {
        int row;
        QString name;
        bool allRead;
    };
    // Each venue is named 会場 plus its id, and ids run 1 to 40 in insertion order, so mid(2) of the
    // name is the id and the row is that id minus one. Row -3 clamps to row 0 and row 99 to row
    // 39, and reaching the last row reads the whole list.
    const Case cases[] = {
        { 9, u"会場10"_s, false },
        { -3, u"会場1"_s, false },
        { 99, u"会場40"_s, true },
        { 39, u"会場40"_s, true },
    };
    for (const Case &k : cases) {
        c.setVenueRow(k.row);
        EXPECT_EQ(c.venueNameText(), k.name) << k.row;
        EXPECT_EQ(c.venueIdText(), k.name.mid(2)) << k.row;
        EXPECT_EQ(c.venueRow(), k.name.mid(2).toInt() - 1) << k.row;
        if (!k.allRead) {
            EXPECT_LT(c.venues().rowsRead(), venues) << k.row;
        }
    }
}

TEST_F(SiaiControllerTest, FractionOfTheMatchNumberIsDropped)
{
    support::addSeason(db(), u"春"_s);
    support::addVenue(db(), u"中央ボウル"_s);
    SiaiController &c = proposed();
    // Both boxes keep only the whole part: 2.7 gives id 2, which is also written back into the
    // box, and 5.9 gives match number 5.
    c.setSiaiIdText(u"2.7"_s);
    c.setMatchNoText(u"5.9"_s);
    ASSERT_TRUE(c.confirm());
    EXPECT_EQ(c.siaiIdText(), u"2"_s);
    EXPECT_EQ(match.siai_id, 2);
    EXPECT_EQ(match.siai_no, 5);
}

TEST_F(SiaiControllerTest, RefusalsBeepShowTheirMessageAndNameTheBox)
{
    const int season = int(support::addSeason(db(), u"春"_s));
    support::addVenue(db(), u"中央ボウル"_s);
    // The season already holds match id 4 with number 2; the cases below collide with one or the
    // other.
    addMatch(4, season, 2);
    struct Case
    {
        const char *name;
        QString siaiId, matchNo, year, month, day;
        QString message;
        SiaiController::Box focus;
    };
    const QString idBelowOne = u"試合番号は１以上の整数を入力してください"_s;
    const QString idTaken = u"試合番号が重複しています"_s;
    const QString matchNoTaken = u"シーズン中の試合番号が重複しています"_s;
    const QString badDate = u"正しい日付を入力してください"_s;
    // 0.9 and abc both read as less than one, so they get the same message as 0. The text 4.5
    // truncates to the taken id 4, and 2.7 truncates to the taken number 2. Every date error,
    // including an empty year and a three-digit day, puts the focus on the month box.
    const Case cases[] = {
        { "zero id", u"0"_s, u"1"_s, u"2024"_s, u"05"_s, u"10"_s, idBelowOne, SiaiController::Box::SiaiId },
        { "fraction below one", u"0.9"_s, u"1"_s, u"2024"_s, u"05"_s, u"10"_s, idBelowOne,
          SiaiController::Box::SiaiId },
        { "not a number", u"abc"_s, u"1"_s, u"2024"_s, u"05"_s, u"10"_s, idBelowOne,
          SiaiController::Box::SiaiId },
        { "duplicate id", u"4"_s, u"1"_s, u"2024"_s, u"05"_s, u"10"_s, idTaken, SiaiController::Box::SiaiId },
        { "duplicate id with fraction", u"4.5"_s, u"1"_s, u"2024"_s, u"05"_s, u"10"_s,
          idTaken, SiaiController::Box::SiaiId },
        { "duplicate in season", u"5"_s, u"2"_s, u"2024"_s, u"05"_s, u"10"_s, matchNoTaken,
          SiaiController::Box::MatchNo },
        { "duplicate in season with fraction", u"5"_s, u"2.7"_s, u"2024"_s, u"05"_s, u"10"_s,
          matchNoTaken, SiaiController::Box::MatchNo },
        { "February 30", u"5"_s, u"1"_s, u"2024"_s, u"02"_s, u"30"_s, badDate, SiaiController::Box::Month },
        { "February 29 of a common year", u"5"_s, u"1"_s, u"2023"_s, u"02"_s, u"29"_s,
          badDate, SiaiController::Box::Month },
        { "month 13", u"5"_s, u"1"_s, u"2024"_s, u"13"_s, u"01"_s, badDate, SiaiController::Box::Month },
        { "month 0", u"5"_s, u"1"_s, u"2024"_s, u"00"_s, u"01"_s, badDate, SiaiController::Box::Month },
        { "day 32", u"5"_s, u"1"_s, u"2024"_s, u"01"_s, u"32"_s, badDate, SiaiController::Box::Month },
        { "day too large for its field", u"5"_s, u"1"_s, u"2024"_s, u"01"_s, u"300"_s, badDate,
          SiaiController::Box::Month },
        { "empty year", u"5"_s, u"1"_s, QString(), u"01"_s, u"01"_s, badDate, SiaiController::Box::Month },
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from its own fresh proposal with the records cleared, so the counts
        // cover only this refusal.
        SiaiController &c = proposed();
        // Snapshot taken before the edits, so the end of the loop can check that the refusal left
        // srs_id unchanged.
        const config::MatchGlobals before = match;
        c.setSiaiIdText(k.siaiId);
        c.setMatchNoText(k.matchNo);
        c.setYearText(k.year);
        c.setMonthText(k.month);
        c.setDayText(k.day);
        EXPECT_FALSE(c.confirm());
        EXPECT_EQ(desktop.beeps(), 1);
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.lastMessageText(), k.message);
        EXPECT_EQ(desktop.messages().front().message.buttons, platform::Buttons::Ok);
        EXPECT_EQ(c.focusBox(), k.focus);
        EXPECT_EQ(c.state(), SiaiController::State::NewMatch);
        // The typed input stays.
        EXPECT_EQ(c.monthText(), k.month);
        EXPECT_EQ(c.matchNoText(), k.matchNo);
        EXPECT_EQ(match.srs_id, before.srs_id);
    }
}

TEST_F(SiaiControllerTest, MatchNumberWithinTheSeasonOutsideOneTo999IsRefused)
{
    support::addSeason(db(), u"春"_s);
    support::addVenue(db(), u"中央ボウル"_s);
    struct Case
    {
        QString matchNo;
        bool accepted;
        int stored;
    };
    // Only 1 to 999 are accepted. Surrounding spaces are allowed, and 999.9 truncates to 999. A
    // trailing letter, full-width digits, a negative, a fraction below one, a blank box or an
    // out-of-range value is refused, even where val would read a leading number.
    const Case cases[] = {
        { u"abc"_s, false, 0 },  { QString(), false, 0 },  { u" "_s, false, 0 },     { u"0"_s, false, 0 },
        { u"0.5"_s, false, 0 },  { u"-1"_s, false, 0 },    { u"1000"_s, false, 0 },  { u"12ab"_s, false, 0 },
        { u"１２"_s, false, 0 }, { u"70000"_s, false, 0 }, { u"1"_s, true, 1 },      { u"999"_s, true, 999 },
        { u"999.9"_s, true, 999 }, { u" 12 "_s, true, 12 },
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.matchNo.toStdString());
        SiaiController &c = proposed();
        // A marker value: a refusal must leave it at 77, and an acceptance must replace it.
        match.siai_no = 77;
        c.setMatchNoText(k.matchNo);
        EXPECT_EQ(c.confirm(), k.accepted);
        if (k.accepted) {
            EXPECT_TRUE(desktop.messages().empty());
            EXPECT_EQ(match.siai_no, k.stored);
            continue;
        }
        EXPECT_EQ(desktop.beeps(), 1);
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.lastMessageText(), u"シーズン中の試合番号は１から９９９までの整数を入力してください"_s);
        EXPECT_EQ(desktop.messages().front().message.buttons, platform::Buttons::Ok);
        EXPECT_EQ(c.focusBox(), SiaiController::Box::MatchNo);
        EXPECT_EQ(c.state(), SiaiController::State::NewMatch);
        EXPECT_EQ(c.matchNoText(), k.matchNo);
        EXPECT_EQ(match.siai_no, 77);
    }
}

TEST_F(SiaiControllerTest, ConfirmationWaitsForASeasonAndAVenue)
{
    // A fresh database: no season and no venue to choose.
    SiaiController &c = proposed();
    // With nothing in either list, both id boxes are empty.
    EXPECT_EQ(c.seasonIdText(), QString());
    EXPECT_EQ(c.venueIdText(), QString());
    EXPECT_FALSE(c.confirm());
    EXPECT_EQ(desktop.beeps(), 1);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.lastMessageText(), u"シーズンを選んでください。一覧にないときは「シーズン追加」で登録してください"_s);
    EXPECT_EQ(c.focusBox(), SiaiController::Box::Season);
    EXPECT_EQ(match.srs_id, 0);
    EXPECT_EQ(match.kaijo_id, 0);

    // Adding a season while the proposal is shown lets the next confirm move on to the next
    // missing choice, the venue.
    c.startAdd(SiaiController::Addition::Season);
    ASSERT_TRUE(c.confirmAdd(SiaiController::Addition::Season, u"2025年春"_s));
    desktop.clearRecords();
    EXPECT_FALSE(c.confirm());
    EXPECT_EQ(desktop.beeps(), 1);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.lastMessageText(), u"会場を選んでください。一覧にないときは「会場追加」で登録してください"_s);
    EXPECT_EQ(c.focusBox(), SiaiController::Box::Venue);
    EXPECT_EQ(match.srs_id, 0);
    EXPECT_EQ(match.kaijo_id, 0);

    c.startAdd(SiaiController::Addition::Venue);
    ASSERT_TRUE(c.confirmAdd(SiaiController::Addition::Venue, u"駅前レーン"_s));
    desktop.clearRecords();
    ASSERT_TRUE(c.confirm());
    EXPECT_TRUE(desktop.messages().empty());
    // The first season and venue added both get id 1, and the confirm still leaves the match table
    // empty.
    EXPECT_EQ(match.srs_id, 1);
    EXPECT_EQ(match.kaijo_id, 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM 試合"_s).toInt(), 0);
}

TEST_F(SiaiControllerTest, VenueWhoseNumberANightCannotKeepIsRefused)
{
    support::addSeason(db(), u"春"_s);
    // Inserted by SQL so the venue gets id 256, above the 255 that the message names as the
    // highest a night can keep.
    db().exec(u"INSERT INTO 会場 (会場ID, 会場名) VALUES (256, '新館')"_s);
    SiaiController &c = proposed();
    ASSERT_EQ(c.venueIdText(), u"256"_s);
    EXPECT_FALSE(c.confirm());
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_EQ(desktop.lastMessageText(),
              u"会場IDが２５５より大きい会場は選べません。会場IDが２５５以下の会場を選んでください"_s);
    EXPECT_EQ(c.focusBox(), SiaiController::Box::Venue);
    EXPECT_EQ(match.kaijo_id, 0);
}

TEST_F(SiaiControllerTest, YearOutsideTheScrollRangeIsAcceptedForAValidDate)
{
    support::addSeason(db(), u"春"_s);
    support::addVenue(db(), u"中央ボウル"_s);
    // Both years lie outside the scroll range but form valid dates with February 28, so confirm
    // takes them as typed.
    for (const QString &year : { u"1999"_s, u"2150"_s }) {
        SCOPED_TRACE(year.toStdString());
        SiaiController &c = proposed();
        c.setYearText(year);
        c.setMonthText(u"02"_s);
        c.setDayText(u"28"_s);
        ASSERT_TRUE(c.confirm());
        EXPECT_EQ(match.siai_yy, year.toInt());
    }
}

TEST_F(SiaiControllerTest, ScrollBarsWriteFormattedBoxes)
{
    SiaiController &c = proposed();
    // Scroll positions arrive as numbers; month and day are written back as two digits, and year
    // and match number without padding.
    c.scrollYear(2003);
    c.scrollMonth(4);
    c.scrollDay(9);
    c.scrollMatchNo(12);
    EXPECT_EQ(c.yearText(), u"2003"_s);
    EXPECT_EQ(c.monthText(), u"04"_s);
    EXPECT_EQ(c.dayText(), u"09"_s);
    EXPECT_EQ(c.matchNoText(), u"12"_s);
}

TEST_F(SiaiControllerTest, AddedSeasonIsStoredAndBecomesTheCurrentRow)
{
    support::addSeason(db(), u"春"_s);
    SiaiController &c = proposed();
    c.startAdd(SiaiController::Addition::Season);
    EXPECT_TRUE(c.isAdding(SiaiController::Addition::Season));
    // Starting an addition moves the focus to that addition's own box.
    EXPECT_EQ(c.focusBox(), SiaiController::Box::AddSeason);

    // An empty name only beeps: no message appears, the season table keeps its one row, and the
    // addition stays open for another try.
    EXPECT_FALSE(c.confirmAdd(SiaiController::Addition::Season, QString()));
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_TRUE(c.isAdding(SiaiController::Addition::Season));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM シーズン"_s).toInt(), 1);

    // The new season gets id 2 and, being newest, becomes row 0; it has no matches, so the
    // proposed number is 1.
    ASSERT_TRUE(c.confirmAdd(SiaiController::Addition::Season, u"2025年秋"_s));
    EXPECT_FALSE(c.isAddingAny());
    EXPECT_EQ(db().scalar(u"SELECT シーズンID FROM シーズン WHERE シーズン名 = '2025年秋'"_s).toInt(), 2);
    EXPECT_EQ(c.seasons().recordCount(), 2);
    EXPECT_EQ(c.seasonRow(), 0);
    EXPECT_EQ(c.seasonIdText(), u"2"_s);
    EXPECT_EQ(c.matchNoText(), u"1"_s);
}

TEST_F(SiaiControllerTest, AddedVenueIsStoredAndListed)
{
    support::addVenue(db(), u"中央ボウル"_s);
    SiaiController &c = open();
    c.startAdd(SiaiController::Addition::Venue);
    EXPECT_FALSE(c.confirmAdd(SiaiController::Addition::Venue, QString()));
    EXPECT_EQ(desktop.beeps(), 1);
    ASSERT_TRUE(c.confirmAdd(SiaiController::Addition::Venue, u"駅前レーン"_s));
    EXPECT_EQ(db().scalar(u"SELECT 会場ID FROM 会場 WHERE 会場名 = '駅前レーン'"_s).toInt(), 2);
    EXPECT_EQ(c.venues().recordCount(), 2);
    store::Recordset &v = c.venues();
    // Venues are listed in insertion order, so the one just added is the last record.
    v.moveLast();
    EXPECT_EQ(v.value(u"会場名"_s).toString(), u"駅前レーン"_s);
}

TEST_F(SiaiControllerTest, ConfirmingWritesNothingToMatches)
{
    support::addSeason(db(), u"春"_s);
    support::addVenue(db(), u"中央ボウル"_s);
    SiaiController &c = proposed();
    ASSERT_TRUE(c.confirm());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM 試合"_s).toInt(), 0);
}

TEST(SiaiVal, ReadsTheLeadingNumber)
{
    // val skips leading spaces, reads a number and stops at the first character that cannot
    // continue it. So " 12ab" gives 12 and "0005" gives 5. Text that does not start with a number,
    // including the empty string, gives 0.
    const std::pair<QString, double> cases[] = {
        { u"2.7"_s, 2.7 }, { u" 12ab"_s, 12 }, { QString(), 0 }, { u"x5"_s, 0 }, { u"-3"_s, -3 }, { u"0005"_s, 5 },
    };
    for (const auto &[text, value] : cases)
        EXPECT_DOUBLE_EQ(SiaiController::val(text), value) << text.toStdString();
}

} // namespace
