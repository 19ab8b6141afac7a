#pragma once
// IInputService: the joystick as the game sees it. While disabled its axis reads zero; the last
// Enable or Disable call wins (switches are not counted).
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

class IInputService {
public:
    virtual ~IInputService() = default;
    virtual engine::Vector2 Axis() const = 0;
    virtual bool IsEnable() const = 0;
    virtual engine::Event<>& Enabled() = 0;
    virtual engine::Event<>& Disabled() = 0;
    virtual void Disable() = 0;
    virtual void Enable() = 0;
};

} // namespace game
