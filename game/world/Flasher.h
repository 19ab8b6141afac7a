#pragma once
// Flasher: a warning lamp that pulses endlessly. From its start step its light sprite's alpha runs
// toward 0.2 and back, as a yoyo without end, at _blinkDuration alpha units per second (a speed,
// despite its name: with the default 1 a fade from full alpha to 0.2 takes 0.8 s). ChangeColor
// recolours the sprite; the pulse goes on over the new colour. The sprite is the lamp's own
// (SpriteRenderer draws a private material), required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class Flasher : public engine::Component {
public:
    static constexpr float LowAlpha = 0.2f;

    // Content fields: "_lightSpriteRenderer", "_blinkDuration".
    static void Reflect(engine::TypeBuilder<Flasher>& t);

    void ChangeColor(engine::Color color);

protected:
    void OnStart() override;

private:
    void CheckLoaded();
    engine::SpriteRenderer& Light() const;

    engine::Ref<engine::SpriteRenderer> _lightSpriteRenderer;
    float _blinkDuration = 1;
    engine::Tween _tween;
};

} // namespace game
