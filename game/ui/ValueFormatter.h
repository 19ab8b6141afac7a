#pragma once
// ValueFormatter: the compact text of a count for prices, levels and the token counter: below
// 1000 the number itself, then thousands with "K" at most one decimal ("1.5K", ties away from
// zero: 1250 is "1.3K"), from a million millions with "M" in the shortest text of the
// single-precision value ("1.234567M"). Always with a point, whatever the process locale.
#include <string>

namespace game {

class ValueFormatter {
public:
    static std::string Format(int value);
};

} // namespace game
