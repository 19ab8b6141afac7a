#pragma once
// CommanderUpgraderPanel: the commander upgrade station's panel. The first opening in the game's
// whole life ("CommanderUpgraderFirst" still 0) shows a pointing finger over the line's buy
// button and stores the key as 1; the first click on that button hides the finger (its listener
// removes itself). Later openings hide the finger. The button and the finger are required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/economy/UpgradePanel.h"

namespace game {

class CommanderUpgraderPanel : public UpgradePanel {
public:
    static inline const char* FirstOpenKey = "CommanderUpgraderFirst";
    // Content fields: the panel's, then "_upgradeButton", "_finger".
    static void Reflect(engine::TypeBuilder<CommanderUpgraderPanel>& t);

    void Open() override;

private:
    void CheckLoaded();

    engine::Ref<engine::Button> _upgradeButton;
    engine::Ref<engine::Image> _finger;
};

} // namespace game
