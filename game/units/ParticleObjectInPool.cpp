/*
 * Describes an effect pool entry to the content loader and refuses, while loading, a template
 * whose copies could never become free again. The check runs as the loaded hook, once the fields
 * can be read.
 */
#include "game/units/ParticleObjectInPool.h"

#include "game/units/Particle.h"
#include "game/units/Pool.h"

namespace game {

void ParticleObjectInPool::Reflect(engine::TypeBuilder<ParticleObjectInPool>& t) {
    t.Field("_type", &ParticleObjectInPool::_type)
        .Field("_template", &ParticleObjectInPool::_template)
        .Field("_startCount", &ParticleObjectInPool::_startCount,
               engine::Between(0, pool_detail::MaxStartCount))
        .OnLoaded(&ParticleObjectInPool::ValidateLoaded);
}

void ParticleObjectInPool::ValidateLoaded() {
    const Particle* particle = _template.Get();
    // FailEntryCheck always throws, so the template is known to be set from here on.
    if (!particle)
        pool_detail::FailEntryCheck("_template", "every pool entry needs a template with a Particle");
    // A Particle with no particle system fails here too, because PlaysOnceThen returns false for
    // null.
    if (!PlaysOnceThen(particle->Vfx(), particle->GetSceneObject(), engine::ParticleStopAction::Disable))
        pool_detail::FailEntryCheck(
            "_template", "a pooled effect goes back to its pool by switching its own object off once "
                         "played: its Particle needs a particle system on the template's root that does "
                         "not loop and whose StopAction is Disable");
}

} // namespace game
