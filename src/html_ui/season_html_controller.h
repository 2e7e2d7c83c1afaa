#pragma once

#include "html/season_writer.h"

#include <QDateTime>

#include <functional>

namespace config {
struct Settings;
}
namespace store {
class Database;
}

namespace html_ui {

class WriterController;

// The rules of the season results writer without its widgets: the range
// comes from the season statistics (read again whenever it may have
// changed); a range proposes its file, TITLE and heading, and a new range
// replaces them, so the page written is never titled or named after
// another range.
class SeasonHtmlController
{
public:
    using RangeSource = std::function<html::SeasonSelection()>;

    SeasonHtmlController(store::Database &db, config::Settings &settings, WriterController &writer,
                         RangeSource range);

    // Opening: the range read and its defaults proposed.
    void load();
    // The range of the season statistics may have changed: a new range
    // proposes its defaults (the description stays as typed). True when
    // the range was new.
    bool rangeChanged();
    // Gives the screen another source of the range (opened again from the
    // season statistics) and reads it.
    void setRangeSource(RangeSource range);

    const html::SeasonSelection &selection() const { return m_selection; }
    html::SeasonRequest request(const QDateTime &now) const;

    // Cmd_OK: the range read again, the page written (wait banner through
    // busy). False when nothing was written (the failure already reported).
    bool write(const std::function<void(bool)> &busy = {});

private:
    void applyDefaults();

    store::Database &m_db;
    config::Settings &m_settings;
    WriterController &m_writer;
    RangeSource m_range;
    html::SeasonSelection m_selection;
};

} // namespace html_ui
