#include "game/units/TankDulo.h"

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "game/units/Projectile.h"
#include "game/units/ProjectilesObjectPool.h"

namespace game {

void TankDulo::Reflect(engine::TypeBuilder<TankDulo>& t) {
    t.Base<TankWeapon>();
    t.Field("_muzzleRight", &TankDulo::_muzzleRight)
        .Field("_muzzleLeft", &TankDulo::_muzzleLeft)
        .Field("_bulletSpeed", &TankDulo::_bulletSpeed, engine::AtLeast(0))
        .Field("_fireVFXRight", &TankDulo::_fireVFXRight)
        .Field("_fireVFXLeft", &TankDulo::_fireVFXLeft);
}

void TankDulo::SetParts(engine::SceneObject* muzzleRight, engine::SceneObject* muzzleLeft, float bulletSpeed,
                        Particle* fireVFXRight, Particle* fireVFXLeft) {
    _muzzleRight = muzzleRight;
    _muzzleLeft = muzzleLeft;
    _bulletSpeed = bulletSpeed;
    _fireVFXRight = fireVFXRight;
    _fireVFXLeft = fireVFXLeft;
}

void TankDulo::OnEnable() {
    _timer.Completed.Add(this, &TankDulo::OnCooldownCompleted);
}
void TankDulo::OnDisable() {
    _timer.Completed.Remove(this, &TankDulo::OnCooldownCompleted);
}
void TankDulo::OnUpdate() {
    _timer.Tick(engine::Time::DeltaTime());
}

engine::Transform& TankDulo::MuzzleOf(const engine::Ref<engine::SceneObject>& muzzle) const {
    // A gun set up without a muzzle fires from its own object.
    engine::SceneObject* object = muzzle.Get();
    return object ? object->GetTransform() : GetTransform();
}

void TankDulo::Send(Projectile& shell, const engine::Vector3& origin, const engine::Vector3& target,
                    float speed, float damage, IProjectileSender* sender) {
    const engine::Vector3 offset = target - origin;
    const float length = glm::length(offset);
    shell.GetTransform().SetPosition(origin);
    // A target at the muzzle itself gives the zero direction, which looks along no axis: the shell
    // leaves unturned rather than along the heading it had when it was pooled.
    const engine::Vector3 direction = length > 1e-5f ? offset / length : engine::Vector3{0, 0, 0};
    shell.GetTransform().SetRotation(engine::math::LookRotation(direction));
    shell.ChangeSpeed(speed);
    shell.Send({0, 0, 1}, damage, sender);
}

void TankDulo::Fire(engine::Vector3 targetPosition) {
    ProjectilesObjectPool* projectiles = ProjectilesObjectPool::Container();
    if (!projectiles)
        throw engine::InvalidOperationError("TankDulo " + Name() + ": the scene has no projectile pool");
    _canFire = false;
    const engine::Vector3 right = MuzzleOf(_muzzleRight).Position();
    const engine::Vector3 left = MuzzleOf(_muzzleLeft).Position();
    Projectile& first = projectiles->GetProjectile(ProjectileType::Tank);
    Projectile& second = projectiles->GetProjectile(ProjectileType::Tank);
    Send(first, right, targetPosition, _bulletSpeed, float(DamageValue), this);
    Send(second, left, targetPosition, _bulletSpeed, float(DamageValue), this);
    if (Particle* flash = _fireVFXRight.Get()) flash->PlayIn(right);
    if (Particle* flash = _fireVFXLeft.Get()) flash->PlayIn(left);
    _timer.Start(Cooldown);
}

} // namespace game
