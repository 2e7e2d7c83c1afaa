#include "entry/form_main.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "shell/app_context.h"
#include "shell/browser_launch.h"
#include "shell/control_name.h"
#include "shell/screen_host.h"
#include "entry/finish_controller.h"
#include "entry/form_info.h"
#include "entry/night_data_io.h"
#include "entry/pin_diagram.h"
#include "platform/desktop.h"
#include "platform/screen_menu_bar.h"
#include "platform/window_placement.h"
#include "scoring/entry_check.h"
#include "shell/form_wait.h"
#include "shell/navigator.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using namespace scoring;

namespace entry {

namespace {

constexpr std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// Geometry of the sheet, in pixels.
constexpr int sheet_x = 12;
constexpr int sheet_y = 52;
constexpr int ball_w = 36;
constexpr int head_h = 22;
constexpr int mark_h = 32;
constexpr int score_h = 36;
constexpr int picture_h = 34;
constexpr int hdcp_w = 64;
constexpr int total_w = 76;

int ballX(int slot)
{
    return sheet_x + slot * ball_w;  // frames 1..9 two balls each, frame 10 three
}

using shell::indexed;

QString hex(std::uint32_t bgr)
{
    return platform::bgrToColor(int(bgr)).name();
}

QLineEdit *makeBox(QWidget *parent, const QString &name, const QRect &geometry, int point_size)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    QFont font = box->font();
    font.setPointSize(point_size);
    box->setFont(font);
    return box;
}

// The picture of the strike button: a cross in a square, as on a score sheet.
QIcon strikeIcon()
{
    QPixmap pixmap(25, 25);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.4));
    p.drawRect(QRectF(2.5, 2.5, 20, 20));
    p.setPen(QPen(QColor(200, 20, 20), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 7), QPointF(18, 18));
    p.drawLine(QPointF(18, 7), QPointF(7, 18));
    return QIcon(pixmap);
}

QPushButton *makePadButton(QWidget *parent, const QString &name, const QString &text,
                           const QString &tip, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);  // the slot box keeps the focus
    button->setGeometry(geometry);
    return button;
}

QLabel *makeHead(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(u"background:#2f4f6f; color:white; border:1px solid #555;"_s);
    return label;
}

} // namespace

form_main::form_main(Night &night, platform::Desktop &desktop, Mark_texts marks, QWidget *parent)
    : QWidget(parent), m_controller(night, desktop, std::move(marks)), m_navigation(m_controller, desktop)
{
    setObjectName(u"form_main"_s);
    m_controller.setPinKeypadAvailable(true);
    m_controller.setNewScore([this] { m_navigation.New_score(); });
    m_navigation.setSheetShown([this] {
        const Night &n = m_controller.night();
        Q_EMIT sheetShown(n.cur_sen, n.cur_game);
        // Every sheet shown saves the whole night.
        writeBackup();
    });
    m_finish = std::make_unique<FinishController>(m_controller, desktop, m_ownSettings);
    m_finish->setCheckView([this](const QString &text) { showCheck(text); });
    setWindowTitle(u"スコア入力"_s);
    m_body = new QWidget(this);
    m_body->setObjectName(u"form_main_body"_s);
    build();
    buildMenus();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_body);
    installEventFilter(this);
    // Alt+M names both the mode switch and the menu 移動(&M).
    Cmd_Mode->installEventFilter(this);
    m_menuBar->installEventFilter(this);
    refresh();
}

Form_INFO *form_main::infoWindow() const
{
    return m_info;
}

form_main::~form_main()
{
    // The check window belongs to this screen and goes with it.
    if (m_info) {
        if (m_host)
            m_host->close(m_info);
        else
            delete m_info;
    }
}

