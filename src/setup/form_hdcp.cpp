/*
 * A fixed-size window for adding and changing handicaps, built on a MasterGridView that shows an
 * HdcpController. The constructor builds the menu bar, the note lines, three ▼ marker labels, the
 * grid and the buttons. Menu items and buttons with the same index share Cmd_Add_Click or
 * Cmd_New_Click. Each action calls the controller and then refresh, which copies the controller's
 * Controls into the visible and enabled states. placeMarks keeps the markers over three grid
 * columns on show, on a header resize and on a horizontal scroll. Closing happens only once the
 * controller's back() agrees.
 */
#include "setup/form_hdcp.h"

#include "setup/master_grid_view.h"
#include "setup/setup_install.h"
#include "shell/app_context.h"
#include "shell/control_name.h"
#include "shell/screen_host.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace setup {

namespace {

// 28 leaves the 24-pixel menu bar and a 4-pixel gap above the notes.
constexpr int kTop = 28; // below the menu bar

using shell::indexed;

} // namespace

form_HDCP::form_HDCP(shell::AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_ctl(ctx.db, ctx.desktop)
{
    setObjectName(u"form_HDCP"_s);
    setWindowTitle(caption());

    auto *bar = new QMenuBar(this);
    bar->setGeometry(0, 0, 660, 24);
    m_menuOk = bar->addAction(u"戻る(&X)"_s);
    m_menuOk->setObjectName(u"menu_ok"_s);
    QMenu *database = bar->addMenu(u"データベース(&D)"_s);
    database->setObjectName(u"menu_database"_s);
    const QStringList hdcpTexts { u"ハンデの追加"_s, u"ハンデの変更"_s, u"ハンデの追加・変更の終了"_s };
    for (int i = 0; i < 3; ++i) {
        m_menuHdcp[i] = database->addAction(hdcpTexts[i]);
        m_menuHdcp[i]->setObjectName(indexed(u"menu_hdcp"_s, i));
        // Menu item i and button Cmd_Add(i) call the same handler, so both paths act identically.
        connect(m_menuHdcp[i], &QAction::triggered, this, [this, i] { Cmd_Add_Click(i); });
    }
    database->addSeparator();
    const QStringList addTexts { u" 選 手 名　の追加・変更"_s, u"シーズン名の追加・変更"_s };
    for (int i = 0; i < 2; ++i) {
        m_menuAdd[i] = database->addAction(addTexts[i]);
        m_menuAdd[i]->setObjectName(indexed(u"menu_add"_s, i));
        connect(m_menuAdd[i], &QAction::triggered, this, [this, i] { Cmd_New_Click(i); });
    }
    // The menu's return item runs the same handler as the return button.
    connect(m_menuOk, &QAction::triggered, this, &form_HDCP::Cmd_back_Click);

    // The notes.
    const QStringList lines = notes();
    for (int i = 0; i < lines.size(); ++i) {
        auto *label = new QLabel(lines[i], this);
        label->setObjectName(indexed(u"Label_note"_s, i));
        label->setGeometry(12, kTop + 4 + i * 20, 640, 20);
        // Only the first note line is red and bold.
        if (i == 0)
            label->setStyleSheet(u"color: #c00000; font-weight: bold;"_s);
    }
    // Example: six note lines give 28 + 4 + 6 * 20 + 2 = 154 for the markers, and the grid starts
    // 20 below, at 174.
    const int marksTop = kTop + 4 + int(lines.size()) * 20 + 2;
    for (int i = 0; i < 3; ++i) {
        m_marks[i] = new QLabel(u"▼"_s, this);
        m_marks[i]->setObjectName(indexed(u"Label_mark"_s, i));
        m_marks[i]->setAlignment(Qt::AlignCenter);
        m_marks[i]->setStyleSheet(u"color: #c00000;"_s);
    }

    m_grid = new MasterGridView(m_ctl, false, this);
    m_grid->setObjectName(u"DBG_hdcp"_s);
    m_grid->setGeometry(12, marksTop + 20, 636, 280);
    m_grid->setColumnWidth(HdcpController::ColMark, 18);
    m_grid->setColumnWidth(HdcpController::ColId, 54);
    m_grid->setColumnWidth(HdcpController::ColSeasonId, 54);
    m_grid->setColumnWidth(HdcpController::ColPeriod, 150);
    m_grid->setColumnWidth(HdcpController::ColPlayerId, 64);
    m_grid->setColumnWidth(HdcpController::ColName, 136);
    for (int i = 0; i < 3; ++i)
        m_marks[i]->setGeometry(0, marksTop, 20, 20);
    // Both signals move the columns on screen, so the markers must follow them.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, &form_HDCP::placeMarks);
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &form_HDCP::placeMarks);

    // With the grid at 174 and 280 high, bottom() is 453 and the button row starts at 463.
    const int buttonsTop = m_grid->geometry().bottom() + 10;
    auto *frame = new QGroupBox(u"追加・変更"_s, this);
    frame->setObjectName(u"Frame_add"_s);
    frame->setGeometry(12, buttonsTop, 220, 64);
    const QStringList newTexts { u"選手名"_s, u"シーズン名"_s };
    for (int i = 0; i < 2; ++i) {
        m_cmdNew[i] = new QPushButton(newTexts[i], frame);
        m_cmdNew[i]->setObjectName(indexed(u"Cmd_New"_s, i));
        m_cmdNew[i]->setGeometry(10 + i * 102, 24, 96, 30);
        connect(m_cmdNew[i], &QPushButton::clicked, this, [this, i] { Cmd_New_Click(i); });
    }
    const QStringList addButtonTexts { u"新ハンデ入力"_s, u"データ変更"_s, u"入力完了"_s };
    // The third button covers the places of the first two; which buttons show is decided in
    // refresh.
    const std::array<QRect, 3> addGeometry { QRect(250, buttonsTop + 20, 120, 40),
                                             QRect(376, buttonsTop + 20, 120, 40),
                                             QRect(250, buttonsTop + 20, 246, 40) };
    for (int i = 0; i < 3; ++i) {
        m_cmdAdd[i] = new QPushButton(addButtonTexts[i], this);
        m_cmdAdd[i]->setObjectName(indexed(u"Cmd_Add"_s, i));
        m_cmdAdd[i]->setGeometry(addGeometry[i]);
        connect(m_cmdAdd[i], &QPushButton::clicked, this, [this, i] { Cmd_Add_Click(i); });
    }
    m_cmdBack = new QPushButton(u"戻　る"_s, this);
    m_cmdBack->setObjectName(u"Cmd_back"_s);
    m_cmdBack->setGeometry(528, buttonsTop + 20, 120, 40);
    connect(m_cmdBack, &QPushButton::clicked, this, &form_HDCP::Cmd_back_Click);

    // The 74 pixels below buttonsTop hold the 64-pixel group box plus a margin.
    setFixedSize(660, buttonsTop + 74);
    // Buttons and menus start in the state the controller reports.
    refresh();
}

