#include "game/units/AISoldier.h"

#include "game/units/RequiredPart.h"
#include "game/world/CaretakerInCamera.h"

namespace game {

void AISoldier::Reflect(engine::TypeBuilder<AISoldier>& t) {
    ReflectSoldier(t);
    t.Field("_attackZone", &AISoldier::_attackZone)
        .Field("_stoppingDistance", &AISoldier::_stoppingDistance, engine::AtLeast(0))
        .Field("_tokensHolder", &AISoldier::_tokensHolder)
        .Field("_soldierAttack", &AISoldier::_soldierAttack)
        .Field("_caretakerInCamera", &AISoldier::_caretakerInCamera);
}

game::AttackZone& AISoldier::Zone() const {
    return RequiredPart(_attackZone, *this, "AISoldier", "attack zone");
}

SoldierAttack& AISoldier::Attack() const {
    return RequiredPart(_soldierAttack, *this, "AISoldier", "soldier attack");
}

void AISoldier::Tick(float time) {
    Attack().Tick(time);
    if (CaretakerInCamera* caretaker = _caretakerInCamera.Get()) caretaker->Tick(time);
}

void AISoldier::FixedTick() {
    FollowTarget();
    Attack().FixedTick();
}

void AISoldier::FollowTarget() {
    SoldierAttack& attack = Attack();
    ITarget* target = Zone().CurrentTarget();
    if (!target) {
        attack.ForgetTarget();
        StopMovement();
        return;
    }
    const engine::Vector3 self = GetTransform().Position();
    const engine::Vector3 aim = target->AimTransform().Position();
    if (glm::distance(self, aim) < _stoppingDistance) {
        StopMovement();
        attack.SetTarget(target);
        return;
    }
    if (target->IsLowPriority()) return;
    attack.ForgetTarget();
    // Along the ground: a target whose aim point sits higher or lower must not lift the soldier
    // off the ground or press it into it.
    engine::Vector3 direction{aim.x - self.x, 0, aim.z - self.z};
    const float length = glm::length(direction);
    Move(length > engine::math::NormalizeEpsilon ? direction / length : engine::Vector3{});
}

void AISoldier::OnDestroyed() {
    if (game::TokensHolder* holder = _tokensHolder.Get()) holder->Drop();
}

} // namespace game
