#pragma once

namespace entry {

// What a typed character means on the mark keypad.
struct MarkKey
{
    enum class Action { None, Mark, Split };
    Action action = Action::None;
    int code = 0;  // the mark code when action is mark

    bool operator==(const MarkKey &) const = default;
};

// "0".."9" the digit's code ("0" is the gutter), "*" strike, "-" miss,
// "/" "P" "p" spare, "F" "f" foul, "G" "g" gutter, "+" the split button;
// every other character means nothing.
MarkKey translateMarkKey(char16_t ch);

} // namespace entry
