#pragma once
// NukeExplosion: the air strike's blast. Explode shakes the camera, plays the sound and the
// effect and grows the damage sphere (a trigger) by one unit every 0.2 s of game time from radius
// 5 while the radius is below _targetRange: 5, 6, ... 24 with the defaults, the growth ending
// 4.0 s after the blast.
//
// Rules:
// - Damage goes through the physics world: a collider the growing sphere reaches reports its
//   entry, and when its own object carries _enemyTag and an IHealth it takes _damageValue once
//   (the one-argument damage, divided by the unit's resistance). A collider that stays inside
//   takes nothing more; one further out is hit when the sphere reaches it.
// - The blast hurts only while it grows: when the growth ends the sphere is switched off, and
//   nothing it touches from then on is hurt.
// - The object removes itself once the growth has ended and its effect has played out.
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Behaviour.h"
#include "engine/physics/SphereCollider.h"

namespace game {

class AudioPlayer;

class NukeExplosion : public engine::Behaviour {
public:
    static constexpr int StartRadius = 5;
    static constexpr float GrowthStepSeconds = 0.2f;
    static void Reflect(engine::TypeBuilder<NukeExplosion>& t);

    void Explode();
    bool IsGrowing() const { return _isGrowing; }

protected:
    void OnTriggerBegin(engine::Collider& other) override;

private:
    void ValidateLoaded();
    engine::Routine Grow();

    engine::Ref<engine::SphereCollider> _collider;
    float _targetRange = 25;
    float _shakeCameraDuration = 3;
    float _shakeCameraStength = 5;
    int _shakeCameraForce = 15;
    float _damageValue = 0;
    engine::Ref<engine::ParticleSystem> _vfx;
    std::string _enemyTag = "RedTeam";
    engine::Ref<AudioPlayer> _explosionSound;
    bool _isGrowing = false;
};

} // namespace game
