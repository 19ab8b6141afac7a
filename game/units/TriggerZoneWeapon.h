#pragma once
// TriggerZoneWeapon: the base of the add-on weapons that fire by themselves at enemies inside
// their own trigger (Turret, Mortar). At each physics step, for each collider that stays inside
// the trigger, it fires at the collider's position when it is enabled, ready, and the collider
// bears its enemy tag: of two enemies in one step the first reported fires it, the second finds it
// cooling down. Trigger reports reach disabled components too; a disabled weapon ignores them.
#include "game/units/TankWeapon.h"

namespace game {

class TriggerZoneWeapon : public TankWeapon {
public:
    static void Reflect(engine::TypeBuilder<TriggerZoneWeapon>& t) { t.Base<TankWeapon>(); }

protected:
    void OnTriggerStay(engine::Collider& other) override;
};

} // namespace game
