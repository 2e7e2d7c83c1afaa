#include "html_ui_fixture.h"

#include "config/settings_store.h"
#include "html/sokuho_writer.h"
#include "html_ui/form_html_color.h"
#include "support/ui_events.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using html_ui::Form_sokuho;

namespace {

class FormSokuhoTest : public html_ui_test::HtmlUiFixture
{
protected:
    // The three labels of the match shown: season, match, 試合ID.
    static QString shown(Form_sokuho *form)
    {
        return child<QLabel>(form, u"lbl_siai(0)"_s)->text() + u'/' + child<QLabel>(form, u"lbl_siai(1)"_s)->text()
            + u'/' + child<QLabel>(form, u"lbl_siai(2)"_s)->text();
    }
    static void move(Form_sokuho *form, int button)
    {
        child<QPushButton>(form, u"cmd_mov("_s + QString::number(button) + u')')->click();
    }
    static QCheckBox *box(Form_sokuho *form, int i)
    {
        return child<QCheckBox>(form, u"Chk_op("_s + QString::number(i) + u')');
    }
    // Goes to 試合ID id from the first match with ">".
    static void goTo(Form_sokuho *form, int id)
    {
        move(form, 0);
        for (int i = 1; i < id; ++i)
            move(form, 3);
    }
    QString setting(const QString &key) const { return app->context().store.get(u"setting"_s, key, u"-"_s); }
    static bool okEnabled(Form_sokuho *form)
    {
        return child<QPushButton>(form, u"Cmd_OK"_s)->isEnabled() && child<QAction>(form, u"menu_save"_s)->isEnabled();
    }
};

TEST_F(FormSokuhoTest, opening_shows_the_last_match_and_the_boxes_in_their_order)
{
    Form_sokuho *form = openFromMenu();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"HTML形式で試合速報を作成します"_s);
    EXPECT_EQ(shown(form), u"2/13/25"_s);
    EXPECT_FALSE(okEnabled(form));
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_End"_s)->text(), u"取消・戻る (&C)"_s);
    EXPECT_EQ(child<QPushButton>(form, u"cmd_siaiOK"_s)->text(), u"試合選択ＯＫ"_s);
    const char16_t *captions[] = { u"順位発表", u"達成された記録", u"スコアシート", u"シーズン成績",
                                   u"通算成績",  u"スコアブック",   u"試合成績" };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(box(form, i)->text(), QString::fromUtf16(captions[i]));
    // Top to bottom: 0, 1, 2, 5, 6, 3, 4.
    const int order[] = { 0, 1, 2, 5, 6, 3, 4 };
    for (int i = 1; i < 7; ++i)
        EXPECT_LT(box(form, order[i - 1])->y(), box(form, order[i])->y());
    // First use: the opening takes "1", the activation's navigation "0" for
    // the placings and records; the other five stay on.
    EXPECT_FALSE(box(form, 0)->isChecked());
    EXPECT_FALSE(box(form, 1)->isChecked());
    for (int i = 2; i < 7; ++i)
        EXPECT_TRUE(box(form, i)->isChecked()) << i;
    // Enter in the file box writes nothing on this screen.
    ui::key(child<QLineEdit>(form, u"Txt_file"_s), Qt::Key_Return, u"\r"_s);
    EXPECT_TRUE(desktop.messages().empty());

    // Its help page, copied into the program folder at start, in the browser.
    child<QAction>(form, u"menu_help"_s)->trigger();
    ASSERT_EQ(desktop.commands().size(), 1u);
    EXPECT_EQ(desktop.commands()[0].arguments.last(), programFile(u"ph_sokuho.htm"_s));
    QFile help(programFile(u"ph_sokuho.htm"_s));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(help.readAll()).contains(u"<h1>ピノラ － 試合速報作成</h1>"_s));

    // Closing writes every box under its key.
    box(form, 1)->click();
    box(form, 6)->click();
    child<QAction>(form, u"menu_end"_s)->trigger();
    flushDeletes();
    const char *keys[] = { "out_jun", "out_kiroku", "out_score_s", "out_ssn", "out_all", "out_score_b", "out_day" };
    const char *values[] = { "0", "1", "1", "1", "1", "1", "0" };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(setting(QString::fromLatin1(keys[i])), QString::fromLatin1(values[i])) << keys[i];
    EXPECT_EQ(setting(u"br_open"_s), u"0"_s);
}

