/*
 * Builds the championship point analysis screen: a season and a top-N count, each shown in a
 * read-only box driven by a scroll bar, a point race picture and ten legend labels beside it.
 * draw() reads the season's race from the database, limits N to 1..10 and to the players found,
 * and stores the race in m_race for the picture's paint callback. It then colours one legend label
 * per player. activated() raises the season range and blanks the picture and legend. openAnaP()
 * keeps one screen per host and sets the season on each call.
 */
#include "graphs/form_ana_p.h"

#include "graphs/graph_picture.h"
#include "paint/graph_palette.h"
#include "paint/point_race_painter.h"
#include "platform/desktop.h"
#include "shell/app_context.h"
#include "shell/control_name.h"
#include "shell/screen_host.h"
#include "store/error.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace graphs {

namespace {

// The graph is drawn half as large again as its 5055 × 2895 twips.
constexpr double kZoom = 1.5;
// Twips to pixels, rounded to the nearest: 1335 twips give 1335 × 1.5 / 15 = 133.5, plus 0.5, so
// 134.
constexpr int px(double twips)
{
    return int(twips * kZoom / 15 + 0.5);
}
const int kPicWidth = px(paint::point_race_width);
const int kPicHeight = px(paint::point_race_height);
const int kLegendWidth = px(1335);
constexpr int kPicTop = 64;

using shell::indexed;

} // namespace

Form_ana_p::Form_ana_p(shell::AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(u"Form_ana_p"_s);
    setWindowTitle(caption());
    setAutoFillBackground(true);
    build();
}

QString Form_ana_p::caption()
{
    return u"分析－優勝ポイント"_s;
}

QString Form_ana_p::noPlayersText()
{
    return u"参加選手がいません。"_s;
}

