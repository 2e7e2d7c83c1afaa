// The main menu opens the data editing screen through the navigator; an edit
// saved there is what the statistics screens show next.

#include "program_fixture.h"

#include "models/recordset_table_model.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "shell/screen_host.h"
#include "support/builders.h"
#include "support/ui_events.h"
#include "views/form_edit.h"
#include "views/form_kojin.h"
#include "views/form_score.h"
#include "views/form_seiseki.h"
#include "views/form_siaiseiseki.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DataEditingFromMenu : public app_test::ProgramFixture
{
protected:
    void addGames()
    {
        support::addPlayer(db(), 1, u"山田"_s);
        support::addMatch(db(), support::MatchSpec{});
        for (int game = 1; game <= 2; ++game) {
            support::GameSpec g;
            g.game = game;
            // Games 1 and 2 score 101 and 102.
            g.score = 100 + game;
            support::addGame(db(), g);
        }
        // The data count is read from the database and the main menu is refreshed, so Lbl_all_data
        // starts at 2.
        ctx().settings.all_data_cnt = shell::Form_Start::countDataRows(db());
        app->mainWindow()->refreshMainMenu();
    }
    // The main menu in front (its buttons are disabled while another screen
    // is active), then its button.
    void click(const QString &button)
    {
        ctx().host->showMainMenu();
        app->mainMenu()->findChild<QPushButton *>(button)->click();
    }
    views::Form_edit *openEdit()
    {
        click(u"Cmd_Edit"_s);
        return ctx().host->find<views::Form_edit>(u"Form_edit"_s);
    }
};

TEST_F(DataEditingFromMenu, AnEditSavedThereIsWhatTheOpenStatisticsShow)
{
    addGames();
    // Both statistics screens open and showing rows before the edit.
    click(u"Cmd_Seiseki"_s);
    auto *seiseki = ctx().host->find<views::Form_Seiseki>(u"Form_Seiseki"_s);
    ASSERT_NE(seiseki, nullptr);
    const int totalColumn = 5; // 合計点
    // 101 + 102 = 203 in the season's total column.
    ASSERT_EQ(seiseki->model()->index(0, totalColumn).data().toString(), u"203"_s);
    click(u"Cmd_siaiSeiseki"_s);
    auto *perMatch = ctx().host->find<views::Form_siaiSeiseki>(u"Form_siaiSeiseki"_s);
    ASSERT_NE(perMatch, nullptr);
    // Per-match key 2 is 最高点, sorted descending by default, so the first row holds 102.
    perMatch->findChild<QPushButton *>(u"Cmd_what(2)"_s)->click();
    ASSERT_EQ(perMatch->model()->index(0, 5).data().toString(), u"102"_s); // 最高点

    auto *button = app->mainMenu()->findChild<QPushButton *>(u"Cmd_Edit"_s);
    ASSERT_NE(button, nullptr);
    views::Form_edit *form = openEdit();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ctx().host->isActive(form));
    // The navigator's first button and Cmd_OK load game 1 into the editing screen, as the last
    // test checks through Txt_game(0).
    form->findChild<QToolButton *>(u"Data_Siai(0)"_s)->click();
    form->findChild<QPushButton *>(u"Cmd_OK"_s)->click();
    QLineEdit *total = form->findChild<QLineEdit *>(u"Txt_SCORE(10)"_s);
    total->setFocus();
    total->selectAll();
    // Game 1's 101 becomes 250: the new total is 250 + 102 = 352, and the highest score is now
    // 250.
    ui::type(total, u"250"_s);
    form->findChild<QPushButton *>(u"cmd_editGO"_s)->click();

    // Without a key pressed there, each shows the edited figures.
    EXPECT_EQ(seiseki->model()->index(0, totalColumn).data().toString(), u"352"_s);
    // The per-match grid, still sorted by its highest score, shows 250, with 352 as its score
    // total.
    EXPECT_EQ(perMatch->model()->index(0, 5).data().toString(), u"250"_s);
    EXPECT_EQ(perMatch->model()->index(0, 4).data().toString(), u"352"_s); // 得点計

    // A delete too.
    desktop.answerNext(platform::Answer::Ok);
    // The confirmation is answered Ok in advance; deleting the edited game 1 leaves only game 2's
    // 102 in both totals.
    form->findChild<QPushButton *>(u"cmd_delete"_s)->click();
    EXPECT_EQ(seiseki->model()->index(0, totalColumn).data().toString(), u"102"_s);
    EXPECT_EQ(perMatch->model()->index(0, 4).data().toString(), u"102"_s);
}

