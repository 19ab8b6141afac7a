#pragma once
// Commander: the player's on-foot unit. The joystick reader steers him; standing still he fires
// his hand weapon at the target of his attack zone, and any move stops his fire. He picks up every
// takeable token he touches onto the stack he carries, restores that stack from the commander
// record when the scene starts, and writes its count back on Save.
//
// Death is his own: he stops, his range line shrinks, he falls, his collider goes off (so he picks
// nothing up and bullets pass), and 3 s later Killed is raised; he stays active where he fell and
// raises no Dead. The revive offer then calls NormalRevive (the play state moves him to the tank's
// revive point) or BetterRevive (he gets up where he lies). While dead he neither walks nor fires.
//
// His parts (zone, attack, range line, stack, animation, aim point) are components of his own
// object tree; the commander record's storage comes from the save service.
#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Routine.h"
#include "game/core/SaveLoadService.h"
#include "game/units/ICommander.h"
#include "game/units/Soldier.h"

namespace engine {
class Collider;
}

namespace game {

class AttackZone;
class CommanderSkin;
class SoldierAttack;
class TokensStack;

class Commander : public Soldier,
                  public ICommander,
                  public engine::di::IFixedTickable,
                  public engine::di::ITickable {
public:
    static void Reflect(engine::TypeBuilder<Commander>& t);
    static constexpr float KilledDelay = 3;

    void Construct(ZorvikGames::Save::ISaveLoadService* saveLoadService);

    engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    engine::Transform& CameraTargetTransform() override { return Component::GetTransform(); }
    // Alive while his hit points last, for the camera as for the targets.
    bool IsAlive() const override { return Soldier::IsAlive(); }
    engine::Transform& AimTransform() const override;
    game::AttackZoneView& AttackZoneView() override;
    game::Movement& Movement() override { return Soldier::Movement(); }
    ITokensStack& TokensStack() override;
    game::TokensStack& Stack() const;
    CommanderUpgrader& Upgrader() override;
    SoldierAnimation& Animation() override { return Soldier::Animation(); }
    game::AttackZone& AttackZone() const;
    SoldierAttack& Attack() const;
    CommanderSkin* Skin() const { return _skin.Get(); }

    engine::Event<>& Killed() override { return _killed; }
    engine::Event<>& OnNormalRevive() override { return _onNormalRevive; }
    engine::Event<>& OnBetterRevive() override { return _onBetterRevive; }
    bool IsDead() const override { return !IsAlive(); }

    void AddResource(Token* resource) override;
    void Move(engine::Vector3 direction) override { Soldier::Move(direction); }
    void StopMovement() override { Soldier::StopMovement(); }
    void Save() override;
    void NormalRevive() override;
    void BetterRevive() override;

    // Each frame: the attack's aim delay, the range line, then the choice of target.
    void Tick() override;
    // Each physics step: one step of aiming and firing.
    void FixedTick() override;

protected:
    void OnStart() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnHealthPointsEnded() override;
    void OnDestroyed() override {}

private:
    void Revive();
    void ChooseTarget();
    void RestoreTokens();
    void SetColliderEnabled(bool enabled);
    engine::Routine DestroyWithDelay();

    engine::Ref<game::TokensStack> _tokensStack;
    engine::Ref<game::AttackZone> _attackZone;
    engine::Ref<game::AttackZoneView> _attackZoneView;
    engine::Ref<SoldierAttack> _attack;
    engine::Ref<CommanderUpgrader> _upgrader;
    engine::Ref<CommanderSkin> _skin;
    engine::Ref<engine::SceneObject> _aimTransform;
    ZorvikGames::Save::CommanderStorage* _storage = nullptr;
    engine::Event<> _killed, _onNormalRevive, _onBetterRevive;
};

} // namespace game
