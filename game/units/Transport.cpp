/*
 * Holds what the vehicle kinds share: access to the required parts, steering passed on to the
 * movement part, and the path from the health's event to the kind's own OnDestroyed. Subscribing
 * on enable and unsubscribing on disable keeps that path open only while the vehicle is enabled.
 */
#include "game/units/Transport.h"

#include "engine/scene/SceneObject.h"
#include "game/economy/TokensHolder.h"
#include "game/units/Health.h"
#include "game/units/Movement.h"
#include "game/units/RequiredPart.h"
#include "game/units/TargetIndicator.h"
#include "game/units/TransportAttack.h"

namespace game {

// The token holder is not bound here; a kind binds it through ReflectTokensHolder, and waking
// needs it set.
void Transport::Reflect(engine::TypeBuilder<Transport>& t) {
    t.Field("_movement", &Transport::_movement)
        .Field("_health", &Transport::_health)
        .Field("_attack", &Transport::_attack)
        .Field("_targetIndicator", &Transport::_targetIndicator);
}

TransportAttack& Transport::Attack() const {
    return RequiredPart(_attack, *this, "Transport", "_attack");
}
game::Movement& Transport::Movement() const {
    return RequiredPart(_movement, *this, "Transport", "_movement");
}
game::Health& Transport::Health() const {
    return RequiredPart(_health, *this, "Transport", "_health");
}
game::TokensHolder& Transport::TokensHolder() const {
    return RequiredPart(_tokensHolder, *this, "Transport", "_tokensHolder");
}

// The count is copied once, so TokensCount does not follow later changes in the holder.
void Transport::OnWake() {
    _tokensCount = TokensHolder().Tokens();
}

void Transport::OnEnable() {
    Health().HealthPointsEnded.Add(this, &Transport::OnHealthPointsEnded);
}

void Transport::OnDisable() {
    // The health may already be gone when the scene is torn down.
    if (game::Health* health = _health.Get())
        health->HealthPointsEnded.Remove(this, &Transport::OnHealthPointsEnded);
}

// Both calls get the same direction, so the vehicle turns toward where it travels.
void Transport::Move(engine::Vector3 direction) {
    game::Movement& movement = Movement();
    movement.Move(direction);
    movement.Rotation(direction);
}

void Transport::StopMovement() {
    Movement().Stop();
}

// Destroyed comes first, so its listeners run before the kind drops tokens and destroys the
// object.
void Transport::OnHealthPointsEnded() {
    _destroyed.Raise();
    OnDestroyed();
}

void Transport::DropTokensAndDestroy() {
    TokensHolder().Drop();
    engine::Destroy(GetSceneObject());
}

} // namespace game
