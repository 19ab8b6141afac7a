#pragma once
// Particle: a short-lived effect (an explosion, a muzzle flash, fire): an optional particle
// system and an optional sound. Pooled copies come from the effect pool; weapons and mines also
// hold their own. A pooled effect template deactivates its own object when its particles finish
// (the particle system's Deactivate stop action), which hands the copy back to the pool.
#include "engine/audio/SoundSource.h"
#include "engine/content/TypeBuilder.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace game {

class Particle : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Particle>& t);

    // Plays the sound (when audio is switched on), moves the object to `position`, then plays the
    // particles; either may be unset.
    void PlayIn(engine::Vector3 position);

    engine::ParticleSystem* Vfx() const { return _vfx.Get(); }
    engine::SoundSource* Audio() const { return _audio.Get(); }

private:
    engine::Ref<engine::ParticleSystem> _vfx;
    engine::Ref<engine::SoundSource> _audio;
};

// Whether `vfx` plays on `effect`'s own object, ends by itself (it does not loop) and then runs
// `action` on that object: how an effect that nobody hands back leaves (Destroy) or how a pooled
// copy frees itself (Disable). False for a null `vfx`.
bool PlaysOnceThen(const engine::ParticleSystem* vfx, const engine::SceneObject& effect,
                   engine::ParticleStopAction action);

} // namespace game
