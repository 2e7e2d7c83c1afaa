/*
 * Drives NightDataIo against a scripted desktop, a temporary program folder and a test database,
 * checking how a bowling night's scores go out to backup and data files and come back in. The
 * DataIo fixture wires the night, desktop, database and match settings into one NightDataIo and
 * counts the screensHidden, screensShown and seatsChanged signals it sends. Each test queues
 * answers on the desktop (a file to pick, a Yes/No, a typed number) before the call that asks for
 * them, then checks the dialogs shown, the files left in the folder, the night's seats and sheets,
 * and the player and handicap rows.
 */
#include "entry/night_data_io.h"

#include "config/match_globals.h"
#include "platform/scripted_desktop.h"
#include "scoring/ana.h"
#include "scoring/night.h"
#include "scoring/night_file_error.h"
#include "scoring/night_file_writer.h"
#include "support/builders.h"
#include "support/night_snapshot.h"
#include "support/temp_database.h"
#include "text/cp932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <optional>

using namespace Qt::StringLiterals;
using entry::MergeState;
using entry::NightDataIo;
using platform::Answer;
using scoring::Night;
using scoring::Score_rec;

namespace {

using Status = NightDataIo::ReadOutcome::Status;

// A sheet with a different value in every field, so that a field read into
// the wrong place shows.
void fill_sheet(Score_rec &sheet, int seed)
{
    // Field values cycle through these seven mark codes, so every sheet holds codes a reader
    // accepts.
    static constexpr std::array<std::uint8_t, 7> codes = { 0, 3, 9, 10, 19, 20, 21 };
    // v = seed + slot, so one seed gives each slot different values. For seed 0, slot 0 gets "＊",
    // code 0, pin count 0, kind -1 and pin bits -1; slot 1 gets "2s", code 3, pin count 1, kind 0
    // and pin bits 40.
    for (std::size_t k = 0; k <= std::size_t(scoring::last_ball_slot); ++k) {
        const int v = seed + int(k);
        sheet.mark_txt[k] = v % 2 == 0 ? u"＊"_s : u"%1s"_s.arg(v % 8 + 1);
        sheet.mark_cd[k] = codes[std::size_t(v) % codes.size()];
        // Pin counts stay in 0..10, kinds in -1..4 and pin bits in -1..1023, so both negative and
        // large values must survive a round trip.
        sheet.pin_cnt[k] = std::uint8_t(v % 11);
        sheet.mark_kind[k] = v % 6 - 1;
        sheet.pin_bits[k] = (v * 41) % 1025 - 1;
    }
    // Frame f gets seed*7 + f*13, so seed 23 gives 161, 174, 187 and so on, distinct from any
    // other seat or game that place() builds.
    for (std::size_t f = 0; f < sheet.fl_score.size(); ++f)
        sheet.fl_score[f] = seed * 7 + int(f) * 13;
    // The handicap runs from -4 to 25, which covers negative handicaps.
    sheet.hcp = seed % 30 - 4;
}

// The ball slots 0..20 a file holds (slot 21 is not written).
void expect_same_slots(const Score_rec &got, const Score_rec &want)
{
    // Only the per-ball arrays are compared; callers that need frame scores, handicap or name
    // compare those fields themselves.
    for (std::size_t k = 0; k <= std::size_t(scoring::last_ball_slot); ++k) {
        EXPECT_EQ(got.mark_txt[k], want.mark_txt[k]) << k;
        EXPECT_EQ(got.mark_cd[k], want.mark_cd[k]) << k;
        EXPECT_EQ(got.pin_cnt[k], want.pin_cnt[k]) << k;
        EXPECT_EQ(got.mark_kind[k], want.mark_kind[k]) << k;
        EXPECT_EQ(got.pin_bits[k], want.pin_bits[k]) << k;
    }
}

// A player placed in a seat of a night, with every game filled.
void place(Night &night, int seat, int id, const QString &name, int hcp)
{
    // The seat's name is stored in the fixed ten-character form, the same form the tests later
    // compare against after a read.
    night.sen_id[seat] = id;
    night.sen_name[seat] = Score_rec::fixed_name(name);
    night.sen_hcp[seat] = hcp;
    // Games run from 0 to max_game inclusive, so a Night built with 3 has four games per seat.
    for (int g = 0; g <= night.max_game(); ++g) {
        Score_rec &sheet = night.score_tbl(seat, g);
        // The seed seat*10 + game makes every sheet of the night differ, for example seat 2 game 3
        // uses 23, so a sheet read into another seat or game shows up.
        fill_sheet(sheet, seat * 10 + g);
        sheet.set_sen_name(name);
        sheet.hcp = hcp;
    }
}

// Fixture shared by every test here and by the parameterised suites below. Each test gets a fresh
// program folder, an empty four-game night, a match dated 2009-12-05 at venue 7 and a season row.
class DataIo : public support::DatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        // INIT must run before the night is handed to NightDataIo; the tests rely on it leaving
        // every seat empty (ID -1) and last_sen at 35.
        night.INIT();
        match.siai_yy = 2009;
        match.siai_mm = 12;
        match.siai_dd = 5;
        match.kaijo_id = 7;
        // srs_id is the season the merge tests expect new handicap rows to be filed under.
        match.srs_id = int(support::addSeason(db(), u"2009年"_s));
        // The program folder is passed as NightDataIo's folder: backups, data files and the read
        // dialog's starting folder all resolve to it.
        io = std::make_unique<NightDataIo>(night, desktop, db(), match, program.path());
        // The counters record how often the screens were hidden and shown around a dialog, so a
        // test can check that each hide is matched by a show.
        QObject::connect(io.get(), &NightDataIo::screensHidden, [this] { ++hidden; });
        QObject::connect(io.get(), &NightDataIo::screensShown, [this] { ++shown; });
        // Each seatsChanged emission is recorded with its flag; the merge tests expect true
        // exactly when a player row was added.
        QObject::connect(io.get(), &NightDataIo::seatsChanged, [this](bool added) { changed.push_back(added); });
    }
    // Reading changes the process's current folder to the program folder
    // (MenuReadOffersDataFilesOnly checks this), so the folder saved at construction is restored
    // for the next test.
    void TearDown() override { QDir::setCurrent(cwd); }

    // Builds an absolute path inside the temporary program folder.
    QString file(const QString &name) const { return QDir(program.path()).filePath(name); }

    // A file written by another computer holding these players.
    QString other_computer(const QString &name, int max_game,
                           std::initializer_list<std::tuple<int, QString, int>> players)
    {
        // A separate Night with its own game count stands in for the other computer; its players
        // take seats 0, 1, 2 and so on in list order.
        Night other(max_game);
        other.INIT();
        int seat = 0;
        for (const auto &[id, player, hcp] : players)
            place(other, seat++, id, player, hcp);
        const QString path = file(name);
        // The writer is given fixed header values and the match date, so reading the file here
        // behaves like reading one from another machine on the same day.
        scoring::Night_file_writer::write(path, other, { 3, 2009, 12, 5 });
        return path;
    }

    // Queues the path as the answer to the next file dialog, then reads through the same readFile
    // call the menu uses.
    NightDataIo::ReadOutcome read(const QString &path)
    {
        desktop.fileNext(path);
        return io->readFile();
    }

    // Counts player rows, so a test can prove that a read added exactly the rows it should and
    // none on failure.
    int players() { return db().scalar(u"SELECT COUNT(*) FROM 選手"_s).toInt(); }
    QString name_of(int id) { return db().scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = ?"_s, { id }).toString(); }
    QList<QVariantList> handicaps(int id)
    {
        return db().select(u"SELECT シーズンID, ハンデ FROM ハンデ WHERE 選手ID = ?"_s, { id });
    }

    // Captured when the fixture is constructed, before any read changes the current folder.
    QString cwd = QDir::currentPath();
    QTemporaryDir program;
    // Night {3} gives max_game 3, matching the game count used by place() and by the recreate(3)
    // calls after a simulated crash.
    Night night { 3 };
    platform::ScriptedDesktop desktop;
    config::MatchGlobals match;
    std::unique_ptr<NightDataIo> io;
    int hidden = 0;
    int shown = 0;
    // One entry per seatsChanged emission, in the order they were sent.
    std::vector<bool> changed;
};

