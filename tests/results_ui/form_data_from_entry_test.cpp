// A night typed on the score entry screen, handed to the results screen by
// Cmd_TOKEI, and calculated there with each method of win points; the two
// views are read as the operator sees them.

#include "results_fixture.h"

#include "config/settings.h"
#include "entry/entry_install.h"
#include "entry/form_main.h"
#include "results_ui/form_klv.h"
#include "results_ui/form_normaldata.h"
#include "support/builders.h"
#include "text/cp932.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>

#include <array>

using namespace Qt::StringLiterals;
using results_ui::Form_Data;

namespace {

struct Seat
{
    int id;
    QString name;
    int hcp;
    std::array<QString, 3> games; // keys of games 1..3 in mark mode; empty: not bowled
};

// Games 1 and 3 bowled, game 2 by nobody:
//   山田 (HCP 10): 110 (120), -, 90 (100)   1 strike, 1 spare
//   佐藤 (HCP 0):   90 (90), -, 141 (141)   3 strikes
//   鈴木 (HCP 30):  70 (100), -, -
//   田中 (HCP 5):   80 (85), -, -
const std::array<Seat, 4> seats { {
    { 21, u"山田"_s, 10, { u"*9-9-9-9-9-9-9-9-9/9"_s, QString(), u"9-9-9-9-9-9-9-9-9-9-"_s } },
    { 22, u"佐藤"_s, 0, { u"9-9-9-9-9-9-9-9-9-9-"_s, QString(), u"***9-9-9-9-9-9-9-"_s } },
    { 23, u"鈴木"_s, 30, { u"7-7-7-7-7-7-7-7-7-7-"_s, QString(), QString() } },
    { 24, u"田中"_s, 5, { u"8-8-8-8-8-8-8-8-8-8-"_s, QString(), QString() } },
} };

QString name10(const QString &name)
{
    return name.leftJustified(10);
}

class FromEntry : public results_ui_test::ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        if (HasFatalFailure())
            return;
        store::Database &db = ctx().db;
        for (const Seat &s : seats)
            support::addPlayer(db, s.id, s.name);
        season = int(support::addSeason(db, u"2024年度"_s));
        setMatch(season, 1);
        // Both views open with the calculation; target: best game with handicap.
        config::Settings &settings = ctx().settings;
        settings.data_1 = 3;
        settings.data_2 = 0;
        settings.data_3 = 0;
        settings.data_4 = 0;

        // What match setup and the participants screen leave for score entry.
        scoring::Night &night = *ctx().night;
        night.recreate(2);
        night.resize_seats(int(seats.size()) - 1);
        for (int i = 0; i < int(seats.size()); ++i) {
            night.sen_id[i] = seats[std::size_t(i)].id;
            night.sen_name[i] = seats[std::size_t(i)].name;
            night.sen_hcp[i] = seats[std::size_t(i)].hcp;
            for (int g = 0; g <= 2; ++g) {
                night.score_tbl(i, g).set_sen_name(seats[std::size_t(i)].name);
                night.score_tbl(i, g).hcp = seats[std::size_t(i)].hcp;
            }
        }
    }

    // Score entry: the games typed seat after seat, game after game, then
    // Cmd_TOKEI; its hand-over opens the results screen as the night's flow does.
    Form_Data *enterAndFinish()
    {
        entry::form_main *form = entry::openEntry(ctx());
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        QPointer<Form_Data> data;
        QObject::connect(form, &entry::form_main::finishConfirmed, form,
                         [&](const scoring::Ana_data &d) { data = results_ui::openData(ctx(), d); });
        for (int g = 0; g <= 2; ++g) {
            for (int s = 0; s < int(seats.size()); ++s) {
                EXPECT_EQ(ctx().night->cur_sen, s);
                EXPECT_EQ(ctx().night->cur_game, g);
                for (const QChar ch : seats[std::size_t(s)].games[std::size_t(g)])
                    form->controller().keyPress(ch.unicode());
                form->refresh();
                trigger(form, s + 1 < int(seats.size()) ? u"menu_move(1)"_s : u"menu_game(1)"_s);
            }
            // menu_game(1) stays with the last seat: back to the first.
            for (int s = 1; s < int(seats.size()) && g < 2; ++s)
                trigger(form, u"menu_move(0)"_s);
        }
        click(form, u"Cmd_TOKEI"_s);
        return data;
    }

    static void trigger(QWidget *form, const QString &name)
    {
        auto *a = form->findChild<QAction *>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
    }

    QString readResultFile() const
    {
        QFile f(QDir(app->context().programDir).filePath(u"SD-%1-4.txt"_s.arg(season)));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return text::decodeCp932(f.readAll());
    }

    static QString klvLine(const QString &placing, const QString &points, const QString &name)
    {
        return placing + u"    "_s + points + u"p   "_s + name10(name) + u"    "_s;
    }

    int season = 0;
};

