/*
 * Builds the personal-records screen Form_Kojin out of fixed-position Qt widgets and keeps them in
 * step with a KojinController that holds the records and the navigation state. Each user action (a
 * grid row change, a category button or menu entry, a move button, a result button) calls the
 * controller and then refresh(). refresh() reads the controller's Shown flags, current game,
 * sentence and position back into every control. When the controller replaces a recordset, it
 * calls rowsReplaced, which puts a new model on the matching grid and sets its column widths
 * again. The window height is kept in twips by the controller, read from and written to the
 * settings store, and applied to the parent frame unless the frame fills the area.
 */
#include "views/form_kojin.h"

#include "config/settings_store.h"
#include "config/view_globals.h"
#include "models/recordset_table_model.h"
#include "paint/pin_rack_painter.h"
#include "platform/desktop.h"
#include "platform/window_placement.h"
#include "shell/app_context.h"
#include "shell/browser_launch.h"
#include "shell/control_name.h"
#include "shell/form_wait.h"
#include "shell/navigator.h"
#include "shell/screen_host.h"
#include "store/error.h"
#include "store/recordset.h"
#include "views/frame_state.h"
#include "views/grid_columns.h"
#include "views/kojin_cards.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace views {

// One small pin diagram, Pct_flame(k): the ten pins of a rack on grey.
class PinPicture : public QWidget
{
public:
    // Starts with every pin Unrecorded, so the picture shows no recorded pins until setDiagram
    // gives it a frame.
    PinPicture(const paint::PinColours &colours, QWidget *parent) : QWidget(parent), m_colours(colours)
    {
        m_diagram.fill(scoring::PinState::Unrecorded);
    }
    void setDiagram(const scoring::PinDiagram &d)
    {
        // Repaints only on a real change: refresh hands all twelve pictures their diagram on every
        // action, so an unchanged frame costs no repaint.
        if (d == m_diagram)
            return;
        m_diagram = d;
        update();
    }
    const scoring::PinDiagram &diagram() const { return m_diagram; }
    void setColours(const paint::PinColours &colours)
    {
        // The four colour fields are compared one by one; when all match, nothing is stored and no
        // repaint is asked for.
        if (colours.pin1 == m_colours.pin1 && colours.pin2 == m_colours.pin2 && colours.pin3 == m_colours.pin3
            && colours.grey == m_colours.grey)
            return;
        m_colours = colours;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The whole widget is filled with the grey first, then the rack is drawn one pixel inside
        // each edge.
        p.fillRect(rect(), paint::colorOfBgr(m_colours.grey));
        p.setPen(QColor(96, 96, 96));
        paint::paintPinRack(p, QRectF(rect()).adjusted(1, 1, -1, -1), m_diagram, m_colours);
    }

private:
    paint::PinColours m_colours;
    scoring::PinDiagram m_diagram;
};

namespace {

constexpr int kWidth = 620;      // the screen inside its frame, 9450 twips with the frame
constexpr int kRowHeight = 18;   // one grid row
constexpr int kRightX = 230;     // the column right of the player frame
constexpr int kPinTop = 216;     // the pin pictures
constexpr int kPinSize = 30;
constexpr int kLowerTop = 252;   // the grids below the pictures
// The header plus one data row of 18 pixels, and 4 for the frame: 40 pixels for the all-time grid.
constexpr int kAllTimeHeight = 2 * kRowHeight + 4;
// Settings-store section that holds the screen height (key kojin_height).
const QString kForm = u"form"_s;

using shell::indexed;

// A display field that is read-only and never takes focus, so values are shown but cannot be typed
// into or tabbed to. Zero text margins let short values fit the 22-pixel mark boxes.
QLineEdit *box(QWidget *parent, const QString &name, const QRect &geometry, Qt::Alignment align = Qt::AlignCenter)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAlignment(align);
    b->setGeometry(geometry);
    b->setTextMargins(0, 0, 0, 0);
    return b;
}

// refresh rewrites every field on each action; an equal text is skipped so an unchanged field is
// not touched.
void setText(QLineEdit *b, const QString &text)
{
    if (b->text() != text)
        b->setText(text);
}

