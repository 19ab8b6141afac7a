#include "engine/platform/LocalDate.h"

#include <chrono>
#include <cstdio>

namespace engine::platform {

long LocalDate::DaysSinceEpoch() const {
    using namespace std::chrono;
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
    if (Month < 1 || Month > 12 || Day < 1 || Day > 31) return false;
    return year_month_day{year{Year}, month{unsigned(Month)}, day{unsigned(Day)}}.ok();
}

std::string LocalDate::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%04d-%02d-%02d", Year, Month, Day);
    return buf;
}

} // namespace engine::platform
