/*
 * Links the tower's loaded parts: damage goes to the health, the physics step goes to the attack,
 * and the health's end-of-points event comes back as the tower's death. Parts that must exist are
 * fetched through RequiredPart at the moment of use, while the queries that may answer null or
 * false read the reference directly. The death handler is subscribed from OnEnable to OnDisable.
 */
#include "game/units/Tower.h"

#include "engine/scene/SceneObject.h"
#include "game/economy/TokensHolder.h"
#include "game/units/Health.h"
#include "game/units/RequiredPart.h"
#include "game/units/TargetIndicator.h"
#include "game/units/TowerAttack.h"
#include "game/world/CaretakerInCamera.h"

namespace game {

void Tower::Reflect(engine::TypeBuilder<Tower>& t) {
    t.Field("_health", &Tower::_health)
        .Field("_tokensHolder", &Tower::_tokensHolder)
        .Field("_attack", &Tower::_attack)
        .Field("_targetIndicator", &Tower::_targetIndicator)
        .Field("_caretakerInCamera", &Tower::_caretakerInCamera);
}

game::AttackZone* Tower::AttackZone() const {
    const TowerAttack* attack = _attack.Get();
    return attack ? attack->AttackZone() : nullptr;
}
TowerAttack& Tower::Attack() const {
    return RequiredPart(_attack, *this, "Tower", "_attack");
}
game::Health& Tower::Health() const {
    return RequiredPart(_health, *this, "Tower", "_health");
}

// A tower whose health part is gone counts as dead instead of throwing, unlike Damage, which
// insists on the part.
bool Tower::IsAlive() const {
    const game::Health* health = _health.Get();
    return health && health->IsAlive();
}

ITargetIndicator* Tower::TargetIndicator() const {
    return _targetIndicator.Get();
}

void Tower::Damage(float value) {
    Health().Damage(value);
}

void Tower::FixedTick() {
    Attack().FixedTick();
}

void Tower::OnEnable() {
    Health().HealthPointsEnded.Add(this, &Tower::OnHealthPointsEnded);
}

void Tower::OnDisable() {
    // The health may already be gone when the scene is torn down.
    if (game::Health* health = _health.Get())
        health->HealthPointsEnded.Remove(this, &Tower::OnHealthPointsEnded);
}

// The event is raised first so that its listeners run before the tokens drop and before the object
// is handed to Destroy.
void Tower::OnHealthPointsEnded() {
    _destroyed.Raise();
    RequiredPart(_tokensHolder, *this, "Tower", "_tokensHolder").Drop();
    engine::Destroy(GetSceneObject());
}

} // namespace game