TEST_F(FormSokuhoTest, the_navigation_buttons_move_as_their_rules_say)
{
    Form_sokuho *form = openFromMenu();
    struct Step
    {
        int button;
        int id; // 試合ID shown afterwards
    };
    // 25 rows, positions 0..24 are 試合ID 1..25.
    const Step steps[] = {
        { 3, 25 }, // ">" on the last row stays
        { 2, 24 }, { 1, 14 }, { 1, 4 }, { 1, 1 }, // "《" from position 3 goes to the first row
        { 2, 1 },  // "<" on the first row stays
        { 3, 2 },  { 4, 12 }, { 4, 22 }, // position 11 is not below 25 - 11: to the last row
        { 0, 1 },  { 4, 11 }, { 4, 21 }, { 4, 25 }, { 1, 15 }, { 1, 5 }, { 5, 25 }, { 1, 15 }, { 4, 25 },
        { 0, 1 },  { 5, 25 },
    };
    for (const Step &s : steps) {
        move(form, s.button);
        EXPECT_EQ(child<QLabel>(form, u"lbl_siai(2)"_s)->text(), QString::number(s.id)) << "button " << s.button;
    }
    move(form, 0);
    EXPECT_EQ(shown(form), u"1/1/1"_s);
    move(form, 1);
    move(form, 4);
    move(form, 4);
    EXPECT_EQ(shown(form), u"2/9/21"_s);
}

TEST_F(FormSokuhoTest, a_missing_or_empty_result_file_warns_and_turns_both_boxes_off)
{
    struct Case
    {
        const char *name;
        bool file;
    };
    for (const Case c : { Case { "missing", false }, Case { "empty", true } }) {
        SCOPED_TRACE(c.name);
        desktop.clearRecords();
        ctx().store.set(u"setting"_s, u"out_jun"_s, u"0"_s);
        if (c.file)
            writeResultFile(1, 3, QString());
        Form_sokuho *form = openFromMenu();
        goTo(form, 3);
        // The user's choice before the confirmation: placings on, records off.
        box(form, 0)->click();
        ASSERT_TRUE(box(form, 0)->isChecked());
        child<QPushButton>(form, u"cmd_siaiOK"_s)->click();

        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.messages()[0].message.text,
                  u"この試合の速報用データがありません。\r[順位発表]と[達成された記録]は出力できません"_s);
        EXPECT_EQ(desktop.messages()[0].message.icon, platform::Icon::Warning);
        for (int i : { 0, 1 }) {
            EXPECT_FALSE(box(form, i)->isChecked()) << i;
            EXPECT_FALSE(box(form, i)->isEnabled()) << i;
        }
        EXPECT_EQ(setting(u"out_jun"_s), u"1"_s);
        EXPECT_EQ(setting(u"out_kiroku"_s), u"0"_s);
        EXPECT_TRUE(okEnabled(form));
        EXPECT_EQ(child<QLineEdit>(form, u"Txt_file"_s)->text(), programFile(u"news1_3.htm"_s));
        EXPECT_EQ(child<QLineEdit>(form, u"Txt_jofo(0)"_s)->text(), u"News1-3"_s);
        EXPECT_EQ(child<QLineEdit>(form, u"Txt_jofo(1)"_s)->text(), u"第1シーズン　第3試合のニュースです。"_s);

        // Confirming again does not store the boxes as off.
        child<QPushButton>(form, u"cmd_siaiOK"_s)->click();
        EXPECT_EQ(setting(u"out_jun"_s), u"1"_s);

        // Closing puts the stored choice back before writing the keys.
        child<QPushButton>(form, u"Cmd_End"_s)->click();
        flushDeletes();
        EXPECT_EQ(screen(u"Form_sokuho"_s), nullptr);
        EXPECT_EQ(setting(u"out_jun"_s), u"1"_s);
        EXPECT_EQ(setting(u"out_kiroku"_s), u"0"_s);
        EXPECT_EQ(setting(u"out_score_s"_s), u"1"_s);
        EXPECT_NE(ctx().store.get(u"Form"_s, u"sokuho_left"_s), QString());
        QFile::remove(programFile(u"SD-1-3.txt"_s));
    }
}

