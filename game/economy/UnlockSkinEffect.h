#pragma once
// UnlockSkinEffect: the one-time unlock animation of a skin card, on the card's own object. Play
// sends a light streak (a copy of `_blinkTemplate`, made a child of the card) along the card's x
// axis to `_xPositionBlinkEffect` in `_blinkDuration` seconds, gone when it arrives, while the
// card swells to `_scale` and settles back at its shown scale, each in `_scaleDuration` seconds.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class UnlockSkinEffect : public engine::Component {
public:
    // The card's scale once the swell is over.
    static constexpr float SettledScale = 1.582756f;
    // Content fields: "_blinkTemplate" (required), "_xPositionBlinkEffect", "_blinkDuration",
    // "_scale", "_scaleDuration" (durations at least 0).
    static void Reflect(engine::TypeBuilder<UnlockSkinEffect>& t);
    void Play();

private:
    void CheckLoaded();

    engine::Ref<engine::SceneObject> _blinkTemplate;
    float _xPositionBlinkEffect = 0.0f;
    float _blinkDuration = 0.5f;
    float _scale = 1.8f;
    float _scaleDuration = 0.2f;
};

} // namespace game