// --- the backup ------------------------------------------------------------

TEST_F(DataIo, BackupIsNamedByTheMatchDateAndReadsBackIntoNewSeats)
{
    // Seats 0 and 2 are used with seat 1 empty, so the read must pack the players into consecutive
    // seats rather than keep the gap.
    place(night, 0, 5, u"山田"_s, 12);
    place(night, 2, 8, u"佐藤"_s, -3);
    support::addPlayer(db(), 5, u"山田"_s);
    support::addPlayer(db(), 8, u"佐藤"_s);

    ASSERT_TRUE(io->writeBackup());
    // The backup name is B_ followed by two-digit year, month and day of the match: 2009-12-05
    // gives B_091205.bup.
    EXPECT_EQ(io->backupPath(), file(u"B_091205.bup"_s));
    EXPECT_TRUE(QFile::exists(file(u"B_091205.bup"_s)));
    EXPECT_TRUE(desktop.messages().empty());
    const Night written = night;
    // The program ends (a crash); score entry opens again on a new night
    // with a player of the file on another lane, before anybody is placed.
    night.recreate(3);
    // After recreate and INIT, last_sen is 35 again, so the backup's players go after seat 35.
    night.INIT();

    const auto outcome = read(io->backupPath());
    ASSERT_EQ(outcome.status, Status::Read);
    // New seats start right after last_sen, at 36. Two players take one block of six seats, so
    // last_sen goes from 35 to 41.
    EXPECT_EQ(outcome.firstSeat, 36);
    EXPECT_EQ(outcome.seatsAdded, 6);
    EXPECT_EQ(night.last_sen, 41);
    EXPECT_TRUE(desktop.messages().empty()); // both players are known here (state 1)
    // Written seat 0 lands in 36 and written seat 2 in 37: empty seats of the file are skipped.
    const std::array<std::pair<int, int>, 2> seats = { { { 36, 0 }, { 37, 2 } } };
    for (const auto &[to, from] : seats) {
        EXPECT_EQ(night.sen_id[to], written.sen_id[from]);
        EXPECT_EQ(night.sen_name[to], written.sen_name[from]);
        EXPECT_EQ(night.sen_hcp[to], written.sen_hcp[from]);
        for (int g = 0; g <= 3; ++g) {
            const Score_rec &got = night.score_tbl(to, g);
            const Score_rec &want = written.score_tbl(from, g);
            expect_same_slots(got, want);
            EXPECT_EQ(got.fl_score, want.fl_score);
            EXPECT_EQ(got.hcp, want.hcp);
            // Venue and year on the sheets come from the match settings given to NightDataIo
            // (venue 7, 2009), not from the file.
            EXPECT_EQ(got.kaijo_id, 7);
            EXPECT_EQ(got.yy, 2009);
        }
    }
    // The seats that were there stay empty.
    for (int s = 0; s <= 35; ++s)
        EXPECT_EQ(night.sen_id[s], -1) << s;
}

TEST_F(DataIo, BackupOfANameShiftJisCannotHoldIsStillWritten)
{
    // "𠮷" (U+20BB7) is not in Shift_JIS: the rest of the night must still
    // reach the backup.
    place(night, 0, 5, u"𠮷田"_s, 0);
    support::addPlayer(db(), 5, u"𠮷田"_s);
    ASSERT_TRUE(io->writeBackup());
    const Night written = night;
    night.recreate(3);
    night.INIT();
    const auto outcome = read(io->backupPath());
    ASSERT_EQ(outcome.status, Status::Read);
    // The character Shift_JIS cannot hold comes back as "?", and the name is padded with spaces to
    // ten characters, so "?田" plus eight spaces. The ID still matches the database row.
    EXPECT_EQ(night.sen_name[36], u"?田        "_s);
    EXPECT_EQ(night.sen_id[36], 5);
    expect_same_slots(night.score_tbl(36, 0), written.score_tbl(0, 0));
}

// --- the resumption question ------------------------------------------------

