/*
 * Builds the personal analysis screen and draws one chosen statistic season by season, for one
 * player or, when the view globals' kojin_all is set, for all players. draw() turns the combo
 * index into a 1-based statistic number, reads the tables and the series from the database behind
 * the wait banner, and stores the series. Both the picture's paint callback and savePicture() read
 * that stored series. openAnaKojin() reuses the screen found under its object name, sets the
 * player and refreshes the name label on every activation.
 */
#include "graphs/form_ana_kojin.h"

#include "config/view_globals.h"
#include "graphs/graph_picture.h"
#include "paint/kojin_graph_painter.h"
#include "platform/desktop.h"
#include "shell/app_context.h"
#include "shell/form_wait.h"
#include "shell/screen_host.h"
#include "store/error.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace graphs {

namespace {

// The graph is drawn half as large again as its twips.
constexpr double kZoom = 1.5;
// The size is in twips: 15 twips make a pixel, then kZoom enlarges it. For example, 6000 twips
// give 6000 × 1.5 / 15 = 600 pixels.
const QSize kPicSize = (paint::kojinPictureSize() * kZoom / 15).toSize();
constexpr int kPicTop = 60;

QString allPlayersName()
{
    return u"全　員"_s;
}

} // namespace

Form_ana_kojin::Form_ana_kojin(shell::AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(u"Form_ana_kojin"_s);
    setWindowTitle(caption());
    setAutoFillBackground(true);
    build();
}

QString Form_ana_kojin::caption()
{
    return u"個人成績の分析グラフ"_s;
}

QString Form_ana_kojin::noStatisticText()
{
    return u"統計項目が選択されていません"_s;
}