TEST_F(FormSokuhoTest, a_navigation_gives_the_boxes_their_stored_choice_again)
{
    writeResultFile(1, 4, u"2024年1月29日 の試合結果です。\r\n"_s);
    ctx().store.set(u"setting"_s, u"out_jun"_s, u"1"_s);
    ctx().store.set(u"setting"_s, u"out_kiroku"_s, u"1"_s);
    Form_sokuho *form = openFromMenu();
    EXPECT_TRUE(box(form, 0)->isChecked());
    goTo(form, 3);
    box(form, 1)->click(); // records off, not stored
    child<QPushButton>(form, u"cmd_siaiOK"_s)->click();
    EXPECT_EQ(setting(u"out_kiroku"_s), u"0"_s);
    EXPECT_FALSE(box(form, 0)->isEnabled());

    // The next match has its file: both boxes back, from the stored choice.
    move(form, 3);
    EXPECT_TRUE(box(form, 0)->isEnabled());
    EXPECT_TRUE(box(form, 0)->isChecked());
    EXPECT_FALSE(box(form, 1)->isChecked());
    desktop.clearRecords();
    child<QPushButton>(form, u"cmd_siaiOK"_s)->click();
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_TRUE(box(form, 0)->isEnabled());
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_file"_s)->text(), programFile(u"news1_4.htm"_s));
}

TEST_F(FormSokuhoTest, a_navigation_after_the_confirmation_needs_a_new_one_before_ok_writes)
{
    Form_sokuho *form = openFromMenu();
    goTo(form, 12);
    child<QPushButton>(form, u"cmd_siaiOK"_s)->click();
    ASSERT_TRUE(okEnabled(form));
    desktop.clearRecords();
    auto *title = child<QLineEdit>(form, u"Txt_jofo(1)"_s);
    type(title, u"春の最終戦"_s);

    // 色指定 and back: the activation shows the last match.
    child<QPushButton>(form, u"Cmd_color"_s)->click();
    auto *colours = qobject_cast<html_ui::Form_HTML_color *>(screen(u"Form_HTML_color"_s));
    ASSERT_NE(colours, nullptr);
    child<QPushButton>(colours, u"Cmd_End(0)"_s)->click();
    flushDeletes();
    EXPECT_EQ(shown(form), u"2/13/25"_s);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_file"_s)->text(), programFile(u"news1_12.htm"_s));
    EXPECT_EQ(title->text(), u"春の最終戦"_s);
    EXPECT_FALSE(okEnabled(form));
    EXPECT_EQ(child<QLabel>(form, u"Lbl_confirmed"_s)->text(), u"未確定（確定済みは第1シーズン 第12試合）"_s);
    // Neither the button nor the menu writes another match into the file.
    child<QAction>(form, u"menu_save"_s)->trigger();
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    EXPECT_FALSE(QFile::exists(programFile(u"news1_12.htm"_s)));
    EXPECT_EQ(screen(u"Form_sokuho"_s), form);

    // Back on the confirmed match, OK writes it with the texts kept; its
    // missing result file keeps the placings and records off.
    goTo(form, 12);
    EXPECT_TRUE(okEnabled(form));
    EXPECT_FALSE(box(form, 0)->isEnabled());
    EXPECT_FALSE(box(form, 1)->isChecked());
    EXPECT_EQ(child<QLabel>(form, u"Lbl_confirmed"_s)->text(), u"出力する試合：第1シーズン 第12試合"_s);
    move(form, 3);
    EXPECT_FALSE(okEnabled(form));
    move(form, 2);
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    flushDeletes();
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessageText().toStdString();
    QFile page(programFile(u"news1_12.htm"_s));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = text::decodeCp932(page.readAll());
    EXPECT_TRUE(text.contains(u"春の最終戦"_s));
    EXPECT_EQ(screen(u"Form_sokuho"_s), nullptr);
}

