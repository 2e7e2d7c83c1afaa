/*
 * Provides the screen for writing the score sheet page. It is a WriterScreen with seven check
 * boxes that choose the sheet's columns; their states are loaded from and saved to the "setting"
 * section. The page title follows a scorebook choice supplied by a callback, which is read again
 * whenever defaults are applied and when writing. openHtmlScores brings an open screen forward
 * with the new choice instead of creating a second one.
 */
#include "html_ui/form_html.h"

#include "config/settings_store.h"
#include "html/score_sheet_writer.h"
#include "shell/app_context.h"
#include "shell/screen_host.h"

#include <QCheckBox>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace html_ui {

namespace {

const QString kSetting = u"setting"_s;

config::ScorebookChoice choiceOf(const Form_HTML::ChoiceSource &source)
{
    // An empty callback gives a default-constructed choice.
    return source ? source() : config::ScorebookChoice {};
}

} // namespace

Form_HTML::Form_HTML(shell::AppContext &ctx, ChoiceSource choice, QWidget *parent)
    : WriterScreen(ctx, writerSpec(), parent), m_choice(std::move(choice))
{
    // Four boxes per row: i = 5 lands at x 144, y 56. A missing setting defaults to "1", so new
    // installations start with every box checked.
    for (int i = 0; i < 7; ++i) {
        auto *box = new QCheckBox(optionCaption(i), this);
        box->setObjectName(u"Chk_op("_s + QString::number(i) + u')');
        box->setGeometry(8 + 136 * (i % 4), 30 + 26 * (i / 4), 132, 20);
        box->setChecked(ctx.store.get(kSetting, optionKey(i), u"1"_s).trimmed() == u"1"_s);
        Chk_op[std::size_t(i)] = box;
    }
    placeCommon(88);
    applyDefaults();
}

QString Form_HTML::caption()
{
    return u"HTML形式でスコアを出力します。"_s;
}

WriterSpec Form_HTML::writerSpec()
{
    WriterSpec spec;
    spec.key = u"Form_HTML"_s;
    spec.caption = caption();
    spec.positionPrefix = u"html"_s;
    spec.defaultFileName = html::scoreSheetFileName();
    spec.endCaption = u"戻\u3000る (&B)"_s;
    return spec;
}

// i must be 0..6, the same index used for the check boxes and optionKey.
QString Form_HTML::optionCaption(int i)
{
    static const char16_t *const captions[] = {u"選手名", u"シーズン番号", u"ステージ番号", u"ゲーム番号",
                                               u"優勝Ｐ・入賞名", u"得点・競技点", u"マーク"};
    return QString::fromUtf16(captions[i]);
}

QString Form_HTML::optionKey(int i)
{
    static const char *const keys[] = {"out_s_name", "out_s_ssn", "out_s_stg", "out_s_gam",
                                       "out_s_yup", "out_s_ten", "out_s_mark"};
    return QString::fromLatin1(keys[i]);
}

// Box i maps to the column at position i of the caption list.
html::SheetColumns Form_HTML::columns() const
{
    html::SheetColumns c;
    c.name = Chk_op[0]->isChecked();
    c.season = Chk_op[1]->isChecked();
    c.stage = Chk_op[2]->isChecked();
    c.game = Chk_op[3]->isChecked();
    c.points = Chk_op[4]->isChecked();
    c.score = Chk_op[5]->isChecked();
    c.marks = Chk_op[6]->isChecked();
    return c;
}

// Overwrites the header and title, so any edits to them are lost when the choice changes.
void Form_HTML::applyDefaults()
{
    m_writer.texts().header = html::scoreSheetHeader();
    m_writer.texts().title = html::scoreSheetTitle(choiceOf(m_choice));
    showWriterState();
}

void Form_HTML::setChoice(ChoiceSource choice)
{
    m_choice = std::move(choice);
    applyDefaults();
}

void Form_HTML::writePage()
{
    html::ScoreSheetRequest r;
    // The list as it is now: a list shown again since the screen opened counts.
    r.choice = choiceOf(m_choice);
    r.columns = columns();
    r.texts = m_writer.texts();
    r.programDir = m_ctx.programDir;
    r.now = QDateTime::currentDateTime();
    // The request is captured by value. The screen closes only when writeWith returns true.
    if (writeWith([this, r] { return html::writeScoreSheet(m_ctx.db, m_ctx.settings, r); }))
        closeScreen();
}

// Each box is saved as "1" or "0" before the base class unloads.
void Form_HTML::unload()
{
    for (int i = 0; i < 7; ++i)
        m_ctx.store.set(kSetting, optionKey(i), Chk_op[std::size_t(i)]->isChecked() ? u"1"_s : u"0"_s);
    WriterScreen::unload();
}

// Found by the key "Form_HTML". An open screen takes the new choice, which also resets its header
// and title.
Form_HTML *openHtmlScores(shell::AppContext &ctx, Form_HTML::ChoiceSource choice)
{
    shell::ScreenHost &host = *ctx.host;
    if (auto *open = host.find<Form_HTML>(u"Form_HTML"_s)) {
        open->setChoice(std::move(choice));
        host.bringToFront(open);
        return open;
    }
    auto *form = new Form_HTML(ctx, std::move(choice));
    host.open(form, {u"Form_HTML"_s, u"html"_s, shell::Frame::Fixed});
    return form;
}

} // namespace html_ui
