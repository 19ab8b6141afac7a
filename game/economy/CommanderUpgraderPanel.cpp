/*
 * Opens the station's panel and decides beforehand whether the pointing finger is shown, from one
 * stored flag. The finger goes away either at the first click on the buy button or at the next
 * opening.
 */
#include "game/economy/CommanderUpgraderPanel.h"

#include <memory>

#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "game/world/LoadChecks.h"

namespace game {

void CommanderUpgraderPanel::Reflect(engine::TypeBuilder<CommanderUpgraderPanel>& t) {
    t.Base<UpgradePanel>()
        .Field("_upgradeButton", &CommanderUpgraderPanel::_upgradeButton)
        .Field("_finger", &CommanderUpgraderPanel::_finger)
        .OnLoaded(&CommanderUpgraderPanel::CheckLoaded);
}

void CommanderUpgraderPanel::CheckLoaded() {
    RequireSet(*this, bool(_upgradeButton), "_upgradeButton");
    RequireSet(*this, bool(_finger), "_finger");
}

void CommanderUpgraderPanel::Open() {
    engine::SceneObject& finger = _finger->GetSceneObject();
    if (engine::Prefs::GetInt(FirstOpenKey, 0) != 0) {
        finger.SetActive(false);
    } else {
        finger.SetActive(true);
        // Stored when the finger is shown, not when the button is clicked: a player who closes the
        // panel without buying does not see it again.
        engine::Prefs::SetInt(FirstOpenKey, 1);
        // A one-shot listener: the first click hides the finger and takes the listener off.
        auto token = std::make_shared<engine::EventToken>();
        // The listener needs its own token to remove itself, but the token exists only once
        // AddListener has returned. The shared pointer lets the lambda hold the place first and
        // find the token there at the click.
        engine::Ref<engine::Button> button = _upgradeButton;
        engine::Ref<engine::Image> hint = _finger;
        *token = _upgradeButton->OnClick.AddListener(
            [button, hint, token] {
                // The references are asked again at the click, as the image or button may have
                // gone since.
                if (engine::Image* shown = hint.Get()) shown->GetSceneObject().SetActive(false);
                if (engine::Button* b = button.Get()) b->OnClick.RemoveListener(*token);
            },
            this);
    }
    UpgradePanel::Open();
}

} // namespace game