void form_main::build()
{
    // Seat, player and game of the sheet on screen.
    Txt_junban = makeBox(m_body, u"Txt_junban"_s, {sheet_x, 12, 40, 30}, 12);
    Txt_SEN = makeBox(m_body, u"Txt_SEN"_s, {sheet_x + 46, 12, 200, 30}, 12);
    Txt_SEN->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *label1 = new QLabel(u"第　　　ｹﾞｰﾑ"_s, m_body);
    label1->setObjectName(u"Label1"_s);
    label1->setGeometry(sheet_x + 262, 12, 110, 30);
    QFont big = label1->font();
    big.setPointSize(12);
    label1->setFont(big);
    Txt_GAM = makeBox(m_body, u"Txt_GAM"_s, {sheet_x + 262 + 22, 12, 40, 30}, 12);
    for (QLineEdit *box : {Txt_junban, Txt_SEN, Txt_GAM}) {
        box->setEnabled(false);
        box->setStyleSheet(u"QLineEdit:disabled{color:black; background:#f4f4f4;}"_s);
    }

    // The sheet: a heading per frame, the balls above the running scores.
    for (int f = 0; f < 10; ++f) {
        const int x = ballX(2 * f);
        const int w = (f < 9 ? 2 : 3) * ball_w;
        makeHead(m_body, QString::number(f + 1), {x, sheet_y, w, head_h});
    }
    const int hdcp_x = ballX(21);
    const int total_x = hdcp_x + hdcp_w;
    makeHead(m_body, u"HDCP"_s, {hdcp_x, sheet_y, hdcp_w, head_h});
    makeHead(m_body, u"合計"_s, {total_x, sheet_y, total_w, head_h});

    const int mark_y = sheet_y + head_h;
    const int score_y = mark_y + mark_h;
    for (int k = 0; k < slot_count; ++k) {
        // Slot 21 only parks the focus: it lies out of sight.
        const QRect g = k < park_slot ? QRect(ballX(k), mark_y, ball_w, mark_h) : QRect(-200, -200, 20, 20);
        Txt_MARK[at(k)] = makeBox(m_body, indexed("Txt_MARK", k), g, 13);
        Txt_MARK[at(k)]->installEventFilter(this);
        Txt_MARK[at(k)]->setContextMenuPolicy(Qt::NoContextMenu);
    }
    for (int f = 1; f <= 10; ++f) {
        const int x = ballX(2 * f - 2);
        const int w = (f < 10 ? 2 : 3) * ball_w;
        Txt_SCORE[at(f)] = makeBox(m_body, indexed("Txt_SCORE", f), {x, score_y, w, score_h}, 14);
    }
    Txt_SCORE[11] = makeBox(m_body, indexed("Txt_SCORE", 11), {hdcp_x, mark_y, hdcp_w, mark_h + score_h}, 14);
    Txt_SCORE[0] = makeBox(m_body, indexed("Txt_SCORE", 0), {total_x, mark_y, total_w, mark_h + score_h}, 16);
    for (QLineEdit *box : Txt_SCORE) {
        box->setFocusPolicy(Qt::NoFocus);
        box->setStyleSheet(u"QLineEdit{background:white; border:1px solid #777;}"_s);
    }
    // The handicap scroll bar under the HDCP box. It runs over the negated
    // range, so that its upper arrow raises the handicap.
    auto *label_hcp = new QLabel(u"HDCP"_s, m_body);
    label_hcp->setObjectName(indexed("Label2", 3));
    label_hcp->setGeometry(hdcp_x - 4, score_y + score_h + 4, 40, 34);
    label_hcp->setAlignment(Qt::AlignCenter);
    VSc_Hcp = new QScrollBar(Qt::Vertical, m_body);
    VSc_Hcp->setObjectName(u"VSc_Hcp"_s);
    VSc_Hcp->setRange(-EntryNavigation::hcp_max, -EntryNavigation::hcp_min);
    VSc_Hcp->setSingleStep(1);
    VSc_Hcp->setPageStep(EntryNavigation::hcp_large_step);
    VSc_Hcp->setFocusPolicy(Qt::NoFocus);
    VSc_Hcp->setGeometry(hdcp_x + 38, score_y + score_h + 2, 20, 40);
    connect(VSc_Hcp, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_syncing)
            return;
        m_navigation.VSc_Hcp(-value);
        refresh();
    });

    QFont bold = Txt_SCORE[0]->font();
    bold.setBold(true);
    Txt_SCORE[0]->setFont(bold);

    // Pin diagrams under the balls: one per frame, frame 10 with its two
    // fresh racks beside it.
    const int picture_y = score_y + score_h + 4;
    for (int i = 0; i < EntryController::picture_count; ++i) {
        auto *picture = new PinDiagram(m_body);
        picture->setObjectName(indexed("Pct_flame", i));
        const int x = i < 9 ? ballX(2 * i) + (2 * ball_w - 44) / 2 : ballX(18 + (i - 9));
        const int w = i < 9 ? 44 : ball_w;
        picture->setGeometry(x, picture_y, w, picture_h);
        connect(picture, &PinDiagram::clicked, this, [this, i] {
            m_controller.Pct_flame_Click(i);
            refresh();
        });
        Pct_flame[at(i)] = picture;
    }

    auto *keisan = new QPushButton(u"計　算 (&C)"_s, m_body);
    keisan->setObjectName(u"Cmd_KEISAN"_s);
    keisan->setToolTip(u"得点計算をします(Alt+C)"_s);
    keisan->setFocusPolicy(Qt::NoFocus);
    keisan->setGeometry(total_x - 44, picture_y + picture_h + 14, total_w + 44, 34);
    connect(keisan, &QPushButton::clicked, this, [this] {
        m_controller.Cmd_KEISAN();
        refresh();
    });

    // The mark keypad beside the sheet, laid out like a number block.
    const int pad_x = total_x + total_w + 24;
    m_markKeypad = new QWidget(m_body);
    m_markKeypad->setObjectName(u"mark_keypad"_s);
    m_markKeypadX = pad_x;
    constexpr int bw = 52, bh = 40, gap = 4;
    m_markKeypad->setGeometry(pad_x, sheet_y, 3 * bw + 2 * gap, 6 * (bh + gap));
    const std::array<std::array<int, 3>, 4> rows = {{{7, 8, 9}, {4, 5, 6}, {1, 2, 3},
                                                     {code_gutter, code_miss, code_foul}}};
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 3; ++col)
            makeMarkButton(m_markKeypad, rows[at(r)][at(col)], col * (bw + gap), r * (bh + gap), bw, bh);
    makeMarkButton(m_markKeypad, code_strike, 0, 4 * (bh + gap), bw, bh);
    makeMarkButton(m_markKeypad, code_spare, bw + gap, 4 * (bh + gap), bw, bh);
    auto *hidden = makeMarkButton(m_markKeypad, code_empty, 0, 0, bw, bh);
    hidden->hide();

    auto *spl = new QPushButton(u"Split"_s, m_markKeypad);
    spl->setObjectName(u"Cmd_spl"_s);
    spl->setToolTip(u"スプリット (+)"_s);
    spl->setFocusPolicy(Qt::NoFocus);
    spl->setGeometry(2 * (bw + gap), 4 * (bh + gap), bw, bh);
    spl->setStyleSheet(u"QPushButton{background:#ffc0c0;}"_s);
    connect(spl, &QPushButton::clicked, this, [this] {
        m_controller.Cmd_spl();
        refresh();
    });
    for (int i = 0; i < 2; ++i) {
        auto *move = new QPushButton(m_markKeypad);
        move->setObjectName(indexed("cmd_moveflame2", i));
        move->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
        move->setFocusPolicy(Qt::NoFocus);
        const int w = (3 * bw + gap) / 2;
        move->setGeometry(i * (w + gap), 5 * (bh + gap), w, bh);
        connect(move, &QPushButton::clicked, this, [this, i] {
            m_controller.cmd_moveflame2(i);
            refresh();
        });
    }

    buildPinKeypad(pad_x, sheet_y);

    Frame_Mode = new QGroupBox(m_body);
    Frame_Mode->setObjectName(u"Frame_Mode"_s);
    Frame_Mode->setGeometry(pad_x - 6, sheet_y + 6 * (bh + gap) + 6, 3 * bw + 2 * gap + 12, 64);
    Cmd_Mode = new QPushButton(u"入力切替え(&ModeChange)"_s, Frame_Mode);
    Cmd_Mode->setObjectName(u"Cmd_Mode"_s);
    Cmd_Mode->setToolTip(u"入力モードを切り替えます (Alt+M)"_s);
    Cmd_Mode->setFocusPolicy(Qt::NoFocus);
    Cmd_Mode->setGeometry(8, 24, 3 * bw + 2 * gap - 4, 30);
    connect(Cmd_Mode, &QPushButton::clicked, this, [this] {
        m_controller.Cmd_Mode();
        refresh();
    });

    Label3 = new QLabel(m_body);
    Label3->setObjectName(u"Label3"_s);
    Label3->hide();

    buildMoves(sheet_x, picture_y + picture_h + 14);
    m_body->setFixedSize(pad_x + 3 * bw + 2 * gap + 16, Frame_Mode->geometry().bottom() + 14);
}

