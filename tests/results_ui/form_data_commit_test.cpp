// Committing a calculated night from the results screen.

#include "results_fixture.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "results_ui/form_klv.h"
#include "results_ui/form_normaldata.h"
#include "scoring/night_file_writer.h"
#include "store/recordset.h"
#include "store/schema.h"
#include "support/builders.h"
#include "support/qt_printers.h"
#include "text/cp932.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;
using results_ui::Form_Data;
using results_ui_test::Bowler;

namespace {

// 山田 bowls games 1 and 3 of the night, 佐藤 games 1 and 2: four stored games.
std::vector<Bowler> night()
{
    // A QString() in a game slot means that game was not bowled. 佐藤 has no third entry at all.
    // That leaves 山田 with games 1 and 3, 佐藤 with 1 and 2.
    return {
        Bowler { 1, u"山田"_s, 10, { u"X 9- 9- 9- 9- 9- 9- 9- 9- 9/9"_s, QString(), u"8/ 8/ 8/ 8/ 8/ 8/ 8/ 8/ 8/ 8/8"_s } },
        Bowler { 2, u"佐藤"_s, 0, { u"9- 9- 9- 9- 9- 9- 9- 9- 9- 9-"_s, u"X X X 9- 9- 9- 9- 9- 9- 9-"_s } },
    };
}

class CommitScreen : public results_ui_test::ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        // Stops when the base fixture failed fatally, so nothing below runs against a context that
        // was not set up.
        if (HasFatalFailure())
            return;
        store::Database &db = ctx().db;
        support::addPlayer(db, 1, u"山田"_s);
        support::addPlayer(db, 2, u"佐藤"_s);
        season = int(support::addSeason(db, u"2024年度"_s));
        // Adds venues until addVenue returns an id of at least 2, so venue 2 exists for setMatch
        // below.
        while (support::addVenue(db, u"中央ボウル"_s) < 2) {
        }
        // 山田 has 49 games stored from an earlier match: the night brings his 50th.
        support::addMatch(db, { 7, season, 1, QDate(2024, 4, 5), 1, 100, 100 });
        // These 49 games of 90 make the stored game count 49, which the first test asserts before
        // committing. They are also the 49 rows the failed commit must leave untouched.
        for (int g = 1; g <= 49; ++g) {
            support::GameSpec game;
            game.playerId = 1;
            game.matchId = 7;
            game.game = g;
            game.score = 90;
            support::addGame(db, game);
        }
        // Reloads the main menu so its game count label shows the 49 games just added.
        app->mainMenu()->load();

        setMatch(season, 2);
        // Committing advances siai_max from 118 to 120 and stores the match as 試合ID 120, as the
        // tests assert. siai_min must stay 7.
        ctx().settings.siai_max = 118;
        ctx().settings.siai_min = 7;

        // The backup named for 2024-5-10 is written so the tests can show a commit removes it and
        // a failed commit keeps it.
        QFile backup(backupFile());
        ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
        backup.write("backup\r\n");
    }

    QString programFile(const QString &name) const { return QDir(app->context().programDir).filePath(name); }
    // Follows the SD-series-match pattern, with the season id as series and 4 as match number.
    QString resultFile() const { return programFile(u"SD-%1-4.txt"_s.arg(season)); }
    QString backupFile() const
    {
        return programFile(scoring::Night_file_writer::backup_file_name(2024, 5, 10));
    }
    // Empty when the file is missing; otherwise decoded from CP932.
    QString readResultFile() const
    {
        QFile f(resultFile());
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return text::decodeCp932(f.readAll());
    }
    int rows(const QString &table) { return ctx().db.scalar(u"SELECT count(*) FROM "_s + table).toInt(); }
    QString menuCount() const { return app->mainMenu()->findChild<QLabel *>(u"Lbl_all_data"_s)->text(); }

    Form_Data *calculated()
    {
        ctx().settings.data_1 = 3; // both views
        Form_Data *form = open(night());
        // Cmd_Data runs the calculation. canCommit and no messages mean it finished without
        // warnings.
        click(form, u"Cmd_Data"_s);
        EXPECT_TRUE(form->canCommit());
        EXPECT_TRUE(desktop.messages().empty());
        return form;
    }

    int season = 0;
};