// A read-only table that selects one whole row at a time, with fixed 18-pixel rows, a header of
// the same height and no row numbers. The user can still resize its columns.
QTableView *grid(QWidget *parent, const QString &name)
{
    auto *g = new QTableView(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(kRowHeight);
    g->horizontalHeader()->setFixedHeight(kRowHeight);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->setStyleSheet(u"QTableView { background: white; }"_s);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return g;
}

// A grid column over a field of rs; a field the rows do not carry shows blank.
models::Column column(const store::Recordset *rs, const QString &field, const QString &caption,
                      const QString &format = {})
{
    // With rs null, as in build(), every column gets an empty field, so the grid starts with
    // captions only.
    const bool has = rs && rs->hasField(field);
    return { has ? field : QString(), caption, format };
}

// 33 columns in this order: nine fixed ones (0..8), 21 ball columns M11..M92, M01..M03 (9..29),
// then the date again (30), the game ID and one more. rowsReplaced sets widths by these index
// ranges, so a change in the order must be made there too.
QList<models::Column> listColumns(const store::Recordset *rs)
{
    QList<models::Column> c {
        column(rs, u"選手名"_s, u"選手名"_s),    column(rs, u"シーズンID"_s, u"Ssn"_s),
        column(rs, u"試合"_s, u"Stg"_s),         column(rs, u"ｹﾞｰﾑ"_s, u"Gm"_s),
        column(rs, u"試合日"_s, u"Date"_s, u"Short Date"_s), column(rs, u"優Ｐ"_s, u"Pnt"_s),
        column(rs, u"入賞"_s, u"入賞"_s),        column(rs, u"S10"_s, u"素点"_s),
        column(rs, u"競技点"_s, u"競点"_s),
    };
    static const char *balls[] = { "11", "12", "21", "22", "31", "32", "41", "42", "51", "52", "61",
                                   "62", "71", "72", "81", "82", "91", "92", "01", "02", "03" };
    static const QString firstBalls[] = { u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s,
                                          u"６"_s, u"７"_s, u"８"_s, u"９"_s };
    // Only the first ball of frames 1..9 (even k below 18) gets the frame number, e.g. k=6 gives
    // firstBalls[3], ４. The tenth frame's first two boxes read １ and ０, and the third box (k=20)
    // and each second ball stay blank.
    for (int k = 0; k < 21; ++k) {
        QString caption;
        if (k < 18 && k % 2 == 0)
            caption = firstBalls[k / 2];
        else if (k == 18)
            caption = u"１"_s;
        else if (k == 19)
            caption = u"０"_s;
        c << column(rs, u"M"_s + QLatin1StringView(balls[k]), caption);
    }
    c << column(rs, u"試合日"_s, u"試合日"_s, u"Short Date"_s) << column(rs, u"試合ID"_s, u"試合ID"_s)
      << column(rs, u"会場名"_s, u"選手ID"_s);
    return c;
}

// Twelve columns, shared by the season grid and the all-time grid, which differ only in the first
// caption. Indices 4 and 11 are the Percent rates that rowsReplaced widens.
QList<models::Column> resultColumns(const store::Recordset *rs, const QString &seasonCaption)
{
    return {
        column(rs, u"シーズンID"_s, seasonCaption), column(rs, u"ｹﾞｰﾑ数"_s, u"ｹﾞｰﾑ数"_s),
        column(rs, u"優Ｐ計"_s, u"優Ｐ計"_s),       column(rs, u"上位"_s, u"上位"_s),
        column(rs, u"上位率"_s, u"上位率"_s, u"Percent"_s), column(rs, u"合計点"_s, u"合計点"_s),
        column(rs, u"平均点"_s, u"平均点"_s, u"Fixed"_s), column(rs, u"ST"_s, u"ST"_s),
        column(rs, u"ST平均"_s, u"ST平均"_s, u"Fixed"_s), column(rs, u"スペア"_s, u"スペア"_s),
        column(rs, u"ｽﾍﾟｱﾐｽ"_s, u"ｽﾍﾟｱﾐｽ"_s),       column(rs, u"スペア率"_s, u"スペア率"_s, u"Percent"_s),
    };
}

// Puts a new model over rs on the view; the model of before is deleted.
models::RecordsetTableModel *replaceModel(QTableView *view, models::RecordsetTableModel *old,
                                          QList<models::Column> columns, store::Recordset *rs)
{
    // The model is parented to the view, so it is deleted along with the view at the latest.
    auto *model = new models::RecordsetTableModel(std::move(columns), view);
    // A store::Error while attaching rs leaves the new model empty instead of failing the
    // replacement.
    try {
        model->setRecordset(rs);
    } catch (const store::Error &) {
        model->setRecordset(nullptr);
    }
    // QAbstractItemView::setModel makes a new selection model and does not delete the old one, so
    // it is taken first and deleted here. Any connections on it go with it, so the connection
    // rowsReplaced makes after each replacement does not pile up.
    QItemSelectionModel *oldSelection = view->selectionModel();
    view->setModel(model);
    delete oldSelection;
    delete old;
    return model;
}

} // namespace

