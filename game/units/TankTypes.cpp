#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/shells/UnitShells.h"

namespace game {

void RegisterTankTypes(engine::TypeRegistry& r) {
    r.RegisterComponent<BlueArmyTank>();
    r.RegisterComponent<BlueArmyStarter>();
}

} // namespace game
