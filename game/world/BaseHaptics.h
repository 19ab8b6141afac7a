#pragma once
// BaseHaptics: the base of the components that answer game events with a haptic tap (the token
// stack, the commander's shots). A tap passes the haptics plugin's global switch, which the
// vibration setting drives: with vibration off nothing is felt.
#include "engine/content/TypeBuilder.h"
#include "engine/loop/Behaviour.h"

namespace game {

class BaseHaptics : public engine::Behaviour {
public:
    // No content fields of its own.
    static void Reflect(engine::TypeBuilder<BaseHaptics>&) {}

protected:
    BaseHaptics() = default;
    // One selection tap.
    void Vibrate();
};

} // namespace game
