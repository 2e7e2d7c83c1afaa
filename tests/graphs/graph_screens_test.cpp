/*
 * Opens the league graph screens on a started program and checks what they show and save: a
 * season's point race, the personal statistic graph and the radar chart. Screens are opened
 * through their open functions and driven by clicks, actions and combo activations. They are
 * inspected through named children, the pixel colours of their pictures and the messages left on
 * the scripted desktop. The fixture's games make 佐藤 lead season 1 with 9 points to 山田's 7, while
 * 鈴木 has none.
 */
#include "graphs/form_ana_kojin.h"
#include "graphs/form_ana_p.h"
#include "graphs/form_chart.h"

#include "config/view_globals.h"
#include "paint/graph_palette.h"
#include "platform/scripted_desktop.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_wait.h"
#include "shell/screen_host.h"
#include "store/database.h"
#include "support/builders.h"
#include "support/start_options.h"
#include "support/ui_events.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The program started in a temporary folder with a league: players 1 山田,
// 2 佐藤, 3 鈴木; season 1 with matches 1 and 2 where only 山田 and 佐藤 win
// points, season 2 with one match, season 3 without games.
class GraphScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        app = std::make_unique<shell::Application>(desktop, support::startOptionsIn(tmp));
        ASSERT_EQ(app->start(), shell::Application::StartResult::Started);
        store::Database &db = app->context().db;
        support::addPlayer(db, 1, u"山田"_s);
        support::addPlayer(db, 2, u"佐藤"_s);
        support::addPlayer(db, 3, u"鈴木"_s);
        // All three seasons share one name. Matches 1 and 2 go to season 1 as numbers 1 and 2, and
        // match 3 goes to season 2 as number 1.
        for (int s = 1; s <= 3; ++s)
            support::addSeason(db, u"期"_s);
        for (int m = 1; m <= 3; ++m) {
            support::MatchSpec spec;
            spec.matchId = m;
            spec.seasonId = m <= 2 ? 1 : 2;
            spec.number = m <= 2 ? m : 1;
            support::addMatch(db, spec);
        }
        struct G
        {
            int player, match, points, score, strikes;
        };
        // Fields are player, match, win points, score and strikes; each game also gets 3 spares
        // and 1 miss.
        const G games[] = { { 1, 1, 5, 200, 5 }, { 2, 1, 3, 180, 3 }, { 1, 2, 2, 190, 4 }, { 2, 2, 6, 170, 2 },
                            { 1, 3, 4, 160, 2 } };
        for (const G &g : games) {
            support::GameSpec spec;
            spec.playerId = g.player;
            spec.matchId = g.match;
            spec.winPoints = g.points;
            spec.score = g.score;
            spec.strikes = g.strikes;
            spec.spares = 3;
            spec.missed = 1;
            support::addGame(db, spec);
        }
    }
    void TearDown() override
    {
        app.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    shell::AppContext &ctx() { return app->context(); }
    template <typename T> static T *child(QWidget *form, const QString &name)
    {
        T *w = form->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static QSet<QRgb> colours(const QImage &image)
    {
        QSet<QRgb> set;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                set.insert(image.pixel(x, y) & 0xFFFFFF);
        return set;
    }
    // The numbered palette colour as a bare 0xRRGGBB value.
    static QRgb rgb(int n) { return paint::qbColor(n).rgb() & 0xFFFFFF; }

    QTemporaryDir tmp;
    platform::ScriptedDesktop desktop;
    std::unique_ptr<shell::Application> app;
};

TEST_F(GraphScreens, PointRaceOfTwoPlayersSetsTheNumberBackAndFillsTheLegend)
{
    graphs::Form_ana_p *form = graphs::openAnaP(ctx(), 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_ana_p"_s)->windowTitle(), u"分析－優勝ポイント"_s);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_srs"_s)->text(), u"1"_s);
    EXPECT_EQ(child<QScrollBar>(form, u"HScr_srs"_s)->value(), 1);
    EXPECT_EQ(child<QScrollBar>(form, u"HScr_srs"_s)->maximum(), 3);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_nin"_s)->text(), u"3"_s);
    // Opening only fills in the season and the player count; the race holds no players until
    // cmd_p_srs is clicked.
    EXPECT_EQ(form->race().players(), 0) << "nothing drawn before the button";

    ui::click(child<QPushButton>(form, u"cmd_p_srs"_s));
    // After drawing, the count falls to the two players who won points, and its scroll bar
    // follows.
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_nin"_s)->text(), u"2"_s);
    EXPECT_EQ(child<QScrollBar>(form, u"HScr_nin"_s)->value(), 2);
    // 佐藤 9 points, 山田 7: the legend in the statistics' order and line colours.
    QLabel *first = child<QLabel>(form, u"Lbl_han(0)"_s);
    QLabel *second = child<QLabel>(form, u"Lbl_han(1)"_s);
    EXPECT_EQ(first->text(), u"佐藤"_s);
    EXPECT_EQ(second->text(), u"山田"_s);
    EXPECT_TRUE(child<QLabel>(form, u"Lbl_han(2)"_s)->text().isEmpty());
    // Legend label n takes palette colour n+1, matching its line in the picture, so colour 3 stays
    // unused with two players.
    EXPECT_EQ(first->palette().color(QPalette::Window), paint::qbColor(1));
    EXPECT_EQ(second->palette().color(QPalette::Window), paint::qbColor(2));
    const QSet<QRgb> drawn = colours(child<QWidget>(form, u"Pic"_s)->grab().toImage());
    EXPECT_TRUE(drawn.contains(rgb(1)));
    EXPECT_TRUE(drawn.contains(rgb(2)));
    EXPECT_FALSE(drawn.contains(rgb(3)));
}

