// Controls and captions of the results screen and its two views, and that
// every control and caption fits inside its window.

#include "results_fixture.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "results/calc_options.h"
#include "results_ui/form_klv.h"
#include "results_ui/form_normaldata.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using namespace Qt::StringLiterals;
using results_ui::Form_Data;
using results_ui::Form_KLV;
using results_ui::Form_NormalDATA;
using results_ui_test::Bowler;

namespace {

// Records a non-fatal failure naming the missing control but still returns null, so callers assert
// before using the pointer.
template <typename T>
T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// Tries buttons, then group boxes, then labels, then menu actions, and the first match wins; if
// none has the name, the test fails and an empty string comes back.
QString captionOf(QWidget *w, const QString &name)
{
    if (auto *b = w->findChild<QAbstractButton *>(name))
        return b->text();
    if (auto *g = w->findChild<QGroupBox *>(name))
        return g->title();
    if (auto *l = w->findChild<QLabel *>(name))
        return l->text();
    if (auto *a = w->findChild<QAction *>(name))
        return a->text();
    ADD_FAILURE() << "no control " << name.toStdString();
    return QString();
}

// Collects the texts of all labels below the widget, nested ones included.
QStringList labelTexts(QWidget *w)
{
    QStringList texts;
    for (QLabel *l : w->findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

// Every control shown in the window lies inside the window, and a button,
// check box, option button or single-line label is wide and high enough
// for its caption. skip: controls left out on purpose.
void expectNothingClipped(QWidget *window, const std::function<bool(QWidget *)> &skip = {})
{
    const QRect inside = window->rect();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Controls hidden within the window and child top-level windows are skipped, as are those
        // the caller excludes.
        if (!w->isVisibleTo(window) || w->isWindow() || (skip && skip(w)))
            continue;
        const QString what = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                       : w->objectName();
        // The control's rectangle in window coordinates, comparable with the window's own
        // rectangle.
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(inside.contains(r)) << what.toStdString() << " at " << r.x() << "," << r.y() << " " << r.width()
                                        << "x" << r.height() << " in " << inside.width() << "x" << inside.height();
        if (auto *button = qobject_cast<QPushButton *>(w)) {
            // A push button's size hint has a floor of its own; its caption
            // needs the text and a little room on either side.
            const QString caption = button->text().remove(u'&');
            // The caption is measured without its shortcut ampersand, plus 12 pixels of room.
            EXPECT_GE(w->width(), button->fontMetrics().horizontalAdvance(caption) + 12) << what.toStdString();
            EXPECT_GE(w->height(), button->fontMetrics().height() + 6) << what.toStdString();
        } else if (qobject_cast<QAbstractButton *>(w)
                   || (qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->wordWrap()
                       && !static_cast<QLabel *>(w)->text().contains(u'\n'))) {
            // Labels that wrap or hold line breaks get only the check of lying inside the window,
            // since their one-line size hint says nothing about fitting.
            EXPECT_GE(w->width(), w->sizeHint().width()) << what.toStdString();
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << what.toStdString();
        }
    }
}

// Whether a text shows whole in a one-line box.
bool fits(QLineEdit *box, const QString &text)
{
    // The text must fit within the box width less its text margins and a further 8 pixels.
    const QMargins m = box->textMargins();
    return QFontMetrics(box->font()).horizontalAdvance(text) + m.left() + m.right() + 8 <= box->width();
}

// True when w is the ancestor itself or lies anywhere beneath it.
bool inside(QWidget *w, const QWidget *ancestor)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (p == ancestor)
            return true;
    return false;
}

TEST(AwardView, ControlsAndCaptions)
{
    Form_NormalDATA view;
    EXPECT_EQ(view.windowTitle(), u"一般的な表彰データ"_s);
    const QStringList frames { u"トップ賞（ハンデ込み最高点）"_s, u"ハイゲーム（ハンデ無し最高点）"_s, u"最多ストライク"_s,
                               u"最多スペア"_s, u"アベレージ賞"_s, u"ブービー賞"_s };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto *frame = child<QGroupBox>(&view, u"Frm(%1)"_s.arg(i));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), frames[i]);
        auto *name = child<QLineEdit>(frame, u"Txt_Name(%1)"_s.arg(i));
        auto *ten = child<QLineEdit>(frame, u"Txt_Ten(%1)"_s.arg(i));
        ASSERT_TRUE(name && ten);
        EXPECT_TRUE(name->isReadOnly());
        EXPECT_TRUE(ten->isReadOnly());
        EXPECT_TRUE(ten->font().bold());
        // "さん　　　　　 点" / "… 個": "さん" before the figure, the unit after it.
        const QString unit = i == 2 || i == 3 ? u"個"_s : u"点"_s;
        // unit_label gives "個" for the two count prizes (frames 2 and 3) and "点" for the others.
        EXPECT_EQ(Form_NormalDATA::unit_label(i), u"さん　　　　　 "_s + unit);
        EXPECT_EQ(labelTexts(frame), (QStringList { u"さん"_s, unit }));
        QLabel *before = nullptr;
        QLabel *after = nullptr;
        // Each frame has exactly two labels, so whichever is not "さん" is the unit.
        for (QLabel *l : frame->findChildren<QLabel *>())
            (l->text() == u"さん"_s ? before : after) = l;
        // The figure box sits between "さん" on its left and the unit on its right.
        EXPECT_LE(before->geometry().right(), ten->geometry().left());
        EXPECT_GE(after->geometry().left(), ten->geometry().right());
        // The booby prize, frame 5, has no Best 10 button.
        if (i < 5) {
            EXPECT_EQ(captionOf(frame, u"Cmd_B10(%1)"_s.arg(i)), u"Best10"_s);
        }
    }
    EXPECT_EQ(view.findChild<QPushButton *>(u"Cmd_B10(5)"_s), nullptr); // the booby prize has no list
    EXPECT_EQ(captionOf(&view, u"Frame1"_s), u" 各賞の Best 10 "_s);
    // One row number per line for the ten places of the lists.
    EXPECT_EQ(captionOf(&view, u"Label2"_s), u"１\n２\n３\n４\n５\n６\n７\n８\n９\n10"_s);
    for (int k = 0; k < 2; ++k) {
        auto *list = child<QPlainTextEdit>(&view, u"Txt_B10(%1)"_s.arg(k));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isReadOnly());
    }
    EXPECT_EQ(captionOf(&view, u"Cmd_OK"_s), u"閉じる (&C)"_s);
    EXPECT_EQ(captionOf(&view, u"menu_off"_s), u"閉じる(&X)"_s);
    expectNothingClipped(&view);
}