TEST_F(FromEntry, EachMethodOfWinPointsAndBothViews)
{
    Form_Data *form = enterAndFinish();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(desktop.messages().empty()); // nothing half entered, four bowlers
    EXPECT_EQ(form->data().game_ninzu, (QList<int> { 4, 4, 0, 2 }));

    struct Method
    {
        int index; // Opt_PntCalc
        QStringList boxes; // Txt_Pnt(0..) for the manual method
        std::array<QString, 4> points; // places 1..4: 佐藤, 山田, 鈴木, 田中
    };
    const Method methods[] = {
        { 0, {}, { u"13"_s, u"08"_s, u"00"_s, u"00"_s } }, // four bowlers: N + 9, N + 4, then 0
        { 1, {}, { u"04"_s, u"03"_s, u"02"_s, u"01"_s } },
        { 2, { u"10"_s, u"6"_s, u"3"_s, u"1"_s }, { u"10"_s, u"06"_s, u"03"_s, u"01"_s } },
    };
    for (const Method &m : methods) {
        SCOPED_TRACE(m.index);
        desktop.clearRecords();
        child<QRadioButton>(form, u"Opt_PntCalc(%1)"_s.arg(m.index))->click();
        for (int i = 0; i < m.boxes.size(); ++i)
            child<QLineEdit>(form, u"Txt_Pnt(%1)"_s.arg(i))->setText(m.boxes[i]);
        click(form, u"Cmd_Data"_s);
        EXPECT_TRUE(desktop.messages().empty());
        ASSERT_TRUE(form->canCommit());
        EXPECT_EQ(form->widthTwips(), Form_Data::narrow_width);

        ASSERT_NE(form->klvView(), nullptr);
        EXPECT_TRUE(shown(u"Form_KLV"_s));
        EXPECT_EQ(form->klvView()->lines(),
                  (QStringList { klvLine(u"１着"_s, m.points[0], u"佐藤"_s), klvLine(u"２着"_s, m.points[1], u"山田"_s),
                                 klvLine(u"３着"_s, m.points[2], u"鈴木"_s),
                                 klvLine(u"４着"_s, m.points[3], u"田中"_s) }));
    }

    // The award view of the last calculation.
    results_ui::Form_NormalDATA *view = form->normalView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(shown(u"Form_NormalDATA"_s));
    const std::array<std::pair<QString, QString>, 6> winners { {
        { name10(u"佐藤"_s), u"141"_s }, // トップ賞: 141 with handicap 0
        { name10(u"佐藤"_s), u"141"_s }, // ハイゲーム
        { name10(u"佐藤"_s), u"3"_s }, // 最多ストライク
        { name10(u"山田"_s), u"1"_s }, // 最多スペア
        { name10(u"佐藤"_s), u"115.5"_s }, // アベレージ賞: (90 + 141) / 2
        { name10(u"田中"_s), u"80"_s }, // ブービー賞: 田中 80 above 鈴木 70
    } };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(child<QLineEdit>(view, u"Txt_Name(%1)"_s.arg(i))->text(), winners[std::size_t(i)].first);
        EXPECT_EQ(child<QLineEdit>(view, u"Txt_Ten(%1)"_s.arg(i))->text(), winners[std::size_t(i)].second);
    }
    auto *names = child<QPlainTextEdit>(view, u"Txt_B10(0)"_s);
    auto *figures = child<QPlainTextEdit>(view, u"Txt_B10(1)"_s);
    click(view, u"Cmd_B10(4)"_s);
    EXPECT_EQ(names->toPlainText(),
              name10(u"佐藤"_s) + u'\n' + name10(u"山田"_s) + u'\n' + name10(u"田中"_s) + u'\n' + name10(u"鈴木"_s) + u'\n');
    EXPECT_EQ(figures->toPlainText(), u" 115.5\n 100.0\n 080.0\n 070.0\n"_s);
    click(view, u"Cmd_B10(2)"_s); // the two without a strike share place 3
    EXPECT_EQ(figures->toPlainText(), u"3\n1\n0\n0\n"_s);
    EXPECT_EQ(names->toPlainText(),
              name10(u"佐藤"_s) + u'\n' + name10(u"山田"_s) + u'\n' + name10(u"鈴木"_s) + u'\n' + name10(u"田中"_s) + u'\n');

    // The file of the last (manual) calculation: each player's best game with handicap.
    EXPECT_EQ(readResultFile(), u"2024年5月10日 の試合結果です。\r\n"
                                u"順位　 素点　競技点　優Ｐ 　選手名\r\n"
                                u"１着   141 >> 141点  10p   佐藤        \r\n"
                                u"２着   110 >> 120点  06p   山田        \r\n"
                                u"３着   70 >> 100点  03p   鈴木        \r\n"
                                u"４着   80 >> 85点  01p   田中        \r\n"_s);

    // The night's third game sits in column 2; its two bowlers are its field.
    const results::Night_results &r = form->lastResults();
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(r.result_tbl(p, 1).ninzu, 4) << p;
        EXPECT_EQ(r.result_tbl(p, 2).ninzu, 2) << p;
    }
    EXPECT_EQ(r.result_tbl(2, 2).joui, 1); // 佐藤 141
    EXPECT_EQ(r.result_tbl(1, 2).joui, 0); // 山田 90: second of two
    EXPECT_EQ(r.result_tbl(1, 1).joui, 1); // 山田 110: first of four
    EXPECT_EQ(r.result_tbl(2, 1).joui, 1); // 佐藤 90: second of four
    EXPECT_EQ(r.result_tbl(4, 1).joui, 0); // 田中 80: third of four
}

} // namespace
