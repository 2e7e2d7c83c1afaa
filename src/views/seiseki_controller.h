#pragma once

#include "store/jet_sql.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace config {
class SettingsStore;
struct Settings;
struct ViewGlobals;
}
namespace stats {
class PrintDocument;
}
namespace store {
class Database;
class Recordset;
}

namespace views {

// A scroll bar's range and position.
struct ScrollRange
{
    int min = 1;
    int max = 1;
    int value = 1;
};

// The rules of the season statistics screen without its widgets: the three
// ranges (all time, one season, a range of matches) with their queries, the
// season and match scroll bars, the bounds scanned at load, what is shown
// for each range, the state kept between showings and the printout.
class SeisekiController
{
public:
    SeisekiController(store::Database &db, config::SettingsStore &store, config::Settings &settings,
                      config::ViewGlobals &views);
    ~SeisekiController();
    SeisekiController(const SeisekiController &) = delete;
    SeisekiController &operator=(const SeisekiController &) = delete;

    // The message of a load that failed (no data yet, or not our database).
    static QString loadFailureText();

    // Load: scans the bounds, sets the scroll bars (the season at its high
    // end, the match range over every match), writes the four bound settings
    // and runs the query of the chosen range. False when a step failed (an
    // empty table of seasons or matches): the rest is skipped and the
    // screen shows loadFailureText().
    bool load();

    // The season and match bounds as the load found them.
    int srsMin() const { return m_srsMin; }
    int srsMax() const { return m_srsMax; }
    std::int32_t siaiMin() const { return m_siaiMin; }
    std::int32_t siaiMax() const { return m_siaiMax; }

    // Opt_when(0..2): the selected option; selecting one (as its Click)
    // sets Seiseki_mode and runs the query.
    int selectedOption() const { return m_option; }
    void clickOption(int option);
    // menu_tusan: the all-time option selected and its query run.
    void showAllTime() { clickOption(0); }
    // menu_html(0) / menu_html(1): Seiseki_mode set to 1 / 0 for the HTML
    // screen and the printout; the option and the grid stay as they are.
    void setModeForHtml(int htmlEntry);

    // Chk_srs "常に表示": ticked runs the query at once and at every change of
    // range; cleared leaves the running to Cmd_SRS_OK.
    bool alwaysShow() const { return m_alwaysShow; }
    void setAlwaysShow(bool ticked);
    bool goEnabled() const { return !m_alwaysShow; }

    // Vsc_season and Txt_SRS(0).
    const ScrollRange &season() const { return m_season; }
    void setSeason(int value);
    const QString &seasonText() const { return m_seasonText; }
    void setSeasonText(const QString &text) { m_seasonText = text; }
    // HSc_siai(i) and txt_siai(i), i = 0 (first match) or 1 (last match).
    const ScrollRange &match(int i) const { return m_match[i]; }
    void setMatch(int i, int value);
    const QString &matchText(int i) const { return m_matchText[i]; }
    void setMatchText(int i, const QString &text) { m_matchText[i] = text; }

    // Cmd_SRS_OK: runs the query of the selected option. For a match range
    // the typed numbers are first taken into the scroll bars' range (and the
    // end no earlier than the start), and Lbl_info gets the dates of the
    // first and last match in it, or noMatchesText() when it holds none.
    void run();
    static QString noMatchesText();
    // Whether the last run opened its query; the rows stay those of the
    // query before when it did not.
    bool lastRunFailed() const { return m_lastRunFailed; }
    // The rows of the last query that opened; nullptr before any.
    store::Recordset *rows() const { return m_rows.get(); }
    // Called after each run that replaced the rows.
    void setRowsReplaced(std::function<void()> fn) { m_rowsReplaced = std::move(fn); }

    // What the last run shows: the season choice (Label1, Txt_SRS(0),
    // Vsc_season, cmd_graph), the match choice (Label3, txt_siai, HSc_siai),
    // Lbl_info, the grid and whether Cmd_html2 may be enabled.
    bool seasonChoiceShown() const { return m_shownOption == 1; }
    bool matchChoiceShown() const { return m_shownOption == 2; }
    bool gridShown() const { return m_gridShown; }
    bool htmlReady() const { return m_shownOption >= 0; }
    const QString &info() const { return m_info; }

    // The query text of each range, the numbers as plain digits.
    static store::JetSql allTimeQuery();
    static store::JetSql seasonQuery(std::int64_t season);
    static store::JetSql matchQuery(std::int64_t first, std::int64_t last);
    // The query of the selected option with the numbers of the text boxes.
    store::JetSql selectedQuery() const;
    // The numeric value of a text box: its leading digits, 0 when none.
    static std::int64_t numberOf(const QString &text);

    // Activate: the option and check box from the settings (each runs the
    // query when it changes), the scroll bar ranges from the bound settings.
    void activate();
    // Deactivate: seiseki_srs and seiseki_when stored.
    void deactivate();

    // Cmd_OP(0): the printout of the range of Seiseki_mode. Raises
    // store::Error when its query cannot be read.
    stats::PrintDocument printDocument() const;
    static QString printHeader();
    // The print query of a mode with the screen's numbers.
    store::JetSql printQuery(int mode) const;

    // Resize: the number of rows of 269.8583 twips (the header's included)
    // the grid shows for a screen height in twips, so that it shows only
    // whole rows; nullopt at 2050 and below, where the grid keeps its height.
    static std::optional<int> gridRows(int formHeightTwips);
    static constexpr double kRowTwips = 269.8583;
    static constexpr int kWidthTwips = 9420;
    static constexpr int kMinHeightTwips = 1450;

private:
    void matchChanged(int i);
    void settleMatchRange();
    void settleSeason();
    QString matchRangeInfo(std::int64_t first, std::int64_t last) const;
    void applyRanges(int srsMin, int srsMax, std::int32_t siaiMin, std::int32_t siaiMax);

    store::Database &m_db;
    config::SettingsStore &m_store;
    config::Settings &m_settings;
    config::ViewGlobals &m_views;

    int m_srsMin = 1;
    int m_srsMax = 1;
    std::int32_t m_siaiMin = 1;
    std::int32_t m_siaiMax = 1;

    int m_option = 0;
    bool m_alwaysShow = false;
    ScrollRange m_season;
    std::array<ScrollRange, 2> m_match;
    QString m_seasonText;
    std::array<QString, 2> m_matchText;

    int m_shownOption = -1; // the option of the last run; -1 before any
    bool m_gridShown = false;
    bool m_lastRunFailed = false;
    QString m_info;
    std::unique_ptr<store::Recordset> m_rows;
    std::function<void()> m_rowsReplaced;
};

} // namespace views
