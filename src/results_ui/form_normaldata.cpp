/*
 * Builds and fills the general award view. Six award frames are stacked on the left, each with a
 * read-only name box and a bold, right-aligned figure box between the two parts of its unit label;
 * the first five frames also get a Best10 button. Frame1 on the right holds the row numbers 1..10
 * and two read-only list boxes, one for names and one for figures. Box widths come from font
 * metrics. show_results keeps the calculation and fills the frames, and Cmd_B10_Click later draws
 * its list from that kept calculation.
 */
#include "results_ui/form_normaldata.h"

#include "results/best10.h"
#include "shell/control_name.h"

#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace results_ui {

namespace {

constexpr int kTop = 26; // below the menu bar
constexpr int kFrameHeight = 54;
constexpr int kListTop = 30; // first line of the Best 10 list inside Frame1

using shell::indexed;

// Every line gets a trailing newline, including the last; an empty list gives an empty text.
QString joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + u'\n';
    return text;
}

} // namespace

Form_NormalDATA::Form_NormalDATA(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"Form_NormalDATA"_s);
    setWindowTitle(caption());
    build();
}

QString Form_NormalDATA::caption()
{
    return u"一般的な表彰データ"_s;
}

QString Form_NormalDATA::frame_caption(int index)
{
    static const std::array<QString, results::award_count> captions {
        u"トップ賞（ハンデ込み最高点）"_s, u"ハイゲーム（ハンデ無し最高点）"_s, u"最多ストライク"_s,
        u"最多スペア"_s, u"アベレージ賞"_s, u"ブービー賞"_s,
    };
    // at() throws std::out_of_range for an index outside 0..award_count-1.
    return captions.at(std::size_t(index));
}

QString Form_NormalDATA::unit_label(int index)
{
    // Indexes 2 and 3 are the most-strikes and most-spares frames by their captions, so they count
    // in 個 rather than 点.
    return index == 2 || index == 3 ? u"さん　　　　　 個"_s : u"さん　　　　　 点"_s;
}

