/*
 * Drives the main menu screen (Form_Start) and the windows it opens through a started application.
 * The tests check the menu's frame, its button and menu captions, which screens are enabled, the
 * data-row count label, the wait banner, the greeting and version windows, browser launching and
 * the shutdown question. Most tests use the MainMenu fixture, which starts the application and
 * fetches the menu. A few fill their own database or call the static helpers countDataRows,
 * versionText and BrowserLaunch::commandLine directly. Screens are bound with attach, and the
 * tests use its callbacks to observe state at the moment a screen opens; messages and launched
 * commands are read back from the fixture's desktop object.
 */
#include "shell_fixture.h"

#include "config/settings_store.h"
#include "platform/window_placement.h"
#include "shell/browser_launch.h"
#include "shell/form_aisatsu.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "shell/form_version.h"
#include "shell/form_wait.h"
#include "shell/screen_host.h"
#include "store/database.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QApplication>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

using namespace Qt::StringLiterals;
using Result = shell::Application::StartResult;
using Screen = shell::Form_Start::Screen;

namespace {

// Returns the text of the menu's Lbl_all_data label, or "(none)" when there is no such label, so a
// missing label fails the comparison with a readable value instead of dereferencing null.
QString countShown(shell::Form_Start *menu)
{
    auto *l = menu->findChild<QLabel *>(u"Lbl_all_data"_s);
    return l ? l->text() : u"(none)"_s;
}

// A press and release of the left button at pos, delivered to w.
void click(QWidget *w, QPoint pos = QPoint(2, 2))
{
    // Both events carry the local position and its global mapping. The release reports no buttons
    // still held, as a real release does.
    const QPointF global = w->mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// Inserts n rows into データ項目 through its own connection, all for player 1 and match 1, with game
// numbers 0 to n-1 bound through the placeholder. The table must already exist, so callers create
// the database file first.
void addGames(const QString &file, int n)
{
    store::Database db;
    db.open(file);
    for (int i = 0; i < n; ++i)
        db.exec(u"INSERT INTO データ項目 (選手ID, 試合ID, ｹﾞｰﾑ) VALUES (1, 1, ?)"_s, { i });
}

} // namespace

// Fixture for tests that need a running application. SetUp stops the test if start() does not
// report Started or there is no main menu, so each test body can use menu without checking it.
class MainMenu : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_EQ(start(), Result::Started);
        menu = app->mainMenu();
        ASSERT_NE(menu, nullptr);
    }
    // button and entry look up controls by object name and return null when no child has that
    // name.
    QPushButton *button(const QString &name) { return menu->findChild<QPushButton *>(name); }
    QAction *entry(const QString &name) { return menu->findChild<QAction *>(name); }

    shell::Form_Start *menu = nullptr;
};

// With no minimize, maximize or close hints and equal minimum and maximum sizes, the user can
// neither resize nor close the menu frame; close() returning false shows the frame refuses the
// close.
TEST_F(MainMenu, WindowIsAFixedGreyChildWithoutBoxes)
{
    EXPECT_EQ(menu->windowTitle(), u"　メニュー画面"_s);
    EXPECT_EQ(menu->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QMdiSubWindow *f = menu->frame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->mdiArea(), app->mainWindow()->mdiArea());
    const Qt::WindowFlags flags = f->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    // Closing it alone does nothing: it stays for the whole run.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(MainMenu, ButtonsCarryTheirCaptions)
{
    // Each pair is an object name and its expected caption; the & marks the mnemonic letter.
    // Command1 is the only case whose caption is its own name.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        { u"Cmd_OK", u"スコア入力 (&I)" },          { u"Cmd_Settei", u"設　定 (&D)" },
        { u"Cmd_Edit", u"データ編集 (&E)" },        { u"Cmd_Seiseki", u"統計成績 (&A)" },
        { u"Cmd_Kojin", u"個人記録 (&P)" },         { u"Cmd_Score", u"スコアブック (&S)" },
        { u"Cmd_siaiSeiseki", u"試合単位統計(&U)" }, { u"Cmd_sokuho", u"試合速報作成 (&N)" },
        { u"Cmd_END", u"終　了 (&C)" },             { u"Command1", u"Command1" },
    };
    for (const auto &[name, text] : cases) {
        QPushButton *b = button(QString::fromUtf16(name));
        ASSERT_NE(b, nullptr) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(b->text(), QString::fromUtf16(text));
    }
    // Command1 lies outside the visible area.
    QWidget *back = button(u"Command1"_s)->parentWidget();
    EXPECT_FALSE(back->rect().intersects(button(u"Command1"_s)->geometry()));
    // mainButtons() cannot include Command1, since a geometry that does not intersect the
    // background could never be contained in it.
    for (QPushButton *b : menu->mainButtons())
        EXPECT_TRUE(back->rect().contains(b->geometry())) << b->objectName().toStdString();
}

