#include "game/shells/CommanderShells.h"

#include "game/shells/ServiceShells.h"

namespace game {

void Commander::Reflect(engine::TypeBuilder<Commander>& t) {
    t.Field("_attackZoneView", &Commander::_attackZoneView)
        .Field("_upgrader", &Commander::_upgrader)
        .Field("_tokensStack", &Commander::_tokensStackComponent)
        .Field("_attackZone", &Commander::_attackZone)
        .Field("_attack", &Commander::_attack)
        .Field("_aimTransform", &Commander::_aimTransform)
        .Field("_movement", &Commander::_movement)
        .Field("_animation", &Commander::_animation);
}

void Commander::Construct(ZorvikGames::Save::ISaveLoadService* saveLoadService, ITokensStack* tokensStack) {
    _storage = &saveLoadService->GetStorage<ZorvikGames::Save::CommanderStorage>();
    _tokensStack = tokensStack;
}

CommanderUpgrader& Commander::Upgrader() { return *_upgrader; }

void Commander::Save() {
    _storage->CommanderData().TokensInStorage = _tokensStack->Count();
    _storage->Save();
}

Player::Player(ICommander* commander, IInputService* inputDevice) : _commander(commander), _inputDevice(inputDevice) {
    _inputDevice->Disabled().Add(this, &Player::OnInputDisabled);
}

} // namespace game
