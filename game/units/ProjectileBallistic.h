#pragma once
// ProjectileBallistic: the shell. Send turns it to face a world point and flies it straight on
// past the point until its life time ends. However it ends (contact or life time) it blasts:
// every collider within _radius (triggers included, in the physics engine's collider order) that
// bears the sender's enemy tag and carries an IHealth takes the damage, once per collider; then
// the shell's tweens complete, the object deactivates, and an ExplosionMedium and a Fire effect
// play from the effect pool.
#include "game/units/Projectile.h"

namespace game {

class ProjectileBallistic : public Projectile {
public:
    static void Reflect(engine::TypeBuilder<ProjectileBallistic>& t);

    // `direction` is the world point to face; the trail is kept.
    void Send(engine::Vector3 direction, float damageValue, IProjectileSender* sender) override;
    // Blasts once per flight; a shell already back in the pool does nothing.
    void Destroy() override;

    float Radius() const { return _radius; }

private:
    float _radius = 7;
    engine::Vector3 _firePosition{0, -3, 0};
    // Authored with the shell; no flight reads it.
    float _height = 15;
};

} // namespace game
