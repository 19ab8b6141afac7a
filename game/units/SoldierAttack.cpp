/*
 * Turns a soldier towards its target each physics step, holds the aiming pose and fires once an
 * opening delay has passed. Losing the target resets the cycle.
 */
#include "game/units/SoldierAttack.h"

#include "game/core/TransformExtensions.h"
#include "game/units/SoldierAnimation.h"
#include "game/units/Weapon.h"

namespace game {

void SoldierAttack::Reflect(engine::TypeBuilder<SoldierAttack>& t) {
    t.Field("_weapon", &SoldierAttack::_weapon)
        .Field("_animation", &SoldierAttack::_animation)
        .Field("_soldier", &SoldierAttack::_soldier)
        .Field("_rotationSpeed", &SoldierAttack::_rotationSpeed, engine::AtLeast(0))
        .Field("_delayBeforeFire", &SoldierAttack::_delayBeforeFire, engine::AtLeast(0));
}

void SoldierAttack::OnEnable() {
    _timer.Completed.Add(this, &SoldierAttack::OnDelayEnded);
}
void SoldierAttack::OnDisable() {
    _timer.Completed.Remove(this, &SoldierAttack::OnDelayEnded);
}

void SoldierAttack::GoIdle() {
    // The elapsed time stays; a new target starts the delay afresh.
    _timer.Stop();
    // Without this reset the next target would be fired at with no delay.
    _wasDelayBeforeFire = false;
    if (SoldierAnimation* animation = _animation.Get()) animation->PlayAiming(false);
}

void SoldierAttack::FixedTick() {
    ITarget* target = _target.Get();
    if (!target || !target->IsAlive()) {
        GoIdle();
        return;
    }
    const engine::Vector3 aim = target->AimTransform().Position();
    // Turns the linked soldier when there is one, otherwise the object this component sits on.
    engine::Transform& soldier = _soldier ? _soldier->GetTransform() : GetTransform();
    TransformExtensions::LookAtXZ(soldier, aim, _rotationSpeed);
    if (SoldierAnimation* animation = _animation.Get()) animation->PlayAiming(true);
    if (_wasDelayBeforeFire) {
        Weapon* weapon = _weapon.Get();
        if (weapon && weapon->CanFire()) {
            // The aim point was read at the start of this step, so the shot and the turn use the
            // same position.
            weapon->Fire(aim);
            Fired.Raise();
        }
    } else if (!_timer.IsStarted) {
        // Started only when not already running, since a restart on each step would keep the delay
        // from running out.
        _timer.Start(_delayBeforeFire);
    }
}

} // namespace game
