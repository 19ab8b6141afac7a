/*
 * Counts the hostile shots that enter a trigger and switches that trigger off for a while once
 * there are enough. OnTriggerBegin filters and counts, Hide takes the shield down and starts the
 * inherited timer, and OnTimerEnded brings it back up.
 */
#include "game/units/TankSheild.h"

#include "engine/scene/SceneObject.h"
#include "game/units/Projectile.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"
#include "game/world/Shaker.h"

namespace game {

namespace {
// Parts are checked again at each use, although ValidateLoaded already requires them, because a
// Ref can become empty later when its object is freed.
template <class T> T& Required(const engine::Ref<T>& part, const TankSheild& owner, const char* field) {
    return RequiredPart(part, owner, "TankSheild", field);
}
} // namespace

void TankSheild::Reflect(engine::TypeBuilder<TankSheild>& t) {
    t.Field("_enemyTag", &TankSheild::_enemyTag)
        .Field("_hitBeforeHide", &TankSheild::_hitBeforeHide, engine::AtLeast(1))
        .Field("_cooldown", &TankSheild::_cooldown, engine::AtLeast(0))
        .Field("_collider", &TankSheild::_collider)
        .Field("_sheildVFX", &TankSheild::_sheildVFX)
        .Field("_hitVFX", &TankSheild::_hitVFX)
        .Field("_shakeDuration", &TankSheild::_shakeDuration, engine::AtLeast(0))
        .Field("_shaker", &TankSheild::_shaker)
        .OnLoaded(&TankSheild::ValidateLoaded);
}

void TankSheild::ValidateLoaded() {
    RequireSet(*this, bool(_collider), "_collider");
    RequireSet(*this, bool(_sheildVFX), "_sheildVFX");
    RequireSet(*this, bool(_hitVFX), "_hitVFX");
    RequireSet(*this, bool(_shaker), "_shaker");
}

void TankSheild::OnTriggerBegin(engine::Collider& other) {
    Projectile* shot = other.GetSceneObject().GetComponent<Projectile>();
    // Colliders without a Projectile are ignored, so bodies and scenery never count as hits.
    if (!shot || shot->SenderEnemyTag() == _enemyTag) return;
    shot->Destroy();
    ++_hitsCount;
    engine::ParticleSystem& hit = Required(_hitVFX, *this, "_hitVFX");
    hit.GetTransform().SetPosition(other.GetTransform().Position());
    hit.Play();
    Required(_shaker, *this, "_shaker").ShakeOnce(_shakeDuration);
    // Tested after the increment: with _hitBeforeHide at 15, the 14th hit leaves the shield up and
    // the 15th drops it.
    if (NeedHide()) Hide();
}

void TankSheild::Hide() {
    _hitsCount = 0;
    Required(_sheildVFX, *this, "_sheildVFX").Stop();
    Required(_collider, *this, "_collider").SetEnabled(false);
    StartTimer(_cooldown);
}

void TankSheild::OnTimerEnded() {
    // The count started over when the shield dropped, and nothing hits it while it is down.
    Required(_sheildVFX, *this, "_sheildVFX").Play();
    Required(_collider, *this, "_collider").SetEnabled(true);
}

} // namespace game
