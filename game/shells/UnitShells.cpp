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

game::Health& BlueArmyTank::Health() const { return *GetComponent<game::Health>(); }

TankUpgrader* BlueArmyTank::UpgradeStation() const { return _upgradeStation.Get(); }

void BlueArmyStarter::StartMovement(std::function<void()> started) { CallNextFrame(*this, std::move(started)).Forget(); }

} // namespace game
