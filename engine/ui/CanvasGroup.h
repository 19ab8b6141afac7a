#pragma once
// CanvasGroup: alpha, interactable and blocks-raycasts for a UI subtree. Alpha multiplies down
// the tree; interactable and blocks-raycasts are and-ed down the tree, until a group that
// ignores its parent groups. A disabled group has no effect.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class CanvasGroup : public Component {
public:
    static void Reflect(engine::TypeBuilder<CanvasGroup>& t);
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // The combined values for an object, from every enabled group on it and its parents.
    static float EffectiveAlpha(const SceneObject& object);
    static bool EffectiveInteractable(const SceneObject& object);
    static bool EffectiveBlocksRaycasts(const SceneObject& object);
};

} // namespace engine
