/*
 * These tests cover the results screen before any calculation. The stored settings are mapped onto
 * its check boxes and option buttons. Ticking the handicap box changes a caption, and the manual
 * point method widens the screen. It also covers leaving the screen, either back to score entry or
 * by discarding the night after a confirmation, and opening help. Each test opens the screen
 * through the fixture's open() with a small set of bowlers, and drives it by the controls' object
 * names.
 */
#include "results_fixture.h"

#include "config/settings.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include <array>

using namespace Qt::StringLiterals;
using results_ui::Form_Data;
using results_ui_test::Bowler;

namespace {

// One game each: 山田 scores 110 (120 with handicap) and 佐藤 scores 90.
std::vector<Bowler> twoBowlers()
{
    return { Bowler { 1, u"山田"_s, 10, { u"X 9- 9- 9- 9- 9- 9- 9- 9- 9/9"_s } },
             Bowler { 2, u"佐藤"_s, 0, { u"9- 9- 9- 9- 9- 9- 9- 9- 9- 9-"_s } } };
}

class FormDataTest : public results_ui_test::ResultsFixture {};

TEST_F(FormDataTest, OpensWithTheOptionsOfTheSettings)
{
    // data_1 = 2 ticks only Chk_Data(1). data_2 = 5, binary 101, ticks Chk_rule(0) and Chk_HCP but
    // not Chk_STSP. data_3 = 1 and data_4 = 0 pick target button 1 and method button 0.
    ctx().settings.data_1 = 2;
    ctx().settings.data_2 = 5;
    ctx().settings.data_3 = 1;
    ctx().settings.data_4 = 0;
    QPointer<Form_Data> form = open(twoBowlers());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), u"データ処理"_s);
    EXPECT_TRUE(shown(u"Form_Data"_s));
    EXPECT_FALSE(child<QCheckBox>(form, u"Chk_Data(0)"_s)->isChecked());
    EXPECT_TRUE(child<QCheckBox>(form, u"Chk_Data(1)"_s)->isChecked());
    EXPECT_TRUE(child<QCheckBox>(form, u"Chk_rule(0)"_s)->isChecked());
    EXPECT_FALSE(child<QCheckBox>(form, u"Chk_STSP"_s)->isChecked());
    EXPECT_TRUE(child<QCheckBox>(form, u"Chk_HCP"_s)->isChecked());
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_PntTarget(1)"_s)->isChecked());
    EXPECT_TRUE(child<QRadioButton>(form, u"Opt_PntCalc(0)"_s)->isChecked());
    EXPECT_EQ(child<QCheckBox>(form, u"Chk_rule(0)"_s)->text(), u"ｽﾌﾟﾘｯﾄをｽﾍﾟｱﾐｽに含まない"_s);
    EXPECT_EQ(child<QRadioButton>(form, u"Opt_PntCalc(1)"_s)->text(), u"リニア (人数-順位+1)"_s);
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_Data"_s)->text(), u"計算・データ表示 (&D)"_s);
    EXPECT_EQ(child<QPushButton>(form, u"Cmd_back(1)"_s)->text(), u"今回入力したデータを　消去してメニューに戻る"_s);
    // Nothing can be stored before a calculation.
    EXPECT_FALSE(child<QPushButton>(form, u"Cmd_File"_s)->isEnabled());
    EXPECT_FALSE(child<QAction>(form, u"menu_save"_s)->isEnabled());
    // canCommit stays false until a calculation succeeds.
    EXPECT_FALSE(form->canCommit());
}

// The stored options reach the controls: data_1 and data_2 bit by bit, data_3
// and data_4 as the index of the option button, the first button for an
// index it does not have.
struct StoredOptionsCase
{
    std::uint8_t data_1, data_2, data_3, data_4;
    // In data_2, bit 0 maps to Chk_rule(0), bit 1 to Chk_STSP and bit 2 to Chk_HCP.
    std::array<bool, 5> boxes; // Chk_Data(0), Chk_Data(1), Chk_rule(0), Chk_STSP, Chk_HCP
    int target, calc; // the option buttons checked
};

class StoredOptions : public results_ui_test::ResultsFixture,
                      public ::testing::WithParamInterface<StoredOptionsCase> {};

TEST_P(StoredOptions, CheckTheControls)
{
    const StoredOptionsCase &c = GetParam();
    ctx().settings.data_1 = c.data_1;
    ctx().settings.data_2 = c.data_2;
    ctx().settings.data_3 = c.data_3;
    ctx().settings.data_4 = c.data_4;
    Form_Data *form = open(twoBowlers());
    ASSERT_NE(form, nullptr);
    // Same order as StoredOptionsCase::boxes.
    const char16_t *boxes[] = { u"Chk_Data(0)", u"Chk_Data(1)", u"Chk_rule(0)", u"Chk_STSP", u"Chk_HCP" };
    for (std::size_t i = 0; i < c.boxes.size(); ++i)
        EXPECT_EQ(child<QCheckBox>(form, QString::fromUtf16(boxes[i]))->isChecked(), c.boxes[i])
            << QString::fromUtf16(boxes[i]).toStdString();
    // Exactly the expected button in each group of three is checked.
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(child<QRadioButton>(form, u"Opt_PntTarget(%1)"_s.arg(i))->isChecked(), i == c.target) << i;
        EXPECT_EQ(child<QRadioButton>(form, u"Opt_PntCalc(%1)"_s.arg(i))->isChecked(), i == c.calc) << i;
    }
}