TEST_F(FormSokuhoTest, ok_writes_the_confirmed_report_and_stores_its_file_and_message)
{
    writeResultFile(1, 3,
                    u"2024年1月22日 の試合結果です。\r\n順位　得点\r\n1位 山田\r\n"
                    u"☆☆☆　　達成された通算記録　　☆☆☆\r\n山田 100ゲーム\r\n"_s);
    ctx().store.set(u"setting"_s, u"sokuho_mes"_s, u"前回の言葉"_s);
    ctx().store.set(u"setting"_s, u"out_jun"_s, u"1"_s);
    ctx().store.set(u"setting"_s, u"out_kiroku"_s, u"1"_s);
    Form_sokuho *form = openFromMenu();
    goTo(form, 3);
    child<QPushButton>(form, u"cmd_siaiOK"_s)->click();
    EXPECT_TRUE(desktop.messages().empty());

    // 前回と同じ gives the stored message; unchecked it empties the box.
    auto *message = child<QPlainTextEdit>(form, u"Txt_jofo(2)"_s);
    child<QCheckBox>(form, u"Chk_mes"_s)->click();
    EXPECT_EQ(message->toPlainText(), u"前回の言葉"_s);
    child<QCheckBox>(form, u"Chk_mes"_s)->click();
    EXPECT_EQ(message->toPlainText(), QString());
    message->setPlainText(u"皆さんお疲れさまでした"_s);
    // The season table off.
    box(form, 3)->click();
    child<QCheckBox>(form, u"Chk_open"_s)->click();

    const QString path = programFile(u"news1_3.htm"_s);
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    flushDeletes();
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessageText().toStdString();
    EXPECT_EQ(screen(u"Form_sokuho"_s), nullptr);
    // The main menu under it has the keyboard again (the wait banner took
    // nothing away).
    EXPECT_TRUE(ctx().host->isActive(app->mainMenu()));
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = page.readAll().split('\n');

    // The same bytes as the writer gives for the confirmed match, the
    // screen's texts and boxes (the date line excepted).
    html::SokuhoRequest r;
    r.seasonId = 1;
    r.matchNo = 3;
    r.matchId = 3;
    r.texts = { u"News1-3"_s, u"第1シーズン　第3試合のニュースです。"_s, u"皆さんお疲れさまでした"_s };
    r.sections.season = false;
    r.resultFilePath = programFile(u"SD-1-3.txt"_s);
    r.now = QDateTime::currentDateTime();
    QList<QByteArray> expected = html::writeSokuho(ctx().db, ctx().settings, r).split('\n');
    ASSERT_GT(lines.size(), 20);
    expected[1] = lines[1];
    EXPECT_EQ(lines, expected);
    const QString text = text::decodeCp932(lines.join('\n'));
    EXPECT_TRUE(text.contains(u"A&amp;B"_s));
    EXPECT_TRUE(text.contains(u"山田 100ゲーム"_s));

    EXPECT_EQ(setting(u"sokuho_filename"_s), path);
    EXPECT_EQ(setting(u"sokuho_mes"_s), u"皆さんお疲れさまでした"_s);
    EXPECT_EQ(setting(u"br_open"_s), u"1"_s);
    EXPECT_EQ(setting(u"out_ssn"_s), u"0"_s);
    EXPECT_EQ(setting(u"out_jun"_s), u"1"_s);
    ASSERT_EQ(desktop.commands().size(), 1u);
    EXPECT_EQ(desktop.commands()[0].arguments.last(), path);

    // Next time: 前回のファイル gives the stored path.
    form = openFromMenu();
    child<QPushButton>(form, u"cmd_mae_file"_s)->click();
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_file"_s)->text(), path);
}

TEST_F(FormSokuhoTest, a_file_that_cannot_be_written_gives_the_message_and_keeps_the_screen)
{
    Form_sokuho *form = openFromMenu();
    child<QPushButton>(form, u"cmd_siaiOK"_s)->click();
    desktop.clearRecords();
    auto *file = child<QLineEdit>(form, u"Txt_file"_s);
    type(file, tmp.filePath(u"gone/news.htm"_s));
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    flushDeletes();
    EXPECT_EQ(desktop.lastMessageText(), u"ファイル名がおかしいようです。"_s);
    EXPECT_EQ(screen(u"Form_sokuho"_s), form);
    EXPECT_EQ(setting(u"sokuho_filename"_s), u"-"_s);
    // The screen keeps the keyboard: the wait banner did not take it, so no
    // activation moves it to the last match.
    EXPECT_TRUE(ctx().host->isActive(form));
    EXPECT_TRUE(okEnabled(form));
}

} // namespace
