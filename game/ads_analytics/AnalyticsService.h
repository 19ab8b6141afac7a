#pragma once
// AnalyticsService: the only writer of analytics. Named events with ordered parameters go to the
// event-report client (only "level_start" and "lvl_finish" flush its buffer); progression and
// resource events go to the game-analytics client. It keeps three counters in the preference
// store: the level number ("LevelKey", from 1, up by one at every level finish, won or lost), the
// registration day ("RegDayKey", the date of the first start-up as "YYYY-MM-DD") and the count
// of start-ups ("SessionCountKey", which counts scene loads, so a restart counts).
//
// A stored registration day that does not read as a date is logged, kept aside under
// "RegDayKey.corrupt" (earlier copies move down the chain, nothing kept is lost) and replaced by
// today, so that start-up's "days_in_game" is 0; no "reg_day" follows, since the key was there.
//
// Made by the container, one per scene; it holds nothing but DaysInGame in memory.
#include <string>

#include "engine/di/Contracts.h"
#include "engine/platform/AnalyticsValue.h"
#include "engine/platform/LocalDate.h"
#include "game/ads_analytics/IAnalyticsService.h"

namespace game {

class AnalyticsService : public IAnalyticsService {
public:
    using Contracts = engine::di::Contracts<IAnalyticsService>;
    static inline const std::string LevelKey = "LevelKey";
    static inline const std::string RegDayKey = "RegDayKey";
    static inline const std::string SessionCountKey = "SessionCountKey";

    int DaysInGame() const override { return _daysInGame; }
    int Level() const override;
    void SetLevel(int level);
    std::string RegDay() const;
    void SetRegDay(const std::string& regDay);
    int SessionCount() const;
    void SetSessionCount(int count);
    // True unless the device reports that no network is reachable.
    bool HasInternetConnection() const;

    void Initialize() override;
    void SendGameStart() override;
    void SendLevelFinish(bool isWin) override;
    void SendLevelStart() override;
    void SendRateUs(bool isPressedYes) override;
    void SendSoftSpent(const std::string& productType, const std::string& productName,
                       const std::string& currency, int amount) override;
    void SendVideoAdsAvailable(const std::string& type, const std::string& placement,
                               const std::string& result) override;
    void SendVideoAdsStarted(const std::string& type, const std::string& placement,
                             const std::string& result) override;
    void SendVideoAdsWatch(const std::string& type, const std::string& placement,
                           const std::string& result) override;

private:
    void SendStartUpCounters();
    // The registration day as stored, or today after keeping an unreadable value aside.
    engine::platform::LocalDate ReadRegDay(const engine::platform::LocalDate& today);
    engine::platform::AnalyticsParams AdParams(const std::string& type, const std::string& placement,
                                               const std::string& result) const;
    static void Report(const std::string& name, const engine::platform::AnalyticsParams& params,
                       bool flush = false);

    int _daysInGame = 0;
};

} // namespace game
