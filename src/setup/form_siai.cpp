/*
 * Builds the match setup window at fixed pixel positions and keeps it in step with a
 * SiaiController. Typed text and scroll bar moves go to the controller, and refresh() copies the
 * controller's texts back into the boxes, bars and list selections and sets what is enabled from
 * its state. The m_refreshing flag is set while refresh() and reloadList() move the grids' current
 * rows, so the selection handlers do not feed those moves back to the controller. The buttons and
 * the File menu share the same click handlers. Confirming a match or going back has the host close
 * the window, dropping any open addition, and then runs the participants callback or shows the
 * main menu.
 */
#include "setup/form_siai.h"

#include "config/settings.h"
#include "models/editable_recordset_model.h"
#include "platform/desktop.h"
#include "setup/list_rows.h"
#include "shell/app_context.h"
#include "shell/browser_launch.h"
#include "shell/control_name.h"
#include "shell/screen_host.h"
#include "store/recordset.h"

#include <QAction>
#include <QDate>
#include <QEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace setup {

namespace {

// Added to every widget's y in the make* helpers, so the layout in build() is written as if the
// area under the 24-pixel menu bar started at 0; {12, 0, 300, 32} lands at y 30.
constexpr int kTop = 30; // below the menu bar

using shell::indexed;

// Sets a scroll bar from a box's number when it lies in the bar's range. A
// bar whose upper arrow raises the value holds the number negated (sign -1).
void follow(QScrollBar *bar, const QString &text, int sign = 1)
{
    // With sign -1 the year "2026" becomes -2026, which lies in the year bar's range -2099..-2000,
    // so the bar moves to -2026; a number outside the range leaves the bar where it is.
    const double v = sign * SiaiController::val(text);
    if (v >= bar->minimum() && v <= bar->maximum()) {
        // Without the blocker, valueChanged would call the controller's scroll setter and
        // refresh() again from inside a refresh or an edit.
        const QSignalBlocker block(bar);
        bar->setValue(int(v));
    }
}

// Writing only when the text differs keeps the cursor of a box being typed in when refresh() puts
// back the same text. setText does not emit textEdited, so this never reaches the controller's
// setters.
void setText(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

// The window owns its controller, which works on the context's database, desktop, match and night
// objects; openParticipants is kept for Cmd_siaiOK_Click.
Form_Siai::Form_Siai(shell::AppContext &ctx, std::function<void()> openParticipants, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_ctl(ctx.db, ctx.desktop, ctx.match, *ctx.night)
    , m_openParticipants(std::move(openParticipants))
{
    setObjectName(u"Form_Siai"_s);
    setWindowTitle(caption());
    // Loaded before build() because build() points the two list models at the controller's season
    // and venue recordsets.
    m_ctl.load(ctx.settings.max_game);
    build();
    // Fills the boxes, bars and enabled states and places both grids on the controller's rows.
    refresh();
}

Form_Siai::~Form_Siai() = default;

QString Form_Siai::caption()
{
    return u"試合データ設定"_s;
}

// Every widget is parented to the window, so Qt deletes it with the window; the make* helpers
// differ only in the widget type they create.
QLineEdit *Form_Siai::makeBox(const QString &name, const QRect &geometry)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setGeometry(geometry.translated(0, kTop));
    return box;
}

QPushButton *Form_Siai::makeButton(const QString &name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(geometry.translated(0, kTop));
    return b;
}

QLabel *Form_Siai::makeLabel(const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, this);
    l->setGeometry(geometry.translated(0, kTop));
    return l;
}

// Each grid selects one whole row at a time and edits a cell on double-click, F2 or any key typed
// into it.
QTableView *Form_Siai::makeGrid(const QString &name, models::EditableRecordsetModel *model, const QRect &geometry)
{
    auto *grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setGeometry(geometry.translated(0, kTop));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->verticalHeader()->setFixedWidth(18);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Only focus leaving m_grid1 is acted on in eventFilter; m_grid2 passes through unchanged.
    grid->installEventFilter(this);
    // A value the database refuses is not written; the store's message says why.
    connect(model, &models::RecordsetTableModel::storeError, this,
            [this](const QString &text) { m_ctx.desktop.message(text); });
    return grid;
}

void Form_Siai::build()
{
    auto *bar = new QMenuBar(this);
    bar->setGeometry(0, 0, 662, 24);
    buildMenu(bar);

    m_cmdNew = makeButton(u"Cmd_New"_s, u"新しい試合の登録   (&New Game)"_s, { 12, 0, 300, 32 });
    makeLabel(u"通算試合ID"_s, { 330, 4, 86, 24 });
    // m_txtSiai holds by index: 0 the overall match ID, 1 the season ID, 2 to 4 year, month and
    // day, 5 the venue ID, 6 the match number in the season and 7 a hidden copy of the venue ID.
    m_txtSiai[0] = makeBox(indexed(u"Txt_Siai"_s, 0), { 416, 4, 74, 24 });

    makeLabel(u"シーズン"_s, { 12, 44, 120, 22 });
    makeLabel(u"シーズンID"_s, { 222, 44, 80, 22 });
    m_txtSiai[1] = makeBox(indexed(u"Txt_Siai"_s, 1), { 302, 42, 70, 24 });
    // The season ID is never typed; refresh() writes it from the row chosen in the season list.
    m_txtSiai[1]->setReadOnly(true);
    m_seasonModel = new models::EditableRecordsetModel(
        { { u"シーズンID"_s, u"シーズンID"_s, {}, false },
          { u"シーズン時期"_s, u"シーズン時期"_s, {}, true },
          { u"シーズン名"_s, u"シーズン名"_s, {}, true } },
        this);
    // reloadList() sets the same recordset again after a season is added, so the model reads it
    // afresh.
    m_seasonModel->setRecordset(&m_ctl.seasons());
    m_grid1 = makeGrid(u"DBGrid1"_s, m_seasonModel, { 12, 70, 360, 170 });
    // The period ("2026年4月～2027年3月") shown whole; the name takes the rest.
    m_grid1->setColumnWidth(0, 76);
    m_grid1->setColumnWidth(1, 146);

    // The box and OK of an addition are shown only while that addition is open; refresh() sets
    // their visibility.
    m_cmdAdd[0] = makeButton(indexed(u"Cmd_ADD"_s, 0), u"シーズン追加"_s, { 12, 246, 110, 28 });
    m_txtAdd[0] = makeBox(indexed(u"Txt_ADD"_s, 0), { 128, 248, 170, 24 });
    m_cmdAddOk[0] = makeButton(indexed(u"Cmd_Add_OK"_s, 0), u"Ｏ Ｋ"_s, { 304, 246, 68, 28 });

    makeLabel(u"シーズン中の試合番号　第"_s, { 12, 290, 172, 24 });
    m_txtSiai[6] = makeBox(indexed(u"Txt_Siai"_s, 6), { 186, 290, 54, 24 });
    makeLabel(u"試合"_s, { 246, 290, 40, 24 });
    m_hsc = new QScrollBar(Qt::Horizontal, this);
    m_hsc->setObjectName(u"HSc_Siai"_s);
    m_hsc->setGeometry(12, kTop + 320, 274, 18);
    // A typed match number outside 1..999 is still passed to the controller, but the bar stays
    // where it was.
    m_hsc->setRange(1, 999);
    m_hsc->setPageStep(10);

    makeLabel(u"試合日"_s, { 12, 348, 60, 24 });
    const std::array<QRect, 3> dateBoxes { QRect(12, 374, 56, 26), QRect(118, 374, 36, 26), QRect(204, 374, 36, 26) };
    const std::array<QString, 3> units { u"年"_s, u"月"_s, u"日"_s };
    // The year, month and day limits, in box order; each becomes a bar range after negation below.
    const std::array<std::pair<int, int>, 3> ranges { std::pair { 2000, 2099 }, std::pair { 1, 12 }, std::pair { 1, 31 } };
    for (int i = 0; i < 3; ++i) {
        m_txtSiai[2 + i] = makeBox(indexed(u"Txt_Siai"_s, 2 + i), dateBoxes[i]);
        auto *v = new QScrollBar(Qt::Vertical, this);
        v->setObjectName(indexed(u"VSc_ymd"_s, i));
        // Each bar sits 2 pixels right of its box, and the unit label 20 pixels beyond that.
        v->setGeometry(dateBoxes[i].right() + 2, kTop + 370, 16, 34);
        // The upper arrow raises the value: the bar runs over the negated range.
        v->setRange(-ranges[i].second, -ranges[i].first);
        m_vsc[i] = v;
        makeLabel(units[i], { dateBoxes[i].right() + 22, 374, 24, 26 });
    }

    makeLabel(u"会 場"_s, { 390, 44, 50, 22 });
    m_txtSiai[5] = makeBox(indexed(u"Txt_Siai"_s, 5), { 444, 42, 60, 24 });
    // Like the season ID, the venue ID is filled from the chosen venue row.
    m_txtSiai[5]->setReadOnly(true);
    m_venueModel = new models::EditableRecordsetModel(
        { { u"会場ID"_s, u"会場ID"_s, {}, false }, { u"会場名"_s, u"会場名"_s, {}, true } }, this);
    m_venueModel->setRecordset(&m_ctl.venues());
    m_grid2 = makeGrid(u"DBGrid2"_s, m_venueModel, { 390, 70, 260, 170 });
    m_grid2->setColumnWidth(0, 70);

    m_cmdAdd[1] = makeButton(indexed(u"Cmd_ADD"_s, 1), u"会場追加"_s, { 390, 246, 100, 28 });
    m_txtAdd[1] = makeBox(indexed(u"Txt_ADD"_s, 1), { 496, 248, 100, 24 });
    m_cmdAddOk[1] = makeButton(indexed(u"Cmd_Add_OK"_s, 1), u"Ｏ Ｋ"_s, { 600, 246, 50, 28 });

    m_cmdOk = makeButton(u"Cmd_siaiOK"_s, u"試合日設定ＯＫ (&Go)"_s, { 390, 330, 260, 38 });
    m_cmdBack = makeButton(u"Cmd_back"_s, u"戻　る (&C)"_s, { 390, 376, 260, 30 });

    // The boxes that follow the venue row; not shown.
    m_txtKaijo[0] = makeBox(indexed(u"txt_Kaijo"_s, 0), { 0, 0, 10, 10 });
    m_txtKaijo[1] = makeBox(indexed(u"txt_Kaijo"_s, 1), { 0, 0, 10, 10 });
    m_txtSiai[7] = makeBox(indexed(u"Txt_Siai"_s, 7), { 0, 0, 10, 10 });
    for (QLineEdit *hidden : { m_txtKaijo[0], m_txtKaijo[1], m_txtSiai[7] })
        hidden->hide();

    // 662 by 448 pixels, the 418-pixel layout plus the menu bar band.
    setFixedSize(662, kTop + 418);

    // Typed text goes to the controller; the scroll bars follow it.
    connect(m_txtSiai[0], &QLineEdit::textEdited, this, [this](const QString &t) { m_ctl.setSiaiIdText(t); });
    connect(m_txtSiai[2], &QLineEdit::textEdited, this, [this](const QString &t) {
        m_ctl.setYearText(t);
        // The bar follows the typed year without a refresh(), which would rewrite the box while
        // the user is still typing in it.
        follow(m_vsc[0], t, -1);
    });
    connect(m_txtSiai[3], &QLineEdit::textEdited, this, [this](const QString &t) {
        m_ctl.setMonthText(t);
        follow(m_vsc[1], t, -1);
    });
    connect(m_txtSiai[4], &QLineEdit::textEdited, this, [this](const QString &t) {
        m_ctl.setDayText(t);
        follow(m_vsc[2], t, -1);
    });
    connect(m_txtSiai[6], &QLineEdit::textEdited, this, [this](const QString &t) {
        m_ctl.setMatchNoText(t);
        follow(m_hsc, t);
    });
    // Moving a bar does call refresh(), so its box shows the controller's value; refresh()'s own
    // bar updates are blocked by follow().
    connect(m_hsc, &QScrollBar::valueChanged, this, [this](int v) {
        m_ctl.scrollMatchNo(v);
        refresh();
    });
    connect(m_vsc[0], &QScrollBar::valueChanged, this, [this](int v) {
        // The bar holds the negated year: stepping from -2026 to -2027 passes 2027 to the
        // controller.
        m_ctl.scrollYear(-v);
        refresh();
    });
    connect(m_vsc[1], &QScrollBar::valueChanged, this, [this](int v) {
        m_ctl.scrollMonth(-v);
        refresh();
    });
    connect(m_vsc[2], &QScrollBar::valueChanged, this, [this](int v) {
        m_ctl.scrollDay(-v);
        refresh();
    });

    connect(m_cmdNew, &QPushButton::clicked, this, &Form_Siai::Cmd_New_Click);
    connect(m_cmdOk, &QPushButton::clicked, this, &Form_Siai::Cmd_siaiOK_Click);
    connect(m_cmdBack, &QPushButton::clicked, this, &Form_Siai::Cmd_back_Click);
    // Enter in an addition box does the same as that addition's OK button.
    for (int i = 0; i < 2; ++i) {
        connect(m_cmdAdd[i], &QPushButton::clicked, this, [this, i] { Cmd_ADD_Click(i); });
        connect(m_cmdAddOk[i], &QPushButton::clicked, this, [this, i] { Cmd_Add_OK_Click(i); });
        connect(m_txtAdd[i], &QLineEdit::returnPressed, this, [this, i] { Cmd_Add_OK_Click(i); });
    }

    connect(m_grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // An invalid index arrives when a model is reset, and there is then no row to
                // choose.
                if (m_refreshing || !current.isValid())
                    return;
                // After the controller takes the row, refresh() shows the boxes that depend on it,
                // such as the season ID.
                m_ctl.setSeasonRow(current.row());
                refresh();
            });
    connect(m_grid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_refreshing || !current.isValid())
                    return;
                m_ctl.setVenueRow(current.row());
                refresh();
            });
    // A name changed in place shows in the boxes that follow the row once it
    // is written; writing moved the recordset to the edited row, and this puts
    // it back on the chosen one.
    connect(m_venueModel, &QAbstractItemModel::dataChanged, this, [this] {
        // A row still being edited has not been written; the rest waits until it is.
        if (m_venueModel->pendingRow() >= 0)
            return;
        m_ctl.setVenueRow(m_ctl.venueRow());
        refresh();
    });
}

