#pragma once
// SoldierDestroyEffect: a dead soldier's body greys out and sinks into the ground. It sits on the
// soldier's model; at the soldier's Dead it detaches the model from the soldier (keeping its
// place in the world), so the body lies on while the soldier's own object goes inactive, and puts
// the dead material on every mesh renderer of the body. _waitToHide seconds of game time later
// (its own frame clock) the body sinks 3 units straight down in 1 s and is then destroyed.
//
// The soldier is required when the effect is enabled (NullReferenceError naming the object).
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/core/TimedComponent.h"

namespace game {

class Soldier;

class SoldierDestroyEffect : public TimedComponent {
public:
    static void Reflect(engine::TypeBuilder<SoldierDestroyEffect>& t);
    static constexpr float SinkDepth = 3;
    static constexpr float SinkSeconds = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTimerEnded() override;

private:
    void ValidateLoaded();
    void OnDead();

    engine::Ref<Soldier> _self;
    float _waitToHide = 2;
    engine::Ref<engine::Material> _deadMaterial;
};

} // namespace game
