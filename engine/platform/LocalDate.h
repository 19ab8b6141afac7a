#pragma once
// LocalDate: a calendar date in the device's local time zone (proleptic Gregorian).
#include <compare>
#include <string>

namespace engine::platform {

struct LocalDate {
    int Year = 1970;
    int Month = 1; // 1..12
    int Day = 1;   // 1..31

    // Days since 1970-01-01 (negative before).
    long DaysSinceEpoch() const;
    static LocalDate FromDaysSinceEpoch(long days);
    // Whole days from `from` to `to` (negative when `to` is earlier).
    static long DaysBetween(const LocalDate& from, const LocalDate& to) {
        return to.DaysSinceEpoch() - from.DaysSinceEpoch();
    }
    bool IsValid() const;
    // "YYYY-MM-DD", for logs and tests.
    std::string ToIsoString() const;

    friend auto operator<=>(const LocalDate&, const LocalDate&) = default;
};

} // namespace engine::platform