// Each File entry calls the same handler as its button, so the handlers check the state
// themselves. Help is a top-level action with no submenu.
void Form_Siai::buildMenu(QMenuBar *bar)
{
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    auto entry = [file](const QString &name, const QString &text) {
        QAction *a = file->addAction(text);
        a->setObjectName(name);
        return a;
    };
    m_menuNew = entry(u"menu_newgame"_s, u"新しい試合の登録(&N)"_s);
    m_menuOk = entry(u"menu_ok"_s, u"試合日設定ＯＫ(&G)"_s);
    file->addSeparator();
    m_menuSeason = entry(u"menu_season"_s, u"シーズン追加(&S)"_s);
    m_menuKaijo = entry(u"menu_kaijo"_s, u"会場追加(&K)"_s);
    file->addSeparator();
    m_menuBack = entry(u"menu_back"_s, u"メニューに戻る(&B)"_s);
    QAction *help = bar->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"menu_help"_s);

    connect(m_menuNew, &QAction::triggered, this, &Form_Siai::Cmd_New_Click);
    connect(m_menuOk, &QAction::triggered, this, &Form_Siai::Cmd_siaiOK_Click);
    // The Season and Venue entries open the same additions as Cmd_ADD 0 and 1.
    connect(m_menuSeason, &QAction::triggered, this, [this] { Cmd_ADD_Click(0); });
    connect(m_menuKaijo, &QAction::triggered, this, [this] { Cmd_ADD_Click(1); });
    connect(m_menuBack, &QAction::triggered, this, &Form_Siai::Cmd_back_Click);
    connect(help, &QAction::triggered, this, &Form_Siai::menu_help_Click);
}