// The controller works over the database, settings store and view globals of ctx.
Form_Kojin::Form_Kojin(shell::AppContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ctl(ctx.db, ctx.store, ctx.views)
{
    setObjectName(u"Form_Kojin"_s);
    setWindowTitle(caption());
    setAutoFillBackground(true);
    build();
    // The callback is installed after build(), because rowsReplaced uses the grids and models that
    // build() makes. The first refresh shows the controller's state before load() fills in the
    // records.
    m_ctl.setRowsReplaced([this](KojinController::Rows which) { rowsReplaced(which); });
    refresh();
}

Form_Kojin::~Form_Kojin()
{
    // Cleared first, so no replacement reaches this screen while it is destroyed. Each model is
    // then detached from its recordset before it goes with its parent widget.
    m_ctl.setRowsReplaced({});
    for (models::RecordsetTableModel *m : { m_playerModel, m_listModel, m_seasonModel, m_allTimeModel }) {
        if (m)
            m->setRecordset(nullptr);
    }
}

QString Form_Kojin::caption()
{
    return u"個人記録"_s;
}

void Form_Kojin::build()
{
    // The width is fixed; only the height follows the window.
    setFixedWidth(kWidth);
    buildMenu();

    // The player grid, the categories and the moves.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setGeometry(4, 22, 222, 232);
    DBG_Sensyu = grid(Frame1, u"DBG_Sensyu"_s);
    // The header plus four rows of 18 pixels, and 2 for the frame.
    DBG_Sensyu->setGeometry(4, 6, 214, 2 + 5 * kRowHeight);
    DBG_Sensyu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Watched for FocusOut in eventFilter, which tells the controller the grid was left.
    DBG_Sensyu->installEventFilter(this);
    // Five columns: ID and name, then three with no field that show blank in 12-pixel widths.
    m_playerModel = new models::RecordsetTableModel(
        { { u"選手ID"_s, u"ID"_s, u"General Number"_s }, { u"選手名"_s, u"選手名"_s, {} }, { {}, {}, {} },
          { {}, {}, {} }, { {}, {}, {} } },
        this);
    DBG_Sensyu->setModel(m_playerModel);
    const int sensyuWidths[] = { 34, 120, 12, 12, 12 };
    for (int c = 0; c < 5; ++c)
        DBG_Sensyu->setColumnWidth(c, sensyuWidths[c]);
    // Keyboard moves in the grid reach the controller here. selectPlayerRow sets m_selecting while
    // it moves the row itself, so that echo is ignored.
    connect(DBG_Sensyu->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid() || m_selecting)
                    return;
                m_ctl.playerRowChanged(current.row());
                refresh();
            });
    // A click on the row that is already current gives no currentRowChanged, so the row is
    // reported here too, before the click itself.
    connect(DBG_Sensyu, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            m_ctl.playerRowChanged(index.row());
        m_ctl.playerGridClicked();
        refresh();
    });

    auto *label4 = new QLabel(u"選択項目"_s, Frame1);
    label4->setObjectName(u"Label4"_s);
    label4->setGeometry(6, 98, 100, 14);
    for (int i = 0; i < 8; ++i) {
        Cmd_what[i] = new QPushButton(KojinController::categoryCaption(i), Frame1);
        Cmd_what[i]->setObjectName(indexed(u"Cmd_what"_s, i));
        // Two columns of four buttons: i=5 lands at x=4+108=112, y=112+2*19=150.
        Cmd_what[i]->setGeometry(4 + (i % 2) * 108, 112 + (i / 2) * 19, 106, 19);
        connect(Cmd_what[i], &QPushButton::clicked, this, [this, i] { chooseCategory(i); });
    }
    auto *first = new QLabel(u"First     Prev  Next      Last"_s, Frame1);
    first->setObjectName(indexed(u"Label5"_s, 0));
    auto *max = new QLabel(u"Max      Prev  Next      Min"_s, Frame1);
    max->setObjectName(indexed(u"Label5"_s, 1));
    QFont small = first->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (QLabel *l : { first, max }) {
        l->setFont(small);
        l->setAlignment(Qt::AlignCenter);
    }
    first->setGeometry(4, 188, 214, 11);
    max->setGeometry(4, 198, 214, 11);
    // The move number j (0..5) goes straight to the controller, in the order of the captions in
    // the two labels above the buttons.
    const QString moves[] = { u"|<"_s, u"《"_s, u"<"_s, u">"_s, u"》"_s, u">|"_s };
    for (int j = 0; j < 6; ++j) {
        cmd_mov[j] = new QPushButton(moves[j], Frame1);
        cmd_mov[j]->setObjectName(indexed(u"cmd_mov"_s, j));
        cmd_mov[j]->setGeometry(4 + j * 36, 209, 34, 20);
        connect(cmd_mov[j], &QPushButton::clicked, this, [this, j] {
            m_ctl.move(j);
            refresh();
        });
    }

    // The player and game of the current record, and its sentence.
    auto *label11 = new QLabel(u"選手"_s, this);
    label11->setObjectName(indexed(u"Label1"_s, 1));
    label11->setGeometry(kRightX, 26, 28, 20);
    // Placed past the fixed width, like Cmd_Tsusan: the ID is held in a control but not seen.
    Txt_Sensyu[0] = box(this, indexed(u"Txt_Sensyu"_s, 0), { kWidth + 10, 26, 30, 20 }, Qt::AlignRight);
    Txt_Sensyu[1] = box(this, indexed(u"Txt_Sensyu"_s, 1), { kRightX + 30, 26, 120, 20 }, Qt::AlignLeft);
    Txt_Siai0 = box(this, indexed(u"Txt_Siai"_s, 0), { kRightX + 156, 26, 84, 20 });
    auto *label10 = new QLabel(u"第　　　ｹﾞｰﾑ"_s, this);
    label10->setObjectName(indexed(u"Label1"_s, 0));
    label10->setGeometry(kRightX + 248, 26, 90, 20);
    // Sits over the gap in label10's text, so the game number reads between its words.
    Txt_Siai3 = box(this, indexed(u"Txt_Siai"_s, 3), { kRightX + 264, 26, 28, 20 });
    Lbl_What = new QLabel(this);
    Lbl_What->setObjectName(u"Lbl_What"_s);
    Lbl_What->setGeometry(kRightX, 48, kWidth - kRightX - 4, 34);
    Lbl_What->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The day's best of one player runs longer than the label's width.
    Lbl_What->setWordWrap(true);
    QFont what = Lbl_What->font();
    what.setBold(true);
    Lbl_What->setFont(what);

    // The buttons of the results and pages.
    Cmd_SRS = new QPushButton(u"シーズン成績"_s, this);
    Cmd_SRS->setObjectName(u"Cmd_SRS"_s);
    Cmd_SRS->setGeometry(kRightX, 84, 90, 22);
    connect(Cmd_SRS, &QPushButton::clicked, this, [this] {
        m_ctl.seasonResults();
        refresh();
    });
    // Same place as Cmd_SRS; refresh sets the visibility of each from its own controller flag.
    cmd_html = new QPushButton(u"HTML"_s, this);
    cmd_html->setObjectName(u"cmd_html"_s);
    cmd_html->setGeometry(kRightX, 84, 90, 22);
    connect(cmd_html, &QPushButton::clicked, this, [this] {
        // When the controller refuses, its message is shown and no page opens. Without a navigator
        // the button does nothing.
        if (const std::optional<QString> refusal = m_ctl.htmlRefusal()) {
            m_ctx.desktop.message(*refusal);
            return;
        }
        if (!m_ctx.navigator)
            return;
        // The page screen enables the result buttons again when it closes.
        const QPointer<Form_Kojin> self(this);
        // The callback holds a QPointer because it can run after this screen is deleted; then it
        // does nothing.
        m_ctx.navigator->openPersonalResultsHtml(m_ctl.playerId(), m_ctl.playerName(), [self] {
            if (!self)
                return;
            self->m_ctl.resultsPageClosed();
            self->refresh();
        });
    });
    cmd_html_score = new QPushButton(u"スコアをHTML"_s, this);
    cmd_html_score->setObjectName(u"cmd_html_score"_s);
    cmd_html_score->setGeometry(kRightX + 94, 84, 90, 22);
    connect(cmd_html_score, &QPushButton::clicked, this, &Form_Kojin::openCards);
    cmd_graph = new QPushButton(u"統計グラフ"_s, this);
    cmd_graph->setObjectName(u"cmd_graph"_s);
    cmd_graph->setGeometry(kRightX + 188, 84, 84, 22);
    connect(cmd_graph, &QPushButton::clicked, this, [this] {
        // Txt_Sensyu[1] holds playerName() as of the last refresh.
        if (m_ctx.navigator)
            m_ctx.navigator->openPersonalGraph(m_ctl.playerId(), Txt_Sensyu[1]->text());
    });
    Cmd_End = new QPushButton(u"戻　る (&C)"_s, this);
    Cmd_End->setObjectName(u"Cmd_End"_s);
    Cmd_End->setGeometry(kWidth - 92, 84, 88, 22);
    connect(Cmd_End, &QPushButton::clicked, this, &Form_Kojin::hideScreen);
    // Outside the visible area: reached by code only.
    Cmd_Tsusan = new QPushButton(u"通算成績"_s, this);
    Cmd_Tsusan->setObjectName(u"Cmd_Tsusan"_s);
    Cmd_Tsusan->setGeometry(kWidth + 10, 84, 80, 22);
    connect(Cmd_Tsusan, &QPushButton::clicked, this, [this] {
        m_ctl.allTimeResults();
        refresh();
    });

    auto *frame2 = new QGroupBox(u"スコア表示"_s, this);
    frame2->setObjectName(u"Frame2"_s);
    frame2->setGeometry(kRightX, 108, kWidth - kRightX - 4, 94);
    buildSheet(frame2);

    // The pin pictures under the frame numbers.
    auto *label3 = new QWidget(this);
    label3->setObjectName(u"Label3"_s);
    label3->setGeometry(0, kPinTop - 14, kWidth, 14);
    // Read once here; activated() reads the colours again for every picture.
    const paint::PinColours colours = paint::PinColours::of(m_ctx.settings);
    for (int k = 0; k < 12; ++k) {
        // 31-pixel steps with 6 extra after the fifth and again after the tenth picture: k=5 gives
        // 230+155+6=391, k=11 gives 230+341+12=583, ending at 613 inside the 620 width.
        const int x = kRightX + k * 31 + (k >= 5 ? 6 : 0) + (k >= 10 ? 6 : 0);
        Pct_flame[k] = new PinPicture(colours, this);
        Pct_flame[k]->setObjectName(indexed(u"Pct_flame"_s, k));
        Pct_flame[k]->setGeometry(x, kPinTop, kPinSize, kPinSize);
        // Only the ten frames get a number 1..10; pictures 10 and 11 stay unlabelled.
        if (k < 10) {
            auto *n = new QLabel(QString::number(k + 1), label3);
            n->setAlignment(Qt::AlignCenter);
            n->setFont(small);
            n->setGeometry(x, 0, kPinSize, 14);
        }
    }

    // The grids below.
    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setGeometry(4, kLowerTop, kWidth - 8, kAllTimeHeight + 6);
    Label2 = new QLabel(u"通算"_s, this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setGeometry(10, kLowerTop + 3 + kRowHeight, 32, kRowHeight);
    DBGrid2 = grid(this, u"DBGrid2"_s);
    DBGrid2->setGeometry(44, kLowerTop + 3, kWidth - 52, kAllTimeHeight);
    DBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid1 = grid(this, u"DBGrid1"_s);
    DBG_Score = grid(this, u"DBG_Score"_s);
    DBG_Score->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Empty models with captions only, until rowsReplaced brings real rows. All the lower grids
    // start hidden; refresh shows the ones the Shown flags ask for.
    m_listModel = replaceModel(DBG_Score, nullptr, listColumns(nullptr), nullptr);
    m_seasonModel = replaceModel(DBGrid1, nullptr, resultColumns(nullptr, u"ｼ-ｽﾞﾝ"_s), nullptr);
    m_allTimeModel = replaceModel(DBGrid2, nullptr, resultColumns(nullptr, u"ｼｰｽﾞﾝ"_s), nullptr);
    for (QWidget *w : std::initializer_list<QWidget *> { Shape2, Label2, DBGrid2, DBGrid1, DBG_Score })
        w->hide();
}