// The third case gives indexes 7 and 3, which have no button, so both groups fall back to button
// 0.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredOptions,
    ::testing::Values(StoredOptionsCase { 1, 2, 2, 1, { true, false, false, true, false }, 2, 1 },
                      StoredOptionsCase { 3, 7, 0, 2, { true, true, true, true, true }, 0, 2 },
                      StoredOptionsCase { 0, 0, 7, 3, { false, false, false, false, false }, 0, 0 }));

TEST_F(FormDataTest, AverageTargetCaptionFollowsTheHandicapBox)
{
    Form_Data *form = open(twoBowlers());
    auto *hcp = child<QCheckBox>(form, u"Chk_HCP"_s);
    auto *average = child<QRadioButton>(form, u"Opt_PntTarget(2)"_s);
    EXPECT_EQ(average->text(), u"ハンデなし平均点"_s);
    hcp->click();
    EXPECT_EQ(average->text(), u"ハンデ込み平均点"_s);
    // The click also reaches the form's options, not only the caption.
    EXPECT_TRUE(form->options().Chk_HCP);
    hcp->click();
    EXPECT_EQ(average->text(), u"ハンデなし平均点"_s);
}

TEST_F(FormDataTest, ManualMethodWidensTheScreenToShowThePointBoxes)
{
    Form_Data *form = open(twoBowlers());
    QWidget *frame = form->parentWidget();
    // The frame around the form must grow and shrink by as much as the form itself.
    const int narrow = frame->width();
    auto *box29 = child<QLineEdit>(form, u"Txt_Pnt(29)"_s);
    // Narrow, box 29 starts at or beyond the form's right edge, so it cannot be seen.
    EXPECT_GE(box29->mapTo(form, QPoint(0, 0)).x(), form->width());
    EXPECT_EQ(form->width(), 380);

    child<QRadioButton>(form, u"Opt_PntCalc(2)"_s)->click();
    EXPECT_EQ(form->width(), 573);
    // Widening by 573 − 380 = 193 pixels moves the frame by the same amount.
    EXPECT_EQ(frame->width(), narrow + 573 - 380);
    EXPECT_LT(box29->mapTo(form, QPoint(box29->width(), 0)).x(), form->width());
    EXPECT_EQ(box29->text(), u"0"_s);
    box29->setText(u"3"_s);
    // setText does not emit textEdited, so the signal is emitted by hand to reach the form's
    // options.
    Q_EMIT box29->textEdited(u"3"_s);
    EXPECT_EQ(form->options().Txt_Pnt[29], u"3"_s);

    // Leaving the manual method restores both widths.
    child<QRadioButton>(form, u"Opt_PntCalc(0)"_s)->click();
    EXPECT_EQ(form->width(), 380);
    EXPECT_EQ(frame->width(), narrow);
}

TEST_F(FormDataTest, BackToScoreEntryClosesTheScreen)
{
    QPointer<Form_Data> form = open(twoBowlers());
    int back = 0;
    // back_requested must fire once, and abandoned must not.
    QObject::connect(form.data(), &Form_Data::back_requested, [&back] { ++back; });
    int abandoned = 0;
    QObject::connect(form.data(), &Form_Data::abandoned, [&abandoned] { ++abandoned; });
    click(form, u"Cmd_back(0)"_s);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(abandoned, 0);
    EXPECT_TRUE(desktop.messages().empty());
    // Once the pending deletions run, the QPointer becomes null, which shows the screen was
    // destroyed.
    flushDeletes();
    EXPECT_FALSE(form);
    EXPECT_FALSE(shown(u"Form_Data"_s));

    // The menu entry does the same.
    form = open(twoBowlers());
    int back2 = 0;
    QObject::connect(form.data(), &Form_Data::back_requested, [&back2] { ++back2; });
    child<QAction>(form, u"menu_back"_s)->trigger();
    EXPECT_EQ(back2, 1);
    flushDeletes();
    EXPECT_FALSE(form);
}

TEST_F(FormDataTest, AbandoningAsksAndOnYesReturnsToTheMainMenu)
{
    // Hiding the menu first lets menuShown() prove that abandoning shows it again.
    app->mainMenu()->frame()->hide();
    QPointer<Form_Data> form = open(twoBowlers());
    int abandoned = 0;
    QObject::connect(form.data(), &Form_Data::abandoned, [&abandoned] { ++abandoned; });

    // No (also the default) keeps the screen.
    desktop.answerNext(platform::Answer::No);
    click(form, u"Cmd_back(1)"_s);
    ASSERT_EQ(desktop.messages().size(), 1u);
    const platform::Message &asked = desktop.messages()[0].message;
    EXPECT_EQ(asked.text, u"今まで入力したデータを\r全部消してメニューへ戻ります。\rよろしいですか？"_s);
    EXPECT_EQ(asked.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(asked.icon, platform::Icon::Warning);
    // No is also the default button.
    EXPECT_EQ(platform::defaultAnswer(asked), platform::Answer::No);
    EXPECT_EQ(abandoned, 0);
    flushDeletes();
    ASSERT_TRUE(form);
    EXPECT_TRUE(shown(u"Form_Data"_s));

    desktop.answerNext(platform::Answer::Yes);
    child<QAction>(form, u"menu_clear"_s)->trigger();
    EXPECT_EQ(abandoned, 1);
    flushDeletes();
    EXPECT_FALSE(form);
    EXPECT_TRUE(menuShown());
}

TEST_F(FormDataTest, HelpOpensTheResultsPage)
{
    Form_Data *form = open(twoBowlers());
    child<QAction>(form, u"menu_h"_s)->trigger();
    ASSERT_EQ(desktop.commands().size(), 1u);
    // Help runs a command whose last argument is the page file.
    EXPECT_TRUE(desktop.commands()[0].arguments.last().endsWith(u"ph_tokei.htm"_s));
}

} // namespace
