#pragma once
// Player: turns the joystick into the commander's steering at each physics step. An axis inside
// the dead zone stops him; any longer axis moves him at full speed along it (the direction is
// normalised, so a half-tilted stick walks as fast as a full one). Nothing moves him while input is
// disabled or while he is dead, and disabling input stops him at once, so he is never left walking.
// Made by the container; it listens to the input service for the life of the scene.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "game/core/IInputService.h"
#include "game/units/ICommander.h"
#include "game/units/IPlayer.h"

namespace game {

class Player : public IPlayer, public engine::di::IFixedTickable {
public:
    using Contracts = engine::di::Contracts<IPlayer, engine::di::IFixedTickable>;
    using Inject = engine::di::Inject<ICommander*, IInputService*>;
    // Squared axis length at or below which the stick counts as released.
    static constexpr float DeadZone = 0.0001f;

    // The input service dies with the scene, before the container frees this object, so the
    // subscription needs no removal.
    Player(ICommander* commander, IInputService* inputDevice);
    void FixedTick() override;

private:
    void OnInputDisabled();

    // Held by Ref: input may be switched off while the scene is torn down, after he is gone.
    engine::Ref<ICommander> _commander;
    IInputService* _inputDevice;
    engine::Vector3 _moveDirection{0, 0, 0};
};

} // namespace game