TEST_F(MainMenu, MenuBarHoldsEveryEntryInOrder)
{
    // Actions are compared as objectName=text strings, so a wrong order, caption or name shows up
    // in one readable diff.
    auto *bar = menu->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    QStringList top;
    for (QAction *a : bar->actions())
        top << a->objectName() + u'=' + a->text();
    EXPECT_EQ(top, (QStringList { u"menu_file=ファイル(&F)"_s, u"menu_database=データベース(&D)"_s,
                                  u"menu_hoka=その他(&A)"_s, u"menu_help=ヘルプ(&H)"_s }));

    // Returns an empty list when no menu has that name, so the comparison fails instead of
    // crashing.
    auto entries = [&](const QString &menuName) {
        QStringList out;
        auto *m = menu->findChild<QMenu *>(menuName);
        if (!m)
            return out;
        for (QAction *a : m->actions())
            out << a->objectName() + u'=' + a->text();
        return out;
    };
    EXPECT_EQ(entries(u"menu_file"_s), (QStringList { u"menu_input=スコア入力(&I)"_s,
                                                      u"menu_settei=環境設定(&C)"_s, u"menu_end=終了(&X)"_s }));
    EXPECT_EQ(entries(u"menu_database"_s),
              (QStringList { u"menu_season=統計成績(&S)"_s, u"menu_kojin=個人成績(&K)"_s,
                             u"menu_score=スコアブック(&B)"_s, u"menu_siai_tokei=試合ごとの統計(&T)"_s,
                             u"menu_sokuho=試合速報作成(&N)"_s, u"menu_add(0)=　選　手　名　　の追加・変更"_s,
                             u"menu_add(1)=シーズン　名　の追加・変更"_s,
                             u"menu_add(2)=ハンデキャップの追加・変更"_s }));
    EXPECT_EQ(entries(u"menu_hoka"_s), (QStringList { u"menu_aisatu=ごあいさつ(&A)"_s,
                                                      u"menu_hp=ホームページ(&H)"_s,
                                                      u"menu_version=バージョン情報(&V)"_s }));
}

// Buttons and entries of screens with no attached callback start disabled, while Cmd_END is
// enabled from the start. Attaching Score enables both its button and its entry, and both run the
// same callback, hence the count of 2. Seiseki stays disabled because nothing was attached for it.
TEST_F(MainMenu, ScreensNotAttachedAreDisabledUntilAttached)
{
    EXPECT_FALSE(button(u"Cmd_Score"_s)->isEnabled());
    EXPECT_FALSE(entry(u"menu_score"_s)->isEnabled());
    EXPECT_FALSE(entry(u"menu_add(1)"_s)->isEnabled());
    EXPECT_TRUE(button(u"Cmd_END"_s)->isEnabled());

    int opened = 0;
    menu->attach(Screen::Score, [&] { ++opened; });
    EXPECT_TRUE(button(u"Cmd_Score"_s)->isEnabled());
    EXPECT_TRUE(entry(u"menu_score"_s)->isEnabled());
    button(u"Cmd_Score"_s)->click();
    entry(u"menu_score"_s)->trigger();
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(button(u"Cmd_Seiseki"_s)->isEnabled());
}

