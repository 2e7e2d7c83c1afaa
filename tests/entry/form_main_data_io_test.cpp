/*
 * Tests how score entry reads and writes night files through form_main: the backup written
 * whenever a sheet is shown, what happens when that write fails, the data export and import in the
 * File menu, and the question on opening that offers to resume from a backup. EntryFiles extends
 * the OpenEntry fixture with helpers that type keys into the controller, trigger actions, move
 * down a seat and leave a backup behind. The scripted desktop supplies answers, typed input and
 * chosen files, and it records every message, input and file dialog so the checks can inspect
 * them.
 */
#include "entry/entry_install.h"
#include "entry/form_main.h"
#include "open_entry_fixture.h"
#include "sheet_codes.h"

#include "scoring/mark_texts.h"
#include "scoring/night_file.h"
#include "scoring/night_file_reader.h"
#include "scoring/night_file_writer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using platform::Answer;
using scoring::Score_rec;

namespace {

// Score entry of the night with its data files and backup in the program folder.
class EntryFiles : public entry_test::OpenEntry
{
protected:
    // The name under which this night's backup is expected in the program folder.
    QString backup() const { return programFile(u"B_261211.bup"_s); }

    // Keys as the keyboard gives them to the screen.
    static void type(entry::form_main *form, const QString &keys)
    {
        for (QChar ch : keys)
            form->controller().keyPress(ch.unicode());
        // refresh makes the form's boxes show what the keys put into the controller.
        form->refresh();
    }
    static QString text(entry::form_main *form, const QString &name) { return child(form, name)->text(); }
    static void trigger(entry::form_main *form, const QString &action)
    {
        auto *a = form->findChild<QAction *>(action);
        ASSERT_NE(a, nullptr) << action.toStdString();
        // Each action must be enabled as well as present before it is triggered.
        EXPECT_TRUE(a->isEnabled()) << action.toStdString();
        a->trigger();
    }
    // The down button moves to the next seat with a player, and showing that sheet writes the
    // backup.
    static void move_down(entry::form_main *form) { child<QToolButton>(form, u"Pct_moveSEN(1)"_s)->click(); }

    // Seat 0 bowls nine and a miss in every frame, the screen moves on to
    // seat 1 (which saves the backup) and the night is abandoned; then match
    // setup and participants seat the night again, as after a crash.
    void leave_a_backup()
    {
        entry::form_main *form = entry::openEntry(app->context());
        type(form, u"9-9-9-9-9-9-9-9-9-9-"_s);
        move_down(form);
        // Ok answers the abandon question; once deletes are flushed the frame is gone, while the
        // backup file stays on disk.
        desktop.answerNext(Answer::Ok);
        child<QPushButton>(form, u"Cmd_CAN(1)"_s)->click();
        flushDeletes();
        ASSERT_EQ(frame(), nullptr);
        ASSERT_TRUE(QFile::exists(backup()));
        seat_the_night();
        // What the first run showed is dropped, so later checks see only the messages of the next
        // opening.
        desktop.clearRecords();
    }

