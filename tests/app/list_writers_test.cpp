// The scorebook and the personal records open the writers of their list
// through the navigator; each writer reads the list as it is when it writes.

#include "program_fixture.h"

#include "html_ui/form_html.h"
#include "html_ui/form_html_all.h"
#include "config/settings_store.h"
#include "shell/form_menu.h"
#include "shell/screen_host.h"
#include "store/recordset.h"
#include "support/builders.h"
#include "text/cp932.h"
#include "views/form_file.h"
#include "views/form_kojin.h"
#include "views/form_score.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two seasons: season 1 with match 1 (4 games), season 2 with match 2 (3
// games of 山田 and 8 of 佐藤): 15 games.
class ListWriters : public app_test::ProgramFixture
{
protected:
    // Seeds the database before each test. The base setup must run first, and the early return
    // stops any rows being added once it has recorded a fatal failure.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        if (HasFatalFailure())
            return;
        support::addSeason(db(), u"夏"_s);
        support::addPlayer(db(), 11, u"山田"_s);
        support::addPlayer(db(), 12, u"佐藤"_s);
        support::addMatch(db(), {1, 1, 1, QDate(2024, 4, 1), 11, 150, 150});
        support::addMatch(db(), {2, 2, 1, QDate(2024, 9, 2), 11, 150, 150});
        // Builds one game row. Fields not set here keep their GameSpec defaults, and each game
        // takes the date of its match, so the two matches never share a date.
        auto game = [&](int player, int match, int number, int score, int points) {
            support::GameSpec g;
            g.playerId = player;
            g.matchId = match;
            g.game = number;
            g.score = score;
            g.winPoints = points;
            g.date = match == 1 ? QDate(2024, 4, 1) : QDate(2024, 9, 2);
            support::addGame(db(), g);
        };
        // Match 1 gets two games each for players 11 and 12, with scores 101, 102 and 111, 112.
        // That makes the 4 games of season 1.
        for (int n = 1; n <= 2; ++n) {
            game(11, 1, n, 100 + n, 0);
            game(12, 1, n, 110 + n, 0);
        }
        // Only player 11's games carry win points (3 each). The cards test later finds them
        // printed as "3p".
        for (int n = 1; n <= 3; ++n)
            game(11, 2, n, 120 + n, 3);
        // Player 12's eight games in match 2 score 131 to 138. The highest scratch is 138 for game
        // 8 and the next is 137 for game 7, and the personal-records test relies on that order. In
        // all, 4 + 3 + 8 = 15 games.
        for (int n = 1; n <= 8; ++n)
            game(12, 2, n, 130 + n, 0);
    }

    // Looks up a named descendant of type T. A missing name is reported with that name as a
    // non-fatal failure, and the caller still receives null.
    template <typename T>
    T *child(QWidget *w, const QString &name)
    {
        T *c = w->findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Goes through QAbstractButton, so push buttons, radio buttons and check boxes can all be
    // clicked by object name.
    void click(QWidget *w, const QString &name) { child<QAbstractButton>(w, name)->click(); }

    // Opens the scorebook from the main window's button and fetches it from the screen host by
    // key. The result is null if the host has no such screen, which callers check with ASSERT_NE.
    views::Form_Score *openScorebook()
    {
        app->mainWindow()->findChild<QPushButton *>(u"Cmd_Score"_s)->click();
        return ctx().host->find<views::Form_Score>(u"Form_Score"_s);
    }
    // Reads the whole file as CP932 text. A file that cannot be opened gives an empty string, so
    // every count on it comes out 0.
    QString fileText(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? text::decodeCp932(f.readAll()) : QString();
    }
};