TEST_F(DataIo, ResumptionIsOfferedOnlyWhenTheDaysBackupExists)
{
    // With no backup for today's date the offer is silent: no question and no file dialog.
    EXPECT_EQ(io->offerResumption().status, Status::Cancelled);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_TRUE(desktop.fileDialogs().empty());

    place(night, 0, 5, u"山田"_s, 0);
    ASSERT_TRUE(io->writeBackup());

    // No declines the resumption: the night keeps last_sen 35 and no file dialog opens.
    desktop.answerNext(Answer::No);
    EXPECT_EQ(io->offerResumption().status, Status::Cancelled);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].message.text,
              u"同じ日付のデータで、\r\n保存されていないデータがあります。\r\n読み込みますか？"_s);
    EXPECT_EQ(desktop.messages()[0].message.buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(desktop.fileDialogs().empty());
    EXPECT_EQ(night.last_sen, 35);

    // Score entry opens again after a crash: a new night, nobody placed yet.
    night.recreate(3);
    night.INIT();
    // Yes opens the file dialog, so a file answer has to be queued as well. The resumption dialog
    // also lists backup files, unlike the menu read.
    desktop.answerNext(Answer::Yes);
    desktop.fileNext(io->backupPath());
    const auto outcome = io->offerResumption();
    EXPECT_EQ(outcome.status, Status::Read);
    ASSERT_EQ(desktop.fileDialogs().size(), 1u);
    EXPECT_EQ(desktop.fileDialogs()[0].spec.filter,
              u"データファイル (*.dat or *.cdt),バックアップファイル(*.bup)|*.dat;*.cdt;*.bup"_s);
    EXPECT_EQ(night.sen_id[36], 5);
}

TEST_F(DataIo, MenuReadOffersDataFilesOnlyAndCancelChangesNothing)
{
    const support::NightSnapshot before(night);
    // nullopt stands for the dialog being cancelled.
    desktop.fileNext(std::nullopt);
    EXPECT_EQ(io->readFile().status, Status::Cancelled);
    ASSERT_EQ(desktop.fileDialogs().size(), 1u);
    const auto &spec = desktop.fileDialogs()[0].spec;
    // The menu read lists only data files (.dat and .cdt); backups are offered only through the
    // resumption question.
    EXPECT_EQ(spec.filter, u"データファイル (*.dat or *.cdt)|*.dat;*.cdt"_s);
    EXPECT_EQ(spec.folder, program.path());
    EXPECT_TRUE(spec.fileName.isEmpty());
    // A cancelled read still hides and shows the screens once and leaves the night and seat
    // signals untouched.
    EXPECT_TRUE(support::NightSnapshot(night) == before);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(changed.empty());
    // Compared with the canonical form because the temporary folder's path may pass through a
    // symbolic link.
    EXPECT_EQ(QDir::currentPath(), QDir(program.path()).canonicalPath());
}

// --- writing a data file -------------------------------------------------------

TEST_F(DataIo, FileNumberTwelveWritesB000012)
{
    place(night, 0, 5, u"山田"_s, 0);
    // The entry check returns the text that means no game is half entered. Any other text makes
    // writeDataFile ask first, as the next test shows.
    io->setEntryCheck([] { return u"入力途中のゲームはありません。"_s; });
    // The typed number is padded to six digits in the file name: "12" gives B_000012.dat.
    desktop.inputNext(u"12"_s);

    EXPECT_EQ(io->writeDataFile(), NightDataIo::WriteOutcome::Written);
    ASSERT_EQ(desktop.inputs().size(), 1u);
    EXPECT_EQ(desktop.inputs()[0].prompt, u"他のコンピュータで\r読み込むときの\r番号を入力して\rください。"_s);
    EXPECT_EQ(desktop.inputs()[0].title, u"データ番号の入力"_s);
    EXPECT_EQ(desktop.inputs()[0].defaultText, u"000000"_s);
    EXPECT_TRUE(QFile::exists(file(u"B_000012.dat"_s)));
    EXPECT_EQ(io->lastDataFile(), file(u"B_000012.dat"_s));
    // The only message is the completion notice; with nothing half entered, no question comes
    // before the number prompt.
    ASSERT_EQ(desktop.messages().size(), 1u); // no check question
    EXPECT_EQ(desktop.lastMessageText(), u"ファイルへのデータの書き出しが終了しました\rファイル番号は　12　です。"_s);
    // The screens are hidden and shown once around the whole write.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);

    // The file is a data file another night reads.
    const auto outcome = read(file(u"B_000012.dat"_s));
    EXPECT_EQ(outcome.status, Status::Read);
}

TEST_F(DataIo, HalfEnteredNightAsksFirstYesGoesBackToEntry)
{
    // Any text other than the no-unfinished-game text counts as a game still being entered.
    io->setEntryCheck([] { return u"\r\n山田　選手の 第 1ゲームが、入力途中です。\r\n"_s; });
    desktop.answerNext(Answer::Yes);
    EXPECT_EQ(io->writeDataFile(), NightDataIo::WriteOutcome::BackToEntry);
    ASSERT_EQ(desktop.messages().size(), 1u);
    const auto &box = desktop.messages()[0].message;
    EXPECT_EQ(box.text, u"入力されていないデータがある可能性があります。入力に戻りますか？"_s);
    EXPECT_EQ(box.icon, platform::Icon::Warning);
    EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(desktop.inputs().empty());
    // Going back to entry happens before the screens are hidden and before the number prompt.
    EXPECT_EQ(hidden, 0);

    desktop.answerNext(Answer::No);
    // No continues the write, so a number must be queued for the prompt that follows.
    desktop.inputNext(u"7"_s);
    EXPECT_EQ(io->writeDataFile(), NightDataIo::WriteOutcome::Written);
    EXPECT_TRUE(QFile::exists(file(u"B_000007.dat"_s)));
}

TEST_F(DataIo, CancelledNumberWritesNothing)
{
    io->setEntryCheck([] { return u"入力途中のゲームはありません。"_s; });
    // Both a cancelled prompt (nullopt) and an empty number cancel without writing anything or
    // showing a message.
    for (const std::optional<QString> &answer : { std::optional<QString>(), std::optional<QString>(u""_s) }) {
        desktop.inputNext(answer);
        EXPECT_EQ(io->writeDataFile(), NightDataIo::WriteOutcome::Cancelled);
    }
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files), QStringList());
    // The screens are hidden and shown once per call even when the prompt is cancelled, so the
    // hide happens before the prompt.
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(shown, 2);
}

