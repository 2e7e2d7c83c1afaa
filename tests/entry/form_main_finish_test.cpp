// The end of score entry on the screen: the check in its window and the
// finishing button with its questions and hand-over.

#include "entry/entry_install.h"
#include "entry/form_info.h"
#include "entry/form_main.h"
#include "open_entry_fixture.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using platform::Answer;

namespace {

class EntryFinish : public entry_test::OpenEntry
{
protected:
    void SetUp() override
    {
        OpenEntry::SetUp();
        if (HasFatalFailure())
            return;
        form = entry::openEntry(app->context());
        ASSERT_NE(form, nullptr);
        QObject::connect(form, &entry::form_main::finishConfirmed, form,
                         [this](const scoring::Ana_data &d) { handed_over.push_back(d); });
        desktop.clearRecords();
    }
    void type(const QString &keys)
    {
        for (QChar ch : keys)
            form->controller().keyPress(ch.unicode());
        form->refresh();
    }
    void trigger(const QString &name)
    {
        auto *a = form->findChild<QAction *>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
    }
    QMdiSubWindow *checkWindow() { return app->mainWindow()->findChildWindow(u"Form_INFO"_s); }

    entry::form_main *form = nullptr;
    std::vector<scoring::Ana_data> handed_over;
};

const QString half_entered = u"\n山田太郎選手の 第 1ゲームが、入力途中です。\n"_s;

TEST_F(EntryFinish, menu_input_shows_the_check_in_the_check_window)
{
    EXPECT_EQ(form->infoWindow(), nullptr);
    type(u"72"_s);
    trigger(u"menu_input"_s);
    ASSERT_NE(form->infoWindow(), nullptr);
    ASSERT_NE(checkWindow(), nullptr);
    EXPECT_TRUE(checkWindow()->isVisible());
    EXPECT_EQ(form->infoWindow()->text(), half_entered);

    form->infoWindow()->findChild<QPushButton *>(u"Cmd_OK"_s)->click();
    EXPECT_FALSE(checkWindow()->isVisible());

    // The rest of the game typed: the same window, nothing to report.
    type(u"9-9-9-9-9-9-9-9-9-"_s);
    form->findChild<QPushButton *>(u"Cmd_INFO"_s)->click();
    EXPECT_TRUE(checkWindow()->isVisible());
    EXPECT_EQ(form->infoWindow()->text(), u"入力途中のゲームはありません。"_s);
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(EntryFinish, menu_ok_asks_about_half_entered_games_and_a_single_bowler)
{
    type(u"72"_s);
    // Yes to "enter the missing data": back to score entry.
    desktop.answerNext(Answer::Yes);
    trigger(u"menu_ok"_s);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].message.text, u"入力していないデータを入力してください"_s);
    EXPECT_TRUE(handed_over.empty());
    EXPECT_TRUE(checkWindow()->isVisible());
    EXPECT_EQ(form->infoWindow()->text(), half_entered);

    // No goes on; one bowler brings the one-player question, and its Yes hands over.
    desktop.clearRecords();
    desktop.answerNext(Answer::No);
    desktop.answerNext(Answer::Yes);
    form->findChild<QPushButton *>(u"Cmd_TOKEI"_s)->click();
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_TRUE(desktop.messages()[1].message.text.startsWith(u"一人しか入力されていません。\r"_s));
    ASSERT_EQ(handed_over.size(), 1u);
    EXPECT_EQ(handed_over[0].game_ninzu.value(0), 1);
    EXPECT_EQ(handed_over[0].ana_tbl(1, 1).sen_id, 10);
}

TEST_F(EntryFinish, writing_a_data_file_after_the_games_were_completed_shows_the_check_of_now)
{
    // Finishing finds a half-entered game; the operator goes back and
    // completes it, the check window still open behind the sheet.
    type(u"72"_s);
    desktop.answerNext(Answer::Yes);
    trigger(u"menu_ok"_s);
    ASSERT_EQ(form->infoWindow()->text(), half_entered);
    type(u"9-9-9-9-9-9-9-9-9-"_s);

    // While score entry steps aside for the number prompt, the check window
    // that comes into view tells the state of now.
    std::vector<QString> seen;
    QObject::connect(form, &entry::form_main::screensHidden, form, [&] {
        seen.push_back(checkWindow()->isVisible() ? form->infoWindow()->text() : u"(hidden)"_s);
    });
    desktop.clearRecords();
    desktop.inputNext(u"12"_s);
    trigger(u"menu_data(0)"_s);
    EXPECT_EQ(seen, std::vector<QString>{u"入力途中のゲームはありません。"_s});
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].message.text,
              u"ファイルへのデータの書き出しが終了しました\rファイル番号は　12　です。"_s);

    // A game left half entered again: the window lists it before the
    // question, and Yes gives the keyboard back to the sheet.
    seen.clear();
    desktop.clearRecords();
    form->controller().night().score_tbl(0, 1).mark_cd[0] = 9;
    desktop.answerNext(Answer::Yes);
    trigger(u"menu_data(0)"_s);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].message.text,
              u"入力されていないデータがある可能性があります。入力に戻りますか？"_s);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(checkWindow()->isVisible());
    EXPECT_EQ(form->infoWindow()->text(), u"\n山田太郎選手の 第 2ゲームが、入力途中です。\n"_s);
    EXPECT_TRUE(desktop.inputs().empty());
}

} // namespace
