// The settings screen offscreen: its controls by name, what Save, This time
// only and Restore take and write, the mark rule and the checks, the file and
// colour dialogs, and the database maintenance behind its question.

#include "shell_fixture.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "platform/window_placement.h"
#include "shell/app_context.h"
#include "shell/database_maintenance.h"
#include "shell/form_menu.h"
#include "shell/form_settei.h"
#include "shell/screen_host.h"
#include "shell/settei_controller.h"
#include "store/database.h"
#include "support/damaged_file.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using shell::SetteiController;

namespace {

// Sends a left-button press and release straight to the widget at a point inside it, so labels
// that react to mouse events can be clicked offscreen. sendEvent delivers both events before
// returning.
void click(QWidget *w)
{
    const QPointF pos(3, 3);
    const QPointF global = w->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// Builds the name of one member of a control array, such as "Txt_Spl(3)" for Txt_Spl and 3.
QString indexed(const char *name, int i)
{
    return QString::fromLatin1(name) + u'(' + QString::number(i) + u')';
}

} // namespace

class Settei : public ShellFixture
{
protected:
    // Starts the application, requires a normal start and opens the settings screen, so every test
    // begins with the screen open.
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_EQ(start(), shell::Application::StartResult::Started);
        form = shell::openSettei(ctx());
        ASSERT_NE(form, nullptr);
    }

    shell::AppContext &ctx() { return app->context(); }
    template <typename T>
    T *get(const QString &name)
    {
        T *w = form->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QAction *action(const char *name) { return get<QAction>(QString::fromLatin1(name)); }
    // The screen counts as open while the host still finds it by name; Save, This time only and
    // Restore each close it.
    bool isOpen() { return ctx().host->find(u"Form_Settei"_s) != nullptr; }
    // Every stored setting but the screen positions (section Form, which the
    // host writes when a screen closes), as key=value.
    QStringList iniBytes()
    {
        // Flushes the store first so that the separate QSettings reader sees what the screen
        // wrote.
        ctx().store.sync();
        QSettings ini(options.settingsFile, QSettings::IniFormat);
        QStringList out;
        for (const QString &key : ini.allKeys())
            if (!key.startsWith(u"form/"_s))
                out << key + u'=' + ini.value(key).toString();
        return out;
    }
    QString stored(const QString &section, const QString &key)
    {
        // A key that is absent reads as "(none)", which tells an unwritten key apart from an empty
        // value.
        return ctx().store.get(section, key, u"(none)"_s);
    }
    void reopen()
    {
        // Used after a close, once processEvents has run the pending events of the closed screen.
        form = shell::openSettei(ctx());
    }

    shell::Form_Settei *form = nullptr;
};

TEST_F(Settei, ShowsItsSixTabsAndControlsWithTheirCaptions)
{
    EXPECT_EQ(form->windowTitle(), u"設定"_s);
    auto *tabs = get<QTabWidget>(u"SSTab1"_s);
    ASSERT_EQ(tabs->count(), 6);
    const QStringList captions{u"マークの設定"_s, u"スコアの計算方法"_s, u"データの上限"_s,
                               u"ヘルプ表示用のブラウザの設定"_s, u"ピン表示の設定"_s,
                               u"データベース（新規・変更等）"_s};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tabs->tabText(i), captions.at(i));
    // Ten mark boxes, indexed 0 to 9.
    for (int i = 0; i < 10; ++i)
        get<QLineEdit>(indexed("Txt_Spl", i));
    EXPECT_EQ(get<QCheckBox>(u"Chk_Data(0)"_s)->text(), u" 一般"_s);
    EXPECT_EQ(get<QCheckBox>(u"Chk_HCP(0)"_s)->text(), u"ハンデがマイナスの場合０以上の数の入力を促す"_s);
    EXPECT_EQ(get<QRadioButton>(u"Opt_PntCalc(1)"_s)->text(), u"リニア (人数-順位+1)"_s);
    EXPECT_EQ(get<QPushButton>(u"Cmd_OK(0)"_s)->text(), u"設定を保存する (&Save)"_s);
    EXPECT_EQ(get<QPushButton>(u"Cmd_OK(2)"_s)->text(), u"元に戻す"_s);
    EXPECT_EQ(get<QPushButton>(u"cmd_filename"_s)->text(), u"ブラウザの設定　(場所と名前の指定)"_s);
    EXPECT_EQ(get<QPushButton>(u"cmd_cmpact"_s)->text(), u"データベース最適化とバックアップ"_s);
    EXPECT_TRUE(get<QLineEdit>(u"Txt_dir"_s)->isReadOnly());
    // Without a navigator the handicap screen cannot be reached: its button and entry stay disabled.
    EXPECT_FALSE(get<QPushButton>(u"Cmd_HDCP"_s)->isEnabled());
    EXPECT_FALSE(action("menu_set")->isEnabled());
    EXPECT_EQ(action("menu_onlyone")->text(), u"今回のみ、この設定で行う"_s);
    // The doubled ampersand of the note shows as one.
    EXPECT_EQ(get<QLabel>(u"Label_pin"_s)->text(),
              u"ピンのイメージファイルは25*25ドットのサイズで背景色を&hE0E0E0のものを指定して下さい。"_s);
}

