/*
 * Runs the night's results screen. Option widgets edit a copy of Calc_options, Cmd_Data_Click
 * calculates from the score data, writes the result file and opens the views, and Cmd_File_Click
 * commits the calculated night to the database. Each widget signal writes straight into m_options,
 * and refresh copies m_options back into the widgets under signal blockers. Commit is offered only
 * after a calculation that got as far as the file and the views, and every new calculation attempt
 * withdraws it first. Both back paths close the views and the screen itself.
 */
#include "results_ui/form_data.h"

#include "platform/desktop.h"
#include "platform/window_placement.h"
#include "results/commit.h"
#include "results/result_file.h"
#include "results_ui/form_klv.h"
#include "results_ui/form_normaldata.h"
#include "shell/app_context.h"
#include "shell/browser_launch.h"
#include "shell/control_name.h"
#include "shell/database_check.h"
#include "shell/screen_host.h"
#include "shell/form_wait.h"
#include "text/text_error.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace results_ui {

namespace {

// makeFrame and makeButton add this offset to every rectangle, so a frame given at y=4 lands at
// y=30 under the menu bar.
constexpr int kTop = 26; // below the menu bar
// The content area below the menu bar is 518 pixels tall; the lowest back button ends at 480 + 30
// = 510 inside it.
constexpr int kHeight = kTop + 518;

using shell::indexed;

} // namespace

