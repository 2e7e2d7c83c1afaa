#include "program_fixture.h"

#include "app/night_flow.h"
#include "entry/form_main.h"
#include "entry/night_data_io.h"
#include "platform/scripted_desktop.h"
#include "scoring/night.h"
#include "scoring/night_file_reader.h"
#include "setup/form_player.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "support/builders.h"
#include "support/start_options.h"
#include "support/ui_events.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int first_id = 21;
constexpr int second_id = 22;

// The program with two players seated for a new night and score entry open,
// everything through the screens as the operator does it.
class EntrySession : public app_test::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        if (HasFatalFailure())
            return;
        support::addPlayer(db(), first_id, u"青木一郎"_s);
        support::addPlayer(db(), second_id, u"山崎浩二"_s);
        support::addHandicap(db(), first_id, 1, 10);
        support::addHandicap(db(), second_id, 1, 20);
        openNight({first_id, second_id});
    }

    // Main menu, a new match, the players into the first lane, score entry.
    void openNight(const std::vector<int> &ids)
    {
        ui::click(app->mainMenu()->findChild<QPushButton *>(u"Cmd_OK"_s));
        QMdiSubWindow *siai = app->mainWindow()->findChildWindow(u"Form_Siai"_s);
        ASSERT_NE(siai, nullptr);
        ui::click(siai->widget()->findChild<QPushButton *>(u"Cmd_New"_s));
        ui::click(siai->widget()->findChild<QPushButton *>(u"Cmd_siaiOK"_s));
        flushDeletes();
        setup::Form_Player *player = flow->participants();
        ASSERT_NE(player, nullptr);
        auto *chart = player->findChild<QTableWidget *>(u"Grd_LN"_s);
        auto *list = player->findChild<QTableView *>(u"DBG_SENSYU"_s);
        for (std::size_t p = 0; p < ids.size(); ++p) {
            ui::clickCell(chart, int(p) + 1, 1);
            for (int r = 0; r < list->model()->rowCount(); ++r)
                if (list->model()->index(r, 0).data().toInt() == ids[p])
                    ui::doubleClickCell(list, r, 1);
        }
        ui::click(player->findChild<QPushButton *>(u"Cmd_InpMARK"_s));
        form = flow->entryScreen();
        ASSERT_NE(form, nullptr);
    }

    QWidget *focus() { return form->focusWidget() ? form->focusWidget() : form.data(); }
    void shiftArrow(Qt::Key arrow)
    {
        QTest::keyPress(focus(), Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyPress(focus(), arrow, Qt::ShiftModifier);
        QTest::keyRelease(focus(), Qt::Key_Shift, Qt::NoModifier);
        QTest::keyRelease(focus(), arrow, Qt::NoModifier);
    }
    void type(const QString &keys)
    {
        for (QChar ch : keys)
            QTest::keyClick(focus(), ch.toLatin1());
    }
    QString mark(int k) { return form->findChild<QLineEdit *>(u"Txt_MARK(%1)"_s.arg(k))->text(); }
    QString score(int i) { return form->findChild<QLineEdit *>(u"Txt_SCORE(%1)"_s.arg(i))->text(); }
    // Where score entry keeps the night's backup.
    QString backupPath() const { return form->dataIo()->backupPath(); }

    QPointer<entry::form_main> form;
};