// Triggering menu_input runs the Siai callback, and the menu is already hidden when that callback
// runs. It also closes an open Form_edit window. showMainMenu brings the menu back afterwards.
TEST_F(MainMenu, ScoreEntryHidesTheMenuAndClosesDataEditing)
{
    auto *edit = new QWidget;
    edit->setObjectName(u"Form_edit"_s);
    QMdiSubWindow *editFrame = app->mainWindow()->addChild(edit, shell::Form_menu::Frame::Sizable);
    editFrame->show();
    bool menuHiddenWhenOpened = false;
    menu->attach(Screen::Siai, [&] { menuHiddenWhenOpened = !menu->isVisible(); });
    entry(u"menu_input"_s)->trigger();
    EXPECT_TRUE(menuHiddenWhenOpened);
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_edit"_s), nullptr);
    app->mainWindow()->showMainMenu();
    EXPECT_TRUE(menu->isVisible());
}

// The Kojin callback runs while the wait banner is visible, so the work it does sits behind the
// banner. The banner is hidden again once the callback returns, and its frame sits at (33, 33)
// without a border.
TEST_F(MainMenu, PersonalRecordsOpenBehindTheWaitBanner)
{
    bool bannerShown = false;
    QString bannerText;
    menu->attach(Screen::Kojin, [&] {
        shell::Form_Wait &w = app->mainWindow()->waitBanner();
        bannerShown = w.isVisible();
        if (auto *l = w.findChild<QLabel *>())
            bannerText = l->text();
    });
    button(u"Cmd_Kojin"_s)->click();
    EXPECT_TRUE(bannerShown);
    EXPECT_EQ(bannerText, u"処理中です。しばらくお待ちください。"_s);
    shell::Form_Wait &w = app->mainWindow()->waitBanner();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.findChild<QLabel *>()->font().pointSize(), 20);
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(w.parentWidget()->pos(), QPoint(33, 33));
    EXPECT_TRUE(w.parentWidget()->windowFlags() & Qt::FramelessWindowHint);
}

// The banner shown over a screen and hidden again is no change of the active
// screen: the screen stays active and hears of no activation.
TEST_F(MainMenu, TheWaitBannerLeavesTheActiveScreenActive)
{
    // The main window is used here through its ScreenHost interface. open makes the new
    // fixed-frame Form_test screen the active one.
    shell::ScreenHost &host = *app->mainWindow();
    auto *screen = new QWidget;
    host.open(screen, { u"Form_test"_s, QString(), shell::Frame::Fixed });
    ASSERT_TRUE(host.isActive(screen));
    QStringList heard;
    // Every activation change is logged, so an empty log proves that showing and hiding the banner
    // caused none.
    host.watchActivation(screen, [&heard](bool active) { heard << (active ? u"in"_s : u"out"_s); });
    shell::Form_Wait &w = app->mainWindow()->waitBanner();
    w.showNow();
    EXPECT_TRUE(w.isVisible());
    w.hideNow();
    EXPECT_TRUE(host.isActive(screen));
    EXPECT_TRUE(heard.isEmpty()) << heard.join(u' ').toStdString();

    // A screen opened during the work stays in front.
    w.showNow();
    auto *opened = new QWidget;
    host.open(opened, { u"Form_opened"_s, QString(), shell::Frame::Fixed });
    w.hideNow();
    EXPECT_TRUE(host.isActive(opened));
    // Opening a screen while the banner is up deactivates the first screen once. Hiding the banner
    // does not hand activation back to it.
    EXPECT_EQ(heard, QStringList { u"out"_s });
}

// A freshly created database holds no rows, so both the stored setting and the label read 0.
TEST_F(MainMenu, CountOfANewDatabaseIsZero)
{
    EXPECT_EQ(app->context().settings.all_data_cnt, 0);
    EXPECT_EQ(countShown(menu), u"0"_s);
}

