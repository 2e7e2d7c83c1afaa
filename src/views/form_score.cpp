/*
 * The score book screen: a Qt widget holding the player and match choices, a grid of stored games
 * and twelve pin pictures of the current game, with every decision left to the ScoreController
 * m_ctl. build creates the controls and connects each click to a controller call followed by
 * refresh, which copies the controller's state back into visibility, texts, checks and pins. load,
 * run once the screen sits in its frame, opens the player table, restores the pin flag and frame
 * size and loads the controller. The grid is bound only through the controller's list-replaced
 * callback, and the grid's current row feeds back through currentGameChanged. deactivated saves
 * the pin flag and size, and the output buttons hand the navigator callbacks that read the choice
 * only while this screen still exists.
 */
#include "views/form_score.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "models/editable_recordset_model.h"
#include "models/recordset_table_model.h"
#include "paint/document_painter.h"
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
#include "text/format.h"
#include "views/frame_state.h"
#include "views/grid_columns.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace views {

namespace {

// The settings section under which settingInt reads, and deactivated writes, this screen's keys
// score_pin, score_width and score_height.
const QString kForm = u"form"_s;
// Used for both grids' rows and headers, and by layoutGrid when it sizes the game grid to whole
// rows.
constexpr int kRowHeight = 18;   // one grid row
constexpr int kPinTop = 178;     // the pin pictures, below Chk_Prn and the frame numbers
constexpr int kPinSize = 36;     // 550 twips
// Four pixels below the pictures' bottom edge at 178 + 36 = 214.
constexpr int kGridTopPins = 218;  // the grid below the pins
constexpr int kGridTopNoPins = 164; // the grid over the pins' place
// layoutGrid puts the right column at the widget's width minus this, so it follows the right edge
// on every resize.
constexpr int kRightColumn = 155; // Cmd_OK(2) and the record buttons: 2330 twips from the right

using shell::indexed;

// The left edge of the pin pictures, in twips.
constexpr int kPinLeft[12] = { 120, 720, 1320, 1920, 2520, 3240, 3840, 4440, 5040, 5640, 6360, 6960 };

// The fallback is passed as the default text, so an absent key and an unparsable value both give
// it: " 9400 " gives 9400, "abc" gives the fallback.
int settingInt(const config::SettingsStore &store, const QString &key, int fallback)
{
    bool ok = false;
    const int v = store.get(kForm, key, QString::number(fallback)).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Label3: its text as given, each frame number drawn centred over its
// picture (the text's own blanks line up only in the font it was made for).
class FrameNumbers : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Only the first ten words are drawn, so the eleventh and twelfth pictures carry no number.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QStringList numbers = text().split(u' ', Qt::SkipEmptyParts);
        for (int k = 0; k < numbers.size() && k < 10; ++k) {
            // The picture's centre is converted to this label's coordinates by subtracting x();
            // with the label at x 0, as build places it, this is the picture's left edge plus 18.
            const int centre = platform::twipsToPixels(kPinLeft[k]) + kPinSize / 2 - x();
            // Each number is centred in a 24-pixel box, 12 pixels either side of the centre.
            p.drawText(QRect(centre - 12, 0, 24, height()), Qt::AlignCenter, numbers.at(k));
        }
    }
};

} // namespace

// Every pin starts Unrecorded, so the picture draws an empty rack until setDiagram gives it a
// game.
ScorePinPicture::ScorePinPicture(QWidget *parent) : QWidget(parent)
{
    m_diagram.fill(scoring::PinState::Unrecorded);
}

// Both are copied, so the picture keeps drawing the same game until the next call, and update()
// schedules the repaint.
void ScorePinPicture::setDiagram(const scoring::PinDiagram &diagram, const paint::PinColours &colours)
{
    m_diagram = diagram;
    m_colours = colours;
    update();
}

// n is used directly as an index into the diagram, and the colour comes from the palette set with
// the last setDiagram.
std::uint32_t ScorePinPicture::pinColour(int n) const
{
    return m_colours.colour(m_diagram.at(static_cast<std::size_t>(n)));
}

