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

void ParticleObjectInPool::Set(ParticleType type, Particle* templateParticle, int startCount) {
    _type = type;
    _template = templateParticle;
    _startCount = startCount;
}

void ParticleObjectInPool::ValidateLoaded() {
    if (!_template)
        pool_detail::FailEntryCheck("_template", "every pool entry needs a template with a Particle");
}

} // namespace game