TEST_F(Settei, OpensWithTheGlobals)
{
    // The box KAZ shows one more than max_game, so 5 appears as "6". A data_1 of 2 checks
    // Chk_Data(1) and not Chk_Data(0). A data_2 of 5 = 1 + 4 checks Chk_rule(0) and Chk_HCP(1) but
    // not Chk_STSP. data_3 and data_4 choose Opt_PntTarget and Opt_PntCalc by index, and a
    // hcp_mynas of 1 checks Chk_HCP(0).
    ctx().settings.max_game = 5;
    ctx().settings.data_1 = 2;
    ctx().settings.data_2 = 5;
    ctx().settings.data_3 = 1;
    ctx().settings.data_4 = 2;
    ctx().settings.hcp_mynas = 1;
    // The mark boxes sit one behind the array, so Spear_mark[9] appears in Txt_Spl(8).
    ctx().settings.Spear_mark[9] = u"Ｓ"_s;
    ctx().settings.brw = u"/usr/bin/firefox"_s;
    // Colours are held in BGR order and shown through bgrToColor.
    ctx().settings.pin2_color = 0x123456;
    // Restore closes without saving, which gives a new screen that reads the changed globals.
    get<QPushButton>(u"Cmd_OK(2)"_s)->click(); // closes; opened again it reads the globals
    QCoreApplication::processEvents();
    reopen();
    EXPECT_EQ(get<QLineEdit>(u"KAZ"_s)->text(), u"6"_s);
    EXPECT_FALSE(get<QCheckBox>(u"Chk_Data(0)"_s)->isChecked());
    EXPECT_TRUE(get<QCheckBox>(u"Chk_Data(1)"_s)->isChecked());
    EXPECT_TRUE(get<QCheckBox>(u"Chk_rule(0)"_s)->isChecked());
    EXPECT_FALSE(get<QCheckBox>(u"Chk_STSP"_s)->isChecked());
    EXPECT_TRUE(get<QCheckBox>(u"Chk_HCP(1)"_s)->isChecked());
    EXPECT_TRUE(get<QRadioButton>(u"Opt_PntTarget(1)"_s)->isChecked());
    EXPECT_TRUE(get<QRadioButton>(u"Opt_PntCalc(2)"_s)->isChecked());
    EXPECT_TRUE(get<QCheckBox>(u"Chk_HCP(0)"_s)->isChecked());
    EXPECT_EQ(get<QLineEdit>(u"Txt_Spl(8)"_s)->text(), u"Ｓ"_s);
    EXPECT_EQ(get<QLineEdit>(u"Txt_Spl(0)"_s)->text(), u"1s"_s);
    EXPECT_EQ(get<QLineEdit>(u"Txt_dir"_s)->text(), u"/usr/bin/firefox"_s);
    EXPECT_EQ(get<QLabel>(u"lbl_pin(1)"_s)->text(), u"pin2.jpg"_s);
    EXPECT_EQ(get<QLabel>(u"lbl_pin(4)"_s)->palette().color(QPalette::Window), platform::bgrToColor(0x123456));
    // The default pictures are in the program folder and are shown.
    EXPECT_FALSE(get<QLabel>(u"pct_pin(0)"_s)->pixmap().isNull());
}