// The rack is painted one pixel inside the border so the border line stays visible around it.
void ScorePinPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), paint::colorOfBgr(0xE0E0E0));
    p.setPen(QColor(90, 90, 90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    paint::paintPinRack(p, QRectF(rect()).adjusted(1, 1, -1, -1), m_diagram, m_colours);
}

// The callbacks are set after build because they touch widgets and the host; the closing refresh
// shows the controller's initial state before load has run.
Form_Score::Form_Score(shell::AppContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ctl(ctx.db, ctx.settings, ctx.views, ctx.desktop)
{
    setObjectName(u"Form_Score"_s);
    setWindowTitle(caption());
    setAutoFillBackground(true);
    build();
    // The only place the game grid is rebound to a new list: whenever the controller replaces its
    // list, listReplaced binds it.
    m_ctl.setListReplaced([this] { listReplaced(); });
    // Shown and hidden around print preparation; with no host there is no banner and the call does
    // nothing.
    m_ctl.setPrintBanner([this](bool shown) {
        if (!m_ctx.host)
            return;
        if (shown)
            m_ctx.host->waitBanner().showNow();
        else
            m_ctx.host->waitBanner().hideNow();
    });
    // The deleted count is ignored; the main menu and navigator are told only that stored games
    // changed.
    m_ctl.setDeleted([this](int) {
        if (m_ctx.host)
            m_ctx.host->refreshMainMenu();
        if (m_ctx.navigator)
            m_ctx.navigator->storedGamesChanged();
    });
    refresh();
}

// The callback is cleared first so the controller cannot reach this half-destroyed widget. The
// models are children destroyed by the QObject base after the members m_players and m_ctl are
// gone, so they are detached here to hold no pointer into them.
Form_Score::~Form_Score()
{
    m_ctl.setListReplaced({});
    m_model->setRecordset(nullptr);
    m_playerModel->setRecordset(nullptr);
}

QString Form_Score::caption()
{
    return u"スコアブック"_s;
}

void Form_Score::build()
{
    buildMenu();

    // The player choice.
    auto *frame1 = new QGroupBox(u"対象となる選手"_s, this);
    frame1->setObjectName(u"Frame1"_s);
    frame1->setGeometry(4, 24, 184, 118);
    // Index 0 is all players, index 1 one player; refresh shows the player grid only when the
    // controller says so.
    const QString players[] = { u"全体"_s, u"個人"_s };
    for (int i = 0; i < 2; ++i) {
        Opt_score[i] = new QRadioButton(players[i], frame1);
        Opt_score[i]->setObjectName(indexed(u"Opt_score"_s, i));
        Opt_score[i]->setGeometry(8 + 70 * i, 16, 64, 20);
        connect(Opt_score[i], &QRadioButton::clicked, this, [this, i] {
            m_ctl.clickPlayerOption(i);
            // Choosing the individual option also takes the player highlighted in the grid, so the
            // choice never waits for a new click in the grid.
            if (i == 1)
                playerClicked();
            refresh();
        });
    }
    // Hidden; refresh keeps the chosen player's ID in it as text.
    Txt_Sensyu = new QLineEdit(frame1);
    Txt_Sensyu->setObjectName(u"Txt_Sensyu"_s);
    Txt_Sensyu->hide();

    m_playerModel = new models::EditableRecordsetModel(
        { { u"選手ID"_s, u"選手ID"_s, {}, false }, // the key: a stray key here would move his games
          { u"選手名"_s, u"選手名"_s, {}, true },
          { u"初参加"_s, u"初参加"_s, {}, true },
          { u"誕生日"_s, u"誕生日"_s, {}, true },
          { u"アドレス"_s, u"アドレス"_s, {}, true } },
        this);
    // A failed write to the player table is reported as a warning with the store's message.
    connect(m_playerModel, &models::RecordsetTableModel::storeError, this, [this](const QString &message) {
        m_ctx.desktop.message(u"選手の登録を書き換えられませんでした。\r\n"_s + message, platform::Buttons::Ok,
                              platform::Icon::Warning);
    });
    DBG_Sensyu = new QTableView(frame1);
    DBG_Sensyu->setObjectName(u"DBG_Sensyu"_s);
    DBG_Sensyu->setModel(m_playerModel);
    // 3 × 18 + 18 + 4 = 76 pixels: the header counts as a fourth row, and four pixels cover the
    // frame.
    DBG_Sensyu->setGeometry(6, 36, 172, 3 * kRowHeight + kRowHeight + 4); // header and three rows
    DBG_Sensyu->verticalHeader()->hide();
    DBG_Sensyu->verticalHeader()->setDefaultSectionSize(kRowHeight);
    DBG_Sensyu->horizontalHeader()->setFixedHeight(kRowHeight);
    // Three whole rows in the frame; the columns after the name are reached
    // with the arrow keys.
    DBG_Sensyu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBG_Sensyu->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Sensyu->setSelectionMode(QAbstractItemView::SingleSelection);
    // Edited by a double click or F2 only: a key typed while choosing a
    // player does not rename him.
    DBG_Sensyu->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    const int playerWidths[] = { 44, 100, 72, 72, 120 };
    for (int c = 0; c < 5; ++c)
        DBG_Sensyu->setColumnWidth(c, playerWidths[c]);
    DBG_Sensyu->hide();
    // Both a click and a current-row change lead to playerClicked, so clicking the row already
    // current and moving with the keys both choose the player.
    connect(DBG_Sensyu, &QTableView::clicked, this, [this] { playerClicked(); });
    connect(DBG_Sensyu->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { playerClicked(); });

    // The match choice.
    auto *frame2 = new QGroupBox(u"対象となる試合"_s, this);
    frame2->setObjectName(u"Frame2"_s);
    frame2->setGeometry(192, 24, 272, 118);
    const QString modes[] = { u"全　部"_s, u"ｼｰｽﾞﾝ指定 "_s, u"試合指定 "_s };
    const int modeX[] = { 8, 76, 172 };
    // Index 0 is all games, 1 a season, 2 one match; refresh shows the season fields only in mode
    // 1 and the match fields only in mode 2.
    for (int m = 0; m < 3; ++m) {
        Opt_Siai[m] = new QRadioButton(modes[m], frame2);
        Opt_Siai[m]->setObjectName(indexed(u"Opt_Siai"_s, m));
        Opt_Siai[m]->setGeometry(modeX[m], 16, m == 0 ? 66 : 94, 20);
        connect(Opt_Siai[m], &QRadioButton::clicked, this, [this, m] {
            m_ctl.clickMode(m);
            refresh();
        });
    }
    // The IDs show the lists' current records; they are moved by the buttons.
    for (int i = 0; i < 2; ++i) {
        Txt_Siai[i] = new QLineEdit(frame2);
        Txt_Siai[i]->setObjectName(indexed(u"Txt_Siai"_s, i));
        Txt_Siai[i]->setGeometry(8, 38, 44, 22);
        Txt_Siai[i]->setAlignment(Qt::AlignRight);
        Txt_Siai[i]->setReadOnly(true);
    }
    // Lbl_Siai[0] is the wide season name of mode 1; Lbl_Siai[1] to [3] are the match's date,
    // season and number on the same row in mode 2.
    const QRect labels[] = { { 58, 38, 206, 22 }, { 58, 38, 100, 22 }, { 160, 38, 40, 22 }, { 216, 38, 40, 22 } };
    for (int i = 0; i < 4; ++i) {
        Lbl_Siai[i] = new QLabel(frame2);
        Lbl_Siai[i]->setObjectName(indexed(u"Lbl_Siai"_s, i));
        Lbl_Siai[i]->setGeometry(labels[i]);
        if (i >= 2)
            Lbl_Siai[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Label1 = new QLabel(u"－"_s, frame2);
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(202, 38, 14, 22);
    const QString moves[] = { u"|<"_s, u"《"_s, u"<"_s, u">"_s, u"》"_s, u">|"_s };
    for (int j = 0; j < 6; ++j) {
        cmd_mov[j] = new QPushButton(moves[j], frame2);
        cmd_mov[j]->setObjectName(indexed(u"cmd_mov"_s, j));
        cmd_mov[j]->setGeometry(8 + 42 * j, 62, 40, 24);
        // The button's index j is passed to the controller as it stands, in the order of the
        // labels above.
        connect(cmd_mov[j], &QPushButton::clicked, this, [this, j] {
            m_ctl.move(j);
            refresh();
        });
    }
    Cmd_OK[0] = new QPushButton(u"表　　　示 (&Show)"_s, frame2);
    Cmd_OK[0]->setObjectName(indexed(u"Cmd_OK"_s, 0));
    Cmd_OK[0]->setGeometry(8, 88, 130, 26);
    connect(Cmd_OK[0], &QPushButton::clicked, this, &Form_Score::showList);
    chk_pin = new QCheckBox(u"ピン表示をする"_s, frame2);
    chk_pin->setObjectName(u"chk_pin"_s);
    chk_pin->setGeometry(146, 91, 120, 20);
    chk_pin->setChecked(true);
    // clicked rather than toggled, so the blocked setChecked in load does not relayout; refresh
    // shows or hides the pins and layoutGrid moves the grid's top.
    connect(chk_pin, &QCheckBox::clicked, this, [this] {
        refresh();
        layoutGrid();
    });
    Chk_Prn = new QCheckBox(u"スコアを印刷できるようにする（表示が遅くなります）"_s, this);
    Chk_Prn->setObjectName(u"Chk_Prn"_s);
    Chk_Prn->setGeometry(8, 144, 456, 18);
    // Passed on at once; showList passes the box's state again just before showing.
    connect(Chk_Prn, &QCheckBox::toggled, this, [this](bool ticked) { m_ctl.setPreparePrint(ticked); });
    Chk_edit = new QCheckBox(u"スコアを編集できるようにする"_s, this);
    Chk_edit->setObjectName(u"Chk_edit"_s);
    Chk_edit->hide();
    // Hidden; refresh and currentGameChanged keep the current game's ID in it.
    txt_id = new QLineEdit(this);
    txt_id->setObjectName(u"txt_id"_s);
    txt_id->hide();

    // The right column: close, the record buttons, the output buttons.
    Cmd_OK[2] = new QPushButton(u"戻　る (&Close)"_s, this);
    Cmd_OK[2]->setObjectName(indexed(u"Cmd_OK"_s, 2));
    connect(Cmd_OK[2], &QPushButton::clicked, this, &Form_Score::hideScreen);
    Frm_record = new QGroupBox(u" Record "_s, this);
    Frm_record->setObjectName(u"Frm_record"_s);
    Cmd_OK[1] = new QPushButton(u"削除"_s, Frm_record);
    Cmd_OK[1]->setObjectName(indexed(u"Cmd_OK"_s, 1));
    Cmd_OK[1]->setGeometry(6, 18, 44, 26);
    // After a deletion the list may be shorter, so the controller's current row is selected again
    // in the grid.
    connect(Cmd_OK[1], &QPushButton::clicked, this, [this] {
        m_ctl.deleteCurrent();
        refresh();
        selectCurrentRow();
    });
    Cmd_OK[3] = new QPushButton(u"全削除"_s, Frm_record);
    Cmd_OK[3]->setObjectName(indexed(u"Cmd_OK"_s, 3));
    Cmd_OK[3]->setGeometry(52, 18, 50, 26);
    connect(Cmd_OK[3], &QPushButton::clicked, this, [this] {
        m_ctl.deleteAll();
        refresh();
        selectCurrentRow();
    });
    Cmd_HTML_score = new QPushButton(u"HTML"_s, Frm_record);
    Cmd_HTML_score->setObjectName(u"Cmd_HTML_score"_s);
    Cmd_HTML_score->setGeometry(104, 18, 42, 26);
    connect(Cmd_HTML_score, &QPushButton::clicked, this, &Form_Score::openCards);
    const QString prn[] = { u"印刷"_s, u"Text"_s, u"HTML"_s };
    for (int i = 0; i < 3; ++i) {
        Cmd_Prn[i] = new QPushButton(prn[i], this);
        Cmd_Prn[i]->setObjectName(indexed(u"Cmd_Prn"_s, i));
    }
    connect(Cmd_Prn[0], &QPushButton::clicked, this, &Form_Score::print);
    connect(Cmd_Prn[1], &QPushButton::clicked, this, &Form_Score::openTextFile);
    connect(Cmd_Prn[2], &QPushButton::clicked, this, &Form_Score::openScoreSheet);

    // The pins of the current game.
    Label3 = new FrameNumbers(u"1       2      3       4      5        6      7       8      9     10"_s, this);
    Label3->setObjectName(u"Label3"_s);
    // 7510 twips spans the row of pictures; the label sits 15 pixels above them.
    Label3->setGeometry(0, kPinTop - 15, platform::twipsToPixels(7510), 14);
    for (int k = 0; k < 12; ++k) {
        Pct_flame[k] = new ScorePinPicture(this);
        Pct_flame[k]->setObjectName(indexed(u"Pct_flame"_s, k));
        Pct_flame[k]->setGeometry(platform::twipsToPixels(kPinLeft[k]), kPinTop, kPinSize, kPinSize);
    }

    // The games.
    QList<models::Column> columns {
        { u"選手名"_s, u"選手名"_s, {}, false }, { u"試合日"_s, u"Date"_s, u"Short Date"_s, false },
        { u"シーズンID"_s, u"Ss"_s, {}, false }, { u"試合"_s, u"St"_s, {}, false },
        { u"ｹﾞｰﾑ"_s, u"G"_s, {}, false },       { u"優Ｐ"_s, u"P"_s, {}, false },
        { u"入賞"_s, u"入賞"_s, {}, false },     { u"S10"_s, u"素"_s, {}, false },
        { u"競技点"_s, u"競"_s, {}, false },
    };
    // Columns 0 to 8 are fixed fields; then 9 frames × 2 balls give columns 9 to 26, the tenth
    // frame's three marks 27 to 29, the venue 30 and S1 to S9 31 to 39, matching the width loops
    // below.
    const QString digits[] = { u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s, u"７"_s, u"８"_s, u"９"_s };
    for (int f = 0; f < 9; ++f) {
        // M11, M12 up to M91, M92; only the first ball of each frame has a header, a full-width
        // frame digit.
        columns.append({ u"M"_s + QString::number(f + 1) + u"1"_s, digits[f], {}, false });
        columns.append({ u"M"_s + QString::number(f + 1) + u"2"_s, {}, {}, false });
    }
    // The tenth frame is M01 to M03; the "１" and "０" headers together read as 10 across its first
    // two columns.
    columns.append({ u"M01"_s, u"１"_s, {}, false });
    columns.append({ u"M02"_s, u"０"_s, {}, false });
    columns.append({ u"M03"_s, {}, {}, false });
    columns.append({ u"会場名"_s, u"会場名"_s, {}, false });
    // The running totals S1 to S9 have no header and are reached by scrolling.
    for (int i = 1; i <= 9; ++i)
        columns.append({ u"S"_s + QString::number(i), {}, {}, false });
    m_model = new models::RecordsetTableModel(columns, this);
    DBG_Score = new QTableView(this);
    DBG_Score->setObjectName(u"DBG_Score"_s);
    DBG_Score->setModel(m_model);
    DBG_Score->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Score->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Score->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_Score->verticalHeader()->hide();
    DBG_Score->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBG_Score->verticalHeader()->setDefaultSectionSize(kRowHeight);
    DBG_Score->horizontalHeader()->setFixedHeight(kRowHeight);
    DBG_Score->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBG_Score->horizontalHeader()->setMinimumSectionSize(8);
    DBG_Score->setStyleSheet(u"QTableView { background: white; }"_s);
    DBG_Score->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBG_Score->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Narrow enough that the ten frames fit the smallest width beside short
    // names; each column widens to what it can hold (fitColumns); the venue
    // and the running totals are reached by scrolling.
    QFont gridFont = DBG_Score->font();
    gridFont.setPixelSize(12);
    DBG_Score->setFont(gridFont);
    const int widths[] = { 66, 72, 20, 20, 14, 16, 36, 26, 26 };
    for (int c = 0; c < 9; ++c)
        DBG_Score->setColumnWidth(c, widths[c]);
    for (int c = 9; c < 30; ++c)
        DBG_Score->setColumnWidth(c, 14);
    DBG_Score->setColumnWidth(30, 96);
    for (int c = 31; c < 40; ++c)
        DBG_Score->setColumnWidth(c, 30);
    DBG_Score->hide();
    // An invalid current index, as after clearCurrentIndex, reaches currentGameChanged as row -1.
    connect(DBG_Score->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { currentGameChanged(current.isValid() ? current.row() : -1); });
}

void Form_Score::buildMenu()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    // A fixed 2000-pixel width, so the bar covers any width the frame is resized to.
    bar->setGeometry(0, 0, 2000, 22);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    menu_text = file->addAction(u"テキストで出力(&T)"_s);
    menu_text->setObjectName(u"menu_text"_s);
    // Both output actions start disabled; refresh enables them from the controller.
    menu_text->setEnabled(false);
    connect(menu_text, &QAction::triggered, this, &Form_Score::openTextFile);
    menu_html = file->addAction(u" ＨＴＭＬ で出力(&H)"_s);
    menu_html->setObjectName(u"menu_html"_s);
    menu_html->setEnabled(false);
    connect(menu_html, &QAction::triggered, this, &Form_Score::openScoreSheet);
    menu_print = file->addAction(u"印刷（プリンタへ出力）(&P)"_s);
    menu_print->setObjectName(u"menu_print"_s);
    connect(menu_print, &QAction::triggered, this, &Form_Score::print);
    file->addSeparator();
    const QString del[] = { u"　　　　 レコードの削除"_s, u"表示全レコードの削除"_s };
    for (int i = 0; i < 2; ++i) {
        menu_del[i] = file->addAction(del[i]);
        menu_del[i]->setObjectName(indexed(u"menu_del"_s, i));
        // The menu clicks the matching button, Cmd_OK[1] for one record and Cmd_OK[3] for all, so
        // both paths delete, refresh and reselect alike.
        connect(menu_del[i], &QAction::triggered, this, [this, i] { Cmd_OK[i == 0 ? 1 : 3]->click(); });
    }
    file->addSeparator();
    QAction *off = file->addAction(u"戻る(&X)"_s);
    off->setObjectName(u"menu_off"_s);
    connect(off, &QAction::triggered, this, &Form_Score::hideScreen);
    QAction *view = bar->addAction(u"表示する(&V)"_s);
    view->setObjectName(u"menu_view"_s);
    connect(view, &QAction::triggered, this, &Form_Score::showList);
    QAction *help = bar->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"menu_h"_s);
    connect(help, &QAction::triggered, this, [this] { shell::BrowserLaunch::openHelp(m_ctx, u"score"_s); });
}

// A store error while opening the player table leaves the player grid empty instead of failing the
// load.
void Form_Score::load()
{
    try {
        m_players = std::make_unique<store::Recordset>(
            m_ctx.db, store::JetSql(u"選手"_s), store::RecordsetType::Table);
        m_playerModel->setRecordset(m_players.get());
    } catch (const store::Error &) {
        m_playerModel->setRecordset(nullptr);
        m_players.reset();
    }
    // Measured after the player table is bound, since the name column is sized to the registered
    // names.
    fitColumns();
    {
        const QSignalBlocker block(chk_pin);
        // Blocked so restoring the flag runs no handler; a missing score_pin gives 1, ticked.
        chk_pin->setChecked(settingInt(m_ctx.store, u"score_pin"_s, 1) != 0);
    }
    if (QWidget *frame = parentWidget()) {
        // The frame's borders are what the frame has beyond this widget; the widget's minimum is
        // the controller's minimum less those borders, so the frame cannot be made smaller than
        // the controller's size.
        const int borderW = std::max(0, frame->width() - width());
        const int borderH = std::max(0, frame->height() - height());
        const int minW = platform::twipsToPixels(ScoreController::kWidthTwips);
        const int minH = platform::twipsToPixels(ScoreController::kMinHeightTwips);
        setMinimumSize(std::max(0, minW - borderW), std::max(0, minH - borderH));
        // The stored size is in twips, 9400 by 5880 when absent, and is never taken below the
        // minimum.
        frame->resize(std::max(platform::twipsToPixels(settingInt(m_ctx.store, u"score_width"_s, 9400)), minW),
                      std::max(platform::twipsToPixels(settingInt(m_ctx.store, u"score_height"_s, 5880)), minH));
    }
    m_ctl.load();
    m_loaded = true;
    refresh();
    layoutGrid();
}

void Form_Score::playerClicked()
{
    // With no current row in the player grid the controller is given ID 0.
    std::int64_t id = 0;
    const QModelIndex current = DBG_Sensyu->currentIndex();
    if (current.isValid())
        id = m_playerModel->rawValue(current.row(), 0).toLongLong();
    m_ctl.choosePlayer(id);
    refresh();
}

void Form_Score::refresh()
{
    // Blocked so setting the marks emits no signal back into the handlers.
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker block(Opt_score[i]);
        Opt_score[i]->setChecked(m_ctl.playerOption() == i);
    }
    DBG_Sensyu->setVisible(m_ctl.playerGridShown());
    Txt_Sensyu->setText(QString::number(m_ctl.playerId()));

    const int mode = m_ctl.mode();
    for (int m = 0; m < 3; ++m) {
        const QSignalBlocker block(Opt_Siai[m]);
        Opt_Siai[m]->setChecked(mode == m);
    }
    // Either may be null, for example with no season or match chosen; the fields then show empty
    // text.
    const ScoreController::Season *season = m_ctl.currentSeason();
    const ScoreController::Match *match = m_ctl.currentMatch();
    Txt_Siai[0]->setText(season ? QString::number(season->id) : QString());
    Lbl_Siai[0]->setText(season ? season->name : QString());
    Txt_Siai[1]->setText(match ? QString::number(match->id) : QString());
    // An invalid date shows as empty rather than as formatted text.
    Lbl_Siai[1]->setText(match && match->date.isValid() ? text::Format(match->date, u"Short Date"_s) : QString());
    Lbl_Siai[2]->setText(match ? QString::number(match->season) : QString());
    Lbl_Siai[3]->setText(match ? QString::number(match->number) : QString());
    Txt_Siai[0]->setVisible(mode == 1);
    Lbl_Siai[0]->setVisible(mode == 1);
    Txt_Siai[1]->setVisible(mode == 2);
    for (int i = 1; i < 4; ++i)
        Lbl_Siai[i]->setVisible(mode == 2);
    Label1->setVisible(mode == 2);
    for (QPushButton *b : cmd_mov)
        b->setVisible(mode != 0);

    const bool record = m_ctl.recordControlsShown();
    Frm_record->setVisible(record);
    // Both delete buttons follow deleteOneShown, while the frame around them follows
    // recordControlsShown.
    Cmd_OK[1]->setVisible(m_ctl.deleteOneShown());
    Cmd_OK[3]->setVisible(m_ctl.deleteOneShown());
    Cmd_HTML_score->setVisible(record);
    Cmd_Prn[1]->setVisible(record);
    Cmd_Prn[2]->setVisible(record);
    Cmd_Prn[0]->setVisible(m_ctl.printButtonShown());
    Cmd_Prn[0]->setEnabled(m_ctl.printButtonEnabled());
    menu_print->setEnabled(m_ctl.printMenuEnabled());
    menu_text->setEnabled(m_ctl.outputMenusEnabled());
    menu_html->setEnabled(m_ctl.outputMenusEnabled());
    for (QAction *a : menu_del)
        a->setEnabled(m_ctl.deleteMenusEnabled());

    // Visibility follows only the check box; showPins below still redraws the pictures from the
    // controller.
    const bool pins = chk_pin->isChecked();
    Label3->setVisible(pins);
    for (ScorePinPicture *p : Pct_flame)
        p->setVisible(pins);
    DBG_Score->setVisible(m_ctl.gridShown());
    txt_id->setText(m_ctl.currentGameId() ? QString::number(*m_ctl.currentGameId()) : QString());
    showPins();
}

void Form_Score::showPins()
{
    // Colours are read from the settings at every call, so a changed colour setting shows at the
    // next refresh.
    const paint::PinColours colours = paint::PinColours::of(m_ctx.settings);
    const scoring::PinDiagrams &pins = m_ctl.pins();
    for (int k = 0; k < 12; ++k)
        Pct_flame[k]->setDiagram(pins[k], colours);
}

void Form_Score::listReplaced()
{
    try {
        // A store error while binding leaves the grid empty; the columns are refitted in either
        // case.
        m_model->setRecordset(m_ctl.list());
    } catch (const store::Error &) {
        m_model->setRecordset(nullptr);
    }
    fitColumns();
}

void Form_Score::fitColumns()
{
    // Measured again at every show: a player renamed or added since shows whole too.
    const QStringList names = registeredNames(m_ctx.db);
    QTableView &grid = *DBG_Score;
    // widenColumn grows a column to hold the widest of the samples it is given: column 0 the
    // registered names, column 1 the widest short date.
    widenColumn(grid, 0, names);
    widenColumn(grid, 1, { widestShortDate(grid) });
    // Season, match, game and win points of two digits, a placing such as
    // "11着 ", scratch and handicapped scores of three.
    const QString two = widestNumber(grid, 2);
    for (int c = 2; c <= 5; ++c)
        widenColumn(grid, c, { two });
    // A placing of two digits such as "11着 " or the stored "９着  " with its padding, whichever is
    // wider.
    widenColumn(grid, 6, { two + u"着 "_s, u"９着  "_s }); // as stored, with their padding
    widenColumn(grid, 7, { widestNumber(grid, 3) });
    widenColumn(grid, 8, { widestNumber(grid, 3) });
    const QStringList marks = widestMarks(grid);
    for (int c = 9; c < 30; ++c)
        widenColumn(grid, c, marks);
    // Column 30 is the venue; the player grid's name column is fitted to the same names as the
    // games grid.
    widenColumn(grid, 30, registeredVenues(m_ctx.db));
    widenColumn(*DBG_Sensyu, 1, names);
}

void Form_Score::currentGameChanged(int row)
{
    // Setting the current index in selectCurrentRow also fires this signal; a row the controller
    // already has returns here so the work is not done twice.
    if (row == m_ctl.currentRow())
        return;
    m_ctl.setCurrentRow(row);
    // Only the ID and the pins change with the game, so no full refresh is needed.
    txt_id->setText(m_ctl.currentGameId() ? QString::number(*m_ctl.currentGameId()) : QString());
    showPins();
}

void Form_Score::selectCurrentRow()
{
    const int row = m_ctl.currentRow();
    // With no current row or no bound list the grid is left with no current index.
    if (row < 0 || !m_model->recordset()) {
        DBG_Score->selectionModel()->clearCurrentIndex();
        return;
    }
    // The model fetches rows lazily: for a current row of 250 with fewer rows fetched, fetchMore
    // repeats until rowCount exceeds 250 or nothing more can be fetched.
    while (m_model->rowCount() <= row && m_model->canFetchMore())
        m_model->fetchMore();
    const QModelIndex index = m_model->index(row, 0);
    DBG_Score->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    DBG_Score->scrollTo(index);
}

void Form_Score::showList()
{
    // Read again from the box, so the menu's 表示する path also uses the box's current state.
    m_ctl.setPreparePrint(Chk_Prn->isChecked());
    m_ctl.show();
    refresh();
    selectCurrentRow();
    DBG_Score->setFocus();
}

void Form_Score::layoutGrid()
{
    const int w = width();
    const int right = w - kRightColumn;
    Cmd_OK[2]->setGeometry(right, 26, 148, 28);
    Frm_record->setGeometry(right, 58, 152, 52);
    for (int i = 0; i < 3; ++i)
        Cmd_Prn[i]->setGeometry(right + 6 + 48 * i, 114, 46, 26);

    const int top = chk_pin->isChecked() ? kGridTopPins : kGridTopNoPins;
    // Whole rows between the header and the horizontal scroll bar.
    const int below = kRowHeight + DBG_Score->horizontalScrollBar()->sizeHint().height();
    // With a height of 400 and a scroll bar of 17, below is 35: the controller's helper gets 365
    // and the grid's top, and the grid is its result plus 35.
    const int gridHeight =
        ScoreController::gridHeight(height() - below, top, kRowHeight, DBG_Score->frameWidth()) + below;
    DBG_Score->setGeometry(4, top, std::max(0, w - platform::twipsToPixels(150)), gridHeight);
    // The pin pictures stay in front of the grid when it is below them.
    if (chk_pin->isChecked())
        DBG_Score->lower();
    else
        DBG_Score->raise();
}

void Form_Score::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The size the window has when it is not maximised, kept while it is.
    if (QWidget *frame = parentWidget(); frame && !frameSizedByArea(this))
        m_normalFrameSize = frame->size();
    layoutGrid();
}