void Form_Siai::refresh()
{
    m_refreshing = true;
    // A new match opens the match boxes, the bars and OK and shuts New; otherwise it is the other
    // way round.
    const bool newMatch = m_ctl.state() == SiaiController::State::NewMatch;
    const bool adding = m_ctl.isAddingAny();

    setText(m_txtSiai[0], m_ctl.siaiIdText());
    setText(m_txtSiai[1], m_ctl.seasonIdText());
    setText(m_txtSiai[2], m_ctl.yearText());
    setText(m_txtSiai[3], m_ctl.monthText());
    setText(m_txtSiai[4], m_ctl.dayText());
    setText(m_txtSiai[5], m_ctl.venueIdText());
    setText(m_txtSiai[6], m_ctl.matchNoText());
    setText(m_txtSiai[7], m_ctl.venueIdText());
    setText(m_txtKaijo[0], m_ctl.venueIdText());
    setText(m_txtKaijo[1], m_ctl.venueNameText());
    follow(m_hsc, m_ctl.matchNoText());
    follow(m_vsc[0], m_ctl.yearText(), -1);
    follow(m_vsc[1], m_ctl.monthText(), -1);
    follow(m_vsc[2], m_ctl.dayText(), -1);

    m_cmdNew->setEnabled(!newMatch);
    m_menuNew->setEnabled(!newMatch);
    // OK also waits until no season or venue addition is open.
    m_cmdOk->setEnabled(newMatch && !adding);
    m_menuOk->setEnabled(newMatch && !adding);
    // Box 7 is hidden and not switched here; boxes 1 and 5 stay read-only when enabled.
    for (int i : { 0, 1, 2, 3, 4, 5, 6 })
        m_txtSiai[i]->setEnabled(newMatch);
    m_hsc->setEnabled(newMatch);
    for (QScrollBar *v : m_vsc)
        v->setEnabled(newMatch);

    // While an addition is open, both lists are disabled and keep their current rows.
    m_grid1->setEnabled(!adding);
    m_grid2->setEnabled(!adding);
    for (int i = 0; i < 2; ++i) {
        const bool on = m_ctl.isAdding(SiaiController::Addition(i));
        m_txtAdd[i]->setVisible(on);
        m_cmdAddOk[i]->setVisible(on);
        m_cmdAdd[i]->setEnabled(!on);
    }
    m_menuSeason->setEnabled(!m_ctl.isAdding(SiaiController::Addition::Season));
    m_menuKaijo->setEnabled(!m_ctl.isAdding(SiaiController::Addition::Venue));

    // Moves a grid's current index only when it differs from the row, keeping the column the user
    // was in; a grid with no current index starts at column 0.
    auto place = [](QTableView *grid, int row) {
        // The row may lie beyond the rows the list has read so far.
        if (!fetchThrough(*grid->model(), row))
            return;
        const QModelIndex current = grid->currentIndex();
        if (!current.isValid() || current.row() != row)
            grid->setCurrentIndex(grid->model()->index(row, current.isValid() ? current.column() : 0));
    };
    // Skipped while adding, since the lists are disabled and the rows must not move under the open
    // addition.
    if (!adding) {
        place(m_grid1, m_ctl.seasonRow());
        place(m_grid2, m_ctl.venueRow());
    }
    m_refreshing = false;
}

