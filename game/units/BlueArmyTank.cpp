/*
 * Coordinates the tank's parts around one drive routine, which sets the tank's values, reads its
 * attack zone and then either halts to aim or steers. Events from the health and the upgrade
 * station reach that routine through the flag for the open panel, while boosts reach it through a
 * stored product of factors. Explode saves the place and the route cursor before it hides the
 * tank, and MoveToDeathPlace reads them back. Hiding ends the routines, so after Show a new drive
 * has to be started with MoveToWaypath.
 */
#include "game/units/BlueArmyTank.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Instantiate.h"
#include "game/core/Yielder.h"
#include "game/economy/TankSkin.h"
#include "game/economy/TankUpgrader.h"
#include "game/economy/TokensHolder.h"
#include "game/ui/offers/GoldenTankOffer.h"
#include "game/units/AttackZone.h"
#include "game/units/AttackZoneView.h"
#include "game/units/DronePatrolWaypath.h"
#include "game/units/Movement.h"
#include "game/units/RedArmyTank.h"
#include "game/units/RequiredPart.h"
#include "game/units/RobotAnimator.h"
#include "game/units/TankAttack.h"
#include "game/units/TankVFX.h"
#include "game/units/Weapon.h"
#include "game/world/CaretakerInCamera.h"
#include "game/world/Explosion.h"
#include "game/world/Waypath.h"

