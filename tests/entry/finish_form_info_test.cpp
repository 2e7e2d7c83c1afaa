/*
 * Tests Form_INFO, the window that shows the check text. It covers the controls and captions,
 * showing text with its \r\n line ends turned into \n, and closing through Cmd_OK or menu_off,
 * which hides the window and empties its text instead of destroying it. The form is tried inside a
 * QMdiArea, where frame() is the sub-window, and on its own, where frame() is the form itself.
 */
#include "entry/form_info.h"


#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;
using entry::Form_INFO;

namespace {

// A leading \r\n, then three lines each ended by \r\n.
const QString check_text = u"\r\n山田太郎選手の 第 1ゲームが、入力途中です。\r\n"
                           u"選手名が入っていないのに入力しているところがあります。　 2ゲーム目の第 3番目です。\r\n"
                           u"選手名未入選手の 第 2ゲームが、入力途中です。\r\n"_s;

// The check window as a child window of a main window's MDI area.
struct Info_window : ::testing::Test
{
    QMdiArea area;
    Form_INFO *info = nullptr;
    QMdiSubWindow *sub = nullptr;

    void SetUp() override
    {
        area.resize(1000, 700);
        area.show();
    }
    void make()
    {
        info = new Form_INFO;
        // addSubWindow wraps the form in a sub-window owned by the area, so the test never deletes
        // it.
        sub = area.addSubWindow(info);
    }
    QPlainTextEdit *Txt_INFO() { return info->findChild<QPlainTextEdit *>(u"Txt_INFO"_s); }
};

TEST_F(Info_window, controls_and_captions)
{
    make();
    EXPECT_EQ(info->windowTitle(), u"入力情報"_s);
    QPlainTextEdit *box = Txt_INFO();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    auto *ok = info->findChild<QPushButton *>(u"Cmd_OK"_s);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), u"閉じる (&C)"_s);
    auto *off = info->findChild<QAction *>(u"menu_off"_s);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->text(), u"閉じる(&X)"_s);
}

TEST_F(Info_window, shows_the_check_text_line_by_line)
{
    make();
    info->showText(check_text);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(info->isShown());
    EXPECT_EQ(info->frame(), sub);
    EXPECT_EQ(info->text(), u"\n山田太郎選手の 第 1ゲームが、入力途中です。\n"
                            u"選手名が入っていないのに入力しているところがあります。　 2ゲーム目の第 3番目です。\n"
                            u"選手名未入選手の 第 2ゲームが、入力途中です。\n"_s);
    // Five blocks: the empty first line, the three lines of text and the empty line after the last
    // \n.
    EXPECT_EQ(Txt_INFO()->document()->blockCount(), 5);
}

TEST_F(Info_window, Cmd_OK_and_menu_off_empty_the_text_and_hide)
{
    make();
    for (const QString &close : {u"Cmd_OK"_s, u"menu_off"_s}) {
        info->showText(check_text);
        ASSERT_TRUE(sub->isVisible());
        if (close == u"Cmd_OK"_s)
            info->findChild<QPushButton *>(close)->click();
        else
            info->findChild<QAction *>(close)->trigger();
        EXPECT_FALSE(sub->isVisible()) << close.toStdString();
        EXPECT_TRUE(info->text().isEmpty()) << close.toStdString();
    }
    // Hidden, not gone: the next check shows it again.
    info->showText(u"入力途中のゲームはありません。"_s);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(info->text(), u"入力途中のゲームはありません。"_s);
}

struct Position_case
{
    const char *left;
    const char *top;
    QPoint pixels;
};

TEST(Info_window_alone, a_window_of_its_own_closes_to_hidden)
{
    // Without an MDI area the form is its own top-level window; close() hides it and empties the
    // text, and the unique_ptr still owns it.
    auto info = std::make_unique<Form_INFO>();
    info->showText(check_text);
    EXPECT_EQ(info->frame(), info.get());
    EXPECT_TRUE(info->isVisible());
    info->close();
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(info->text().isEmpty());
}

} // namespace
