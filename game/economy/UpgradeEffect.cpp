/*
 * Restarts a short scale pop on one object and plays a particle effect with it. Both parts are
 * checked when content loads and resolved again at the start of each play, before anything is
 * changed.
 */
#include "game/economy/UpgradeEffect.h"

#include "engine/tween/Tweens.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void UpgradeEffect::Reflect(engine::TypeBuilder<UpgradeEffect>& t) {
    t.Field("_scalable", &UpgradeEffect::_scalable)
        .Field("_upgradeVFX", &UpgradeEffect::_upgradeVFX)
        .Field("_startScale", &UpgradeEffect::_startScale)
        .Field("_scaleDuration", &UpgradeEffect::_scaleDuration, engine::AtLeast(0))
        .OnLoaded(&UpgradeEffect::CheckLoaded);
}

void UpgradeEffect::CheckLoaded() {
    RequireSet(*this, bool(_scalable), "_scalable");
    RequireSet(*this, bool(_upgradeVFX), "_upgradeVFX");
}

void UpgradeEffect::Play() {
    engine::Transform& scalable = RequiredPart(_scalable, *this, "UpgradeEffect", "scalable").GetTransform();
    engine::ParticleSystem& vfx = RequiredPart(_upgradeVFX, *this, "UpgradeEffect", "upgrade effect");
    // Must come before the start scale is set: completing an older pop moves the object to that
    // pop's end scale, which would otherwise overwrite _startScale. It also keeps two pops from
    // driving the same scale after quick repeated upgrades.
    engine::tween::CompleteAll(scalable);
    scalable.SetLocalScale(_startScale);
    engine::tween::Scale(scalable, engine::Vector3(1, 1, 1), _scaleDuration);
    vfx.Play();
}

} // namespace game