namespace game {

namespace {

// Parts fetched through this throw when unset. The skin, the upgrader and the golden offer are
// returned as plain pointers instead, and callers must test those for null.
template <class T> T& Required(const engine::Ref<T>& ref, const BlueArmyTank& owner, const char* field) {
    return RequiredPart(ref, owner, "BlueArmyTank", field);
}

} // namespace

void BlueArmyTank::Reflect(engine::TypeBuilder<BlueArmyTank>& t) {
    t.Field("_effects", &BlueArmyTank::_effects)
        .Field("_animator", &BlueArmyTank::_animator)
        .Field("_movement", &BlueArmyTank::_movement)
        .Field("_health", &BlueArmyTank::_health)
        .Field("_skin", &BlueArmyTank::_skin)
        .Field("_attack", &BlueArmyTank::_attack)
        .Field("_attackZone", &BlueArmyTank::_attackZone)
        .Field("_attackZoneView", &BlueArmyTank::_attackZoneView)
        .Field("_explosion", &BlueArmyTank::_explosion)
        .Field("_explodeVFX", &BlueArmyTank::_explodeVFX)
        .Field("_tankUpgrader", &BlueArmyTank::_tankUpgrader)
        .Field("_tokensHolder", &BlueArmyTank::_tokensHolder)
        .Field("_goldenTankOffer", &BlueArmyTank::_goldenTankOffer)
        .Field("_caretakerInCamera", &BlueArmyTank::_caretakerInCamera)
        .Field("dronePatrolWaypath", &BlueArmyTank::dronePatrolWaypath);
}

TankVFX& BlueArmyTank::Effects() const {
    return Required(_effects, *this, "_effects");
}
RobotAnimator& BlueArmyTank::Animator() const {
    return Required(_animator, *this, "_animator");
}
game::Movement& BlueArmyTank::Movement() const {
    return Required(_movement, *this, "_movement");
}
game::Health& BlueArmyTank::Health() const {
    return Required(_health, *this, "_health");
}
ITankSkin* BlueArmyTank::Skin() const {
    return _skin.Get();
}
TankAttack& BlueArmyTank::Attack() const {
    return Required(_attack, *this, "_attack");
}
game::AttackZone& BlueArmyTank::AttackZone() const {
    return Required(_attackZone, *this, "_attackZone");
}
game::AttackZoneView& BlueArmyTank::AttackZoneView() const {
    return Required(_attackZoneView, *this, "_attackZoneView");
}
TankUpgrader* BlueArmyTank::Upgrader() const {
    return _tankUpgrader.Get();
}
GoldenTankOffer* BlueArmyTank::GoldenOffer() const {
    return _goldenTankOffer.Get();
}

// Runs again each time the tank is shown after being hidden, so each Add here needs its Remove in
// OnDisable; otherwise a respawned tank would handle one event twice.
void BlueArmyTank::OnEnable() {
    Health().HealthPointsEnded.Add(this, &BlueArmyTank::OnHealthPointsEnded);
    if (TankUpgrader* upgrader = Upgrader()) {
        upgrader->Opened.Add(this, &BlueArmyTank::OnUpgraderOpened);
        upgrader->Closed.Add(this, &BlueArmyTank::OnUpgraderClosed);
    }
}

void BlueArmyTank::OnDisable() {
    // Reads the Ref directly instead of calling Health(), which would throw if the health part is
    // already gone while the scene is torn down.
    if (game::Health* health = _health.Get())
        health->HealthPointsEnded.Remove(this, &BlueArmyTank::OnHealthPointsEnded);
    if (TankUpgrader* upgrader = Upgrader()) {
        upgrader->Opened.Remove(this, &BlueArmyTank::OnUpgraderOpened);
        upgrader->Closed.Remove(this, &BlueArmyTank::OnUpgraderClosed);
    }
}

void BlueArmyTank::Damage(float value) {
    Health().Damage(value);
}

void BlueArmyTank::Tick() {
    const float deltaTime = engine::Time::DeltaTime();
    AttackZoneView().Tick(deltaTime);
    Attack().Tick(deltaTime);
    if (CaretakerInCamera* caretaker = _caretakerInCamera.Get()) caretaker->Tick(deltaTime);
}

void BlueArmyTank::FixedTick() {
    Attack().FixedTick();
}

// --- Route drive ---------------------------------------------------------------------------------

void BlueArmyTank::MoveToWaypath(Waypath* waypath) {
    // Two drives at once would both advance the same route cursor and both steer the tank, so the
    // old one ends first.
    if (_movingWaypath) StopRoutine(_movingWaypath);
    path = waypath;
    _movingWaypath = StartRoutine(MovingWaypath(waypath));
}

void BlueArmyTank::StopMoveToWaypath(bool keepAnim) {
    if (!_movingWaypath) return;
    StopRoutine(_movingWaypath);
    // A stopped routine never reaches the StopMovement at its own end, so the halt has to be
    // ordered here.
    StopMovement(keepAnim);
    _movingWaypath = {};
}

engine::Routine BlueArmyTank::MovingWaypath(engine::Ref<Waypath> route) {
    // The drive ends on the route's last point, or where the tank stands when the route is freed
    // with its segment; either way the tank halts there, idle.
    while (Waypath* current = route.Get()) {
        // The cursor moves on before the step, so the step already steers toward the new point. A
        // false result means the route is finished.
        if (!AdvanceRouteCursor(*current, GetTransform().Position())) break;
        DriveStep(*current);
        // The route can be freed during this wait. The loop therefore fetches it from the Ref
        // again and must not use the old pointer after resuming.
        co_await Yielder::FixedUpdate();
    }
    StopMovement(false);
}

void BlueArmyTank::DriveStep(Waypath& route) {
    // Set first, so a new range or speed already counts for the target lookup and the move below.
    SetDefaultProperties();
    const engine::Vector3 position = GetTransform().Position();
    // This comes before the test for the upgrade panel: with the panel open the tank still takes
    // on targets, and only the steering is held back.
    if (ITarget* target = AttackZone().CurrentTarget()) {
        // Dead or alive: the attack itself ignores a dead one and turns the turret back.
        StopMovement(false);
        Attack().SetTarget(target);
        return;
    }
    if (!_isUpgraderOpened) {
        const engine::Vector3 offset = route.CurrentPath().Position() - position;
        // Dividing by the length gives a unit direction: an offset of (3, 0, 4) has length 5 and
        // becomes (0.6, 0, 0.8). A tank standing practically on the point gets a zero direction
        // instead of a division by zero.
        const float length = glm::length(offset);
        Move(length > 1e-5f ? offset / length : engine::Vector3{0, 0, 0});
    }
    // Also reached while the panel is open, so the attack does not keep a target that has left the
    // zone.
    Attack().SetTarget(nullptr);
}

// Sets the values from exactly one source and then applies the boost. The order matters, because
// the boost multiplies whatever damage the gun holds at that moment.
void BlueArmyTank::SetDefaultProperties() {
    if (GoldenTankOffer* golden = GoldenOffer(); golden && golden->GoldenTankOfferActive())
        golden->SetGoldenTankAttributes();
    else
        SetUpgradeValues();
    BoostMainGun();
}

void BlueArmyTank::SetUpgradeValues() {
    // Upgrader() may return null elsewhere, but here the station is needed: outside the golden
    // period a drive step without one throws.
    TankUpgrader& upgrader = Required(_tankUpgrader, *this, "_tankUpgrader");
    Movement().ChangeSpeed(float(upgrader.SpeedLevel()));
    Health().ChangeDamageResistance(upgrader.HealthResistance());
    AttackZone().ChangeRange(float(upgrader.Range()));
    if (Weapon* mainGun = Attack().CurrentWeapon()) mainGun->ChangeDamage(upgrader.Damage());
}

// Unlike SetDefaultProperties, this does not ask whether the golden period is running, so it sets
// the upgrade values even while the offer still counts as active.
void BlueArmyTank::ApplyUpgradeValues() {
    SetUpgradeValues();
    BoostMainGun();
}

// Call it once after each setting of the damage. With a set damage of 10 and a boost of 2 the gun
// holds 20; a second call without setting the damage again would make it 40.
void BlueArmyTank::BoostMainGun() {
    // The boosts ride on whatever was set, so neither an upgrade nor the golden values replace
    // them.
    if (Weapon* mainGun = Attack().CurrentWeapon(); mainGun && _mainGunBoost != 1)
        mainGun->ChangeDamage(mainGun->CurrentDamageValue() * _mainGunBoost);
}

void BlueArmyTank::AddMainGunBoost(int factor) {
    // Refused before the product changes: a factor of 0 would turn it into 0, and no later
    // division could bring it back.
    if (factor < 1) throw engine::ArgumentError("a main-gun boost's factor must be at least 1");
    _mainGunBoost *= factor;
    ReapplyMainGunBoost();
}

void BlueArmyTank::RemoveMainGunBoost(int factor) {
    // The test for a factor below 1 comes first, so the remainder is never taken by zero. With
    // boosts of 2 and 3 the product is 6: ending the 2 leaves 3, while ending a 4 throws.
    if (factor < 1 || _mainGunBoost % factor != 0)
        throw engine::ArgumentError("no main-gun boost of that factor is running");
    _mainGunBoost /= factor;
    ReapplyMainGunBoost();
}

// Sets the base values anew instead of dividing the gun's damage. With a base of 10 and two boosts
// of 2 the gun holds 40; when one ends, the damage goes back to 10 and is then doubled to 20.
void BlueArmyTank::ReapplyMainGunBoost() {
    // A hidden (exploded) tank takes its values again at its first drive step; one torn down with
    // its scene takes none.
    if (IsActiveAndEnabled()) SetDefaultProperties();
}

void BlueArmyTank::Move(engine::Vector3 direction) {
    game::Movement& movement = Movement();
    movement.Move(direction);
    movement.Rotation(direction);
    Animator().SetWalkState();
}

void BlueArmyTank::StopMovement(bool keepAnim) {
    Movement().Stop();
    if (!keepAnim) Animator().SetIdleState();
}

// The halt is needed here because DriveStep merely skips steering while the panel is open and,
// with no target, orders no stop itself.
void BlueArmyTank::OnUpgraderOpened() {
    _isUpgraderOpened = true;
    StopMovement(false);
}

// --- Death and explosion -----------------------------------------------------------------------

void BlueArmyTank::OnHealthPointsEnded() {
    if (_isUpgraderOpened) {
        if (TankUpgrader* upgrader = Upgrader()) upgrader->Close();
        // Cleared here as well, so the flag does not depend on the upgrader still existing or on
        // its Closed event arriving.
        _isUpgraderOpened = false;
    }
    if (TokensHolder* holder = _tokensHolder.Get()) holder->Drop();
    StartRoutine(DestroyWithDelay());
}

// The drive is not stopped here; Explode does that. Since this is the tank's own routine, hiding
// the tank during the delay ends it and Destroyed is not raised.
engine::Routine BlueArmyTank::DestroyWithDelay() {
    AttackZoneView().HideLine();
    co_await Yielder::WaitForSeconds(DestroyDelay);
    Destroyed.Raise();
}

// Plays a copy because Explode deactivates the tank right afterwards, and effects inside its own
// tree would vanish with it. The copy is activated explicitly, as its template may be inactive,
// and either component may be absent.
void BlueArmyTank::PlayCopyOf(engine::SceneObject& source, const engine::Vector3& at) const {
    engine::SceneObject& copy = engine::Instantiate(source, at, engine::Quaternion{1, 0, 0, 0});
    copy.SetActive(true);
    if (auto* vfx = copy.GetComponent<engine::ParticleSystem>()) vfx->Play();
    if (auto* explosion = copy.GetComponent<Explosion>()) explosion->Explode();
}

void BlueArmyTank::Explode() {
    // A repeated call must not overwrite the saved place and cursor or play the effects again.
    // Show makes the tank ready to explode once more.
    if (!_isAlive) return;
    const engine::Vector3 position = GetTransform().Position();
    if (engine::ParticleSystem* vfx = _explodeVFX.Get()) PlayCopyOf(vfx->GetSceneObject(), position);
    if (Explosion* explosion = _explosion.Get()) PlayCopyOf(explosion->GetSceneObject(), position);
    DeathPosition = position;
    Waypath* route = path.Get();
    LastWayPointIndex = route ? route->GetPathIndex() : 0;
    // Done while the object is still active. It also clears the drive handle, so the next
    // MoveToWaypath finds no old drive to stop.
    StopMoveToWaypath(false);
    Hide();
    _isAlive = false;
}

void BlueArmyTank::Hide() {
    GetSceneObject().SetActive(false);
}

// Activating the object adds the event handlers again through OnEnable. Health, position and drive
// are not touched, so the caller has to restore what it needs.
void BlueArmyTank::Show() {
    GetSceneObject().SetActive(true);
    _isAlive = true;
}

// --- Cut-scene move and golden-tank hooks ------------------------------------------------------

void BlueArmyTank::MoveToTarget(engine::Transform& target, float speed, std::function<void()> moved) {
    // The routine gets the target's object rather than its transform, so that a Ref can tell when
    // the target is freed during the move.
    StartRoutine(MovingToTarget(&target.GetSceneObject(), speed, std::move(moved)));
    ShowBossOffer(target.GetSceneObject());
}

namespace {
// Makes the tank's body kinematic for a scripted move, and gives it back its own setting when the
// move ends in any way: a direct move must not be pushed aside (or down through the floor) by
// the walls and gates it passes, nor fall while it is moved by hand.
class KinematicWhileMoved {
public:
    // A tank without a rigid body is accepted; then there is nothing to change or give back.
    explicit KinematicWhileMoved(engine::RigidBody* body) : _body(body) {
        if (body) {
            _wasKinematic = body->IsKinematic();
            body->SetIsKinematic(true);
        }
    }
    // The body is held by Ref because it may be freed before the routine's frame is.
    ~KinematicWhileMoved() {
        if (engine::RigidBody* body = _body.Get()) body->SetIsKinematic(_wasKinematic);
    }
    // A copy would restore the body's setting when it is destroyed, possibly in the middle of the
    // move.
    KinematicWhileMoved(const KinematicWhileMoved&) = delete;
    KinematicWhileMoved& operator=(const KinematicWhileMoved&) = delete;

private:
    engine::Ref<engine::RigidBody> _body;
    bool _wasKinematic = false;
};
} // namespace

engine::Routine BlueArmyTank::MovingToTarget(engine::Ref<engine::SceneObject> target, float speed,
                                             std::function<void()> moved) {
    // Lives in the coroutine's frame, so the setting is given back on arrival, when the target is
    // freed, and when the frame is destroyed in mid-move.
    KinematicWhileMoved kinematic(GetComponent<engine::RigidBody>());
    // The rotation is taken once at the start, whereas the target's position is read again each
    // frame, so a moving target is followed.
    if (engine::SceneObject* point = target.Get())
        GetTransform().SetRotation(point->GetTransform().Rotation());
    // A target freed on the way ends the move where the tank stands, with no call back.
    while (engine::SceneObject* point = target.Get()) {
        const engine::Vector3 to = point->GetTransform().Position();
        const engine::Vector3 offset = to - GetTransform().Position();
        const float distance = glm::length(offset);
        if (distance < 1.0f) {
            if (moved) moved();
            co_return;
        }
        // Steps are cut to the remaining distance so the tank cannot overshoot. At speed 100 and
        // 0.02 s per frame a step is 2: from 5 away it goes to 3, then 1, then lands on the
        // target, and the next frame's check calls moved.
        const float step = speed * engine::Time::DeltaTime();
        GetTransform().SetPosition(step >= distance ? to
                                                    : GetTransform().Position() + offset / distance * step);
        co_await engine::NextFrame();
    }
}

void BlueArmyTank::ShowBossOffer(engine::SceneObject& target) {
    GoldenTankOffer* golden = GoldenOffer();
    if (golden && target.GetComponent<RedArmyTank>()) golden->CreateOfferBeginningOfTheBoss();
}

void BlueArmyTank::MoveToDeathPlace() {
    // Without a route only the position is restored. A cursor of 7 saved on a longer route becomes
    // 4 on a route of five points.
    GetTransform().SetPosition(DeathPosition);
    // The route may have changed since the explosion (the pop-up stays open across a level
    // change): the remembered cursor is kept within the route driven now.
    if (Waypath* route = path.Get())
        route->SetPathIndex(std::clamp(LastWayPointIndex, 0, route->PathCount() - 1));
}

void BlueArmyTank::ChangeDeathPositionUntilCheat() {
    DeathPosition = GetTransform().Position();
    Waypath* route = path.Get();
    // Without a route the new place is kept, but LastWayPointIndex stays as it was.
    if (!route) return;
    if (route->HasNextPath()) route->NextWaypath();
    // The golden tank's shot puts the tank back at the death place with LastWayPointIndex: kept
    // with the place, the cursor goes on from here instead of from the last explosion's.
    LastWayPointIndex = route->GetPathIndex();
}

void BlueArmyTank::AllFree() {
    if (DronePatrolWaypath* patrol = dronePatrolWaypath.Get()) patrol->FreeAllSpace();
}

void BlueArmyTank::ResetGoldenTank() {
    // Outside a running golden period nothing happens, so the offer is not completed a second
    // time.
    if (GoldenTankOffer* golden = GoldenOffer(); golden && golden->GoldenTankOfferActive())
        golden->OnOfferCompleted();
}

} // namespace game