void Form_Kojin::buildSheet(QGroupBox *frame)
{
    // Two rows of five frames: the marks above, the running totals below;
    // frame 10 with three mark boxes; handicap and total at the right.
    constexpr int w = 22;
    constexpr int h = 18;
    for (int k = 0; k < 21; ++k) {
        // Two mark boxes per frame, with frame 10 taking k=18..20. The min caps k=20 at frame
        // index 9, so it stays in the second row.
        const int frameNo = std::min(k / 2, 9); // 0..9
        const int row = frameNo < 5 ? 0 : 1;
        // The second row starts at k=10, so k=20 gets col 10. The lower row holds eleven boxes and
        // the upper row ten.
        const int col = k - (row == 0 ? 0 : 10);
        Txt_MARK[k] = box(frame, indexed(u"Txt_MARK"_s, k), { 6 + col * w, 18 + row * 38, w, h });
    }
    for (int f = 1; f <= 10; ++f) {
        const int row = f <= 5 ? 0 : 1;
        const int col = (f - 1) % 5;
        // Each running total spans its frame's two mark boxes, and frame 10 spans three. E.g. f=7
        // gives row 1, col 1, x=6+44=50. Index 0 is the total and 11 the handicap, as in refresh.
        Txt_score[f] = box(frame, indexed(u"Txt_score"_s, f),
                           { 6 + col * 2 * w, 18 + h + row * 38, f == 10 ? 3 * w : 2 * w, h });
    }
    // 6+242+8=256: just right of the eleven-box lower row.
    const int right = 6 + 11 * w + 8;
    auto *hdcp = new QLabel(u"HDCP"_s, frame);
    hdcp->setAlignment(Qt::AlignCenter);
    hdcp->setGeometry(right, 56, 40, h);
    Txt_score[11] = box(frame, indexed(u"Txt_score"_s, 11), { right, 56 + h, 40, h });
    auto *total = new QLabel(u"合計"_s, frame);
    total->setAlignment(Qt::AlignCenter);
    total->setGeometry(right + 44, 56, 48, h);
    Txt_score[0] = box(frame, indexed(u"Txt_score"_s, 0), { right + 44, 56 + h, 48, h });
    QFont bold = Txt_score[0]->font();
    bold.setBold(true);
    Txt_score[0]->setFont(bold);

    cmd_sp = new QPushButton(u"一 覧"_s, frame);
    cmd_sp->setObjectName(u"cmd_sp"_s);
    cmd_sp->setGeometry(right, 16, 48, 22);
    connect(cmd_sp, &QPushButton::clicked, this, [this] {
        m_ctl.showList();
        refresh();
    });
    Chk_score = new QCheckBox(u"常に表示"_s, frame);
    Chk_score->setObjectName(u"Chk_score"_s);
    Chk_score->setGeometry(right + 52, 18, 84, 20);
    // clicked comes only from the user, not from setChecked; refresh also blocks the box's signals
    // while it copies the controller's value.
    connect(Chk_score, &QCheckBox::clicked, this, [this](bool ticked) {
        m_ctl.setAlwaysList(ticked);
        refresh();
    });
}