TEST_F(DataEditingFromMenu, ADeleteChangesTheCountAndScoreEntryClosesTheScreen)
{
    addGames();
    auto *count = app->mainWindow()->findChild<QLabel *>(u"Lbl_all_data"_s);
    // Two games after addGames(); the delete must bring the main menu's label down to 1.
    ASSERT_EQ(count->text(), u"2"_s);
    views::Form_edit *form = openEdit();
    ASSERT_NE(form, nullptr);
    form->findChild<QToolButton *>(u"Data_Siai(0)"_s)->click();
    form->findChild<QPushButton *>(u"Cmd_OK"_s)->click();
    desktop.answerNext(platform::Answer::Ok);
    form->findChild<QPushButton *>(u"cmd_delete"_s)->click();
    EXPECT_EQ(count->text(), u"1"_s);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM データ項目"_s).toInt(), 1);

    // The button brings the open screen to the front; score entry closes it.
    EXPECT_EQ(openEdit(), form);
    // The main menu's score entry closes the editing screen, and flushDeletes() removes it so the
    // host no longer finds it.
    click(u"Cmd_OK"_s);
    flushDeletes();
    EXPECT_EQ(ctx().host->find(u"Form_edit"_s), nullptr);
}

TEST_F(DataEditingFromMenu, AScorebookDeleteMakesTheOpenPerMatchStatisticsReadAgain)
{
    addGames();
    click(u"Cmd_siaiSeiseki"_s);
    auto *perMatch = ctx().host->find<views::Form_siaiSeiseki>(u"Form_siaiSeiseki"_s);
    ASSERT_NE(perMatch, nullptr);
    perMatch->findChild<QPushButton *>(u"Cmd_what(1)"_s)->click();
    ASSERT_EQ(perMatch->model()->index(0, 4).data().toString(), u"203"_s); // 得点計

    click(u"Cmd_Score"_s);
    auto *score = ctx().host->find<views::Form_Score>(u"Form_Score"_s);
    ASSERT_NE(score, nullptr);
    score->findChild<QPushButton *>(u"Cmd_OK(0)"_s)->click();
    // Two Yes answers are queued for the two confirmations the scorebook delete asks.
    desktop.answerNext(platform::Answer::Yes);
    desktop.answerNext(platform::Answer::Yes);
    score->findChild<QPushButton *>(u"Cmd_OK(1)"_s)->click();
    ASSERT_EQ(db().scalar(u"SELECT count(*) FROM データ項目"_s).toInt(), 1);
    // The game that remains is not fixed by the test, so the expected total is read from the one
    // row left in データ項目.
    EXPECT_EQ(perMatch->model()->index(0, 4).data().toString(),
              db().scalar(u"SELECT S10 FROM データ項目"_s).toString());
    EXPECT_EQ(perMatch->model()->index(0, 2).data().toString(), u"1"_s); // Ｇ数
}

