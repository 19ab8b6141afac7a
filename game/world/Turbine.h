#pragma once
// Turbine: wind and a spinning fan that follow its unit's movement, asked every half second (see
// MovementPoll): while the unit moves the wind plays and the fan's Rotator is enabled; when it
// stands the wind stops and the fan stops where it is. Both are parts of the turbine's model and
// required when it polls (NullReferenceError naming the object and the field).
#include "engine/content/TypeBuilder.h"
#include "engine/fx/ParticleSystem.h"
#include "game/world/MovementPoll.h"

namespace game {

class Rotator;

class Turbine : public MovementPoll {
public:
    static constexpr float PollSeconds = 0.5f;
    Turbine() : MovementPoll("Turbine", PollSeconds) {}
    static void Reflect(engine::TypeBuilder<Turbine>& t);

protected:
    void Apply(bool moving) override;

private:
    void ValidateLoaded();
    engine::Ref<engine::ParticleSystem> _wind;
    engine::Ref<Rotator> _fanRotator;
};

} // namespace game