TEST_F(DataIo, WithoutACheckSetTheStoredSheetsAreChecked)
{
    // A player whose first game has only frame 1 entered.
    place(night, 0, 5, u"山田"_s, 0);
    // Clears every game's marks, leaving only the codes set next as balls entered.
    for (int g = 0; g <= night.max_game(); ++g)
        night.score_tbl(0, g).reset_marks();
    // Only the first two ball slots of game one get codes, which the stored-sheet check treats as
    // a half-entered game.
    night.score_tbl(0, 0).mark_cd[0] = 9;
    night.score_tbl(0, 0).mark_cd[1] = 19;
    desktop.answerNext(Answer::Yes);
    EXPECT_EQ(io->writeDataFile(), NightDataIo::WriteOutcome::BackToEntry);
    EXPECT_EQ(desktop.lastMessageText(), u"入力されていないデータがある可能性があります。入力に戻りますか？"_s);

    // Complete it: no question then.
    desktop.clearRecords();
    // Filling slots 2 through 19 completes the game as far as the check is concerned, so no
    // question is asked.
    for (int k = 2; k <= 19; ++k)
        night.score_tbl(0, 0).mark_cd[std::size_t(k)] = k % 2 == 0 ? 9 : 19;
    // Cancelling the number prompt stops the write right after the check, so the test sees only
    // whether a question was asked.
    desktop.inputNext(std::nullopt);
    EXPECT_EQ(io->writeDataFile(), NightDataIo::WriteOutcome::Cancelled);
    EXPECT_TRUE(desktop.messages().empty());
}

// A data file that cannot be written is never reported as written nor
// passed over in silence: a beep and a message naming the file, no file
// or part of one (nor a temporary file) left, the night as it was.
struct NotWrittenCase
{
    const char *what;
    QString number;
    // Runs before the folder listing is taken, so whatever it creates is part of the expected
    // unchanged listing.
    std::function<void(const QString &folder)> prepare; // spoils the folder
    QString text;
};

// Each case is a folder or number that makes the write fail; the test checks that the failure is
// reported and nothing changes.
class DataFileNotWritten : public DataIo, public ::testing::WithParamInterface<NotWrittenCase>
{
};

TEST_P(DataFileNotWritten, SaysSoAndLeavesNothingBehind)
{
    const NotWrittenCase &c = GetParam();
    place(night, 0, 5, u"山田"_s, 0);
    const support::NightSnapshot before(night);
    if (c.prepare) c.prepare(program.path());
    // Hidden entries are listed too, so a leftover temporary file from the write would show as a
    // difference.
    const QStringList files_before = QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    io->setEntryCheck([] { return u"入力途中のゲームはありません。"_s; });
    desktop.inputNext(c.number);

    EXPECT_EQ(io->writeDataFile(), NightDataIo::WriteOutcome::Failed);
    EXPECT_EQ(desktop.beeps(), 1);
    ASSERT_EQ(desktop.messages().size(), 1u);
    const auto &box = desktop.messages()[0].message;
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.icon, platform::Icon::Critical);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    // A failed write leaves lastDataFile empty.
    EXPECT_TRUE(io->lastDataFile().isEmpty());
    EXPECT_EQ(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), files_before);
    EXPECT_TRUE(support::NightSnapshot(night) == before);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

// Cases are named by index because gtest test names may contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileNotWritten,
    ::testing::Values(
        NotWrittenCase { "a folder in the number", u"q/w"_s, {},
                         u"ファイル B_q/w.dat を書き出せませんでした。\r"
                         u"ファイル番号に「/」や「\\」は使えません。\r"
                         u"ファイルには何も書き込まれていません。入力したスコアはそのままです。"_s },
        NotWrittenCase { "a backslash in the number", u"1\\2"_s, {},
                         u"ファイル B_1\\2.dat を書き出せませんでした。\r"
                         u"ファイル番号に「/」や「\\」は使えません。\r"
                         u"ファイルには何も書き込まれていません。入力したスコアはそのままです。"_s },
        // A folder where the file should go stands for a disk that refuses
        // the file: the write fails only when the new file takes its name.
        NotWrittenCase { "a folder in the file's place", u"12"_s,
                         [](const QString &folder) { ASSERT_TRUE(QDir(folder).mkdir(u"B_000012.dat"_s)); },
                         u"ファイル B_000012.dat を書き出せませんでした。\r"
                         u"書き込みのできないフォルダーか、ディスクの空きが足りない可能性があります。\r"
                         u"ファイルには何も書き込まれていません。入力したスコアはそのままです。"_s }),
    [](const ::testing::TestParamInfo<NotWrittenCase> &info) { return "case" + std::to_string(info.index); });

// --- reading: seats, games, lane chart ----------------------------------------------