    bool asked_to_resume() const
    {
        // All recorded messages are searched, since others may come before or after the resume
        // question.
        for (const auto &shown : desktop.messages())
            if (shown.message.text == u"同じ日付のデータで、\r\n保存されていないデータがあります。\r\n読み込みますか？"_s)
                return true;
        return false;
    }
};

TEST_F(EntryFiles, every_sheet_shown_writes_the_backup_that_reads_back_as_the_sheets)
{
    entry::form_main *form = entry::openEntry(app->context());
    // The first sheet shown already saved the night.
    ASSERT_TRUE(QFile::exists(backup()));
    type(form, u"9-9-9-9-9-9-9-9-9-9-"_s);
    move_down(form);
    ASSERT_EQ(text(form, u"Txt_junban"_s), u"2"_s);

    const scoring::Night_file file = scoring::Night_file_reader::read(backup());
    // Four games and the two seated players are in the file.
    ASSERT_EQ(file.game_count, 4);
    ASSERT_EQ(file.seats.size(), 2);
    EXPECT_EQ(night().score_tbl(0, 0).fl_score[10], 90);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(file.seats[s].sen_id, night().sen_id[s]);
        // Names are compared in the fixed-width form that the sheets store.
        EXPECT_EQ(file.seats[s].sen_name, Score_rec::fixed_name(night().sen_name[s]));
        for (int g = 0; g < 4; ++g) {
            const Score_rec &got = file.seats[s].games[g];
            const Score_rec &want = night().score_tbl(s, g);
            // Every ball slot of every game of both seats must match, and so must the scores, the
            // handicap and the match fields written into each sheet.
            for (std::size_t k = 0; k <= std::size_t(scoring::last_ball_slot); ++k) {
                EXPECT_EQ(got.mark_txt[k], want.mark_txt[k]) << s << g << k;
                EXPECT_EQ(got.mark_cd[k], want.mark_cd[k]) << s << g << k;
                EXPECT_EQ(got.pin_cnt[k], want.pin_cnt[k]) << s << g << k;
                EXPECT_EQ(got.mark_kind[k], want.mark_kind[k]) << s << g << k;
                EXPECT_EQ(got.pin_bits[k], want.pin_bits[k]) << s << g << k;
            }
            EXPECT_EQ(got.fl_score, want.fl_score) << s << g;
            EXPECT_EQ(got.hcp, want.hcp) << s << g;
            EXPECT_EQ(got.kaijo_id, 4);
            EXPECT_EQ(got.yy, 2026);
            EXPECT_EQ(got.mm, 12);
            EXPECT_EQ(got.dd, 11);
        }
    }
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(desktop.beeps(), 0);
}

TEST_F(EntryFiles, a_backup_that_cannot_be_written_beeps_and_entry_goes_on)
{
    // A folder in the place of the backup file.
    ASSERT_TRUE(QDir(app->context().programDir).mkdir(u"B_261211.bup"_s));
    entry::form_main *form = entry::openEntry(app->context());
    const int beeps = desktop.beeps();
    // Opening already tried to write, so there is at least one beep; the move beeps exactly once
    // more, no message box appears and entry goes on to seat 2 with frame 1 scored 9.
    EXPECT_GE(beeps, 1);
    type(form, u"9-"_s);
    move_down(form);
    EXPECT_EQ(text(form, u"Txt_junban"_s), u"2"_s);
    EXPECT_EQ(desktop.beeps(), beeps + 1);
    EXPECT_EQ(night().score_tbl(0, 0).fl_score[1], 9);
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(EntryFiles, the_data_entries_sit_in_the_file_menu_between_finishing_and_the_return)
{
    entry::form_main *form = entry::openEntry(app->context());
    auto *file = form->findChild<QMenu *>(u"menu_file"_s);
    ASSERT_NE(file, nullptr);
    QStringList entries;
    for (QAction *a : file->actions())
        entries << (a->isSeparator() ? u"-"_s : a->objectName() + u' ' + a->text());
    // The File menu holds finishing, the two data entries and the return, with separators between
    // them; the three Cmd_Data_IO buttons exist and are enabled but hidden.
    EXPECT_EQ(entries, (QStringList{u"menu_ok 統計へ(&N)"_s, u"-"_s, u"menu_data(0) データ書き出し"_s,
                                    u"menu_data(1) データ読み込み"_s, u"-"_s, u"menu_cancel メニューに戻る(&X)"_s}));
    const std::array<QString, 3> captions = {u"出力"_s, u"入力"_s, u"自動保存"_s};
    for (int i = 0; i < 3; ++i) {
        auto *button = child<QPushButton>(form, u"Cmd_Data_IO(%1)"_s.arg(i));
        EXPECT_EQ(button->text(), captions[std::size_t(i)]);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(button->isVisible());
    }
}

TEST_F(EntryFiles, menu_data_0_writes_a_numbered_file_with_the_screen_hidden_meanwhile)
{
    entry::form_main *form = entry::openEntry(app->context());
    std::vector<bool> visible_while_hidden;
    int shown = 0;
    QObject::connect(form, &entry::form_main::screensHidden,
                     [&] { visible_while_hidden.push_back(frame()->isVisible()); });
    QObject::connect(form, &entry::form_main::screensShown, [&] { ++shown; });

    // Half a game: the check asks first, and Yes goes back to entry.
    type(form, u"9-9-"_s);
    desktop.answerNext(Answer::Yes);
    trigger(form, u"menu_data(0)"_s);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].message.text,
              u"入力されていないデータがある可能性があります。入力に戻りますか？"_s);
    // Yes stops before the number prompt, and the screen is never hidden.
    EXPECT_TRUE(desktop.inputs().empty());
    EXPECT_TRUE(visible_while_hidden.empty());

    // Eight more frames complete the game at 90; then 12 is typed at the number prompt, whose
    // default is six zeros.
    type(form, u"9-9-9-9-9-9-9-9-"_s);
    desktop.clearRecords();
    desktop.inputNext(u"12"_s);
    trigger(form, u"menu_data(0)"_s);
    ASSERT_EQ(desktop.inputs().size(), 1u);
    EXPECT_EQ(desktop.inputs()[0].title, u"データ番号の入力"_s);
    EXPECT_EQ(desktop.inputs()[0].defaultText, u"000000"_s);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].message.text,
              u"ファイルへのデータの書き出しが終了しました\rファイル番号は　12　です。"_s);
    // screensHidden fired once, with the frame already hidden, and screensShown once afterwards,
    // leaving the frame visible.
    EXPECT_EQ(visible_while_hidden, std::vector<bool>{false});
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(frame()->isVisible());

    // The export is named after the number padded to six digits.
    const scoring::Night_file file = scoring::Night_file_reader::read(programFile(u"B_000012.dat"_s));
    ASSERT_EQ(file.seats.size(), 2);
    EXPECT_EQ(file.seats[0].games[0].fl_score[10], 90);
    EXPECT_EQ(file.seats[0].games[0].mark_txt[0], u"９"_s);
}

