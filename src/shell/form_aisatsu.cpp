/*
 * A fixed-size greeting screen with a painted banner, a text about the program, a clickable link
 * to the help index, and buttons for the version screen and for closing. The 戻る menu, the Escape
 * key and the close button all close it through the screen host. The version screen is opened by
 * the main menu when one is registered in the context. Clicks on the two link labels are caught by
 * this widget's own event filter.
 */
#include "shell/form_aisatsu.h"

#include "platform/window_placement.h"
#include "shell/app_context.h"
#include "shell/browser_launch.h"
#include "shell/form_menu.h"
#include "shell/screen_host.h"
#include "shell/start_banner.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace shell {

Form_Aisatsu::Form_Aisatsu(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(u"Form_Aisatsu"_s);
    setWindowTitle(u"　ごあいさつ"_s);
    // A fixed light grey background, painted because autofill is switched on.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    setAutoFillBackground(true);

    auto *bar = new QMenuBar(this);
    // The menu bar is kept inside the window rather than on a global menu bar, so it sits in this
    // screen's own layout.
    bar->setNativeMenuBar(false);
    QAction *back = bar->addAction(u"戻る"_s);
    back->setObjectName(u"menu_back"_s);
    connect(back, &QAction::triggered, this, [this] { m_ctx.host->close(this); });
    // Escape closes the window as 戻る does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape only works while the focus is in this screen or one of its children, so pressing it
    // on another screen does not close this one.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { m_ctx.host->close(this); });
    QAction *ver = bar->addAction(u"バージョン情報"_s);
    ver->setObjectName(u"menu_ver"_s);
    connect(ver, &QAction::triggered, this, [this] {
        if (m_ctx.menu)
            m_ctx.menu->showVersion();
    });

    auto *picture = new QLabel(this);
    picture->setObjectName(u"Picture1"_s);
    QPixmap banner(420, 90);
    {
        QPainter p(&banner);
        StartBanner::paint(p, QRect(QPoint(0, 0), banner.size()));
    }
    picture->setPixmap(banner);

    auto *about = new QLabel(u"ピノラは、ボウリングの試合のスコアを一投ずつ入力して自動で計算し、"
                             u"そのデータを蓄積して成績の統計・分析を行うためのソフトウェアです。\n"
                             u"リーグやクラブの試合の記録、表彰、スコアブック、グラフ、"
                             u"ホームページ用の HTML の作成にお使いください。"_s,
                             this);
    // Object names follow the indexed form Label1(i) that tests and the help pages use.
    about->setObjectName(u"Label1(0)"_s);
    about->setWordWrap(true);

    auto *homeCaption = new QLabel(u"ホームページ："_s, this);
    homeCaption->setObjectName(u"Label1(4)"_s);
    auto *home = new QLabel(u"<u>ph_menu.htm（ヘルプの目次）</u>"_s, this);
    home->setObjectName(u"Label1(5)"_s);
    QPalette hp = home->palette();
    hp.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
    home->setPalette(hp);
    // Both the caption and the link react to a click; the event filter recognises them by object
    // name.
    for (QLabel *l : { homeCaption, home }) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    auto *ok = new QPushButton(u"わかった (&C)"_s, this);
    ok->setObjectName(u"cmd_ok"_s);
    connect(ok, &QPushButton::clicked, this, [this] { m_ctx.host->close(this); });
    auto *version = new QPushButton(u"バージョン (&V)"_s, this);
    version->setObjectName(u"cmd_version"_s);
    connect(version, &QPushButton::clicked, this, [this] {
        if (m_ctx.menu)
            m_ctx.menu->showVersion();
    });

    auto *layout = new QGridLayout(this);
    layout->setMenuBar(bar);
    layout->setContentsMargins(20, 14, 20, 16);
    layout->setVerticalSpacing(10);
    layout->addWidget(picture, 0, 0, 1, 3, Qt::AlignHCenter);
    layout->addWidget(about, 1, 0, 1, 3);
    layout->addWidget(homeCaption, 2, 0);
    layout->addWidget(home, 2, 1, 1, 2);
    layout->addWidget(version, 3, 1);
    layout->addWidget(ok, 3, 2);
    // The text's minimum width matches the 420-pixel banner, so the wrapped text spans the
    // banner's width. The fixed size is then taken from the finished layout.
    about->setMinimumWidth(420);
    setFixedSize(sizeHint());
}

void Form_Aisatsu::openHomePage()
{
    BrowserLaunch::openHelp(m_ctx, u"menu"_s);
}

bool Form_Aisatsu::eventFilter(QObject *watched, QEvent *event)
{
    // A left-button release on either link label opens the help index and is consumed; every other
    // event goes to the default handling.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QString name = watched->objectName();
        if (name == u"Label1(4)"_s || name == u"Label1(5)"_s) {
            openHomePage();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form_Aisatsu::closeEvent(QCloseEvent *event)
{
    // Its position is written by the screen host that opened it.
    event->accept();
}

} // namespace shell
