/*
 * Drives a turret from two clocks that meet in one flag. FixedTick starts the fire delay when a
 * live target appears, Tick advances it each frame, and the timer's Completed event sets
 * _wasDelayBeforeFire, which opens fire on later physics steps. Losing the target resets timer and
 * flag together.
 */
#include "game/units/TankAttack.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "game/core/TransformExtensions.h"
#include "game/units/TankWeapon.h"
#include "game/units/Weapon.h"
#include "game/world/LoadChecks.h"

namespace game {

void TankAttack::Reflect(engine::TypeBuilder<TankAttack>& t) {
    t.Field("_weapons", &TankAttack::_weapons)
        .Field("_tower", &TankAttack::_tower)
        .Field("_rotationSpeed", &TankAttack::_rotationSpeed, engine::AtLeast(0))
        .Field("_delayBeforeFire", &TankAttack::_delayBeforeFire, engine::AtLeast(0))
        .OnLoaded(&TankAttack::ValidateLoaded);
}

void TankAttack::ValidateLoaded() {
    if (_weapons.empty()) FailLoadCheck(*this, "_weapons", "a tank's attack needs at least one weapon");
}

void TankAttack::OnEnable() {
    _timer.Completed.Add(this, &TankAttack::OnTimerCompleted);
}
void TankAttack::OnDisable() {
    _timer.Completed.Remove(this, &TankAttack::OnTimerCompleted);
}

void TankAttack::Tick(float) {
    _timer.Tick(engine::Time::DeltaTime());
}

Weapon* TankAttack::CurrentWeapon() const {
    return _weapons.empty() ? nullptr : _weapons.front().Get();
}

// Only element 0 is replaced, so further weapons keep their place and go on firing.
void TankAttack::ChangeWeapon(TankWeapon* weapon) {
    if (_weapons.empty())
        _weapons.emplace_back(weapon);
    else
        _weapons.front() = weapon;
}

engine::Transform* TankAttack::Tower() const {
    engine::SceneObject* tower = _tower.Get();
    return tower ? &tower->GetTransform() : nullptr;
}

void TankAttack::ReturnTower() {
    engine::Transform* tower = Tower();
    if (!tower) return;
    // The share of the remaining turn covered now: a delta of 0.02 s gives 0.04, so the swing
    // slows as it nears the end. The cap at 1 stops long frames from overshooting.
    const float t = std::min(1.0f, 2.0f * engine::Time::DeltaTime());
    tower->SetRotation(engine::math::Slerp(tower->Rotation(), GetTransform().Rotation(), t));
}

void TankAttack::FixedTick() {
    ITarget* target = _target.Get();
    if (!target || !target->IsAlive()) {
        _currentTarget.Reset();
        _timer.Stop();
        _wasDelayBeforeFire = false;
        ReturnTower();
        return;
    }
    _currentTarget = target;
    const engine::Vector3 aim = target->AimTransform().Position();
    if (engine::Transform* tower = Tower()) TransformExtensions::LookAtXZ(*tower, aim, _rotationSpeed);
    if (_wasDelayBeforeFire) {
        for (const engine::Ref<Weapon>& ref : _weapons)
            if (Weapon* weapon = ref.Get(); weapon && weapon->CanFire()) weapon->Fire(aim);
    } else if (!_timer.IsStarted) {
        // The IsStarted test lets a running delay finish; restarting it on every step would keep
        // pushing its end away.
        _timer.Start(_delayBeforeFire);
    }
}

} // namespace game
