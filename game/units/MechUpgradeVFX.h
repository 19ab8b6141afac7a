#pragma once
// MechUpgradeVFX: the flames of a mounted upgrade part of the player's tank, which burn with the
// tank's turbines. When it is enabled it adds each of its flames to the turbine flames of the
// scene's player tank (its TankVFX); when it is disabled it takes them out again. The flames are
// parts of the upgrade's model and must not play on their own (PlayOnAwake off). A part enabled
// in a scene without the player's tank fails with NullReferenceError naming its object.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace game {

class TankVFX;

class MechUpgradeVFX : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<MechUpgradeVFX>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _efffects;
    engine::Ref<TankVFX> _tankVFX;
};

} // namespace game