TEST(AwardView, LongNamesAndFiguresStayReadable)
{
    // Ten full-width characters followed by " 他" twice (three sharing the
    // top prize), and an average as the plain text of the real number.
    results::Night_results r;
    // Only the three awards set below are filled; the rest keep their defaults.
    r.status = results::Calc_status::done;
    const QString name = u"長谷川五郎左衛門太郎"_s;
    r.awards[results::award_top] = { name + u" 他 他"_s, u"300"_s };
    r.awards[results::award_high_game] = { name.left(5) + u" 他"_s, u"290"_s };
    r.awards[results::award_average] = { name, u"187.333333333333"_s };
    Form_NormalDATA view;
    // The view is shown before the results are put in, so the boxes have their final widths when
    // measured.
    view.show();
    view.show_results(r);

    auto *top = child<QLineEdit>(&view, u"Txt_Name(0)"_s);
    EXPECT_TRUE(fits(top, name + u" 他"_s));
    auto *average = child<QLineEdit>(&view, u"Txt_Ten(4)"_s);
    EXPECT_EQ(average->text(), u"187.333333333333"_s);
    // The whole figure shows, as does the booby prize's.
    EXPECT_EQ(average->cursorPosition(), 0);
    EXPECT_TRUE(fits(average, average->text()));
    // The booby box is checked against a long figure of the same shape, and the strike box against
    // a fractional count.
    EXPECT_TRUE(fits(child<QLineEdit>(&view, u"Txt_Ten(5)"_s), u"299.666666666667"_s));
    EXPECT_TRUE(fits(child<QLineEdit>(&view, u"Txt_Ten(2)"_s), u"10.66"_s));

    // The Best 10 list shows a ten-character name whole.
    auto *names = child<QPlainTextEdit>(&view, u"Txt_B10(0)"_s);
    // The usable width is the viewport less the document margin on both sides.
    const int inner = names->viewport()->width() - 2 * int(names->document()->documentMargin());
    EXPECT_GE(inner, QFontMetrics(names->font()).horizontalAdvance(name));
}

