#pragma once
// SoldierAnimation: the animation parameters of foot soldiers, the commander and the riders of
// enemy vehicles. Their controllers define the bools "Movement", "Shooting" and "Drive" and the
// trigger "Dead"; the names become the animator's keys once, shared by every instance. The
// animator is on the unit's model and belongs to the scene.
#include "engine/anim/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class SoldierAnimation : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SoldierAnimation>& t);

    void PlayMovement(bool isMove);
    void PlayAiming(bool isShoot);
    void PlayDrive(bool isDrive);
    void PlayDead();
    // Back to the controller's entry state with default parameters (the commander's revive).
    void Restart();

private:
    engine::Animator& Animator() const;

    engine::Ref<engine::Animator> _animator;
};

} // namespace game