// countDataRows returns the row count of データ項目. It returns 0 instead of failing when the table is
// empty, dropped, or the database is closed.
TEST(MainMenuCount, CountsTheStoredRowsAndZeroWhenUnreadable)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(u"Pinora.mdb"_s);
    store::Database db;
    db.create(file);
    EXPECT_EQ(shell::Form_Start::countDataRows(db), 0);
    // The rows are inserted through a second connection to the same file; the count through db
    // still sees all 3.
    addGames(file, 3);
    EXPECT_EQ(shell::Form_Start::countDataRows(db), 3);
    db.exec(u"DROP TABLE データ項目"_s);
    EXPECT_EQ(shell::Form_Start::countDataRows(db), 0);
    db.close();
    EXPECT_EQ(shell::Form_Start::countDataRows(db), 0);
}

// Uses the plain ShellFixture because the database must be filled before start(). After start, the
// count of 5 appears both in settings.all_data_cnt and in the label.
TEST_F(ShellFixture, MenuShowsTheRowsStoredBeforeStart)
{
    QDir().mkpath(options.userDataDir);
    {
        store::Database db;
        db.create(dataFile(u"Pinora.mdb"_s));
    }
    addGames(dataFile(u"Pinora.mdb"_s), 5);
    ASSERT_EQ(start(), Result::Started);
    EXPECT_EQ(app->context().settings.all_data_cnt, 5);
    EXPECT_EQ(countShown(app->mainMenu()), u"5"_s);
}

// Making another sub-window active disables every main button. A mouse move then re-enables
// Cmd_END and the buttons of attached screens. Cmd_OK stays off because Siai, the screen it opens,
// was not attached.
TEST_F(MainMenu, AnotherActiveWindowDisablesTheButtonsAMouseMoveEnablesThem)
{
    menu->attach(Screen::Settei, [] {});
    menu->attach(Screen::Edit, [] {});
    auto *other = new QWidget;
    other->setObjectName(u"Other"_s);
    other->resize(100, 80);
    QMdiSubWindow *otherFrame = app->mainWindow()->addChild(other, shell::Form_menu::Frame::Sizable);
    otherFrame->show();
    app->mainWindow()->mdiArea()->setActiveSubWindow(otherFrame);
    for (QPushButton *b : menu->mainButtons())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // A move over a disabled button counts as a move over the background.
    QPushButton *end = button(u"Cmd_END"_s);
    // The event carries no buttons, as a plain hover does.
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), end->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(end, &move);
    EXPECT_TRUE(button(u"Cmd_END"_s)->isEnabled());
    EXPECT_TRUE(button(u"Cmd_Settei"_s)->isEnabled());
    EXPECT_TRUE(button(u"Cmd_Edit"_s)->isEnabled());
    // Attached screens only.
    EXPECT_FALSE(button(u"Cmd_OK"_s)->isEnabled());
}

// A night ends with its screens closed and the menu shown and activated
// again, as the results screen does: the buttons work at once, without a
// mouse move, so the keyboard alone can go on.
TEST_F(MainMenu, ButtonsWorkAgainWhenTheMenuComesBackToTheFront)
{
    menu->attach(Screen::Settei, [] {});
    menu->attach(Screen::Edit, [] {});
    QPointer<QWidget> night;
    menu->attach(Screen::Siai, [&] {
        night = new QWidget;
        night->setObjectName(u"Night"_s);
        night->resize(120, 80);
        QMdiSubWindow *f = app->mainWindow()->addChild(night, shell::Form_menu::Frame::Sizable);
        f->show();
        app->mainWindow()->mdiArea()->setActiveSubWindow(f);
    });
    // Opening Siai hides the menu frame, and the callback makes Night the active window, which
    // disables the buttons.
    menu->open(Screen::Siai);
    ASSERT_TRUE(night);
    EXPECT_FALSE(menu->frame()->isVisible());
    for (QPushButton *b : menu->mainButtons())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // The count is changed directly in the settings, so the later 42 in the label shows that
    // bringing the menu back to the front rereads all_data_cnt.
    app->context().settings.all_data_cnt = 42;
    shell::Form_menu::closeChild(night);
    menu->frame()->show();
    app->mainWindow()->mdiArea()->setActiveSubWindow(menu->frame());
    EXPECT_EQ(countShown(menu), u"42"_s);
    for (const QString &name : { u"Cmd_OK"_s, u"Cmd_Settei"_s, u"Cmd_Edit"_s, u"Cmd_END"_s })
        EXPECT_TRUE(button(name)->isEnabled()) << name.toStdString();
    // Screens not attached stay disabled.
    EXPECT_FALSE(button(u"Cmd_Seiseki"_s)->isEnabled());

    // The keyboard reaches them: the space bar on 設定 opens the settings.
    int settings = 0;
    // The counting callback is attached only now; the earlier one did nothing, so a count of 1
    // shows the key press opened Settei exactly once.
    menu->attach(Screen::Settei, [&] { ++settings; });
    QPushButton *settei = button(u"Cmd_Settei"_s);
    // A focused QPushButton clicks on the release of the space bar, so both the press and the
    // release are sent.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QCoreApplication::sendEvent(settei, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QCoreApplication::sendEvent(settei, &release);
    EXPECT_EQ(settings, 1);
}

