#pragma once
// AttackHaptic: a selection tap on every shot of one attack (the commander's own, so the player's
// shots are felt and the red soldiers' are not).
#include "engine/content/TypeBuilder.h"
#include "game/world/BaseHaptics.h"

namespace game {

class SoldierAttack;

class AttackHaptic : public BaseHaptics {
public:
    // Content field: "_attack" (required).
    static void Reflect(engine::TypeBuilder<AttackHaptic>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFired() { Vibrate(); }
    void CheckLoaded();
    SoldierAttack& Attack() const;

    engine::Ref<SoldierAttack> _attack;
};

} // namespace game
