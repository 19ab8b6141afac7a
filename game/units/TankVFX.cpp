/*
 * Plays and stops a list of flame effects, either for a timed run or at once. Entries whose
 * particle system has been freed are skipped, so a part can vanish without first removing its
 * flame.
 */
#include "game/units/TankVFX.h"

#include <algorithm>

namespace game {

void TankVFX::Reflect(engine::TypeBuilder<TankVFX>& t) {
    t.Field("_turbineFlame", &TankVFX::_turbineFlame);
}

void TankVFX::PlayFlames() {
    for (const engine::Ref<engine::ParticleSystem>& flame : _turbineFlame)
        if (engine::ParticleSystem* system = flame.Get()) system->Play();
}

void TankVFX::StopFlames() {
    for (const engine::Ref<engine::ParticleSystem>& flame : _turbineFlame)
        if (engine::ParticleSystem* system = flame.Get()) system->Stop();
}

void TankVFX::ActivteTurbines(float delay) {
    _exhauseFlames = StartRoutine(ExhaustFlames(delay));
}

void TankVFX::DeactivateTurbines() {
    // Stopping the routine cuts it off before its own StopFlames, so the flames have to be stopped
    // separately below.
    if (_exhauseFlames) StopRoutine(_exhauseFlames);
    StopFlames();
}

engine::Routine TankVFX::ExhaustFlames(float delay) {
    PlayFlames();
    co_await engine::WaitForSeconds(delay);
    StopFlames();
}

void TankVFX::AddFlame(engine::ParticleSystem* flame) {
    if (!flame) return;
    auto same = [flame](const engine::Ref<engine::ParticleSystem>& r) { return r.Get() == flame; };
    if (std::any_of(_turbineFlame.begin(), _turbineFlame.end(), same)) return;
    _turbineFlame.emplace_back(flame);
}

void TankVFX::RemoveFlame(engine::ParticleSystem* flame) {
    // Entries are matched by the pointer they read as now, so passing null removes the entries
    // whose flame is gone.
    std::erase_if(_turbineFlame,
                  [flame](const engine::Ref<engine::ParticleSystem>& r) { return r.Get() == flame; });
}

} // namespace game
