#pragma once
// Stand-ins for the commander and the joystick reader until they are built: the commander keeps
// what the level flow needs, plus test hooks to raise his events.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Behaviour.h"
#include "game/core/IInputService.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/TokenType.h"
#include "game/shells/IndicatorShells.h"
#include "game/units/ICommander.h"
#include "game/units/AttackZone.h"
#include "game/units/Movement.h"
#include "game/units/SoldierAttack.h"
#include "game/units/SoldierAnimation.h"

namespace game {

// The commander's skin meshes.
class CommanderSkin : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CommanderSkin>&) {}
};

// A pooled token: takeable while it lies free, untakeable once it belongs to a column.
class Token : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Token>& t);
    bool CanTake() const { return _canTake; }
    TokenType Type() const { return _tokenType; }
    void Take();
    void Drop();
    void BackToPool();
    void Show() { GetSceneObject().SetActive(true); }
    void Hide() { GetSceneObject().SetActive(false); }

private:
    void SetColliderEnabled(bool enabled);

    float _height = 0.1f;
    engine::Ref<engine::Collider> _collider;
    TokenType _tokenType = TokenType::Silver;
    bool _canTake = true;
};

// The scene's token pool: here it makes a bare token object for every request.
class TokensObjectPool : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TokensObjectPool>&) {}
    static TokensObjectPool* Container();
    // An active, takeable token of the kind.
    Token& GetToken(TokenType type);
    void BackPool(Token& token) { token.GetSceneObject().SetActive(false); }
    int MadeCount = 0;

protected:
    void OnWake() override;
    void OnDestroy() override;
};

// The commander's token stack: counts what he carries and keeps up to MaxCapacity token objects
// (hidden: the column on his back comes with the stack itself); tokens beyond it go back to the
// pool and are only counted.
class TokensStack : public engine::Component, public ITokensStack {
public:
    using Contracts = engine::di::Contracts<ITokensStack>;
    static constexpr int MaxCapacity = 99;
    static void Reflect(engine::TypeBuilder<TokensStack>&) {}
    int Count() const override { return static_cast<int>(_held.size()) + _count; }
    bool IsFull() const { return Count() >= MaxCapacity; }
    void Add(Token* resource, bool animate);
    // Counts tokens that have no object (a restore beyond what the column can show).
    void AddCounted(int count);
    void Spend(int) override {}
    engine::Event<>& Added() override { return _added; }
    engine::Event<>& Spended() override { return _spended; }
    int HeldObjects() const { return static_cast<int>(_held.size()); }

private:
    std::vector<engine::Ref<Token>> _held;
    int _count = 0;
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

} // namespace game
