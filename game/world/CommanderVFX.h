#pragma once
// CommanderVFX: the commander glows when he is revived after a watched reward: every revive
// particle system plays at his OnBetterRevive. The commander is required when it is enabled
// (NullReferenceError naming the object); the particle systems are parts of his model.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace game {

class Commander;

class CommanderVFX : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CommanderVFX>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ValidateLoaded();
    void PlayReviveParticles();

    engine::Ref<Commander> _commander;
    std::vector<engine::Ref<engine::ParticleSystem>> _reviveParticles;
};

} // namespace game
