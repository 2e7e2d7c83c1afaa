/*
 * Builds and drives the radar chart window. It is a fixed-size widget whose menu, axis-name
 * labels, mark labels and buttons sit around a GraphPicture that paints m_chart on every repaint.
 * showChart makes the window once through the screen host, or brings the open one forward, then
 * drawRow adds the row to m_chart and repaints. clear and savePicture work on the same m_chart.
 * closeChart and hideChart find the window by kKey, so that object name must stay the one set in
 * the constructor and passed to host.open.
 */
#include "graphs/form_chart.h"

#include "graphs/graph_picture.h"
#include "config/settings_store.h"
#include "shell/app_context.h"
#include "shell/control_name.h"
#include "shell/screen_host.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace graphs {

namespace {

// The 2100-twip picture drawn twice as large.
constexpr int kScale = 2;
// 140 × 2 gives a 280-pixel square picture; every label, button and the window size are placed
// from it.
constexpr int kPic = 140 * kScale;
constexpr int kSide = 56; // room for the axis names left and right
constexpr int kPicTop = 46;
// Both the widget's object name and the key the host is asked for, so find(kKey) reaches this
// window.
const QString kKey = u"Form_chart"_s;

using shell::indexed;

} // namespace

Form_chart::Form_chart(shell::AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx), m_chart(kScale)
{
    setObjectName(kKey);
    setAutoFillBackground(true);
    build();
}

