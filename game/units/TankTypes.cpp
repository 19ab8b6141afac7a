/*
 * Registers the components of the player's side, its tank, weapons, effects and drones, with the
 * engine's type registry. TankAttack is listed here although red army tanks use it too, so
 * RegisterSoldierTypes does not repeat it.
 */
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/BlueArmyStarter.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/DroneAttack.h"
#include "game/units/DronePatrolWaypath.h"
#include "game/units/Flamethrower.h"
#include "game/units/MachineGun.h"
#include "game/units/MechUpgradeVFX.h"
#include "game/units/Mortar.h"
#include "game/units/PatrolPoint.h"
#include "game/units/RobotAnimator.h"
#include "game/units/TankAttack.h"
#include "game/units/TankDulo.h"
#include "game/units/TankSheild.h"
#include "game/units/TankVFX.h"
#include "game/units/Turret.h"

namespace game {

// TankWeapon has no line of its own: it is a base class whose fields reach the content through a
// derived class's Reflect, as TankDulo does with Base.
void RegisterTankTypes(engine::TypeRegistry& r) {
    r.RegisterComponent<BlueArmyTank>();
    r.RegisterComponent<BlueArmyStarter>();
    r.RegisterComponent<TankAttack>();
    r.RegisterComponent<TankDulo>();
    r.RegisterComponent<MachineGun>();
    r.RegisterComponent<Flamethrower>();
    r.RegisterComponent<Turret>();
    r.RegisterComponent<Mortar>();
    r.RegisterComponent<RobotAnimator>();
    r.RegisterComponent<TankVFX>();
    r.RegisterComponent<MechUpgradeVFX>();
    r.RegisterComponent<TankSheild>();
    r.RegisterComponent<BlueArmyDrone>();
    r.RegisterComponent<DroneAttack>();
    r.RegisterComponent<DronePatrolWaypath>();
    r.RegisterComponent<PatrolPoint>();
}

} // namespace game