TEST(PointView, ControlsAndCaptions)
{
    Form_KLV view;
    view.show();
    EXPECT_EQ(view.windowTitle(), u"ポイントのデータ"_s);
    auto *list = child<QListWidget>(&view, u"List_klv"_s);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->font().pointSize(), 12);
    auto *frame = qobject_cast<QGroupBox *>(list->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), u"順位と優勝ポイント"_s);
    EXPECT_EQ(captionOf(&view, u"Cmd_OK"_s), u"閉じる (&C)"_s);
    EXPECT_EQ(captionOf(&view, u"menu_off"_s), u"閉じる(&X)"_s);
    expectNothingClipped(&view);

    // A line of a ten-character name shows whole.
    const QString line = u"12着    25p   長谷川五郎左衛門太郎    "_s;
    view.show_points({ line });
    EXPECT_EQ(view.lines(), QStringList { line });
    // The trimmed line needs its width plus 8 pixels within the list's viewport.
    EXPECT_GE(list->viewport()->width(), QFontMetrics(list->font()).horizontalAdvance(line.trimmed()) + 8);
}

class ResultsScreen : public results_ui_test::ResultsFixture
{
protected:
    // 山田 110 (120 with handicap) and 佐藤 90, one game each.
    Form_Data *openTwo()
    {
        return open({ Bowler { 1, u"山田"_s, 10, { u"X 9- 9- 9- 9- 9- 9- 9- 9- 9/9"_s } },
                      Bowler { 2, u"佐藤"_s, 0, { u"9- 9- 9- 9- 9- 9- 9- 9- 9- 9-"_s } } });
    }
};

TEST_F(ResultsScreen, ControlsAndCaptions)
{
    Form_Data *form = openTwo();
    ASSERT_NE(form, nullptr);
    const std::pair<const char *, QString> captions[] = {
        { "Chk_Data(0)", u" 一般"_s },
        { "Chk_Data(1)", u"ポイント"_s },
        { "Chk_rule(0)", u"ｽﾌﾟﾘｯﾄをｽﾍﾟｱﾐｽに含まない"_s },
        { "Chk_STSP", u"ｽﾄﾗｲｸ･ｽﾍﾟｱ表彰はｹﾞｰﾑ平均値"_s },
        { "Chk_HCP", u"ｱﾍﾞﾚｰｼﾞ･ﾌﾞｰﾋﾞｰはﾊﾝﾃﾞを入れる"_s },
        { "Opt_PntTarget(0)", u"ハンデ込み最高点"_s },
        { "Opt_PntTarget(1)", u"ハンデなし最高点"_s },
        { "Opt_PntTarget(2)", u"ハンデなし平均点"_s },
        { "Opt_PntCalc(0)", u"上位加重（ＫＬＶ方式）"_s },
        { "Opt_PntCalc(1)", u"リニア (人数-順位+1)"_s },
        { "Opt_PntCalc(2)", u"この場で入力する"_s },
        { "Cmd_Data", u"計算・データ表示 (&D)"_s },
        { "Cmd_File", u"ファイル書き込み・終了 (&C)"_s },
        { "Cmd_back(0)", u"スコア入力に戻る (&B)"_s },
        { "Cmd_back(1)", u"今回入力したデータを　消去してメニューに戻る"_s },
        { "menu_calc", u"計算・データ表示(&C)"_s },
        { "menu_save", u"セーブして終了(&S)"_s },
        { "menu_back", u"スコア入力に戻る(&B)"_s },
        { "menu_clear", u"セーブせずに終了(&X)"_s },
    };
    for (const auto &[name, caption] : captions)
        EXPECT_EQ(captionOf(form, QString::fromLatin1(name)), caption) << name;
    const QStringList labels = labelTexts(form);
    // Places 1 to 9 use full-width digits, built by adding i to '１'.
    for (int i = 0; i < results::point_box_count; ++i) {
        auto *box = child<QLineEdit>(form, u"Txt_Pnt(%1)"_s.arg(i));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), u"0"_s);
        // "１着" .. "９着" in full-width digits, "10着" .. "29着", then "30着       以下".
        const QString label = i < 9  ? QString(QChar(u'１' + i)) + u"着"_s
                              : i < 29 ? u"%1着"_s.arg(i + 1)
                                       : u"30着       以下"_s;
        // Labels are looked up among all of the form's labels, since they have no fixed names.
        EXPECT_TRUE(labels.contains(label)) << i;
    }
}