TEST_F(GraphScreens, PointRaceOfASeasonWithoutPlayersSaysSoAndKeepsThePicture)
{
    graphs::Form_ana_p *form = graphs::openAnaP(ctx(), 1);
    ui::click(child<QPushButton>(form, u"cmd_p_srs"_s));
    const QImage before = child<QWidget>(form, u"Pic"_s)->grab().toImage();
    // Moving the scroll bar updates the season text box. Season 3 has no games, so drawing is
    // refused with a message.
    child<QScrollBar>(form, u"HScr_srs"_s)->setValue(3);
    EXPECT_EQ(child<QLineEdit>(form, u"Txt_srs"_s)->text(), u"3"_s);
    ui::click(child<QPushButton>(form, u"cmd_p_srs"_s));
    EXPECT_EQ(desktop.lastMessageText(), u"参加選手がいません。"_s);
    EXPECT_EQ(child<QWidget>(form, u"Pic"_s)->grab().toImage(), before);
}

TEST_F(GraphScreens, EachGraphSavesItsPictureAsPngOrPdf)
{
    graphs::Form_ana_p *race = graphs::openAnaP(ctx(), 1);
    ui::click(child<QPushButton>(race, u"cmd_p_srs"_s));
    const QString png = tmp.filePath(u"race"_s);
    // The scripted desktop returns this name at the next file dialog. The name has no extension,
    // and the saved file gets ".png" added.
    desktop.fileNext(png);
    child<QAction>(race, u"menu_save"_s)->trigger();
    QImage saved(png + u".png"_s);
    ASSERT_FALSE(saved.isNull());
    // The saved picture is drawn larger than the one on screen.
    EXPECT_GT(saved.width(), child<QWidget>(race, u"Pic"_s)->width());
    EXPECT_TRUE(colours(saved).contains(rgb(2)));

    graphs::Form_chart *chart = graphs::showChart(ctx(), { u"山田"_s, 0.6, 3, 0.5, 170, u"山田 1期"_s });
    const QString pdf = tmp.filePath(u"chart.pdf"_s);
    desktop.fileNext(pdf);
    child<QAction>(chart, u"menu_save"_s)->trigger();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with the "%PDF" marker.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));

    // A folder that cannot be written says so.
    desktop.fileNext(tmp.filePath(u"missing/x.png"_s));
    child<QAction>(chart, u"menu_save"_s)->trigger();
    EXPECT_TRUE(desktop.lastMessageText().startsWith(u"画像を保存できませんでした。"_s));
    // Cancelled: nothing written, nothing said.
    const size_t shown = desktop.messages().size();
    // With no name queued, this third save is the cancelled case, and no new message appears.
    child<QAction>(chart, u"menu_save"_s)->trigger();
    EXPECT_EQ(desktop.messages().size(), shown);
}

