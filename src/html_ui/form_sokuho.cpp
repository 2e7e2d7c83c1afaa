/*
 * Builds the flash report writer. It adds a match group with three value labels, six navigation
 * buttons, a confirm button and a status line, plus a group of section check boxes. After the
 * common controls it adds a same-message box and a last-file button. All state sits in a
 * SokuhoController: each control forwards its change there, and refresh redraws labels, buttons,
 * boxes and the write button from it. openSokuho creates one instance, activates it once, puts the
 * focus on the confirm button and has the host call activated on later activations.
 */
#include "html_ui/form_sokuho.h"

#include "shell/app_context.h"
#include "shell/control_name.h"
#include "shell/screen_host.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace html_ui {

namespace {

using shell::indexed;

} // namespace

Form_sokuho::Form_sokuho(shell::AppContext &ctx, QWidget *parent)
    : WriterScreen(ctx, writerSpec(), parent), m_ctl(ctx.db, ctx.store, ctx.settings, ctx.desktop, writer())
{
    m_ctl.load();
    buildOwn();
    refresh();
}

QString Form_sokuho::caption()
{
    return u"HTML形式で試合速報を作成します"_s;
}

WriterSpec Form_sokuho::writerSpec()
{
    WriterSpec spec;
    spec.key = u"Form_sokuho"_s;
    spec.caption = caption();
    spec.positionPrefix = u"sokuho"_s;
    spec.endCaption = u"取消・戻る (&C)"_s;
    spec.enterWrites = false;
    spec.helpWord = u"sokuho"_s;
    return spec;
}

void Form_sokuho::buildOwn()
{
    // The match: its three labels, the navigation and the confirmation.
    auto *match = new QGroupBox(u"試合の選択"_s, this);
    match->setObjectName(u"Frame_siai"_s);
    match->setGeometry(8, 28, 330, 164);
    const QString captions[] = { u"シーズン"_s, u"試合"_s, u"試合ID"_s };
    for (int i = 0; i < 3; ++i) {
        auto *caption = new QLabel(captions[i], match);
        // Each caption and its value label share a column 106 wide, at x 10, 116 and 222.
        caption->setGeometry(10 + 106 * i, 22, 100, 18);
        lbl_siai[static_cast<std::size_t>(i)] = new QLabel(match);
        QLabel *label = lbl_siai[static_cast<std::size_t>(i)];
        label->setObjectName(indexed(u"lbl_siai"_s, i));
        label->setGeometry(10 + 106 * i, 40, 96, 26);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 1.3);
        font.setBold(true);
        label->setFont(font);
    }
    const QString moves[] = { u"|<"_s, u"《"_s, u"<"_s, u">"_s, u"》"_s, u">|"_s };
    for (int i = 0; i < 6; ++i) {
        auto *button = new QPushButton(moves[i], match);
        button->setObjectName(indexed(u"cmd_mov"_s, i));
        // The buttons are 48 wide on a 52 step, so the last one starts at x 270 and ends at 318,
        // inside the 330-wide group.
        button->setGeometry(10 + 52 * i, 74, 48, 26);
        cmd_mov[static_cast<std::size_t>(i)] = button;
        // The button's index is passed straight to the controller as the move, so the order of
        // moves fixes what each index means to it.
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_ctl.move(i);
            refresh();
        });
    }
    cmd_siaiOK = new QPushButton(u"試合選択ＯＫ"_s, match);
    cmd_siaiOK->setObjectName(u"cmd_siaiOK"_s);
    cmd_siaiOK->setGeometry(10, 106, 150, 28);
    connect(cmd_siaiOK, &QPushButton::clicked, this, [this] {
        m_ctl.confirm();
        refresh();
    });
    Lbl_confirmed = new QLabel(match);
    Lbl_confirmed->setObjectName(u"Lbl_confirmed"_s);
    Lbl_confirmed->setGeometry(10, 138, 312, 20);

    // The sections of the page, top to bottom in the screen's order.
    auto *sections = new QGroupBox(u"出力する項目"_s, this);
    sections->setObjectName(u"Frame_op"_s);
    // The group starts at x 346 and is kWidth minus 354 wide, so it ends 8 short of the screen's
    // right edge.
    sections->setGeometry(346, 28, WriterScreen::kWidth - 354, 164);
    int y = 20;
    // The boxes are laid out in kBoxOrder but stored and named by box number. Chk_op(box)
    // therefore matches the controller's numbering, not the screen position.
    for (int box : SokuhoController::kBoxOrder) {
        auto *check = new QCheckBox(SokuhoController::boxCaption(box), sections);
        check->setObjectName(indexed(u"Chk_op"_s, box));
        check->setGeometry(12, y, 180, 19);
        y += 20;
        Chk_op[static_cast<std::size_t>(box)] = check;
        connect(check, &QCheckBox::clicked, this, [this, box](bool on) { m_ctl.setChecked(box, on); });
    }

    // The common controls start at 200, below both groups, which end at y 192.
    placeCommon(200);

    // 前回と同じ under the message's caption, 前回のファイル beside the
    // save dialog's button.
    const QRect message = Txt_jofo2->geometry();
    Chk_mes = new QCheckBox(u"前回と同じ"_s, this);
    Chk_mes->setObjectName(u"Chk_mes"_s);
    Chk_mes->setGeometry(8, message.y() + 26, 130, 20);
    connect(Chk_mes, &QCheckBox::clicked, this, [this](bool on) {
        m_ctl.setSameMessage(on);
        showWriterState();
    });
    const QRect dialog = cmd_filename->geometry();
    cmd_mae_file = new QPushButton(u"前回のファイル"_s, this);
    cmd_mae_file->setObjectName(u"cmd_mae_file"_s);
    // The button runs from 8 past the dialog button's right edge to 8 short of the screen's right
    // edge, at the same height.
    cmd_mae_file->setGeometry(dialog.right() + 8, dialog.y(), WriterScreen::kWidth - 8 - (dialog.right() + 8),
                              dialog.height());
    connect(cmd_mae_file, &QPushButton::clicked, this, [this] {
        m_ctl.lastFile();
        showWriterState();
    });
    setTabOrder(cmd_filename, cmd_mae_file);
}

