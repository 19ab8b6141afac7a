#pragma once

namespace game {

// The tank's upgrade station as the initialise state starts it.
class ITankUpgrader {
public:
    virtual ~ITankUpgrader() = default;
    // Replays the saved levels onto the tank.
    virtual void Initialize() = 0;
};

class ICommanderUpgrader {
public:
    virtual ~ICommanderUpgrader() = default;
    virtual void Initialize() = 0;
};

} // namespace game
