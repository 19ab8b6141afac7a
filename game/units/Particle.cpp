/*
 * Plays an effect's sound and particles at a given place, and tells the load checks whether an
 * effect's particles end by themselves.
 */
#include "game/units/Particle.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameSettings.h"

namespace game {

void Particle::Reflect(engine::TypeBuilder<Particle>& t) {
    t.Field("_vfx", &Particle::_vfx).Field("_audio", &Particle::_audio);
}

void Particle::PlayIn(engine::Vector3 position) {
    // Without the settings service (tools, tests) audio counts as switched on, its default.
    const GameSettings* settings = GameSettings::Instance();
    if (engine::SoundSource* audio = _audio.Get(); audio && (!settings || settings->IsUseAudio()))
        audio->Play();
    // The move comes before the particles start, so a reused copy does not begin emitting where it
    // last played.
    GetTransform().SetPosition(position);
    if (engine::ParticleSystem* vfx = _vfx.Get()) vfx->Play();
}

bool PlaysOnceThen(const engine::ParticleSystem* vfx, const engine::SceneObject& effect,
                   engine::ParticleStopAction action) {
    // The objects must be the same one: a system on a child would run its stop action on that
    // child and leave the effect itself active.
    return vfx && &vfx->GetSceneObject() == &effect && !vfx->Settings().Loop &&
           vfx->Settings().StopAction == action;
}

} // namespace game