void Form_Score::activated()
{
    // Hides a wait banner that may still be showing from print preparation.
    if (m_ctx.host)
        m_ctx.host->waitBanner().hideNow();
    m_ctl.activate();
    refresh();
    selectCurrentRow();
}

void Form_Score::deactivated()
{
    m_ctx.store.set(kForm, u"score_pin"_s, chk_pin->isChecked() ? u"1"_s : u"0"_s);
    if (QWidget *frame = parentWidget()) {
        // A size never recorded is an invalid QSize and is not saved, leaving the stored values as
        // they were.
        const QSize size = frameSizedByArea(this) ? m_normalFrameSize : frame->size();
        if (size.isValid()) {
            // Stored in twips, the unit load reads them back in.
            m_ctx.store.set(kForm, u"score_width"_s, QString::number(platform::pixelsToTwips(size.width())));
            m_ctx.store.set(kForm, u"score_height"_s, QString::number(platform::pixelsToTwips(size.height())));
        }
    }
}

void Form_Score::print()
{
    // The controller may have no printout to give; refresh runs before the check so the controls
    // reflect the controller after the take either way.
    std::optional<stats::PrintDocument> doc = m_ctl.takePrintout();
    refresh();
    if (!doc)
        return;
    m_ctx.desktop.printPreview(doc->name(),
                               [&doc](QPagedPaintDevice &device) { paint::paintDocument(device, *doc); });
}

