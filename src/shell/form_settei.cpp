/*
 * Builds the settings screen as six tab pages, a menu bar and two buttons, whose controls mirror
 * fields of a SetteiController made from the context's settings, store, desktop and program
 * folder. The constructor builds the widgets and then fill copies the controller's values into
 * them. takeEdits copies the values back before check, save or thisTimeOnly, and focusRefused
 * points the user back at a refused value. The pin pictures, names and colour boxes are plain
 * labels watched by eventFilter; their clicks go to the controller's choosers and are redrawn by
 * showPins.
 */
#include "shell/form_settei.h"

#include "platform/screen_menu_bar.h"
#include "platform/window_placement.h"
#include "shell/app_context.h"
#include "shell/browser_launch.h"
#include "shell/control_name.h"
#include "shell/database_maintenance.h"
#include "shell/navigator.h"
#include "shell/screen_host.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

using shell::indexed;

// Minimum width only: build widens the screen to the tab bar's own width plus 24 when the captions
// need more, so a 700-pixel tab bar gives a 724-pixel screen.
constexpr int kWidth = 600; // at least; wider when the tab captions need it
// Fixed height: 30 pixels for the menu bar and top margin and 48 for the button row leave 340 - 30
// - 48 = 262 for the tab widget.
constexpr int kHeight = 340;

} // namespace

// The controller is made in the initializer list, before build and fill run, so both can read it.
// fill must come after build because it writes into the widgets that build creates.
Form_Settei::Form_Settei(AppContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ctl(ctx.settings, ctx.store, ctx.desktop, ctx.programDir)
{
    setObjectName(u"Form_Settei"_s);
    setWindowTitle(caption());
    build();
    fill();
}

QString Form_Settei::caption()
{
    return u"設定"_s;
}

void Form_Settei::build()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    SSTab1->addTab(buildMarks(), u"マークの設定"_s);
    SSTab1->addTab(buildRules(), u"スコアの計算方法"_s);
    SSTab1->addTab(buildLimits(), u"データの上限"_s);
    SSTab1->addTab(buildBrowser(), u"ヘルプ表示用のブラウザの設定"_s);
    SSTab1->addTab(buildPins(), u"ピン表示の設定"_s);
    SSTab1->addTab(buildDatabase(), u"データベース（新規・変更等）"_s);
    // Eliding is off so the tab bar's size hint is the full width of every caption, which the
    // width on the next line depends on.
    SSTab1->setElideMode(Qt::ElideNone);
    // The screen is as wide as the six captions in one row.
    const int width = std::max(kWidth, SSTab1->tabBar()->sizeHint().width() + 24);
    setFixedSize(width, kHeight);
    // The menu bar gets the final width so it spans the whole screen, however wide the captions
    // made it.
    buildMenu(width);
    SSTab1->setGeometry(8, 30, width - 16, kHeight - 30 - 48);

    Cmd_OK[0] = new QPushButton(u"設定を保存する (&Save)"_s, this);
    Cmd_OK[0]->setObjectName(indexed(u"Cmd_OK"_s, 0));
    // Save sits left of Restore with a 10-pixel gap; both are 170 wide and right-aligned 8 pixels
    // from the edge. At width 600 they start at x 242 and x 422, both at y 300.
    Cmd_OK[0]->setGeometry(width - 8 - 2 * 170 - 10, kHeight - 40, 170, 30);
    connect(Cmd_OK[0], &QPushButton::clicked, this, &Form_Settei::save);
    Cmd_OK[2] = new QPushButton(u"元に戻す"_s, this);
    Cmd_OK[2]->setObjectName(indexed(u"Cmd_OK"_s, 2));
    Cmd_OK[2]->setGeometry(width - 8 - 170, kHeight - 40, 170, 30);
    connect(Cmd_OK[2], &QPushButton::clicked, this, &Form_Settei::restore);
}

