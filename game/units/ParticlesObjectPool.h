#pragma once
// ParticlesObjectPool: the scene's pool of Particle effect copies keyed by ParticleType (see
// TypedObjectPool for the rules). Every user reaches it through the static Container; an effect
// copy is free again once its template's particles have finished and deactivated the object.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "game/units/Particle.h"
#include "game/units/ParticleObjectInPool.h"
#include "game/units/TypedObjectPool.h"

namespace game {

class ParticlesObjectPool : public TypedObjectPool<ParticlesObjectPool, ParticleObjectInPool, Particle,
                                                   ParticlePool, ParticleType> {
public:
    static void Reflect(engine::TypeBuilder<ParticlesObjectPool>& t) {
        t.Field("_objects", &ParticlesObjectPool::_objects);
    }

    Particle& GetParticle(ParticleType type) { return Take(type); }

    // The configured entries, in order.
    const std::vector<engine::Ref<ParticleObjectInPool>>& Entries() const { return _objects; }
    static std::vector<engine::Ref<Particle>>& CopiesOf(ParticlePool& record) { return record.Particles; }

private:
    std::vector<engine::Ref<ParticleObjectInPool>> _objects;
};

} // namespace game
