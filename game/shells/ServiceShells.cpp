/*
 * Binds the station's values and zone and reports its closing. Construct must run before Save,
 * because the record pointer is null until then.
 */
#include "game/shells/ServiceShells.h"

namespace game {

void TankUpgrader::Construct(ZorvikGames::Save::ISaveLoadService* saveLoadService) {
    _storage = &saveLoadService->GetStorage<ZorvikGames::Save::TankUpgradeStorage>();
}

void TankUpgrader::Reflect(engine::TypeBuilder<TankUpgrader>& t) {
    t.Field("_trigger", &TankUpgrader::_trigger)
        .Field("_speed", &TankUpgrader::_speed)
        .Field("_damageResistance", &TankUpgrader::_damageResistance)
        .Field("_range", &TankUpgrader::_range)
        .Field("_damage", &TankUpgrader::_damage);
}

void TankUpgrader::Initialize() {
    ++InitializeCount;
    if (UpgradeTankTrigger* trigger = _trigger.Get()) trigger->Disable();
}

void TankUpgrader::Save() { _storage->Save(); }

void TankUpgrader::Close() {
    ++CloseCount;
    // Cleared before the event, so listeners of Closed already read IsOpened() as false.
    _isOpened = false;
    Closed.Raise();
}

} // namespace game
