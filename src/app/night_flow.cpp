/*
 * Acts as the application's navigator. It wires the start menu's buttons to screens and leads a
 * scoring night from match setup, through participants and score entry, to the results. It holds
 * the participants, entry and results screens it opened and relays entry's signals to the
 * participants chart. Going back from results shows the hidden entry screens again. Abandoning or
 * committing closes every night screen by name. The other methods open or refresh the statistics,
 * HTML, graph, chart and editing screens, and closeDatabaseScreens writes pending edits before it
 * closes those screens.
 */
#include "app/night_flow.h"

#include "entry/entry_install.h"
#include "entry/form_info.h"
#include "entry/form_main.h"
#include "graphs/form_ana_kojin.h"
#include "graphs/form_ana_p.h"
#include "graphs/form_chart.h"
#include "html_ui/form_html.h"
#include "html_ui/form_html2.h"
#include "html_ui/form_html_all.h"
#include "html_ui/form_html_kojin.h"
#include "html_ui/form_sokuho.h"
#include "results_ui/form_data.h"
#include "results_ui/results_install.h"
#include "scoring/ana.h"
#include "scoring/night.h"
#include "setup/form_player.h"
#include "setup/master_grid_view.h"
#include "setup/setup_install.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_settei.h"
#include "shell/form_start.h"
#include "shell/screen_host.h"
#include "views/form_edit.h"
#include "views/form_score.h"
#include "views/form_file.h"
#include "views/form_kojin.h"
#include "views/form_seiseki.h"
#include "views/form_siaiseiseki.h"

using namespace Qt::StringLiterals;

