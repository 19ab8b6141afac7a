/*
 * Plays the commander's revive particles when his OnBetterRevive event is raised, listening only
 * while enabled.
 */
#include "game/world/CommanderVFX.h"

#include "game/units/Commander.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void CommanderVFX::Reflect(engine::TypeBuilder<CommanderVFX>& t) {
    t.Field("_commander", &CommanderVFX::_commander)
        .Field("_reviveParticles", &CommanderVFX::_reviveParticles)
        .OnLoaded(&CommanderVFX::ValidateLoaded);
}

void CommanderVFX::ValidateLoaded() {
    // Only the commander is required; the particle list may be empty or have unset entries, which
    // playback skips.
    RequireSet(*this, bool(_commander), "_commander");
}

void CommanderVFX::OnEnable() {
    RequiredPart(_commander, *this, "CommanderVFX", "_commander")
        .OnBetterRevive()
        .Add(this, &CommanderVFX::PlayReviveParticles);
}

void CommanderVFX::OnDisable() {
    // A commander destroyed before this component leaves nothing to unsubscribe from, so his
    // absence is not an error here.
    if (Commander* commander = _commander.Get())
        commander->OnBetterRevive().Remove(this, &CommanderVFX::PlayReviveParticles);
}

void CommanderVFX::PlayReviveParticles() {
    for (const engine::Ref<engine::ParticleSystem>& particles : _reviveParticles)
        if (engine::ParticleSystem* system = particles.Get()) system->Play();
}

} // namespace game