// Setting the recordset again resets the model; the flag keeps the resulting current-row changes
// from reaching the controller.
void Form_Siai::reloadList(SiaiController::Addition what)
{
    m_refreshing = true;
    if (what == SiaiController::Addition::Season)
        m_seasonModel->setRecordset(&m_ctl.seasons());
    else
        m_venueModel->setRecordset(&m_ctl.venues());
    m_refreshing = false;
}

// Season and venue boxes are read-only, so a request to fix them goes to the list or, when it is
// empty or disabled, to its add button; for example, an empty venue list focuses Cmd_ADD 1.
void Form_Siai::focusBox(SiaiController::Box box)
{
    // A list with rows takes the focus to choose one; an empty list leaves
    // nothing to choose but an addition.
    auto listOrAdd = [this](QTableView *grid, int index) -> QWidget * {
        if (grid->isEnabled() && grid->model()->rowCount() > 0)
            return grid;
        return m_cmdAdd[index];
    };
    QWidget *other = nullptr;
    QLineEdit *target = nullptr;
    switch (box) {
    case SiaiController::Box::Season:
        other = listOrAdd(m_grid1, 0);
        break;
    case SiaiController::Box::Venue:
        other = listOrAdd(m_grid2, 1);
        break;
    case SiaiController::Box::SiaiId:
        target = m_txtSiai[0];
        break;
    case SiaiController::Box::MatchNo:
        target = m_txtSiai[6];
        break;
    case SiaiController::Box::Month:
        target = m_txtSiai[3];
        break;
    case SiaiController::Box::AddSeason:
        target = m_txtAdd[0];
        break;
    case SiaiController::Box::AddVenue:
        target = m_txtAdd[1];
        break;
    case SiaiController::Box::None:
        break;
    }
    if (target) {
        target->setFocus();
        // Selecting the whole text lets the next keystroke replace the refused value.
        target->selectAll();
    } else if (other) {
        other->setFocus();
    }
}