QPushButton *form_main::makeMarkButton(QWidget *parent, int code, int x, int y, int w, int h)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(indexed("Cmd_MARK", code));
    button->setToolTip(EntryController::cmdMarkTooltip(code));
    button->setFocusPolicy(Qt::NoFocus);  // the slot box keeps the focus
    button->setGeometry(x, y, w, h);
    QFont font = button->font();
    font.setPointSize(14);
    button->setFont(font);
    connect(button, &QPushButton::clicked, this, [this, code] {
        m_controller.Cmd_MARK(code);
        refresh();
    });
    Cmd_MARK[at(code)] = button;
    return button;
}

// Moves between players and games, the player's records and finishing,
// under the sheet; the buttons reached only through the menus lie hidden.
void form_main::buildMoves(int x, int y)
{
    constexpr int b = 34, step = 36;
    const std::array<QPoint, 4> places = {QPoint(step, 0), QPoint(step, 2 * step), QPoint(0, step),
                                          QPoint(2 * step, step)};
    const std::array<Qt::ArrowType, 4> arrows = {Qt::UpArrow, Qt::DownArrow, Qt::LeftArrow, Qt::RightArrow};
    const std::array<const char16_t *, 4> tips = {u"上の選手へ (↑)", u"下の選手へ (↓)", u"左の選手へ (←)",
                                                  u"右の選手へ (→)"};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(m_body);
        button->setObjectName(indexed("Pct_moveSEN", i));
        button->setArrowType(arrows[at(i)]);
        button->setToolTip(QString::fromUtf16(tips[at(i)]));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(x + places[at(i)].x(), y + places[at(i)].y(), b, b);
        connect(button, &QToolButton::clicked, this, [this, i] { move({MoveRequest::Kind::Pct_moveSEN, i}); });
    }
    auto *players = new QLabel(u"選手"_s, m_body);
    players->setObjectName(indexed("Label2", 1));
    players->setAlignment(Qt::AlignCenter);
    players->setGeometry(x + step, y + step, b, b);

    // Previous and next game: a picture and a label that acts like it.
    const int gx = x + 3 * step + 24;
    for (int i = 0; i < 2; ++i) {
        const int bx = gx + i * 110;
        auto *picture = new QToolButton(m_body);
        picture->setObjectName(indexed("Pct_moveGAM", i));
        picture->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_MediaSeekBackward : QStyle::SP_MediaSeekForward));
        picture->setIconSize({24, 24});
        picture->setToolTip(i == 0 ? u"前のゲームへ (RollDown)"_s : u"次のゲームへ (RollUp)"_s);
        picture->setFocusPolicy(Qt::NoFocus);
        picture->setGeometry(bx + 28, y + step - 6, 44, 40);
        auto *label = new QToolButton(m_body);
        label->setObjectName(indexed("Label2", i == 0 ? 4 : 0));
        label->setText(i == 0 ? u"前の　ゲーム"_s : u"次の　ゲーム"_s);
        label->setAutoRaise(true);
        label->setFocusPolicy(Qt::NoFocus);
        label->setGeometry(bx, y + 2 * step, 100, 28);
        for (QToolButton *w : {picture, label})
            connect(w, &QToolButton::clicked, this, [this, i] { move({MoveRequest::Kind::Pct_moveGAM, i}); });
    }

    const int cx = gx + 240;
    auto *kojin = makePadButton(m_body, u"Cmd_Kojin"_s, u"選手情報 (&Info)"_s, u"入力中の選手情報を見ます(Att+I)"_s,
                                {cx, y, 160, 34});
    // Enabled by attach(), which gives the navigator.
    kojin->setEnabled(false);
    connect(kojin, &QPushButton::clicked, this, &form_main::Cmd_Kojin);
    auto *tokei = makePadButton(m_body, u"Cmd_TOKEI"_s, u"統計へ (&Save)"_s, u"入力を終了し統計処理をします(Alt+E)"_s,
                                {cx, y + 44, 160, 34});
    connect(tokei, &QPushButton::clicked, this, &form_main::Cmd_TOKEI);

    // Reached through the menus only.
    const std::array<std::pair<QString, QString>, 6> hidden = {{
        {indexed("Cmd_CAN", 0), u"マーク全消去"_s},
        {indexed("Cmd_CAN", 1), u"メニューに戻る"_s},
        {u"Cmd_INFO"_s, u"チェック"_s},
        {indexed("Cmd_Data_IO", 0), u"出力"_s},
        {indexed("Cmd_Data_IO", 1), u"入力"_s},
        {indexed("Cmd_Data_IO", 2), u"自動保存"_s},
    }};
    for (const auto &[name, caption] : hidden) {
        auto *button = makePadButton(m_body, name, caption, QString(), {-400, -400, 80, 24});
        button->hide();
        button->setEnabled(false);
    }
    auto *info = m_body->findChild<QPushButton *>(u"Cmd_INFO"_s);
    info->setEnabled(true);
    connect(info, &QPushButton::clicked, this, &form_main::Cmd_INFO);
    for (int i = 0; i < 2; ++i) {
        auto *button = m_body->findChild<QPushButton *>(indexed("Cmd_CAN", i));
        button->setEnabled(true);
        connect(button, &QPushButton::clicked, this, [this, i] { Cmd_CAN(i); });
    }
    // The data files need the database: enabled by attach().
    for (int i = 0; i < 3; ++i) {
        auto *button = m_body->findChild<QPushButton *>(indexed("Cmd_Data_IO", i));
        connect(button, &QPushButton::clicked, this, [this, i] { Cmd_Data_IO(i); });
    }
}

