#pragma once
// TreatmentEffect: a unit sparkles when it is healed: its treatment particles play at every
// Resetted of its health (a revive, a repair). The health is required when it is enabled
// (NullReferenceError naming the object).
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace game {

class Health;

class TreatmentEffect : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TreatmentEffect>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ValidateLoaded();
    void OnResetted();

    engine::Ref<Health> _health;
    engine::Ref<engine::ParticleSystem> _treatmentEffect;
};

} // namespace game