void Form_Siai::Cmd_New_Click()
{
    // The menu entry and button are disabled in this state, but the handler is public and checks
    // again.
    if (m_ctl.state() == SiaiController::State::NewMatch)
        return;
    // Today's date is given to the controller for the new match; refresh() then shows it in the
    // date boxes.
    m_ctl.newMatch(QDate::currentDate());
    refresh();
    m_txtSiai[0]->setFocus();
}

void Form_Siai::Cmd_siaiOK_Click()
{
    if (m_ctl.state() != SiaiController::State::NewMatch || m_ctl.isAddingAny())
        return;
    // A refused confirmation leaves the screen open, showing the controller's state and focusing
    // the box it names.
    if (!m_ctl.confirm()) {
        refresh();
        focusBox(m_ctl.focusBox());
        return;
    }
    // This window goes with its frame; keep what runs afterwards.
    const std::function<void()> next = m_openParticipants;
    shell::AppContext &ctx = m_ctx;
    closeScreen();
    if (next) {
        next();
    } else {
        // showMainMenu is static and takes the saved context, so nothing of the closed window is
        // touched.
        showMainMenu(ctx);
    }
}

void Form_Siai::Cmd_ADD_Click(int index)
{
    const auto what = SiaiController::Addition(index);
    // A second click on an open addition is ignored, keeping what was typed.
    if (m_ctl.isAdding(what))
        return;
    m_ctl.startAdd(what);
    // Cleared so the text of an earlier addition does not show.
    m_txtAdd[index]->clear();
    refresh();
    focusBox(m_ctl.focusBox());
}

