/*
 * Runs a blast from a single call to its own removal. Explode sets off the shake, the sound and
 * the effect and starts the Grow routine, which widens the trigger sphere step by step; the
 * physics world answers through OnTriggerBegin, where the damage is dealt. The flag _isGrowing
 * ties the two together: Explode raises it, Grow lowers it, and entries outside that span are
 * ignored.
 */
#include "game/ui/offers/NukeExplosion.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Yielder.h"
#include "game/units/EnemyHealth.h"
#include "game/world/AudioPlayer.h"
#include "game/world/CameraShaker.h"
#include "game/world/LoadChecks.h"

namespace game {

void NukeExplosion::Reflect(engine::TypeBuilder<NukeExplosion>& t) {
    t.Field("_collider", &NukeExplosion::_collider)
        .Field("_targetRange", &NukeExplosion::_targetRange)
        .Field("_shakeCameraDuration", &NukeExplosion::_shakeCameraDuration, engine::AtLeast(0))
        .Field("_shakeCameraStength", &NukeExplosion::_shakeCameraStength, engine::AtLeast(0))
        .Field("_shakeCameraForce", &NukeExplosion::_shakeCameraForce, engine::AtLeast(0))
        .Field("_damageValue", &NukeExplosion::_damageValue, engine::AtLeast(0))
        .Field("_vfx", &NukeExplosion::_vfx)
        .Field("_enemyTag", &NukeExplosion::_enemyTag)
        .Field("_explosionSound", &NukeExplosion::_explosionSound)
        .OnLoaded(&NukeExplosion::ValidateLoaded);
}

void NukeExplosion::ValidateLoaded() {
    RequireSet(*this, bool(_collider), "_collider");
    RequireSet(*this, bool(_vfx), "_vfx");
    RequireSet(*this, bool(_explosionSound), "_explosionSound");
    // The placement checks dereference their refs, so each runs only when its ref is set.
    if (_vfx) RequireOnOrUnder(*_vfx, *this, "_vfx");
    if (_collider) {
        RequireOnOrUnder(*_collider, *this, "_collider");
        if (!_collider->IsTrigger) FailLoadCheck(*this, "_collider", "the damage sphere must be a trigger");
    }
}

void NukeExplosion::Explode() {
    if (CameraShaker* shaker = CameraShaker::Instance())
        shaker->StartShake(_shakeCameraDuration, _shakeCameraStength, _shakeCameraForce);
    else
        engine::Log::Warning("{}: no camera shaker in the scene, the blast does not shake the camera",
                             GetSceneObject().Path());
    _explosionSound->Play();
    _vfx->Play();
    // The flag goes up before Grow starts, so an entry caused by the first radius already counts.
    _isGrowing = true;
    StartRoutine(Grow());
}

engine::Routine NukeExplosion::Grow() {
    // The limit itself is never applied as a radius: a _targetRange of 6.5 gives radii 5 and 6 and
    // ends after 0.4 s, and one of 5 or less skips the loop, so the sphere never grows.
    for (int radius = StartRadius; _targetRange > float(radius); ++radius) {
        _collider->Radius = float(radius);
        co_await Yielder::WaitForSeconds(GrowthStepSeconds);
    }
    // Full size: from here on the sphere hurts nothing, and costs the physics world nothing.
    _isGrowing = false;
    _collider->SetEnabled(false);
    // _vfx sits on or under this object, so destroying it earlier would cut the effect off.
    co_await engine::WaitUntil([this] { return _vfx->IsStopped(); });
    engine::Destroy(GetSceneObject());
}

void NukeExplosion::OnTriggerBegin(engine::Collider& other) {
    if (!_isGrowing) return;
    if (IHealth* health = EnemyHealth(other, _enemyTag)) health->Damage(_damageValue);
}

} // namespace game