void form_main::buildMenus()
{
    m_menuBar = new platform::ScreenMenuBar(this);
    m_menuBar->setObjectName(u"MenuBar"_s);
    m_menuBar->setNativeMenuBar(false);
    auto entry = [this](QMenu *menu, const QString &name, const QString &text, auto action) {
        QAction *a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    auto unbuilt = [](QAction *a) { a->setEnabled(false); };

    QMenu *file = m_menuBar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    entry(file, u"menu_ok"_s, u"統計へ(&N)"_s, [this] { Cmd_TOKEI(); });
    file->addSeparator();
    // Enabled by attach(), which gives the database.
    unbuilt(entry(file, indexed("menu_data", 0), u"データ書き出し"_s, [this] { Cmd_Data_IO(0); }));
    unbuilt(entry(file, indexed("menu_data", 1), u"データ読み込み"_s, [this] { Cmd_Data_IO(1); }));
    file->addSeparator();
    entry(file, u"menu_cancel"_s, u"メニューに戻る(&X)"_s, [this] { Cmd_CAN(1); });

    QMenu *edit = m_menuBar->addMenu(u"編集(&E)"_s);
    edit->setObjectName(u"menu_edit"_s);
    entry(edit, u"menu_clear"_s, u"マーク全消去"_s, [this] { Cmd_CAN(0); });
    entry(edit, u"menu_keisan"_s, u"計算"_s, [this] {
        m_controller.Cmd_KEISAN();
        refresh();
    });
    entry(edit, u"menu_input"_s, u"入力情報"_s, [this] { Cmd_INFO(); });
    // Enabled by attach(), which gives the navigator.
    unbuilt(entry(edit, u"menu_jofo"_s, u"選手情報"_s, [this] { Cmd_Kojin(); }));

    QMenu *ido = m_menuBar->addMenu(u"移動(&M)"_s);
    ido->setObjectName(u"menu_ido"_s);
    const std::array<QString, 4> moves = {u"一人　前へ"_s, u"一人　後へ"_s, u"一列　前へ"_s, u"一列　後へ"_s};
    for (int i = 0; i < 4; ++i)
        entry(ido, indexed("menu_move", i), moves[at(i)], [this, i] { move({MoveRequest::Kind::Pct_moveSEN, i}); });
    ido->addSeparator();
    const std::array<QString, 2> games = {u"１ゲーム　前へ"_s, u"１ゲーム　後へ"_s};
    for (int i = 0; i < 2; ++i)
        entry(ido, indexed("menu_game", i), games[at(i)], [this, i] { move({MoveRequest::Kind::Pct_moveGAM, i}); });
    ido->addSeparator();
    // Back to the lane chart of the night, which stays open behind this screen.
    entry(ido, u"menu_player"_s, u"出場選手登録"_s, [this] { Q_EMIT participantsRequested(); });

    QAction *help = m_menuBar->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"menu_h"_s);
    connect(help, &QAction::triggered, this, &form_main::menu_h);
}

