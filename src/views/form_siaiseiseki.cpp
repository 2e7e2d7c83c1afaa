/*
 * Builds the per-match statistics screen: a fixed-size window with a player navigator, a sort
 * direction choice and seven sort keys above a read-only grid of eleven columns. Buttons and menu
 * items lead to the same controller calls. A direction change goes through setDirection and
 * refresh, which copies the player name and the direction to the radio buttons and the checkable
 * menu items. A sort key goes through runQuery, which detaches the grid, runs the query and hands
 * the controller's rows back to the grid. Store errors from loading or running become critical
 * message boxes. The screen is closed, not hidden, and openSiaiSeiseki loads it only after placing
 * it in its frame.
 */
#include "views/form_siaiseiseki.h"

#include "models/recordset_table_model.h"
#include "platform/desktop.h"
#include "shell/app_context.h"
#include "shell/control_name.h"
#include "shell/screen_host.h"
#include "store/error.h"
#include "views/record_navigator.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace views {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 420;
constexpr int kRowHeight = 18;

using shell::indexed;

} // namespace

Form_siaiSeiseki::Form_siaiSeiseki(shell::AppContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ctl(ctx.db)
{
    setObjectName(u"Form_siaiSeiseki"_s);
    setWindowTitle(caption());
    setAutoFillBackground(true);
    build();
    refresh();
}

Form_siaiSeiseki::~Form_siaiSeiseki()
{
    // The grid model lets go of the controller's rows before m_ctl, a member, is destroyed.
    m_model->setRecordset(nullptr);
}

QString Form_siaiSeiseki::caption()
{
    return u"試合単位の統計"_s;
}

void Form_siaiSeiseki::build()
{
    setFixedSize(kWidth, kHeight);
    buildMenu();

    auto *player = new QGroupBox(u"選手"_s, this);
    player->setObjectName(u"Frame1"_s);
    player->setGeometry(6, 26, 220, 76);
    Txt_sensyu = new QLineEdit(player);
    Txt_sensyu->setObjectName(u"Txt_sensyu"_s);
    Txt_sensyu->setReadOnly(true);
    Txt_sensyu->setGeometry(8, 20, 204, 22);
    Data_sensyu = new RecordNavigator(u"Data_sensyu"_s, player);
    Data_sensyu->setCaption(u"選手"_s);
    Data_sensyu->setGeometry(8, 46, 204, 22);
    // The navigator reports which button was pressed; the controller moves to that player, and
    // refresh shows the new name.
    connect(Data_sensyu, &RecordNavigator::moved, this, [this](int button) {
        m_ctl.movePlayer(button);
        refresh();
    });

    auto *sort = new QGroupBox(u"並び順"_s, this);
    sort->setObjectName(u"Frame2"_s);
    sort->setGeometry(232, 26, 90, 76);
    const QString directions[] = { u"昇順"_s, u"降順"_s };
    for (int j = 0; j < 2; ++j) {
        Opt_sort[j] = new QRadioButton(directions[j], sort);
        Opt_sort[j]->setObjectName(indexed(u"Opt_sort"_s, j));
        Opt_sort[j]->setGeometry(10, 20 + 26 * j, 74, 22);
        connect(Opt_sort[j], &QRadioButton::clicked, this, [this, j] {
            m_ctl.setDirection(j);
            refresh();
        });
    }

    auto *keys = new QGroupBox(u"並べ替え"_s, this);
    keys->setObjectName(u"Frame3"_s);
    keys->setGeometry(328, 26, 306, 76);
    const QString captions[] = { u"上位"_s, u"得点"_s, u"最高点"_s, u"ST計"_s, u"ST/G"_s, u"SP計"_s, u"SP/G"_s };
    for (int i = 0; i < 7; ++i) {
        Cmd_what[i] = new QPushButton(captions[i], keys);
        Cmd_what[i]->setObjectName(indexed(u"Cmd_what"_s, i));
        // Four buttons per row: key i goes to column i % 4 and row i / 4, so key 5 sits at x 82, y
        // 46. Cmd_back takes the free fourth slot of the second row.
        Cmd_what[i]->setGeometry(8 + (i % 4) * 74, 18 + (i / 4) * 28, 70, 26);
        // Key i is passed to runQuery, the same number the menu item in that position uses.
        connect(Cmd_what[i], &QPushButton::clicked, this, [this, i] { runQuery(i); });
    }
    Cmd_back = new QPushButton(u"戻　る (&C)"_s, keys);
    Cmd_back->setObjectName(u"Cmd_back"_s);
    Cmd_back->setGeometry(8 + 3 * 74, 46, 70, 26);
    // Closes the screen through the host rather than hiding it.
    connect(Cmd_back, &QPushButton::clicked, this, &Form_siaiSeiseki::unload);

    m_model = new models::RecordsetTableModel(
        { { u"選手名"_s, u"選手名"_s, {} },
          { u"試合日"_s, u"試合日"_s, {} },
          { u"Ｇ数"_s, u"Ｇ数"_s, {} },
          { u"上位計"_s, u"上位計"_s, {} },
          { u"得点計"_s, u"得点計"_s, {} },
          { u"最高点"_s, u"最高点"_s, {} },
          { u"ST計"_s, u"ST計"_s, {} },
          { u"ST最大"_s, u"ST/G"_s, {} },
          { u"SP計"_s, u"SP計"_s, {} },
          { u"SP最大"_s, u"SP/G"_s, {} },
          { u"試合ID"_s, u"試合ID"_s, {} } },
        this);
    // Errors the model meets while reading rows are shown as critical messages.
    connect(m_model, &models::RecordsetTableModel::storeError, this,
            [this](const QString &message) { m_ctx.desktop.message(message, platform::Buttons::Ok,
                                                                   platform::Icon::Critical); });
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    DBGrid1->horizontalHeader()->setFixedHeight(kRowHeight);
    // The vertical bar's width is always reserved, whether or not the rows overflow.
    DBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBGrid1->setStyleSheet(u"QTableView { background: white; }"_s);
    const int widths[] = { 90, 76, 40, 50, 54, 50, 44, 44, 44, 44, 50 };
    for (int c = 0; c < 11; ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    DBGrid1->setGeometry(6, 108, kWidth - 12, kHeight - 114);
}

void Form_siaiSeiseki::buildMenu()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    bar->setGeometry(0, 0, kWidth, 22);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    QAction *off = file->addAction(u"戻る(&X)"_s);
    off->setObjectName(u"menu_off"_s);
    connect(off, &QAction::triggered, this, &Form_siaiSeiseki::unload);

    QMenu *edit = bar->addMenu(u"編集(&E)"_s);
    edit->setObjectName(u"menu_edit"_s);
    const QString sorts[] = { u"昇順で並べる"_s, u"降順で並べる"_s };
    for (int j = 0; j < 2; ++j) {
        menu_sort[j] = edit->addAction(sorts[j]);
        menu_sort[j]->setObjectName(indexed(u"menu_sort"_s, j));
        // Checkable, so that refresh can tick the item of the current direction in step with the
        // radio buttons.
        menu_sort[j]->setCheckable(true);
        connect(menu_sort[j], &QAction::triggered, this, [this, j] { chooseDirection(j); });
    }
    edit->addSeparator();
    const QString whats[] = { u"上位数で並べ替え実行"_s,           u"得点計で並び替え実行"_s,
                              u"最高点で並び替え実行"_s,           u"ストライク合計で並び替え実行"_s,
                              u"１ゲームストライク数で並び替え実行"_s, u"スペア合計で並び替え実行"_s,
                              u"１ゲームスペア数で並び替え実行"_s };
    for (int i = 0; i < 7; ++i) {
        QAction *what = edit->addAction(whats[i]);
        what->setObjectName(indexed(u"menu_what"_s, i));
        connect(what, &QAction::triggered, this, [this, i] { runQuery(i); });
    }
}

void Form_siaiSeiseki::load()
{
    try {
        // A failed player list load is reported, and the screen still refreshes with whatever the
        // controller then holds.
        m_ctl.load();
    } catch (const store::Error &e) {
        m_ctx.desktop.message(u"選手の一覧を読み込めませんでした。\r\n"_s + e.message(), platform::Buttons::Ok,
                              platform::Icon::Critical);
    }
    refresh();
}

void Form_siaiSeiseki::refresh()
{
    Txt_sensyu->setText(m_ctl.playerName());
    for (int j = 0; j < 2; ++j) {
        // Blocked so that checking the radio buttons from the controller raises no signals.
        const QSignalBlocker block(Opt_sort[j]);
        Opt_sort[j]->setChecked(m_ctl.direction() == j);
        menu_sort[j]->setChecked(m_ctl.direction() == j);
    }
}

void Form_siaiSeiseki::chooseDirection(int j)
{
    m_ctl.setDirection(j);
    refresh();
}

void Form_siaiSeiseki::runQuery(int key)
{
    // The grid lets go of the rows before the run replaces them; a run that
    // fails keeps them, and the grid shows them again.
    m_model->setRecordset(nullptr);
    try {
        m_ctl.run(key);
    } catch (const store::Error &e) {
        m_ctx.desktop.message(u"試合単位の統計を読み込めませんでした。\r\n"_s + e.message(), platform::Buttons::Ok,
                              platform::Icon::Critical);
    }
    // Handing over the rows can itself throw store::Error; the grid then stays empty.
    try {
        m_model->setRecordset(m_ctl.rows());
    } catch (const store::Error &) {
        m_model->setRecordset(nullptr);
    }
}

void Form_siaiSeiseki::readAgain()
{
    // Only a non-negative lastKey is run again; otherwise nothing happens.
    if (m_ctl.lastKey() >= 0)
        runQuery(m_ctl.lastKey());
}

void Form_siaiSeiseki::unload()
{
    if (m_ctx.host)
        m_ctx.host->close(this);
}

Form_siaiSeiseki *openSiaiSeiseki(shell::AppContext &ctx)
{
    shell::ScreenHost &host = *ctx.host;
    // An already open screen is brought to the front as it stands, without a new load.
    if (auto *open = host.find<Form_siaiSeiseki>(u"Form_siaiSeiseki"_s)) {
        host.bringToFront(open);
        return open;
    }
    auto *form = new Form_siaiSeiseki(ctx);
    // Opened with settings key siai_sei in a fixed frame; load runs only after the screen is in
    // the host.
    host.open(form, { u"Form_siaiSeiseki"_s, u"siai_sei"_s, shell::Frame::Fixed });
    form->load();
    return form;
}

} // namespace views
