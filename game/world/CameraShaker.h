#pragma once
// CameraShaker: shakes the rotation of its own object (the camera's child that renders) for the
// air-strike blast. One shake at a time: a start while one runs is ignored, whatever it asks. At
// the end the object's local rotation is exactly what it was before the shake.
//
// Instance: the first live shaker that woke; a destroyed one (an earlier scene's) reads as none,
// so a reloaded scene's own shaker registers.
#include "engine/content/TypeBuilder.h"
#include "engine/loop/Behaviour.h"
#include "engine/tween/Tween.h"

namespace game {

class CameraShaker : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CameraShaker>&) {}
    static CameraShaker* Instance();

    // A rotation shake of `duration` seconds of game time, `strength` degrees on each axis,
    // `force` moves per second, fading out.
    void StartShake(float duration, float strength, int force);

protected:
    void OnWake() override;

private:
    engine::Routine Shake(float duration, float strength, int force);

    engine::RoutineHandle _shaking;
};

} // namespace game