void form_main::attach(shell::AppContext &ctx)
{
    m_navigation.setMatch(&ctx.match);
    m_navigation.setHcpMynas(ctx.settings.hcp_mynas);
    m_controller.setMarks(scoring::Mark_texts(ctx.settings.Spear_mark));
    setBrowser(ctx.settings.brw, ctx.programDir);
    m_host = ctx.host;
    m_navigator = ctx.navigator;
    if (m_navigator) {
        if (auto *kojin = m_body->findChild<QPushButton *>(u"Cmd_Kojin"_s))
            kojin->setEnabled(true);
        if (auto *jofo = findChild<QAction *>(u"menu_jofo"_s))
            jofo->setEnabled(true);
    }
    m_finish = std::make_unique<FinishController>(m_controller, ctx.desktop, ctx.settings);
    m_finish->setCheckView([this](const QString &text) { showCheck(text); });
    usePinSettings(ctx.settings, ctx.programDir);

    m_dataIo = std::make_unique<NightDataIo>(m_controller.night(), ctx.desktop, ctx.db, ctx.match,
                                             ctx.programDir);
    connectDataIo();
}

NightDataIo *form_main::dataIo() const
{
    return m_dataIo.get();
}

void form_main::connectDataIo()
{
    // The check of Cmd_INFO, shown in the check window as the button shows
    // it: a window left open by an earlier check would otherwise show its
    // old text when score entry steps aside for the number prompt.
    m_dataIo->setEntryCheck([this] { return m_finish->Cmd_INFO(); });
    connect(m_dataIo.get(), &NightDataIo::screensHidden, this, &form_main::hideForDialogs);
    connect(m_dataIo.get(), &NightDataIo::screensShown, this, &form_main::showAfterDialogs);
    connect(m_dataIo.get(), &NightDataIo::seatsChanged, this, [this](bool playersAdded) {
        if (m_loading) {
            // Whoever opened the screen connects to it only once load() is over.
            QMetaObject::invokeMethod(
                this, [this, playersAdded] { Q_EMIT seatsChanged(playersAdded); }, Qt::QueuedConnection);
        } else {
            Q_EMIT seatsChanged(playersAdded);
        }
    });
    if (shell::ScreenHost *host = m_host) {
        connect(m_dataIo.get(), &NightDataIo::waitBanner, this, [host](bool shown) {
            if (shown)
                host->waitBanner().showNow();
            else
                host->waitBanner().hideNow();
        });
    }
    for (int i = 0; i < 3; ++i)
        m_body->findChild<QPushButton *>(indexed("Cmd_Data_IO", i))->setEnabled(true);
    for (int i = 0; i < 2; ++i)
        m_menuBar->findChild<QAction *>(indexed("menu_data", i))->setEnabled(true);
}

void form_main::Cmd_Data_IO(int index)
{
    if (!m_dataIo)
        return;
    switch (index) {
    case 0:
        // Back to entry: the sheet takes the keyboard in front of the check.
        if (m_dataIo->writeDataFile() == NightDataIo::WriteOutcome::BackToEntry && m_host)
            m_host->bringToFront(this);
        refresh();
        break;
    case 1: {
        const NightDataIo::ReadOutcome outcome = m_dataIo->readFile();
        if (outcome.status == NightDataIo::ReadOutcome::Status::Read)
            showReadSeats(outcome.firstPlayerSeat(), true);
        else
            refresh();
        break;
    }
    case 2:
        writeBackup();
        break;
    default:
        break;
    }
}

