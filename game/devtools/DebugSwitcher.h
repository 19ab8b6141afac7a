#pragma once
// DebugSwitcher: a switch that flips the own active flag of every object in its list, pressed
// through its button. It sets those flags behind the game's back, so the list may hold only
// developer objects (under the scene's DeveloperMode object), never one the game shows or hides;
// the content check refuses any other.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace game {

class DebugSwitcher : public engine::Component {
public:
    // Content fields: "objects" (the switched objects), "_switchButton" (required).
    static void Reflect(engine::TypeBuilder<DebugSwitcher>& t);

    // Flips the own active flag of every listed object.
    void Switch();

    std::vector<engine::Ref<engine::SceneObject>> objects;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();

    engine::Ref<engine::Button> _switchButton;
};

} // namespace game