void Form_Settei::buildMenu(int width)
{
    auto *bar = new platform::ScreenMenuBar(this);
    bar->setObjectName(u"menu_bar"_s);
    bar->setGeometry(0, 0, width, 24);
    bar->setAutoFillBackground(true);
    QMenu *file = bar->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"menu_file"_s);
    QAction *save = file->addAction(u"設定を保存する(&S)"_s);
    save->setObjectName(u"menu_save"_s);
    connect(save, &QAction::triggered, this, &Form_Settei::save);
    QAction *once = file->addAction(u"今回のみ、この設定で行う"_s);
    once->setObjectName(u"menu_onlyone"_s);
    connect(once, &QAction::triggered, this, &Form_Settei::thisTimeOnly);
    QAction *cancel = file->addAction(u"元に戻す(&B)"_s);
    cancel->setObjectName(u"menu_cancel"_s);
    connect(cancel, &QAction::triggered, this, &Form_Settei::restore);
    file->addSeparator();
    QAction *set = file->addAction(u"シーズン名・選手名・ハンデの設定"_s);
    set->setObjectName(u"menu_set"_s);
    // The handicap entry works only through the navigator, so it is disabled without one;
    // openHandicaps also checks for the navigator.
    set->setEnabled(m_ctx.navigator != nullptr);
    connect(set, &QAction::triggered, this, &Form_Settei::openHandicaps);
    QAction *compactEntry = file->addAction(u"データベースの最適化とバックアップ(&C)"_s);
    compactEntry->setObjectName(u"menu_compact"_s);
    connect(compactEntry, &QAction::triggered, this, &Form_Settei::compact);
    QAction *help = bar->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"menu_h"_s);
    connect(help, &QAction::triggered, this, [this] { BrowserLaunch::openHelp(m_ctx, u"settei"_s); });
}

QWidget *Form_Settei::buildMarks()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    auto *frame = new QGroupBox(u"マークの設定　（入力できるのは漢字１文字・半角２文字までです）"_s, page);
    frame->setObjectName(u"Frame_mark"_s);
    outer->addWidget(frame);
    outer->addStretch();
    auto *grid = new QGridLayout(frame);
    auto *split = new QLabel(u"スプリット"_s, frame);
    split->setAlignment(Qt::AlignCenter);
    // The split header spans columns 0 to 7 over the numbered boxes. Column 8 is left as an empty
    // 12-pixel gap, and spare and strike sit in columns 9 and 10.
    grid->addWidget(split, 0, 0, 1, 8);
    auto *spare = new QLabel(u"スペア"_s, frame);
    spare->setAlignment(Qt::AlignCenter);
    grid->addWidget(spare, 0, 9);
    auto *strike = new QLabel(u"ストライク"_s, frame);
    strike->setAlignment(Qt::AlignCenter);
    grid->addWidget(strike, 0, 10);
    grid->setColumnMinimumWidth(8, 12);
    for (int i = 0; i < SetteiController::kMarks; ++i) {
        // Marks 0 to 7 take columns 0 to 7 under the numbers 1 to 8. Later marks skip the gap
        // column, so index 8 lands in column 9 under spare and index 9 in column 10 under strike.
        const int column = i < 8 ? i : i + 1;
        if (i < 8) {
            auto *number = new QLabel(QString::number(i + 1), frame);
            number->setAlignment(Qt::AlignCenter);
            grid->addWidget(number, 1, column);
        }
        auto *box = new QLineEdit(frame);
        box->setObjectName(indexed(u"Txt_Spl"_s, i));
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(44);
        // Up to 8 characters can be typed; the narrower limit in the group title is left to
        // SetteiController::markRule.
        box->setMaxLength(8);
        grid->addWidget(box, 2, column, Qt::AlignCenter);
        // The rule is applied when the box is left (and again on Save).
        connect(box, &QLineEdit::editingFinished, this, [box] {
            // The text is set again only when the rule changes it, so an unchanged box gets no
            // setText call.
            const QString ruled = SetteiController::markRule(box->text());
            if (ruled != box->text())
                box->setText(ruled);
        });
        // fill, takeEdits and focusRefused index Txt_Spl by mark number, so every slot below
        // kMarks must be filled here.
        Txt_Spl[std::size_t(i)] = box;
    }
    return page;
}