TEST_F(Settei, FiveGamesAreStoredAsMaxGameFourAndShownAsFiveAgain)
{
    // Typing 5 stores max_game 4, because the box shows max_game plus one.
    get<QLineEdit>(u"KAZ"_s)->setText(u"5"_s);
    get<QPushButton>(u"Cmd_OK(0)"_s)->click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(ctx().settings.max_game, 4);
    EXPECT_EQ(stored(u"Setting"_s, u"max_game"_s), u"4"_s);
    QCoreApplication::processEvents();
    reopen();
    EXPECT_EQ(get<QLineEdit>(u"KAZ"_s)->text(), u"5"_s);
}

TEST_F(Settei, OptionsAndCountingRulesGiveTheirIndexesAndBits)
{
    get<QRadioButton>(u"Opt_PntTarget(2)"_s)->setChecked(true);
    get<QRadioButton>(u"Opt_PntCalc(1)"_s)->setChecked(true);
    // Chk_rule(0), Chk_STSP and Chk_HCP(1) add 1, 2 and 4 into data_2, so all three together give
    // 7.
    for (const QString &name : {u"Chk_rule(0)"_s, u"Chk_STSP"_s, u"Chk_HCP(1)"_s})
        get<QCheckBox>(name)->setChecked(true);
    get<QCheckBox>(u"Chk_Data(1)"_s)->setChecked(true);
    get<QCheckBox>(u"Chk_HCP(0)"_s)->setChecked(true);
    // The menu entry saves like the Save button: it updates the globals and writes section
    // Setting.
    action("menu_save")->trigger();
    EXPECT_EQ(ctx().settings.data_3, 2);
    EXPECT_EQ(ctx().settings.data_4, 1);
    EXPECT_EQ(ctx().settings.data_2, 7);
    EXPECT_EQ(ctx().settings.data_1, 2);
    EXPECT_EQ(ctx().settings.hcp_mynas, 1);
    EXPECT_EQ(stored(u"Setting"_s, u"data_3"_s), u"2"_s);
    EXPECT_EQ(stored(u"Setting"_s, u"data_4"_s), u"1"_s);
    EXPECT_EQ(stored(u"Setting"_s, u"data_2"_s), u"7"_s);
    EXPECT_EQ(stored(u"Setting"_s, u"data_1"_s), u"2"_s);
    EXPECT_EQ(stored(u"Setting"_s, u"hcp_mynas"_s), u"1"_s);
    // Read back by the settings of a new start.
    config::Settings again;
    again.load(ctx().store);
    EXPECT_EQ(again.data_2, 7);
    EXPECT_EQ(again.data_3, 2);
}

TEST_F(Settei, ThisTimeOnlyChangesTheGlobalsAndWritesNothing)
{
    const QStringList before = iniBytes();
    const QString pin = ctx().settings.pin1_name;
    // KAZ 2 becomes max_game 1, and the ＸＹ typed into Txt_Spl(9) becomes Spear_mark[10] "Ｘ" by the
    // mark rule.
    get<QLineEdit>(u"KAZ"_s)->setText(u"2"_s);
    get<QLineEdit>(u"Txt_Spl(9)"_s)->setText(u"ＸＹ"_s);
    get<QCheckBox>(u"Chk_Data(0)"_s)->setChecked(true);
    get<QRadioButton>(u"Opt_PntCalc(2)"_s)->setChecked(true);
    get<QLineEdit>(u"Txt_dir"_s)->setText(u"/elsewhere/browser"_s);
    action("menu_onlyone")->trigger();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(ctx().settings.max_game, 1);
    EXPECT_EQ(ctx().settings.Spear_mark[10], u"Ｘ"_s);
    EXPECT_EQ(ctx().settings.data_1, 1);
    EXPECT_EQ(ctx().settings.data_4, 2);
    // The pin name is untouched, and the browser path typed into Txt_dir is not taken over: brw
    // stays at its default.
    EXPECT_EQ(ctx().settings.pin1_name, pin);
    EXPECT_EQ(ctx().settings.brw, config::Settings::defaultBrowser());
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(stored(u"Setting"_s, u"max_game"_s), u"(none)"_s);
}

