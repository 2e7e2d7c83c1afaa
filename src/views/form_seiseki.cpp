/*
 * Builds and drives the season statistics screen: fixed-width controls that choose all games, one
 * season or a range of matches, a read-only grid of per-player figures below them, and a menu bar.
 * Most user actions go to the SeisekiController and are followed by refresh, which copies the
 * controller's state back into the controls with their signals blocked, so the copying does not
 * start the handlers again. The controller reports new rows through the rowsReplaced callback,
 * which hands them to the table model. load must run once the screen sits in its host frame,
 * because it sizes that frame. Hiding instead of closing keeps the state for the next open.
 */
#include "views/form_seiseki.h"

#include "config/settings_store.h"
#include "config/view_globals.h"
#include "models/recordset_table_model.h"
#include "paint/document_painter.h"
#include "platform/desktop.h"
#include "platform/window_placement.h"
#include "shell/app_context.h"
#include "shell/browser_launch.h"
#include "shell/control_name.h"
#include "shell/navigator.h"
#include "shell/navigator.h"
#include "shell/screen_host.h"
#include "stats/chart_data.h"
#include "stats/print_document.h"
#include "store/error.h"
#include "views/frame_state.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace views {

namespace {

constexpr int kWidth = 620;    // the screen inside its frame, 9420 twips with the frame
constexpr int kGridTop = 100;  // the grid below the range controls
constexpr int kRowHeight = 18; // one grid row, 269.8583 twips
// Settings section under which load reads, and deactivated writes, sei_height.
const QString kForm = u"form"_s;

using shell::indexed;

// Assigns only when the text differs, because setText moves the cursor to the end and clears undo,
// which would disturb a box the user is typing in when refresh writes back the controller's text.
void setText(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

// Signals are blocked so that refresh setting a value does not come back through valueChanged into
// the controller and start another refresh. The bounds are put in order first, so a range given as
// min 12, max 3 still spans 3..12.
void setRange(QScrollBar *bar, const ScrollRange &range)
{
    const QSignalBlocker block(bar);
    bar->setRange(std::min(range.min, range.max), std::max(range.min, range.max));
    bar->setValue(range.value);
}

} // namespace

Form_Seiseki::Form_Seiseki(shell::AppContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ctl(ctx.db, ctx.store, ctx.settings, ctx.views)
{
    setObjectName(u"Form_Seiseki"_s);
    setWindowTitle(caption());
    setAutoFillBackground(true);
    build();
    // Registered after build, so the callback always finds the grid model. The refresh after it
    // shows the controller's initial state before load runs.
    m_ctl.setRowsReplaced([this] { rowsReplaced(); });
    refresh();
}

Form_Seiseki::~Form_Seiseki()
{
    // m_ctl is destroyed right after this body, but the model, a child widget, lives on until the
    // QWidget base destructor. It therefore drops the rows it got from the controller here, and
    // the callback is cleared so nothing calls back into a half-destroyed screen.
    m_ctl.setRowsReplaced({});
    m_model->setRecordset(nullptr);
}

QString Form_Seiseki::caption()
{
    return u"　統計成績 "_s;
}

void Form_Seiseki::build()
{
    // Only the width is fixed; the height follows the frame, and fitGrid sizes the grid to it.
    setFixedWidth(kWidth);
    buildMenu();

    auto *frame = new QGroupBox(u"範囲の選択"_s, this);
    frame->setObjectName(u"Frame1"_s);
    frame->setGeometry(6, 24, 250, 44);
    const QString options[] = { u"通算"_s, u"シーズン別"_s, u"試合指定"_s };
    const int optionX[] = { 8, 66, 164 };
    // Option i is passed to the controller as option number 0..2, in the order of the labels.
    for (int i = 0; i < 3; ++i) {
        Opt_when[i] = new QRadioButton(options[i], frame);
        Opt_when[i]->setObjectName(indexed(u"Opt_when"_s, i));
        Opt_when[i]->setGeometry(optionX[i], 18, i == 0 ? 56 : i == 1 ? 96 : 82, 20);
        connect(Opt_when[i], &QRadioButton::clicked, this, [this, i] {
            m_ctl.clickOption(i);
            refresh();
        });
    }

    Label1 = new QLabel(u"シーズン選択"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(262, 30, 84, 20);
    Txt_SRS = new QLineEdit(this);
    Txt_SRS->setObjectName(indexed(u"Txt_SRS"_s, 0));
    Txt_SRS->setGeometry(346, 28, 48, 22);
    Txt_SRS->setAlignment(Qt::AlignRight);
    // textEdited fires only for typing, not for refresh's setText. The text therefore goes to the
    // controller without a refresh that would rewrite the box mid-edit.
    connect(Txt_SRS, &QLineEdit::textEdited, this, [this](const QString &t) { m_ctl.setSeasonText(t); });
    Vsc_season = new QScrollBar(Qt::Horizontal, this);
    Vsc_season->setObjectName(u"Vsc_season"_s);
    Vsc_season->setGeometry(346, 52, 120, 16);
    Vsc_season->setPageStep(5);
    connect(Vsc_season, &QScrollBar::valueChanged, this, [this](int v) {
        // Moving the bar sets the season, and refresh then writes the matching text into Txt_SRS.
        m_ctl.setSeason(v);
        refresh();
    });
    cmd_graph = new QPushButton(u"優Ｐ-グラフ"_s, this);
    cmd_graph->setObjectName(u"cmd_graph"_s);
    cmd_graph->setGeometry(476, 28, 100, 26);
    connect(cmd_graph, &QPushButton::clicked, this, [this] {
        // The point-race screen gets the season as the number parsed from the box, whatever was
        // last typed there.
        if (m_ctx.navigator)
            m_ctx.navigator->openPointRace(SeisekiController::numberOf(Txt_SRS->text()));
    });

    // Placed where Label1 is; refresh shows the season group and the match group by two separate
    // flags.
    Label3 = new QLabel(u"試合選択　　　 　　　　 ～"_s, this);
    Label3->setObjectName(u"Label3"_s);
    Label3->setGeometry(262, 30, 200, 20);
    // i = 0 is the first match of the range and i = 1 the last, as htmlRange reads them; each is a
    // text box above its scroll bar.
    for (int i = 0; i < 2; ++i) {
        txt_siai[i] = new QLineEdit(this);
        txt_siai[i]->setObjectName(indexed(u"txt_siai"_s, i));
        txt_siai[i]->setGeometry(i == 0 ? 322 : 430, 28, 60, 22);
        txt_siai[i]->setAlignment(Qt::AlignRight);
        connect(txt_siai[i], &QLineEdit::textEdited, this,
                [this, i](const QString &t) { m_ctl.setMatchText(i, t); });
        HSc_siai[i] = new QScrollBar(Qt::Horizontal, this);
        HSc_siai[i]->setObjectName(indexed(u"HSc_siai"_s, i));
        HSc_siai[i]->setGeometry(i == 0 ? 322 : 430, 52, 60, 16);
        HSc_siai[i]->setPageStep(10);
        connect(HSc_siai[i], &QScrollBar::valueChanged, this, [this, i](int v) {
            m_ctl.setMatch(i, v);
            refresh();
        });
    }
    Lbl_info = new QLabel(this);
    Lbl_info->setObjectName(u"Lbl_info"_s);
    Lbl_info->setGeometry(496, 24, 118, 44);
    Lbl_info->setWordWrap(true);

    Cmd_SRS_OK = new QPushButton(u"選択ＯＫ (&Go)"_s, this);
    Cmd_SRS_OK->setObjectName(u"Cmd_SRS_OK"_s);
    Cmd_SRS_OK->setGeometry(6, 70, 104, 26);
    connect(Cmd_SRS_OK, &QPushButton::clicked, this, [this] {
        // Go runs the controller's query for the chosen range. The new rows arrive through the
        // rowsReplaced callback, and refresh updates the grid's visibility and the HTML button.
        m_ctl.run();
        refresh();
    });
    Chk_srs = new QCheckBox(u"常に表示"_s, this);
    Chk_srs->setObjectName(u"Chk_srs"_s);
    Chk_srs->setGeometry(116, 74, 84, 20);
    connect(Chk_srs, &QCheckBox::clicked, this, [this](bool ticked) {
        m_ctl.setAlwaysShow(ticked);
        refresh();
    });
    Chk_chart = new QCheckBox(u"レーダーチャートを表示する"_s, this);
    Chk_chart->setObjectName(u"Chk_chart"_s);
    Chk_chart->setChecked(true);
    // Unticking closes the chart. Ticking shows the chart of the grid's current row, or of row 0
    // when no row is current.
    connect(Chk_chart, &QCheckBox::clicked, this, [this](bool ticked) {
        if (!m_ctx.navigator)
            return;
        if (!ticked) {
            m_ctx.navigator->closeChart();
            return;
        }
        const QModelIndex current = DBGrid1->currentIndex();
        showChart(current.isValid() ? current.row() : 0);
    });
    Cmd_html2 = new QPushButton(u"HTML"_s, this);
    Cmd_html2->setObjectName(u"Cmd_html2"_s);
    Cmd_html2->setEnabled(false); // until a range has been shown
    connect(Cmd_html2, &QPushButton::clicked, this, &Form_Seiseki::openHtml);
    Cmd_OP = new QPushButton(u"印　刷"_s, this);
    Cmd_OP->setObjectName(indexed(u"Cmd_OP"_s, 0));
    connect(Cmd_OP, &QPushButton::clicked, this, &Form_Seiseki::print);
    Cmd_END = new QPushButton(u"戻　る (&C)"_s, this);
    Cmd_END->setObjectName(u"Cmd_END"_s);
    connect(Cmd_END, &QPushButton::clicked, this, &Form_Seiseki::hideScreen);

    // Twelve columns, matching the twelve widths set below.
    m_model = new models::RecordsetTableModel(
        { { u"選手名"_s, u"選手名"_s, {} },
          { u"ゲーム"_s, u"ｹﾞｰﾑ数"_s, {} },
          { u"優Ｐ計"_s, u"優Ｐ計"_s, {} },
          { u"上位"_s, u"上位"_s, u"General Number"_s },
          { u"上位率"_s, u"上位率"_s, u"Percent"_s },
          { u"合計点"_s, u"合計点"_s, {} },
          { u"平均点"_s, u"平均点"_s, u"Fixed"_s },
          { u"ST"_s, u"ST"_s, {} },
          { u"ST平均"_s, u"ST平均"_s, u"Fixed"_s },
          { u"スペア"_s, u"スペア"_s, {} },
          { u"ｽﾍﾟｱﾐｽ"_s, u"ｽﾍﾟｱﾐｽ"_s, {} },
          { u"スペア率"_s, u"スペア率"_s, u"Percent"_s } },
        this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(m_model);
    // Read-only, with one whole row selected at a time, so a click names the player row that
    // showChart draws.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    DBGrid1->horizontalHeader()->setFixedHeight(kRowHeight);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->setStyleSheet(u"QTableView { background: white; }"_s);
    const int widths[] = { 78, 44, 44, 40, 56, 50, 50, 36, 46, 44, 48, 56 };
    for (int c = 0; c < 12; ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    // Stays hidden until refresh finds the controller's gridShown set.
    DBGrid1->hide();
    // A click draws the chart only while Chk_chart is ticked.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (Chk_chart->isChecked())
            showChart(index.row());
    });

    // The row of buttons under the range controls.
    Chk_chart->setGeometry(204, 74, 196, 20);
    Cmd_html2->setGeometry(402, 70, 52, 26);
    Cmd_OP->setGeometry(458, 70, 70, 26);
    Cmd_END->setGeometry(532, 70, 82, 26);
}

void Form_Seiseki::buildMenu()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    // The bar spans the full width at the top; the controls below start at y 24.
    bar->setGeometry(0, 0, kWidth, 22);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    const QString html[] = { u"シーズン成績をHTMLで出力(&S)"_s, u"　通 算　成績をHTMLで出力(&A)"_s };
    for (int i = 0; i < 2; ++i) {
        menu_html[i] = file->addAction(html[i]);
        menu_html[i]->setObjectName(indexed(u"menu_html"_s, i));
        // Each item first sets the controller's HTML mode to 0 or 1, by item, and then opens the
        // results page in the same way as Cmd_html2.
        connect(menu_html[i], &QAction::triggered, this, [this, i] {
            m_ctl.setModeForHtml(i);
            openHtml();
        });
    }
    file->addSeparator();
    QAction *off = file->addAction(u"戻る(&X)"_s);
    off->setObjectName(u"menu_off"_s);
    connect(off, &QAction::triggered, this, &Form_Seiseki::hideScreen);
    QAction *tusan = bar->addAction(u"通算成績(&T)"_s);
    tusan->setObjectName(u"menu_tusan"_s);
    connect(tusan, &QAction::triggered, this, [this] {
        m_ctl.showAllTime();
        refresh();
    });
    QAction *help = bar->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"menu_h"_s);
    // Opens the help under the topic key season.
    connect(help, &QAction::triggered, this, [this] { shell::BrowserLaunch::openHelp(m_ctx, u"season"_s); });
}

void Form_Seiseki::load()
{
    // Without a host frame, the height steps are skipped and only the data is loaded.
    if (QWidget *frame = parentWidget()) {
        // The whole window is at least 1450 twips high.
        const int caption = std::max(0, frame->height() - height());
        // The frame's extra height is taken off the minimum, so the whole window, not this widget,
        // reaches kMinHeightTwips. For example, a 30-pixel gap between frame and widget lowers the
        // widget's minimum by 30 pixels.
        setMinimumHeight(std::max(0, platform::twipsToPixels(SeisekiController::kMinHeightTwips) - caption));
        bool ok = false;
        // A missing or non-numeric sei_height falls back to 6650 twips. A stored height below the
        // minimum is raised to it when the frame is resized.
        int height = m_ctx.store.get(kForm, u"sei_height"_s, u"6650"_s).trimmed().toInt(&ok);
        if (!ok)
            height = 6650;
        frame->resize(frame->width(), std::max(platform::twipsToPixels(height),
                                               platform::twipsToPixels(SeisekiController::kMinHeightTwips)));
    }
    // A failed load is reported, but the screen still goes on: it is marked loaded, refreshed, and
    // its grid is fitted.
    if (!m_ctl.load())
        m_ctx.desktop.message(SeisekiController::loadFailureText());
    m_loaded = true;
    refresh();
    // Runs after the frame resize above, so the grid is fitted to the final height.
    fitGrid();
}

void Form_Seiseki::refresh()
{
    for (int i = 0; i < 3; ++i) {
        // Blocked so that setting the check from the controller raises no signals from the
        // buttons.
        const QSignalBlocker block(Opt_when[i]);
        Opt_when[i]->setChecked(m_ctl.selectedOption() == i);
    }
    {
        const QSignalBlocker block(Chk_srs);
        Chk_srs->setChecked(m_ctl.alwaysShow());
    }
    Cmd_SRS_OK->setEnabled(m_ctl.goEnabled());

    setRange(Vsc_season, m_ctl.season());
    setText(Txt_SRS, m_ctl.seasonText());
    for (int i = 0; i < 2; ++i) {
        setRange(HSc_siai[i], m_ctl.match(i));
        setText(txt_siai[i], m_ctl.matchText(i));
    }
    Lbl_info->setText(m_ctl.info());

    // Season and match controls are shown by separate flags. Label1 and Label3 share one spot, and
    // Lbl_info overlaps cmd_graph.
    const bool season = m_ctl.seasonChoiceShown();
    const bool match = m_ctl.matchChoiceShown();
    for (QWidget *w : { static_cast<QWidget *>(Label1), static_cast<QWidget *>(Txt_SRS),
                        static_cast<QWidget *>(Vsc_season), static_cast<QWidget *>(cmd_graph) })
        w->setVisible(season);
    for (QWidget *w : { static_cast<QWidget *>(Label3), static_cast<QWidget *>(txt_siai[0]),
                        static_cast<QWidget *>(txt_siai[1]), static_cast<QWidget *>(HSc_siai[0]),
                        static_cast<QWidget *>(HSc_siai[1]), static_cast<QWidget *>(Lbl_info) })
        w->setVisible(match);
    DBGrid1->setVisible(m_ctl.gridShown());
    // The HTML button is enabled only once the controller reports its range ready.
    Cmd_html2->setEnabled(m_ctl.htmlReady());
    // An open season results page screen follows the range shown here.
    if (m_ctx.navigator)
        m_ctx.navigator->seasonRangeChanged();
}

shell::SeasonRange Form_Seiseki::htmlRange() const
{
    shell::SeasonRange r;
    // The mode comes from the shared view globals, not from the controller.
    r.mode = m_ctx.views.Seiseki_mode;
    // The numbers are parsed from the controller's texts with numberOf, the same function
    // cmd_graph uses on the box.
    r.season = SeisekiController::numberOf(m_ctl.seasonText());
    r.firstMatch = SeisekiController::numberOf(m_ctl.matchText(0));
    r.lastMatch = SeisekiController::numberOf(m_ctl.matchText(1));
    r.description = Lbl_info->text();
    return r;
}

void Form_Seiseki::openHtml()
{
    if (!m_ctx.navigator)
        return;
    const QPointer<Form_Seiseki> self(this);
    // The range is read from this screen for as long as it exists; after
    // that, the range of the moment it closed.
    auto last = std::make_shared<shell::SeasonRange>(htmlRange());
    // The results screen may call this after the form is destroyed. The QPointer is then null, and
    // the shared copy, rewritten on every call while the form lived, is returned as it last was.
    m_ctx.navigator->openSeasonResultsHtml([self, last] {
        if (self)
            *last = self->htmlRange();
        return *last;
    });
}

void Form_Seiseki::rowsReplaced()
{
    try {
        // rows() can throw store::Error; the grid is then left empty.
        m_model->setRecordset(m_ctl.rows());
    } catch (const store::Error &) {
        m_model->setRecordset(nullptr);
    }
}

void Form_Seiseki::fitGrid()
{
    // The grid shows a whole number of rows: the rule counts the rows that
    // fit below the grid's top (its 1500 twips stand for what lies above).
    const int belowTop = height() - kGridTop - 2 * DBGrid1->frameWidth();
    const int ruleHeight = platform::pixelsToTwips(belowTop) + 1500;
    int rows = 2;
    // When gridRows gives no count, the grid keeps as many whole rows as its present height holds,
    // at least one.
    if (const std::optional<int> n = SeisekiController::gridRows(ruleHeight))
        rows = *n;
    else
        rows = std::max(1, DBGrid1->height() / kRowHeight);
    // The rows' height is capped by the space below the top. For example, 20 rows need 360 pixels,
    // but with belowTop at 298 the grid gets 298 plus its frame edges, so it never reaches past
    // the widget's bottom.
    const int gridHeight = std::min(rows * kRowHeight, std::max(0, belowTop)) + 2 * DBGrid1->frameWidth();
    DBGrid1->setGeometry(4, kGridTop, kWidth - 8, gridHeight);
}

void Form_Seiseki::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The height the window has when it is not maximised, kept while it is.
    if (QWidget *frame = parentWidget(); frame && !frameSizedByArea(this))
        m_normalFrameHeight = frame->height();
    // Every resize refits the grid to the new height.
    fitGrid();
}

