/*
 * Reads the eight clr_* settings into RRGGBB strings, checking each role on its own so that one
 * bad value falls back without affecting the others.
 */
#include "html/page_colours.h"

#include "config/color_hex.h"
#include "config/settings.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace html {

namespace {

// The fallback goes through the same conversion, so both results have the same form.
QString hexOr(const QString &value, const QString &fallback)
{
    try {
        return config::color_hex(value);
    } catch (const std::invalid_argument &) {
        return config::color_hex(fallback);
    }
}

} // namespace

PageColours PageColours::from(const config::Settings &s)
{
    // One background default and one text default cover all four role pairs.
    const QString back = u"14811135"_s;
    const QString fore = u"0"_s;
    return PageColours{hexOr(s.clr_all_back, back), hexOr(s.clr_all_fore, fore), hexOr(s.clr_back, back),
                       hexOr(s.clr_fore, fore),     hexOr(s.clr_syo_back, back), hexOr(s.clr_syo_fore, fore),
                       hexOr(s.clr_ave_back, back), hexOr(s.clr_ave_fore, fore)};
}

} // namespace html
