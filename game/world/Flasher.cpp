/*
 * Starts one endless alpha tween on the lamp's sprite and lets the colour be changed while it
 * runs. Both paths reach the sprite through Light, which insists that it is set.
 */
#include "game/world/Flasher.h"

#include "engine/tween/Tweens.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void Flasher::Reflect(engine::TypeBuilder<Flasher>& t) {
    t.Field("_lightSpriteRenderer", &Flasher::_lightSpriteRenderer)
        .Field("_blinkDuration", &Flasher::_blinkDuration, engine::Above(0))
        .OnLoaded(&Flasher::CheckLoaded);
}

void Flasher::CheckLoaded() {
    RequireSet(*this, bool(_lightSpriteRenderer), "_lightSpriteRenderer");
}

engine::SpriteRenderer& Flasher::Light() const {
    return RequiredPart(_lightSpriteRenderer, *this, "Flasher", "_lightSpriteRenderer");
}

void Flasher::OnStart() {
    engine::SpriteRenderer* light = &Light();
    // The setter reads the current colour and replaces only its alpha, so red, green and blue set
    // by ChangeColor survive each tween step. Being speed based, a fade from 1 to 0.2 at speed 2
    // takes 0.4 s.
    _tween = engine::tween::To<float>(
                 light, [light] { return light->GetColor().A; },
                 [light](float alpha) {
                     engine::Color color = light->GetColor();
                     color.A = alpha;
                     light->SetColor(color);
                 },
                 LowAlpha, _blinkDuration)
                 .SetSpeedBased()
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void Flasher::ChangeColor(engine::Color color) {
    // This writes alpha as well, but the running tween overwrites it at its next step.
    Light().SetColor(color);
}

} // namespace game