TEST_F(DataEditingFromMenu, TheScorebookAndPersonalRecordsShowAnEditOnTheirReturnAtTheSameGame)
{
    addGames(); // game 1 scores 101, game 2 scores 102
    const int gameColumn = 4;
    const int scoreColumn = 7; // 素
    // Finds the row whose game column holds the given game number, or -1 when there is none.
    auto rowOfGame = [](QAbstractItemModel *m, const QString &game) {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 4).data().toString() == game)
                return r;
        return -1;
    };
    // The scorebook on game 1, the personal records' raw-score list on its second game (game 1).
    click(u"Cmd_Score"_s);
    auto *score = ctx().host->find<views::Form_Score>(u"Form_Score"_s);
    ASSERT_NE(score, nullptr);
    score->findChild<QPushButton *>(u"Cmd_OK(0)"_s)->click();
    auto *list = score->findChild<QTableView *>(u"DBG_Score"_s);
    ASSERT_NE(list, nullptr);
    const int row1 = rowOfGame(score->model(), u"1"_s);
    ASSERT_GE(row1, 0);
    list->setCurrentIndex(score->model()->index(row1, gameColumn));
    const QString game1 = score->findChild<QLineEdit *>(u"txt_id"_s)->text();
    ASSERT_FALSE(game1.isEmpty());
    ASSERT_EQ(score->model()->index(row1, scoreColumn).data().toString(), u"101"_s);

    click(u"Cmd_Kojin"_s);
    auto *kojin = ctx().host->find<views::Form_Kojin>(u"Form_Kojin"_s);
    ASSERT_NE(kojin, nullptr);
    auto sentence = [kojin] { return kojin->findChild<QLabel *>(u"Lbl_What"_s)->text(); };
    auto kojinScore = [kojin] { return kojin->findChild<QLineEdit *>(u"Txt_score(10)"_s)->text(); };
    kojin->findChild<QPushButton *>(u"Cmd_what(2)"_s)->click();
    // The raw-score list ranks 102 first and 101 second; the last button lands on the second,
    // which is game 1.
    kojin->findChild<QPushButton *>(u"cmd_mov(3)"_s)->click();
    ASSERT_EQ(sentence(), u"素点で2番目の点は101点 です。"_s);

    // Game 1 raised to 250 in the data editing screen.
    views::Form_edit *form = openEdit();
    ASSERT_NE(form, nullptr);
    form->findChild<QToolButton *>(u"Data_Siai(0)"_s)->click();
    form->findChild<QPushButton *>(u"Cmd_OK"_s)->click();
    ASSERT_EQ(form->findChild<QLineEdit *>(u"Txt_game(0)"_s)->text(), u"1"_s);
    QLineEdit *total = form->findChild<QLineEdit *>(u"Txt_SCORE(10)"_s);
    total->setFocus();
    total->selectAll();
    ui::type(total, u"250"_s);
    form->findChild<QPushButton *>(u"cmd_editGO"_s)->click();

    // Each, on its return, shows the new figure on the same game: first in
    // the raw-score list now.
    click(u"Cmd_Score"_s);
    ASSERT_EQ(ctx().host->find<views::Form_Score>(u"Form_Score"_s), score);
    EXPECT_EQ(score->findChild<QLineEdit *>(u"txt_id"_s)->text(), game1);
    const int now1 = rowOfGame(score->model(), u"1"_s);
    ASSERT_GE(now1, 0);
    EXPECT_EQ(score->model()->index(now1, scoreColumn).data().toString(), u"250"_s);
    // Back on the scorebook, the current row follows game 1 to its new place.
    EXPECT_EQ(list->currentIndex().row(), now1);
    click(u"Cmd_Kojin"_s);
    // Game 1, now 250, ranks first, and the records stay on that game.
    EXPECT_EQ(sentence(), u"素点で1番目の点は250点 です。"_s);
    EXPECT_EQ(kojinScore(), u"250"_s);

    // Game 1 deleted: the scorebook lists game 2 alone, the records list at
    // the place of before, on its last game.
    ctx().host->bringToFront(form);
    desktop.answerNext(platform::Answer::Ok);
    form->findChild<QPushButton *>(u"cmd_delete"_s)->click();
    ASSERT_EQ(db().scalar(u"SELECT count(*) FROM データ項目"_s).toInt(), 1);
    click(u"Cmd_Kojin"_s);
    // With game 1 deleted, game 2's 102 is the only score, so it ranks first.
    EXPECT_EQ(sentence(), u"素点で1番目の点は102点 です。"_s);
    EXPECT_EQ(kojinScore(), u"102"_s);
    click(u"Cmd_Score"_s);
    ASSERT_EQ(score->model()->rowCount(), 1);
    EXPECT_EQ(score->model()->index(0, gameColumn).data().toString(), u"2"_s);
    EXPECT_EQ(score->model()->index(0, scoreColumn).data().toString(), u"102"_s);
    // The one row left is game 2, and it becomes the current row.
    EXPECT_EQ(list->currentIndex().row(), 0);
}

} // namespace