form_HDCP::~form_HDCP() = default;

QString form_HDCP::caption()
{
    return u"シーズン名・選手名・ハンデキャップの追加・変更"_s;
}

QStringList form_HDCP::notes()
{
    return { u"※　注意　※"_s,
             u"ここで変更されたシリーズ名や選手名は、全てのデータに反映されます。"_s,
             u"  たとえば、選手名を一カ所でも変更すると、 その選手の全ての記録の選手名が変更されます。"_s,
             u"ハンデキャップは、これ以降入力されるデータに適用されます。"_s,
             u"  これまでの記録は変更されません。"_s,
             u"新たにハンデを登録する場合は、▼ マークの下　（シリーズIDと選手ID、ハンデ）のみ入力ください。"_s };
}

void form_HDCP::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placing the markers after the base show event uses the grid's layout as shown.
    placeMarks();
}

void form_HDCP::placeMarks()
{
    // Each mark stands over the middle of its column.
    const std::array<int, 3> columns { HdcpController::ColSeasonId, HdcpController::ColPlayerId,
                                       HdcpController::ColHcp };
    QHeaderView *header = m_grid->horizontalHeader();
    // The viewport's left edge in form coordinates; sectionViewportPosition already accounts for
    // the horizontal scroll.
    const int left = m_grid->x() + m_grid->viewport()->x();
    for (int i = 0; i < 3; ++i) {
        const int c = columns[i];
        const int middle = left + header->sectionViewportPosition(c) + header->sectionSize(c) / 2;
        // A marker is at most 40 pixels wide and no wider than its column.
        const int width = std::min(header->sectionSize(c), 40);
        m_marks[i]->setGeometry(middle - width / 2, m_marks[i]->y(), width, 20);
        // A marker whose column middle has scrolled outside the grid is hidden.
        m_marks[i]->setVisible(middle > m_grid->x() && middle < m_grid->geometry().right());
    }
}

void form_HDCP::refresh()
{
    const HdcpController::Controls &c = m_ctl.controls();
    for (int i = 0; i < 3; ++i) {
        // The add buttons are shown or hidden, and the handicap menu items enabled or disabled, as
        // the controller says.
        m_cmdAdd[i]->setVisible(c.cmdAddVisible[i]);
        m_menuHdcp[i]->setEnabled(c.menuHdcpEnabled[i]);
    }
    m_cmdBack->setEnabled(c.cmdBackEnabled);
    m_menuOk->setEnabled(c.menuOkEnabled);
}

void form_HDCP::Cmd_Add_Click(int index)
{
    // An open cell edit is committed first so that add, change or finish sees it.
    m_grid->commitEditor();
    bool ok = false;
    switch (index) {
    case 0:
        ok = m_ctl.add();
        break;
    case 1:
        ok = m_ctl.change();
        break;
    case 2:
        ok = m_ctl.finish();
        break;
    default:
        return;
    }
    // refresh runs even when the step fails, so the controls match whatever state the controller
    // is left in.
    refresh();
    if (!ok)
        return;
    m_grid->setFocus();
    if (index == 0) {
        // The new-row line, ready for the season ID.
        m_grid->goToRow(m_ctl.currentRow(), HdcpController::ColSeasonId);
    } else if (index == 1) {
        // The last row, its handicap in edit mode.
        m_grid->goToRow(m_ctl.currentRow(), HdcpController::ColHcp);
        m_grid->edit(m_grid->currentIndex());
    } else {
        // After finish the grid goes to the current row without choosing a column.
        m_grid->goToRow(m_ctl.currentRow());
    }
}

void form_HDCP::Cmd_New_Click(int index)
{
    // Any index other than 0 or 1 does nothing.
    if (index == 0)
        openNewPlayer(m_ctx);
    else if (index == 1)
        openSrs(m_ctx);
}

void form_HDCP::Cmd_back_Click()
{
    // The menu item is enabled separately, through menuOkEnabled, so the button's state is checked
    // here too; if back() refuses, the window stays open.
    if (!m_ctl.controls().cmdBackEnabled || !m_ctl.back())
        return;
    m_ctx.host->close(this);
}

} // namespace setup