TEST_F(Settei, RestoreChangesNothing)
{
    const QStringList before = iniBytes();
    const config::Settings was = ctx().settings;
    get<QLineEdit>(u"KAZ"_s)->setText(u"9"_s);
    get<QLineEdit>(u"Txt_Spl(0)"_s)->setText(u"zz"_s);
    get<QRadioButton>(u"Opt_PntTarget(2)"_s)->setChecked(true);
    // A scripted colour answer so that clicking the colour label really changes it before Restore.
    desktop.colorNext(0x00FF00);
    click(get<QLabel>(u"lbl_pin(3)"_s));
    get<QPushButton>(u"Cmd_OK(2)"_s)->click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(ctx().settings.max_game, was.max_game);
    EXPECT_EQ(ctx().settings.Spear_mark, was.Spear_mark);
    EXPECT_EQ(ctx().settings.data_3, was.data_3);
    EXPECT_EQ(ctx().settings.pin1_color, was.pin1_color);
    EXPECT_EQ(iniBytes(), before);
    QCoreApplication::processEvents();
    reopen();
    // "4" is max_game 3 plus one, so the value is the one in force before the edits.
    EXPECT_EQ(get<QLineEdit>(u"KAZ"_s)->text(), u"4"_s);
}

TEST_F(Settei, TheMarkRuleIsAppliedOnSaveAndWhenABoxIsLeft)
{
    auto *box = get<QLineEdit>(u"Txt_Spl(2)"_s);
    box->setText(u"abcdef"_s);
    // Leaving a box is simulated by emitting editingFinished; the mark rule then cuts abcdef to
    // two half-width characters.
    Q_EMIT box->editingFinished();
    EXPECT_EQ(box->text(), u"ab"_s);
    // Typed into a box that never lost the focus, then saved from the menu.
    get<QLineEdit>(u"Txt_Spl(3)"_s)->setText(u"ＡＢＣ"_s);
    action("menu_save")->trigger();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(ctx().settings.Spear_mark[3], u"ab"_s);
    EXPECT_EQ(ctx().settings.Spear_mark[4], u"Ａ"_s);
    // Stored keys are numbered by array index, so Txt_Spl(3) is saved as Spear_mark4.
    EXPECT_EQ(stored(u"Setting"_s, u"Spear_mark4"_s), u"Ａ"_s);
}

