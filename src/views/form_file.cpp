/*
 * Shows a small fixed-size screen that writes a text listing of stored games to a file. The games
 * to list come from the ChoiceSource callback, which is asked only at write time, so reopening
 * through openFormFile with a new callback changes what the next write covers. The two check boxes
 * and the configured spear marks complete the request. A database or text error shows one message
 * and leaves the screen open; a successful write closes it through the host.
 */
#include "views/form_file.h"

#include "config/settings.h"
#include "platform/desktop.h"
#include "shell/app_context.h"
#include "shell/screen_host.h"
#include "stats/game_text.h"
#include "store/error.h"
#include "text/text_error.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace views {

Form_file::Form_file(shell::AppContext &ctx, ChoiceSource choice, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_choice(std::move(choice))
{
    setObjectName(u"Form_file"_s);
    setWindowTitle(caption());
    auto *bar = new QMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    bar->setGeometry(0, 0, 480, 22);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    menu_out = file->addAction(u"ファイルへ出力(&P)"_s);
    menu_out->setObjectName(u"menu_out"_s);
    connect(menu_out, &QAction::triggered, this, &Form_file::writeFile);
    menu_cancel = file->addAction(u"やめる(&X)"_s);
    menu_cancel->setObjectName(u"menu_cancel"_s);
    connect(menu_cancel, &QAction::triggered, this, &Form_file::closeScreen);

    Label1 = new QLabel(u"\u3000\u3000ファイルネーム"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(8, 32, 140, 22);
    // The default target is data.txt in the program folder; the user may type any path.
    Txt_file = new QLineEdit(QDir(ctx.programDir).filePath(u"data.txt"_s), this);
    Txt_file->setObjectName(u"Txt_file"_s);
    Txt_file->setGeometry(152, 32, 320, 22);
    Chk_Kani = new QCheckBox(u"簡易出力"_s, this);
    Chk_Kani->setObjectName(u"Chk_Kani"_s);
    Chk_Kani->setGeometry(8, 64, 120, 20);
    // Compact output starts checked, so the as-stored box starts disabled below; kaniClicked keeps
    // that pairing.
    Chk_Kani->setChecked(true);
    connect(Chk_Kani, &QCheckBox::clicked, this, &Form_file::kaniClicked);
    Chk_izon = new QCheckBox(u"設定ファイルで指定したマークで出力"_s, this);
    Chk_izon->setObjectName(u"Chk_izon"_s);
    Chk_izon->setGeometry(152, 64, 320, 20);
    Chk_izon->setEnabled(false);
    Cmd_OK = new QPushButton(u"Ｏ\u3000Ｋ (&S)"_s, this);
    Cmd_OK->setObjectName(u"Cmd_OK"_s);
    Cmd_OK->setGeometry(180, 96, 140, 28);
    connect(Cmd_OK, &QPushButton::clicked, this, &Form_file::writeFile);
    Cmd_End = new QPushButton(u"もどる (&C)"_s, this);
    Cmd_End->setObjectName(u"Cmd_End"_s);
    Cmd_End->setGeometry(332, 96, 140, 28);
    connect(Cmd_End, &QPushButton::clicked, this, &Form_file::closeScreen);
    setFixedSize(480, 134);
}

QString Form_file::caption()
{
    return u"ファイルへ出力します"_s;
}

QString Form_file::failureText()
{
    return u"ファイル名がおかしいようです。"_s;
}

void Form_file::kaniClicked()
{
    // The marks as configured only matter for the detailed line.
    if (Chk_Kani->isChecked())
        Chk_izon->setChecked(false);
    // Unchecking compact enables the as-stored box. Checking compact again clears and disables it,
    // so the request never carries both.
    Chk_izon->setEnabled(!Chk_Kani->isChecked());
}

bool Form_file::writeFile()
{
    // With no choice source, a default-constructed choice is used.
    const config::ScorebookChoice c = m_choice ? m_choice() : config::ScorebookChoice {};
    stats::GameTextRequest r;
    r.playerId = c.playerId;
    r.mode = c.mode;
    r.seasonId = c.seasonId;
    r.matchId = c.matchId;
    r.compact = Chk_Kani->isChecked();
    r.asStored = Chk_izon->isChecked();
    r.spearMarks = m_ctx.settings.Spear_mark;
    try {
        // The text is built in full before the file is written, and both error kinds end in the
        // same message.
        stats::writeGameTextFile(Txt_file->text(), stats::gameText(m_ctx.db, r));
    } catch (const store::Error &) {
        m_ctx.desktop.message(failureText());
        return false;
    } catch (const text::TextError &) {
        m_ctx.desktop.message(failureText());
        return false;
    }
    // The screen closes only after a successful write; after a failure it stays so the name can be
    // corrected.
    closeScreen();
    return true;
}

void Form_file::closeScreen()
{
    if (m_ctx.host)
        m_ctx.host->close(this);
}

Form_file *openFormFile(shell::AppContext &ctx, Form_file::ChoiceSource choice)
{
    // The context must have a host; it is dereferenced without a check.
    shell::ScreenHost &host = *ctx.host;
    if (auto *open = host.find<Form_file>(u"Form_file"_s)) {
        // An open screen takes the new choice source, so its next write lists the newly chosen
        // games.
        open->setChoice(std::move(choice));
        host.bringToFront(open);
        return open;
    }
    auto *form = new Form_file(ctx, std::move(choice));
    host.open(form, {u"Form_file"_s, u"file"_s, shell::Frame::Fixed});
    return form;
}

} // namespace views