void Form_ana_kojin::build()
{
    const int width = kPicSize.width() + 16;
    // The window is the picture plus 8-pixel margins, below a 60-pixel band for the menu and
    // controls.
    setFixedSize(width, kPicTop + kPicSize.height() + 8);

    auto *bar = new QMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    bar->setGeometry(0, 0, width, 22);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    QAction *save = file->addAction(u"画像として保存…"_s);
    save->setObjectName(u"menu_save"_s);
    connect(save, &QAction::triggered, this, &Form_ana_kojin::savePicture);
    QAction *ok = bar->addAction(u"グラフ描画"_s);
    ok->setObjectName(u"menu_OK"_s);
    connect(ok, &QAction::triggered, this, &Form_ana_kojin::draw);
    QAction *back = bar->addAction(u"戻　る"_s);
    back->setObjectName(u"menu_back"_s);
    connect(back, &QAction::triggered, this, [this] { m_ctx.host->close(this); });

    Label1 = new QLabel(u"統計項目"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(8, 30, 60, 24);
    cmb_what = new QComboBox(this);
    cmb_what->setObjectName(u"cmb_what"_s);
    cmb_what->addItems(stats::kojinStatistics());
    // Nothing is chosen at first, so draw() shows noStatisticText until the operator picks a
    // statistic.
    cmb_what->setCurrentIndex(-1);
    cmb_what->setGeometry(70, 30, 170, 24);
    // activated fires only on a choice by the operator, so setting the index in code draws
    // nothing.
    connect(cmb_what, &QComboBox::activated, this, [this](int) { draw(); });
    lbl_sensyu = new QLabel(this);
    lbl_sensyu->setObjectName(u"lbl_sensyu"_s);
    lbl_sensyu->setGeometry(256, 30, 200, 24);
    lbl_sensyu->setFrameShape(QFrame::Panel);
    lbl_sensyu->setFrameShadow(QFrame::Sunken);
    cmd_back = new QPushButton(u"戻　る (&C)"_s, this);
    cmd_back->setObjectName(u"cmd_back"_s);
    cmd_back->setGeometry(width - 8 - 100, 29, 100, 26);
    connect(cmd_back, &QPushButton::clicked, this, [this] { m_ctx.host->close(this); });

    // The picture paints whatever m_series holds at repaint time, so draw() only replaces the
    // series and calls update().
    Pic = new GraphPicture([this](QPainter &p, const QRectF &r) { paint::paintKojinGraph(p, r, m_series); }, this);
    Pic->setObjectName(u"Pic"_s);
    Pic->setGeometry(8, kPicTop, kPicSize.width(), kPicSize.height());
}

void Form_ana_kojin::setPlayer(std::int64_t playerId, const QString &name)
{
    m_playerId = playerId;
    m_playerName = name;
    lbl_sensyu->setText(m_ctx.views.kojin_all ? allPlayersName() : name);
}

void Form_ana_kojin::draw()
{
    // With nothing chosen currentIndex is -1, giving k = 0; index 0 is statistic 1.
    const int k = cmb_what->currentIndex() + 1;
    if (k < 1) {
        m_ctx.desktop.message(noStatisticText());
        return;
    }
    const bool all = m_ctx.views.kojin_all;
    // The label is set again because kojin_all may have changed since setPlayer().
    lbl_sensyu->setText(all ? allPlayersName() : m_playerName);
    // For this statistic and flag, only the message is shown and the series stays as it was.
    if (stats::isShareOfAll(k, all)) {
        m_ctx.desktop.message(stats::shareOfAllMessage());
        return;
    }
    // Without a screen host there is no banner, and the drawing still runs.
    shell::Form_Wait *wait = m_ctx.host ? &m_ctx.host->waitBanner() : nullptr;
    if (wait)
        wait->showNow();
    // m_series is assigned only after both calls succeed, and the banner is hidden on either path.
    try {
        const stats::KojinTables tables = stats::kojinTables(m_ctx.db, m_playerId, all, k);
        m_series = stats::kojinSeries(tables, k, all, paint::kojin_graph_height);
    } catch (const store::Error &) {
        // The drawing ends silently; the picture keeps what it showed.
    }
    if (wait)
        wait->hideNow();
    Pic->update();
}

void Form_ana_kojin::activated()
{
    if (m_ctx.views.kojin_all)
        lbl_sensyu->setText(allPlayersName());
}

void Form_ana_kojin::savePicture()
{
    // The series is copied, and the lambda captures the copy, so a later draw() cannot change the
    // saved picture.
    const stats::KojinSeries series = m_series;
    const QString who = m_ctx.views.kojin_all ? u"all"_s : QString::number(m_playerId);
    // A title line above the graph: whose figures and which statistic.
    const QString title = series.statistic > 0
        ? lbl_sensyu->text() + u"　"_s + stats::kojinStatistics().value(series.statistic - 1) + u"（シーズン別）"_s
        : lbl_sensyu->text();
    constexpr int kTitle = 30;
    const QSize size(kPicSize.width(), kPicSize.height() + kTitle);
    // The base name is "player" plus the player ID, or "all", plus the statistic; for example
    // "player42_3".
    graphs::savePicture(m_ctx, u"player%1_%2"_s.arg(who).arg(series.statistic), size,
                        [series, title, size](QPainter &p, const QRectF &r) {
                            p.fillRect(r, Qt::white);
                            // unit scales the logical size to the target. A target twice as wide
                            // gives unit 2, a 32-pixel font and a 60-pixel title band.
                            const double unit = r.width() / size.width();
                            QFont font = p.font();
                            font.setPixelSize(int(16 * unit));
                            p.setFont(font);
                            p.setPen(Qt::black);
                            p.drawText(QRectF(r.left(), r.top(), r.width(), kTitle * unit), Qt::AlignCenter, title);
                            paint::paintKojinGraph(
                                p, QRectF(r.left(), r.top() + kTitle * unit, r.width(), r.height() - kTitle * unit),
                                series);
                        });
}

Form_ana_kojin *openAnaKojin(shell::AppContext &ctx, std::int64_t playerId, const QString &name)
{
    shell::ScreenHost &host = *ctx.host;
    // Looked up by object name, so the host keeps only one such screen.
    auto *form = host.find<Form_ana_kojin>(u"Form_ana_kojin"_s);
    if (!form) {
        form = new Form_ana_kojin(ctx);
        host.open(form, { u"Form_ana_kojin"_s, u"ana_kojin"_s, shell::Frame::Fixed });
        // The watch is registered only when the screen is created, so each form has one callback.
        host.watchActivation(form, [form](bool active) {
            if (active)
                form->activated();
        });
    } else {
        host.bringToFront(form);
    }
    // This runs for a new screen and a reused one alike.
    form->setPlayer(playerId, name);
    form->activated();
    return form;
}

} // namespace graphs