TEST_F(Settei, RefusedEditsGiveAMessageAndChangeNothing)
{
    // Each case is a control, the text typed into it and the expected message, or null where the
    // text must be accepted. KAZ takes whole numbers 1 to 12 only. A mark may not be a character
    // used for scores, nor equal another mark: 1s is what Txt_Spl(0) shows at the start.
    const struct {
        const char *box; // the control changed
        const char16_t *typed;
        const char16_t *message;
    } cases[] = {
        {"KAZ", u"0", u"最大ゲーム数は１から１２までの数を入力して下さい。"},
        {"KAZ", u"13", u"最大ゲーム数は１から１２までの数を入力して下さい。"},
        {"KAZ", u"", u"最大ゲーム数は１から１２までの数を入力して下さい。"},
        {"KAZ", u"3.5", u"最大ゲーム数は１から１２までの数を入力して下さい。"},
        {"Txt_Spl(4)", u"", u"「スプリット５」のマークが入力されていません。"},
        {"Txt_Spl(6)", u"7", u"「スプリット７」のマーク「7」はスコアの表示に使われている文字と同じです。\r"
                             u"１～９、Ｇ、－、Ｆ、空白はマークにできません。"},
        {"Txt_Spl(8)", u"g", nullptr}, // lower case g is no fixed mark
        {"Txt_Spl(8)", u"G", u"「スペア」のマーク「G」はスコアの表示に使われている文字と同じです。\r"
                             u"１～９、Ｇ、－、Ｆ、空白はマークにできません。"},
        {"Txt_Spl(9)", u" ", u"「ストライク」のマーク「 」はスコアの表示に使われている文字と同じです。\r"
                             u"１～９、Ｇ、－、Ｆ、空白はマークにできません。"},
        {"Txt_Spl(9)", u"-", u"「ストライク」のマーク「-」はスコアの表示に使われている文字と同じです。\r"
                             u"１～９、Ｇ、－、Ｆ、空白はマークにできません。"},
        {"Txt_Spl(0)", u"Ｆ", u"「スプリット１」のマーク「Ｆ」はスコアの表示に使われている文字と同じです。\r"
                             u"１～９、Ｇ、－、Ｆ、空白はマークにできません。"},
        {"Txt_Spl(9)", u"1s", u"「スプリット１」と「ストライク」のマークが同じです。\r別のマークにして下さい。"},
        {"Txt_Spl(9)", u"/", u"「スペア」と「ストライク」のマークが同じです。\r別のマークにして下さい。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + QString::fromUtf16(c.typed).toStdString());
        // An accepted case saves and closes the screen, so the next case opens it again.
        if (!isOpen())
            reopen();
        desktop.clearRecords();
        // Snapshot of the globals and the stored settings, to show that a refusal changes neither.
        const config::Settings was = ctx().settings;
        const QStringList before = iniBytes();
        auto *box = get<QLineEdit>(QString::fromLatin1(c.box));
        box->setText(QString::fromUtf16(c.typed));
        get<QPushButton>(u"Cmd_OK(0)"_s)->click();
        if (!c.message) {
            EXPECT_TRUE(desktop.messages().empty());
            EXPECT_FALSE(isOpen());
            // The accepted case changed the globals in memory; putting them back keeps later cases
            // starting from the same marks.
            ctx().settings = was;
            QCoreApplication::processEvents();
            continue;
        }
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.lastMessageText(), QString::fromUtf16(c.message));
        EXPECT_TRUE(isOpen());
        // A refusal brings forward the tab that holds the refused control.
        EXPECT_EQ(form->findChild<QTabWidget *>(u"SSTab1"_s)->currentWidget()->isAncestorOf(box), true);
        EXPECT_EQ(ctx().settings.max_game, was.max_game);
        EXPECT_EQ(ctx().settings.Spear_mark, was.Spear_mark);
        EXPECT_EQ(iniBytes(), before);
        // This time only is refused the same way.
        desktop.clearRecords();
        action("menu_onlyone")->trigger();
        EXPECT_EQ(desktop.lastMessageText(), QString::fromUtf16(c.message));
        EXPECT_EQ(ctx().settings.Spear_mark, was.Spear_mark);
        // Restore closes the screen, and processEvents lets the close finish before the next case
        // reopens it.
        get<QPushButton>(u"Cmd_OK(2)"_s)->click();
        QCoreApplication::processEvents();
    }
}

TEST_F(Settei, FullWidthDigitsAreTakenAsTheNumberOfGames)
{
    // Full-width １２ reads as 12 and is stored as 11.
    get<QLineEdit>(u"KAZ"_s)->setText(u"１２"_s);
    get<QPushButton>(u"Cmd_OK(0)"_s)->click();
    EXPECT_EQ(ctx().settings.max_game, 11);
}

