#include "game/shells/UnitShells.h"

#include "game/shells/NextFrameCallback.h"
#include "game/shells/ServiceShells.h"


namespace game {

void Commander::Construct(ZorvikGames::Save::ISaveLoadService* saveLoadService, ITokensStack* tokensStack) {
    _storage = &saveLoadService->GetStorage<ZorvikGames::Save::CommanderStorage>();
    _tokensStack = tokensStack;
}

void Commander::Save() {
    _storage->CommanderData().TokensInStorage = _tokensStack->Count();
    _storage->Save();
}

Player::Player(ICommander* commander, IInputService* inputDevice) : _commander(commander), _inputDevice(inputDevice) {
    _inputDevice->Disabled().Add(this, &Player::OnInputDisabled);
}

namespace {
TargetFinderService* g_targetFinder = nullptr;
} // namespace

void BlueArmyTank::Reflect(engine::TypeBuilder<BlueArmyTank>& t) {
    t.Field("_upgradeStation", &BlueArmyTank::_upgradeStation);
}

void BlueArmyTank::MoveToTarget(engine::Transform& target, float speed, std::function<void()> moved) {
    LastSpeed = speed;
    engine::Transform* to = &target;
    CallNextFrame(*this, [this, to, moved = std::move(moved)] {
        GetTransform().SetPosition(to->Position());
        if (moved) moved();
    }).Forget();
}

TankUpgrader* BlueArmyTank::UpgradeStation() const { return _upgradeStation.Get(); }

void BlueArmyStarter::StartMovement(std::function<void()> started) { CallNextFrame(*this, std::move(started)).Forget(); }

TargetFinderService::TargetFinderService() { g_targetFinder = this; }
TargetFinderService::~TargetFinderService() {
    if (g_targetFinder == this) g_targetFinder = nullptr;
}
TargetFinderService* TargetFinderService::Instance() { return g_targetFinder; }
void TargetFinderService::ClearAll() {
    Enemies.clear();
    Players.clear();
}
void TargetFinderService::AddEnemyArmy(const std::vector<ITarget*>& targets) {
    Enemies.insert(Enemies.end(), targets.begin(), targets.end());
}
void TargetFinderService::AddPlayerArmy(const std::vector<ITarget*>& targets) {
    Players.insert(Players.end(), targets.begin(), targets.end());
}

} // namespace game