TEST_F(DataIo, SevenSeatsAddTwoLanesAndTheLaneChartIsRebuilt)
{
    // The players are registered first so that every merge is the same-player case and no message
    // comes up.
    for (int id = 1; id <= 7; ++id)
        support::addPlayer(db(), id, u"選手%1"_s.arg(id));
    const QString path = other_computer(u"B_000001.dat"_s, 3,
                                        { { 1, u"選手1"_s, 0 }, { 2, u"選手2"_s, 0 }, { 3, u"選手3"_s, 0 },
                                          { 4, u"選手4"_s, 0 }, { 5, u"選手5"_s, 0 }, { 6, u"選手6"_s, 0 },
                                          { 7, u"選手7"_s, 0 } });
    place(night, 0, 20, u"山田"_s, 0);

    const auto outcome = read(path);
    ASSERT_EQ(outcome.status, Status::Read);
    // Seven players need two blocks of six seats, 36 to 47, so twelve seats are added and last_sen
    // ends at 47.
    EXPECT_EQ(outcome.seatsAdded, 12);
    EXPECT_EQ(night.last_sen, 47);
    for (int s = 36; s <= 42; ++s)
        EXPECT_EQ(night.sen_id[s], s - 35);
    // Seats 43 to 47 are filler in the last block: ID -1 and the placeholder name.
    for (int s = 43; s <= 47; ++s) {
        EXPECT_EQ(night.sen_id[s], -1);
        EXPECT_EQ(night.sen_name[s], u"選手名未入力"_s);
    }
    // One seatsChanged emission with false: seats were added but no player row.
    ASSERT_EQ(changed, std::vector<bool> { false });

    // The chart is rebuilt from the night itself, so it must match the seats added by the read.
    const entry::LaneChart chart = entry::LaneChart::of(night);
    EXPECT_EQ(chart.rows, 7);
    // 48 seats of six rows each give eight lanes; rows and cols are one more than the six row and
    // eight column headers.
    EXPECT_EQ(chart.cols, 9);
    EXPECT_EQ(chart.firstColWidth, 500);
    EXPECT_EQ(chart.colWidth, 850);
    EXPECT_EQ(chart.rowHeaders,
              (QStringList { u"1番目"_s, u"2番目"_s, u"3番目"_s, u"4番目"_s, u"5番目"_s, u"6番目"_s }));
    ASSERT_EQ(chart.colHeaders.size(), 8);
    EXPECT_EQ(chart.colHeaders.first(), u"ﾚｰﾝ 1"_s);
    EXPECT_EQ(chart.colHeaders.last(), u"ﾚｰﾝ 8"_s);
    // Only occupied seats get cells: 山田 in seat 0 and the seven read players, eight in all.
    ASSERT_EQ(chart.cells.size(), 8);
    EXPECT_EQ(chart.cells[0].row, 1);
    EXPECT_EQ(chart.cells[0].col, 1);
    EXPECT_EQ(chart.cells[0].name, Score_rec::fixed_name(u"山田"_s));
    // Seat 42 is the first of lane 8.
    EXPECT_EQ(chart.cells[7].row, 1);
    EXPECT_EQ(chart.cells[7].col, 8);
    EXPECT_EQ(chart.cells[7].name, Score_rec::fixed_name(u"選手7"_s));
    EXPECT_EQ(chart.selectedRow, 1);
    EXPECT_EQ(chart.selectedCol, 1);
}

TEST_F(DataIo, MoreGamesRaiseMaxGameFewerLeaveTheRestEmpty)
{
    support::addPlayer(db(), 1, u"選手1"_s);
    support::addPlayer(db(), 2, u"選手2"_s);
    // The file holds games up to index 5, which raises the night's max_game from 3 to 5.
    EXPECT_EQ(read(other_computer(u"a.dat"_s, 5, { { 1, u"選手1"_s, 0 } })).status, Status::Read);
    EXPECT_EQ(night.max_game(), 5);
    EXPECT_NE(night.score_tbl(36, 5).fl_score, Score_rec().fl_score);

    // A file with fewer games leaves max_game at 5. Its player goes to seat 42, the first of a new
    // block after 36 to 41.
    EXPECT_EQ(read(other_computer(u"b.dat"_s, 1, { { 2, u"選手2"_s, 0 } })).status, Status::Read);
    EXPECT_EQ(night.max_game(), 5);
    for (int g = 2; g <= 5; ++g) {
        // Games this file does not hold (indexes 2 to 5) stay empty: every ball slot holds the
        // empty code and the frame scores are default.
        const Score_rec &sheet = night.score_tbl(42, g);
        for (std::size_t k = 0; k <= std::size_t(scoring::last_ball_slot); ++k)
            EXPECT_EQ(sheet.mark_cd[k], scoring::code_empty) << g << ' ' << k;
        EXPECT_EQ(sheet.fl_score, Score_rec().fl_score);
    }
}

// Games a read adds to the night are empty for every seat, the seats that
// were there included: no ball in them counts as bowled.
TEST_F(DataIo, GamesAddedByAReadAreEmptyForEverySeat)
{
    support::addPlayer(db(), 1, u"選手1"_s);
    place(night, 0, 5, u"山田"_s, 0);
    EXPECT_EQ(read(other_computer(u"a.dat"_s, 5, { { 1, u"選手1"_s, 0 } })).status, Status::Read);
    ASSERT_EQ(night.max_game(), 5);
    // The seat that was there (games 5 and 6 are new) and an empty new seat.
    for (const auto &[seat, first] : { std::pair { 0, 4 }, std::pair { 37, 0 } }) {
        for (int g = first; g <= 5; ++g) {
            const Score_rec &sheet = night.score_tbl(seat, g);
            SCOPED_TRACE(seat * 100 + g);
            EXPECT_FALSE(scoring::ballEntered(sheet.mark_cd, sheet.mark_kind));
            // Empty sheets show a full-width space as their first mark text.
            EXPECT_EQ(sheet.mark_txt[0], u"　"_s);
        }
    }
    // The night's first player bowled games 1 to 4 only; the new player 1 to 6.
    const scoring::Ana_data data = scoring::ANA(night);
    // Player counts per game are taken from index 1 on: games 1 to 4 have two players (山田 and
    // 選手1), games 5 and 6 only the read player.
    EXPECT_EQ(data.game_ninzu.mid(1, 6), (QList<int> { 2, 2, 2, 2, 1, 1 }));
}

TEST_F(DataIo, PocketEditionFileTakesVenueAndDateOfTheFirstSheet)
{
    support::addPlayer(db(), 42, u"鈴木"_s);
    // The .cdt layout written here: two header lines, the player line "ID,\"name\"", three lines
    // per ball slot (mark text, code, pin count), then frame scores for frames 1 to 10.
    QStringList lines = { u"1"_s, u"1"_s, u"42,\"鈴木\""_s };
    for (int k = 0; k <= scoring::last_ball_slot; ++k)
        lines << u"\"９\""_s << u"9"_s << u"9"_s;
    // Frame f gets f*9, so frame 10 is 90. The reader stores them in fl_score[1..10] and leaves
    // fl_score[0] at 0.
    for (int f = 1; f <= 10; ++f)
        lines << QString::number(f * 9);
    QFile out(file(u"night.cdt"_s));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The file is CP932 text with CRLF line ends, including after the last line.
    out.write(text::encodeCp932(lines.join(u"\r\n"_s) + u"\r\n"_s));
    out.close();
    // Venue and year are set on the night's first sheet: the read copies them from there instead
    // of from the match settings.
    night.score_tbl(0, 0).kaijo_id = 4;
    night.score_tbl(0, 0).yy = 2009;

    ASSERT_EQ(read(file(u"night.cdt"_s)).status, Status::Read);
    const Score_rec &sheet = night.score_tbl(36, 0);
    EXPECT_EQ(night.sen_id[36], 42);
    EXPECT_EQ(night.sen_hcp[36], 0);
    // Fields the format does not hold (kind, pin bits, handicap) come back with defaults.
    EXPECT_EQ(sheet.mark_kind[0], scoring::kind_plain);
    EXPECT_EQ(sheet.pin_bits[0], 0);
    EXPECT_EQ(sheet.fl_score[0], 0);
    EXPECT_EQ(sheet.fl_score[10], 90);
    EXPECT_EQ(sheet.kaijo_id, 4);
}

