#pragma once
// DeveloperMode: whether this run of the scene carries the developer tools, and the objects that
// make them up. The tools write to the same saves the player plays on, so they are out of a
// player's reach: the objects are authored inactive and only this component activates them, when
// the application was started with --dev-tools. The mode is read once, when the scene loads; a
// test may switch it afterwards (SetEnabled), and the objects' own active flags follow.
//
// One per scene, on an object that is active from load (the developer objects' parent); the first
// to wake is published for the debug keys of other components (Enabled). Without one in the
// scene there is no developer mode.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class DeveloperMode : public engine::Component {
public:
    // Content field: "_objects", the developer objects (each set, each authored inactive).
    static void Reflect(engine::TypeBuilder<DeveloperMode>& t);

    // Whether the current scene runs in developer mode.
    static bool Enabled();
    // The scene's mode, or null when it has none.
    static DeveloperMode* Instance() { return _instance.Get(); }

    bool IsEnabled() const { return _enabled; }
    // Switches the mode: every developer object is activated (on) or deactivated (off).
    void SetEnabled(bool enabled);

protected:
    void OnWake() override;

private:
    void CheckLoaded();

    std::vector<engine::Ref<engine::SceneObject>> _objects;
    bool _enabled = false;
    static inline engine::Ref<DeveloperMode> _instance;
};

} // namespace game
