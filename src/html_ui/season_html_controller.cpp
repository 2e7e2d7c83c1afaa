/*
 * Keeps the season writer's range in step with a RangeSource callback supplied by the caller, and
 * proposes a header, title and file name for that range in the shared WriterController. Each read
 * passes through used, which zeroes the fields the chosen mode ignores, so the comparison with
 * m_selection detects only changes that matter. A change replaces the proposed texts. write reads
 * the range once more before it builds an html::SeasonRequest and passes page generation to the
 * writer.
 */
#include "html_ui/season_html_controller.h"

#include "html_ui/writer_controller.h"

namespace html_ui {

namespace {

// Only what the mode uses: a season moved on the statistics while they show
// all time is no new range.
html::SeasonSelection used(html::SeasonSelection s)
{
    if (s.mode != html::SeasonSelection::Season)
        s.seasonId = 0;
    if (s.mode != html::SeasonSelection::Matches) {
        s.firstMatch = 0;
        s.lastMatch = 0;
        s.description.clear();
    }
    return s;
}

} // namespace

SeasonHtmlController::SeasonHtmlController(store::Database &db, config::Settings &settings,
                                           WriterController &writer, RangeSource range)
    : m_db(db), m_settings(settings), m_writer(writer), m_range(std::move(range))
{
}

void SeasonHtmlController::load()
{
    // Without a source the selection stays default-constructed, and defaults are still proposed
    // for it.
    if (m_range)
        m_selection = used(m_range());
    applyDefaults();
}

bool SeasonHtmlController::rangeChanged()
{
    if (!m_range)
        return false;
    const html::SeasonSelection now = used(m_range());
    // An unchanged range returns early, so texts edited on screen are not overwritten by the
    // defaults.
    if (now == m_selection)
        return false;
    m_selection = now;
    applyDefaults();
    return true;
}

void SeasonHtmlController::setRangeSource(RangeSource range)
{
    m_range = std::move(range);
    rangeChanged();
}

void SeasonHtmlController::applyDefaults()
{
    const html::SeasonDefaults d = html::seasonDefaults(m_selection);
    m_writer.texts().header = d.header;
    m_writer.texts().title = d.title;
    m_writer.setFilePath(m_writer.programFile(d.fileName));
}

html::SeasonRequest SeasonHtmlController::request(const QDateTime &now) const
{
    html::SeasonRequest r;
    r.selection = m_selection;
    r.texts = m_writer.texts();
    r.now = now;
    return r;
}

bool SeasonHtmlController::write(const std::function<void(bool)> &busy)
{
    rangeChanged();
    const html::SeasonRequest r = request(QDateTime::currentDateTime());
    return m_writer.write([this, r] { return html::writeSeasonResults(m_db, m_settings, r); }, busy);
}

} // namespace html_ui
