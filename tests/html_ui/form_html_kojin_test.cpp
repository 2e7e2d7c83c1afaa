/*
 * Drives the personal-results HTML screen. It covers opening from stored settings, the two linked
 * season bars, the checks before writing, the written page, and the settings kept afterwards.
 * SetUp bounds both bars to seasons 1 to 4, and tests add games, a third season and a player as
 * they need them. open hands the form a callback that counts closings, so a test can see whether
 * the caller was told. Opening again while the form is up returns the same form, now set to the
 * new player.
 */
#include "html_ui_fixture.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "html/kojin_writer.h"
#include "html_ui/form_html_kojin.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using html_ui::Form_HTML_kojin;

namespace {

class FormHtmlKojinTest : public html_ui_test::HtmlUiFixture
{
protected:
    void SetUp() override
    {
        HtmlUiFixture::SetUp();
        // srs_min and srs_max become the minimum and maximum of both scroll bars, as the first
        // test checks.
        ctx().settings.srs_min = 1;
        ctx().settings.srs_max = 4;
    }

    // Counts calls of the close callback given to the form; each test expects either 0 or 1.
    int closings = 0;

    // One game of a player in a stored match.
    void addGame(int player, int matchId)
    {
        support::GameSpec g;
        g.playerId = player;
        g.matchId = matchId;
        g.game = 1;
        // The score is 150 plus the match id, so a game in match 13 scores 163.
        g.score = 150 + matchId;
        g.winPoints = 2;
        g.spares = 3;
        g.missed = 1;
        g.strikes = 2;
        g.venueId = 1;
        // Dates lie seven days apart per match id, so games of different matches never share a
        // date.
        g.date = QDate(2024, 1, 1).addDays(7 * matchId);
        support::addGame(ctx().db, g);
    }
    // 伊藤 (4) plays only in seasons 2 and 3 (match 13 and the new match 26).
    void addSecondAndThirdSeasonPlayer()
    {
        // Adds a third season. Its one match, 26, holds the player's second game; the first game
        // is in match 13 of season 2.
        support::addSeason(ctx().db, u"秋"_s);
        support::MatchSpec m;
        m.matchId = 26;
        m.seasonId = 3;
        m.number = 1;
        m.date = QDate(2024, 9, 1);
        support::addMatch(ctx().db, m);
        support::addPlayer(ctx().db, 4, u"伊藤"_s);
        addGame(4, 13);
        addGame(4, 26);
    }

    Form_HTML_kojin *open(std::int64_t player = 1, const QString &name = u"山田"_s)
    {
        return html_ui::openHtmlKojin(ctx(), player, name, [this] { ++closings; });
    }
    // Gives "-" for a missing key, so an unset key can be told apart from "0".
    QString setting(const QString &key) const { return app->context().store.get(u"setting"_s, key, u"-"_s); }
    static QScrollBar *bar(QWidget *form, int i) { return child<QScrollBar>(form, u"vsc(%1)"_s.arg(i)); }
    static QString box(QWidget *form, int i) { return child<QLineEdit>(form, u"txt_se(%1)"_s.arg(i))->text(); }
    static QCheckBox *table(QWidget *form, int i) { return child<QCheckBox>(form, u"Chk_op(%1)"_s.arg(i)); }
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(FormHtmlKojinTest, OpensForThePlayerWithItsStoredChoices)
{
    addGame(1, 13); // 山田 plays seasons 1 and 2: the stored range holds one of them
    // "0" leaves the season table unchecked. The all-time table opens checked without anything
    // stored for it.
    ctx().store.set(u"setting"_s, u"out_k_ssn"_s, u"0"_s);
    ctx().store.set(u"setting"_s, u"out_k_ssn_s"_s, u"2"_s);
    // The stored first season 2 lies within 1 to 4 and is kept. The last season 9 is clamped to
    // srs_max, which is 4.
    ctx().store.set(u"setting"_s, u"out_k_ssn_e"_s, u"9"_s);  // past the last season: held at 4
    Form_HTML_kojin *form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"ＨＴＭＬ形式で個人成績を出力します。"_s);
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_color"_s)->text(), u"HTML色指定 (&C)"_s);
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_End"_s)->text(), u"戻\u3000る (&Back)"_s);
    EXPECT_EQ(child<QAction>(form, u"menu_end"_s)->text(), u" やめる\u3000(&X)"_s);
    EXPECT_EQ(table(form, 0)->text(), u"シーズン成績"_s);
    EXPECT_EQ(table(form, 1)->text(), u"通算成績"_s);
    EXPECT_EQ(child<QLabel>(form, u"Label3"_s)->text(), u">>>"_s);
    EXPECT_FALSE(table(form, 0)->isChecked());
    EXPECT_TRUE(table(form, 1)->isChecked());
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_jofo(0)"_s)->text(), u"Player's"_s);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_jofo(1)"_s)->text(), u"山田選手のシーズン別成績"_s);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_file"_s)->text(), programFile(u"player.htm"_s));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bar(form, i)->minimum(), 1);
        EXPECT_EQ(bar(form, i)->maximum(), 4);
        // The boxes are disabled and only follow the bars.
        EXPECT_FALSE(child<QLineEdit>(form, u"txt_se(%1)"_s.arg(i))->isEnabled());
    }
    EXPECT_EQ(bar(form, 0)->value(), 2);
    EXPECT_EQ(bar(form, 1)->value(), 4);
    EXPECT_EQ(box(form, 0), u"2"_s);
    EXPECT_EQ(box(form, 1), u"4"_s);
}