// --- broken files ------------------------------------------------------------------

TEST_F(DataIo, BrokenFilesBeepAndLeaveTheNightAndTheDatabaseAsTheyWere)
{
    // A file with no games beyond the first keeps it small; each broken case below is a change to
    // this one file.
    const QString good = other_computer(u"good.dat"_s, 0, { { 40, u"新人"_s, 0 }, { 41, u"新人2"_s, 0 } });
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = in.readAll().split('\n');
    // Replaces one line and puts back the '\r' the split on '\n' left on each line, so only that
    // line's value differs.
    const auto with = [&](int line, const QByteArray &value) {
        QList<QByteArray> changed_lines = lines;
        changed_lines[line] = value + '\r';
        return changed_lines.join('\n');
    };
    // Each case must be refused as a whole: bad leading count, truncation, a mark code outside the
    // accepted set, a count quoted as text.
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        { "not a data file", "<html><body>hello</body></html>\r\n" },
        { "cut short", lines.mid(0, lines.size() - 40).join('\n') },
        { "negative seat count", with(0, "-3") },
        { "seat count in the millions", with(0, "4000000") },
        { "mark code that is not a code", with(8, "15") },
        { "count written as a text", with(1, "\"1\"") },
    };
    place(night, 0, 5, u"山田"_s, 0);
    for (const auto &[what, bytes] : cases) {
        QFile out(file(u"broken.dat"_s));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        desktop.clearRecords();
        changed.clear();
        // The snapshot and row count are taken per case, because each case must leave the night
        // and the database as they were.
        const support::NightSnapshot before(night);
        const int rows = players();

        const auto outcome = read(file(u"broken.dat"_s));
        EXPECT_EQ(outcome.status, Status::NotADataFile) << what;
        EXPECT_EQ(desktop.beeps(), 1) << what;
        EXPECT_EQ(desktop.lastMessageText(), u"この名前で保存されたファイルはデータファイルではありません"_s) << what;
        EXPECT_TRUE(support::NightSnapshot(night) == before) << what;
        EXPECT_EQ(players(), rows) << what;
        EXPECT_TRUE(changed.empty()) << what;
        // Every hide of the screens is matched by a show even when the read fails.
        EXPECT_EQ(hidden, shown) << what;
    }
    // The same file unbroken is read.
    EXPECT_EQ(read(good).status, Status::Read);
}

// --- merging the players ---------------------------------------------------------------

struct MergeCase
{
    const char *what;
    // Each pair is an ID and a name inserted as a player row before the read.
    std::vector<std::pair<int, QString>> registered; // players of this database
    int fileId; // the file's player, named 山田
    std::optional<Answer> answer; // to the question of states 3 and 5
    MergeState state;
    QString text; // message or question shown, empty for none
    int sen_id; // the seat's ID afterwards
    bool added; // a player row 山田 with that ID was added
};

// Expected message texts for states 0, 2, 3 and 5; the name 山田 comes from the file's player.
const QString state0_text = u"新規に読み込むファイルを調べると、\r読み込まれる側に登録されていない\r山田選手"
                            u"が登録されています。\rこの選手を登録します。\r"_s;
const QString state2_text = u"ファイルを調べてみると、\r山田選手と同じIDに、\r違う選手が登録されています。\r"
                            u"山田選手の登録IDを変更して\r登録します。\r"_s;
const QString state3_text = u"ファイルを調べてみると、\r山田選手が違うIDで\r登録されています。\r"
                            u"読み込まれる側の登録IDに変更しますか？\r"
                            u"[いいえ]を選択すると同姓同名の違う選手として登録します。\r"_s;
const QString state5_text = u"ファイルを調べてみると、\r山田選手が違うIDで\r登録されています。\r"
                            u"読み込まれる側の登録IDに変更しますか？\r[いいえ]を選択すると同姓同名の違う\r"
                            u"選手としてIDを変えて登録します。\r"_s;

class Merge : public DataIo, public ::testing::WithParamInterface<MergeCase>
{
};

TEST_P(Merge, StateMessageAndIds)
{
    const MergeCase &c = GetParam();
    for (const auto &[id, name] : c.registered)
        support::addPlayer(db(), id, name);
    // Only states 3 and 5 ask a question, so only those cases queue an answer.
    if (c.answer) desktop.answerNext(*c.answer);
    const int rows = players();

    const auto outcome = read(other_computer(u"m.dat"_s, 0, { { c.fileId, u"山田"_s, 14 } }));
    ASSERT_EQ(outcome.status, Status::Read);
    ASSERT_EQ(outcome.merges.size(), 1);
    const entry::SeatMerge &m = outcome.merges[0];
    EXPECT_EQ(m.state, c.state);
    EXPECT_EQ(m.fileId, c.fileId);
    EXPECT_EQ(m.sen_id, c.sen_id);
    EXPECT_EQ(night.sen_id[36], c.sen_id);
    EXPECT_EQ(m.added, c.added);
    if (c.text.isEmpty()) {
        EXPECT_TRUE(desktop.messages().empty());
    } else {
        ASSERT_EQ(desktop.messages().size(), 1u);
        const auto &box = desktop.messages()[0].message;
        EXPECT_EQ(box.text, c.text);
        // The two asking states show a system-modal Yes/No question; the others an OK message.
        const bool asked = c.state == MergeState::NameElsewhere || c.state == MergeState::IdTakenNameElsewhere;
        EXPECT_EQ(box.buttons, asked ? platform::Buttons::YesNo : platform::Buttons::Ok);
        EXPECT_EQ(box.systemModal, asked);
    }
    // Every queued answer must have been used, so a question that was expected but not asked fails
    // here.
    EXPECT_TRUE(desktop.scriptUsed());
    EXPECT_EQ(players(), rows + (c.added ? 1 : 0));
    if (c.added) {
        EXPECT_EQ(name_of(c.sen_id), u"山田"_s);
        // A newly added player also gets one handicap row, for the match's season, with the file's
        // handicap 14.
        EXPECT_EQ(handicaps(c.sen_id), (QList<QVariantList> { { match.srs_id, 14 } }));
    }
    // Exactly one seatsChanged, and its flag tells whether a player row was added.
    EXPECT_EQ(changed, std::vector<bool> { c.added });
}