void form_main::writeBackup()
{
    // A backup that cannot be written is tried again with the next sheet;
    // entry goes on.
    if (m_dataIo && !m_dataIo->writeBackup())
        m_controller.desktop().beep();
}

// After a file was read: the screen goes to the first seat read with a
// player, in the same game, so the operator sees what came in. During load
// only the position is set; the first Activate shows the sheet.
void form_main::showReadSeats(int first_read_seat, bool show_now)
{
    Night &n = m_controller.night();
    if (first_read_seat >= 0 && first_read_seat != n.cur_sen) {
        if (show_now) {
            // The rack on the pin keypad belongs to the sheet being left.
            m_controller.Cmd_moveflame(2);
            m_controller.Cmd_KEISAN();
        }
        n.cur_sen = first_read_seat;
        n.clear_score();
    }
    if (show_now)
        m_navigation.New_score();
    refresh();
}

QWidget *form_main::frame()
{
    // The frame the screen host put it in, else the window itself.
    return parentWidget() ? parentWidget() : this;
}

void form_main::hideForDialogs()
{
    m_hiddenForDialogs = m_host ? m_host->isShown(this) : frame()->isVisible();
    if (m_hiddenForDialogs) {
        if (m_host)
            m_host->hide(this);
        else
            frame()->hide();
    }
    Q_EMIT screensHidden();
}

void form_main::showAfterDialogs()
{
    Q_EMIT screensShown();
    // Only a frame that was on screen comes back: during load the screen
    // is not shown yet.
    if (!m_hiddenForDialogs)
        return;
    m_hiddenForDialogs = false;
    if (m_host)
        m_host->bringToFront(this);
    else
        frame()->show();
}

void form_main::setBrowser(const QString &brw, const QString &folder)
{
    m_brw = brw;
    m_folder = folder;
}

void form_main::menu_h()
{
    // A browser that cannot be started is named in a message; nothing else.
    shell::BrowserLaunch::open(m_controller.desktop(), m_brw, QDir(m_folder).filePath(u"ph_mark.htm"_s));
}

void form_main::Cmd_CAN(int index)
{
    if (index == 0) {
        m_navigation.Cmd_CAN0();
        refresh();
    } else if (index == 1) {
        if (m_navigation.Cmd_CAN1())
            Q_EMIT abandoned();  // the receiver may close this screen: nothing follows
    }
}

void form_main::Cmd_Kojin()
{
    if (!m_navigator)
        return;
    const scoring::Night &night = m_controller.night();
    const int seat = night.cur_sen;
    if (seat < 0 || seat >= night.sen_id.size() || night.sen_id.at(seat) < 0)
        return;
    // The seat holds the name blank-padded to its ten characters.
    QString name = seat < night.sen_name.size() ? night.sen_name.at(seat) : QString();
    while (name.endsWith(u' ') || name.endsWith(u'\u3000'))
        name.chop(1);
    m_navigator->openPersonalRecords(night.sen_id.at(seat), name);
}

void form_main::Cmd_INFO()
{
    m_finish->Cmd_INFO();
    refresh();
}

void form_main::Cmd_TOKEI()
{
    const FinishResult result = m_finish->Cmd_TOKEI();
    // Back to score entry (the operator chose to enter what is missing, or
    // the handicap was refused): the sheet takes the keyboard again, in
    // front of the check window that shows what is missing.
    if (!result.goOn() && m_host)
        m_host->bringToFront(this);
    refresh();
    if (result.goOn())
        Q_EMIT finishConfirmed(result.data);
}

void form_main::showCheck(const QString &text)
{
    // The check window comes to the front with the keyboard: keys typed
    // while it is up never reach a sheet it covers.
    if (!m_info) {
        m_info = new Form_INFO;
        if (m_host) {
            m_host->open(m_info, { u"Form_INFO"_s, u"info"_s, shell::Frame::Fixed });
            m_info->setHost(m_host);
        }
    }
    m_info->showText(text);
    if (m_host)
        m_host->bringToFront(m_info);
}

void form_main::move(const MoveRequest &request)
{
    if (request.kind == MoveRequest::Kind::Pct_moveSEN)
        m_navigation.Pct_moveSEN(request.index);
    else if (request.kind == MoveRequest::Kind::Pct_moveGAM)
        m_navigation.Pct_moveGAM(request.index);
    refresh();
}