TEST_F(ListWriters, the_score_sheet_and_the_text_file_write_the_games_the_list_shows)
{
    views::Form_Score *score = openScorebook();
    ASSERT_NE(score, nullptr);
    click(score, u"Cmd_OK(0)"_s);  // every game

    // Cmd_Prn(2) opens the HTML score-sheet writer, with its headings and file name already filled
    // in.
    click(score, u"Cmd_Prn(2)"_s);
    auto *sheet = ctx().host->find<html_ui::Form_HTML>(u"Form_HTML"_s);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowTitle(), u"HTML形式でスコアを出力します。"_s);
    EXPECT_EQ(child<QLineEdit>(sheet, u"Txt_jofo(0)"_s)->text(), u"Score Sheet"_s);
    EXPECT_EQ(child<QLineEdit>(sheet, u"Txt_jofo(1)"_s)->text(), u"スコアシート"_s);
    // The path is read from the form, so the test checks the file the writer actually wrote.
    const QString page = child<QLineEdit>(sheet, u"Txt_file"_s)->text();
    EXPECT_TRUE(page.endsWith(u"/score.htm"_s));

    // One season chosen on the scorebook but not shown: the list still
    // holds every game, and so does the page.
    click(score, u"Opt_Siai(1)"_s);
    // Writing closes the writer, which is why the host no longer finds it.
    click(sheet, u"Cmd_OK"_s);
    EXPECT_EQ(ctx().host->find(u"Form_HTML"_s), nullptr);
    // Counts game rows by their opening table tag: 15 rows, one for each game in the list.
    EXPECT_EQ(fileText(page).count(u"<TR VALIGN=bottom BGCOLOR=#"_s), 15);

    // Cmd_Prn(1) opens the plain text-file writer.
    click(score, u"Cmd_Prn(1)"_s);
    auto *file = ctx().host->find<views::Form_file>(u"Form_file"_s);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->windowTitle(), u"ファイルへ出力します"_s);
    const QString data = child<QLineEdit>(file, u"Txt_file"_s)->text();
    EXPECT_TRUE(data.endsWith(u"/data.txt"_s));
    click(file, u"Cmd_OK"_s);
    EXPECT_EQ(ctx().host->find(u"Form_file"_s), nullptr);
    // The count is taken by line endings: 15 CRLFs for the 15 games.
    EXPECT_EQ(fileText(data).count(u"\r\n"_s), 15);

    // Shown: the season on screen (the last one, 11 games) is what is written.
    click(score, u"Cmd_OK(0)"_s);
    // The menu entry opens the same text-file writer. The count is read again from the earlier
    // path, so the writer must offer that same file name.
    score->findChild<QAction *>(u"menu_text"_s)->trigger();
    file = ctx().host->find<views::Form_file>(u"Form_file"_s);
    ASSERT_NE(file, nullptr);
    click(file, u"Cmd_OK"_s);
    // 11 = the 3 games of player 11 plus the 8 of player 12 in match 2.
    EXPECT_EQ(fileText(data).count(u"\r\n"_s), 11);
    score->findChild<QAction *>(u"menu_html"_s)->trigger();
    sheet = ctx().host->find<html_ui::Form_HTML>(u"Form_HTML"_s);
    ASSERT_NE(sheet, nullptr);
    // The default heading gets the season's name in front of it.
    EXPECT_EQ(child<QLineEdit>(sheet, u"Txt_jofo(1)"_s)->text(), u"夏のスコアシート"_s);
    click(sheet, u"Cmd_End"_s);
}

TEST_F(ListWriters, the_text_file_screen_keeps_its_rule_and_says_when_the_file_name_is_wrong)
{
    views::Form_Score *score = openScorebook();
    ASSERT_NE(score, nullptr);
    click(score, u"Cmd_OK(0)"_s);
    click(score, u"Cmd_Prn(1)"_s);
    auto *file = ctx().host->find<views::Form_file>(u"Form_file"_s);
    ASSERT_NE(file, nullptr);
    // The two check boxes are tied together. Chk_izon can be changed only while Chk_Kani is
    // unchecked, and checking Chk_Kani again clears Chk_izon as well as disabling it, as the
    // clicks below trace.
    auto *kani = child<QCheckBox>(file, u"Chk_Kani"_s);
    auto *izon = child<QCheckBox>(file, u"Chk_izon"_s);
    EXPECT_TRUE(kani->isChecked());
    EXPECT_FALSE(izon->isEnabled());
    kani->click();
    EXPECT_TRUE(izon->isEnabled());
    izon->click();
    kani->click();
    EXPECT_FALSE(izon->isChecked());
    EXPECT_FALSE(izon->isEnabled());

    // The folder does not exist, so the file cannot be created.
    child<QLineEdit>(file, u"Txt_file"_s)->setText(ctx().programDir + u"/no/such/folder/data.txt"_s);
    click(file, u"Cmd_OK"_s);
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_EQ(desktop.messages().back().message.text, u"ファイル名がおかしいようです。"_s);
    // The writer stays open after the message, so the name can be corrected.
    EXPECT_EQ(ctx().host->find(u"Form_file"_s), file);
}

