/*
 * Ties one attack's Fired event to a haptic tap for as long as the component is enabled.
 */
#include "game/world/AttackHaptic.h"

#include "game/units/RequiredPart.h"
#include "game/units/SoldierAttack.h"
#include "game/world/LoadChecks.h"

namespace game {

void AttackHaptic::Reflect(engine::TypeBuilder<AttackHaptic>& t) {
    t.Base<BaseHaptics>();
    t.Field("_attack", &AttackHaptic::_attack).OnLoaded(&AttackHaptic::CheckLoaded);
}

void AttackHaptic::CheckLoaded() {
    if (!_attack) FailLoadCheck(*this, "_attack", "the haptic has no attack to answer");
}

SoldierAttack& AttackHaptic::Attack() const {
    return RequiredPart(_attack, *this, "AttackHaptic", "attack");
}

void AttackHaptic::OnEnable() {
    Attack().Fired.Add(this, &AttackHaptic::OnFired);
}

void AttackHaptic::OnDisable() {
    // Reads the reference directly instead of calling Attack(): during teardown the attack may
    // already be gone, and then there is no subscription left to remove.
    if (SoldierAttack* attack = _attack.Get()) attack->Fired.Remove(this, &AttackHaptic::OnFired);
}

} // namespace game