void Form_Siai::Cmd_Add_OK_Click(int index)
{
    const auto what = SiaiController::Addition(index);
    if (!m_ctl.isAdding(what))
        return;
    // A refused name keeps the addition open with its text for correction.
    if (!m_ctl.confirmAdd(what, m_txtAdd[index]->text())) {
        focusBox(m_ctl.focusBox());
        return;
    }
    // The list is read again before refresh(), so place() can find the row the controller now
    // names.
    reloadList(what);
    refresh();
}

void Form_Siai::Cmd_back_Click()
{
    // The context is saved first for the same reason as in Cmd_siaiOK_Click.
    shell::AppContext &ctx = m_ctx;
    closeScreen();
    showMainMenu(ctx);
}

void Form_Siai::menu_help_Click()
{
    shell::BrowserLaunch::openHelp(m_ctx, u"siai"_s);
}

void Form_Siai::closeScreen()
{
    // An addition left open is dropped.
    for (store::Recordset *rs : { &m_ctl.seasons(), &m_ctl.venues() }) {
        // Both recordsets are checked; any one still in an add or edit is cancelled rather than
        // written.
        if (rs->editMode() != store::Recordset::EditMode::None)
            rs->cancelUpdate();
    }
    m_ctx.host->close(this);
}

void Form_Siai::showMainMenu(shell::AppContext &ctx)
{
    ctx.host->showMainMenu();
}

// Leaving the season list sets the same row again, while no addition is open; the base filter is
// still called, so the event carries on to the grid.
bool Form_Siai::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the season list looks up the match number of its row again.
    if (watched == m_grid1 && event->type() == QEvent::FocusOut && !m_ctl.isAddingAny()) {
        m_ctl.setSeasonRow(m_ctl.seasonRow());
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace setup