void Form_sokuho::focusMatchChoice()
{
    cmd_siaiOK->setFocus();
}

void Form_sokuho::refresh()
{
    // With no current match the three labels are cleared, and the confirm and navigation buttons
    // are disabled.
    const std::optional<SokuhoMatch> match = m_ctl.current();
    lbl_siai[0]->setText(match ? QString::number(match->seasonId) : QString());
    lbl_siai[1]->setText(match ? QString::number(match->matchNo) : QString());
    lbl_siai[2]->setText(match ? QString::number(match->matchId) : QString());
    cmd_siaiOK->setEnabled(match.has_value());
    for (int i = 0; i < 6; ++i)
        cmd_mov[static_cast<std::size_t>(i)]->setEnabled(match.has_value());

    if (const std::optional<SokuhoMatch> &done = m_ctl.confirmed()) {
        const QString match = u"第"_s + QString::number(done->seasonId) + u"シーズン 第"_s
            + QString::number(done->matchNo) + u"試合"_s;
        // When writing is disabled, the confirmed match is shown in parentheses as not settled.
        // For example, with writing enabled, season 3, match 12 reads 出力する試合：第3シーズン 第12試合.
        Lbl_confirmed->setText(m_ctl.writeEnabled() ? u"出力する試合："_s + match
                                                    : u"未確定（確定済みは"_s + match + u"）"_s);
    } else {
        Lbl_confirmed->setText(u"試合選択ＯＫで試合を確定してください"_s);
    }

    for (int box = 0; box < SokuhoController::kBoxes; ++box) {
        QCheckBox *check = Chk_op[static_cast<std::size_t>(box)];
        const QSignalBlocker block(check);
        check->setChecked(m_ctl.checked(box));
        check->setEnabled(m_ctl.enabled(box));
    }
    {
        const QSignalBlocker block(Chk_mes);
        Chk_mes->setChecked(m_ctl.sameMessage());
    }
    // The write button follows the same writeEnabled that chose the status line text.
    setWriteEnabled(m_ctl.writeEnabled());
    showWriterState();
}

void Form_sokuho::activated()
{
    m_ctl.activate();
    refresh();
}

void Form_sokuho::writePage()
{
    if (m_ctl.write(busyBanner()))
        closeScreen();
    else
        refresh();
}

void Form_sokuho::unload()
{
    m_ctl.unload();
    WriterScreen::unload();
}

Form_sokuho *openSokuho(shell::AppContext &ctx)
{
    shell::ScreenHost &host = *ctx.host;
    if (auto *open = host.find<Form_sokuho>(u"Form_sokuho"_s)) {
        host.bringToFront(open);
        return open;
    }
    auto *form = new Form_sokuho(ctx);
    host.open(form, { u"Form_sokuho"_s, u"sokuho"_s, shell::Frame::Fixed });
    // Called directly once here, in addition to the activation watch installed below.
    form->activated();
    form->focusMatchChoice();
    // Only a change to active reaches activated; deactivation is ignored.
    host.watchActivation(form, [form](bool active) {
        if (active)
            form->activated();
    });
    return form;
}

} // namespace html_ui
