#pragma once
// JoystickInput: the on-screen joystick as the game's input service. Disabling hides the
// joystick (its object is deactivated, which also zeroes a drag in progress).
#include "engine/di/Contracts.h"
#include "engine/ui/Joystick.h"
#include "game/core/InputService.h"

namespace game {

class JoystickInput : public InputService {
public:
    using Contracts = engine::di::Contracts<IInputService>;
    static void Reflect(engine::TypeBuilder<JoystickInput>& t) { t.Field("_joystick", &JoystickInput::_joystick); }
    engine::Ref<engine::Joystick> _joystick;

    engine::Vector2 Axis() const override;
    engine::Event<>& Enabled() override { return _enabled; }
    engine::Event<>& Disabled() override { return _disabled; }
    void Disable() override;
    void Enable() override;

private:
    engine::Event<> _enabled;
    engine::Event<> _disabled;
};

} // namespace game