TEST_F(Settei, CancelledDialogsKeepThePathOrColourAndTheProgramFolder)
{
    const QString programDir = ctx().programDir;
    const auto current = [] { return QFileInfo(QDir::currentPath()); };
    QTemporaryDir elsewhere;

    // Each dialog is opened with the current folder moved elsewhere, to show that the folder is
    // set back to the program folder even when the dialog is cancelled.
    QDir::setCurrent(elsewhere.path());
    click(get<QLabel>(u"lbl_pin(1)"_s)); // no scripted answer: cancelled
    EXPECT_EQ(current(), QFileInfo(programDir));
    EXPECT_EQ(get<QLabel>(u"lbl_pin(1)"_s)->text(), u"pin2.jpg"_s);
    ASSERT_EQ(desktop.fileDialogs().size(), 1u);
    const platform::FileDialogSpec &spec = desktop.fileDialogs()[0].spec;
    // The picture dialog starts in the program folder with the current name and offers jpg, bmp
    // and png in description|pattern pairs.
    EXPECT_EQ(QFileInfo(spec.folder), QFileInfo(programDir));
    EXPECT_EQ(spec.fileName, u"pin2.jpg"_s);
    EXPECT_EQ(spec.filter,
              u"jpgファイル (*.jpg)|*.jpg|ビットマップファイル (*.bmp)|*.bmp|pngファイル (*.png)|*.png"_s);

    QDir::setCurrent(elsewhere.path());
    click(get<QLabel>(u"lbl_pin(5)"_s));
    EXPECT_EQ(current(), QFileInfo(programDir));
    ASSERT_EQ(desktop.colorDialogs().size(), 1u);
    // The colour dialog opens with the label's colour 0x8090FF, and when cancelled the label keeps
    // that colour.
    EXPECT_EQ(desktop.colorDialogs()[0], 0x8090FF);
    EXPECT_EQ(get<QLabel>(u"lbl_pin(5)"_s)->palette().color(QPalette::Window), platform::bgrToColor(0x8090FF));

    QDir::setCurrent(elsewhere.path());
    get<QPushButton>(u"cmd_filename"_s)->click();
    EXPECT_EQ(current(), QFileInfo(programDir));
    // A cancelled browser dialog leaves the default xdg-open in place.
    EXPECT_EQ(get<QLineEdit>(u"Txt_dir"_s)->text(), u"xdg-open"_s);
    ASSERT_EQ(desktop.fileDialogs().size(), 2u);
    EXPECT_EQ(desktop.fileDialogs()[1].spec.filter, u"実行できるファイル (*)|*"_s);

    get<QPushButton>(u"Cmd_OK(0)"_s)->click();
    // Save writes the kept values: lbl_pin(1) holds pin2's name and lbl_pin(5) holds pin3's
    // colour.
    EXPECT_EQ(ctx().settings.pin2_name, u"pin2.jpg"_s);
    EXPECT_EQ(ctx().settings.pin3_color, 0x8090FF);
    EXPECT_EQ(ctx().settings.brw, u"xdg-open"_s);
}

TEST_F(Settei, ChosenPicturesColoursAndBrowserAreShownAndSaved)
{
    // A picture elsewhere is kept by its path, one in the program folder by its name.
    QTemporaryDir elsewhere;
    const QString outside = QDir(elsewhere.path()).filePath(u"mine.png"_s);
    QImage red(25, 25, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(outside));
    // Saved inside the program folder, so only its name is expected to be kept.
    const QString inside = QDir(ctx().programDir).filePath(u"other.bmp"_s);
    ASSERT_TRUE(red.save(inside));
    desktop.fileNext(outside);
    // Clicking the picture pct_pin(0) chooses the name shown in lbl_pin(0).
    click(get<QLabel>(u"pct_pin(0)"_s));
    desktop.fileNext(inside);
    click(get<QLabel>(u"lbl_pin(2)"_s));
    EXPECT_EQ(get<QLabel>(u"lbl_pin(0)"_s)->text(), outside);
    EXPECT_EQ(get<QLabel>(u"lbl_pin(2)"_s)->text(), u"other.bmp"_s);
    EXPECT_EQ(get<QLabel>(u"pct_pin(0)"_s)->pixmap().toImage().pixelColor(25, 25), QColor(Qt::red));
    // A name that cannot be loaded leaves the picture empty and keeps the name.
    desktop.fileNext(QDir(ctx().programDir).filePath(u"missing.jpg"_s));
    click(get<QLabel>(u"lbl_pin(1)"_s));
    EXPECT_EQ(get<QLabel>(u"lbl_pin(1)"_s)->text(), u"missing.jpg"_s);
    EXPECT_TRUE(get<QLabel>(u"pct_pin(1)"_s)->pixmap().isNull());

    desktop.colorNext(0x00FF00);
    click(get<QLabel>(u"lbl_pin(3)"_s));
    // The dialog for lbl_pin(3), pin1's colour, started from white.
    EXPECT_EQ(desktop.colorDialogs().back(), 0xFFFFFF);
    EXPECT_EQ(get<QLabel>(u"lbl_pin(3)"_s)->palette().color(QPalette::Window), platform::bgrToColor(0x00FF00));

    // A file that cannot be run is refused; the path stays.
    desktop.fileNext(outside);
    get<QPushButton>(u"cmd_filename"_s)->click();
    EXPECT_EQ(desktop.lastMessageText(), u"「"_s + outside + u"」は実行できるファイルではありません。\rブラウザのプログラムを選んで下さい。"_s);
    EXPECT_EQ(get<QLineEdit>(u"Txt_dir"_s)->text(), u"xdg-open"_s);
    const QString browser = QDir(elsewhere.path()).filePath(u"browser"_s);
    QFile exe(browser);
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.write("#!/bin/sh\n");
    exe.close();
    // Owner execute permission makes the script acceptable as a browser.
    exe.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    desktop.fileNext(browser);
    get<QPushButton>(u"cmd_filename"_s)->click();
    EXPECT_EQ(get<QLineEdit>(u"Txt_dir"_s)->text(), browser);

    get<QPushButton>(u"Cmd_OK(0)"_s)->click();
    EXPECT_EQ(ctx().settings.pin1_name, outside);
    EXPECT_EQ(ctx().settings.pin3_name, u"other.bmp"_s);
    EXPECT_EQ(ctx().settings.pin2_name, u"missing.jpg"_s);
    EXPECT_EQ(ctx().settings.pin1_color, 0x00FF00);
    EXPECT_EQ(ctx().settings.brw, browser);
    // 0x00FF00 is stored in decimal as 65280.
    EXPECT_EQ(stored(u"pin"_s, u"pin1_color"_s), u"65280"_s);
    EXPECT_EQ(stored(u"pin"_s, u"pin3_name"_s), u"other.bmp"_s);
    EXPECT_EQ(stored(u"Setting"_s, u"brw"_s), browser);
}