TEST_F(EntryFiles, menu_data_1_reads_seven_seats_and_the_screen_moves_onto_them)
{
    // Seven players of another computer, the n-th bowling n and a miss.
    scoring::Night other(3);
    other.INIT();
    for (int s = 0; s < 7; ++s) {
        other.sen_id[s] = 101 + s;
        other.sen_name[s] = Score_rec::fixed_name(u"外%1"_s.arg(s + 1));
        Score_rec &sheet = other.score_tbl(s, 0);
        sheet.set_sen_name(other.sen_name[s]);
        entry_test::fill_codes(sheet, entry_test::count_and_miss(s + 1));
        // The total is set by hand, since fill_codes only writes codes: 10 times the count.
        sheet.fl_score[10] = 10 * (s + 1);
    }
    const QString path = programFile(u"B_000001.dat"_s);
    scoring::Night_file_writer::write(path, other, {4, 2026, 12, 11});

    entry::form_main *form = entry::openEntry(app->context());
    std::vector<bool> changed;
    std::vector<bool> visible_while_hidden;
    QObject::connect(form, &entry::form_main::seatsChanged, [&](bool added) { changed.push_back(added); });
    QObject::connect(form, &entry::form_main::screensHidden,
                     [&] { visible_while_hidden.push_back(frame()->isVisible()); });
    desktop.fileNext(path);
    trigger(form, u"menu_data(1)"_s);

    ASSERT_EQ(desktop.fileDialogs().size(), 1u);
    EXPECT_EQ(desktop.fileDialogs()[0].spec.filter, u"データファイル (*.dat or *.cdt)|*.dat;*.cdt"_s);
    EXPECT_EQ(visible_while_hidden, std::vector<bool>{false});
    EXPECT_TRUE(frame()->isVisible());
    // Two lanes added after seat 5; none of the seven was known here.
    EXPECT_EQ(night().last_sen, 17);
    EXPECT_EQ(night().sen_id[12], 107);
    EXPECT_EQ(night().sen_id[13], -1);
    EXPECT_EQ(changed, std::vector<bool>{true});
    EXPECT_EQ(desktop.messages().size(), 7u);

    // The screen moves to seat 6, the first seat read: Txt_junban reads 7, frame 1 shows 1, slot
    // 19 (the tenth frame's second ball) shows a miss and the total is 10.
    EXPECT_EQ(text(form, u"Txt_junban"_s), u"7"_s);
    EXPECT_EQ(text(form, u"Txt_SEN"_s), night().sen_name[6]);
    EXPECT_EQ(text(form, u"Txt_MARK(0)"_s), u"１"_s);
    EXPECT_EQ(text(form, u"Txt_MARK(19)"_s), u"－"_s);
    EXPECT_EQ(text(form, u"Txt_SCORE(10)"_s).trimmed(), u"10"_s);

    move_down(form);
    // Down goes to seat 7, the second seat read, with 2 in each frame and a total of 20.
    EXPECT_EQ(text(form, u"Txt_junban"_s), u"8"_s);
    EXPECT_EQ(text(form, u"Txt_MARK(0)"_s), u"２"_s);
    EXPECT_EQ(text(form, u"Txt_SCORE(10)"_s).trimmed(), u"20"_s);
    // The backup of that sheet holds the read seats too.
    EXPECT_EQ(scoring::Night_file_reader::read(backup()).seats.size(), 9);
}