TEST_F(FormHtmlKojinTest, ARangeHoldingNoneOfThePlayersSeasonsShowsHisFirstAndLastSeason)
{
    addSecondAndThirdSeasonPlayer();
    struct Case
    {
        QString first, last; // stored; empty: nothing stored
        QString shown;       // the two boxes
    };
    // For 伊藤, who plays seasons 2 and 3, a stored range is shown as it is when it holds at least
    // one of his seasons. Otherwise his first and last seasons, 2 and 3, are shown. For example,
    // 1-2 holds season 2 and stays "12", while 4-4 becomes "23".
    const Case cases[] = {
        { QString(), QString(), u"23"_s },
        { u"1"_s, u"1"_s, u"23"_s }, // the default range: none of his seasons
        { u"4"_s, u"4"_s, u"23"_s },
        { u"3"_s, u"4"_s, u"34"_s }, // holds season 3: kept
        { u"1"_s, u"2"_s, u"12"_s },
    };
    for (const Case &k : cases) {
        if (k.first.isEmpty()) {
            ctx().store.remove(u"setting"_s, u"out_k_ssn_s"_s);
            ctx().store.remove(u"setting"_s, u"out_k_ssn_e"_s);
        } else {
            ctx().store.set(u"setting"_s, u"out_k_ssn_s"_s, k.first);
            ctx().store.set(u"setting"_s, u"out_k_ssn_e"_s, k.last);
        }
        Form_HTML_kojin *form = open(4, u"伊藤"_s);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(box(form, 0) + box(form, 1), k.shown) << k.first.toStdString() << "-" << k.last.toStdString();
        EXPECT_EQ(QString::number(bar(form, 0)->value()) + QString::number(bar(form, 1)->value()), k.shown);
        // Back closes the form, so the next case opens a new one that reads the stored values
        // again.
        child<QPushButton>(form, u"Cmd_End"_s)->click();
        flushDeletes();
    }

    // Opened again for him from another player's range: his seasons.
    ctx().store.set(u"setting"_s, u"out_k_ssn_s"_s, u"1"_s);
    ctx().store.set(u"setting"_s, u"out_k_ssn_e"_s, u"1"_s);
    Form_HTML_kojin *form = open(1, u"山田"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(box(form, 0) + box(form, 1), u"11"_s);
    EXPECT_EQ(open(4, u"伊藤"_s), form);
    EXPECT_EQ(box(form, 0) + box(form, 1), u"23"_s);

    // OK without touching the bars writes his two seasons and their total.
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessageText().toStdString();
    const QString page = text::decodeCp932(fileBytes(programFile(u"player.htm"_s)));
    EXPECT_EQ(page.count(u"<TR VALIGN=bottom>"_s), 4) << "two seasons, the total and the all-time row";
    QStringList seasons;
    // Captures the number in the first cell of each bottom-aligned row. Only the two season rows
    // carry one there, so the total and all-time rows add nothing to the list.
    const QRegularExpression firstCell(u"<TR VALIGN=bottom>\\r?\\n<TD ALIGN=right [^>]*><FONT [^>]*>　 *(\\d+)　"_s);
    for (auto it = firstCell.globalMatch(page); it.hasNext();)
        seasons << it.next().captured(1);
    EXPECT_EQ(seasons, (QStringList { u"2"_s, u"3"_s }));
}

TEST_F(FormHtmlKojinTest, EachBarDragsTheOtherAlong)
{
    Form_HTML_kojin *form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(box(form, 0) + box(form, 1), u"11"_s);
    // Each step moves one bar. A first value past the last value pulls the last one up to it, and
    // a last value below the first pulls the first one down. Starting from 1 and 1, the steps give
    // 3 3, 3 4, 2 2, 1 2 and 4 4.
    const struct {
        int bar, value;
        const char *shown;
    } steps[] = {
        {0, 3, "33"},  // first past last: last follows
        {1, 4, "34"},
        {1, 2, "22"},  // last below first: first follows
        {0, 1, "12"},
        {0, 4, "44"},
    };
    for (const auto &s : steps) {
        bar(form, s.bar)->setValue(s.value);
        EXPECT_EQ(box(form, 0) + box(form, 1), QString::fromLatin1(s.shown));
        EXPECT_EQ(QString::number(bar(form, 0)->value()) + QString::number(bar(form, 1)->value()),
                  QString::fromLatin1(s.shown));
    }
}

TEST_F(FormHtmlKojinTest, ChecksBeforeWriting)
{
    Form_HTML_kojin *form = open();
    ASSERT_NE(form, nullptr);
    // With nothing stored, both tables start checked, so two clicks leave neither checked.
    table(form, 0)->click();
    table(form, 1)->click();
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    EXPECT_EQ(desktop.lastMessageText(),
              u"少なくともシーズン成績か通算成績のどちらか一方は、チェックを入れてください。"_s);
    table(form, 1)->click();
    // Player id 0 is refused at OK with a request to choose a player.
    form->setPlayer(0, u"全　員"_s, [this] { ++closings; });
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    EXPECT_EQ(desktop.lastMessageText(), u"選手を選んでください"_s);
    EXPECT_EQ(desktop.messages().size(), 2u);
    // Neither refused OK writes a file, closes the form or calls the close callback.
    EXPECT_FALSE(QFile::exists(programFile(u"player.htm"_s)));
    flushDeletes();
    EXPECT_EQ(screen(u"Form_HTML_kojin"_s), form);
    EXPECT_EQ(closings, 0);
}

TEST_F(FormHtmlKojinTest, WritesThePageClosesAndTellsItsCaller)
{
    // The name goes into the proposed title as the name followed by 選手のシーズン別成績.
    Form_HTML_kojin *form = open(3, u"A&B"_s);
    ASSERT_NE(form, nullptr);
    // Moving only the last bar to 2 gives seasons 1 to 2, which the expected request below uses.
    bar(form, 1)->setValue(2);
    child<QPushButton>(form, u"Cmd_OK"_s)->click();
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessageText().toStdString();
    flushDeletes();
    EXPECT_EQ(screen(u"Form_HTML_kojin"_s), nullptr);
    EXPECT_EQ(closings, 1);

    html::KojinRequest r;
    r.playerId = 3;
    r.firstSeason = 1;
    r.lastSeason = 2;
    r.texts = {u"Player's"_s, u"A&B選手のシーズン別成績"_s, QString()};
    r.now = QDateTime::currentDateTime();
    QList<QByteArray> want = html::writeKojin(ctx().db, ctx().settings, r).split('\n');
    QList<QByteArray> got = fileBytes(programFile(u"player.htm"_s)).split('\n');
    ASSERT_GT(got.size(), 2);
    // Index 1, the date line, is removed from both before comparing.
    want.removeAt(1);
    got.removeAt(1);
    EXPECT_EQ(got, want);
    // The choices are kept for the next time.
    EXPECT_EQ(setting(u"out_k_ssn"_s), u"1"_s);
    EXPECT_EQ(setting(u"out_k_ssn_s"_s), u"1"_s);
    EXPECT_EQ(setting(u"out_k_ssn_e"_s), u"2"_s);
    EXPECT_EQ(setting(u"out_k_all"_s), u"1"_s);
}

TEST_F(FormHtmlKojinTest, BackClosesWithoutWritingAndTellsItsCaller)
{
    Form_HTML_kojin *form = open();
    ASSERT_NE(form, nullptr);
    child<QAction>(form, u"menu_help"_s)->trigger();
    ASSERT_EQ(desktop.commands().size(), 1u);
    EXPECT_EQ(desktop.commands()[0].arguments.last(), programFile(u"ph_html_kojin.htm"_s));
    QFile help(programFile(u"ph_html_kojin.htm"_s));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(help.readAll()).contains(u"<h1>ピノラ － 個人成績のHTML出力</h1>"_s));

    // Unchecking the all-time table is stored even though Back writes nothing.
    table(form, 1)->click();
    child<QPushButton>(form, u"Cmd_End"_s)->click();
    flushDeletes();
    EXPECT_EQ(screen(u"Form_HTML_kojin"_s), nullptr);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(QFile::exists(programFile(u"player.htm"_s)));
    EXPECT_EQ(setting(u"out_k_all"_s), u"0"_s);
}

TEST_F(FormHtmlKojinTest, OpenedAgainForAnotherPlayerTakesHisTexts)
{
    Form_HTML_kojin *form = open(1, u"山田"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(open(2, u"佐藤"_s), form);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_jofo(1)"_s)->text(), u"佐藤選手のシーズン別成績"_s);
    // The controller also takes the player id of the latest opening.
    EXPECT_EQ(form->controller().playerId(), 2);
}

} // namespace