TEST_F(ListWriters, the_score_cards_read_the_scorebook_list_when_they_write)
{
    views::Form_Score *score = openScorebook();
    ASSERT_NE(score, nullptr);
    click(score, u"Cmd_OK(0)"_s);  // every game: 15
    const QString current = child<QLineEdit>(score, u"txt_id"_s)->text();
    click(score, u"Cmd_HTML_score"_s);
    // The host context records which screen asked for cards and how many rows its list had at that
    // moment.
    EXPECT_EQ(ctx().views.card_caller, u"Form_Score no Hyoji Score"_s);
    EXPECT_EQ(ctx().views.card_count, 15);
    auto *cards = ctx().host->find<html_ui::Form_HTML_ALL>(u"Form_HTML_ALL"_s);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->windowTitle(), u"HTML形式でスコアカードを出力します。"_s);
    EXPECT_EQ(child<QLineEdit>(cards, u"Txt_jofo(0)"_s)->text(), u"Personal Score"_s);
    EXPECT_EQ(child<QLineEdit>(cards, u"Txt_jofo(1)"_s)->text(), u"スコアカード"_s);
    const QString page = child<QLineEdit>(cards, u"Txt_file"_s)->text();
    EXPECT_TRUE(page.endsWith(u"/p_score.htm"_s));
    // By default only the cursor row is written; Opt_ALL(0) chooses every row.
    EXPECT_TRUE(child<QRadioButton>(cards, u"Opt_ALL(1)"_s)->isChecked());

    // The list shown again with one match of 3 games while the card screen
    // is open: all rows are those 3, not the 15 counted when it opened.
    click(score, u"Opt_score(1)"_s);
    score->controller().choosePlayer(11);
    score->controller().clickMode(2);
    click(score, u"Cmd_OK(0)"_s);
    ASSERT_EQ(score->controller().list()->recordCount(), 3);
    click(cards, u"Opt_ALL(0)"_s);
    click(cards, u"Cmd_OK"_s);
    EXPECT_EQ(ctx().host->find(u"Form_HTML_ALL"_s), nullptr);
    const QString text = fileText(page);
    // Each card is one bordered table, so 3 tables means 3 cards.
    EXPECT_EQ(text.count(u"<TABLE border= 1 >"_s), 3);
    EXPECT_TRUE(text.contains(u"山田選手\u3000\u30002024/09/02(2-1) の 第３ゲーム"_s));
    EXPECT_TRUE(text.contains(u"   3p<BR>"_s));
    // The every-rows choice is kept in the settings store, written as the text True.
    EXPECT_EQ(ctx().store.get(u"setting"_s, u"allor1"_s, u"0"_s), u"True"_s);
    (void)current;
}

TEST_F(ListWriters, the_personal_records_cards_leave_the_caller_on_its_game)
{
    app->mainWindow()->findChild<QPushButton *>(u"Cmd_Kojin"_s)->click();
    auto *kojin = ctx().host->find<views::Form_Kojin>(u"Form_Kojin"_s);
    ASSERT_NE(kojin, nullptr);
    click(kojin, u"Cmd_what(2)"_s);  // highest scratch first
    ASSERT_TRUE(kojin->controller().hasGames());
    // The card count checked later must equal this list size.
    const int games = kojin->controller().games()->recordCount();
    click(kojin, u"cmd_mov(3)"_s);   // the second game shown
    const int position = kojin->controller().position();
    const QString what = kojin->controller().sentence();
    ASSERT_EQ(position, 2);
    click(kojin, u"cmd_html_score"_s);
    EXPECT_EQ(ctx().views.card_caller, u"Form_Kojin no Hyoji Score"_s);
    EXPECT_EQ(ctx().views.card_count, games);
    auto *cards = ctx().host->find<html_ui::Form_HTML_ALL>(u"Form_HTML_ALL"_s);
    ASSERT_NE(cards, nullptr);
    const QString page = child<QLineEdit>(cards, u"Txt_file"_s)->text();

    // The cursor row: one card, the game shown.
    click(cards, u"Cmd_OK"_s);
    QString text = fileText(page);
    EXPECT_EQ(text.count(u"<TABLE border= 1 >"_s), 1);
    // The card repeats the sentence the records screen showed for that game.
    EXPECT_TRUE(text.contains(what + u"<BR>"_s));

    // Every row: a card per game in the list's order, the caller back on its game.
    click(kojin, u"cmd_html_score"_s);
    cards = ctx().host->find<html_ui::Form_HTML_ALL>(u"Form_HTML_ALL"_s);
    ASSERT_NE(cards, nullptr);
    click(cards, u"Opt_ALL(0)"_s);
    click(cards, u"Cmd_OK"_s);
    text = fileText(page);
    EXPECT_EQ(text.count(u"<TABLE border= 1 >"_s), games);
    // Cards follow the list's order, highest scratch first. Game 8 (138) therefore comes before
    // game 7 (137).
    EXPECT_LT(text.indexOf(u"選手\u3000\u30002024/09/02 の 第８ゲーム"_s),
              text.indexOf(u"選手\u3000\u30002024/09/02 の 第７ゲーム"_s));
    // Writing every row steps through the list, yet the caller ends up back on the same position,
    // sentence and label.
    EXPECT_EQ(kojin->controller().position(), position);
    EXPECT_EQ(kojin->controller().sentence(), what);
    EXPECT_EQ(child<QLabel>(kojin, u"Lbl_What"_s)->text(), what);
}

} // namespace
