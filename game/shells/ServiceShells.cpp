#include "game/shells/ServiceShells.h"

#include "engine/prefs/Prefs.h"

namespace game {

engine::Task<> AdvertisingService::LoadAsync() { co_await engine::NextFrame(); }

int AnalyticsService::Level() const { return engine::Prefs::GetInt(LevelKey, 1); }

void AnalyticsService::SendLevelFinish(bool) { engine::Prefs::SetInt(LevelKey, Level() + 1); }

} // namespace game

namespace game {

void TankUpgrader::Construct(ZorvikGames::Save::ISaveLoadService* saveLoadService) {
    _storage = &saveLoadService->GetStorage<ZorvikGames::Save::TankUpgradeStorage>();
}

void TankUpgrader::Save() { _storage->Save(); }

} // namespace game
