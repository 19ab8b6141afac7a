#pragma once
// Stand-ins for the commander and the joystick reader until they are built: the commander keeps
// what the level flow needs, plus test hooks to raise his events.
#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Behaviour.h"
#include "game/core/IInputService.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/ITokensStack.h"
#include "game/shells/IndicatorShells.h"
#include "game/units/ICommander.h"
#include "game/units/AttackZone.h"
#include "game/units/Movement.h"
#include "game/units/SoldierAttack.h"
#include "game/units/SoldierAnimation.h"

namespace game {

class Token : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Token>&) {}
};

class TokensStack : public engine::Component, public ITokensStack {
public:
    using Contracts = engine::di::Contracts<ITokensStack>;
    static void Reflect(engine::TypeBuilder<TokensStack>&) {}
    int Count() const override { return 0; }
    void Spend(int) override {}
    engine::Event<>& Added() override { return _added; }
    engine::Event<>& Spended() override { return _spended; }

private:
    engine::Event<> _added, _spended;
};

class Commander : public engine::Behaviour,
                  public ICommander,
                  public engine::di::IFixedTickable,
                  public engine::di::ITickable {
public:
    static void Reflect(engine::TypeBuilder<Commander>& t);
    void Construct(ZorvikGames::Save::ISaveLoadService* saveLoadService, ITokensStack* tokensStack);

    engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    engine::Transform& CameraTargetTransform() override { return Component::GetTransform(); }
    game::AttackZoneView& AttackZoneView() override { return *_attackZoneView; }
    game::Movement& Movement() override { return *_movement; }
    ITokensStack& TokensStack() override { return *_tokensStack; }
    CommanderUpgrader& Upgrader() override;
    SoldierAnimation& Animation() override { return *_animation; }
    engine::Event<>& Killed() override { return _killed; }
    engine::Event<>& OnNormalRevive() override { return _onNormalRevive; }
    engine::Event<>& OnBetterRevive() override { return _onBetterRevive; }
    bool IsDead() const override { return false; }
    void AddResource(Token*) override {}
    void Move(engine::Vector3) override {}
    void StopMovement() override { ++StopCount; }
    void Save() override;
    void NormalRevive() override { _onNormalRevive.Raise(); }
    void BetterRevive() override { _onBetterRevive.Raise(); }
    void Tick() override {}
    void FixedTick() override {}
    // Test hook: the commander is about to be revived without a reward.
    void RaiseNormalRevive() { _onNormalRevive.Raise(); }

    int StopCount = 0;

private:
    ZorvikGames::Save::CommanderStorage* _storage = nullptr;
    ITokensStack* _tokensStack = nullptr;
    engine::Ref<game::AttackZoneView> _attackZoneView;
    engine::Ref<game::Movement> _movement;
    engine::Ref<SoldierAnimation> _animation;
    engine::Ref<CommanderUpgrader> _upgrader;
    engine::Ref<game::TokensStack> _tokensStackComponent;
    engine::Ref<AttackZone> _attackZone;
    engine::Ref<SoldierAttack> _attack;
    engine::Ref<engine::SceneObject> _aimTransform;
    engine::Event<> _killed, _onNormalRevive, _onBetterRevive;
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

} // namespace game
