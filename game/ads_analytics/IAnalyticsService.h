#pragma once

namespace game {

// The game's analytics facade, and keeper of the level number.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual int Level() const = 0;
    virtual void SendGameStart() = 0;
    virtual void SendLevelStart() = 0;
    // Sends the finish and raises the level number by one, won or lost.
    virtual void SendLevelFinish(bool win) = 0;
};

} // namespace game