INSTANTIATE_TEST_SUITE_P(
    States, Merge,
    ::testing::Values(
        MergeCase { "0: neither known", { { 3, u"佐藤"_s } }, 40, {}, MergeState::NotRegistered, state0_text, 40, true },
        MergeCase { "1: same player", { { 5, u"山田"_s } }, 5, {}, MergeState::SamePlayer, {}, 5, false },
        MergeCase { "1: the name stored padded", { { 5, u"山田        "_s } }, 5, {}, MergeState::SamePlayer, {}, 5,
                     false },
        MergeCase { "2: the ID is another's", { { 5, u"佐藤"_s }, { 9, u"鈴木"_s } }, 5, {}, MergeState::IdTaken,
                     state2_text, 10, true },
        MergeCase { "3: yes takes the ID here", { { 12, u"山田"_s } }, 5, Answer::Yes, MergeState::NameElsewhere,
                     state3_text, 12, false },
        MergeCase { "3: no registers the file's ID", { { 12, u"山田"_s } }, 5, Answer::No,
                     MergeState::NameElsewhere, state3_text, 5, true },
        MergeCase { "5: yes takes the ID here", { { 5, u"佐藤"_s }, { 12, u"山田"_s } }, 5, Answer::Yes,
                     MergeState::IdTakenNameElsewhere, state5_text, 12, false },
        MergeCase { "5: no registers a new ID", { { 5, u"佐藤"_s }, { 12, u"山田"_s } }, 5, Answer::No,
                     MergeState::IdTakenNameElsewhere, state5_text, 13, true }),
    [](const ::testing::TestParamInfo<MergeCase> &info) { return "case" + std::to_string(info.index); });

TEST_F(DataIo, NewIdsNeverRepeatAnIdTakenByTheSameRead)
{
    // The highest ID here is 9; the first seat registers 10 from the file,
    // the second needs a new ID and must get 11, not 10.
    support::addPlayer(db(), 9, u"鈴木"_s);
    support::addPlayer(db(), 4, u"佐藤"_s);
    const auto outcome =
        read(other_computer(u"m.dat"_s, 0, { { 10, u"新人"_s, 0 }, { 4, u"山田"_s, 0 } }));
    ASSERT_EQ(outcome.merges.size(), 2);
    EXPECT_EQ(outcome.merges[0].state, MergeState::NotRegistered);
    EXPECT_EQ(outcome.merges[0].sen_id, 10);
    EXPECT_EQ(outcome.merges[1].state, MergeState::IdTaken);
    EXPECT_EQ(outcome.merges[1].sen_id, 11);
    EXPECT_EQ(name_of(10), u"新人"_s);
    EXPECT_EQ(name_of(11), u"山田"_s);
}

TEST_F(DataIo, TheSamePlayerTwiceInOneFileIsRegisteredOnce)
{
    // The first seat registers ID 30; the second seat then finds that row and becomes the
    // same-player case, so only one row exists.
    const auto outcome = read(other_computer(u"m.dat"_s, 0, { { 30, u"新人"_s, 0 }, { 30, u"新人"_s, 0 } }));
    ASSERT_EQ(outcome.merges.size(), 2);
    EXPECT_EQ(outcome.merges[0].state, MergeState::NotRegistered);
    EXPECT_EQ(outcome.merges[1].state, MergeState::SamePlayer);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM 選手 WHERE 選手ID = 30"_s).toInt(), 1);
}

TEST_F(DataIo, ANameWithAnApostropheIsFound)
{
    // The apostrophe in the name must not break the lookup by name, or the player would not be
    // found as the same player.
    support::addPlayer(db(), 6, u"O'Neil"_s);
    const auto outcome = read(other_computer(u"m.dat"_s, 0, { { 6, u"O'Neil"_s, 0 } }));
    ASSERT_EQ(outcome.merges.size(), 1);
    EXPECT_EQ(outcome.merges[0].state, MergeState::SamePlayer);
}

// --- a player of the file who is seated already ---------------------------------

