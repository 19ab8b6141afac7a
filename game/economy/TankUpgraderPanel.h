#pragma once
#include "engine/content/TypeBuilder.h"
#include "game/economy/UpgradePanel.h"

namespace game {

// The tank upgrade station's panel, with its three lines.
class TankUpgraderPanel : public UpgradePanel {
public:
    static void Reflect(engine::TypeBuilder<TankUpgraderPanel>& t) { t.Base<UpgradePanel>(); }
};

} // namespace game
