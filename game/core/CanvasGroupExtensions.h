#pragma once
// The one way windows, panels and pop-ups appear and disappear at once.
#include "engine/ui/CanvasGroup.h"

namespace game {

class CanvasGroupExtensions {
public:
    // Alpha 1, interactable, blocks raycasts.
    static void Show(engine::CanvasGroup& group) {
        group.Alpha = 1.0f;
        group.Interactable = true;
        group.BlocksRaycasts = true;
    }
    // Alpha 0, not interactable, lets raycasts through.
    static void Hide(engine::CanvasGroup& group) {
        group.Alpha = 0.0f;
        group.Interactable = false;
        group.BlocksRaycasts = false;
    }
};

} // namespace game
