#pragma once
// MineDetectZoneView: the drawing of a mine's zone on the ground, its outline and its disc (world
// sprites, each drawing its own copy of its material, so recolouring one mine never touches
// another), and the mine's visible body. Set off, the outline blinks: _blinkingColor for
// _blinkingDelay, _defaultColor for _blinkingDelay, then one frame, over and over until stopped;
// a new blink replaces a running one. Hidden (defused), the blink stops, the outline turns
// _defusedColor, and the body, the outline and the disc shrink to nothing over _hideDuration;
// the callback runs when the disc's shrink completes. Sprites and body are parts of the mine's
// tree, all required.
#include <functional>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

class MineDetectZoneView : public engine::Behaviour {
public:
    // Content fields: "_lineSpriteRenderer", "_circleSpriteRenderer", "_blinkingColor",
    // "_defaultColor", "_defusedColor", "_blinkingDelay", "_hideDuration", "_skin".
    static void Reflect(engine::TypeBuilder<MineDetectZoneView>& t);

    void StartBlincking();
    void Hide(std::function<void()> hidden);
    // Sets the outline's colour.
    void ChangeColor(engine::Color color);

    engine::SpriteRenderer& Outline() const;
    engine::SpriteRenderer& Disc() const;

private:
    void CheckLoaded();
    engine::Routine Blinking();
    void StopBlinking();

    engine::Ref<engine::SpriteRenderer> _lineSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> _circleSpriteRenderer;
    engine::Color _blinkingColor{1, 0, 0, 1};
    engine::Color _defaultColor{1, 1, 1, 1};
    engine::Color _defusedColor{0, 1, 0, 1};
    float _blinkingDelay = 0.2f;
    float _hideDuration = 1;
    engine::Ref<engine::SceneObject> _skin;
    engine::RoutineHandle _blinking;
};

} // namespace game