void Form_Kojin::buildMenu()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    bar->setGeometry(0, 0, kWidth, 22);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    QAction *off = file->addAction(u"閉じる(&X)"_s);
    off->setObjectName(u"menu_off"_s);
    connect(off, &QAction::triggered, this, &Form_Kojin::hideScreen);

    QMenu *select = bar->addMenu(u"選択項目(&S)"_s);
    select->setObjectName(u"menu_select"_s);
    for (int k = 0; k < 8; ++k) {
        // Menu entry k can lead to another category than button k: menuCategory maps the menu
        // order to the category number.
        menu_what[k] = select->addAction(KojinController::menuCaption(k));
        menu_what[k]->setObjectName(indexed(u"menu_what"_s, k));
        connect(menu_what[k], &QAction::triggered, this,
                [this, k] { chooseCategory(KojinController::menuCategory(k)); });
    }
    select->addSeparator();
    menu_sp = select->addAction(u"一覧"_s);
    menu_sp->setObjectName(u"menu_sp"_s);
    connect(menu_sp, &QAction::triggered, this, [this] {
        m_ctl.showList();
        refresh();
    });
    QAction *help = bar->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"menu_h"_s);
    connect(help, &QAction::triggered, this, [this] { shell::BrowserLaunch::openHelp(m_ctx, u"kojin"_s); });
}

