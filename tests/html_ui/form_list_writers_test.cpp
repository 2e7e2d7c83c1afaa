/*
 * Drives two list-writing HTML screens: the scoresheet screen opened by openHtmlScores and the
 * score-card screen opened by openHtmlAll. The scoresheet screen keeps its seven check boxes in
 * settings, and the score-card screen keeps its choice of all rows or the cursor row under allor1.
 * Each screen takes a callback that supplies its data when it writes, so a choice changed after
 * opening is the one written. Pages are decoded from CP932 by pageText before being searched.
 */
#include "html_ui_fixture.h"

#include "config/settings_store.h"
#include "config/view_globals.h"
#include "html_ui/form_html.h"
#include "html_ui/form_html_all.h"
#include "shell/screen_host.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

class ListWriterScreens : public html_ui_test::HtmlUiFixture
{
protected:
    QString setting(const QString &key) const { return app->context().store.get(u"setting"_s, key, u"-"_s); }
    QString pageText(const QString &path)
    {
        QFile f(path);
        // An unreadable file gives an empty string, so every later count or contains check on it
        // fails.
        return f.open(QIODevice::ReadOnly) ? text::decodeCp932(f.readAll()) : QString();
    }
};

// The scorebook on match 試合ID 3 of every player.
config::ScorebookChoice match3()
{
    config::ScorebookChoice c;
    c.mode = 2;
    c.matchId = 3;
    c.seasonId = 1;
    // The match date is what the screen puts into its proposed title.
    c.matchDate = u"2024/01/22"_s;
    c.matchSeason = 1;
    c.matchNumber = 3;
    return c;
}

TEST_F(ListWriterScreens, TheScoreSheetKeepsItsSevenBoxesAndReadsTheChoiceWhenItWrites)
{
    // "0" leaves box 2, the stage box, unchecked. The other six start checked.
    ctx().store.set(u"setting"_s, u"out_s_stg"_s, u"0"_s);
    config::ScorebookChoice choice = match3();
    // choice is captured by reference, so setting playerId after opening changes what OK writes.
    html_ui::Form_HTML *form = html_ui::openHtmlScores(ctx(), [&choice] { return choice; });
    ASSERT_NE(form, nullptr);
    const QString captions[] = {u"選手名"_s, u"シーズン番号"_s, u"ステージ番号"_s, u"ゲーム番号"_s,
                                u"優勝Ｐ・入賞名"_s, u"得点・競技点"_s, u"マーク"_s};
    for (int i = 0; i < 7; ++i) {
        auto *box = child<QCheckBox>(form, u"Chk_op(%1)"_s.arg(i));
        EXPECT_EQ(box->text(), captions[i]);
        EXPECT_EQ(box->isChecked(), i != 2);
    }
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_End"_s)->text(), u"戻\u3000る (&B)"_s);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_jofo(1)"_s)->text(), u"2024/01/22のスコアシート"_s);
    const QString path = child<QLineEdit>(form, u"Txt_file"_s)->text();
    EXPECT_EQ(path, QDir(ctx().programDir).filePath(u"score.htm"_s));

    // The scorebook shows one player's games of that match before OK.
    choice.playerId = 2;
    // Unchecks the mark box, which is then stored as "0" while out_s_name stays "1".
    child<QCheckBox>(form, u"Chk_op(6)"_s)->click();
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    const QString page = pageText(path);
    // A single bottom-aligned row shows that only player 2's games of the match were written.
    EXPECT_EQ(page.count(u"<TR VALIGN=bottom BGCOLOR=#"_s), 1);
    EXPECT_TRUE(page.contains(u"佐藤"_s));
    EXPECT_FALSE(page.contains(u"<TD>Stg </TD>"_s));
    EXPECT_FALSE(page.contains(u"<TD align=right><FONT"_s));
    // The screen closes after writing.
    EXPECT_EQ(ctx().host->find(u"Form_HTML"_s), nullptr);
    EXPECT_EQ(setting(u"out_s_stg"_s), u"0"_s);
    EXPECT_EQ(setting(u"out_s_mark"_s), u"0"_s);
    EXPECT_EQ(setting(u"out_s_name"_s), u"1"_s);
}

TEST_F(ListWriterScreens, ABadPathShowsTheMessageAndKeepsTheScreen)
{
    html_ui::Form_HTML *form = html_ui::openHtmlScores(ctx(), [] { return match3(); });
    auto *file = child<QLineEdit>(form, u"Txt_file"_s);
    // A path inside a folder that does not exist.
    type(file, ctx().programDir + u"/no/such/score.htm"_s);
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    EXPECT_EQ(desktop.lastMessageText(), u"ファイル名がおかしいようです。"_s);
    EXPECT_EQ(ctx().host->find(u"Form_HTML"_s), form);
}

TEST_F(ListWriterScreens, TheScoreCardScreenTakesItsCallerAndKeepsAllor1)
{
    ctx().views.card_caller = u"Form_Kojin no Hyoji Score"_s;
    // allor1 stored as "True" opens with Opt_ALL(0) checked.
    ctx().store.set(u"setting"_s, u"allor1"_s, u"True"_s);
    int reads = 0;
    // The callback counts its calls and gets the all-rows choice, adding a second game only when
    // that choice is true.
    html_ui::Form_HTML_ALL *form = html_ui::openHtmlAll(ctx(), [&reads](bool all) {
        ++reads;
        config::CardList list;
        list.caller = config::CardCaller::Personal;
        config::CardGame g;
        g.name = u"山田"_s;
        g.game = u"1"_s;
        list.games << g;
        if (all)
            list.games << g;
        return list;
    });
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(reads, 0);  // nothing read before writing
    EXPECT_EQ(form->windowTitle(), u"HTML形式でスコアカードを出力します。"_s);
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_End"_s)->text(), u"取消・戻る (&B)"_s);
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_ALL(0)"_s)->isChecked());
    EXPECT_EQ(child<QRadioButton>(form, u"Opt_ALL(1)"_s)->text(), u"表のカーソル行のデータ"_s);
    const QString path = child<QLineEdit>(form, u"Txt_file"_s)->text();
    EXPECT_EQ(path, QDir(ctx().programDir).filePath(u"p_score.htm"_s));
    child<QRadioButton>(form, u"Opt_ALL(1)"_s)->click();
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    // The callback is called exactly once, at OK.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(pageText(path).count(u"<TABLE border= 1 >"_s), 1);
    // Writing with the cursor-row option stores allor1 as "False".
    EXPECT_EQ(setting(u"allor1"_s), u"False"_s);
}

TEST_F(ListWriterScreens, WithoutACallerTheScoreCardScreenProposesNothing)
{
    ctx().views.card_caller.clear();
    // An empty callback is accepted when no caller is set.
    html_ui::Form_HTML_ALL *form = html_ui::openHtmlAll(ctx(), {});
    ASSERT_NE(form, nullptr);
    // Placed at 100 twips when no position is stored.
    EXPECT_EQ(ctx().store.get(u"Form"_s, u"html_all_left"_s, QString()), u"100"_s);
    EXPECT_EQ(form->windowTitle(), u"HTML形式でデータを出力します"_s);
    EXPECT_TRUE(child<QLineEdit>(form, u"Txt_file"_s)->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(form, u"Txt_jofo(0)"_s)->text().isEmpty());
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_ALL(1)"_s)->isChecked());
}

} // namespace