// Shift with an arrow as a quick hand types it: Shift down, the arrow down,
// Shift up, the arrow up, all to the slot that has the focus.
TEST_F(EntrySession, shift_left_takes_the_second_player_back_one_ball_and_shift_right_on_again)
{
    QTest::keyClick(focus(), Qt::Key_Down);
    ASSERT_EQ(form->findChild<QLineEdit *>(u"Txt_junban"_s)->text(), u"2"_s);
    type(u"7"_s);
    ASSERT_EQ(focus()->objectName(), u"Txt_MARK(1)"_s);
    shiftArrow(Qt::Key_Left);
    EXPECT_EQ(focus()->objectName(), u"Txt_MARK(0)"_s);
    type(u"9/5"_s);
    EXPECT_EQ(mark(0), u"９"_s);
    EXPECT_EQ(mark(1), u"／"_s);
    EXPECT_EQ(mark(2), u"５"_s);
    EXPECT_EQ(score(1), u"15"_s);
    // Back over the 5 to the spare, then forward to the 5 again.
    ASSERT_EQ(focus()->objectName(), u"Txt_MARK(3)"_s);
    shiftArrow(Qt::Key_Left);
    shiftArrow(Qt::Key_Left);
    EXPECT_EQ(focus()->objectName(), u"Txt_MARK(1)"_s);
    shiftArrow(Qt::Key_Right);
    EXPECT_EQ(focus()->objectName(), u"Txt_MARK(2)"_s);
    type(u"*"_s);  // the 5 becomes a strike: 9/ X = 20
    EXPECT_EQ(score(1), u"20"_s);
    EXPECT_EQ(form->findChild<QLineEdit *>(u"Txt_junban"_s)->text(), u"2"_s);
    EXPECT_EQ(desktop.beeps(), 0);
}

// Balls typed since the sheet was shown are not lost when the program is
// ended: the backup is written as the main window closes, and reading it
// after a new start gives the sheet back.
TEST_F(EntrySession, balls_typed_before_the_program_ends_come_back_from_the_backup)
{
    const QString path = backupPath();
    type(u"*9/8"_s);
    ASSERT_EQ(score(1), u"20"_s);

    // キャンセル: the program goes on and the backup is the sheet as shown.
    desktop.answerNext(platform::Answer::Cancel);
    app->mainWindow()->close();
    EXPECT_EQ(desktop.lastMessageText(), u"終了してもよろしいですか？"_s);
    ASSERT_TRUE(app->mainWindow()->isVisible());
    ASSERT_TRUE(form);
    EXPECT_EQ(scoring::Night_file_reader::read(path).seats.at(0).games.at(0).mark_cd[0], 30);

    desktop.answerNext(platform::Answer::Ok);
    app->mainWindow()->close();
    EXPECT_EQ(desktop.lastMessageText(), u"終了してもよろしいですか？"_s);
    EXPECT_FALSE(app->mainWindow()->isVisible());

    // On disk right after the quit: the first seat with its four balls.
    const scoring::Night_file file = scoring::Night_file_reader::read(path);
    ASSERT_FALSE(file.seats.isEmpty());
    EXPECT_EQ(file.seats.at(0).sen_id, first_id);
    const scoring::Score_rec &sheet = file.seats.at(0).games.at(0);
    EXPECT_EQ(sheet.mark_cd[0], 10);  // strike
    EXPECT_EQ(sheet.mark_cd[2], 9);
    EXPECT_EQ(sheet.mark_cd[3], 20);  // spare
    EXPECT_EQ(sheet.mark_cd[4], 8);
    EXPECT_EQ(sheet.mark_cd[5], 30);  // empty

    // A new start on the same day: score entry offers the backup; はい, and
    // the backup file is chosen.
    app.reset();
    flushDeletes();
    app = std::make_unique<shell::Application>(desktop, support::startOptionsIn(tmp));
    app->addInstaller([this](shell::Application &a) { flow = app::NightFlow::install(a); });
    ASSERT_EQ(app->start(), shell::Application::StartResult::Started);
    desktop.clearRecords();
    desktop.answerNext(platform::Answer::Yes);
    desktop.fileNext(path);
    openNight({});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(desktop.lastMessageText(),
              u"同じ日付のデータで、\r\n保存されていないデータがあります。\r\n読み込みますか？"_s);
    // The backup's seats come after the night's own (all empty here): Down
    // from the first seat passes the empty seats to the first seat read.
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_EQ(form->findChild<QLineEdit *>(u"Txt_SEN"_s)->text().trimmed(), u"青木一郎"_s);
    EXPECT_EQ(mark(0), u"＊"_s);
    EXPECT_EQ(mark(2), u"９"_s);
    EXPECT_EQ(mark(3), u"／"_s);
    EXPECT_EQ(mark(4), u"８"_s);
    EXPECT_EQ(score(1), u"20"_s);
    EXPECT_EQ(score(2), u"38"_s);
    EXPECT_EQ(focus()->objectName(), u"Txt_MARK(5)"_s);
}

} // namespace