TEST_F(CommitScreen, CommitStoresTheNightAndReturnsToTheMainMenu)
{
    ASSERT_EQ(ctx().settings.all_data_cnt, 49);
    ASSERT_EQ(menuCount(), u"49"_s);
    // The menu is hidden first so menuShown at the end proves the commit brought it back.
    app->mainMenu()->frame()->hide();
    QPointer<Form_Data> form = calculated();
    ASSERT_TRUE(form);
    // Guarded pointers to both views show that they are deleted together with the form.
    QPointer<QWidget> normal = static_cast<QWidget *>(form->normalView());
    QPointer<QWidget> klv = static_cast<QWidget *>(form->klvView());
    int committed = 0;
    QObject::connect(form.data(), &Form_Data::committed, [&committed] { ++committed; });

    child<QAction>(form, u"menu_save"_s)->trigger();

    // Two messages in order: the milestone 山田 reached, then the completion report of 2 players and
    // 4 records.
    ASSERT_EQ(desktop.messages().size(), 2u);
    // 49 stored games plus his first game of the night make 山田's 50th game.
    EXPECT_EQ(desktop.messages()[0].message.text, u"通算ゲーム数‥50ゲーム　　山田        \r\n"_s);
    EXPECT_EQ(desktop.messages()[1].message.text,
              u"ファイルへの書き込みが終了しました。\r書き込んだ人数は2人で、データの合計数は4件でした。"_s);
    EXPECT_EQ(committed, 1);

    // Every bowled game, read back through the scorebook, as the sheets had it.
    const scoring::Night sheets = results_ui_test::make_night(night());
    // seat and sheetGame index the entered sheets. 山田's third game is his sheet column 2.
    struct Stored {
        int id, game, seat, sheetGame, points;
        QString placing;
    };
    // 山田 is placed first by his 180 + 10 of game 3, 佐藤 second by his 141
    // of game 2; of two bowlers only the first gets points (2 + 9).
    const QList<Stored> expected {
        { 1, 1, 0, 0, 0, QString() },
        { 2, 1, 1, 0, 0, QString() },
        { 2, 2, 1, 1, 0, u"２着"_s },
        { 1, 3, 0, 2, 11, u"１着"_s },
    };
    // Expected rows are compared in the order this recordset yields them, and the loop fails if
    // there are more than four.
    store::Recordset book(ctx().db, store::JetSql(u"SELECT * FROM スコアブック WHERE 試合ID=120"_s),
        store::RecordsetType::Snapshot);
    int seen = 0;
    for (; !book.eof(); book.moveNext(), ++seen) {
        ASSERT_LT(seen, expected.size());
        const Stored &e = expected[seen];
        SCOPED_TRACE(seen);
        const scoring::Score_rec &sheet = sheets.score_tbl(e.seat, e.sheetGame);
        EXPECT_EQ(book.value(u"選手ID"_s).toInt(), e.id);
        EXPECT_EQ(book.value(u"ゲーム"_s).toInt(), e.game);
        EXPECT_EQ(book.value(u"試合日"_s).toDate(), QDate(2024, 5, 10));
        EXPECT_EQ(book.value(u"試合"_s).toInt(), 4);
        // S10 holds the sheet's fl_score[10] and 競技点 its fl_score[0].
        EXPECT_EQ(book.value(u"S10"_s).toInt(), sheet.fl_score[10]);
        EXPECT_EQ(book.value(u"競技点"_s).toInt(), sheet.fl_score[0]);
        EXPECT_EQ(book.value(u"優p"_s).toInt(), e.points);
        EXPECT_EQ(book.value(u"入賞"_s).toString().trimmed(), e.placing);
        // Each of the 21 ball-mark columns, M plus its suffix, must equal the sheet's mark text.
        for (int k = 0; k < 21; ++k)
            EXPECT_EQ(book.value(u"M"_s + store::schema::ballSuffixes()[k]).toString(),
                      sheet.mark_txt[std::size_t(k)])
                << k;
    }
    EXPECT_EQ(seen, 4);

    // Career figures: 佐藤's are the night's, 山田's the night's on top of 49 games.
    store::Recordset career(
        ctx().db, store::JetSql(u"SELECT * FROM 通算成績 where 選手ID=2"_s), store::RecordsetType::Snapshot);
    ASSERT_FALSE(career.eof());
    EXPECT_EQ(career.value(u"ゲーム"_s).toInt(), 2);
    EXPECT_EQ(career.value(u"合計点"_s).toInt(), 90 + 141);
    EXPECT_EQ(career.value(u"優P計"_s).toInt(), 0);
    // st is 3: the three strikes of 佐藤's second game.
    EXPECT_EQ(career.value(u"st"_s).toInt(), 3);
    store::Recordset career1(
        ctx().db, store::JetSql(u"SELECT * FROM 通算成績 where 選手ID=1"_s), store::RecordsetType::Snapshot);
    ASSERT_FALSE(career1.eof());
    // 51 games is 49 stored plus 山田's two of the night. 優P計 is his 11 points from the night.
    EXPECT_EQ(career1.value(u"ゲーム"_s).toInt(), 51);
    EXPECT_EQ(career1.value(u"優P計"_s).toInt(), 11);
    EXPECT_EQ(career1.value(u"合計点"_s).toInt(), 49 * 90 + sheets.score_tbl(0, 0).fl_score[10]
                                                      + sheets.score_tbl(0, 2).fl_score[10]);

    // The match row records the winner (player 1) and his game-3 figures: 180 raw, 190 with
    // handicap.
    EXPECT_EQ(ctx().db.select(u"SELECT 試合ID, シーズンID, 試合, １着ID, S10, 競技点 FROM 試合 WHERE 試合ID=120"_s),
              (QList<QVariantList> { { 120, season, 4, 1, 180, 190 } }));

    // The settings and the main menu follow.
    EXPECT_EQ(ctx().settings.all_data_cnt, 53);
    EXPECT_EQ(menuCount(), u"53"_s);
    EXPECT_EQ(ctx().settings.siai_max, 120);
    EXPECT_EQ(ctx().settings.siai_min, 7);
    // The new siai_max is also persisted in the settings store, as text.
    EXPECT_EQ(ctx().store.get(u"setting"_s, u"siai_max"_s), u"120"_s);

    // The result file gets the milestone block; the backup is gone.
    const QString file = readResultFile();
    EXPECT_TRUE(file.startsWith(u"2024年5月10日 の試合結果です。\r\n"_s));
    // The milestone block is appended after a blank line at the end of the result file.
    EXPECT_TRUE(file.endsWith(u"\r\n\r\n☆☆☆　　達成された通算記録　　☆☆☆\r\n通算ゲーム数‥50ゲーム　　山田        \r\n"_s))
        << file.toStdString();
    EXPECT_FALSE(QFile::exists(backupFile()));

    // Runs the deferred deletions so the guarded pointers can be checked for null.
    flushDeletes();
    EXPECT_FALSE(form);
    EXPECT_FALSE(normal);
    EXPECT_FALSE(klv);
    EXPECT_TRUE(menuShown());
}