QWidget *Form_Settei::buildRules()
{
    auto *page = new QWidget;
    auto *outer = new QGridLayout(page);

    auto *show = new QGroupBox(u"表示するデータ"_s, page);
    auto *showLayout = new QVBoxLayout(show);
    const QString showCaptions[] = {u" 一般"_s, u"ポイント"_s};
    for (int i = 0; i < 2; ++i) {
        // Chk_Data index i reads and writes showData[i] in fill and takeEdits.
        Chk_Data[std::size_t(i)] = new QCheckBox(showCaptions[i], show);
        Chk_Data[std::size_t(i)]->setObjectName(indexed(u"Chk_Data"_s, i));
        showLayout->addWidget(Chk_Data[std::size_t(i)]);
    }
    showLayout->addStretch();
    outer->addWidget(show, 0, 0);

    auto *rules = new QGroupBox(u"表示するデータの集計方法"_s, page);
    auto *rulesLayout = new QVBoxLayout(rules);
    Chk_rule0 = new QCheckBox(u"ｽﾌﾟﾘｯﾄをｽﾍﾟｱﾐｽに含まない"_s, rules);
    Chk_rule0->setObjectName(indexed(u"Chk_rule"_s, 0));
    Chk_STSP = new QCheckBox(u"ｽﾄﾗｲｸ･ｽﾍﾟｱ表彰はｹﾞｰﾑ平均値"_s, rules);
    Chk_STSP->setObjectName(u"Chk_STSP"_s);
    // Chk_HCP[1] is on this page while Chk_HCP[0] is on the limits page; the index, not the page,
    // ties each one to ruleHcp or hcpPrompt.
    Chk_HCP[1] = new QCheckBox(u"ｱﾍﾞﾚｰｼﾞ･ﾌﾞｰﾋﾞｰはﾊﾝﾃﾞを入れる"_s, rules);
    Chk_HCP[1]->setObjectName(indexed(u"Chk_HCP"_s, 1));
    rulesLayout->addWidget(Chk_rule0);
    rulesLayout->addWidget(Chk_STSP);
    rulesLayout->addWidget(Chk_HCP[1]);
    rulesLayout->addStretch();
    outer->addWidget(rules, 0, 1);

    auto *points = new QGroupBox(u"勝利ポイントのつけ方　"_s, page);
    auto *pointsLayout = new QGridLayout(points);
    pointsLayout->addWidget(new QLabel(u"対象"_s, points), 0, 0);
    pointsLayout->addWidget(new QLabel(u"計算方法"_s, points), 0, 1);
    const QString targets[] = {u"ハンデ込み最高点"_s, u"ハンデなし最高点"_s, u"ハンデなし平均点"_s};
    const QString calcs[] = {u"上位加重（ＫＬＶ方式）"_s, u"リニア (人数-順位+1)"_s, u"そのつど入力する"_s};
    // Each group gives its buttons ids 0 to 2, the same as their array index. Being exclusive,
    // each group allows one choice, and takeEdits stores that index.
    auto *targetGroup = new QButtonGroup(this);
    auto *calcGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        Opt_PntTarget[std::size_t(i)] = new QRadioButton(targets[i], points);
        Opt_PntTarget[std::size_t(i)]->setObjectName(indexed(u"Opt_PntTarget"_s, i));
        targetGroup->addButton(Opt_PntTarget[std::size_t(i)], i);
        pointsLayout->addWidget(Opt_PntTarget[std::size_t(i)], i + 1, 0);
        Opt_PntCalc[std::size_t(i)] = new QRadioButton(calcs[i], points);
        Opt_PntCalc[std::size_t(i)]->setObjectName(indexed(u"Opt_PntCalc"_s, i));
        calcGroup->addButton(Opt_PntCalc[std::size_t(i)], i);
        pointsLayout->addWidget(Opt_PntCalc[std::size_t(i)], i + 1, 1);
    }
    // The points group spans both columns, under the show and rules groups.
    outer->addWidget(points, 1, 0, 1, 2);
    outer->setRowStretch(2, 1);
    return page;
}

