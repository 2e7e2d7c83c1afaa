#pragma once

#include "scoring/mark_texts.h"
#include "scoring/mark_code.h"
#include "scoring/score_rec.h"

#include <vector>

namespace entry_test {

// Codes straight into the first slots of a sheet, with the texts the mark
// keypad gives them, as if entered earlier.
inline void fill_codes(scoring::Score_rec &sheet, const std::vector<int> &codes)
{
    const scoring::Mark_texts marks;
    for (std::size_t k = 0; k < codes.size(); ++k) {
        sheet.mark_cd[k] = std::uint8_t(codes[k]);
        sheet.mark_txt[k] = codes[k] == scoring::code_empty ? scoring::empty_slot_text() : marks.caption(codes[k]);
    }
}

// A game of the same count and a miss in every frame: 10 x pins.
inline std::vector<int> count_and_miss(int pins)
{
    std::vector<int> codes;
    for (int f = 0; f < 10; ++f)
        codes.insert(codes.end(), {pins, scoring::code_miss});
    return codes;
}

} // namespace entry_test
