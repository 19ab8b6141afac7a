#pragma once
// BlueArmyTank: the player's robot tank. Given a route it drives itself along it, one physics
// step at a time: it re-applies its four upgradeable values (speed, damage resistance, attack
// range, main-gun damage) from its upgrade station, or the golden-tank values while the golden
// period runs; it advances the route's cursor within 1.0 of the current point; it stops and hands
// its attack zone's target to its turret attack while the zone holds one, and otherwise steers
// toward the current point, unless the upgrade panel is open. The drive ends, with the tank idle,
// at the first step at which the cursor stands on the route's last point, so the last point only
// ends the drive (the route rule of Waypath's AdvanceRouteCursor); a route freed with its segment
// ends the drive where the tank stands, at rest and idle.
//
// Main-gun boosts (the damage power-up) multiply the gun's damage by their factor over the value a
// drive step sets (upgrade or golden), at once and at every step; a boost's end takes its factor
// off at once, driving or not, and leaves the gun on what a drive step sets, so an upgrade bought
// meanwhile stays. Boosts stack: two of factor 2 give four times the damage while both run. The
// factor multiplies what the gun holds after the step's values are set, so the golden values, like
// the upgrade's, must set the gun's damage at every step.
//
// When its health ends it closes an open upgrade panel, drops its tokens, hides its range line
// and raises Destroyed 0.5 s later; the play state then explodes it (copies of the explosion
// templates at its position, the place and route cursor remembered, the object deactivated,
// which ends every routine and removes its handlers) and shows it again at a respawn point.
// Before any route was given, Explode records cursor 0, the first point of any route.
//
// Its parts are editor-set references to components of the tank's own tree (and its upgrade
// station); a part it needs and lacks is a NullReferenceError naming the field. The container
// ticks it each frame (the range line, the attack's fire delay, the camera caretaker) and each
// physics step (the attack); the drive runs as a routine of its own.
#include <functional>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/units/AttackZone.h"
#include "game/units/Health.h"
#include "game/units/IMineridden.h"
#include "game/units/ITarget.h"
#include "game/units/Movement.h"
#include "game/world/ICamera.h"

namespace game {

class AttackZoneView;
class CaretakerInCamera;
class DronePatrolWaypath;
class Explosion;
class GoldenTankOffer;
class ITankSkin;
class RobotAnimator;
class TankAttack;
class TankSkin;
class TankUpgrader;
class TankVFX;
class TokensHolder;
class Waypath;

// Marker of the player's tank.
class ITank {
public:
    virtual ~ITank() = default;
};

class BlueArmyTank : public engine::Behaviour,
                     public ITank,
                     public ICameraTarget,
                     public engine::di::ITickable,
                     public engine::di::IFixedTickable,
                     public IMineridden,
                     public ITarget {
public:
    static void Reflect(engine::TypeBuilder<BlueArmyTank>& t);
    // How long after its health ends the tank reports Destroyed.
    static constexpr float DestroyDelay = 0.5f;

    // Parts.
    TankVFX& Effects() const;
    RobotAnimator& Animator() const;
    game::Movement& Movement() const;
    game::Health& Health() const override;
    // Its visual model; none only in a tank built without one.
    ITankSkin* Skin() const;
    TankAttack& Attack() const;
    game::AttackZone& AttackZone() const;
    game::AttackZoneView& AttackZoneView() const;
    TankUpgrader* Upgrader() const;
    GoldenTankOffer* GoldenOffer() const;

    // Camera and target.
    engine::Transform& CameraTargetTransform() override { return GetTransform(); }
    bool IsAlive() const override { return _isAlive; }
    engine::Transform& AimTransform() const override { return GetTransform(); }
    ITargetIndicator* TargetIndicator() const override { return nullptr; }
    void Damage(float value) override;

    void Tick() override;
    void FixedTick() override;

    // Stops a running drive (not the movement) and drives `waypath`, remembered in `path`.
    void MoveToWaypath(Waypath* waypath);
    // With a drive handle held: ends the drive, stops the tank and forgets the handle.
    void StopMoveToWaypath(bool keepAnim);
    void Move(engine::Vector3 direction);
    void StopMovement(bool keepAnim);
    // Once per life: see the class comment.
    void Explode();
    void Hide();
    void Show();
    // Turns the tank to the target's rotation, then moves its transform toward the target at
    // `speed` per second of frame time until within 1.0, then calls `moved`. Not a drive: the
    // drive's stop does not end it.
    void MoveToTarget(engine::Transform& target, float speed, std::function<void()> moved);
    // The golden-tank offer at a boss: when `target` carries an enemy robot tank.
    void ShowBossOffer(engine::SceneObject& target);
    // Back to the place and cursor of the last explosion; the cursor is kept within the route
    // driven now, which may be shorter than the one the tank blew up on.
    void MoveToDeathPlace();
    // Developer golden-tank button: the death place is here, the cursor one point on (it stays on
    // the route's last point when it is already there), and LastWayPointIndex that cursor, so
    // MoveToDeathPlace keeps the advance.
    void ChangeDeathPositionUntilCheat();
    void AllFree();
    void ResetGoldenTank();
    // A boost of `factor` (at least 1) on the main gun, and its end; see the class comment.
    // ArgumentError for a factor below 1, or for an end with no such boost running.
    void AddMainGunBoost(int factor);
    void RemoveMainGunBoost(int factor);
    // The product of the running boosts' factors (1 with none).
    int MainGunBoost() const { return _mainGunBoost; }
    // The values of the upgrade levels now, with the boosts over the main gun: what a drive step
    // outside the golden period sets, for whoever must put them back at once (the golden outfit's
    // end).
    void ApplyUpgradeValues();
    // The running boosts' factor over what the main gun holds now: after its value was set.
    void BoostMainGun();

    engine::Event<> Destroyed;
    engine::Vector3 DeathPosition{0, 0, 0};
    int LastWayPointIndex = 0;
    engine::Ref<Waypath> path;
    engine::Ref<DronePatrolWaypath> dronePatrolWaypath;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine MovingWaypath(engine::Ref<Waypath> route);
    engine::Routine DestroyWithDelay();
    engine::Routine MovingToTarget(engine::Ref<engine::SceneObject> target, float speed,
                                   std::function<void()> moved);
    void DriveStep(Waypath& route);
    void SetDefaultProperties();
    void SetUpgradeValues();
    void ReapplyMainGunBoost();
    void OnHealthPointsEnded();
    void OnUpgraderOpened();
    void OnUpgraderClosed() { _isUpgraderOpened = false; }
    void PlayCopyOf(engine::SceneObject& source, const engine::Vector3& at) const;

    engine::Ref<TankVFX> _effects;
    engine::Ref<RobotAnimator> _animator;
    engine::Ref<game::Movement> _movement;
    engine::Ref<game::Health> _health;
    engine::Ref<TankSkin> _skin;
    engine::Ref<TankAttack> _attack;
    engine::Ref<game::AttackZone> _attackZone;
    engine::Ref<game::AttackZoneView> _attackZoneView;
    engine::Ref<Explosion> _explosion;
    engine::Ref<engine::ParticleSystem> _explodeVFX;
    engine::Ref<TankUpgrader> _tankUpgrader;
    engine::Ref<TokensHolder> _tokensHolder;
    engine::Ref<GoldenTankOffer> _goldenTankOffer;
    engine::Ref<CaretakerInCamera> _caretakerInCamera;

    bool _isAlive = true;
    bool _isUpgraderOpened = false;
    int _mainGunBoost = 1;
    engine::RoutineHandle _movingWaypath;
};

} // namespace game
