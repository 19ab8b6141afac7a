#pragma once
// Stand-ins for the units until they are built: the commander, the player's joystick reader, the
// tank and its drive-in, the background music player and the target registry. Each keeps only
// what the level flow needs, plus test hooks to raise its events.
#include <functional>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Behaviour.h"
#include "game/core/IInputService.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/ITokensStack.h"
#include "game/units/ICommander.h"
#include "game/units/ITargetFinderService.h"

namespace game {

class Commander : public engine::Behaviour,
                  public ICommander,
                  public engine::di::IFixedTickable,
                  public engine::di::ITickable {
public:
    static void Reflect(engine::TypeBuilder<Commander>&) {}
    void Construct(ZorvikGames::Save::ISaveLoadService* saveLoadService, ITokensStack* tokensStack);

    engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    engine::Transform& CameraTargetTransform() override { return Component::GetTransform(); }
    engine::Event<>& OnNormalRevive() override { return _onNormalRevive; }
    void Save() override;
    void StopMovement() override { ++StopCount; }
    void Tick() override {}
    void FixedTick() override {}

    int StopCount = 0;

private:
    ZorvikGames::Save::CommanderStorage* _storage = nullptr;
    ITokensStack* _tokensStack = nullptr;
    engine::Event<> _onNormalRevive;
};

// Reads the joystick at each physics step; stops the commander when input is disabled.
class IPlayer {
public:
    virtual ~IPlayer() = default;
};

class Player : public IPlayer, public engine::di::IFixedTickable {
public:
    using Contracts = engine::di::Contracts<IPlayer, engine::di::IFixedTickable>;
    using Inject = engine::di::Inject<ICommander*, IInputService*>;
    // Subscribes for the life of the scene: the input service dies with the scene, before the
    // container frees this object, so there is nothing to remove then.
    Player(ICommander* commander, IInputService* inputDevice);
    void FixedTick() override {}

private:
    void OnInputDisabled() { _commander->StopMovement(); }
    ICommander* _commander;
    IInputService* _inputDevice;
};

class BlueArmyTank : public engine::Behaviour, public engine::di::IFixedTickable, public engine::di::ITickable {
public:
    static void Reflect(engine::TypeBuilder<BlueArmyTank>&) {}
    engine::Event<> Destroyed;
    void Tick() override {}
    void FixedTick() override {}
    // Test hook.
    void RaiseDestroyed() { Destroyed.Raise(); }
};

class BlueArmyStarter : public engine::Behaviour, public IBlueArmyStarter {
public:
    using Contracts = engine::di::Contracts<IBlueArmyStarter>;
    static void Reflect(engine::TypeBuilder<BlueArmyStarter>&) {}
    // Calls back on the next frame.
    void StartMovement(std::function<void()> started) override;
};

class AudioPlayer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AudioPlayer>&) {}
    void Play() { IsPlaying = true; }
    void Pause() { IsPlaying = false; }
    bool IsPlaying = false;
};

class TargetFinderService : public ITargetFinderService {
public:
    using Contracts = engine::di::Contracts<ITargetFinderService>;
    TargetFinderService();
    ~TargetFinderService() override;
    static TargetFinderService* Instance();
    void ClearAll() override;
    void AddEnemyArmy(const std::vector<ITarget*>& targets) override;
    void AddPlayerArmy(const std::vector<ITarget*>& targets) override;
    std::vector<ITarget*> Enemies, Players;
};

} // namespace game