void Form_NormalDATA::build()
{
    auto *bar = new QMenuBar(this);
    QAction *off = bar->addAction(u"閉じる(&X)"_s);
    off->setObjectName(u"menu_off"_s);
    connect(off, &QAction::triggered, this, &Form_NormalDATA::Cmd_OK_Click);

    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(font());
    const QFontMetrics boldMetrics(bold);
    // Room for a name of ten full-width characters with " 他" after it, and
    // for a whole average as the plain text of its real number, such as
    // "187.333333333333".
    const QString tenWide(10, QChar(0x56FD));
    const int nameWidth = fm.horizontalAdvance(tenWide + u" 他"_s) + 14;
    // Measured in the bold font because the figure box uses it; the sample has sixteen characters,
    // the length of the example average.
    const int tenWidth = boldMetrics.horizontalAdvance(u"000.000000000000"_s) + 14;

    int frameWidth = 0;
    std::array<QGroupBox *, results::award_count> frames {};
    for (int i = 0; i < results::award_count; ++i) {
        auto *frame = new QGroupBox(frame_caption(i), this);
        frame->setObjectName(indexed(u"Frm"_s, i));
        frames[std::size_t(i)] = frame;

        auto *name = new QLineEdit(frame);
        name->setObjectName(indexed(u"Txt_Name"_s, i));
        name->setReadOnly(true);
        name->setGeometry(10, 22, nameWidth, 24);
        m_txtName[std::size_t(i)] = name;

        // The label "さん　　　　　 点" around the figure box: its blanks are
        // the box's place, so "さん" stands before the box and the unit after it.
        const QString label = unit_label(i);
        // x runs left to right across a frame: name box, 4-pixel gap, "さん", figure box, unit, a
        // 10-pixel gap, then the button's place.
        int x = 10 + nameWidth + 4;
        // left(2) is "さん" and right(1) is the unit; the blanks between them are never shown.
        auto *san = new QLabel(label.left(2), frame);
        san->setGeometry(x, 22, fm.horizontalAdvance(label.left(2)) + 4, 24);
        x += san->width() + 2;
        auto *ten = new QLineEdit(frame);
        ten->setObjectName(indexed(u"Txt_Ten"_s, i));
        ten->setReadOnly(true);
        ten->setFont(bold);
        ten->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ten->setGeometry(x, 22, tenWidth, 24);
        m_txtTen[std::size_t(i)] = ten;
        x += tenWidth + 4;
        auto *unit = new QLabel(label.right(1), frame);
        unit->setGeometry(x, 22, fm.horizontalAdvance(label.right(1)) + 4, 24);
        x += unit->width() + 10;

        // Frame 5 gets no button, but x has already been advanced, so its frame still leaves the
        // button's room.
        if (i < best10_count) {
            auto *b10 = new QPushButton(u"Best10"_s, frame);
            b10->setObjectName(indexed(u"Cmd_B10"_s, i));
            b10->setGeometry(x, 20, 62, 28);
            connect(b10, &QPushButton::clicked, this, [this, i] { Cmd_B10_Click(i); });
            m_cmdB10[std::size_t(i)] = b10;
        }
        // The value left by the last frame sizes every frame, and it includes room for a 62-pixel
        // button.
        frameWidth = x + 62 + 8;
    }
    for (int i = 0; i < results::award_count; ++i)
        frames[std::size_t(i)]->setGeometry(8, kTop + 4 + i * (kFrameHeight + 4), frameWidth, kFrameHeight);

    // 6 × 58 − 4 = 344, so Frame1 spans from the first frame's top (30) to the last frame's bottom
    // (374).
    const int listHeight = 6 * (kFrameHeight + 4) - 4;
    for (int k = 0; k < 2; ++k) {
        auto *list = new QPlainTextEdit(this);
        list->setObjectName(indexed(u"Txt_B10"_s, k));
        list->setReadOnly(true);
        list->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_txtB10[std::size_t(k)] = list;
    }
    // Inside a text box the first line starts below its frame and document
    // margin.
    const int inset = m_txtB10[0]->frameWidth() + int(m_txtB10[0]->document()->documentMargin());
    const int namesWidth = fm.horizontalAdvance(tenWide) + 2 * inset + 6;
    const int figuresWidth = std::max(80, fm.horizontalAdvance(u" 0000.00"_s) + 2 * inset + 6);
    // 34 pixels on the left hold the row numbers (x 4..30), 4 separate the lists, and 12 are the
    // right margin.
    const int listWidth = 34 + namesWidth + 4 + figuresWidth + 12;

    auto *frame1 = new QGroupBox(u" 各賞の Best 10 "_s, this);
    frame1->setObjectName(u"Frame1"_s);
    frame1->setGeometry(frameWidth + 16, kTop + 4, listWidth, listHeight);
    // Now that Frame1 exists, the lists move into it from the form.
    for (QPlainTextEdit *list : m_txtB10)
        list->setParent(frame1);
    // Both lists are 344 − 30 − 10 = 304 pixels tall.
    m_txtB10[0]->setGeometry(34, kListTop, namesWidth, listHeight - kListTop - 10);
    m_txtB10[1]->setGeometry(34 + namesWidth + 4, kListTop, figuresWidth, listHeight - kListTop - 10);

    // Row numbers and the two lists share one line spacing, so row k of the
    // lists stands beside number k.
    auto *numbers = new QLabel(frame1);
    numbers->setObjectName(u"Label2"_s);
    QStringList rows;
    for (const QString &n : { u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s, u"７"_s, u"８"_s, u"９"_s, u"10"_s })
        rows << n;
    numbers->setText(rows.join(u'\n'));
    numbers->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Starting at kListTop + inset puts number 1 level with the lists' first text line; the label
    // is ten line spacings plus 4 pixels tall.
    numbers->setGeometry(4, kListTop + inset, 26, fm.lineSpacing() * 10 + 4);

    auto *ok = new QPushButton(u"閉じる (&C)"_s, this);
    ok->setObjectName(u"Cmd_OK"_s);
    ok->setGeometry(frameWidth + 16, kTop + 4 + listHeight + 8, listWidth, 32);
    connect(ok, &QPushButton::clicked, this, &Form_NormalDATA::Cmd_OK_Click);

    // Window size: the award column, Frame1 and an 8-pixel right margin across; Frame1, the button
    // and the margins down.
    setFixedSize(frameWidth + 16 + listWidth + 8, kTop + 4 + listHeight + 8 + 32 + 8);
    // The bar is set after setFixedSize so that it spans the final width.
    bar->setGeometry(0, 0, width(), 24);
}

void Form_NormalDATA::show_results(const results::Night_results &r)
{
    // Kept so that a later Best10 press lists this calculation.
    m_results = r;
    for (int i = 0; i < results::award_count; ++i) {
        m_txtName[std::size_t(i)]->setText(r.awards[std::size_t(i)].Txt_Name);
        m_txtTen[std::size_t(i)]->setText(r.awards[std::size_t(i)].Txt_Ten);
        // A figure longer than its box shows its leading digits.
        m_txtName[std::size_t(i)]->setCursorPosition(0);
        m_txtTen[std::size_t(i)]->setCursorPosition(0);
    }
    // Emptied so the lists never show a Best 10 list from an earlier calculation.
    for (QPlainTextEdit *list : m_txtB10)
        list->clear();
}

void Form_NormalDATA::Cmd_B10_Click(int award)
{
    // An award out of range does nothing, and that includes 5, the booby prize.
    if (award < 0 || award >= best10_count)
        return;
    // Computed on each press from the calculation kept by show_results.
    const results::Best10_list list = results::best10(m_results, award);
    m_txtB10[0]->setPlainText(joinLines(list.names));
    m_txtB10[1]->setPlainText(joinLines(list.figures));
}

void Form_NormalDATA::Cmd_OK_Click()
{
    // The view does not close itself; the receiver of the signal closes it.
    Q_EMIT close_requested();
}

} // namespace results_ui
