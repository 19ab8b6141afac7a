#include "game/units/Automate.h"

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "game/units/Particle.h"
#include "game/units/ParticlesObjectPool.h"
#include "game/units/Projectile.h"
#include "game/units/ProjectilesObjectPool.h"

namespace game {

void Automate::Reflect(engine::TypeBuilder<Automate>& t) {
    t.Base<Weapon>();
    t.Field("_bulletSpeed", &Automate::_bulletSpeed, engine::AtLeast(0))
        .Field("_muzzle", &Automate::_muzzle)
        .Field("_pojectileType", &Automate::_pojectileType)
        .Field("_bulletExplosion", &Automate::_bulletExplosion);
}

void Automate::OnEnable() {
    _timer.Completed.Add(this, &Automate::OnCooldownEnded);
}
void Automate::OnDisable() {
    _timer.Completed.Remove(this, &Automate::OnCooldownEnded);
}
void Automate::OnUpdate() {
    _timer.Tick(engine::Time::DeltaTime());
}

engine::Transform& Automate::Muzzle() const {
    // A rifle set up without a muzzle fires from its own object.
    engine::SceneObject* muzzle = _muzzle.Get();
    return muzzle ? muzzle->GetTransform() : GetTransform();
}

void Automate::Fire(engine::Vector3 targetPosition) {
    ProjectilesObjectPool* projectiles = ProjectilesObjectPool::Container();
    ParticlesObjectPool* effects = ParticlesObjectPool::Container();
    if (!projectiles || !effects)
        throw engine::InvalidOperationError("Automate " + Name() +
                                            ": the scene has no projectile or effect pool");
    _canFire = false;
    const engine::Vector3 origin = Muzzle().Position();
    effects->GetParticle(_bulletExplosion).PlayIn(origin);

    Projectile& bullet = projectiles->GetProjectile(_pojectileType);
    const engine::Vector3 offset = targetPosition - origin;
    const float length = glm::length(offset);
    const engine::Vector3 direction = length > 1e-5f ? offset / length : engine::Vector3{0, 0, 0};
    bullet.GetTransform().SetPosition(origin);
    // A target at the muzzle itself gives the zero direction, which looks along no axis: the
    // bullet leaves unturned rather than along the heading it had when it was pooled.
    bullet.GetTransform().SetRotation(engine::math::LookRotation(direction));
    bullet.ChangeSpeed(_bulletSpeed);
    bullet.Send({0, 0, 1}, float(DamageValue), this);
    _timer.Start(Cooldown);
}

} // namespace game