// The pin keypad in the place of the mark keypad: the ten pins as a triangle
// with pin 1 at the front, the strike, gutter, foul, miss and clear buttons,
// the frame moves and OK.
void form_main::buildPinKeypad(int x, int y)
{
    m_pinKeypad = new QWidget(m_body);
    m_pinKeypad->setObjectName(u"pin_keypad"_s);
    m_pinKeypadX = x;
    constexpr int pw = 38, gap = 4, step = pw + gap;
    m_pinKeypad->setGeometry(x, y, 4 * pw + 3 * gap, m_markKeypad->height());

    // Pins 7..10 in the back row, then 4..6, 2 and 3, and pin 1 in front;
    // each row half a step in from the one behind it.
    constexpr std::array<std::pair<int, int>, 10> places = {{
        {3, 3}, {2, 2}, {2, 4}, {1, 1}, {1, 3}, {1, 5}, {0, 0}, {0, 2}, {0, 4}, {0, 6},
    }};
    for (int i = 0; i < 10; ++i) {
        auto *pin = new QToolButton(m_pinKeypad);
        pin->setObjectName(indexed("Pct_Pin", i));
        pin->setToolTip(EntryController::pctPinTooltip(i));
        pin->setFocusPolicy(Qt::NoFocus);
        pin->setAutoRaise(true);
        pin->setIconSize({25, 25});
        const auto [row, half] = places[at(i)];
        pin->setGeometry(half * step / 2, row * step, pw, pw);
        pin->setStyleSheet(u"QToolButton{background:#e0e0e0; border:1px solid #b0b0b0;}"_s);
        connect(pin, &QToolButton::clicked, this, [this, i] {
            m_controller.pct_pin(i);
            refresh();
        });
        Pct_Pin[at(i)] = pin;
    }

    // Strike, gutter, foul and miss under the pins; cmd_MDS(1) is never shown.
    const int mds_y = 4 * step + 2;
    const int bw = pw;
    const std::array<int, 4> row1 = {0, 2, 3, 4};
    for (int n = 0; n < 4; ++n) {
        const int index = row1[at(n)];
        auto *button = makePadButton(m_pinKeypad, indexed("cmd_MDS", index),
                                     EntryController::cmdMdsCaption(index),
                                     EntryController::cmdMdsTooltip(index),
                                     {n * step, mds_y, bw, bw});
        QFont font = button->font();
        font.setPointSize(14);
        button->setFont(font);
        if (index == 0) {
            button->setIcon(strikeIcon());
            button->setIconSize({25, 25});
        }
        connect(button, &QPushButton::clicked, this, [this, index] {
            m_controller.cmd_MDS(index);
            refresh();
        });
    }
    auto *unused = makePadButton(m_pinKeypad, indexed("cmd_MDS", 1), QString(), QString(),
                                 {0, mds_y, bw, bw});
    unused->hide();

    // Clear, the two frame moves and OK on the last row.
    const int last_y = mds_y + step;
    auto *clear = makePadButton(m_pinKeypad, indexed("cmd_MDS", 5), EntryController::cmdMdsCaption(5),
                                EntryController::cmdMdsTooltip(5), {0, last_y, bw, bw});
    connect(clear, &QPushButton::clicked, this, [this] {
        m_controller.cmd_MDS(5);
        refresh();
    });
    for (int i = 0; i < 3; ++i) {
        auto *move = makePadButton(m_pinKeypad, indexed("Cmd_moveflame", i), i == 2 ? u"OK"_s : QString(),
                                   EntryController::cmdMoveflameTooltip(i),
                                   {(i + 1) * step, last_y, bw, bw});
        if (i < 2)
            move->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
        else
            move->setStyleSheet(u"QPushButton{font-weight:bold;}"_s);
        connect(move, &QPushButton::clicked, this, [this, i] {
            m_controller.Cmd_moveflame(i);
            refresh();
        });
    }
}

void form_main::usePinSettings(const config::Settings &settings, const QString &folder)
{
    const QDir dir(folder);
    const std::array<QString, 3> names = {settings.pin1_name, settings.pin2_name, settings.pin3_name};
    for (int state = 0; state < 3; ++state) {
        const QString name = names[at(state)];
        m_pinPictures[at(state)] = name.isEmpty() ? QPixmap() : QPixmap(dir.filePath(name));
    }
    m_controller.setPinColours(std::uint32_t(settings.pin1_color), std::uint32_t(settings.pin2_color),
                               std::uint32_t(settings.pin3_color));
    m_controller.paintSheetDiagrams();
    refresh();
}

void form_main::load(config::SettingsStore &store)
{
    m_store = &store;
    m_controller.load(store);
    // After INIT and before the first sheet is shown, whose backup would
    // replace the file being offered.
    if (m_dataIo) {
        m_loading = true;
        const NightDataIo::ReadOutcome outcome = m_dataIo->offerResumption();
        m_loading = false;
        if (outcome.status == NightDataIo::ReadOutcome::Status::Read)
            showReadSeats(outcome.firstPlayerSeat(), false);
    }
    refresh();
}

void form_main::Activate()
{
    m_navigation.Activate();
    refresh();
}

void form_main::showSheet()
{
    m_navigation.New_score();
    refresh();
}

