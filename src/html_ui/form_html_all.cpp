/*
 * Builds the score card writer. Two radio buttons choose between every row of the caller's table
 * and the row at its cursor, and the choice is stored under setting/allor1 when the screen
 * unloads. The cards are read from the CardSource only at write time, then passed with the
 * writer's texts and the current time to html::writeScoreCards. A successful write closes the
 * screen. openHtmlAll reuses an open screen with the new source; otherwise it seeds the position
 * keys and builds the screen for the caller that card_caller names.
 */
#include "html_ui/form_html_all.h"

#include "config/settings_store.h"
#include "config/view_globals.h"
#include "html/score_card_writer.h"
#include "shell/app_context.h"
#include "shell/screen_host.h"

#include <QDateTime>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace html_ui {

namespace {

const QString kSetting = u"setting"_s;

// Accepts a flag stored as True, -1 or 1, with any case and any surrounding space; every other
// text, including the default "0", reads as false.
bool storedTrue(const QString &text)
{
    const QString t = text.trimmed().toLower();
    return t == u"true"_s || t == u"-1"_s || t == u"1"_s;
}

} // namespace

Form_HTML_ALL::Form_HTML_ALL(shell::AppContext &ctx, bool fromCaller, CardSource cards, QWidget *parent)
    : WriterScreen(ctx, writerSpec(fromCaller), parent), m_cards(std::move(cards))
{
    Opt_ALL[1] = new QRadioButton(u"表のカーソル行のデータ"_s, this);
    Opt_ALL[0] = new QRadioButton(u"表の全てのデータ"_s, this);
    for (int i = 0; i < 2; ++i) {
        Opt_ALL[std::size_t(i)]->setObjectName(u"Opt_ALL("_s + QString::number(i) + u')');
        // Opt_ALL(0) goes to x 228 and Opt_ALL(1) to x 8, so the cursor-row option shows to the
        // left of the all-rows option.
        Opt_ALL[std::size_t(i)]->setGeometry(8 + 220 * (1 - i), 32, 210, 20);
    }
    const bool all = storedTrue(ctx.store.get(kSetting, u"allor1"_s, u"0"_s));
    Opt_ALL[0]->setChecked(all);
    Opt_ALL[1]->setChecked(!all);
    placeCommon(62);
    if (fromCaller) {
        m_writer.texts().header = html::scoreCardHeader();
        m_writer.texts().title = html::scoreCardTitle();
    }
    showWriterState();
}

WriterSpec Form_HTML_ALL::writerSpec(bool fromCaller)
{
    WriterSpec spec;
    spec.key = u"Form_HTML_ALL"_s;
    spec.caption = html::scoreCardCaption(fromCaller);
    spec.positionPrefix = u"html_all"_s;
    spec.defaultFileName = fromCaller ? html::scoreCardFileName() : QString();
    spec.endCaption = u"取消・戻る (&B)"_s;
    return spec;
}

bool Form_HTML_ALL::allRows() const
{
    return Opt_ALL[0]->isChecked();
}

void Form_HTML_ALL::writePage()
{
    html::ScoreCardRequest r;
    // The caller's list as it is now, not as it was when this screen opened.
    r.cards = m_cards ? m_cards(allRows()) : config::CardList {};
    r.texts = m_writer.texts();
    r.now = QDateTime::currentDateTime();
    // The lambda captures r by value, so the write works on this snapshot of the cards, texts and
    // time.
    if (writeWith([this, r] { return html::writeScoreCards(m_ctx.settings, r); }))
        closeScreen();
}

void Form_HTML_ALL::unload()
{
    m_ctx.store.set(kSetting, u"allor1"_s, allRows() ? u"True"_s : u"False"_s);
    WriterScreen::unload();
}

Form_HTML_ALL *openHtmlAll(shell::AppContext &ctx, Form_HTML_ALL::CardSource cards)
{
    shell::ScreenHost &host = *ctx.host;
    if (auto *open = host.find<Form_HTML_ALL>(u"Form_HTML_ALL"_s)) {
        open->setCards(std::move(cards));
        host.bringToFront(open);
        return open;
    }
    // This screen's position defaults to 100 twips (the others' to 25): a
    // missing key takes it before the host places the screen.
    for (const QString &key : {u"html_all_Left"_s, u"html_all_Top"_s}) {
        if (ctx.store.get(u"Form"_s, key, QString()).isEmpty())
            ctx.store.set(u"Form"_s, key, u"100"_s);
    }
    // fromCaller is true when card_caller maps to any caller other than None.
    const bool fromCaller = html::cardCallerOf(ctx.views.card_caller) != config::CardCaller::None;
    auto *form = new Form_HTML_ALL(ctx, fromCaller, std::move(cards));
    host.open(form, {u"Form_HTML_ALL"_s, u"html_all"_s, shell::Frame::Fixed});
    return form;
}

} // namespace html_ui
