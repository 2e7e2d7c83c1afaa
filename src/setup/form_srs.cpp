/*
 * Builds the fixed-size season screen: a MasterGridView over an SrsController's rows, a
 * DataControl bound to that grid and controller, and a Back button and a menu entry that share one
 * handler. Back commits any open cell editor, then has the controller write and read the rows
 * again; only when that succeeds does the host close the window.
 */
#include "setup/form_srs.h"

#include "setup/master_grid_view.h"
#include "shell/app_context.h"
#include "shell/screen_host.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace setup {

form_srs::form_srs(shell::AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_ctl(ctx.db, ctx.desktop)
{
    setObjectName(u"form_srs"_s);
    setWindowTitle(caption());

    auto *bar = new QMenuBar(this);
    bar->setGeometry(0, 0, 480, 24);
    m_menuOk = bar->addAction(u"戻る(&X)"_s);
    m_menuOk->setObjectName(u"menu_ok"_s);

    m_grid = new MasterGridView(m_ctl, true, this);
    m_grid->setObjectName(u"DBG_srs"_s);
    m_grid->setGeometry(10, 34, 460, 300);
    m_grid->setColumnWidth(SrsController::ColId, 80);
    m_grid->setColumnWidth(SrsController::ColPeriod, 170);

    auto *data = new DataControl(m_grid, m_ctl, u"シーズン"_s, this);
    data->setObjectName(u"data_srs"_s);
    data->setGeometry(10, 340, 300, 26);

    m_cmdBack = new QPushButton(u"戻　る"_s, this);
    m_cmdBack->setObjectName(u"Cmd_back"_s);
    m_cmdBack->setGeometry(330, 338, 140, 30);

    setFixedSize(480, 378);

    connect(m_cmdBack, &QPushButton::clicked, this, &form_srs::Cmd_back_Click);
    connect(m_menuOk, &QAction::triggered, this, &form_srs::Cmd_back_Click);
}

form_srs::~form_srs() = default;

QString form_srs::caption()
{
    return u"シーズンの設定"_s;
}

void form_srs::Cmd_back_Click()
{
    // Committed first so a value still in the cell editor is part of what is saved.
    m_grid->commitEditor();
    if (!m_ctl.saveAndRefresh())
        return;
    m_ctx.host->close(this);
}

} // namespace setup