namespace app {

NightFlow::NightFlow(shell::AppContext &ctx, QObject *parent) : QObject(parent), m_ctx(ctx) {}

NightFlow::~NightFlow()
{
    // The context can outlive the flow, so the navigator is cleared only while it still points
    // here.
    if (m_ctx.navigator == this)
        m_ctx.navigator = nullptr;
}

NightFlow *NightFlow::install(shell::Application &app)
{
    // The main window is the parent, so Qt deletes the flow together with it.
    auto *flow = new NightFlow(app.context(), app.mainWindow());
    app.context().navigator = flow;
    // Each menu handler captures this QPointer, so a click after the flow is gone does nothing.
    QPointer<NightFlow> guard(flow);
    if (shell::Form_Start *menu = app.mainMenu()) {
        menu->attach(shell::Form_Start::Screen::Siai, [guard] {
            if (guard)
                guard->openMatchSetup();
        });
        menu->attach(shell::Form_Start::Screen::Seiseki, [guard] {
            if (guard)
                guard->openSeasonStatistics();
        });
        menu->attach(shell::Form_Start::Screen::Kojin, [guard] {
            if (guard)
                guard->openPersonalRecords();
        });
        menu->attach(shell::Form_Start::Screen::AnaKojin, [guard] {
            if (guard)
                guard->openPersonalGraph();
        });
        menu->attach(shell::Form_Start::Screen::Score, [guard] {
            if (guard)
                guard->openScorebook();
        });
        menu->attach(shell::Form_Start::Screen::SiaiSeiseki, [guard] {
            if (guard)
                guard->openMatchStatistics();
        });
        menu->attach(shell::Form_Start::Screen::Edit, [guard] {
            if (guard)
                guard->openDataEditing();
        });
        // These three screens do not need the flow and capture only the context.
        menu->attach(shell::Form_Start::Screen::Settei, [ctx = &app.context()] { shell::openSettei(*ctx); });
        menu->attach(shell::Form_Start::Screen::NewPlayer, [ctx = &app.context()] { setup::openNewPlayer(*ctx); });
        menu->attach(shell::Form_Start::Screen::Srs, [ctx = &app.context()] { setup::openSrs(*ctx); });
        menu->attach(shell::Form_Start::Screen::Hdcp, [guard] {
            if (guard)
                guard->openHandicaps();
        });
        menu->attach(shell::Form_Start::Screen::Sokuho, [guard] {
            if (guard)
                guard->openFlashReport();
        });
    }
    return flow;
}

QStringList NightFlow::nightScreens()
{
    // These are the object names that endNight looks up. Every open screen with one of these names
    // is closed when a night ends.
    return { u"Form_Player"_s, u"form_main"_s, u"Form_INFO"_s, u"Form_Data"_s, u"Form_NormalDATA"_s, u"Form_KLV"_s };
}

void NightFlow::openMatchSetup()
{
    QPointer<NightFlow> guard(this);
    // The participants screen opens only once match setup calls back.
    setup::openSiai(m_ctx, [guard] {
        if (guard)
            guard->openParticipants();
    });
}

void NightFlow::openParticipants()
{
    // Each call connects the returned screen's entry request to openEntry.
    m_player = setup::openPlayer(m_ctx);
    connectParticipants(m_player);
    // Score entry is reachable now: its button and menu entry are enabled.
    m_player->refresh();
}

setup::Form_Player *NightFlow::participants() const
{
    return m_player;
}

void NightFlow::openEntry()
{
    // Signals are connected only when no entry screen was held before, so reopening does not
    // connect them twice.
    const bool first = !m_entry;
    m_entry = entry::openEntry(m_ctx);
    if (first && m_entry) {
        connectEntry(m_entry);
        // The first sheet was shown while the screen opened, before the
        // chart was listening.
        if (m_player)
            m_player->highlightSeat(m_ctx.night->cur_sen);
    }
}

entry::form_main *NightFlow::entryScreen() const
{
    return m_entry;
}

void NightFlow::showParticipants()
{
    // Does nothing before the participants screen has been opened.
    if (m_player)
        m_ctx.host->bringToFront(m_player);
}

void NightFlow::openResults(const scoring::Ana_data &data)
{
    // The night's screens are hidden rather than closed, so backToEntry can show them again with
    // their state intact.
    showEntryScreens(false);
    m_results = results_ui::openData(m_ctx, data);
    if (m_results)
        connectResults(m_results);
}

results_ui::Form_Data *NightFlow::resultsScreen() const
{
    return m_results;
}

void NightFlow::backToEntry()
{
    showEntryScreens(true);
    // Here m_entry is already set, so openEntry connects no signals again.
    openEntry();
}

void NightFlow::connectParticipants(setup::Form_Player *player)
{
    connect(player, &setup::Form_Player::entry_requested, this, [this] { openEntry(); });
}

void NightFlow::connectEntry(entry::form_main *form)
{
    connect(form, &entry::form_main::participantsRequested, this, [this] { showParticipants(); });
    // The second argument of sheetShown is ignored; only the seat is passed on to the chart.
    connect(form, &entry::form_main::sheetShown, this, [this](int seat, int) {
        if (m_player)
            m_player->highlightSeat(seat);
    });
    // The prompts of the data files: the participants screen steps aside
    // with score entry, and a file read shows its seats and new players.
    connect(form, &entry::form_main::screensHidden, this, [this] {
        // Remembers whether the chart was visible, so that screensShown brings back only a chart
        // that was stepped aside here.
        m_playerHidden = m_player && m_ctx.host->isShown(m_player);
        if (m_playerHidden)
            m_player->stepAside();
    });
    connect(form, &entry::form_main::screensShown, this, [this] {
        if (m_playerHidden && m_player)
            m_player->showBehind();
        // Cleared on every show, so a later hide starts from a fresh state.
        m_playerHidden = false;
    });
    connect(form, &entry::form_main::seatsChanged, this, [this](bool playersAdded) {
        if (m_player)
            m_player->seatsRead(playersAdded);
    });
    connect(form, &entry::form_main::finishConfirmed, this,
            [this](const scoring::Ana_data &data) { openResults(data); });
    // Abandoning from score entry drops the whole night.
    connect(form, &entry::form_main::abandoned, this, &NightFlow::endNight);
}

void NightFlow::connectResults(results_ui::Form_Data *form)
{
    // Commit and abandon both end the night. Only back_requested keeps it going.
    connect(form, &results_ui::Form_Data::back_requested, this, &NightFlow::backToEntry);
    connect(form, &results_ui::Form_Data::abandoned, this, &NightFlow::endNight);
    connect(form, &results_ui::Form_Data::committed, this, &NightFlow::endNight);
}

void NightFlow::showEntryScreens(bool shown)
{
    shell::ScreenHost &host = *m_ctx.host;
    if (!shown) {
        entry::Form_INFO *info = m_entry ? m_entry->infoWindow() : nullptr;
        // Hides the participants screen, the entry screen and entry's info window, skipping any
        // that is null.
        for (QWidget *screen : std::initializer_list<QWidget *> { m_player, m_entry, info }) {
            if (screen)
                host.hide(screen);
        }
        return;
    }
    // Back from results: the participants screen and score entry; the check
    // window of before is out of date and stays hidden.
    if (m_player)
        m_player->showBehind();
    if (m_entry)
        host.showBehind(m_entry);
}

void NightFlow::endNight()
{
    for (const QString &name : nightScreens()) {
        // Loops until find returns no screen of that name, so duplicates of one screen are all
        // closed.
        while (QWidget *screen = m_ctx.host->find(name))
            m_ctx.host->close(screen);
    }
    // The main menu is shown after the night's screens are gone.
    m_ctx.host->showMainMenu();
}

void NightFlow::openSeasonStatistics()
{
    views::openSeiseki(m_ctx);
}

void NightFlow::openPersonalRecords()
{
    views::openKojin(m_ctx);
}

void NightFlow::openPersonalRecords(std::int64_t playerId, const QString &name)
{
    // The player is shown only when the records screen actually opened.
    if (views::Form_Kojin *form = views::openKojin(m_ctx))
        form->showForPlayer(playerId, name);
}

void NightFlow::openScorebook()
{
    views::openScore(m_ctx);
}

void NightFlow::openMatchStatistics()
{
    views::openSiaiSeiseki(m_ctx);
}

void NightFlow::openDataEditing()
{
    views::openEdit(m_ctx);
}

void NightFlow::storedGamesChanged()
{
    // Season statistics are run again only when their grid is on screen.
    if (auto *seiseki = m_ctx.host->find<views::Form_Seiseki>(u"Form_Seiseki"_s)) {
        if (seiseki->controller().gridShown())
            seiseki->controller().run();
    }
    // The per-match statistics screen reads its data again straight away.
    if (auto *perMatch = m_ctx.host->find<views::Form_siaiSeiseki>(u"Form_siaiSeiseki"_s))
        perMatch->readAgain();
    // The scorebook and the personal records read their lists again when the
    // user comes back to them.
    if (auto *score = m_ctx.host->find<views::Form_Score>(u"Form_Score"_s))
        score->controller().storedGamesChanged();
    if (auto *kojin = m_ctx.host->find<views::Form_Kojin>(u"Form_Kojin"_s))
        kojin->controller().storedGamesChanged();
}

void NightFlow::openFlashReport()
{
    html_ui::openSokuho(m_ctx);
}

void NightFlow::openSeasonResultsHtml(std::function<shell::SeasonRange()> range)
{
    html_ui::openHtml2(m_ctx, [range = std::move(range)] {
        // Without a range callback, a default SeasonRange is used. Its fields are copied one by
        // one into the HTML selection.
        const shell::SeasonRange r = range ? range() : shell::SeasonRange {};
        html::SeasonSelection s;
        s.mode = r.mode;
        s.seasonId = r.season;
        s.firstMatch = r.firstMatch;
        s.lastMatch = r.lastMatch;
        s.description = r.description;
        return s;
    });
}

void NightFlow::seasonRangeChanged()
{
    // Does nothing when no such HTML screen is open.
    if (html_ui::Form_HTML2 *form = html_ui::findHtml2(m_ctx))
        form->rangeChanged();
}

void NightFlow::openPersonalResultsHtml(std::int64_t playerId, const QString &name, std::function<void()> closed)
{
    html_ui::openHtmlKojin(m_ctx, playerId, name, std::move(closed));
}

void NightFlow::openTextFile(std::function<config::ScorebookChoice()> choice)
{
    views::openFormFile(m_ctx, std::move(choice));
}

void NightFlow::openScoreSheetHtml(std::function<config::ScorebookChoice()> choice)
{
    html_ui::openHtmlScores(m_ctx, std::move(choice));
}

void NightFlow::openScoreCardsHtml(std::function<config::CardList(bool all)> cards)
{
    html_ui::openHtmlAll(m_ctx, std::move(cards));
}

QStringList NightFlow::databaseScreens()
{
    return { u"Form_Seiseki"_s, u"Form_Score"_s, u"Form_siaiSeiseki"_s, u"Form_edit"_s, u"Form_Kojin"_s, u"Form_sokuho"_s, u"Form_HTML2"_s,
             u"Form_HTML_kojin"_s, u"Form_HTML"_s, u"Form_HTML_ALL"_s, u"Form_file"_s,
             u"Form_ana_p"_s, u"Form_ana_kojin"_s, u"Form_chart"_s, u"form_HDCP"_s, u"form_srs"_s,
             u"Form_NewPlayer"_s };
}

void NightFlow::openHandicaps()
{
    setup::openHdcp(m_ctx);
}

bool NightFlow::closeDatabaseScreens()
{
    // Every pending change first, so that a refused one leaves all open.
    for (const QString &name : databaseScreens()) {
        QWidget *screen = m_ctx.host->find(name);
        if (!screen)
            continue;
        bool written = true;
        // An edit screen writes its current record before its grids are checked.
        if (auto *edit = qobject_cast<views::Form_edit *>(screen))
            written = edit->controller().writeCurrent();
        const auto grids = screen->findChildren<setup::MasterGridView *>();
        for (setup::MasterGridView *grid : grids)
            written = written && grid->writePending();
        if (!written) {
            // The refusing screen is raised so the user sees why. Nothing has been closed yet at
            // this point.
            m_ctx.host->bringToFront(screen);
            return false;
        }
    }
    // This is reached only when every screen wrote its changes. Screens are closed by name until
    // none is left.
    for (const QString &name : databaseScreens()) {
        while (QWidget *screen = m_ctx.host->find(name))
            m_ctx.host->close(screen);
    }
    return true;
}

void NightFlow::openPointRace(std::int64_t season)
{
    graphs::openAnaP(m_ctx, season);
}

void NightFlow::openPersonalGraph(std::int64_t playerId, const QString &name)
{
    graphs::openAnaKojin(m_ctx, playerId, name);
}

void NightFlow::openPersonalGraph()
{
    // Uses the player shown in the personal records screen when that screen is open. Otherwise it
    // uses player id 0 with a fixed label.
    if (auto *kojin = m_ctx.host->find<views::Form_Kojin>(u"Form_Kojin"_s))
        openPersonalGraph(kojin->controller().playerId(), kojin->controller().playerName());
    else
        openPersonalGraph(0, u"全　員"_s);
}

void NightFlow::showChart(const config::ChartRow &row)
{
    graphs::showChart(m_ctx, row);
}

void NightFlow::closeChart()
{
    graphs::closeChart(m_ctx);
}

void NightFlow::hideChart()
{
    graphs::hideChart(m_ctx);
}

} // namespace app