TEST_F(MainMenu, ClickOnTheBackgroundOpensTheGreeting)
{
    QWidget *back = button(u"Cmd_END"_s)->parentWidget();
    // The click lands 3 pixels in from the left and bottom edges of the background widget.
    click(back, QPoint(3, back->height() - 3));
    QMdiSubWindow *f = app->mainWindow()->findChildWindow(u"Form_Aisatsu"_s);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->widget()->windowTitle(), u"　ごあいさつ"_s);
}

// Window positions are stored in the Form section of the settings store in twips. Moving the
// greeting to (60, 45) and the version window to x 30 gives 900, 675 and 450, fifteen times each
// pixel value.
TEST_F(MainMenu, GreetingAndVersionOpenFromTheMenuAndStoreTheirPositions)
{
    entry(u"menu_aisatu"_s)->trigger();
    QMdiSubWindow *greet = app->mainWindow()->findChildWindow(u"Form_Aisatsu"_s);
    ASSERT_NE(greet, nullptr);
    EXPECT_EQ(greet->pos(), QPoint(platform::twipsToPixels(25), platform::twipsToPixels(25)));
    auto *ok = greet->widget()->findChild<QPushButton *>(u"cmd_ok"_s);
    auto *ver = greet->widget()->findChild<QPushButton *>(u"cmd_version"_s);
    ASSERT_TRUE(ok && ver);
    EXPECT_EQ(ok->text(), u"わかった (&C)"_s);
    EXPECT_EQ(ver->text(), u"バージョン (&V)"_s);

    ver->click();
    QMdiSubWindow *version = app->mainWindow()->findChildWindow(u"Form_version"_s);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->widget()->windowTitle(), u"  Version"_s);
    QStringList texts;
    for (QLabel *l : version->widget()->findChildren<QLabel *>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(u"ボウリング データ入力・統計"_s));
    // The version of this build, minor and revision written together.
    EXPECT_TRUE(texts.contains(u"ピノラ Pinora Ver "_s + QString::number(PINORA_VERSION_MAJOR) + u'.'
                               + QString::number(PINORA_VERSION_MINOR) + QString::number(PINORA_VERSION_PATCH)))
        << texts.join(u'|').toStdString();

    // The moves happen before closing, and the stored values match them, so the positions are
    // written when ok and menu_back close the windows.
    greet->move(60, 45);
    ok->click();
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_Aisatsu"_s), nullptr);
    version->move(30, 30);
    version->widget()->findChild<QAction *>(u"menu_back"_s)->trigger();
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_version"_s), nullptr);

    config::SettingsStore &s = app->context().store;
    EXPECT_EQ(s.get(u"Form"_s, u"aisatu_left"_s), u"900"_s);
    EXPECT_EQ(s.get(u"Form"_s, u"aisatu_top"_s), u"675"_s);
    EXPECT_EQ(s.get(u"Form"_s, u"version_left"_s), u"450"_s);

    // Opened again, it comes back where it was left.
    entry(u"menu_version"_s)->trigger();
    // Reopening reads the stored position back, so the version window returns to (30, 30).
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_version"_s)->pos(), QPoint(30, 30));
}