// Options start from the saved settings, and the screen opens wide only for the manual method,
// whose point boxes lie past the narrow width; build must run before refresh, which reads every
// widget build creates.
Form_Data::Form_Data(shell::AppContext &ctx, scoring::Ana_data data, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_data(std::move(data))
    , m_options(results::Calc_options::from_settings(ctx.settings))
    , m_wide(m_options.Opt_PntCalc == results::calc_manual)
{
    setObjectName(u"Form_Data"_s);
    setWindowTitle(caption());
    build();
    refresh();
}

Form_Data::~Form_Data()
{
    // The views go with the results screen.
    closeViews();
}

QString Form_Data::caption()
{
    return u"データ処理"_s;
}

QString Form_Data::msgBadPoint(int box)
{
    // Blanks are removed from the box label, so a label padded with blanks to wrap on screen reads
    // as one piece in the message; the range named matches a 16-bit signed value.
    return u"「"_s + results::point_box_label(box).remove(u' ') + u"」のポイントが数字ではありません。"_s + u'\r'
        + u"-32768 から 32767 までの数を入れてください。"_s;
}

QString Form_Data::msgResultFile(const QString &path, const QString &reason)
{
    // Lines are split by carriage returns; the last line matches Cmd_Data_Click, which leaves
    // commit disabled after this failure.
    return u"結果のファイルを書き込めませんでした。"_s + u'\r' + path + u'\r' + reason + u'\r'
        + u"データベースへの書き込みはできません。"_s;
}

QString Form_Data::msgNamesReplaced(const QStringList &names)
{
    return u"次の選手名にはシフトJISで書けない文字があるため、結果のファイルではその文字を「?」にしました。"_s
        + u'\r' + names.join(u'\r');
}

QString Form_Data::msgMilestoneFile(const QString &path, const QString &reason)
{
    return u"試合のデータは書き込みましたが、結果のファイルに通算記録を追加できませんでした。"_s + u'\r' + path
        + u'\r' + reason;
}

QString Form_Data::msgCalcFailed()
{
    return u"計算できませんでした。"_s + u'\r' + u"スコア入力に戻って入力を確かめてください。"_s;
}

QString Form_Data::msgAbandon()
{
    return u"今まで入力したデータを"_s + u'\r' + u"全部消してメニューへ戻ります。"_s + u'\r' + u"よろしいですか？"_s;
}

bool Form_Data::canCommit() const
{
    // True only after a calculation that reached the views, or after a commit that failed, and
    // until the next calculation or commit starts.
    return m_committable;
}

Form_NormalDATA *Form_Data::normalView() const
{
    return m_normal;
}

Form_KLV *Form_Data::klvView() const
{
    return m_klv;
}

QGroupBox *Form_Data::makeFrame(const QString &title, const QRect &geometry)
{
    auto *frame = new QGroupBox(title, this);
    frame->setGeometry(geometry.translated(0, kTop));
    return frame;
}

QCheckBox *Form_Data::makeCheck(QWidget *frame, const QString &name, const QString &text, int y)
{
    // Every check box and option takes the same 340-pixel row at x=12 in its frame; callers that
    // want two to a row, as the display boxes do, set the geometry again afterwards.
    auto *box = new QCheckBox(text, frame);
    box->setObjectName(name);
    box->setGeometry(12, y, 340, 22);
    return box;
}

QRadioButton *Form_Data::makeOption(QWidget *frame, const QString &name, const QString &text, int y)
{
    auto *option = new QRadioButton(text, frame);
    option->setObjectName(name);
    option->setGeometry(12, y, 340, 22);
    return option;
}

QPushButton *Form_Data::makeButton(const QString &name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(geometry.translated(0, kTop));
    return b;
}

void Form_Data::build()
{
    buildMenu();

    QGroupBox *show = makeFrame(u"計算後に表示するデータ"_s, { 8, 4, 364, 52 });
    m_chkData[0] = makeCheck(show, indexed(u"Chk_Data"_s, 0), u" 一般"_s, 22);
    m_chkData[1] = makeCheck(show, indexed(u"Chk_Data"_s, 1), u"ポイント"_s, 22);
    m_chkData[0]->setGeometry(12, 22, 150, 22);
    m_chkData[1]->setGeometry(180, 22, 150, 22);

    QGroupBox *rules = makeFrame(u"集計のルール"_s, { 8, 60, 364, 96 });
    m_chkRule = makeCheck(rules, indexed(u"Chk_rule"_s, 0), u"ｽﾌﾟﾘｯﾄをｽﾍﾟｱﾐｽに含まない"_s, 22);
    m_chkStsp = makeCheck(rules, u"Chk_STSP"_s, u"ｽﾄﾗｲｸ･ｽﾍﾟｱ表彰はｹﾞｰﾑ平均値"_s, 46);
    m_chkHcp = makeCheck(rules, u"Chk_HCP"_s, u"ｱﾍﾞﾚｰｼﾞ･ﾌﾞｰﾋﾞｰはﾊﾝﾃﾞを入れる"_s, 70);

    QGroupBox *target = makeFrame(u"入賞・優Ｐの対象"_s, { 8, 160, 364, 96 });
    QGroupBox *calc = makeFrame(u"優Ｐの計算方法"_s, { 8, 260, 364, 96 });
    // Index i is both the object name suffix and the value stored in Opt_PntTarget or Opt_PntCalc,
    // so the button order must follow the numbering of the results constants; the target captions
    // depend on Chk_HCP.
    for (int i = 0; i < 3; ++i) {
        m_optTarget[std::size_t(i)] = makeOption(target, indexed(u"Opt_PntTarget"_s, i),
                                                 results::pnt_target_caption(i, m_options.Chk_HCP), 22 + 24 * i);
        m_optCalc[std::size_t(i)] = makeOption(calc, indexed(u"Opt_PntCalc"_s, i),
                                               results::pnt_calc_caption(i), 22 + 24 * i);
    }

    m_cmdData = makeButton(u"Cmd_Data"_s, u"計算・データ表示 (&D)"_s, { 8, 364, 364, 38 });
    m_cmdFile = makeButton(u"Cmd_File"_s, u"ファイル書き込み・終了 (&C)"_s, { 8, 406, 364, 38 });
    m_cmdBack[0] = makeButton(indexed(u"Cmd_back"_s, 0), u"スコア入力に戻る (&B)"_s, { 8, 448, 364, 30 });
    m_cmdBack[1] = makeButton(indexed(u"Cmd_back"_s, 1), u"今回入力したデータを　消去してメニューに戻る"_s,
                              { 8, 480, 364, 30 });

    // The point boxes of the manual method, beyond the narrow width.
    m_pntFrame = makeFrame(u"優Ｐ（この場で入力）"_s, { 384, 4, 182, 470 });
    // Boxes fill 15 rows to a column, 29 pixels apart, with columns 88 pixels apart; box 17 falls
    // in column 1, row 2, at x=96, y=80, with its field 40 pixels to the right.
    for (int i = 0; i < results::point_box_count; ++i) {
        const int column = i / 15;
        const int row = i % 15;
        const int x = 8 + column * 88;
        const int y = 22 + row * 29;
        auto *label = new QLabel(results::point_box_label(i), m_pntFrame);
        auto *box = new QLineEdit(m_pntFrame);
        box->setObjectName(indexed(u"Txt_Pnt"_s, i));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (i == results::point_box_count - 1) {
            // "30着       以下" breaks at its blanks into two lines.
            label->setWordWrap(true);
            label->setGeometry(x, y - 6, 40, 36);
        } else {
            label->setGeometry(x, y, 40, 24);
        }
        box->setGeometry(x + 40, y, 40, 24);
        m_txtPnt[std::size_t(i)] = box;
        // The box writes its raw text into the options; calculate checks the boxes only under the
        // manual method, in order, and stops at the first that is not a valid number.
        connect(box, &QLineEdit::textChanged, this,
                [this, i](const QString &t) { m_options.Txt_Pnt[std::size_t(i)] = t; });
    }

    for (int i = 0; i < 2; ++i) {
        connect(m_chkData[std::size_t(i)], &QCheckBox::toggled, this,
                [this, i](bool on) { m_options.Chk_Data[std::size_t(i)] = on; });
    }
    connect(m_chkRule, &QCheckBox::toggled, this, [this](bool on) { m_options.Chk_rule[0] = on; });
    connect(m_chkStsp, &QCheckBox::toggled, this, [this](bool on) { m_options.Chk_STSP = on; });
    // Changing Chk_HCP refreshes because the captions of the target options are built from it.
    connect(m_chkHcp, &QCheckBox::toggled, this, [this](bool on) {
        m_options.Chk_HCP = on;
        refresh();
    });
    for (int i = 0; i < 3; ++i) {
        connect(m_optTarget[std::size_t(i)], &QRadioButton::clicked, this, [this, i] {
            m_options.Opt_PntTarget = i;
            refresh();
        });
        // A click on the chosen button widens the screen again after a
        // calculation narrowed it.
        connect(m_optCalc[std::size_t(i)], &QRadioButton::clicked, this, [this, i] {
            m_options.Opt_PntCalc = i;
            m_wide = i == results::calc_manual;
            refresh();
        });
    }

    connect(m_cmdData, &QPushButton::clicked, this, &Form_Data::Cmd_Data_Click);
    connect(m_cmdFile, &QPushButton::clicked, this, &Form_Data::Cmd_File_Click);
    connect(m_cmdBack[0], &QPushButton::clicked, this, [this] { Cmd_back_Click(0); });
    connect(m_cmdBack[1], &QPushButton::clicked, this, [this] { Cmd_back_Click(1); });

    // Commit starts disabled; setCommitEnabled touches m_cmdFile and m_menuSave, so buildMenu and
    // the buttons must already exist here.
    setCommitEnabled(false);
}

void Form_Data::buildMenu()
{
    auto *bar = new QMenuBar(this);
    // The bar is laid out at the wide width first; applyWidth later resizes it to whatever width
    // the form takes.
    bar->setGeometry(0, 0, platform::twipsToPixels(wide_width), 24);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    auto entry = [file](const QString &name, const QString &text) {
        QAction *a = file->addAction(text);
        a->setObjectName(name);
        return a;
    };
    m_menuCalc = entry(u"menu_calc"_s, u"計算・データ表示(&C)"_s);
    m_menuSave = entry(u"menu_save"_s, u"セーブして終了(&S)"_s);
    file->addSeparator();
    m_menuBack = entry(u"menu_back"_s, u"スコア入力に戻る(&B)"_s);
    m_menuClear = entry(u"menu_clear"_s, u"セーブせずに終了(&X)"_s);
    QAction *help = bar->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"menu_h"_s);

    // Menu entries reach the same handlers as the buttons, so the m_committing and m_committable
    // guards in those handlers cover both routes.
    connect(m_menuCalc, &QAction::triggered, this, &Form_Data::Cmd_Data_Click);
    connect(m_menuSave, &QAction::triggered, this, &Form_Data::Cmd_File_Click);
    connect(m_menuBack, &QAction::triggered, this, [this] { Cmd_back_Click(0); });
    connect(m_menuClear, &QAction::triggered, this, [this] { Cmd_back_Click(1); });
    connect(help, &QAction::triggered, this, &Form_Data::menu_h_Click);
}

