/*
 * Flies a shell toward a world point and turns the end of its flight into a blast. Send replaces
 * the base version but uses the same timer and flight routine, so life time and contact both lead
 * to the Destroy here.
 */
#include "game/units/ProjectileBallistic.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/units/Particle.h"
#include "game/units/ParticlesObjectPool.h"

namespace game {

void ProjectileBallistic::Reflect(engine::TypeBuilder<ProjectileBallistic>& t) {
    t.Base<Projectile>();
    t.Field("_radius", &ProjectileBallistic::_radius, engine::AtLeast(0))
        .Field("_firePosition", &ProjectileBallistic::_firePosition)
        .Field("_height", &ProjectileBallistic::_height, engine::AtLeast(0));
}

void ProjectileBallistic::Send(engine::Vector3 direction, float damageValue, IProjectileSender* sender) {
    SetSender(sender);
    DamageValue = damageValue;
    StopFlight();
    GetTransform().LookAt(direction);
    Timer.Start(LifeTime);
    // The flight moves in the shell's own axes, so after LookAt the local forward axis leads
    // toward the point.
    BeginFlight({0, 0, 1});
}

void ProjectileBallistic::Destroy() {
    // The active flag marks a flight that has not blasted yet; it goes off below, so a second call
    // does no damage and plays no effects.
    if (!GetSceneObject().ActiveSelf()) return;
    // Read before the tweens complete, as they may move the shell; damage and effects then share
    // one centre.
    const engine::Vector3 position = GetTransform().Position();
    for (engine::Collider* c : engine::PhysicsWorld::Of(GetScene()).OverlapSphere(position, _radius))
        TryHurt(*c);
    engine::tween::CompleteAll(GetTransform());
    StopFlight();
    GetSceneObject().SetActive(false);

    ParticlesObjectPool* effects = ParticlesObjectPool::Container();
    // By now the damage is done and the shell is free again, so a missing effect pool costs only
    // the visuals.
    if (!effects) {
        engine::Log::Error("ProjectileBallistic {0}: no ParticlesObjectPool in the scene for its blast",
                           Name());
        return;
    }
    effects->GetParticle(ParticleType::ExplosionMedium).PlayIn(position);
    effects->GetParticle(ParticleType::Fire).PlayIn(position + _firePosition);
}

} // namespace game
