#pragma once
// RockWall: one of the two walls that close a segment: its rocks (at least one) and the collider
// that blocks the way. Show puts the wall up at once; Hide lowers it: every rock shrinks to
// nothing over 2 s of game time while the collider is off from the call on. A lowered wall stays
// lowered: Show switches the collider back on but does not restore the rocks' scale.
#include <functional>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace game {

class RockWall : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RockWall>& t);
    static constexpr float HideSeconds = 2.0f;

    // Activates the wall's object and switches its collider on.
    void Show();
    // Lowers the wall; `hidden` (may be empty) runs once, when the rocks are down.
    void Hide(std::function<void()> hidden);

private:
    void ValidateLoaded();

    std::vector<engine::Ref<engine::SceneObject>> _rocks;
    engine::Ref<engine::Collider> _collider;
};

} // namespace game
