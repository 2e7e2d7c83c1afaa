/*
 * Builds the data editing screen's widgets by hand at fixed pixel positions and keeps them as a
 * thin view over EditController. Each button, navigator or table click calls a controller method
 * and then redraws from the controller's state. refresh copies the match, player, button and
 * game-count state into the upper half, and showGame copies every bound field's text, so both can
 * run after any action whatever it returned. Editable boxes pass each user edit through
 * fieldEdited, which shows back the text the controller kept. openEdit keeps one instance and
 * reads the lists only after the host has registered the form.
 */
#include "views/form_edit.h"

#include "platform/desktop.h"
#include "shell/app_context.h"
#include "shell/control_name.h"
#include "shell/form_wait.h"
#include "shell/navigator.h"
#include "shell/screen_host.h"
#include "store/error.h"
#include "views/record_navigator.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace views {

namespace {

// Fixed size of the screen; build places every widget by absolute coordinates inside it, so moving
// one means changing its QRect.
constexpr int kWidth = 720;
constexpr int kHeight = 446;
// Row and header height of the player table: an 18-pixel header plus three 18-pixel rows fit in
// the 76-pixel-high view.
constexpr int kRowHeight = 18;

using shell::indexed;

} // namespace

// The controller shares the context's database, settings and desktop. The callbacks are set before
// anything can write or delete. refresh and showGame here only draw the empty state, since the
// lists are read later by load.
Form_edit::Form_edit(shell::AppContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ctl(ctx.db, ctx.settings, ctx.desktop)
{
    setObjectName(u"Form_edit"_s);
    setWindowTitle(caption());
    setAutoFillBackground(true);
    build();
    // The deleted count is not used here; the main menu is only asked to refresh itself.
    m_ctl.setDeleted([this](int) {
        if (m_ctx.host)
            m_ctx.host->refreshMainMenu();
    });
    m_ctl.setChanged([this] {
        if (m_ctx.navigator)
            m_ctx.navigator->storedGamesChanged();
    });
    refresh();
    showGame();
}

QString Form_edit::caption()
{
    return u"データの編集"_s;
}

// m_fields is keyed by the control name, which is also the key showGame and fieldEdited pass to
// the controller. A control with no EditField, or one with an empty table, is read-only, greyed
// and never reports edits; an editable numeric one is right aligned.
QLineEdit *Form_edit::addField(QWidget *parent, const QString &control, const QRect &geometry)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(control);
    box->setGeometry(geometry);
    const EditField *f = EditController::field(control);
    if (!f || f->table.isEmpty()) {
        box->setReadOnly(true);
        box->setStyleSheet(u"QLineEdit { background: #e0e0e0; }"_s);
    } else {
        if (stats::isNumeric(f->limit))
            box->setAlignment(Qt::AlignRight);
        // textEdited is emitted only for user typing, not for setText, so texts the screen puts in
        // itself never come back as edits.
        connect(box, &QLineEdit::textEdited, this, [this, control](const QString &t) { fieldEdited(control, t); });
    }
    m_fields.insert(control, box);
    return box;
}