void Form_Data::refresh()
{
    for (int i = 0; i < 2; ++i) {
        // The blocker keeps toggled handlers from firing while widgets are set from m_options;
        // without it the Chk_HCP handler would call refresh again from inside refresh.
        const QSignalBlocker block(m_chkData[std::size_t(i)]);
        m_chkData[std::size_t(i)]->setChecked(m_options.Chk_Data[std::size_t(i)]);
    }
    for (auto [box, on] : { std::pair { m_chkRule, m_options.Chk_rule[0] }, std::pair { m_chkStsp, m_options.Chk_STSP },
                            std::pair { m_chkHcp, m_options.Chk_HCP } }) {
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    for (int i = 0; i < 3; ++i) {
        m_optTarget[std::size_t(i)]->setText(results::pnt_target_caption(i, m_options.Chk_HCP));
        m_optTarget[std::size_t(i)]->setChecked(m_options.Opt_PntTarget == i);
        m_optCalc[std::size_t(i)]->setChecked(m_options.Opt_PntCalc == i);
    }
    for (int i = 0; i < results::point_box_count; ++i) {
        const QString &text = m_options.Txt_Pnt[std::size_t(i)];
        // Only a differing text is set, so a box the operator is typing in is left as it is and no
        // textChanged is raised for an unchanged value.
        if (m_txtPnt[std::size_t(i)]->text() != text)
            m_txtPnt[std::size_t(i)]->setText(text);
    }
    applyWidth();
}

void Form_Data::applyWidth()
{
    const int width = platform::twipsToPixels(widthTwips());
    // Returning early when the size already matches avoids refitting the frame to the screen on
    // every refresh.
    if (this->width() == width && height() == kHeight)
        return;
    setFixedSize(width, kHeight);
    if (auto *bar = findChild<QMenuBar *>())
        bar->resize(width, bar->height());
    // A fixed frame takes the size of its screen.
    if (m_ctx.host)
        m_ctx.host->fitToScreen(this);
}

void Form_Data::setCommitEnabled(bool on)
{
    // The flag is checked by Cmd_File_Click itself, so the handler refuses a commit even when it
    // is reached by a route other than the disabled button and menu entry.
    m_committable = on;
    m_cmdFile->setEnabled(on);
    m_menuSave->setEnabled(on);
}

void Form_Data::say(const QString &text, bool warning)
{
    m_ctx.desktop.message(text, platform::Buttons::Ok,
                          warning ? platform::Icon::Warning : platform::Icon::Information);
}

void Form_Data::Cmd_Data_Click()
{
    // A calculation request that arrives while a commit is in progress is ignored, so the results
    // being committed are not replaced.
    if (m_committing)
        return;
    // Whatever happens below, results of an earlier run are no longer those
    // of the options on screen.
    setCommitEnabled(false);
    // m_results is replaced even when the run fails, so the views and a later commit can never use
    // figures from an earlier run.
    m_results = results::calculate(m_data, m_ctx.match, m_options);
    switch (m_results.status) {
    case results::Calc_status::done:
        break;
    case results::Calc_status::nobody_bowled:
        closeViews();
        say(results::nobody_bowled_message(), false);
        return;
    case results::Calc_status::invalid_points: {
        closeViews();
        const int box = m_results.invalid_point_box;
        say(msgBadPoint(box), true);
        // The box is beyond the narrow width.
        m_wide = true;
        applyWidth();
        // calculate reports the first bad box in box order, so focus and selection land on that
        // box once the widening has made it visible.
        QLineEdit *edit = m_txtPnt.at(std::size_t(box));
        edit->setFocus();
        edit->selectAll();
        return;
    }
    case results::Calc_status::failed:
        closeViews();
        say(msgCalcFailed(), true);
        return;
    }

    // The path is built before writing so that the error message can name the file even when
    // writing throws.
    const QString path = results::result_file_path(m_ctx.programDir, m_results.globals);
    try {
        // A file that cannot be written stops the run before the views and before commit is
        // enabled, so no night is committed from this run without its result file.
        results::write_result_file(m_ctx.programDir, m_results);
    } catch (const text::TextError &e) {
        closeViews();
        say(msgResultFile(path, e.message()), true);
        return;
    }
    // Names with a character Shift_JIS cannot hold are written with "?" in
    // the file; said once a night for each such name.
    QStringList replaced;
    for (const QString &name : results::names_not_held(m_results)) {
        if (!m_namesToldReplaced.contains(name)) {
            m_namesToldReplaced.append(name);
            replaced.append(name);
        }
    }
    if (!replaced.isEmpty())
        say(msgNamesReplaced(replaced), false);

    // A successful run narrows the screen even under the manual method, hiding the point boxes
    // until that option is clicked again.
    m_wide = false;
    applyWidth();
    showViews();
    // Commit is enabled last, once the file and any views show these results.
    setCommitEnabled(true);
}

void Form_Data::showViews()
{
    // A view left open from an earlier calculation is refreshed even when its
    // box is now clear, so that it never shows figures of other options.
    if (m_options.Chk_Data[0] || m_normal) {
        if (!m_normal) {
            m_normal = new Form_NormalDATA;
            // The view is opened through the host as a fixed frame under its name and key; its
            // close request is passed back to the host instead of closing the view directly.
            m_ctx.host->open(m_normal, { u"Form_NormalDATA"_s, u"nml"_s, shell::Frame::Fixed });
            connect(m_normal, &Form_NormalDATA::close_requested, this, [this] { m_ctx.host->close(m_normal); });
        }
        m_normal->show_results(m_results);
    }
    if (m_options.Chk_Data[1] || m_klv) {
        if (!m_klv) {
            m_klv = new Form_KLV;
            m_ctx.host->open(m_klv, { u"Form_KLV"_s, u"klv"_s, shell::Frame::Fixed });
            connect(m_klv, &Form_KLV::close_requested, this, [this] { m_ctx.host->close(m_klv); });
        }
        m_klv->show_points(results::point_list_lines(m_results));
    }
}

void Form_Data::closeViews()
{
    // Both pointers are cast to QWidget so one list can hold them; a view already gone or a
    // missing host is skipped, and both pointers are cleared either way, so calling this again
    // closes nothing twice.
    for (QWidget *view : { static_cast<QWidget *>(m_normal.data()), static_cast<QWidget *>(m_klv.data()) }) {
        if (view && m_ctx.host)
            m_ctx.host->close(view);
    }
    m_normal = nullptr;
    m_klv = nullptr;
}

void Form_Data::Cmd_File_Click()
{
    // m_committable requires a completed calculation and m_committing stops a second commit while
    // one is running.
    if (!m_committable || m_committing)
        return;
    // Nothing goes into a damaged database file; the night stays in the backup.
    if (shell::DatabaseCheck::refuseCommit(m_ctx))
        return;
    // Both flags are set before the banner appears, so neither a commit nor a calculation can
    // start while commit_night runs.
    m_committing = true;
    setCommitEnabled(false);

    m_ctx.host->waitBanner().showNow();
    const results::Commit_outcome outcome = results::commit_night(m_ctx.db, m_ctx.match, m_ctx.settings, m_results);
    m_ctx.host->waitBanner().hideNow();

    if (!outcome.stored) {
        // Nothing of the night is in the database: the operator may mend the
        // cause and commit again; the backup of score entry stays.
        m_committing = false;
        setCommitEnabled(true);
        say(results::failure_message(outcome), true);
        return;
    }

    // The night is stored. The file is only the printed record of it, so a
    // failure there is reported and the night goes on to its end.
    const QString path = results::result_file_path(m_ctx.programDir, m_results.globals);
    try {
        results::append_milestones(path, outcome.milestone_lines);
    } catch (const text::TextError &e) {
        say(msgMilestoneFile(path, e.message()), true);
    }
    // Milestone lines are shown after the attempt to append them, so the operator sees them even
    // when the file could not take them.
    if (!outcome.milestone_lines.isEmpty())
        say(results::milestone_text(outcome.milestone_lines), false);

    // Settings and the store are updated from the outcome only after the night was stored, and the
    // main menu is refreshed before the closing message appears.
    results::apply_commit(outcome, m_ctx.settings, m_ctx.store);
    m_ctx.host->refreshMainMenu();
    say(results::closing_message(outcome.players, outcome.game_rows), false);

    // The screen and its views close before the backup is deleted, and committed is emitted only
    // once the night is stored and its backup removed.
    closeScreens();
    results::delete_backup(m_ctx.programDir, m_ctx.match);
    Q_EMIT committed();
    m_ctx.host->showMainMenu();
}

void Form_Data::Cmd_back_Click(int index)
{
    // Index 0 goes back to score entry without asking; index 1 leaves for the menu only after the
    // operator answers Yes.
    if (index == 0) {
        closeScreens();
        Q_EMIT back_requested();
        return;
    }
    platform::Message question;
    question.text = msgAbandon();
    question.buttons = platform::Buttons::YesNo;
    question.icon = platform::Icon::Warning;
    question.defaultButton = 1;
    if (m_ctx.desktop.message(question) != platform::Answer::Yes)
        return;
    // After a Yes the screen closes and the main menu shows before abandoned is emitted.
    closeScreens();
    m_ctx.host->showMainMenu();
    Q_EMIT abandoned();
}

void Form_Data::menu_h_Click()
{
    shell::BrowserLaunch::openHelp(m_ctx, u"tokei"_s);
}

void Form_Data::closeScreens()
{
    // Views close first, and closeViews clears its pointers, so the destructor's later call to it
    // finds nothing left to close.
    closeViews();
    m_ctx.host->close(this);
}

} // namespace results_ui
