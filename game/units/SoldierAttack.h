#pragma once
// SoldierAttack: the shooting part of red soldiers and the commander. Holding a live target it
// turns the soldier toward it, a bounded step per physics step, shows aiming, and after the aim
// delay fires its weapon whenever the weapon is ready, raising Fired after every shot. Losing the
// target, or its death, returns it to idle: the next target waits the full delay again. The
// delay runs on the owner's frame ticks. Weapon, animation and the turned transform belong to the
// soldier; the target is a scene component held by Ref, so a freed target reads as none.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IUpdateLoop.h"
#include "game/core/Timer.h"
#include "game/units/ITarget.h"

namespace game {

class Weapon;
class SoldierAnimation;

class SoldierAttack : public engine::Component, public IFixedUpdateLoop, public IUpdateLoop {
public:
    static void Reflect(engine::TypeBuilder<SoldierAttack>& t);

    Weapon* CurrentWeapon() const { return _weapon.Get(); }
    ITarget* Target() const { return _target.Get(); }
    void SetTarget(ITarget* target) { _target = target; }
    void ForgetTarget() { _target.Reset(); }

    // Advances the aim delay.
    void Tick(float deltaTime) override { _timer.Tick(deltaTime); }
    // One step of aiming and firing.
    void FixedTick() override;

    engine::Event<> Fired;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDelayEnded() { _wasDelayBeforeFire = true; }
    void GoIdle();

    engine::Ref<Weapon> _weapon;
    engine::Ref<SoldierAnimation> _animation;
    engine::Ref<engine::SceneObject> _soldier;
    float _rotationSpeed = 25;
    float _delayBeforeFire = 0.5f;
    engine::Ref<ITarget> _target;
    bool _wasDelayBeforeFire = false;
    Timer _timer;
};

} // namespace game
