#pragma once

#include <QString>

namespace config {
struct Settings;
}

namespace html {

// The eight colour roles of a page as the six hexadecimal digits RRGGBB
// (config::color_hex of the settings' clr_* values).
struct PageColours {
    QString all_back;  // page background
    QString all_fore;  // headings and free texts outside the tables
    QString back;      // ordinary data rows
    QString fore;      // ordinary data cells and score-sheet marks
    QString syo_back;  // emphasised cells
    QString syo_fore;
    QString ave_back;  // total and average rows
    QString ave_fore;

    // A value that is not a colour number takes the role's default
    // (14811135 for a background, 0 for a text colour).
    static PageColours from(const config::Settings &settings);
};

} // namespace html
