/*
 * Flips the active state of a list of objects each time its button is clicked. The list is checked
 * when content loads, so that a click only reaches objects placed under a DeveloperMode.
 */
#include "game/devtools/DebugSwitcher.h"

#include "engine/core/Format.h"
#include "game/devtools/DeveloperMode.h"
#include "game/world/LoadChecks.h"

namespace game {

void DebugSwitcher::Reflect(engine::TypeBuilder<DebugSwitcher>& t) {
    t.Field("objects", &DebugSwitcher::objects)
        .Field("_switchButton", &DebugSwitcher::_switchButton)
        .OnLoaded(&DebugSwitcher::CheckLoaded);
}

void DebugSwitcher::CheckLoaded() {
    RequireSet(*this, bool(_switchButton), "_switchButton");
    for (size_t i = 0; i < objects.size(); ++i) {
        // Carries the index into the error, so a bad third entry is reported as "objects[2]".
        const std::string field = engine::Format("objects[{0}]", i);
        RequireSet(*this, bool(objects[i]), field);
        if (!objects[i]->GetComponentInParent<DeveloperMode>(true))
            FailLoadCheck(*this, field,
                          engine::Format("'{0}' is not a developer object (under the DeveloperMode's "
                                         "object): the game shows and hides its own objects",
                                         objects[i]->Path()));
    }
}

void DebugSwitcher::OnEnable() {
    _switchButton->OnClick.AddListener(this, &DebugSwitcher::Switch);
}

void DebugSwitcher::OnDisable() {
    _switchButton->OnClick.RemoveListener(this, &DebugSwitcher::Switch);
}

void DebugSwitcher::Switch() {
    // Each object flips its own flag, so a mixed list stays mixed: on and off become off and on,
    // and a second click restores them. References that no longer yield an object are skipped.
    for (const auto& object : objects)
        if (engine::SceneObject* o = object.Get()) o->SetActive(!o->ActiveSelf());
}

} // namespace game