QLabel *Form_edit::addLabel(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

void Form_edit::build()
{
    setFixedSize(kWidth, kHeight);
    auto *bar = new QMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    bar->setGeometry(0, 0, kWidth, 22);
    QAction *close = bar->addAction(u"戻る(&X)"_s);
    close->setObjectName(u"menu_close"_s);
    // Leaving goes through unload, so the current game is written first and the screen stays when
    // that write is refused.
    connect(close, &QAction::triggered, this, &Form_edit::unload);

    auto *frame1 = new QGroupBox(u"対象となる試合"_s, this);
    frame1->setObjectName(u"Frame1"_s);
    frame1->setGeometry(6, 26, 300, 124);
    Data_Siai = new RecordNavigator(u"Data_Siai"_s, frame1);
    Data_Siai->setCaption(u"試合"_s);
    Data_Siai->setGeometry(8, 20, 284, 22);
    // After a match or player change only refresh runs; the game fields are redrawn by the actions
    // that change the loaded games.
    connect(Data_Siai, &RecordNavigator::moved, this, [this](int button) {
        m_ctl.moveMatch(button);
        refresh();
    });
    addLabel(frame1, u"試合ID"_s, QRect(8, 50, 50, 20));
    Txt_Siai1 = new QLineEdit(frame1);
    Txt_Siai1->setObjectName(u"Txt_Siai(1)"_s);
    Txt_Siai1->setReadOnly(true);
    Txt_Siai1->setAlignment(Qt::AlignRight);
    Txt_Siai1->setGeometry(60, 48, 60, 22);
    Lbl_Siai2 = new QLabel(frame1);
    Lbl_Siai2->setObjectName(u"Lbl_Siai(2)"_s);
    Lbl_Siai2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Siai2->setGeometry(124, 50, 30, 20);
    // The label's full-width spaces leave room for Lbl_Siai(3) drawn over it at x 184..228, and
    // Lbl_Siai(2) sits just before it at 124..154. Season 12, match 3 reads as "12期 第 3 試合".
    auto *label11 = addLabel(frame1, u"期 第　　　試合"_s, QRect(156, 50, 110, 20));
    label11->setObjectName(u"Label11"_s);
    Lbl_Siai3 = new QLabel(frame1);
    Lbl_Siai3->setObjectName(u"Lbl_Siai(3)"_s);
    Lbl_Siai3->setAlignment(Qt::AlignCenter);
    Lbl_Siai3->setGeometry(184, 50, 44, 20);
    Lbl_Siai1 = new QLabel(frame1);
    Lbl_Siai1->setObjectName(u"Lbl_Siai(1)"_s);
    Lbl_Siai1->setGeometry(8, 76, 200, 20);

    auto *frame3 = new QGroupBox(u"対象となる選手"_s, this);
    frame3->setObjectName(u"Frame3"_s);
    frame3->setGeometry(312, 26, 402, 124);
    m_players = new QStandardItemModel(0, 5, this);
    m_players->setHorizontalHeaderLabels({ u"選手ID"_s, u"選手名"_s, u"初参加"_s, u"誕生日"_s, u"アドレス"_s });
    DBG_Sensyu = new QTableView(frame3);
    DBG_Sensyu->setObjectName(u"DBG_Sensyu"_s);
    DBG_Sensyu->setModel(m_players);
    DBG_Sensyu->setGeometry(6, 18, 390, 76);
    DBG_Sensyu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Sensyu->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Sensyu->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_Sensyu->verticalHeader()->hide();
    DBG_Sensyu->verticalHeader()->setDefaultSectionSize(kRowHeight);
    DBG_Sensyu->horizontalHeader()->setFixedHeight(kRowHeight);
    DBG_Sensyu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The widths sum to 372 pixels, inside the 390-pixel view whose horizontal scroll bar is off.
    const int widths[] = { 44, 88, 72, 72, 96 };
    for (int c = 0; c < 5; ++c)
        DBG_Sensyu->setColumnWidth(c, widths[c]);
    // A clicked row is the controller's player row because load fills the model in the order of
    // players() and the view does not sort.
    connect(DBG_Sensyu, &QTableView::clicked, this, [this](const QModelIndex &index) {
        m_ctl.choosePlayer(index.row());
        refresh();
    });
    addLabel(frame3, u"選手ID"_s, QRect(6, 98, 50, 20));
    Txt_Sensyu = new QLineEdit(frame3);
    Txt_Sensyu->setObjectName(u"Txt_Sensyu"_s);
    Txt_Sensyu->setReadOnly(true);
    Txt_Sensyu->setAlignment(Qt::AlignRight);
    Txt_Sensyu->setGeometry(58, 97, 60, 22);

    Cmd_OK = new QPushButton(this);
    Cmd_OK->setObjectName(u"Cmd_OK"_s);
    Cmd_OK->setGeometry(6, 156, 150, 40);
    // The caption and enabled state of this button come only from the controller, in refresh.
    connect(Cmd_OK, &QPushButton::clicked, this, &Form_edit::loadGames);
    cmd_delete = new QPushButton(u"削　除 (&D)"_s, this);
    cmd_delete->setObjectName(u"cmd_delete"_s);
    cmd_delete->setGeometry(162, 156, 90, 40);
    // The result is not needed: the screen is redrawn from the controller's state either way.
    connect(cmd_delete, &QPushButton::clicked, this, [this] {
        m_ctl.deleteCurrent();
        refresh();
        showGame();
    });
    cmd_editGO = new QPushButton(u"変更を保存する"_s, this);
    cmd_editGO->setObjectName(u"cmd_editGO"_s);
    cmd_editGO->setGeometry(258, 156, 130, 40);
    connect(cmd_editGO, &QPushButton::clicked, this, [this] {
        m_ctl.saveChanges();
        refresh();
        showGame();
    });
    Cmd_End = new QPushButton(u"終　了 (&C)"_s, this);
    Cmd_End->setObjectName(u"Cmd_End"_s);
    Cmd_End->setGeometry(394, 156, 90, 40);
    connect(Cmd_End, &QPushButton::clicked, this, &Form_edit::unload);
    Data_mark = new RecordNavigator(u"Data_mark"_s, this);
    Data_mark->setGeometry(490, 164, 224, 24);
    // moveGame writes the current game before moving. When that write is refused the game stays
    // current, and the redraw shows it again.
    connect(Data_mark, &RecordNavigator::moved, this, [this](int button) {
        m_ctl.moveGame(button);
        refresh();
        showGame();
    });

    // The game's identity and figures.
    int y = 204;
    addLabel(this, u"選手名"_s, QRect(6, y + 2, 40, 20));
    addField(this, u"Txt_Sensyumei"_s, QRect(46, y, 100, 22));
    addLabel(this, u"選手ID"_s, QRect(152, y + 2, 40, 20));
    addField(this, u"Txt_sensyuID(0)"_s, QRect(192, y, 44, 22));
    addField(this, u"Txt_sensyuID(1)"_s, QRect(238, y, 44, 22));
    addLabel(this, u"ゲーム"_s, QRect(290, y + 2, 40, 20));
    addField(this, u"Txt_game(0)"_s, QRect(330, y, 34, 22));
    addField(this, u"Txt_game(1)"_s, QRect(366, y, 34, 22));
    addLabel(this, u"ID"_s, QRect(408, y + 2, 20, 20));
    addField(this, u"txt_id(0)"_s, QRect(428, y, 70, 22));
    addLabel(this, u"入賞"_s, QRect(506, y + 2, 30, 20));
    addField(this, u"txt_nyusyo"_s, QRect(536, y, 60, 22));
    y = 230;
    addLabel(this, u"試合ID"_s, QRect(6, y + 2, 40, 20));
    addField(this, u"Txt_siaiID(0)"_s, QRect(46, y, 50, 22));
    addField(this, u"Txt_siaiID(1)"_s, QRect(98, y, 50, 22));
    addLabel(this, u"試合日"_s, QRect(152, y + 2, 40, 20));
    addField(this, u"Txt_siaimei"_s, QRect(192, y, 90, 22));
    addLabel(this, u"シーズン"_s, QRect(290, y + 2, 50, 20));
    addField(this, u"Txt_srsmei"_s, QRect(340, y, 110, 22));
    addLabel(this, u"会場"_s, QRect(458, y + 2, 30, 20));
    addField(this, u"txt_KaijoID"_s, QRect(488, y, 34, 22));
    addField(this, u"txt_Kaijo"_s, QRect(524, y, 110, 22));
    y = 256;
    // Nine figure boxes Txt_etc 0..8, 78 pixels apart: label at 6+78i and box at 46+78i, so the
    // last (i=8) box spans 670..704 inside the 720 width.
    const QString etc[] = { u"優Ｐ"_s, u"上位"_s, u"ST"_s, u"SP"_s, u"SPF"_s, u"ｽﾌﾟﾘｯﾄ"_s, u"当日"_s, u"人数"_s, u"順位"_s };
    for (int i = 0; i < 9; ++i) {
        addLabel(this, etc[i], QRect(6 + 78 * i, y + 2, 40, 20));
        addField(this, indexed(u"Txt_etc"_s, i), QRect(46 + 78 * i, y, 34, 22));
    }

    auto *frame2 = new QGroupBox(u"スコア"_s, this);
    frame2->setObjectName(u"Frame2"_s);
    frame2->setGeometry(6, 284, 708, 156);
    buildSheet(frame2);
}

void Form_edit::buildSheet(QWidget *frame)
{
    // Two rows of five frames: the frame number, its marks side by side, the
    // running total under them; the tenth frame with three marks.
    constexpr int kCell = 108;
    // Frame f goes to column f%5 and to the upper row for f<5. For example f=7 gives x=224, y=84,
    // and its two marks are Txt_MARK 14 and 15 at x 246 and 286, each 38 wide.
    for (int f = 0; f < 10; ++f) {
        const int x = 8 + kCell * (f % 5);
        const int y = f < 5 ? 18 : 84;
        addLabel(frame, QString::number(f + 1), QRect(x, y, 20, 20));
        // The width left for marks is 80 pixels: 40 each for two marks, 26 each (integer division)
        // for the tenth frame's three. Mark indices run 0..17 for frames 1..9 and 18..20 for the
        // tenth.
        const int balls = f == 9 ? 3 : 2;
        const int w = (kCell - 28) / balls;
        for (int b = 0; b < balls; ++b)
            addField(frame, indexed(u"Txt_MARK"_s, 2 * f + b), QRect(x + 22 + w * b, y, w - 2, 22));
        // Running totals use indices 1..10. Index 11 (HDCP) and index 0 are placed separately at
        // the right.
        addField(frame, indexed(u"Txt_SCORE"_s, f + 1), QRect(x + 22, y + 24, kCell - 30, 22));
    }
    // The right column at x 560 starts clear of the fifth frame cell, whose fields end at x 540.
    addLabel(frame, u"S10"_s, QRect(560, 20, 40, 20));
    addField(frame, u"Txt_score10"_s, QRect(610, 18, 80, 22));
    addLabel(frame, u"HDCP"_s, QRect(560, 86, 40, 20));
    addField(frame, u"Txt_SCORE(11)"_s, QRect(610, 84, 80, 22));
    addLabel(frame, u"競技点"_s, QRect(560, 112, 48, 20));
    addField(frame, u"Txt_SCORE(0)"_s, QRect(610, 110, 80, 22));
}

// A failed read shows one message and is not rethrown, so the table and redraw still run on
// whatever the controller holds.
void Form_edit::load()
{
    try {
        m_ctl.load();
    } catch (const store::Error &e) {
        m_ctx.desktop.message(u"試合と選手の一覧を読み込めませんでした。\r\n"_s + e.message(), platform::Buttons::Ok,
                              platform::Icon::Critical);
    }
    // Clearing the rows first keeps a second load from appending the players again.
    m_players->setRowCount(0);
    for (const EditController::Player &p : m_ctl.players()) {
        QList<QStandardItem *> row;
        // The values follow the header order: id, name, first played, birthday, address.
        for (const QString &t : { QString::number(p.id), p.name, p.firstPlayed, p.birthday, p.address })
            row << new QStandardItem(t);
        m_players->appendRow(row);
    }
    refresh();
    showGame();
}

void Form_edit::loadGames()
{
    // The banner is shown and hidden directly around the synchronous read; with no host the read
    // simply runs without it.
    if (m_ctx.host)
        m_ctx.host->waitBanner().showNow();
    m_ctl.loadGames();
    if (m_ctx.host)
        m_ctx.host->waitBanner().hideNow();
    refresh();
    showGame();
}

void Form_edit::refresh()
{
    const EditController::Match *match = m_ctl.currentMatch();
    Txt_Siai1->setText(match ? QString::number(match->id) : QString());
    Lbl_Siai2->setText(match ? QString::number(match->season) : QString());
    Lbl_Siai3->setText(match ? QString::number(match->number) : QString());
    // An invalid or missing date shows as blank rather than an empty formatted string.
    Lbl_Siai1->setText(match && match->date.isValid() ? match->date.toString(u"yyyy/MM/dd"_s) : QString());
    Txt_Sensyu->setText(QString::number(m_ctl.playerId()));
    // The range check skips selection when no player is current (-1) or the model holds fewer rows
    // than the controller's index.
    if (m_ctl.playerRow() >= 0 && m_ctl.playerRow() < m_players->rowCount())
        DBG_Sensyu->setCurrentIndex(m_players->index(m_ctl.playerRow(), 0));
    Cmd_OK->setText(m_ctl.okCaption());
    Cmd_OK->setEnabled(m_ctl.okEnabled());
    cmd_delete->setEnabled(m_ctl.deleteEnabled());
    // The position is shown one-based: game row 0 of 3 reads "1 / 3".
    Data_mark->setCaption(m_ctl.gameCount() == 0
                              ? u"データがありません"_s
                              : QString::number(m_ctl.gameRow() + 1) + u" / "_s + QString::number(m_ctl.gameCount()));
}

void Form_edit::showGame()
{
    // With no current game (-1) every field is disabled, so nothing can be typed into an empty
    // sheet.
    const bool any = m_ctl.gameRow() >= 0;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        // The blocker keeps the box's signals quiet while its text is replaced.
        const QSignalBlocker block(it.value());
        it.value()->setText(m_ctl.text(it.key()));
        it.value()->setEnabled(any);
    }
}

