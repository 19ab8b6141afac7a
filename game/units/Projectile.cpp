/*
 * Runs a pooled shot from Send to Destroy. Send stores the damage and the sender's tags, restarts
 * the timer and starts a routine that moves the shot every frame. The flight ends through the
 * virtual Destroy, called either by the completed timer or by a contact that did damage, so a
 * derived shot can add its own ending to both.
 */
#include "game/units/Projectile.h"

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/units/EnemyHealth.h"

namespace game {

void Projectile::Reflect(engine::TypeBuilder<Projectile>& t) {
    t.Field("LifeTime", &Projectile::LifeTime, engine::AtLeast(0))
        .Field("Speed", &Projectile::Speed, engine::AtLeast(0))
        .Field("Trail", &Projectile::Trail);
}

void Projectile::OnWake() {
    // Subscribed once per copy and kept across flights; Send only restarts the timer.
    Timer.Completed.Add(this, &Projectile::OnLifeTimeEnded);
}

void Projectile::OnDestroy() {
    Timer.Completed.Remove(this, &Projectile::OnLifeTimeEnded);
}

void Projectile::OnUpdate() {
    Timer.Tick(engine::Time::DeltaTime());
}

void Projectile::SetSender(IProjectileSender* sender) {
    _sender = sender;
    // A null sender leaves both tags empty instead of keeping those of the previous flight.
    _senderSelfTag = sender ? sender->SelftTag() : std::string();
    _senderEnemyTag = sender ? sender->EnemyTag() : std::string();
}

void Projectile::ChangeSpeed(float speed) {
    if (speed < 0) throw engine::InvalidOperationError("Speed can't be less zero");
    Speed = speed;
}

void Projectile::Send(engine::Vector3 direction, float damageValue, IProjectileSender* sender) {
    if (engine::TrailRenderer* trail = Trail.Get()) trail->Clear();
    SetSender(sender);
    DamageValue = damageValue;
    // The old routine must end before BeginFlight overwrites its handle, or two routines would
    // move the shot at once.
    StopFlight();
    Timer.Start(LifeTime);
    BeginFlight(direction);
}

void Projectile::StartPathHere() {
    // Wherever the pool left it, the shot's first sweep starts where the weapon put it.
    if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->StartPathHere();
}

void Projectile::Destroy() {
    StopFlight();
    GetSceneObject().SetActive(false);
}

void Projectile::StopFlight() {
    if (MoveToTargetCoroutine) StopRoutine(MoveToTargetCoroutine);
    MoveToTargetCoroutine = {};
}

void Projectile::BeginFlight(engine::Vector3 direction) {
    // Comes before the routine starts, since its first step runs inside StartRoutine and would
    // otherwise be missing from the sweep.
    StartPathHere();
    MoveToTargetCoroutine = StartRoutine(MoveToTarget(direction));
}

engine::Routine Projectile::MoveToTarget(engine::Vector3 direction) {
    for (;;) {
        // The direction's length scales the step. With length 1, Speed 80 and a frame of 0.02 s,
        // the shot moves 1.6 units.
        GetTransform().Translate(direction * Speed * engine::Time::DeltaTime(), engine::Space::Self);
        co_await engine::NextFrame();
    }
}

bool Projectile::TryHurt(engine::Collider& collider) const {
    IHealth* health = EnemyHealth(collider, _senderEnemyTag);
    if (!health) return false;
    health->Damage(DamageValue, _senderSelfTag);
    return true;
}

void Projectile::OnTriggerBegin(engine::Collider& other) {
    // Destroy clears the flight handle, so a further contact reported after the shot has ended
    // does no damage.
    if (!IsFlying()) return;
    if (TryHurt(other)) Destroy();
}

} // namespace game
