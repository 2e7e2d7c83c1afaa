#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace config {
class SettingsStore;
struct Settings;
}
namespace platform {
class Desktop;
}

namespace html_ui {

// The eight page colours, in the order of their keys in section HTML_color.
enum class ColorRole { Back, Fore, SyoBack, SyoFore, AveBack, AveFore, AllBack, AllFore };
inline constexpr int kColorRoles = 8;

// The rules of the colour screen without its widgets: the eight colours
// read into the live settings and into edit copies, a colour chosen through
// the colour dialog into its copy, and the copies either kept (written to
// the live settings and section HTML_color) or dropped.
class HtmlColorController
{
public:
    HtmlColorController(config::SettingsStore &store, config::Settings &settings);

    // Opening: the eight keys (defaults "14811135" for backgrounds, "0" for
    // text colours) into the live settings and into the edit copies.
    void load();

    // The edit copy of a role as the colour number &HBBGGRR (a text that is
    // not a number counts as 0).
    std::int32_t colour(ColorRole role) const;
    const QString &text(ColorRole role) const;

    // A click on a role's label: the colour dialog preset with the edit copy;
    // the colour it returns becomes the copy. False when cancelled.
    bool choose(ColorRole role, platform::Desktop &desktop);

    // 決定: the copies into the live settings and all eight keys written.
    void accept();

    // The key of a role in section HTML_color ("back", "all_fore", ...).
    static QString key(ColorRole role);
    static std::int32_t toColour(const QString &text);

private:
    config::SettingsStore &m_store;
    config::Settings &m_settings;
    std::array<QString, kColorRoles> m_copy;
};

} // namespace html_ui