QWidget *Form_Settei::buildLimits()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(u"最大ゲーム数"_s, page);
    KAZ = new QLineEdit(page);
    KAZ->setObjectName(u"KAZ"_s);
    KAZ->setFixedWidth(60);
    KAZ->setAlignment(Qt::AlignRight);
    // Up to 4 characters. The text goes into the controller's games unparsed, and a refusal
    // without a mark index sends focus back to this box.
    KAZ->setMaxLength(4);
    label->setBuddy(KAZ);
    row->addWidget(label);
    row->addWidget(KAZ);
    row->addStretch();
    outer->addLayout(row);
    auto *note = new QLabel(u"最大人数　　　３６人です。データ読み込み機能を使えば増やすことができます。"_s, page);
    note->setObjectName(u"Label_ninzu"_s);
    note->setWordWrap(true);
    outer->addWidget(note);
    auto *hcp = new QGroupBox(u"スコア入力時のハンデ"_s, page);
    auto *hcpLayout = new QVBoxLayout(hcp);
    Chk_HCP[0] = new QCheckBox(u"ハンデがマイナスの場合０以上の数の入力を促す"_s, hcp);
    Chk_HCP[0]->setObjectName(indexed(u"Chk_HCP"_s, 0));
    hcpLayout->addWidget(Chk_HCP[0]);
    outer->addWidget(hcp);
    outer->addStretch();
    return page;
}

QWidget *Form_Settei::buildBrowser()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    Txt_dir = new QLineEdit(page);
    Txt_dir->setObjectName(u"Txt_dir"_s);
    // Read-only: the path changes only through cmd_filename. takeEdits does not read it, because
    // the chooser already writes the path into the controller.
    Txt_dir->setReadOnly(true);
    outer->addWidget(Txt_dir);
    auto *row = new QHBoxLayout;
    cmd_filename = new QPushButton(u"ブラウザの設定　(場所と名前の指定)"_s, page);
    cmd_filename->setObjectName(u"cmd_filename"_s);
    connect(cmd_filename, &QPushButton::clicked, this, [this] {
        // The box is refreshed from the controller's browser field only when chooseBrowser reports
        // a choice.
        if (m_ctl.chooseBrowser())
            Txt_dir->setText(m_ctl.browser);
    });
    row->addStretch();
    row->addWidget(cmd_filename);
    outer->addLayout(row);
    outer->addStretch();
    return page;
}

QWidget *Form_Settei::buildPins()
{
    auto *page = new QWidget;
    auto *outer = new QGridLayout(page);
    const QString captions[] = {u"１投目で倒れたピンの表示"_s, u"２投目で倒れたピンの表示"_s,
                                u"倒れなかったピンの表示"_s};
    for (int i = 0; i < 3; ++i) {
        auto *caption = new QLabel(captions[i], page);
        caption->setAlignment(Qt::AlignCenter);
        outer->addWidget(caption, 0, i);
        auto *picture = new QLabel(page);
        picture->setObjectName(indexed(u"pct_pin"_s, i));
        picture->setFixedSize(54, 54);
        picture->setAlignment(Qt::AlignCenter);
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setCursor(Qt::PointingHandCursor);
        // Labels have no click signal, so this form filters their events; eventFilter finds each
        // label by its position in pct_pin and lbl_pin.
        picture->installEventFilter(this);
        outer->addWidget(picture, 1, i, Qt::AlignCenter);
        pct_pin[std::size_t(i)] = picture;

        auto *name = new QLabel(page);
        name->setObjectName(indexed(u"lbl_pin"_s, i));
        name->setAlignment(Qt::AlignCenter);
        name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        name->setMinimumWidth(160);
        name->setCursor(Qt::PointingHandCursor);
        name->installEventFilter(this);
        outer->addWidget(name, 2, i);
        lbl_pin[std::size_t(i)] = name;

        auto *colour = new QLabel(page);
        // Colour boxes are stored as lbl_pin 3 to 5, after the three names, so colour i is
        // lbl_pin[i + 3]. showPins and eventFilter both use this offset.
        colour->setObjectName(indexed(u"lbl_pin"_s, i + 3));
        colour->setFixedHeight(24);
        colour->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Background filling is needed for the Window colour that showPins sets in the palette to
        // be painted.
        colour->setAutoFillBackground(true);
        colour->setCursor(Qt::PointingHandCursor);
        colour->setToolTip(u"色を選ぶ"_s);
        colour->installEventFilter(this);
        outer->addWidget(colour, 3, i);
        lbl_pin[std::size_t(i + 3)] = colour;
    }
    auto *note = new QLabel(
        u"ピンのイメージファイルは25*25ドットのサイズで背景色を&hE0E0E0のものを指定して下さい。"_s, page);
    note->setObjectName(u"Label_pin"_s);
    note->setWordWrap(true);
    // Plain text, so the note is shown exactly as written and is not read as rich text.
    note->setTextFormat(Qt::PlainText);
    outer->addWidget(note, 4, 0, 1, 3);
    outer->setRowStretch(5, 1);
    return page;
}