void Form_chart::build()
{
    // 56 + 280 + 56 = 392 wide; 46 + 280 + 20 + 34 = 380 high: the top margin, the picture, the
    // row of the bottom axis name, and the button row.
    const int width = kSide + kPic + kSide;
    setFixedSize(width, kPicTop + kPic + 20 + 34);

    auto *bar = new QMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    bar->setGeometry(0, 0, width, 22);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    QAction *ok = file->addAction(u"描画"_s);
    ok->setObjectName(u"menu_OK"_s);
    QAction *clearMenu = file->addAction(u"クリア"_s);
    clearMenu->setObjectName(u"menu_clear"_s);
    // The menu clears without axes, while cmd_clear below passes true and keeps them.
    connect(clearMenu, &QAction::triggered, this, [this] { clear(false); });
    QAction *save = file->addAction(u"画像として保存…"_s);
    save->setObjectName(u"menu_save"_s);
    connect(save, &QAction::triggered, this, &Form_chart::savePicture);
    file->addSeparator();
    QAction *back = file->addAction(u"戻る(&X)"_s);
    back->setObjectName(u"menu_back"_s);
    // Hiding keeps the window and its chart, unlike cmd_close, which asks the host to close it.
    connect(back, &QAction::triggered, this, [this] { m_ctx.host->hide(this); });

    // The painter reads m_chart each time it is called, so drawRow and clear only need
    // Pic->update() afterwards.
    Pic = new GraphPicture([this](QPainter &p, const QRectF &r) { paint::paintRadarChart(p, r, m_chart); }, this);
    Pic->setObjectName(u"Pic"_s);
    Pic->setGeometry(kSide, kPicTop, kPic, kPic);

    const QStringList names = paint::radarAxisNames();
    const QStringList marks = paint::radarMarks();
    // Top name above the picture, left and right names in the side margins centred at mid height,
    // bottom name under it; names[i] must come in that order.
    const QRect places[4] = { { kSide, kPicTop - 20, kPic, 18 },
                              { 0, kPicTop + kPic / 2 - 9, kSide - 4, 18 },
                              { kSide + kPic + 4, kPicTop + kPic / 2 - 9, kSide - 4, 18 },
                              { kSide, kPicTop + kPic + 2, kPic, 18 } };
    const Qt::Alignment aligns[4] = { Qt::AlignCenter, Qt::AlignRight | Qt::AlignVCenter,
                                      Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter };
    // The marks beside the third tick from the centre of each axis.
    const int q = kPic * 3 / 8;
    // With kPic 280, q is 105 and the centre c is (196, 186), so the top mark's box starts at
    // (210, 73): 14 pixels right of the vertical axis, level with the tick 105 above centre.
    const QPoint c(kSide + kPic / 2, kPicTop + kPic / 2);
    // The left and right marks are centred on their ticks (x − 17 of a 34 width), 12 pixels below
    // the horizontal axis.
    const QRect markPlaces[4] = { { c.x() + 14, c.y() - q - 8, 34, 16 },
                                  { c.x() - q - 17, c.y() + 12, 34, 16 },
                                  { c.x() + q - 17, c.y() + 12, 34, 16 },
                                  { c.x() + 14, c.y() + q - 8, 34, 16 } };
    for (int i = 0; i < 4; ++i) {
        Label1[i] = new QLabel(names[i], this);
        Label1[i]->setObjectName(indexed(u"Label1"_s, i));
        Label1[i]->setGeometry(places[i]);
        Label1[i]->setAlignment(aligns[i]);
        Label2[i] = new QLabel(marks[i], this);
        Label2[i]->setObjectName(indexed(u"Label2"_s, i));
        Label2[i]->setGeometry(markPlaces[i]);
        // Top and bottom marks start beside the vertical axis, so they align left; the side marks
        // sit centred on their tick.
        Label2[i]->setAlignment(i == 0 || i == 3 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        // Clicks on a mark go to the widget beneath it.
        Label2[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        // On white, so that the lines under a mark do not cross its text.
        Label2[i]->setStyleSheet(u"QLabel { background: white; }"_s);
        // The box is fitted to the text so the white background covers only the text; the move
        // keeps the planned top-left corner.
        Label2[i]->adjustSize();
        Label2[i]->move(markPlaces[i].topLeft());
    }

    cmd_clear = new QPushButton(u"クリア"_s, this);
    cmd_clear->setObjectName(u"cmd_clear"_s);
    // Two 100-pixel buttons with 8 pixels between them, centred on the window: x 92 and x 200.
    cmd_clear->setGeometry(width / 2 - 104, kPicTop + kPic + 24, 100, 26);
    connect(cmd_clear, &QPushButton::clicked, this, [this] { clear(true); });
    cmd_close = new QPushButton(u"閉じる"_s, this);
    cmd_close->setObjectName(u"cmd_close"_s);
    cmd_close->setGeometry(width / 2 + 4, kPicTop + kPic + 24, 100, 26);
    connect(cmd_close, &QPushButton::clicked, this, [this] { m_ctx.host->close(this); });
}

void Form_chart::drawRow(const config::ChartRow &row)
{
    // The frame the host wraps the form in gets the title too; savePicture later reads windowTitle
    // as the figure caption.
    setWindowTitle(row.caption);
    if (QWidget *frame = parentWidget())
        frame->setWindowTitle(row.caption);
    m_chart.draw(row);
    Pic->update();
}

void Form_chart::clear(bool axes)
{
    m_chart.clear(axes);
    Pic->update();
}

void Form_chart::savePicture()
{
    // The chart and caption are taken by value so the painter handed to the save routine owns its
    // own data.
    const paint::RadarChart chart = m_chart;
    const QString caption = windowTitle();
    // 240 × 240 screen pixels, which the save routine draws at twice that size.
    graphs::savePicture(m_ctx, u"chart"_s, QSize(240, 240), [chart, caption](QPainter &p, const QRectF &r) {
        paint::paintRadarFigure(p, r, chart, caption);
    });
}

Form_chart *showChart(shell::AppContext &ctx, const config::ChartRow &row)
{
    shell::ScreenHost &host = *ctx.host;
    auto *form = host.find<Form_chart>(kKey);
    if (!form) {
        form = new Form_chart(ctx);
        // Without a stored place the window stands right of the season
        // statistics (620 pixels wide), so that their rows stay clickable.
        const bool placed = !ctx.store.get(u"form"_s, u"chart_Left"_s).trimmed().isEmpty();
        host.open(form, { kKey, u"chart"_s, shell::Frame::Fixed });
        // Only a newly made window without a stored position is moved to x 640, keeping its y.
        if (QWidget *frame = form->parentWidget(); frame && !placed)
            frame->move(640, frame->y());
    } else {
        // An open window keeps its chart, so the row is drawn over the earlier ones.
        host.bringToFront(form);
    }
    form->drawRow(row);
    return form;
}

void closeChart(shell::AppContext &ctx)
{
    // Does nothing when the window is not open.
    if (QWidget *form = ctx.host->find(kKey))
        ctx.host->close(form);
}

void hideChart(shell::AppContext &ctx)
{
    if (QWidget *form = ctx.host->find(kKey))
        ctx.host->hide(form);
}

} // namespace graphs
