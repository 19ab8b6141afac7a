/*
 * Shakes the transform's scale through tweens, either as an endless loop kept in _tween or as a
 * one-off that is not kept. Both build their tween in Shake and start from a clean scale of 1.
 */
#include "game/world/Shaker.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void Shaker::Reflect(engine::TypeBuilder<Shaker>& t) {
    t.Field("_strength", &Shaker::_strength, engine::AtLeast(0))
        .Field("_vibrato", &Shaker::_vibrato, engine::AtLeast(0));
}

engine::Tween Shaker::Shake(float duration) const {
    engine::tween::ShakeOptions options;
    options.Vibrato = _vibrato;
    options.Randomness = Randomness;
    options.FadeOut = true;
    return engine::tween::ShakeScale(GetTransform(), duration, _strength, options);
}

void Shaker::StartShake() {
    // Ends the previous loop first: overwriting _tween while it ran would lose the only handle to
    // it.
    StopShake();
    _tween = Shake(LoopSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void Shaker::StopShake() {
    _tween.Kill(true);
    GetTransform().SetLocalScale({1, 1, 1});
}

void Shaker::ShakeOnce(float duration) {
    engine::tween::CompleteAll(GetTransform());
    GetTransform().SetLocalScale({1, 1, 1});
    Shake(duration);
}

} // namespace game
