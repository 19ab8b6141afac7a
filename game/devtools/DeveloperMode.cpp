/*
 * Takes the mode from the application's options at wake and passes it to SetEnabled, which keeps
 * the stored flag and the listed objects' active flags in step. Enabled answers from the published
 * instance, not from the options.
 */
#include "game/devtools/DeveloperMode.h"

#include "engine/app/Application.h"
#include "engine/core/Format.h"
#include "game/world/LoadChecks.h"

namespace game {

void DeveloperMode::Reflect(engine::TypeBuilder<DeveloperMode>& t) {
    t.Field("_objects", &DeveloperMode::_objects).OnLoaded(&DeveloperMode::CheckLoaded);
}

void DeveloperMode::CheckLoaded() {
    for (size_t i = 0; i < _objects.size(); ++i) {
        const std::string field = engine::Format("_objects[{0}]", i);
        RequireSet(*this, bool(_objects[i]), field);
        // An object active from load would be drawn and pressed before the mode was read.
        if (_objects[i]->ActiveSelf())
            FailLoadCheck(*this, field, "a developer object must be authored inactive");
    }
}

bool DeveloperMode::Enabled() {
    // With no live published instance the answer is false, so callers need no null check of their
    // own.
    const DeveloperMode* mode = _instance.Get();
    return mode && mode->_enabled;
}

void DeveloperMode::OnWake() {
    if (!_instance) _instance = this;
    const engine::Application* app = engine::Application::Current();
    // A missing application counts as mode off.
    SetEnabled(app && app->Options().DevTools);
}

void DeveloperMode::SetEnabled(bool enabled) {
    _enabled = enabled;
    for (const auto& object : _objects)
        if (engine::SceneObject* o = object.Get()) o->SetActive(enabled);
}

} // namespace game
