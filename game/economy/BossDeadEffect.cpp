/*
 * Waits for the boss's destruction report, then moves the loot out of the boss's tree, sets off
 * the droppers and starts the salute. It is subscribed to the boss only while enabled. The order
 * in OnBossDestroyed matters, because the boss goes right after reporting.
 */
#include "game/economy/BossDeadEffect.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/core/Yielder.h"
#include "game/economy/BossItemsDropper.h"
#include "game/units/RequiredPart.h"
#include "game/world/GameEnvironment.h"
#include "game/world/LoadChecks.h"

namespace game {

void BossDeadEffect::Reflect(engine::TypeBuilder<BossDeadEffect>& t) {
    t.Field("_boss", &BossDeadEffect::_boss)
        .Field("_droppers", &BossDeadEffect::_droppers)
        .Field("_salut", &BossDeadEffect::_salut)
        .OnLoaded(&BossDeadEffect::CheckLoaded);
}

void BossDeadEffect::CheckLoaded() {
    RequireSet(*this, bool(_boss), "_boss");
    for (size_t i = 0; i < _droppers.size(); ++i) {
        const std::string field = "_droppers[" + std::to_string(i) + "]";
        RequireSet(*this, bool(_droppers[i]), field);
        // A dropper elsewhere in the boss's tree would not move with the effect and would be lost
        // with the boss.
        RequireOnOrUnder(*_droppers[i], *this, field);
    }
    for (size_t i = 0; i < _salut.size(); ++i)
        RequireSet(*this, bool(_salut[i]), "_salut[" + std::to_string(i) + "]");
}

IBoss& BossDeadEffect::Boss() const {
    return RequiredPart(_boss, *this, "BossDeadEffect", "_boss");
}

void BossDeadEffect::OnEnable() {
    Boss().Destroyed().Add(this, &BossDeadEffect::OnBossDestroyed);
}

void BossDeadEffect::OnDisable() {
    // The boss may be gone already: it is destroyed right after it reports it.
    if (IBoss* boss = _boss.Get()) boss->Destroyed().Remove(this, &BossDeadEffect::OnBossDestroyed);
}

void BossDeadEffect::OnBossDestroyed() {
    // Must come before the drops: what they create under the effect's tree, and the salute
    // routine, then no longer depend on the boss's object.
    DetachFromBoss();
    for (const engine::Ref<BossItemsDropper>& dropper : _droppers)
        dropper->Drop();
    StartRoutine(Saluting());
}

void BossDeadEffect::DetachFromBoss() {
    // Searched while the effect still hangs under the boss, since the way up to the segment leads
    // through the boss's parents.
    GameEnvironment* segment = GetComponentInParent<GameEnvironment>(true);
    GetTransform().SetParent(segment ? &segment->GetTransform() : nullptr, true);
}

engine::Routine BossDeadEffect::Saluting() {
    for (const engine::Ref<engine::ParticleSystem>& salute : _salut) {
        // A particle system that has gone is skipped, but its interval is still waited. Three
        // entries are due at about 0, 0.01 and 0.02 s.
        if (engine::ParticleSystem* vfx = salute.Get()) vfx->Play();
        co_await Yielder::WaitForSeconds(SaluteInterval);
    }
}

} // namespace game
