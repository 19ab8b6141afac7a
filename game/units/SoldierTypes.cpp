/*
 * Puts the component classes of soldiers, vehicles, towers, mines and combat indicators into the
 * engine's type registry. A single function makes one template call per class, and each call needs
 * the full class definition, which is why every registered class has its header included here. The
 * function keeps no state of its own and works only on the registry passed in.
 */
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/units/AISoldier.h"
#include "game/units/AITankDriver.h"
#include "game/units/AITransportDriver.h"
#include "game/units/Automate.h"
#include "game/units/BTR.h"
#include "game/units/Bike.h"
#include "game/units/Hammer.h"
#include "game/units/HealthBar.h"
#include "game/units/HidingHealthBar.h"
#include "game/units/Mine.h"
#include "game/units/MineDetectZone.h"
#include "game/units/MineDetectZoneView.h"
#include "game/units/NearestTargetIndicator.h"
#include "game/units/RedArmyTank.h"
#include "game/units/RocketLauncher.h"
#include "game/units/SoldierAnimation.h"
#include "game/units/SoldierAttack.h"
#include "game/units/TargetCircle.h"
#include "game/units/TargetIndicator.h"
#include "game/units/Tower.h"
#include "game/units/TowerAttack.h"
#include "game/units/TransportAttack.h"

namespace game {

// A new component of these groups needs both its include and a line here. TankAttack, which red
// army tanks share with the player's, is registered by RegisterTankTypes instead, so a registry
// needs both functions to know RedArmyTank and its attack.
void RegisterSoldierTypes(engine::TypeRegistry& r) {
    r.RegisterComponent<Automate>();
    r.RegisterComponent<RocketLauncher>();
    r.RegisterComponent<SoldierAnimation>();
    r.RegisterComponent<SoldierAttack>();
    r.RegisterComponent<AISoldier>();
    // Vehicles and towers.
    r.RegisterComponent<AITransportDriver>();
    r.RegisterComponent<AITankDriver>();
    r.RegisterComponent<RedArmyTank>();
    r.RegisterComponent<Bike>();
    r.RegisterComponent<BTR>();
    r.RegisterComponent<Hammer>();
    r.RegisterComponent<TransportAttack>();
    r.RegisterComponent<Tower>();
    r.RegisterComponent<TowerAttack>();
    // Mines.
    r.RegisterComponent<Mine>();
    r.RegisterComponent<MineDetectZone>();
    r.RegisterComponent<MineDetectZoneView>();
    // Combat indicators.
    r.RegisterComponent<TargetIndicator>();
    r.RegisterComponent<TargetCircle>();
    r.RegisterComponent<HealthBar>();
    r.RegisterComponent<HidingHealthBar>();
    r.RegisterComponent<NearestTargetIndicator>();
}

} // namespace game
