/*
 * Builds the personal results writer on WriterScreen. A KojinHtmlController loaded for one player
 * holds the season range and the two table choices, and the screen only mirrors them. Two check
 * boxes, two scroll bars with disabled text boxes, and a label are added above the common
 * controls. Each change the user makes goes to the controller, and refresh then redraws everything
 * from it. A successful write closes the screen. On unload the controller and then the base unload
 * before the caller's closing callback runs. openHtmlKojin reuses the open screen for a new
 * player.
 */
#include "html_ui/form_html_kojin.h"

#include "shell/app_context.h"
#include "shell/control_name.h"
#include "shell/screen_host.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace html_ui {

namespace {

using shell::indexed;

} // namespace

Form_HTML_kojin::Form_HTML_kojin(shell::AppContext &ctx, std::int64_t playerId, const QString &name,
                                 std::function<void()> closed, QWidget *parent)
    : WriterScreen(ctx, writerSpec(), parent),
      m_ctl(ctx.db, ctx.store, ctx.settings, ctx.desktop, writer()),
      m_closed(std::move(closed))
{
    // The controller must be loaded first, because buildOwn and refresh read its range and flags.
    m_ctl.load(playerId, name);
    buildOwn();
    refresh();
}

QString Form_HTML_kojin::caption()
{
    return u"ＨＴＭＬ形式で個人成績を出力します。"_s;
}

WriterSpec Form_HTML_kojin::writerSpec()
{
    WriterSpec spec;
    spec.key = u"Form_HTML_kojin"_s;
    spec.caption = caption();
    spec.positionPrefix = u"htmlkojin"_s;
    spec.endCaption = u"戻\u3000る (&Back)"_s;
    spec.colorCaption = u"HTML色指定 (&C)"_s;
    spec.quitMenuCaption = u" やめる\u3000(&X)"_s;
    spec.helpWord = u"html_kojin"_s;
    return spec;
}

void Form_HTML_kojin::buildOwn()
{
    Chk_op[0] = new QCheckBox(u"シーズン成績"_s, this);
    Chk_op[0]->setGeometry(8, 32, 160, 20);
    Chk_op[1] = new QCheckBox(u"通算成績"_s, this);
    Chk_op[1]->setGeometry(8, 84, 160, 20);
    for (int i = 0; i < 2; ++i) {
        Chk_op[std::size_t(i)]->setObjectName(indexed(u"Chk_op"_s, i));
        txt_se[std::size_t(i)] = new QLineEdit(u"1"_s, this);
        QLineEdit *box = txt_se[std::size_t(i)];
        box->setObjectName(indexed(u"txt_se"_s, i));
        box->setEnabled(false);
        box->setAlignment(Qt::AlignCenter);
        // Boxes and bars sit at x 176 and 340, each 120 wide, and Label3 fills the 44-pixel gap
        // between them starting at 296.
        box->setGeometry(176 + 164 * i, 30, 120, 22);
        vsc[std::size_t(i)] = new QScrollBar(Qt::Horizontal, this);
        QScrollBar *bar = vsc[std::size_t(i)];
        bar->setObjectName(indexed(u"vsc"_s, i));
        bar->setGeometry(176 + 164 * i, 56, 120, 18);
        // Bar 0 sets the first season and bar 1 the last. refresh then redraws both bars and both
        // boxes from the controller, so whatever pair it keeps is what shows.
        connect(bar, &QScrollBar::valueChanged, this, [this, i](int v) {
            if (i == 0)
                m_ctl.setFirst(v);
            else
                m_ctl.setLast(v);
            refresh();
        });
    }
    connect(Chk_op[0], &QCheckBox::clicked, this, [this](bool on) { m_ctl.setSeasons(on); });
    connect(Chk_op[1], &QCheckBox::clicked, this, [this](bool on) { m_ctl.setAllTime(on); });
    Label3 = new QLabel(u">>>"_s, this);
    Label3->setObjectName(u"Label3"_s);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(296, 30, 44, 22);
    placeCommon(112);
    // Tab runs from the season box through both bars to the all-time box, then on to Txt_jofo(0)
    // of the common controls.
    setTabOrder(Chk_op[0], vsc[0]);
    setTabOrder(vsc[0], vsc[1]);
    setTabOrder(vsc[1], Chk_op[1]);
    setTabOrder(Chk_op[1], Txt_jofo[0]);
}

void Form_HTML_kojin::refresh()
{
    for (int i = 0; i < 2; ++i) {
        QScrollBar *bar = vsc[std::size_t(i)];
        // Signals are blocked while the range and value are set, so redrawing does not call the
        // valueChanged handler and write back into the controller.
        const QSignalBlocker block(bar);
        bar->setRange(m_ctl.minimum(), m_ctl.maximum());
        bar->setValue(i == 0 ? m_ctl.first() : m_ctl.last());
    }
    txt_se[0]->setText(QString::number(m_ctl.first()));
    txt_se[1]->setText(QString::number(m_ctl.last()));
    {
        const QSignalBlocker block0(Chk_op[0]);
        const QSignalBlocker block1(Chk_op[1]);
        Chk_op[0]->setChecked(m_ctl.seasons());
        Chk_op[1]->setChecked(m_ctl.allTime());
    }
    showWriterState();
}

void Form_HTML_kojin::setPlayer(std::int64_t playerId, const QString &name, std::function<void()> closed)
{
    m_ctl.setPlayer(playerId, name);
    // The new callback replaces the old one, so only the latest caller is told when the screen
    // closes.
    m_closed = std::move(closed);
    refresh();
}

void Form_HTML_kojin::writePage()
{
    if (m_ctl.write(busyBanner()))
        closeScreen();
    else
        refresh();
}

void Form_HTML_kojin::unload()
{
    m_ctl.unload();
    WriterScreen::unload();
    // The caller's result buttons are enabled again however this screen closes.
    if (m_closed)
        m_closed();
}

Form_HTML_kojin *openHtmlKojin(shell::AppContext &ctx, std::int64_t playerId, const QString &name,
                               std::function<void()> closed)
{
    shell::ScreenHost &host = *ctx.host;
    if (auto *open = host.find<Form_HTML_kojin>(u"Form_HTML_kojin"_s)) {
        open->setPlayer(playerId, name, std::move(closed));
        host.bringToFront(open);
        return open;
    }
    auto *form = new Form_HTML_kojin(ctx, playerId, name, std::move(closed));
    host.open(form, {u"Form_HTML_kojin"_s, u"htmlkojin"_s, shell::Frame::Fixed});
    return form;
}

} // namespace html_ui