QWidget *Form_Settei::buildDatabase()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    auto *frame = new QGroupBox(u"シーズン・選手・ハンデ"_s, page);
    auto *frameLayout = new QHBoxLayout(frame);
    Cmd_HDCP = new QPushButton(u"設定画面へ"_s, frame);
    Cmd_HDCP->setObjectName(u"Cmd_HDCP"_s);
    Cmd_HDCP->setEnabled(m_ctx.navigator != nullptr);
    connect(Cmd_HDCP, &QPushButton::clicked, this, &Form_Settei::openHandicaps);
    frameLayout->addWidget(Cmd_HDCP);
    frameLayout->addStretch();
    outer->addWidget(frame);
    auto *row = new QHBoxLayout;
    cmd_cmpact = new QPushButton(u"データベース最適化とバックアップ"_s, page);
    cmd_cmpact->setObjectName(u"cmd_cmpact"_s);
    connect(cmd_cmpact, &QPushButton::clicked, this, &Form_Settei::compact);
    row->addWidget(cmd_cmpact);
    row->addStretch();
    outer->addLayout(row);
    outer->addStretch();
    return page;
}

void Form_Settei::fill()
{
    // fill writes every controller value into its control; it runs at construction and again after
    // restore's reload.
    for (int i = 0; i < SetteiController::kMarks; ++i)
        Txt_Spl[std::size_t(i)]->setText(m_ctl.marks[std::size_t(i)]);
    Chk_Data[0]->setChecked(m_ctl.showData[0]);
    Chk_Data[1]->setChecked(m_ctl.showData[1]);
    Chk_rule0->setChecked(m_ctl.ruleSplit);
    Chk_STSP->setChecked(m_ctl.ruleStSp);
    Chk_HCP[1]->setChecked(m_ctl.ruleHcp);
    // pntTarget and pntCalc index the radio arrays directly, so each must be between 0 and 2.
    Opt_PntTarget[std::size_t(m_ctl.pntTarget)]->setChecked(true);
    Opt_PntCalc[std::size_t(m_ctl.pntCalc)]->setChecked(true);
    KAZ->setText(m_ctl.games);
    Chk_HCP[0]->setChecked(m_ctl.hcpPrompt);
    Txt_dir->setText(m_ctl.browser);
    showPins();
}

