#pragma once
#include <string>

namespace game {

// The game's analytics facade, and keeper of the level number.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // Whole days from the registration day to today, computed by SendGameStart (0 before).
    virtual int DaysInGame() const = 0;
    // The game's level number: 1 on a fresh install, up by one at every level finish.
    virtual int Level() const = 0;
    // Initialises the game-analytics client.
    virtual void Initialize() = 0;
    // Once per run, after loading: the game start and the start-up counters.
    virtual void SendGameStart() = 0;
    // Sends the finish and raises the level number by one, won or lost.
    virtual void SendLevelFinish(bool isWin) = 0;
    virtual void SendLevelStart() = 0;
    virtual void SendRateUs(bool isPressedYes) = 0;
    virtual void SendSoftSpent(const std::string& productType, const std::string& productName,
                               const std::string& currency, int amount) = 0;
    virtual void SendVideoAdsAvailable(const std::string& type, const std::string& placement,
                                       const std::string& result) = 0;
    virtual void SendVideoAdsStarted(const std::string& type, const std::string& placement,
                                     const std::string& result) = 0;
    virtual void SendVideoAdsWatch(const std::string& type, const std::string& placement,
                                   const std::string& result) = 0;
};

} // namespace game
