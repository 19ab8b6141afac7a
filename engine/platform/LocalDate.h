#pragma once
// LocalDate: a calendar date in the device's local time zone (proleptic Gregorian).
#include <compare>
#include <optional>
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
    // "YYYY-MM-DD": four-digit year, two-digit month and day (what stored dates are written as).
    std::string ToIsoString() const;
    // Reads exactly what ToIsoString writes, for a valid date; nullopt for anything else.
    static std::optional<LocalDate> FromIsoString(const std::string& text);

    friend auto operator<=>(const LocalDate&, const LocalDate&) = default;
};

} // namespace engine::platform