// After a crash the operator places the players again and then reads the
// backup: each player keeps his one seat, the file's games fill his empty
// sheets, and a game entered on both sides is left as it was and named.
TEST_F(DataIo, PlayersSeatedAgainAfterACrashKeepTheirOneSeat)
{
    support::addPlayer(db(), 5, u"山田"_s);
    support::addPlayer(db(), 8, u"佐藤"_s);
    support::addPlayer(db(), 9, u"鈴木"_s);
    place(night, 0, 5, u"山田"_s, 12);
    place(night, 2, 8, u"佐藤"_s, 3);
    // Game index 3 of 佐藤 is left half entered in the backup; it must be copied over as it is.
    night.score_tbl(2, 3).mark_cd[4] = scoring::code_empty; // 佐藤's game 4 half entered
    ASSERT_TRUE(io->writeBackup());
    const Night written = night;

    night.recreate(3);
    night.INIT();
    // 山田 placed again with empty sheets; 佐藤 on another seat, game 2
    // already entered again after the crash; 鈴木 is new tonight.
    for (const auto &[seat, id, name] : { std::tuple { 1, 5, u"山田"_s }, std::tuple { 4, 8, u"佐藤"_s },
                                          std::tuple { 6, 9, u"鈴木"_s } }) {
        night.sen_id[seat] = id;
        night.sen_name[seat] = Score_rec::fixed_name(name);
        for (int g = 0; g <= 3; ++g)
            night.score_tbl(seat, g).set_sen_name(name);
    }
    // Game index 1 (game 2 as shown to the operator) already holds other scores, which the read
    // must keep.
    fill_sheet(night.score_tbl(4, 1), 77);
    const Score_rec typed_again = night.score_tbl(4, 1);
    // The operator's placements did not move last_sen, so the test sets it to 35 as the night
    // would be before any read.
    night.last_sen = 35;
    const int rows = players();

    const auto outcome = read(io->backupPath());
    ASSERT_EQ(outcome.status, Status::Read);
    ASSERT_EQ(outcome.merges.size(), 2);
    // foldedInto is the seat the player already had; the file's players merge into seats 1 and 4
    // rather than new ones.
    EXPECT_EQ(outcome.merges[0].foldedInto, 1);
    EXPECT_EQ(outcome.merges[1].foldedInto, 4);
    // Conflicting games are reported numbered from 1: game index 1 is reported as game 2.
    EXPECT_EQ(outcome.merges[1].conflictGames, QList<int> { 2 });
    // No seat was added: every player of the file sits here already.
    EXPECT_EQ(night.last_sen, 35);
    EXPECT_EQ(outcome.seatsAdded, 0);
    EXPECT_EQ(std::count(night.sen_id.begin(), night.sen_id.end(), 5), 1);
    EXPECT_EQ(std::count(night.sen_id.begin(), night.sen_id.end(), 8), 1);
    // 鈴木 is not in the backup, so his seat is left as it is.
    EXPECT_EQ(night.sen_id[6], 9);

    for (int g = 0; g <= 3; ++g) {
        expect_same_slots(night.score_tbl(1, g), written.score_tbl(0, g));
        EXPECT_EQ(night.score_tbl(1, g).fl_score, written.score_tbl(0, g).fl_score);
        // The file's handicap (12) goes onto the merged seat's sheets.
        EXPECT_EQ(night.score_tbl(1, g).hcp, 12);
        EXPECT_EQ(night.score_tbl(1, g).sen_name, Score_rec::fixed_name(u"山田"_s));
    }
    expect_same_slots(night.score_tbl(4, 0), written.score_tbl(2, 0));
    // The game entered again after the crash is kept, not overwritten by the file.
    expect_same_slots(night.score_tbl(4, 1), typed_again);
    expect_same_slots(night.score_tbl(4, 2), written.score_tbl(2, 2));
    expect_same_slots(night.score_tbl(4, 3), written.score_tbl(2, 3));

    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].message.text,
              u"次の選手はこの試合の席にすでにいて、同じゲームに入力済みのスコアがあるため、\r"
              u"ファイルのそのゲームを読み込みませんでした。\r"
              u"佐藤選手の 第 2ゲーム"_s);
    // Nothing was registered twice.
    EXPECT_EQ(players(), rows);
}

// A seat holds the first ten characters of a name, and a file writes a
// character Shift_JIS cannot hold as "?": such players are still recognised
// under their own IDs, after a crash and through a data file.
TEST_F(DataIo, LongNamesAndNamesShiftJisCannotHoldKeepTheirIds)
{
    const QString long_name = u"長谷川健太郎左衛門之助丸"_s;
    support::addPlayer(db(), 21, long_name);
    support::addPlayer(db(), 22, u"𠮷田"_s);
    support::addPlayer(db(), 23, u"😀ボウラー"_s);
    place(night, 0, 21, long_name, 0);
    place(night, 1, 22, u"𠮷田"_s, 0);
    place(night, 2, 23, u"😀ボウラー"_s, 0);
    // The seat holds only the first ten characters of the long name, while the database holds it
    // in full.
    ASSERT_EQ(night.sen_name[0], u"長谷川健太郎左衛門之"_s);
    const int rows = players();

    // The same check runs once through a backup and once through a numbered data file.
    for (const bool data_file : { false, true }) {
        SCOPED_TRACE(data_file ? "data file" : "backup after a crash");
        QString path;
        if (data_file) {
            io->setEntryCheck([] { return u"入力途中のゲームはありません。"_s; });
            desktop.inputNext(u"7"_s);
            ASSERT_EQ(io->writeDataFile(), NightDataIo::WriteOutcome::Written);
            path = io->lastDataFile();
        } else {
            ASSERT_TRUE(io->writeBackup());
            path = io->backupPath();
        }
        // The night is saved before it is emptied and put back after each pass, so the second pass
        // writes from the same three placed seats.
        Night saved = night;
        night.recreate(3);
        night.INIT();
        desktop.clearRecords();
        const auto outcome = read(path);
        ASSERT_EQ(outcome.status, Status::Read);
        ASSERT_EQ(outcome.merges.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(outcome.merges[i].state, MergeState::SamePlayer) << i;
            // All three come back under their own IDs 21 to 23 in seats 36 to 38, with no message
            // and no new player row.
            EXPECT_EQ(night.sen_id[36 + i], 21 + i) << i;
        }
        EXPECT_TRUE(desktop.messages().empty());
        EXPECT_EQ(players(), rows);
        night = saved;
    }
}

// Cmd_Data_IO takes a menu index: 2 writes the backup, 1 reads a file through the dialog, 0 writes
// a numbered data file.
TEST_F(DataIo, DispatchByIndex)
{
    place(night, 0, 5, u"山田"_s, 0);
    io->Cmd_Data_IO(2);
    EXPECT_TRUE(QFile::exists(file(u"B_091205.bup"_s)));
    desktop.fileNext(std::nullopt);
    // The cancelled dialog answer is queued first, so the read opens one dialog and then stops.
    io->Cmd_Data_IO(1);
    EXPECT_EQ(desktop.fileDialogs().size(), 1u);
    io->setEntryCheck([] { return u"入力途中のゲームはありません。"_s; });
    desktop.inputNext(u"3"_s);
    // The entry check and the number are queued so the data-file write runs to the end without a
    // question.
    io->Cmd_Data_IO(0);
    EXPECT_TRUE(QFile::exists(file(u"B_000003.dat"_s)));
}

} // namespace
