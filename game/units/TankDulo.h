#pragma once
// TankDulo: the tank's main gun, a twin gun. Each shot takes two Tank shells from the scene's
// projectile pool, one at the right muzzle and one at the left, each aimed from its muzzle at the
// target point, and plays the muzzle flash of each side. The gun is then cooling down for
// Cooldown seconds of its frame clock; a disabled gun does not hear its cooldown end, so it stays
// unready until it is enabled again and a cooldown completes.
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Timer.h"
#include "game/units/Particle.h"
#include "game/units/ProjectileType.h"
#include "game/units/TankWeapon.h"

namespace game {

class Projectile;

class TankDulo : public TankWeapon {
public:
    static void Reflect(engine::TypeBuilder<TankDulo>& t);

    bool CanFire() const override { return _canFire; }
    // Throws InvalidOperationError when the scene has no projectile pool; the gun stays ready.
    void Fire(engine::Vector3 targetPosition) override;

    // For guns built in code; content sets these fields.
    void SetParts(engine::SceneObject* muzzleRight, engine::SceneObject* muzzleLeft, float bulletSpeed,
                  Particle* fireVFXRight = nullptr, Particle* fireVFXLeft = nullptr);
    void SetTags(std::string selfTag, std::string enemyTag) {
        _selfTag = std::move(selfTag);
        _enemyTag = std::move(enemyTag);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnCooldownCompleted() { _canFire = true; }
    engine::Transform& MuzzleOf(const engine::Ref<engine::SceneObject>& muzzle) const;
    static void Send(Projectile& shell, const engine::Vector3& origin, const engine::Vector3& target,
                     float speed, float damage, IProjectileSender* sender);

    engine::Ref<engine::SceneObject> _muzzleRight;
    engine::Ref<engine::SceneObject> _muzzleLeft;
    float _bulletSpeed = 80;
    engine::Ref<Particle> _fireVFXRight;
    engine::Ref<Particle> _fireVFXLeft;
    bool _canFire = true;
    Timer _timer;
};

} // namespace game
