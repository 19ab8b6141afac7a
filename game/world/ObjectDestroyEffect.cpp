/*
 * Plays the end of a destroyable: its explosion, a pooled fire and copies of the authored effects.
 * The references are checked when content loads; enabling then subscribes to Destroyed and
 * disabling unsubscribes, so the handler is attached only while the component is enabled. The fire
 * and the copies share one position, read when the event arrives.
 */
#include "game/world/ObjectDestroyEffect.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "game/units/Particle.h"
#include "game/units/ParticlesObjectPool.h"
#include "game/units/RequiredPart.h"
#include "game/world/Explosion.h"
#include "game/world/LoadChecks.h"

namespace game {

void ObjectDestroyEffect::Reflect(engine::TypeBuilder<ObjectDestroyEffect>& t) {
    t.Field("_vfx", &ObjectDestroyEffect::_vfx)
        .Field("_explosion", &ObjectDestroyEffect::_explosion)
        .Field("_destroyable", &ObjectDestroyEffect::_destroyable)
        .OnLoaded(&ObjectDestroyEffect::ValidateLoaded);
}

void ObjectDestroyEffect::ValidateLoaded() {
    RequireSet(*this, bool(_explosion), "_explosion");
    RequireSet(*this, bool(_destroyable), "_destroyable");
    for (size_t i = 0; i < _vfx.size(); ++i) {
        const engine::ParticleSystem* vfx = _vfx[i].Get();
        // Names the entry by its index, so a bad third template is reported as "_vfx[2]".
        const std::string field = "_vfx[" + std::to_string(i) + "]";
        // Throws on an empty entry, so vfx is not null where the next check dereferences it.
        RequireSet(*this, vfx != nullptr, field);
        if (!PlaysOnceThen(vfx, vfx->GetSceneObject(), engine::ParticleStopAction::Destroy))
            FailLoadCheck(*this, field,
                          "each copy is left where the object was destroyed and must remove itself once "
                          "played: a template whose root particle system does not loop and whose "
                          "StopAction is Destroy");
    }
}

// Add here and Remove in OnDisable name the same object and method; they must stay a pair, or
// repeated activation would pile up handlers.
void ObjectDestroyEffect::OnEnable() {
    RequiredPart(_destroyable, *this, "ObjectDestroyEffect", "_destroyable")
        .Destroyed()
        .Add(this, &ObjectDestroyEffect::OnDestroyed);
}

void ObjectDestroyEffect::OnDisable() {
    // The destroyable may be gone before this component is disabled; then there is no event left
    // to unsubscribe from.
    if (IDestroyable* destroyable = _destroyable.Get())
        destroyable->Destroyed().Remove(this, &ObjectDestroyEffect::OnDestroyed);
}

void ObjectDestroyEffect::OnDestroyed() {
    // Read before Explode, so the fire and the copies appear where the object stood before the
    // explosion ran.
    const engine::Vector3 position = GetTransform().Position();
    RequiredPart(_explosion, *this, "ObjectDestroyEffect", "_explosion").Explode();
    PlayFire(position);
    engine::InstantiateOptions at;
    at.Position = position;
    at.Rotation = engine::math::Identity();
    // The copies get no parent, so they stay in the scene when this object goes. A template that
    // no longer exists is skipped.
    for (const engine::Ref<engine::ParticleSystem>& vfx : _vfx)
        if (const engine::ParticleSystem* source = vfx.Get())
            engine::InstantiateInto(GetScene(), source->GetSceneObject(), nullptr, at)
                .GetComponent<engine::ParticleSystem>()
                ->Play();
}

void ObjectDestroyEffect::PlayFire(const engine::Vector3& position) {
    // A missing fire must not stop the unit's death (its tokens, its squad's count): it is reported.
    ParticlesObjectPool* effects = ParticlesObjectPool::Container();
    if (!effects || !effects->HasEntryFor(ParticleType::Fire)) {
        engine::Log::Error("ObjectDestroyEffect on '{0}': no effect pool with a Fire entry for its fire",
                           GetSceneObject().Path());
        // OnDestroyed carries on after this return, so the template copies still play without the
        // fire.
        return;
    }
    effects->GetParticle(ParticleType::Fire).PlayIn(position);
}

} // namespace game
