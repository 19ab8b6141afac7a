#pragma once
// One entry of the effect pool: the key, the template copied for it and how many copies are made
// when the pool wakes. Checked when content loads: the template (with a Particle) is required, and
// it must switch its own object off when it has played, since that is what hands a copy back to
// the pool: its Particle plays a particle system on the template's root object that does not loop
// and whose stop action is Disable.
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "game/units/ParticleType.h"

namespace game {

class Particle;

class ParticleObjectInPool : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<ParticleObjectInPool>& t);

    ParticleType Type() const { return _type; }
    Particle* Template() const { return _template.Get(); }
    int StartCount() const { return _startCount; }

private:
    void ValidateLoaded();

    ParticleType _type = ParticleType::ExplosionMedium;
    engine::Ref<Particle> _template;
    int _startCount = 0;
};

} // namespace game
