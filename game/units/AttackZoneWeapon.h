#pragma once
// AttackZoneWeapon: the base of the add-on weapons that fire by themselves at the target of the
// player's tank (MachineGun, Flamethrower). When it is enabled it takes the AttackZone of the
// BlueArmyTank above it in the scene (one mounted elsewhere fails then with NullReferenceError
// naming its object); each frame, right after its cooldown timer ticks, it fires at the zone's
// current target when it is ready and that target is alive.
#include "engine/core/Ref.h"
#include "game/units/TankWeapon.h"

namespace game {

class AttackZone;
class ITarget;

class AttackZoneWeapon : public TankWeapon {
public:
    static void Reflect(engine::TypeBuilder<AttackZoneWeapon>& t) { t.Base<TankWeapon>(); }

protected:
    // One firing at a live target of the zone; ends with StartCooldown.
    virtual void FireAt(ITarget& target) = 0;

    void OnEnable() override;
    void OnUpdate() override;

    engine::Ref<AttackZone> _attackZone;
};

} // namespace game
