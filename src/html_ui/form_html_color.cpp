/*
 * Builds the HTML colour screen by hand at a fixed 330 by 218 size. It holds a menu bar, two
 * column captions, one row for each kRows entry with a text-colour label and a background label,
 * and the two end buttons. The colours live in an HtmlColorController loaded from the store and
 * the settings, and every label is painted from it. A click on a label asks the controller to
 * choose a colour for that label's role and repaints on success. accept lets the controller keep
 * the edits before the host closes the screen; cancel only closes it. openHtmlColor keeps a single
 * instance.
 */
#include "html_ui/form_html_color.h"

#include "platform/window_placement.h"
#include "shell/app_context.h"
#include "shell/control_name.h"
#include "shell/screen_host.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace html_ui {

namespace {

using shell::indexed;

// The rows from top to bottom: caption, text colour and its label index,
// background colour and its label index.
struct Row
{
    const char16_t *caption;
    ColorRole fore;
    int foreLabel;
    ColorRole back;
    int backLabel;
};
// The label indexes do not follow the row order: the first row's text label is Lbl_color(3) and
// its background is Label2(0). The arrays must therefore be indexed through these fields, never by
// row position.
constexpr Row kRows[] = {
    { u"全般・タイトル", ColorRole::AllFore, 3, ColorRole::AllBack, 0 },
    { u"一般項目欄", ColorRole::Fore, 0, ColorRole::Back, 1 },
    { u"入賞項目欄", ColorRole::SyoFore, 1, ColorRole::SyoBack, 2 },
    { u"平均欄", ColorRole::AveFore, 2, ColorRole::AveBack, 3 },
};

constexpr int kWidth = 330;
constexpr int kHeight = 218;

// Converts the two BGR integers with platform::bgrToColor into the text and window colours. With
// fill false the window colour is set but not painted, so the widget shows whatever lies behind
// it.
void paint(QWidget *w, int fore, int back, bool fill)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, platform::bgrToColor(fore));
    p.setColor(QPalette::Window, platform::bgrToColor(back));
    w->setPalette(p);
    w->setAutoFillBackground(fill);
}

} // namespace

