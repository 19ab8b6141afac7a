#pragma once
// Stand-ins for the units until they are built: the tank and its drive-in and the background
// music player. Each keeps only
// what the level flow needs, plus test hooks to raise its events.
#include <functional>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IInputService.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/ITokensStack.h"
#include "game/shells/IndicatorShells.h"
#include "game/units/ICommander.h"
#include "game/units/Health.h"

namespace game {

class Waypath;
class TankUpgrader;

class TankVFX {
public:
    void ActivteTurbines(float seconds) { TurbineSeconds = seconds; }
    void DeactivateTurbines() { TurbineSeconds = 0; }
    float TurbineSeconds = 0;
};

class RobotAnimator {
public:
    void SetWalkState(float speed) { WalkSpeed = speed; }
    void SetIdleState() { WalkSpeed = 0; }
    float WalkSpeed = 0;
};

// The player's tank as the level flow drives it: a route, a walk to a point, explode and revive.
class BlueArmyTank : public engine::Behaviour, public engine::di::IFixedTickable, public engine::di::ITickable {
public:
    static void Reflect(engine::TypeBuilder<BlueArmyTank>& t);
    engine::Event<> Destroyed;
    void Tick() override {}
    void FixedTick() override {}

    void Explode() { ++ExplodeCount; }
    void Show() { GetSceneObject().SetActive(true); }
    void MoveToWaypath(Waypath* route) { Route = route; }
    void StopMoveToWaypath(bool keepAnimation) {
        Route = nullptr;
        KeptAnimation = keepAnimation;
    }
    // Walks to the target (here: arrives the next frame) and calls `moved`.
    void MoveToTarget(engine::Transform& target, float speed, std::function<void()> moved);
    void ResetGoldenTank() { ++GoldenResetCount; }
    // The tank's own Health component, on its object.
    game::Health& Health() const;
    game::AttackZoneView& AttackZoneView() { return *_attackZoneView; }
    TankVFX& Vfx() { return _vfx; }
    RobotAnimator& Animator() { return _animator; }
    // The tank's upgrade station, which saves the tank-upgrade record.
    TankUpgrader* UpgradeStation() const;

    // Test hook.
    void RaiseDestroyed() { Destroyed.Raise(); }

    Waypath* Route = nullptr;
    bool KeptAnimation = false;
    float LastSpeed = 0;
    int ExplodeCount = 0, GoldenResetCount = 0;

private:
    engine::Ref<TankUpgrader> _upgradeStation;
    engine::Ref<game::AttackZoneView> _attackZoneView;
    TankVFX _vfx;
    RobotAnimator _animator;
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

} // namespace game
