/*
 * Shows the mine's state by recolouring and scaling its parts. The blink is an endless routine
 * held in _blinking, and both starting it and hiding the view go through StopBlinking first, so at
 * most one routine colours the outline. Hide ends the drawing: it fixes the final colour, starts
 * three shrinks together and hands its callback to the last.
 */
#include "game/units/MineDetectZoneView.h"

#include "engine/tween/Tweens.h"
#include "game/core/Yielder.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void MineDetectZoneView::Reflect(engine::TypeBuilder<MineDetectZoneView>& t) {
    t.Field("_lineSpriteRenderer", &MineDetectZoneView::_lineSpriteRenderer)
        .Field("_circleSpriteRenderer", &MineDetectZoneView::_circleSpriteRenderer)
        .Field("_blinkingColor", &MineDetectZoneView::_blinkingColor)
        .Field("_defaultColor", &MineDetectZoneView::_defaultColor)
        .Field("_defusedColor", &MineDetectZoneView::_defusedColor)
        .Field("_blinkingDelay", &MineDetectZoneView::_blinkingDelay, engine::AtLeast(0))
        .Field("_hideDuration", &MineDetectZoneView::_hideDuration, engine::AtLeast(0))
        .Field("_skin", &MineDetectZoneView::_skin)
        .OnLoaded(&MineDetectZoneView::CheckLoaded);
}

void MineDetectZoneView::CheckLoaded() {
    RequireSet(*this, bool(_lineSpriteRenderer), "_lineSpriteRenderer");
    RequireSet(*this, bool(_circleSpriteRenderer), "_circleSpriteRenderer");
    RequireSet(*this, bool(_skin), "_skin");
}

engine::SpriteRenderer& MineDetectZoneView::Outline() const {
    return RequiredPart(_lineSpriteRenderer, *this, "MineDetectZoneView", "_lineSpriteRenderer");
}
engine::SpriteRenderer& MineDetectZoneView::Disc() const {
    return RequiredPart(_circleSpriteRenderer, *this, "MineDetectZoneView", "_circleSpriteRenderer");
}

void MineDetectZoneView::StartBlincking() {
    StopBlinking();
    _blinking = StartRoutine(Blinking());
}

void MineDetectZoneView::StopBlinking() {
    if (_blinking) StopRoutine(_blinking);
    // Clearing the handle lets a later call find nothing to stop.
    _blinking = {};
}

engine::Routine MineDetectZoneView::Blinking() {
    for (;;) {
        ChangeColor(_blinkingColor);
        co_await Yielder::WaitForSeconds(_blinkingDelay);
        ChangeColor(_defaultColor);
        co_await Yielder::WaitForSeconds(_blinkingDelay);
        // A _blinkingDelay of 0 passes the load, so this wait ensures that the endless loop gives
        // way to the rest of the frame in every cycle. With the default 0.2 a cycle takes 0.4
        // seconds and a frame.
        co_await engine::NextFrame();
    }
}

void MineDetectZoneView::ChangeColor(engine::Color color) {
    Outline().SetColor(color);
}

void MineDetectZoneView::Hide(std::function<void()> hidden) {
    // The blink has to end before the colour is set below, or its next step would paint over
    // _defusedColor.
    StopBlinking();
    engine::tween::Scale(RequiredPart(_skin, *this, "MineDetectZoneView", "_skin").GetTransform(), 0.0f,
                         _hideDuration);
    ChangeColor(_defusedColor);
    engine::tween::Scale(Outline().GetTransform(), 0.0f, _hideDuration);
    // All three shrinks start together with the same duration, so one callback on the disc is
    // enough to report the end of the whole hide.
    engine::tween::Scale(Disc().GetTransform(), 0.0f, _hideDuration).OnComplete(std::move(hidden));
}

} // namespace game
