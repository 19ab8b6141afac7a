#pragma once
// TankAttack: the turret attack of a robot tank (the player's and the red army's alike). Its
// driver hands it a target at every drive step; holding a live one, it turns the turret toward
// the target's aim point on the ground plane by at most _rotationSpeed degrees per physics step
// and, once the fire delay of the engagement has run out, fires every weapon of its list that can
// fire at that point, in list order. The delay counts once per engagement: it starts again only
// after a physics step without a live target, so a switch from one live target to another fires
// on at once. Without a live target the turret swings back toward the attack's own rotation.
// The weapons fire at the aim point whatever the turret's heading: the turn is the visible aim.
//
// Element 0 of the weapon list is the main gun (CurrentWeapon). The owner ticks the fire-delay
// clock each frame (Tick) and the attack each physics step (FixedTick). The weapons, the turret
// and the target are scene components held by Ref: a freed target reads as none.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IUpdateLoop.h"
#include "game/core/Timer.h"
#include "game/units/ITarget.h"

namespace game {

class TankWeapon;
class Weapon;

class TankAttack : public engine::Component, public IUpdateLoop, public IFixedUpdateLoop {
public:
    static void Reflect(engine::TypeBuilder<TankAttack>& t);

    // Ticks the fire-delay clock with the frame time, read here (the argument is not used).
    void Tick(float deltaTime) override;
    void FixedTick() override;

    void SetTarget(ITarget* target) { _target = target; }
    void ForgetTarget() { _target.Reset(); }
    ITarget* Target() const { return _target.Get(); }
    // The live target being engaged; none while the handed target is none or dead.
    ITarget* CurrentTarget() const { return _currentTarget.Get(); }

    // The main gun, element 0 of the list; null when the list is empty.
    Weapon* CurrentWeapon() const;
    // Makes `weapon` the main gun (a swapped main-gun model then fires).
    void ChangeWeapon(TankWeapon* weapon);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ValidateLoaded();
    void OnTimerCompleted() { _wasDelayBeforeFire = true; }
    void ReturnTower();
    engine::Transform* Tower() const;

    std::vector<engine::Ref<Weapon>> _weapons;
    engine::Ref<engine::SceneObject> _tower;
    float _rotationSpeed = 2;
    float _delayBeforeFire = 0.2f;
    engine::Ref<ITarget> _target;
    engine::Ref<ITarget> _currentTarget;
    bool _wasDelayBeforeFire = false;
    Timer _timer;
};

} // namespace game
