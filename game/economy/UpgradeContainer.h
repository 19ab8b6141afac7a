#pragma once
// UpgradeContainer: one part the tank's own model already contains: the part template it stands
// for (UpgradeKey; a weapon's model for a weapon) and the pieces of the model that show it
// (UpgradeVisuals), hidden until the part is mounted.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/UpgradableSkin.h"

namespace game {

struct UpgradeContainer {
    engine::Ref<UpgradableSkin> UpgradeKey;
    std::vector<engine::Ref<engine::SceneObject>> UpgradeVisuals;

    static void Reflect(engine::TypeBuilder<UpgradeContainer>& t) {
        t.Field("UpgradeKey", &UpgradeContainer::UpgradeKey)
            .Field("UpgradeVisuals", &UpgradeContainer::UpgradeVisuals);
    }
};

} // namespace game
