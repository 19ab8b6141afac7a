/*
 * Turns game moments into analytics calls. Named events go through Report to the event-report
 * client, while the game start, level finishes and spending also go to the progression client. The
 * stored counters are not cached: their getters read the preferences on each call, so an event
 * carries whatever the last setter wrote. SendGameStart has to run before DaysInGame means
 * anything, because the start-up counters compute it.
 */
#include "game/ads_analytics/AnalyticsService.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/EventReportClient.h"
#include "engine/platform/ProgressionAnalytics.h"
#include "engine/prefs/Prefs.h"

namespace game {
namespace {

using engine::platform::AnalyticsParams;
using engine::platform::Device;
using engine::platform::LocalDate;
using engine::platform::ProgressionAnalytics;

// The "reg_day" text: "dd/MM/yy".
std::string ShortDate(const LocalDate& date) {
    char text[16];
    // The remainders keep each part to two digits, so 7 March 2024 becomes "07/03/24".
    std::snprintf(text, sizeof(text), "%02d/%02d/%02d", date.Day % 100, date.Month % 100, date.Year % 100);
    return text;
}

} // namespace

// A missing key reads as level 1 without being written; the key first appears when SetLevel runs.
int AnalyticsService::Level() const {
    return engine::Prefs::GetInt(LevelKey, 1);
}
void AnalyticsService::SetLevel(int level) {
    engine::Prefs::SetInt(LevelKey, level);
}
// With no stored day this answers today and stores nothing, so the result does not show that a
// registration day exists.
std::string AnalyticsService::RegDay() const {
    return engine::Prefs::GetString(RegDayKey, Device::Today().ToIsoString());
}
void AnalyticsService::SetRegDay(const std::string& regDay) {
    engine::Prefs::SetString(RegDayKey, regDay);
}
int AnalyticsService::SessionCount() const {
    return engine::Prefs::GetInt(SessionCountKey, 0);
}
void AnalyticsService::SetSessionCount(int count) {
    engine::Prefs::SetInt(SessionCountKey, count);
}

// This is the device's view of its network, not a test that a server answers.
bool AnalyticsService::HasInternetConnection() const {
    return Device::InternetReachability() != engine::platform::NetworkReachability::NotReachable;
}

void AnalyticsService::Initialize() {
    ProgressionAnalytics::Instance().Initialize();
}

// A flush pushes out the client's buffer at once, this event included; without it the event waits
// for the client's own sending.
void AnalyticsService::Report(const std::string& name, const AnalyticsParams& params, bool flush) {
    auto& client = engine::platform::EventReportClient::Instance();
    client.Report(name, params);
    if (flush) client.Flush();
}

void AnalyticsService::SendGameStart() {
    ProgressionAnalytics::Instance().ProgressionEvent(engine::platform::ProgressionStatus::Start,
                                                      "game_start");
    // The count goes up before the counters are sent, so the first start-up reports session_count
    // 1, not 0.
    SetSessionCount(SessionCount() + 1);
    SendStartUpCounters();
}

void AnalyticsService::SendStartUpCounters() {
    const LocalDate today = Device::Today();
    // The key must be tested before ReadRegDay, which expects a stored value. On the first
    // start-up today is written here, so the read below finds a valid date and days_in_game is 0.
    if (!engine::Prefs::HasKey(RegDayKey)) {
        SetRegDay(today.ToIsoString());
        Report("reg_day", {{"reg_day", ShortDate(today)}});
    }
    // A registration day of 2024-03-07 read on 2024-03-10 gives 3. Both sides use the same today,
    // so midnight passing during the call cannot skew the result.
    _daysInGame = int(LocalDate::DaysBetween(ReadRegDay(today), today));
    Report("days_in_game", {{"days_in_game", _daysInGame}});
    Report("session_count", {{"session_count", SessionCount()}});
}

LocalDate AnalyticsService::ReadRegDay(const LocalDate& today) {
    const std::string stored = engine::Prefs::GetString(RegDayKey);
    if (auto date = LocalDate::FromIsoString(stored)) return *date;
    // The bad value is kept, not lost: whatever wrote it can still be read back from the copy.
    const std::string keptAs = engine::Prefs::KeepAside(RegDayKey);
    engine::Log::Warning("analytics: preference '{0}' holds '{1}', which is not a date (YYYY-MM-DD); kept as "
                         "'{2}', the registration day starts again today",
                         RegDayKey, stored, keptAs);
    // Overwriting the bad value lets the next start-up read a valid date instead of warning again.
    SetRegDay(today.ToIsoString());
    return today;
}

void AnalyticsService::SendLevelStart() {
    Report("level_start", {{"level_start", Level()}}, true);
}

void AnalyticsService::SendLevelFinish(bool isWin) {
    ProgressionAnalytics::Instance().ProgressionEvent(engine::platform::ProgressionStatus::Complete,
                                                      "lvl_finish");
    // The level is read before it is raised: finishing level 4 reports lvl_number 4 and then
    // stores 5. The play time counts from the scene load and drops the fraction, so 42.9 seconds
    // is sent as 42.
    Report("lvl_finish",
           {{"lvl_number", Level()},
            {"result", isWin ? "win" : "lose"},
            {"play_time", int(engine::Time::TimeSinceSceneLoad())}},
           true);
    SetLevel(Level() + 1);
}

void AnalyticsService::SendRateUs(bool isPressedYes) {
    Report("rate_us", {{"show_reason", "new_player"}, {"rate_result", isPressedYes ? 5 : 1}});
}

void AnalyticsService::SendSoftSpent(const std::string& productType, const std::string& productName,
                                     const std::string& currency, int amount) {
    ProgressionAnalytics::Instance().ResourceEvent(engine::platform::ResourceFlow::Source, currency,
                                                   float(amount), productType, productName);
    Report("soft_spend", {{"type", productType}, {"name", productName}, {"amount", amount}});
}

// Builds the four parameters the ad events share, in one fixed order. The connection is read at
// the moment of sending, not when the ad was requested.
AnalyticsParams AnalyticsService::AdParams(const std::string& type, const std::string& placement,
                                           const std::string& result) const {
    return {{"ad_type", type},
            {"placement", placement},
            {"result", result},
            {"connection", HasInternetConnection()}};
}

void AnalyticsService::SendVideoAdsAvailable(const std::string& type, const std::string& placement,
                                             const std::string& result) {
    Report("video_ads_available", AdParams(type, placement, result));
}

void AnalyticsService::SendVideoAdsStarted(const std::string& type, const std::string& placement,
                                           const std::string& result) {
    Report("video_ads_started", AdParams(type, placement, result));
}

void AnalyticsService::SendVideoAdsWatch(const std::string& type, const std::string& placement,
                                         const std::string& result) {
    AnalyticsParams params = AdParams(type, placement, result);
    // This is the stored level at sending time, so an ad reported after SendLevelFinish already
    // carries the next level's number.
    params.emplace_back("level_number", Level());
    Report("video_ads_watch", params);
}

} // namespace game