void Form_Score::hideScreen()
{
    // The controller is closed and the controls refreshed before the host hides the widget, so the
    // screen is shown again in that state.
    m_ctl.close();
    refresh();
    if (m_ctx.host)
        m_ctx.host->hide(this);
}

void Form_Score::closeEvent(QCloseEvent *event)
{
    // When the host treats the close box as hiding, the close is refused and the screen is only
    // hidden; otherwise the widget closes normally.
    if (m_ctx.host && m_ctx.host->closeBoxHides(this)) {
        event->ignore();
        hideScreen();
        return;
    }
    QWidget::closeEvent(event);
}

std::function<config::ScorebookChoice()> Form_Score::choiceSource()
{
    // The writers may outlive this screen: then they read no choice.
    QPointer<Form_Score> self(this);
    return [self] { return self ? self->m_ctl.shownChoice() : config::ScorebookChoice {}; };
}

void Form_Score::openTextFile()
{
    // Nothing happens without a navigator or without a shown list.
    if (m_ctx.navigator && m_ctl.list())
        m_ctx.navigator->openTextFile(choiceSource());
}

void Form_Score::openScoreSheet()
{
    if (m_ctx.navigator && m_ctl.list())
        m_ctx.navigator->openScoreSheetHtml(choiceSource());
}

void Form_Score::openCards()
{
    if (!m_ctx.navigator || !m_ctl.list())
        return;
    // The controller is prepared for the cards before the navigator opens the card page.
    m_ctl.handOffToCards();
    QPointer<Form_Score> self(this);
    // The callback is passed the all flag and returns no cards once this screen is gone.
    m_ctx.navigator->openScoreCardsHtml([self](bool all) {
        return self ? self->m_ctl.cards(all) : config::CardList {};
    });
}

Form_Score *openScore(shell::AppContext &ctx)
{
    // The lambda builds a new screen bound to ctx and captures ctx by reference, so ctx has to
    // outlive any call of it.
    return shell::openKeptScreen<Form_Score>(*ctx.host, { u"Form_Score"_s, u"score"_s, shell::Frame::Sizable },
                                        [&ctx] { return new Form_Score(ctx); });
}

} // namespace views