void Form_Seiseki::activated()
{
    m_ctl.activate();
    refresh();
}

void Form_Seiseki::deactivated()
{
    // The controller is told first. The frame height is then saved in twips under sei_height for
    // load to restore. While the frame is sized by the area, the last normal height is saved
    // instead; a zero height, meaning none was recorded, is not written.
    m_ctl.deactivate();
    if (QWidget *frame = parentWidget()) {
        const int height = frameSizedByArea(this) ? m_normalFrameHeight : frame->height();
        if (height > 0)
            m_ctx.store.set(kForm, u"sei_height"_s, QString::number(platform::pixelsToTwips(height)));
    }
}

void Form_Seiseki::print()
{
    std::optional<stats::PrintDocument> doc;
    try {
        // If reading the figures fails, a message is shown and no preview opens.
        doc = m_ctl.printDocument();
    } catch (const store::Error &) {
        m_ctx.desktop.message(u"成績を読み込めないため印刷できません。"_s);
        return;
    }
    // The preview gets the document's name and a painter that draws the prepared document onto the
    // device it is given.
    m_ctx.desktop.printPreview(doc->name(),
                               [&doc](QPagedPaintDevice &device) { paint::paintDocument(device, *doc); });
}

void Form_Seiseki::showChart(int row)
{
    store::Recordset *rows = m_ctl.rows();
    // No chart is drawn without a navigator, without rows, or while the grid is hidden.
    if (!m_ctx.navigator || !rows || !m_ctl.gridShown())
        return;
    // Chart mode is 1 while the season choice shows, 2 while the match range shows, and otherwise
    // 0.
    const int mode = m_ctl.seasonChoiceShown() ? 1 : m_ctl.matchChoiceShown() ? 2 : 0;
    config::ChartRow chartRow;
    try {
        // Txt_SRS's text is passed as it stands, even when the season controls are hidden.
        chartRow = stats::chartRow(*rows, row, mode, Txt_SRS->text());
    } catch (const store::Error &) {
        return; // no such row: nothing is drawn
    }
    m_ctx.navigator->showChart(chartRow);
}

void Form_Seiseki::hideScreen()
{
    // The chart is hidden before the screen itself, so it does not stay on after Cmd_END, menu_off
    // or the close box.
    if (m_ctx.navigator)
        m_ctx.navigator->hideChart();
    if (m_ctx.host)
        m_ctx.host->hide(this);
}

void Form_Seiseki::closeEvent(QCloseEvent *event)
{
    // When the host wants the close box to hide this screen, the close is refused and the screen
    // is hidden like Cmd_END. Otherwise the normal close goes on.
    if (m_ctx.host && m_ctx.host->closeBoxHides(this)) {
        event->ignore();
        hideScreen();
        return;
    }
    QWidget::closeEvent(event);
}

Form_Seiseki *openSeiseki(shell::AppContext &ctx)
{
    // The kept screen is registered as Form_Seiseki, with settings key sei and a sizable frame.
    // The lambda builds a new screen when the host has none to show again.
    return shell::openKeptScreen<Form_Seiseki>(*ctx.host, { u"Form_Seiseki"_s, u"sei"_s, shell::Frame::Sizable },
                                        [&ctx] { return new Form_Seiseki(ctx); });
}

} // namespace views