void Form_ana_p::build()
{
    // An 8-pixel margin, the picture, a 6-pixel gap, the legend, then another 8-pixel margin.
    const int width = 8 + kPicWidth + 6 + kLegendWidth + 8;
    setFixedSize(width, kPicTop + kPicHeight + 8);

    auto *bar = new QMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    bar->setGeometry(0, 0, width, 22);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    QAction *save = file->addAction(u"画像として保存…"_s);
    save->setObjectName(u"menu_save"_s);
    connect(save, &QAction::triggered, this, &Form_ana_p::savePicture);
    file->addSeparator();
    QAction *close = file->addAction(u"閉じる"_s);
    close->setObjectName(u"menu_close"_s);
    connect(close, &QAction::triggered, this, [this] { m_ctx.host->close(this); });

    // "第 [season] シーズンの上位 [players] 名まで", each box with its scroll bar.
    const auto label = [this](const QString &name, const QString &text, int x) {
        // The label is as wide as its text plus 4. The lambda returns the x where the next control
        // starts, 2 pixels further on.
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        const int w = l->fontMetrics().horizontalAdvance(text) + 4;
        l->setGeometry(x, 32, w, 22);
        return x + w + 2;
    };
    const auto numberBox = [this](const QString &name, int x) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setGeometry(x, 31, 40, 24);
        return box;
    };
    const auto scrollBar = [this](const QString &name, int x, int w) {
        auto *b = new QScrollBar(Qt::Horizontal, this);
        b->setObjectName(name);
        b->setGeometry(x, 34, w, 18);
        return b;
    };
    int x = label(u"Label1"_s, u"第"_s, 8);
    Txt_srs = numberBox(u"Txt_srs"_s, x);
    HScr_srs = scrollBar(u"HScr_srs"_s, x + 42, 90);
    // x + 138 skips the 40-pixel box, a 2-pixel gap, the 90-pixel bar and 6 more pixels.
    x = label(u"Label2"_s, u"シーズンの上位"_s, x + 138);
    Txt_nin = numberBox(u"Txt_nin"_s, x);
    // The text is set directly because setValue(3) below runs before its valueChanged connection
    // exists.
    Txt_nin->setText(u"3"_s);
    HScr_nin = scrollBar(u"HScr_nin"_s, x + 42, 70);
    label(u"Label3"_s, u"名まで"_s, x + 118);
    // The range starts at 1..1; activated() and setSeason() raise the maximum.
    HScr_srs->setRange(1, 1);
    HScr_srs->setPageStep(10);
    // The boxes are read-only, so the scroll bars are the only input, and each box follows its
    // bar's value.
    connect(HScr_srs, &QScrollBar::valueChanged, this, [this](int v) { Txt_srs->setText(QString::number(v)); });
    HScr_nin->setRange(1, 10);
    HScr_nin->setPageStep(5);
    HScr_nin->setValue(3);
    connect(HScr_nin, &QScrollBar::valueChanged, this, [this](int v) { Txt_nin->setText(QString::number(v)); });

    cmd_p_srs = new QPushButton(u"グラフ描画 (&D)"_s, this);
    cmd_p_srs->setObjectName(u"cmd_p_srs"_s);
    // Both buttons sit against the right margin: close is 100 wide, and the draw button is 110
    // wide, 6 pixels to its left.
    cmd_p_srs->setGeometry(width - 8 - 110 - 6 - 100, 30, 110, 26);
    connect(cmd_p_srs, &QPushButton::clicked, this, &Form_ana_p::draw);
    cmd_close = new QPushButton(u"戻　る (&C)"_s, this);
    cmd_close->setObjectName(u"cmd_close"_s);
    cmd_close->setGeometry(width - 8 - 100, 30, 100, 26);
    connect(cmd_close, &QPushButton::clicked, this, [this] { m_ctx.host->close(this); });

    Pic = new GraphPicture([this](QPainter &p, const QRectF &r) { paintGraph(p, r); }, this);
    Pic->setObjectName(u"Pic"_s);
    Pic->setGeometry(8, kPicTop, kPicWidth, kPicHeight);
    Pic_han = new QWidget(this);
    Pic_han->setObjectName(u"Pic_han"_s);
    Pic_han->setGeometry(8 + kPicWidth + 6, kPicTop, kLegendWidth, kPicHeight);
    Pic_han->setAutoFillBackground(true);
    QPalette white = Pic_han->palette();
    white.setColor(QPalette::Window, Qt::white);
    Pic_han->setPalette(white);
    for (int k = 0; k < 10; ++k) {
        Lbl_han[k] = new QLabel(Pic_han);
        Lbl_han[k]->setObjectName(indexed(u"Lbl_han"_s, k));
        Lbl_han[k]->setAlignment(Qt::AlignCenter);
        Lbl_han[k]->setAutoFillBackground(true);
    }
    clearLegend(true);
}

void Form_ana_p::clearLegend(bool hidden)
{
    for (int k = 0; k < 10; ++k) {
        QLabel *l = Lbl_han[k];
        l->clear();
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
        // Both colours are white, so an empty label shows nothing. Hidden labels go to px(5000) =
        // 500 pixels down, outside the legend if it is as high as a 2895-twip picture (290
        // pixels). Shown, row k sits at px(280k + 50); for example, k = 2 gives px(610) = 61.
        l->setGeometry(px(60), px(hidden ? 5000 : 280 * k + 50), kLegendWidth - 2 * px(60), px(240));
    }
}

void Form_ana_p::paintGraph(QPainter &painter, const QRectF &rect) const
{
    paint::paintPointRace(painter, rect, m_race);
}

void Form_ana_p::setSeason(std::int64_t season)
{
    // The clamp keeps the int conversion in range, and a negative season becomes 0.
    const int s = int(std::clamp<std::int64_t>(season, 0, 1 << 30));
    // The maximum is raised first because QScrollBar::setValue clamps to the current range.
    HScr_srs->setMaximum(std::max(HScr_srs->maximum(), s));
    HScr_srs->setValue(s);
    Txt_srs->setText(QString::number(season));
}