void Form_Kojin::chooseCategory(int category)
{
    m_ctl.chooseCategory(category);
    refresh();
    // A message the choice left in the controller is shown after the controls are refreshed.
    if (!m_ctl.message().isEmpty())
        m_ctx.desktop.message(m_ctl.message());
}

void Form_Kojin::load()
{
    // Only in a frame: the height is read from the store in twips, and a value that is not a
    // number falls back to the minimum.
    if (QWidget *frame = parentWidget()) {
        bool ok = false;
        int height = m_ctx.store.get(kForm, u"kojin_height"_s, u"4250"_s).trimmed().toInt(&ok);
        if (!ok)
            height = KojinController::kMinHeightTwips;
        m_ctl.setHeightTwips(height);
        // The minimum applies to the frame, so the frame's extra height over this widget is taken
        // off the minimum in pixels, never going below 0.
        setMinimumHeight(std::max(0, platform::twipsToPixels(KojinController::kMinHeightTwips)
                                         - std::max(0, frame->height() - this->height())));
        // The maximised state is taken now, and the host reports later changes to
        // frameStateChanged.
        m_frameSizedByArea = frameSizedByArea(this);
        if (m_ctx.host)
            m_ctx.host->watchFrameState(this, [this] { frameStateChanged(); });
    }
    // A store error while loading leaves the player grid empty; the screen still opens.
    try {
        m_ctl.load();
        m_playerModel->setRecordset(m_ctl.players());
    } catch (const store::Error &) {
        m_playerModel->setRecordset(nullptr);
    }
    // From here on, applyHeight and resizeEvent work with the frame height.
    m_loaded = true;
    selectPlayerRow();
    refresh();
}

void Form_Kojin::showForPlayer(std::int64_t playerId, const QString &name)
{
    // The grid row then follows the position of the controller's player recordset.
    m_ctl.openForPlayer(playerId, name);
    selectPlayerRow();
    refresh();
}

void Form_Kojin::openCards()
{
    store::Recordset *games = m_ctl.games();
    if (!m_ctx.navigator || !games)
        return;
    // The caller name, and the games recordset's bookmark and count, are left in the shared view
    // globals for the cards screen. A store error leaves the earlier bookmark and count as they
    // were.
    m_ctx.views.card_caller = u"Form_Kojin no Hyoji Score"_s;
    try {
        m_ctx.views.card_bookmark = games->bookmark();
        m_ctx.views.card_count = games->recordCount();
    } catch (const store::Error &) {
    }
    const QPointer<Form_Kojin> self(this);
    // The cards screen asks for the list through this callback, possibly after this screen is
    // gone; then it gets an empty Personal list.
    m_ctx.navigator->openScoreCardsHtml([self](bool all) {
        if (!self)
            return config::CardList { config::CardCaller::Personal, {} };
        config::CardList list = kojinCards(self->m_ctl, all);
        // The caller is back on the game it showed; its controls show it again.
        if (all)
            self->refresh();
        return list;
    });
}

void Form_Kojin::refresh()
{
    // Every visibility and enabled state is taken from the controller's Shown; nothing here
    // decides them.
    const KojinController::Shown &s = m_ctl.shown();
    DBG_Sensyu->setVisible(s.playerGrid);
    for (int i = 0; i < 8; ++i) {
        Cmd_what[i]->setEnabled(s.categoriesEnabled);
        menu_what[i]->setEnabled(s.menuEnabled);
    }
    menu_sp->setEnabled(s.menuEnabled);
    for (QPushButton *b : cmd_mov)
        b->setEnabled(s.movesEnabled);
    cmd_sp->setVisible(s.listButton);
    cmd_sp->setEnabled(s.listButtonEnabled);
    {
        const QSignalBlocker block(Chk_score);
        Chk_score->setChecked(m_ctl.alwaysList());
    }
    Chk_score->setVisible(s.alwaysListBox);
    Cmd_SRS->setVisible(s.srs);
    Cmd_SRS->setEnabled(s.srsEnabled);
    cmd_html->setVisible(s.html);
    cmd_html_score->setVisible(s.htmlScore);
    Cmd_Tsusan->setEnabled(s.tsusanEnabled);
    DBG_Score->setVisible(s.listGrid);
    DBGrid1->setVisible(s.seasonGrid);
    for (QWidget *w : std::initializer_list<QWidget *> { DBGrid2, Label2, Shape2 })
        w->setVisible(s.allTimeGrid);

    setText(Txt_Sensyu[0], QString::number(m_ctl.playerId()));
    setText(Txt_Sensyu[1], m_ctl.playerName());
    const KojinGameView &g = m_ctl.game();
    setText(Txt_Siai0, g.date);
    setText(Txt_Siai3, g.game);
    Lbl_What->setText(m_ctl.sentence());
    // 21 marks, 12 scores (0 the total, 1..10 the frames, 11 the handicap) and 12 pin diagrams,
    // matching the controls made in buildSheet and build.
    for (int k = 0; k < 21; ++k)
        setText(Txt_MARK[k], g.marks[k]);
    for (int k = 0; k < 12; ++k)
        setText(Txt_score[k], g.scores[k]);
    for (int k = 0; k < 12; ++k)
        Pct_flame[k]->setDiagram(g.pins[k]);
    // The list selection and the height come last, after the grids' visibility is set.
    selectListRow();
    applyHeight();
}