TEST_F(Settei, HelpOpensItsPageInTheBrowser)
{
    ctx().settings.brw = u"firefox"_s;
    // Help runs the configured browser with the page in the program folder as its only argument.
    action("menu_h")->trigger();
    ASSERT_EQ(desktop.commands().size(), 1u);
    EXPECT_EQ(desktop.commands()[0].program, u"firefox"_s);
    EXPECT_EQ(desktop.commands()[0].arguments, QStringList{ctx().programDir + u"/ph_settei.htm"_s});
    EXPECT_TRUE(QFileInfo::exists(ctx().programDir + u"/ph_settei.htm"_s));
}

TEST_F(Settei, ThePositionIsKeptUnderSet)
{
    // Closing the screen writes its position under Form as set_left and set_top.
    get<QPushButton>(u"Cmd_OK(2)"_s)->click();
    EXPECT_TRUE(ctx().store.contains(u"Form"_s, u"set_left"_s));
    EXPECT_TRUE(ctx().store.contains(u"Form"_s, u"set_top"_s));
}

TEST_F(Settei, MaintenanceAsksFirstAndReportsTheEnd)
{
    const QString db = ctx().db.path();
    const QString bak = QFileInfo(db).absoluteDir().filePath(u"PINORA.BAK"_s);
    // Cancel on the question leaves the database alone and makes no PINORA.BAK.
    desktop.answerNext(platform::Answer::Cancel);
    get<QPushButton>(u"cmd_cmpact"_s)->click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].message.text,
              u"現在使用中のデータベースを\r最適化します。さらに拡張子.BAK\rのバックアップを作成します。"_s);
    EXPECT_EQ(desktop.messages()[0].message.buttons, platform::Buttons::OkCancel);
    EXPECT_FALSE(QFileInfo::exists(bak));

    desktop.clearRecords();
    desktop.answerNext(platform::Answer::Ok);
    // The menu entry asks the same question. After OK the backup appears beside the database, the
    // database is open again at the same path, and the end message is the second message shown.
    action("menu_compact")->trigger();
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(desktop.lastMessageText(), u"終了しました"_s);
    EXPECT_TRUE(QFileInfo::exists(bak));
    EXPECT_TRUE(ctx().db.isOpen());
    EXPECT_EQ(QFileInfo(ctx().db.path()), QFileInfo(db));
    EXPECT_TRUE(isOpen()); // the screen stays
}

