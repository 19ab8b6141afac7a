#pragma once
// TankVFX: the player tank's turbine flames. A run plays every flame of the list, waits its
// seconds of game time and stops every flame. A new run replaces the remembered run without
// stopping it, so an earlier run still stops every flame when its own time is up;
// DeactivateTurbines ends only the remembered run and stops the flames at once. Mounted upgrade
// parts add their own flames to the list and take them out again. The particle systems belong to
// the tank's model and its parts.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Behaviour.h"

namespace game {

class TankVFX : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<TankVFX>& t);

    void ActivteTurbines(float delay);
    void DeactivateTurbines();
    // Ignored for null or a flame already listed.
    void AddFlame(engine::ParticleSystem* flame);
    void RemoveFlame(engine::ParticleSystem* flame);

    const std::vector<engine::Ref<engine::ParticleSystem>>& Flames() const { return _turbineFlame; }

private:
    engine::Routine ExhaustFlames(float delay);
    void PlayFlames();
    void StopFlames();

    std::vector<engine::Ref<engine::ParticleSystem>> _turbineFlame;
    engine::RoutineHandle _exhauseFlames;
};

} // namespace game
