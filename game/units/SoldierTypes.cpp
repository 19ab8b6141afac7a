#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/shells/ArmyUnitShells.h"
#include "game/units/AISoldier.h"
#include "game/units/Automate.h"
#include "game/units/SoldierAnimation.h"
#include "game/units/SoldierAttack.h"

namespace game {

void RegisterSoldierTypes(engine::TypeRegistry& r) {
    r.RegisterComponent<Automate>();
    r.RegisterComponent<SoldierAnimation>();
    r.RegisterComponent<SoldierAttack>();
    r.RegisterComponent<TargetIndicator>();
    r.RegisterComponent<AISoldier>();
    r.RegisterComponent<AITransportDriver>();
    r.RegisterComponent<AITankDriver>();
    r.RegisterComponent<RedArmyTank>();
    r.RegisterComponent<Tower>();
}

} // namespace game