TEST_F(CommitScreen, FailedCommitStoresNothingAndCanBeTriedAgain)
{
    QPointer<Form_Data> form = calculated();
    int committed = 0;
    QObject::connect(form.data(), &Form_Data::committed, [&committed] { ++committed; });
    const QString fileBefore = readResultFile();
    // The night's third game row fails.
    ctx().db.exec(u"CREATE TRIGGER fail_commit BEFORE INSERT ON データ項目 "
                  u"WHEN (SELECT count(*) FROM データ項目) >= 51 BEGIN SELECT RAISE(ABORT, 'injected failure'); END"_s);

    // The trigger aborts once 51 rows exist: 49 earlier ones plus the night's first two, so the
    // third insert fails. Afterwards every table still holds only its earlier rows, so the two
    // rows inserted before the failure are not kept either.
    click(form, u"Cmd_File"_s);
    ASSERT_EQ(desktop.messages().size(), 1u);
    const QString said = desktop.messages()[0].message.text;
    EXPECT_TRUE(said.startsWith(u"データベースへの書き込みができませんでした。\r今回の試合のデータは何も書き込まれていません。"_s))
        << said.toStdString();
    EXPECT_TRUE(said.contains(u"injected failure"_s));
    EXPECT_EQ(committed, 0);
    EXPECT_EQ(rows(u"データ項目"_s), 49);
    EXPECT_EQ(rows(u"マーク"_s), 49);
    EXPECT_EQ(rows(u"フレーム"_s), 49);
    EXPECT_EQ(rows(u"試合"_s), 1);
    EXPECT_EQ(ctx().settings.all_data_cnt, 49);
    EXPECT_EQ(ctx().settings.siai_max, 118);
    // The result file written by the calculation is left as it was, and so is the backup.
    EXPECT_EQ(readResultFile(), fileBefore);
    EXPECT_TRUE(QFile::exists(backupFile()));
    flushDeletes();
    ASSERT_TRUE(form);
    EXPECT_TRUE(shown(u"Form_Data"_s));
    // Both commit controls stay enabled so the operator can retry.
    EXPECT_TRUE(child<QPushButton>(form, u"Cmd_File"_s)->isEnabled());
    EXPECT_TRUE(child<QAction>(form, u"menu_save"_s)->isEnabled());

    // Mended, the second try stores the night once.
    ctx().db.exec(u"DROP TRIGGER fail_commit"_s);
    // With the trigger dropped, the same form commits once: 49 + 4 rows and a second match row.
    click(form, u"Cmd_File"_s);
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(rows(u"データ項目"_s), 53);
    EXPECT_EQ(rows(u"試合"_s), 2);
    EXPECT_EQ(ctx().settings.all_data_cnt, 53);
    EXPECT_FALSE(QFile::exists(backupFile()));
    flushDeletes();
    EXPECT_FALSE(form);
}

} // namespace

