/*
 * Keeps eight page colours as texts in two places: the live settings, reached through a table of
 * pointers to members, and an array of edit copies indexed by the role's enum value. The
 * constructor and load fill both, either from the settings or from section HTML_color. choose
 * changes only a copy, so the live settings stay as they were until accept copies every edit back
 * and saves them. Colour numbers are parsed from the copy's text each time one is asked for.
 */
#include "html_ui/html_color_controller.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "config/value_text.h"
#include "platform/desktop.h"

using namespace Qt::StringLiterals;

namespace html_ui {

namespace {


// Maps a role to the settings field that holds its text, so loops over the roles can read and
// write any of them with .*; a value outside the enum falls back to the background field.
QString config::Settings::*member(ColorRole role)
{
    switch (role) {
    case ColorRole::Back: return &config::Settings::clr_back;
    case ColorRole::Fore: return &config::Settings::clr_fore;
    case ColorRole::SyoBack: return &config::Settings::clr_syo_back;
    case ColorRole::SyoFore: return &config::Settings::clr_syo_fore;
    case ColorRole::AveBack: return &config::Settings::clr_ave_back;
    case ColorRole::AveFore: return &config::Settings::clr_ave_fore;
    case ColorRole::AllBack: return &config::Settings::clr_all_back;
    case ColorRole::AllFore: return &config::Settings::clr_all_fore;
    }
    return &config::Settings::clr_back;
}

// The enum's underlying value is the array slot, so both the key table and m_copy must follow the
// enum order Back through AllFore.
std::size_t index(ColorRole role)
{
    return static_cast<std::size_t>(role);
}

} // namespace

HtmlColorController::HtmlColorController(config::SettingsStore &store, config::Settings &settings)
    : m_store(store), m_settings(settings)
{
    for (int i = 0; i < kColorRoles; ++i) {
        const auto role = static_cast<ColorRole>(i);
        m_copy[index(role)] = m_settings.*member(role);
    }
}

QString HtmlColorController::key(ColorRole role)
{
    static const QString keys[] = { u"back"_s,     u"fore"_s,     u"syo_back"_s, u"syo_fore"_s,
                                    u"ave_back"_s, u"ave_fore"_s, u"all_back"_s, u"all_fore"_s };
    return keys[index(role)];
}

void HtmlColorController::load()
{
    // A default-constructed Settings supplies each key's default value when the store has none.
    const config::Settings defaults;
    for (int i = 0; i < kColorRoles; ++i) {
        const auto role = static_cast<ColorRole>(i);
        const QString value = m_store.get(u"HTML_color"_s, key(role), defaults.*member(role));
        m_settings.*member(role) = value;
        m_copy[index(role)] = value;
    }
}

std::int32_t HtmlColorController::toColour(const QString &text)
{
    if (const std::optional<std::int32_t> n = config::toLong(text))
        return *n;
    return 0;
}

std::int32_t HtmlColorController::colour(ColorRole role) const
{
    return toColour(m_copy[index(role)]);
}

const QString &HtmlColorController::text(ColorRole role) const
{
    return m_copy[index(role)];
}

bool HtmlColorController::choose(ColorRole role, platform::Desktop &desktop)
{
    const std::optional<std::int32_t> chosen = desktop.chooseColor(colour(role));
    if (!chosen)
        return false;
    // The copy keeps the decimal text of the chosen number; for example, 255 becomes "255".
    m_copy[index(role)] = QString::number(*chosen);
    return true;
}

void HtmlColorController::accept()
{
    for (int i = 0; i < kColorRoles; ++i) {
        const auto role = static_cast<ColorRole>(i);
        m_settings.*member(role) = m_copy[index(role)];
    }
    // The store is saved only after all eight fields have been assigned, so it receives the
    // accepted values and not the opening ones.
    m_settings.saveHtmlColors(m_store);
}

} // namespace html_ui
