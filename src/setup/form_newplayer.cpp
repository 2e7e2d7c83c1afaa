/*
 * Builds the player registration window: a menu bar, a grid over the controller's rows, a
 * DataControl navigator labelled 選手, and a Back button. The Back button and the menu entry both
 * run Cmd_back_Click, which commits the open cell editor, lets the controller save and re-read,
 * and closes the screen through the host only when that succeeds.
 */
#include "setup/form_newplayer.h"

#include "setup/master_grid_view.h"
#include "shell/app_context.h"
#include "shell/screen_host.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace setup {

// m_ctl is declared before the widgets, so it is built before the grid and the DataControl that
// take it by reference.
Form_NewPlayer::Form_NewPlayer(shell::AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_ctl(ctx.db, ctx.desktop)
{
    setObjectName(u"Form_NewPlayer"_s);
    setWindowTitle(caption());

    auto *bar = new QMenuBar(this);
    bar->setGeometry(0, 0, 760, 24);
    m_menuOk = bar->addAction(u"戻る(&X)"_s);
    m_menuOk->setObjectName(u"menu_ok"_s);

    m_grid = new MasterGridView(m_ctl, true, this);
    m_grid->setObjectName(u"DBG_sensyu"_s);
    m_grid->setGeometry(10, 34, 740, 320);
    m_grid->setColumnWidth(NewPlayerController::ColId, 64);
    m_grid->setColumnWidth(NewPlayerController::ColName, 130);
    m_grid->setColumnWidth(NewPlayerController::ColFirst, 100);
    m_grid->setColumnWidth(NewPlayerController::ColBirthday, 100);
    m_grid->setColumnWidth(NewPlayerController::ColAddress, 200);

    auto *data = new DataControl(m_grid, m_ctl, u"選手"_s, this);
    data->setObjectName(u"Data_Sensyu"_s);
    data->setGeometry(10, 360, 300, 26);

    m_cmdBack = new QPushButton(u"戻　る"_s, this);
    m_cmdBack->setObjectName(u"Cmd_back"_s);
    m_cmdBack->setGeometry(610, 358, 140, 30);

    // The fixed size takes in the grid (34 + 320 = 354) and the Back button (358 + 30 = 388) with
    // a margin below.
    setFixedSize(760, 398);

    connect(m_cmdBack, &QPushButton::clicked, this, &Form_NewPlayer::Cmd_back_Click);
    connect(m_menuOk, &QAction::triggered, this, &Form_NewPlayer::Cmd_back_Click);
}

Form_NewPlayer::~Form_NewPlayer() = default;

QString Form_NewPlayer::caption()
{
    return u"選手の登録"_s;
}

void Form_NewPlayer::Cmd_back_Click()
{
    // The value typed into an open cell reaches the controller only once the editor is committed,
    // so this must come before the save.
    m_grid->commitEditor();
    // A refused save returns here and leaves the screen open, so the row can be corrected.
    if (!m_ctl.saveAndRefresh())
        return;
    m_ctx.host->close(this);
}

} // namespace setup