void form_main::refresh()
{
    m_syncing = true;
    const Night &night = m_controller.night();
    for (int k = 0; k < slot_count; ++k) {
        QLineEdit *box = Txt_MARK[at(k)];
        box->setText(night.screen.Txt_MARK[at(k)]);
        const QString style = u"QLineEdit{background:%1; border:1px solid #777;}"
                              u"QLineEdit:focus{border:3px solid #1a6fd6;}"_s.arg(hex(night.screen.back_colour(k)));
        if (style != m_markStyle[at(k)]) {
            m_markStyle[at(k)] = style;
            box->setStyleSheet(style);
        }
    }
    for (int i = 0; i < score_box_count; ++i)
        Txt_SCORE[at(i)]->setText(night.screen.Txt_SCORE[at(i)]);
    VSc_Hcp->setValue(-m_navigation.vscHcpValue());
    Txt_junban->setText(m_controller.Txt_junban());
    Txt_SEN->setText(m_controller.Txt_SEN());
    Txt_GAM->setText(m_controller.Txt_GAM());
    for (int i = 0; i < EntryController::picture_count; ++i) {
        PinDiagram *picture = Pct_flame[at(i)];
        picture->setBackColour(m_controller.pctFlameColour(i));
        picture->setEnabled(m_controller.pctFlameEnabled(i));
        for (int n = 0; n < 10; ++n)
            picture->setPinColour(n, m_controller.shpPinColour(10 * i + n));
    }
    for (int code = 0; code < int(Cmd_MARK.size()); ++code)
        if (Cmd_MARK[at(code)])
            Cmd_MARK[at(code)]->setText(m_controller.cmdMarkCaption(code));
    Frame_Mode->setTitle(m_controller.frameModeCaption());
    Cmd_Mode->setEnabled(m_controller.cmdModeEnabled());
    m_markKeypad->move(m_markKeypadX + platform::twipsToPixels(m_controller.markKeypadShift()),
                       m_markKeypad->y());
    m_pinKeypad->move(m_pinKeypadX + platform::twipsToPixels(m_controller.pinKeypadShift()),
                      m_pinKeypad->y());
    for (int i = 0; i < 10; ++i) {
        const int state = m_controller.pin_stat()[at(i)];
        const QPixmap &picture = m_pinPictures[at(std::clamp(state, 0, 2))];
        Pct_Pin[at(i)]->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    }
    Label3->setText(m_controller.Label3());

    // The slot box takes the focus only while this screen is the one in
    // front: taking it would bring the sheet forward over the check window
    // (or let keys reach a sheet the operator cannot see).
    const int slot = m_controller.focusSlot();
    const bool in_front = !m_host || m_host->isActive(this);
    if (in_front && slot >= 0 && slot < slot_count && focusWidget() != Txt_MARK[at(slot)])
        Txt_MARK[at(slot)]->setFocus(Qt::OtherFocusReason);
    m_syncing = false;
}

int form_main::slotOf(QObject *object) const
{
    for (int k = 0; k < slot_count; ++k)
        if (Txt_MARK[at(k)] == object)
            return k;
    return -1;
}

bool form_main::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Cmd_Mode || watched == m_menuBar) {
        // Two owners of one key would take turns at it; the mode switch
        // always has Alt+M, and the menu opens with Alt, then M.
        if (event->type() == QEvent::Shortcut) {
            const auto *shortcut = static_cast<QShortcutEvent *>(event);
            if (shortcut->isAmbiguous() && shortcut->key() == QKeySequence::mnemonic(Cmd_Mode->text())) {
                if (Cmd_Mode->isEnabled())
                    Cmd_Mode->click();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        m_pressedWith.insert(key->key(), key->modifiers());
        const QString text = key->text();
        // Alt or Ctrl with a key is a menu or button shortcut that found no
        // taker (say a disabled button), never a mark or a pin.
        const bool chord = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        if (!text.isEmpty() && !chord) {
            m_controller.keyPress(text.at(0).unicode());
            refresh();
        }
        return true;  // nothing is typed into a box
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            return true;
        // The key counts with the modifiers it was pressed with: Shift+Left
        // typed as Shift down, Left down, Shift up, Left up is still Shift+Left.
        const auto pressed = m_pressedWith.constFind(key->key());
        const Qt::KeyboardModifiers modifiers = pressed != m_pressedWith.cend() ? *pressed : key->modifiers();
        m_pressedWith.remove(key->key());
        // Alt let go alone gives the keyboard to the menu bar; the sheet must
        // not take the focus back.
        if (key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta)
            return true;
        const MoveRequest request = m_controller.keyRelease(key->key(), modifiers);
        move(request);
        return true;
    }
    case QEvent::FocusIn: {
        const int slot = slotOf(watched);
        if (slot >= 0 && !m_syncing) {
            m_controller.focus(slot);
            refresh();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const int slot = slotOf(watched);
        if (slot >= 0) {
            m_controller.slotClick(slot);
            refresh();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void form_main::closeEvent(QCloseEvent *event)
{
    // The program ends while the night is being typed: the backup holds the
    // sheet as it was shown, so the balls typed on it since are written now.
    // A night committed or abandoned has closed this screen before.
    if (m_host && m_host->isShuttingDown()) {
        m_controller.Cmd_KEISAN();
        writeBackup();
    }
    if (m_store)
        m_controller.unload(*m_store);
    QWidget::closeEvent(event);
}

} // namespace entry