TEST_F(ResultsScreen, NothingClippedNarrowOrWide)
{
    Form_Data *form = openTwo();
    ASSERT_NE(form, nullptr);
    // The parent of the first point box holds all the point boxes and is excluded while narrow.
    const QLineEdit *first = child<QLineEdit>(form, u"Txt_Pnt(0)"_s);
    const QWidget *points = first->parentWidget();
    // Narrow, the point boxes lie beyond the width on purpose.
    expectNothingClipped(form, [points](QWidget *w) { return inside(w, points); });
    child<QRadioButton>(form, u"Opt_PntCalc(2)"_s)->click();
    // The manual method must switch the form to its wide width before the full check.
    ASSERT_EQ(form->widthTwips(), Form_Data::wide_width);
    expectNothingClipped(form);
}

} // namespace

namespace {

// Each window placed from its keys in section Form (twips) and its place
// written back when the results screen goes.
TEST_F(ResultsScreen, WindowsPlacedFromTheirKeysAndWrittenBackOnClosing)
{
    // Window positions are stored in twips under section Form, with the keys <prefix>_Left and
    // <prefix>_Top.
    config::SettingsStore &store = ctx().store;
    struct Window
    {
        QString prefix;
        QString objectName;
        // Stored as pixels × 15 twips, so 100 pixels is written as 1500.
        QPoint placed; // pixels from the stored twips
        QPoint moved;
    };
    const Window windows[] = {
        { u"data"_s, u"Form_Data"_s, { 100, 200 }, { 30, 40 } },
        { u"nml"_s, u"Form_NormalDATA"_s, { 200, 50 }, { 400, 20 } },
        { u"klv"_s, u"Form_KLV"_s, { 300, 100 }, { 410, 300 } },
    };
    for (const Window &w : windows) {
        store.set(u"Form"_s, w.prefix + u"_Left"_s, QString::number(w.placed.x() * 15));
        store.set(u"Form"_s, w.prefix + u"_Top"_s, QString::number(w.placed.y() * 15));
    }
    // Both views are asked for, so all three windows open on the calculation.
    ctx().settings.data_1 = 3;
    Form_Data *form = openTwo();
    ASSERT_NE(form, nullptr);
    click(form, u"Cmd_Data"_s);
    ASSERT_TRUE(form->canCommit());
    for (const Window &w : windows) {
        QMdiSubWindow *frame = app->mainWindow()->findChildWindow(w.objectName);
        ASSERT_NE(frame, nullptr) << w.objectName.toStdString();
        // Each window opens at its stored place converted back to pixels.
        EXPECT_EQ(frame->pos(), w.placed) << w.objectName.toStdString();
        frame->move(w.moved);
    }
    // Going back to score entry closes the screen along with its views. Each window's moved place
    // must then be stored, again as pixels × 15.
    click(form, u"Cmd_back(0)"_s);
    flushDeletes();
    for (const Window &w : windows) {
        EXPECT_EQ(store.get(u"Form"_s, w.prefix + u"_Left"_s), QString::number(w.moved.x() * 15))
            << w.prefix.toStdString();
        EXPECT_EQ(store.get(u"Form"_s, w.prefix + u"_Top"_s), QString::number(w.moved.y() * 15))
            << w.prefix.toStdString();
    }
}

} // namespace