void Form_Settei::showPins()
{
    for (int i = 0; i < 3; ++i) {
        lbl_pin[std::size_t(i)]->setText(m_ctl.pinNames[std::size_t(i)]);
        // The tooltip shows the file path that the picture below is loaded from.
        lbl_pin[std::size_t(i)]->setToolTip(m_ctl.pinPath(i));
        // A picture that cannot be loaded leaves the box empty; the name stays.
        const QPixmap picture(m_ctl.pinPath(i));
        if (picture.isNull())
            pct_pin[std::size_t(i)]->clear();
        else
            pct_pin[std::size_t(i)]->setPixmap(picture.scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        QLabel *colour = lbl_pin[std::size_t(i + 3)];
        QPalette p = colour->palette();
        // The stored colour goes through platform::bgrToColor before it becomes the box's Window
        // colour.
        p.setColor(QPalette::Window, platform::bgrToColor(m_ctl.pinColors[std::size_t(i)]));
        colour->setPalette(p);
    }
}

void Form_Settei::takeEdits()
{
    for (int i = 0; i < SetteiController::kMarks; ++i)
        m_ctl.marks[std::size_t(i)] = Txt_Spl[std::size_t(i)]->text();
    // The browser, pin and colour fields are not taken here, because their choosers already write
    // into the controller.
    m_ctl.showData = {Chk_Data[0]->isChecked(), Chk_Data[1]->isChecked()};
    m_ctl.ruleSplit = Chk_rule0->isChecked();
    m_ctl.ruleStSp = Chk_STSP->isChecked();
    m_ctl.ruleHcp = Chk_HCP[1]->isChecked();
    // If no button in a group is checked, the earlier pntTarget or pntCalc value stays.
    for (int i = 0; i < 3; ++i) {
        if (Opt_PntTarget[std::size_t(i)]->isChecked())
            m_ctl.pntTarget = i;
        if (Opt_PntCalc[std::size_t(i)]->isChecked())
            m_ctl.pntCalc = i;
    }
    m_ctl.games = KAZ->text();
    m_ctl.hcpPrompt = Chk_HCP[0]->isChecked();
}

void Form_Settei::focusRefused(int markIndex)
{
    // Every mark box is refilled from the controller's marks first, so the boxes show what the
    // controller holds after the refused attempt.
    for (int i = 0; i < SetteiController::kMarks; ++i)
        Txt_Spl[std::size_t(i)]->setText(m_ctl.marks[std::size_t(i)]);
    // A negative index stands for the game count: focus goes to KAZ on tab 2, the limits page.
    // Otherwise it goes to that mark box on tab 0.
    QLineEdit *box = markIndex < 0 ? KAZ : Txt_Spl[std::size_t(markIndex)];
    SSTab1->setCurrentIndex(markIndex < 0 ? 2 : 0);
    box->setFocus();
    box->selectAll();
}

void Form_Settei::save()
{
    takeEdits();
    // The refusal comes from check, which runs before save because only check names the control to
    // return to. A failed save with no refusal falls back to KAZ.
    const std::optional<SetteiController::Refusal> refusal = m_ctl.check();
    if (!m_ctl.save()) {
        focusRefused(refusal ? refusal->markIndex : -1);
        return;
    }
    // Closing goes through the host, which owns the frame around this screen.
    m_ctx.host->close(this);
}

void Form_Settei::thisTimeOnly()
{
    takeEdits();
    const std::optional<SetteiController::Refusal> refusal = m_ctl.check();
    // Same flow as save, but ends with the controller's thisTimeOnly.
    if (!m_ctl.thisTimeOnly()) {
        focusRefused(refusal ? refusal->markIndex : -1);
        return;
    }
    m_ctx.host->close(this);
}

void Form_Settei::openHandicaps()
{
    if (m_ctx.navigator)
        m_ctx.navigator->openHandicaps();
}

void Form_Settei::restore()
{
    // Restore drops the edits: the controller reloads its stored values and fill redraws them
    // before the screen closes.
    m_ctl.load();
    fill();
    m_ctx.host->close(this);
}

void Form_Settei::compact()
{
    DatabaseMaintenance::run(m_ctx);
}

bool Form_Settei::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release counts, so each click acts once and other buttons do nothing.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < 3; ++i) {
            if (watched == pct_pin[std::size_t(i)] || watched == lbl_pin[std::size_t(i)]) {
                if (m_ctl.choosePin(i))
                    showPins();
                // Returning true takes the click even when the chooser is cancelled; showPins runs
                // only when the chooser reports a change.
                return true;
            }
            if (watched == lbl_pin[std::size_t(i + 3)]) {
                if (m_ctl.chooseColor(i))
                    showPins();
                return true;
            }
        }
    }
    // All other events and widgets go on to QWidget's filter.
    return QWidget::eventFilter(watched, event);
}

Form_Settei *openSettei(AppContext &ctx)
{
    ScreenHost &host = *ctx.host;
    // Only one settings screen is kept: one already open under the key Form_Settei is brought
    // forward and returned instead of a new one.
    if (auto *open = host.find<Form_Settei>(u"Form_Settei"_s)) {
        host.bringToFront(open);
        return open;
    }
    auto *form = new Form_Settei(ctx);
    // The host takes the new form in a fixed frame; the key given here is the one that find looks
    // up above.
    host.open(form, {u"Form_Settei"_s, u"set"_s, Frame::Fixed});
    return form;
}

} // namespace shell