TEST_F(Settei, AFailedStepIsNamedAndTheDatabaseStaysInUse)
{
    const QString db = ctx().db.path();
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    desktop.answerNext(platform::Answer::Ok);
    // run calls the hook at each maintenance step, and a throw at PutInPlace makes it fail. The
    // message then names that step, says the database in use is unchanged and ends with the error
    // text in parentheses.
    EXPECT_FALSE(shell::DatabaseMaintenance::run(ctx(), [](store::MaintenanceStep s) {
        if (s == store::MaintenanceStep::PutInPlace)
            throw store::Error(u"disk full"_s);
    }));
    EXPECT_EQ(desktop.lastMessageText(),
              u"データベースの最適化とバックアップができませんでした。\r"
              u"新しいデータベースを使用中のデータベースと入れ替えられませんでした。\r"
              u"使用中のデータベースは元のまま使えます。\r（disk full）"_s);
    EXPECT_TRUE(ctx().db.isOpen());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Unchanged bytes show that the failed step left the file as it was.
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(Settei, ADamagedDatabaseIsRepairedAndTheCountsAreShown)
{
    store::Database &db = ctx().db;
    const QString path = db.path();
    // 1500 filler games give enough pages that damaging four in the middle still leaves a file
    // that opens but reports damage.
    support::addFillerGames(db, 1500);
    db.close();
    support::damageMiddlePages(path, 4);
    db.open(path);
    ASSERT_TRUE(db.isDamaged());

    desktop.answerNext(platform::Answer::Ok);
    get<QPushButton>(u"cmd_cmpact"_s)->click();
    const QString text = desktop.lastMessageText();
    EXPECT_TRUE(text.startsWith(u"データベースに壊れたところが見つかったため、修復しました。\r"
                                u"壊れていたデータベースは PINORA.BAK として残しました。\r"_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"\r選手：　"_s));
    EXPECT_TRUE(text.contains(u"\rデータ項目：　"_s));
    EXPECT_TRUE(text.endsWith(u"\r\r終了しました"_s));
    ASSERT_TRUE(db.isOpen());
    EXPECT_FALSE(db.isDamaged());
    EXPECT_EQ(db.integrityCheck(), QStringList{u"ok"_s});

    store::MaintenanceOutcome outcome;
    outcome.repaired = true;
    outcome.tables = {{u"選手"_s, 12, 0}, {u"データ項目"_s, 1200, 35}};
    // repairedText lists each table with its count and 件. It adds the unreadable count in
    // parentheses only when that count is not zero, as for 35 under データ項目 but not for the 0 under
    // 選手.
    EXPECT_EQ(shell::DatabaseMaintenance::repairedText(outcome),
              u"データベースに壊れたところが見つかったため、修復しました。\r"
              u"壊れていたデータベースは PINORA.BAK として残しました。\r"
              u"\r選手：　12件"
              u"\rデータ項目：　1200件（読めなかったもの 35件）"
              u"\r\r終了しました"_s);
}

TEST(SetteiMarkRule, KeepsOneFullWidthOrTwoHalfWidthCharacters)
{
    // Width is counted in bytes, full-width characters taking two and half-width ones one, and at
    // most two bytes are kept. So ＡＢ keeps Ａ, and aＢ keeps a because Ｂ would make three. The emoji
    // is kept whole as one full-width character.
    const struct {
        const char16_t *typed;
        const char16_t *kept;
    } cases[] = {
        {u"ＡＢ", u"Ａ"}, {u"ab", u"ab"}, {u"abc", u"ab"}, {u"aＢ", u"a"}, {u"", u""},
        {u"ｱｲｳ", u"ｱｲ"},  // half-width katakana take one byte
        {u"漢字", u"漢"}, {u"1s", u"1s"}, {u"／x", u"／"}, {u"x／", u"x"}, {u"😀a", u"😀"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SetteiController::markRule(QString::fromUtf16(c.typed)), QString::fromUtf16(c.kept))
            << QString::fromUtf16(c.typed).toStdString();
}
