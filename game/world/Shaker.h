#pragma once
// Shaker: shakes its transform's scale. StartShake runs one endless shake (1 s loops, played back
// and forth) and replaces a running one; StopShake ends it (completing it, so the scale is back
// at its start) and sets the local scale to 1, also when nothing was shaking. ShakeOnce completes
// every tween running on the transform, callbacks included, sets the scale to 1 and plays one
// fading shake of the given seconds, which is not remembered, so StopShake leaves it running.
// Every shake has the shaker's strength and vibrato, randomness 90 and fade-out.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class Shaker : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Shaker>& t);
    static constexpr float LoopSeconds = 1;
    static constexpr float Randomness = 90;

    void StartShake();
    void StopShake();
    void ShakeOnce(float duration);

private:
    engine::Tween Shake(float duration) const;

    float _strength = 0;
    int _vibrato = 10;
    engine::Tween _tween;
};

} // namespace game