// A window that goes hands the keyboard to the one now on top: closing the
// version window opened from the greeting leaves the greeting active (not
// the main menu behind it), and Escape closes these windows as 戻る does.
TEST_F(MainMenu, ClosingAWindowGivesTheKeyboardToTheOneOnTop)
{
    entry(u"menu_aisatu"_s)->trigger();
    QMdiSubWindow *greet = app->mainWindow()->findChildWindow(u"Form_Aisatsu"_s);
    ASSERT_NE(greet, nullptr);
    greet->widget()->findChild<QPushButton *>(u"cmd_version"_s)->click();
    QMdiSubWindow *version = app->mainWindow()->findChildWindow(u"Form_version"_s);
    ASSERT_NE(version, nullptr);
    QMdiArea *area = app->mainWindow()->mdiArea();
    // The version window opened from the greeting is the current sub-window.
    EXPECT_EQ(area->currentSubWindow(), version);

    version->widget()->findChild<QAction *>(u"menu_back"_s)->trigger();
    EXPECT_EQ(area->currentSubWindow(), greet);

    greet->widget()->findChild<QPushButton *>(u"cmd_version"_s)->click();
    version = app->mainWindow()->findChildWindow(u"Form_version"_s);
    ASSERT_NE(version, nullptr);
    // The window takes the keyboard when it comes to the front (it has no
    // control that could), so its Escape shortcut can fire.
    app->mainWindow()->activateWindow();
    QApplication::processEvents();
    app->mainWindow()->mdiArea()->setActiveSubWindow(version);
    EXPECT_EQ(QApplication::focusWidget(), version->widget());
    // The Escape shortcut of the window, as the keyboard fires it.
    for (QShortcut *sc : version->widget()->findChildren<QShortcut *>()) {
        // Only shortcuts bound to Escape are emitted; any others on the window are left alone.
        if (sc->key() == QKeySequence(Qt::Key_Escape))
            Q_EMIT sc->activated();
    }
    EXPECT_EQ(app->mainWindow()->findChildWindow(u"Form_version"_s), nullptr);
    EXPECT_EQ(area->currentSubWindow(), greet);
}

// The minor and revision numbers are written one after the other as plain decimals: (3, 3, 3)
// gives 3.33 and (3, 0, 12) gives 3.012, with no padding or separator.
TEST(VersionText, MinorAndRevisionAreWrittenTogether)
{
    EXPECT_EQ(shell::Form_version::versionText(3, 3, 3), u"ピノラ Pinora Ver 3.33"_s);
    EXPECT_EQ(shell::Form_version::versionText(3, 0, 12), u"ピノラ Pinora Ver 3.012"_s);
}

// Both help and home page open programDir/ph_menu.htm through xdg-open, with the page as the only
// argument, and neither shows a message.
TEST_F(MainMenu, HelpAndHomePageOpenTheMenuPageInTheBrowser)
{
    const QString page = app->context().programDir + u"/ph_menu.htm"_s;
    entry(u"menu_help"_s)->trigger();
    entry(u"menu_hp"_s)->trigger();
    ASSERT_EQ(desktop.commands().size(), 2u);
    for (const auto &c : desktop.commands()) {
        EXPECT_EQ(c.program, u"xdg-open"_s);
        EXPECT_EQ(c.arguments, QStringList { page });
    }
    EXPECT_TRUE(desktop.messages().empty());
}

// Clicking each of the two link labels launches the brw command. The second command is split at
// the space into the program and its option, and the page comes last.
TEST_F(MainMenu, GreetingLinkOpensThePageWithTheBrowserOfTheSettings)
{
    app->context().settings.brw = u"firefox --new-window"_s;
    entry(u"menu_aisatu"_s)->trigger();
    QWidget *greet = app->mainWindow()->findChildWindow(u"Form_Aisatsu"_s)->widget();
    for (const QString &name : { u"Label1(4)"_s, u"Label1(5)"_s }) {
        auto *l = greet->findChild<QLabel *>(name);
        ASSERT_NE(l, nullptr);
        click(l);
    }
    ASSERT_EQ(desktop.commands().size(), 2u);
    EXPECT_EQ(desktop.commands()[1].program, u"firefox"_s);
    EXPECT_EQ(desktop.commands()[1].arguments,
              (QStringList { u"--new-window"_s, app->context().programDir + u"/ph_menu.htm"_s }));
}

