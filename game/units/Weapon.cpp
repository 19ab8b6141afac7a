/*
 * Runs the ready flag and cooldown timer that guns share, and launches their projectiles from the
 * scene's pool. StartCooldown clears the flag, OnUpdate advances the timer, and the timer's
 * Completed event sets the flag again through a handler held from OnEnable to OnDisable. SendAimed
 * and SendUnturned launch a shot but do not start the cooldown, so a firing has to call
 * StartCooldown itself.
 */
#include "game/units/Weapon.h"

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/units/Projectile.h"
#include "game/units/ProjectilesObjectPool.h"
#include "game/world/LoadChecks.h"

namespace game {

void Weapon::Reflect(engine::TypeBuilder<Weapon>& t) {
    t.Field("DamageValue", &Weapon::DamageValue, engine::AtLeast(0))
        .Field("Cooldown", &Weapon::Cooldown, engine::Above(0))
        .Field("_enemyTag", &Weapon::_enemyTag)
        .Field("_selfTag", &Weapon::_selfTag);
}

void Weapon::ChangeDamage(int damageValue) {
    // Zero passes, matching the lower bound of the content field.
    if (damageValue < 0) throw engine::ArgumentError("");
    DamageValue = damageValue;
}

void Weapon::ChangeCooldown(float cooldown) {
    if (cooldown < 0) throw engine::ArgumentError("");
    Cooldown = cooldown;
}

void Weapon::OnEnable() {
    _timer.Completed.Add(this, &Weapon::OnCooldownEnded);
}

void Weapon::OnDisable() {
    _timer.Completed.Remove(this, &Weapon::OnCooldownEnded);
}

void Weapon::OnUpdate() {
    _timer.Tick(engine::Time::DeltaTime());
}

void Weapon::StartCooldown(float seconds) {
    // Cleared before the timer starts, so a completion raised from inside Start would still leave
    // the weapon ready.
    _canFire = false;
    _timer.Start(seconds);
}

ProjectilesObjectPool& Weapon::ProjectilePool() const {
    // Looked up on every call, so the weapon keeps no pointer that could outlive the pool's scene.
    if (ProjectilesObjectPool* pool = ProjectilesObjectPool::Container()) return *pool;
    throw engine::InvalidOperationError(TypeName() + " on '" + GetSceneObject().Path() +
                                        "': the scene has no projectile pool to fire from");
}

Projectile& Weapon::SendAimed(ProjectileType type, const engine::Vector3& muzzle,
                              const engine::Vector3& target, float speed) {
    Projectile& shot = ProjectilePool().GetProjectile(type);
    const engine::Vector3 offset = target - muzzle;
    const float length = glm::length(offset);
    // An offset of (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). Without the threshold, equal
    // points would divide zero by zero and give NaN.
    const engine::Vector3 direction = length > 1e-5f ? offset / length : engine::Vector3{0, 0, 0};
    shot.GetTransform().SetPosition(muzzle);
    // The zero direction looks along no axis: the shot leaves unturned rather than along the
    // heading it had when it was pooled.
    shot.GetTransform().SetRotation(engine::math::LookRotation(direction));
    shot.ChangeSpeed(speed);
    shot.Send({0, 0, 1}, float(DamageValue), this);
    return shot;
}

Projectile& Weapon::SendUnturned(ProjectileType type, const engine::Vector3& muzzle,
                                 const engine::Vector3& argument, std::optional<float> speed) {
    Projectile& shot = ProjectilePool().GetProjectile(type);
    shot.GetTransform().SetPosition(muzzle);
    // The test asks whether a speed was given, not whether it is nonzero: a speed of 0 is still
    // applied.
    if (speed) shot.ChangeSpeed(*speed);
    shot.Send(argument, float(DamageValue), this);
    return shot;
}

void Weapon::CheckShotType(ShotSending sending, ProjectileType type, const char* field) const {
    if (!ProjectileObjectInPool::Suits(sending, type))
        FailLoadCheck(*this, field, ProjectileObjectInPool::WhyNot(sending, type));
}

} // namespace game
