/*
 * Converts calendar dates to and from day counts and ISO text, leaving the calendar arithmetic to
 * std::chrono.
 */
#include "engine/platform/LocalDate.h"

#include <chrono>
#include <cstdio>

namespace engine::platform {

long LocalDate::DaysSinceEpoch() const {
    using namespace std::chrono;
    // An impossible day in a real month rolls over instead of failing: 2023-02-31 counts as
    // 2023-03-03. Call IsValid first where that matters.
    sys_days d = year_month_day{year{Year}, month{unsigned(Month)}, day{unsigned(Day)}};
    return long(d.time_since_epoch().count());
}

LocalDate LocalDate::FromDaysSinceEpoch(long days) {
    using namespace std::chrono;
    year_month_day ymd{sys_days{std::chrono::days{days}}};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

bool LocalDate::IsValid() const {
    using namespace std::chrono;
    // The ranges are checked as plain ints because chrono's month and day hold only small values;
    // a month of 257 could otherwise pass as 1.
    if (Month < 1 || Month > 12 || Day < 1 || Day > 31) return false;
    return year_month_day{year{Year}, month{unsigned(Month)}, day{unsigned(Day)}}.ok();
}

std::string LocalDate::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%04d-%02d-%02d", Year, Month, Day);
    return buf;
}

std::optional<LocalDate> LocalDate::FromIsoString(const std::string& text) {
    // Digits exactly where ToIsoString puts them: no signs, spaces or short fields slip through.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            // Builds the number digit by digit: "2024" goes 2, 20, 202, 2024.
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    LocalDate date{parts[0], parts[1], parts[2]};
    if (!date.IsValid()) return std::nullopt;
    return date;
}

} // namespace engine::platform
