#pragma once
// UpgradeEffect: the flourish of a paid upgrade: the upgraded panel element pops from its start
// scale back to 1 and a particle effect plays. Both parts are required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class UpgradeEffect : public engine::Component {
public:
    // Content fields: "_scalable", "_upgradeVFX", "_startScale", "_scaleDuration".
    static void Reflect(engine::TypeBuilder<UpgradeEffect>& t);

    // Ends a pop still running, sets the start scale, tweens to 1 over the duration and plays
    // the effect.
    void Play();

private:
    void CheckLoaded();

    engine::Ref<engine::SceneObject> _scalable;
    engine::Ref<engine::ParticleSystem> _upgradeVFX;
    engine::Vector3 _startScale{0.9f, 0.9f, 0.9f};
    float _scaleDuration = 0.3f;
};

} // namespace game