void Form_Kojin::selectListRow()
{
    // position() counts from 1; 0 or less means no game, and nothing is selected.
    const int row = m_ctl.position() - 1;
    if (row < 0 || !m_listModel)
        return;
    if (row >= m_listModel->rowCount() && m_listModel->canFetchMore()) {
        // One fetch up to the row (">|" on a list of every game), not one
        // batch after another.
        const int batch = m_listModel->batchSize();
        // E.g. row 950 with 200 rows loaded and a batch of 100: the batch becomes 851 for the
        // single fetch, then goes back to 100.
        m_listModel->setBatchSize(row + 1 - m_listModel->rowCount() + batch);
        m_listModel->fetchMore();
        m_listModel->setBatchSize(batch);
    }
    const QModelIndex index = m_listModel->index(row, 0);
    // When the fetch fell short (invalid index), or the row is already current, there is nothing
    // to do.
    if (!index.isValid() || DBG_Score->currentIndex().row() == row)
        return;
    // The view hears of the change (it repaints and scrolls); the screen
    // does not take it for a click in the list.
    m_selecting = true;
    DBG_Score->setCurrentIndex(index);
    DBG_Score->scrollTo(index);
    m_selecting = false;
}

void Form_Kojin::selectPlayerRow()
{
    if (!m_ctl.players())
        return;
    // The grid follows the absolute position of the player recordset, and a negative value means
    // no current record. Rows are fetched batch by batch until the row exists, and column 1
    // becomes current.
    const int row = m_ctl.players()->absolutePosition();
    if (row < 0)
        return;
    while (row >= m_playerModel->rowCount() && m_playerModel->canFetchMore())
        m_playerModel->fetchMore();
    m_selecting = true;
    DBG_Sensyu->setCurrentIndex(m_playerModel->index(row, 1));
    DBG_Sensyu->scrollTo(m_playerModel->index(row, 1));
    m_selecting = false;
}

void Form_Kojin::rowsReplaced(KojinController::Rows which)
{
    switch (which) {
    case KojinController::Rows::Players:
        try {
            // The player model is kept and only its recordset changes, so the selection connection
            // made in build() stays.
            m_playerModel->setRecordset(m_ctl.players());
        } catch (const store::Error &) {
            m_playerModel->setRecordset(nullptr);
        }
        widenColumn(*DBG_Sensyu, 1, registeredNames(m_ctx.db));
        return;
    case KojinController::Rows::Games: {
        store::Recordset *rs = m_ctl.games();
        // A new model with columns from the fields rs carries. The old selection model and its
        // connection are deleted in replaceModel, which is why the connection below is made again
        // each time.
        m_listModel = replaceModel(DBG_Score, m_listModel, listColumns(rs), rs);
        const int widths[] = { 72, 30, 30, 26, 78, 30, 40, 34, 34 };
        for (int c = 0; c < m_listModel->columnCount(); ++c)
            DBG_Score->setColumnWidth(c, c < 9 ? widths[c] : c < 30 ? 20 : 70);
        // No name or date cut: the columns of the name and of both dates
        // widen to the league's longest name and the date format.
        widenColumn(*DBG_Score, 0, registeredNames(m_ctx.db));
        const QStringList date { widestShortDate(*DBG_Score) };
        widenColumn(*DBG_Score, 4, date);
        widenColumn(*DBG_Score, 30, date);
        const QStringList marks = widestMarks(*DBG_Score);
        for (int c = 9; c < std::min(30, m_listModel->columnCount()); ++c)
            widenColumn(*DBG_Score, c, marks);
        connect(DBG_Score->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) {
                    if (!current.isValid() || m_selecting)
                        return;
                    m_ctl.moveTo(current.row());
                    refresh();
                });
        break;
    }
    case KojinController::Rows::Seasons: {
        m_seasonModel = replaceModel(DBGrid1, m_seasonModel, resultColumns(m_ctl.seasonRows(), u"ｼ-ｽﾞﾝ"_s),
                                     m_ctl.seasonRows());
        break;
    }
    case KojinController::Rows::AllTime:
        m_allTimeModel = replaceModel(DBGrid2, m_allTimeModel, resultColumns(m_ctl.allTimeRows(), u"ｼｰｽﾞﾝ"_s),
                                      m_ctl.allTimeRows());
        break;
    }
    // Reached by every case but Players, which returned. Both result grids get their widths again,
    // including the one that was not replaced.
    const int widths[] = { 40, 46, 48, 36, 52, 56, 50, 36, 46, 44, 50, 56 };
    for (QTableView *v : { DBGrid1, DBGrid2 }) {
        for (int c = 0; c < 12; ++c)
            v->setColumnWidth(c, widths[c]);
        // The rates show whole up to "100.00%" (it was cut to "100,…").
        const QStringList rate { widestNumber(*v, 3) + u'.' + widestNumber(*v, 2) + u'%' };
        widenColumn(*v, 4, rate);
        widenColumn(*v, 11, rate);
    }
}