Form_HTML_color::Form_HTML_color(shell::AppContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ctl(ctx.store, ctx.settings)
{
    setObjectName(u"Form_HTML_color"_s);
    setWindowTitle(caption());
    m_ctl.load();
    build();
    paintColours();
}

QString Form_HTML_color::caption()
{
    return u"HTMLの色指定"_s;
}

void Form_HTML_color::build()
{
    setFixedSize(kWidth, kHeight);
    auto *bar = new QMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    bar->setGeometry(0, 0, kWidth, 22);
    bar->setAutoFillBackground(true);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    QAction *save = file->addAction(u"決定する(&S)"_s);
    save->setObjectName(u"menu_save"_s);
    connect(save, &QAction::triggered, this, &Form_HTML_color::accept);
    QAction *end = file->addAction(u"やめる　(&X)"_s);
    end->setObjectName(u"menu_end"_s);
    connect(end, &QAction::triggered, this, &Form_HTML_color::cancel);

    auto *foreCaption = new QLabel(u"文字色"_s, this);
    foreCaption->setObjectName(u"Label1(0)"_s);
    foreCaption->setGeometry(120, 32, 90, 18);
    foreCaption->setAlignment(Qt::AlignCenter);
    auto *backCaption = new QLabel(u"背景色"_s, this);
    backCaption->setObjectName(u"Label1(1)"_s);
    backCaption->setGeometry(220, 32, 90, 18);
    backCaption->setAlignment(Qt::AlignCenter);

    // The rows start at y 54 and step by 32, so the four rows sit at 54, 86, 118 and 150, above
    // the end buttons at 186.
    int y = 54;
    for (const Row &row : kRows) {
        auto *caption = new QLabel(QString::fromUtf16(row.caption), this);
        caption->setGeometry(10, y, 106, 26);
        caption->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        auto *fore = new QLabel(u"文字色"_s, this);
        fore->setObjectName(indexed(u"Lbl_color"_s, row.foreLabel));
        fore->setGeometry(120, y, 90, 26);
        fore->setAlignment(Qt::AlignCenter);
        // A sunken panel: its edge is drawn in shades, not in the text colour.
        fore->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        fore->setLineWidth(2);
        fore->setCursor(Qt::PointingHandCursor);
        fore->installEventFilter(this);
        Lbl_color[static_cast<std::size_t>(row.foreLabel)] = fore;
        auto *back = new QLabel(this);
        back->setObjectName(indexed(u"Label2"_s, row.backLabel));
        back->setGeometry(220, y, 90, 26);
        back->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        back->setLineWidth(2);
        back->setCursor(Qt::PointingHandCursor);
        back->installEventFilter(this);
        Label2[static_cast<std::size_t>(row.backLabel)] = back;
        y += 32;
    }

    // Cmd_End(0) cancels and sits on the right at x 120; Cmd_End(1) accepts and sits on the left
    // at x 10.
    const QString ends[] = { u"変更を取り消して戻る (&Back)"_s, u"O K (&Save)"_s };
    const QRect places[] = { QRect(120, 186, 200, 26), QRect(10, 186, 100, 26) };
    for (int i = 0; i < 2; ++i) {
        Cmd_End[static_cast<std::size_t>(i)] = new QPushButton(ends[i], this);
        Cmd_End[static_cast<std::size_t>(i)]->setObjectName(indexed(u"Cmd_End"_s, i));
        Cmd_End[static_cast<std::size_t>(i)]->setGeometry(places[i]);
    }
    connect(Cmd_End[0], &QPushButton::clicked, this, &Form_HTML_color::cancel);
    connect(Cmd_End[1], &QPushButton::clicked, this, &Form_HTML_color::accept);
}

void Form_HTML_color::paintColours()
{
    // The screen itself shows the 全般・タイトル pair; Label2(0) is clear.
    paint(this, m_ctl.colour(ColorRole::AllFore), m_ctl.colour(ColorRole::AllBack), true);
    // Both labels of a row show the row's text colour on the row's background, so each previews
    // the pair. Only Label2(0) leaves its background unfilled.
    for (const Row &row : kRows) {
        const auto fore = static_cast<std::size_t>(row.foreLabel);
        const auto back = static_cast<std::size_t>(row.backLabel);
        paint(Lbl_color[fore], m_ctl.colour(row.fore), m_ctl.colour(row.back), true);
        paint(Label2[back], m_ctl.colour(row.fore), m_ctl.colour(row.back), row.backLabel != 0);
    }
}

void Form_HTML_color::chooseColour(ColorRole role)
{
    if (m_ctl.choose(role, m_ctx.desktop))
        paintColours();
}

bool Form_HTML_color::eventFilter(QObject *watched, QEvent *event)
{
    // A press on a colour label is the label's own, not the free area's.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // Lbl_color and Label2 are the same size, so one index covers both. A QLabel that ignores
        // a press passes it on to the parent, and this screen's mousePressEvent would then choose
        // AllBack; returning true stops that.
        for (std::size_t i = 0; i < Lbl_color.size(); ++i) {
            if (watched == Lbl_color[i] || watched == Label2[i])
                return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The release chooses the role. A text label picks its row's text role and a background
        // label its row's background role; for example, a release on Label2(2) chooses SyoBack.
        for (const Row &row : kRows) {
            if (watched == Lbl_color[static_cast<std::size_t>(row.foreLabel)]) {
                chooseColour(row.fore);
                return true;
            }
            if (watched == Label2[static_cast<std::size_t>(row.backLabel)]) {
                chooseColour(row.back);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form_HTML_color::mousePressEvent(QMouseEvent *event)
{
    // The free area of the screen counts as the clear label Label2(0).
    if (event->button() == Qt::LeftButton) {
        // The free area acts on press, while the labels act on the left button's release.
        chooseColour(ColorRole::AllBack);
        return;
    }
    QWidget::mousePressEvent(event);
}

void Form_HTML_color::accept()
{
    m_ctl.accept();
    // Only this path calls the controller's accept; cancel closes the screen without it.
    m_ctx.host->close(this);
}

void Form_HTML_color::cancel()
{
    m_ctx.host->close(this);
}

Form_HTML_color *openHtmlColor(shell::AppContext &ctx)
{
    shell::ScreenHost &host = *ctx.host;
    if (auto *open = host.find<Form_HTML_color>(u"Form_HTML_color"_s)) {
        host.bringToFront(open);
        return open;
    }
    auto *form = new Form_HTML_color(ctx);
    host.open(form, { u"Form_HTML_color"_s, u"htmlcolor"_s, shell::Frame::Fixed });
    return form;
}

} // namespace html_ui