void Form_ana_p::draw()
{
    clearLegend(false);
    // Empty or non-numeric text gives 0, and the clamp then lifts it to 1.
    int n = Txt_nin->text().toInt();
    n = std::clamp(n, 1, 10);
    stats::PointRace race;
    try {
        race = stats::pointRace(m_ctx.db, Txt_srs->text().toLongLong(), n);
    } catch (const store::Error &) {
        // On a database error the legend is already cleared, and the earlier race is still
        // painted.
        return;
    }
    if (race.players() == 0) {
        m_ctx.desktop.message(noPlayersText());
        return;
    }
    if (race.players() < n) {
        // The bar's signal is blocked, and the text is set on the next line instead.
        const QSignalBlocker block(HScr_nin);
        HScr_nin->setValue(race.players());
        Txt_nin->setText(QString::number(race.players()));
    }
    m_race = race;
    Pic->update();
    // Colour index j % 15: with at most 10 players it stays 1..10, so qbColor(0) is never used.
    for (int j = 1; j <= std::min(race.players(), 10); ++j) {
        QLabel *l = Lbl_han[j - 1];
        l->setText(race.names[j - 1]);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, paint::qbColor(j % 15));
        pal.setColor(QPalette::WindowText, paint::legendTextColour(j % 15));
        l->setPalette(pal);
    }
}

void Form_ana_p::activated()
{
    try {
        // On a database error the bar keeps its previous maximum.
        HScr_srs->setMaximum(int(std::clamp<std::int64_t>(stats::highestSeason(m_ctx.db), 0, 1 << 30)));
    } catch (const store::Error &) {
    }
    // Every activation blanks the graph and hides the legend, so a drawing does not survive
    // leaving the screen and returning.
    m_race = stats::PointRace();
    Pic->update();
    clearLegend(true);
}

void Form_ana_p::savePicture()
{
    const stats::PointRace race = m_race;
    // A title line above the graph and its legend, so the picture says which season it shows.
    const QString title = u"第%1シーズン　優勝ポイントの推移（上位%2名）"_s.arg(race.season).arg(race.players());
    constexpr int kTitle = 30;
    const int width = kPicWidth + 6 + kLegendWidth;
    graphs::savePicture(m_ctx, u"season%1_points"_s.arg(race.season), QSize(width, kPicHeight + kTitle),
                        [race, title, width](QPainter &p, const QRectF &r) {
                            p.fillRect(r, Qt::white);
                            // unit maps logical pixels to the target. The picture is placed at the
                            // left and the legend against the right edge.
                            const double unit = r.width() / width;
                            QFont font = p.font();
                            font.setPixelSize(int(16 * unit));
                            p.setFont(font);
                            p.setPen(Qt::black);
                            p.drawText(QRectF(r.left(), r.top(), r.width(), kTitle * unit), Qt::AlignCenter, title);
                            const double top = r.top() + kTitle * unit;
                            const double h = r.bottom() - top;
                            paint::paintPointRace(p, QRectF(r.left(), top, kPicWidth * unit, h), race);
                            paint::paintPointRaceLegend(
                                p, QRectF(r.right() - kLegendWidth * unit, top, kLegendWidth * unit, h), race);
                        });
}

Form_ana_p *openAnaP(shell::AppContext &ctx, std::int64_t season)
{
    shell::ScreenHost &host = *ctx.host;
    auto *form = host.find<Form_ana_p>(u"Form_ana_p"_s);
    if (!form) {
        form = new Form_ana_p(ctx);
        host.open(form, { u"Form_ana_p"_s, u"yup_g"_s, shell::Frame::Fixed });
        // A new screen gets its season range and an empty graph at once; later activations repeat
        // this through the watch.
        form->activated();
        host.watchActivation(form, [form](bool active) {
            if (active)
                form->activated();
        });
    } else {
        host.bringToFront(form);
    }
    // This runs for a new or reused screen, raising the range when the season is above it.
    form->setSeason(season);
    return form;
}

} // namespace graphs
