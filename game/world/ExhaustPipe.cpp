/*
 * Plays or stops each smoke system in the list according to the movement state passed to Apply,
 * skipping empty references.
 */
#include "game/world/ExhaustPipe.h"

namespace game {

void ExhaustPipe::Reflect(engine::TypeBuilder<ExhaustPipe>& t) {
    t.Field("_smokes", &ExhaustPipe::_smokes);
}

void ExhaustPipe::Apply(bool moving) {
    for (const engine::Ref<engine::ParticleSystem>& smoke : _smokes)
        if (engine::ParticleSystem* system = smoke.Get()) moving ? system->Play() : system->Stop();
}

} // namespace game