TEST_F(MainMenu, BrowserThatCannotStartIsNamedInAMessage)
{
    app->context().settings.brw = u"no-such-browser"_s;
    // With commands set not to start, exactly one message names the brw value as configured; its
    // lines are separated by \r, and the menu stays shown.
    desktop.setCommandsStart(false);
    entry(u"menu_hp"_s)->trigger();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.lastMessageText(),
              u"ブラウザ「no-such-browser」を起動できませんでした。\r設定 brw のブラウザを確かめてください。"_s);
    EXPECT_TRUE(menu->isVisible());
}

// The help of the main menu goes through the desktop's opener, whatever
// browser brw names; when the opener is missing the message says what to
// install and says nothing of brw.
TEST_F(MainMenu, HelpUsesTheDesktopOpenerAndSaysWhatToInstallWhenItIsMissing)
{
    app->context().settings.brw = u"firefox --new-window"_s;
    const QString page = app->context().programDir + u"/ph_menu.htm"_s;
    entry(u"menu_help"_s)->trigger();
    ASSERT_EQ(desktop.commands().size(), 1u);
    EXPECT_EQ(desktop.commands()[0].program, u"xdg-open"_s);
    EXPECT_EQ(desktop.commands()[0].arguments, QStringList { page });
    EXPECT_TRUE(desktop.messages().empty());

    // Once commands fail, the message names the page and the xdg-open opener, uses a Warning icon,
    // and leaves the menu shown.
    desktop.setCommandsStart(false);
    entry(u"menu_help"_s)->trigger();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.lastMessageText(), u"ヘルプのページを開けませんでした。\r"_s + page
                                             + u"\rページを開くコマンド「xdg-open」を起動できません。\r"
                                               u"xdg-utils とウェブブラウザをインストールしてください。"_s);
    EXPECT_EQ(desktop.messages()[0].message.icon, platform::Icon::Warning);
    EXPECT_TRUE(menu->isVisible());
}

TEST(BrowserLaunch, CommandLineIsTheBrowserThenThePage)
{
    QTemporaryDir tmp;
    // The file is created on disk so that the case with a space in the path names a real file.
    const QString spaced = tmp.filePath(u"My Browser"_s);
    QFile f(spaced);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const struct {
        QString brw;
        QStringList expected;
    } cases[] = {
        { u"xdg-open"_s, { u"xdg-open"_s, u"/p/ph_menu.htm"_s } },
        { u""_s, { u"xdg-open"_s, u"/p/ph_menu.htm"_s } },
        { u"  /usr/bin/firefox "_s, { u"/usr/bin/firefox"_s, u"/p/ph_menu.htm"_s } },
        { u"chromium --incognito"_s, { u"chromium"_s, u"--incognito"_s, u"/p/ph_menu.htm"_s } },
        { spaced, { spaced, u"/p/ph_menu.htm"_s } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(shell::BrowserLaunch::commandLine(c.brw, u"/p/ph_menu.htm"_s), c.expected)
            << c.brw.toStdString();
}

// Each shutdown question is answered with Cancel by default, which leaves the main window shown.
// After answerNext(Ok), the next click hides the main window and puts it into shutdown.
TEST_F(MainMenu, EndButtonAndEntryAskTheShutdownQuestion)
{
    button(u"Cmd_END"_s)->click();
    entry(u"menu_end"_s)->trigger();
    ASSERT_EQ(desktop.messages().size(), 2u);
    for (const auto &m : desktop.messages()) {
        EXPECT_EQ(m.message.text, u"終了してもよろしいですか？"_s);
        EXPECT_EQ(m.answer, platform::Answer::Cancel);
    }
    EXPECT_TRUE(app->mainWindow()->isVisible());

    desktop.answerNext(platform::Answer::Ok);
    button(u"Cmd_END"_s)->click();
    EXPECT_FALSE(app->mainWindow()->isVisible());
    EXPECT_TRUE(app->mainWindow()->isShuttingDown());
}