void Form_Kojin::applyHeight()
{
    QWidget *frame = parentWidget();
    // Nothing before load() or outside a frame.
    if (!frame || !m_loaded)
        return;
    // Maximised, the window fills the area and the grids take its height;
    // the height the clicks set waits for the window to be restored.
    if (frameSizedByArea(this)) {
        fitGrids();
        return;
    }
    // The controller's height is the frame's height; m_applyingHeight keeps resizeEvent from
    // taking this resize for the user's and storing it back.
    const int wanted = platform::twipsToPixels(m_ctl.heightTwips());
    if (frame->height() != wanted) {
        m_applyingHeight = true;
        frame->resize(frame->width(), wanted);
        m_applyingHeight = false;
    }
    fitGrids();
}

void Form_Kojin::fitGrids()
{
    // Each grid shows whole rows from its top down to the bottom.
    const auto fit = [this](QTableView *view, int top) {
        const int frameWidth = 2 * view->frameWidth();
        const int scroll = view->horizontalScrollBar() && view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
            ? view->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
            : 0;
        // E.g. height 500, top 252, view frame 2, no scroll bar: space = 500-252-4-2-0-18 = 224,
        // rows = 12, geometry height = 2+18*13 = 236. At least one data row stays even in a short
        // window.
        const int space = std::max(0, height() - top - 4 - frameWidth - scroll - kRowHeight);
        const int rows = std::max(1, space / kRowHeight);
        view->setGeometry(4, top, kWidth - 8, frameWidth + scroll + kRowHeight * (rows + 1));
    };
    fit(DBG_Score, kLowerTop);
    // The season grid starts 50 pixels lower, below the 40-pixel all-time grid and its box.
    fit(DBGrid1, kLowerTop + kAllTimeHeight + 10);
}

void Form_Kojin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the user's resizing of a normal window is its new height, not the
    // area's maximising nor the restore that follows it.
    if (QWidget *frame = parentWidget();
        frame && m_loaded && !m_applyingHeight && !m_frameSizedByArea && !frameSizedByArea(this))
        m_ctl.setHeightTwips(platform::pixelsToTwips(frame->height()));
    // The grids are fitted on every resize, including while maximised.
    fitGrids();
}

void Form_Kojin::frameStateChanged()
{
    // This is updated only here and in load(), so while the restore's own resizes arrive it still
    // reads as sized by the area, and resizeEvent does not store them.
    m_frameSizedByArea = frameSizedByArea(this);
    // Restored: the window takes the height the clicks set meanwhile.
    applyHeight();
}

bool Form_Kojin::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the player grid is reported to the controller; the event still goes on to the base
    // handling.
    if (watched == DBG_Sensyu && event->type() == QEvent::FocusOut)
        m_ctl.playerGridLeft();
    return QWidget::eventFilter(watched, event);
}

void Form_Kojin::activated()
{
    // The wait banner shown while the screen opened is hidden now.
    if (m_ctx.host)
        m_ctx.host->waitBanner().hideNow();
    m_ctl.activate();
    // The pin colours may have been changed in the settings meanwhile.
    const paint::PinColours colours = paint::PinColours::of(m_ctx.settings);
    for (PinPicture *p : Pct_flame)
        p->setColours(colours);
    refresh();
    // The banner may lie over this screen until the opener hides it after
    // this returns: paint the whole screen again once that has happened.
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

void Form_Kojin::deactivated()
{
    // refresh shows the controls as the controller set them on deactivation, and the current
    // player row is scrolled back into view.
    m_ctl.deactivate();
    refresh();
    DBG_Sensyu->scrollTo(DBG_Sensyu->currentIndex());
    // The height of the normal window, also while it is maximised.
    if (parentWidget())
        m_ctx.store.set(kForm, u"kojin_height"_s, QString::number(m_ctl.heightTwips()));
}

void Form_Kojin::hideScreen()
{
    if (m_ctx.host)
        m_ctx.host->hide(this);
}

void Form_Kojin::closeEvent(QCloseEvent *event)
{
    // When the host says the close box hides this screen, the close is refused and the screen is
    // only hidden.
    if (m_ctx.host && m_ctx.host->closeBoxHides(this)) {
        event->ignore();
        hideScreen();
        return;
    }
    QWidget::closeEvent(event);
}

Form_Kojin *openKojin(shell::AppContext &ctx)
{
    // The factory is called when the host needs a new screen; the name pair and Sizable frame go
    // to the host with it.
    return shell::openKeptScreen<Form_Kojin>(*ctx.host, { u"Form_Kojin"_s, u"kojin"_s, shell::Frame::Sizable },
                                        [&ctx] { return new Form_Kojin(ctx); });
}

} // namespace views
