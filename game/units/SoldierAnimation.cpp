/*
 * Translates a soldier's states into animator parameters: three switches set on or off by the
 * caller, one death trigger and a full reset. Each call looks up the animator afresh and throws if
 * it is missing.
 */
#include "game/units/SoldierAnimation.h"

#include "engine/core/Errors.h"

namespace game {

namespace {

struct Keys {
    int Movement = engine::Animator::StringToHash("Movement");
    int Shooting = engine::Animator::StringToHash("Shooting");
    int Drive = engine::Animator::StringToHash("Drive");
    int Dead = engine::Animator::StringToHash("Dead");
};

// The static is built on the first call and reused afterwards, so the names are hashed once, and
// not before something is played. C++ makes this first construction thread-safe.
const Keys& SharedKeys() {
    static const Keys keys;
    return keys;
}

} // namespace

void SoldierAnimation::Reflect(engine::TypeBuilder<SoldierAnimation>& t) {
    t.Field("_animator", &SoldierAnimation::_animator);
}

engine::Animator& SoldierAnimation::Animator() const {
    engine::Animator* animator = _animator.Get();
    if (!animator)
        throw engine::NullReferenceError("SoldierAnimation on '" + GetSceneObject().Path() +
                                         "' has no animator");
    return *animator;
}

void SoldierAnimation::PlayMovement(bool isMove) {
    Animator().SetBool(SharedKeys().Movement, isMove);
}
void SoldierAnimation::PlayAiming(bool isShoot) {
    Animator().SetBool(SharedKeys().Shooting, isShoot);
}
void SoldierAnimation::PlayDrive(bool isDrive) {
    Animator().SetBool(SharedKeys().Drive, isDrive);
}
void SoldierAnimation::PlayDead() {
    Animator().SetTrigger(SharedKeys().Dead);
}
void SoldierAnimation::Restart() {
    // Resets the animator as a whole, so the parameters need no separate clearing here.
    Animator().Rebind();
}

} // namespace game