void Form_edit::fieldEdited(const QString &control, const QString &typed)
{
    // The controller applies the field's limit and returns what the field should show. When it
    // refuses a non-number, the box is reset to that text instead of what was typed.
    const QString shown = m_ctl.setText(control, typed);
    QLineEdit *box = m_fields.value(control);
    if (box && box->text() != shown) {
        const QSignalBlocker block(box);
        box->setText(shown);
    }
    // The copy box is updated from the controller, not from the typed text, so both show the same
    // stored value.
    if (const EditField *f = EditController::field(control); f && !f->copyTo.isEmpty())
        if (QLineEdit *copy = m_fields.value(f->copyTo))
            copy->setText(m_ctl.text(f->copyTo));
}

void Form_edit::unload()
{
    // A refused write leaves the screen open with the edit kept, so nothing typed is lost by
    // leaving.
    if (!m_ctl.writeCurrent())
        return;
    if (m_ctx.host)
        m_ctx.host->close(this);
}

void Form_edit::closeEvent(QCloseEvent *event)
{
    // Closed from outside the host (score entry starting closes its frame):
    // the current game's changes are written when they can be, as at the end
    // button, and the host unloads the screen (its place written).
    if (m_ctx.host && !m_ctx.host->isShuttingDown() && m_ctx.host->find(objectName()) == this) {
        event->ignore();
        m_ctl.writeCurrent();
        m_ctx.host->close(this);
        return;
    }
    QWidget::closeEvent(event);
}

Form_edit *openEdit(shell::AppContext &ctx)
{
    // The context must have a host; it is dereferenced without a check.
    shell::ScreenHost &host = *ctx.host;
    if (auto *open = host.find<Form_edit>(u"Form_edit"_s)) {
        host.bringToFront(open);
        return open;
    }
    auto *form = new Form_edit(ctx);
    host.open(form, { u"Form_edit"_s, u"edit"_s, shell::Frame::Fixed });
    // Lists are read only for a new form, after the host has placed it; an existing one is brought
    // forward without reloading.
    form->load();
    return form;
}

} // namespace views