TEST_F(GraphScreens, PersonalGraphAsksForAStatisticAndDrawsIt)
{
    ctx().views.kojin_all = false;
    graphs::Form_ana_kojin *form = graphs::openAnaKojin(ctx(), 1, u"山田"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_ana_kojin"_s)->windowTitle(), u"個人成績の分析グラフ"_s);
    EXPECT_EQ(child<QLabel>(form, u"lbl_sensyu"_s)->text(), u"山田"_s);
    QComboBox *what = child<QComboBox>(form, u"cmb_what"_s);
    // With kojin_all off, the combo offers ten statistics.
    EXPECT_EQ(what->count(), 10);
    EXPECT_EQ(what->itemText(7), u"ストライク／ゲーム"_s);

    child<QAction>(form, u"menu_OK"_s)->trigger();
    EXPECT_EQ(desktop.lastMessageText(), u"統計項目が選択されていません"_s);

    what->setCurrentIndex(0);
    Q_EMIT what->activated(0);
    // The statistic number is the combo index plus one.
    EXPECT_EQ(form->series().statistic, 1);
    // 山田: 7 points in season 1, 4 in season 2; season 3 has no games.
    EXPECT_EQ(form->series().values, (QList<double> { 0, 7, 4 }));
    EXPECT_TRUE(colours(child<QWidget>(form, u"Pic"_s)->grab().toImage()).contains(rgb(2)));
    EXPECT_FALSE(ctx().host->waitBanner().isVisible());

    // Saved: the graph under a title line, twice the screen's size.
    desktop.fileNext(tmp.filePath(u"kojin.png"_s));
    child<QAction>(form, u"menu_save"_s)->trigger();
    const QImage saved(tmp.filePath(u"kojin.png"_s));
    ASSERT_FALSE(saved.isNull());
    // The width is exactly double, and the height more than double because of the title line above
    // the graph.
    EXPECT_EQ(saved.width(), 2 * child<QWidget>(form, u"Pic"_s)->width());
    EXPECT_GT(saved.height(), 2 * child<QWidget>(form, u"Pic"_s)->height());
    EXPECT_TRUE(colours(saved).contains(rgb(2)));
}

TEST_F(GraphScreens, ShareOfAllPlayersIsAlwaysAHundredPercent)
{
    ctx().views.kojin_all = true;
    // kojin_all on and player 0 stand for all players together.
    graphs::Form_ana_kojin *form = graphs::openAnaKojin(ctx(), 0, u"全　員"_s);
    EXPECT_EQ(child<QLabel>(form, u"lbl_sensyu"_s)->text(), u"全　員"_s);
    QComboBox *what = child<QComboBox>(form, u"cmb_what"_s);
    what->setCurrentIndex(4);
    Q_EMIT what->activated(4);
    EXPECT_EQ(form->series().statistic, 5);
    const QImage before = child<QWidget>(form, u"Pic"_s)->grab().toImage();
    what->setCurrentIndex(1);
    Q_EMIT what->activated(1);
    // Statistic 2 for all players is refused because their share is always 100%, and the earlier
    // graph and its statistic stay.
    EXPECT_EQ(desktop.lastMessageText(), u"全員による占有率は常に100%ですね。"_s);
    EXPECT_EQ(form->series().statistic, 5) << "the earlier drawing stays";
    EXPECT_EQ(child<QWidget>(form, u"Pic"_s)->grab().toImage(), before);
}

TEST_F(GraphScreens, RadarChartAddsDrawingsUntilCleared)
{
    const config::ChartRow rows[] = { { u"山田"_s, 0.6, 3, 0.75, 170, u"山田 通算"_s },
                                      { u"佐藤"_s, 0.4, 2, 0.5, 150, u"佐藤 通算"_s },
                                      { u"鈴木"_s, 0.2, 1, 0.25, 120, u"鈴木 通算"_s } };
    graphs::Form_chart *form = nullptr;
    for (const config::ChartRow &r : rows)
        form = graphs::showChart(ctx(), r);
    ASSERT_NE(form, nullptr);
    // All three showChart calls draw into the same window, one colour each. So the colour index
    // stands at the third colour and the title is the last row's.
    EXPECT_EQ(form->chart().colourIndex(), 3);
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_chart"_s)->windowTitle(), u"鈴木 通算"_s);
    const QSet<QRgb> drawn = colours(child<QWidget>(form, u"Pic"_s)->grab().toImage());
    for (int n : { 1, 2, 3 })
        EXPECT_TRUE(drawn.contains(rgb(n))) << n;
    EXPECT_EQ(child<QLabel>(form, u"Label1(0)"_s)->text(), u"SP率"_s);
    EXPECT_EQ(child<QLabel>(form, u"Label2(2)"_s)->text(), u"170"_s);

    child<QAction>(form, u"menu_clear"_s)->trigger();
    // menu_clear leaves a blank white picture, while cmd_clear leaves white and black only.
    EXPECT_EQ(colours(form->chart().image()), QSet<QRgb> { 0xFFFFFF });
    ui::click(child<QPushButton>(form, u"cmd_clear"_s));
    EXPECT_EQ(colours(form->chart().image()), (QSet<QRgb> { 0xFFFFFF, 0x000000 }));

    // menu_back hides the window with its picture; closing ends it.
    child<QAction>(form, u"menu_back"_s)->trigger();
    EXPECT_FALSE(app->mainWindow()->findChildWindow(u"Form_chart"_s)->isVisible());
    // Closing plus the deferred deletes ends the window, so the next showChart builds a new one.
    graphs::closeChart(ctx());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form = graphs::showChart(ctx(), rows[0]);
    EXPECT_EQ(form->chart().colourIndex(), 1) << "a new window starts again at colour 1";
}

} // namespace
