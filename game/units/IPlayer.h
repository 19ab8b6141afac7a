#pragma once

namespace game {

// Marker of the joystick reader that steers the commander.
class IPlayer {
public:
    virtual ~IPlayer() = default;
};

} // namespace game