TEST_F(EntryFiles, yes_to_the_question_on_opening_shows_the_backed_up_marks)
{
    // Yes to the resume question, then the backup picked in the file dialog, restores seat 0's
    // marks.
    leave_a_backup();
    desktop.answerNext(Answer::Yes);
    desktop.fileNext(backup());
    entry::form_main *form = entry::openEntry(app->context());
    std::vector<bool> changed;
    QObject::connect(form, &entry::form_main::seatsChanged, [&](bool added) { changed.push_back(added); });

    EXPECT_TRUE(asked_to_resume());
    ASSERT_EQ(desktop.fileDialogs().size(), 1u);
    // On opening, the file dialog also offers backup files, which the import filter leaves out.
    EXPECT_EQ(desktop.fileDialogs()[0].spec.filter,
              u"データファイル (*.dat or *.cdt),バックアップファイル(*.bup)|*.dat;*.cdt;*.bup"_s);
    // The two players of the backup were placed again before score entry
    // opened: each stays in his one seat, the first on screen with the
    // marks entered before.
    EXPECT_EQ(night().last_sen, 5);
    EXPECT_EQ(night().sen_id.mid(0, 6), (QList<int>{ 10, 11, -1, -1, -1, -1 }));
    EXPECT_EQ(text(form, u"Txt_junban"_s), u"1"_s);
    EXPECT_TRUE(text(form, u"Txt_SEN"_s).startsWith(u"山田太郎"_s));
    EXPECT_EQ(text(form, u"Txt_MARK(0)"_s), u"９"_s);
    EXPECT_EQ(text(form, u"Txt_MARK(1)"_s), u"－"_s);
    EXPECT_EQ(text(form, u"Txt_MARK(18)"_s), u"９"_s);
    EXPECT_EQ(text(form, u"Txt_SCORE(10)"_s).trimmed(), u"90"_s);

    // Whoever opened the screen hears of the new seats once it is connected.
    EXPECT_TRUE(changed.empty());
    // seatsChanged is delivered through the event loop, after openEntry has returned and the test
    // has connected, so it arrives only once events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(changed, std::vector<bool>{true});
}

TEST_F(EntryFiles, no_to_the_question_on_opening_starts_empty)
{
    leave_a_backup();
    // No loads nothing and opens no file dialog; the night keeps seats 0..5 and the first sheet is
    // empty.
    desktop.answerNext(Answer::No);
    entry::form_main *form = entry::openEntry(app->context());
    EXPECT_TRUE(asked_to_resume());
    EXPECT_TRUE(desktop.fileDialogs().empty());
    EXPECT_EQ(night().last_sen, 5);
    EXPECT_EQ(text(form, u"Txt_junban"_s), u"1"_s);
    EXPECT_EQ(text(form, u"Txt_MARK(0)"_s), scoring::empty_slot_text());
    EXPECT_EQ(night().score_tbl(0, 0).fl_score[10], 0);
}

TEST_F(EntryFiles, no_question_without_a_backup_of_the_day)
{
    // A fresh fixture has no backup file, so there is neither a question nor a dialog.
    entry::openEntry(app->context());
    EXPECT_FALSE(asked_to_resume());
    EXPECT_TRUE(desktop.fileDialogs().empty());
}

} // namespace