namespace {

// A name stored before such names were refused (𠮷 is not in Shift_JIS):
// the night is still calculated and stored, the result file holds "?" in its
// place, and the operator is told so once.
TEST_F(CommitScreen, NameShiftJisCannotHoldIsStoredAndWrittenWithQuestionMark)
{
    // The player is added straight to the database, so the name holding 𠮷 is already stored.
    support::addPlayer(ctx().db, 3, u"𠮷田"_s);
    const std::vector<Bowler> bowlers {
        Bowler { 3, u"𠮷田"_s, 0, { u"9- 9- 9- 9- 9- 9- 9- 9- 9- 9-"_s, QString(), QString() } },
        Bowler { 2, u"佐藤"_s, 0, { u"8- 8- 8- 8- 8- 8- 8- 8- 8- 8-"_s, QString(), QString() } },
    };
    QPointer<Form_Data> form = open(bowlers);
    click(form, u"Cmd_Data"_s);
    ASSERT_TRUE(form->canCommit());
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].message.text,
              u"次の選手名にはシフトJISで書けない文字があるため、結果のファイルではその文字を「?」にしました。\r𠮷田"_s);
    // Both bowl only game 1. 𠮷田's 90 beats 佐藤's 80, and the first of two bowlers gets 11p.
    EXPECT_TRUE(readResultFile().contains(u"１着   90 >> 90点  11p   ?田       \r\n"_s)) << readResultFile().toStdString();

    // Calculated again: not said a second time.
    click(form, u"Cmd_Data"_s);
    // Calculating again on the same form adds no message, so the warning is given once.
    EXPECT_EQ(desktop.messages().size(), 1u);

    click(form, u"Cmd_File"_s);
    EXPECT_EQ(rows(u"データ項目"_s), 49 + 2);
    // The name that Shift_JIS cannot hold does not stop the commit: player 3 is stored first and
    // as the match winner.
    EXPECT_EQ(ctx().db.scalar(u"SELECT 選手ID FROM データ項目 WHERE 試合ID = 120 AND 順位 = 1"_s).toInt(), 3);
    EXPECT_EQ(ctx().db.scalar(u"SELECT １着ID FROM 試合 WHERE 試合ID = 120"_s).toInt(), 3);
}

} // namespace
