/*
 * Runs a rotation shake as a routine around a tween, and registers a shaker for callers to find
 * through Instance.
 */
#include "game/world/CameraShaker.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/Yielder.h"

namespace game {
namespace {
engine::Ref<CameraShaker> g_instance;
}

CameraShaker* CameraShaker::Instance() {
    return g_instance.Get();
}

void CameraShaker::OnWake() {
    if (!g_instance) g_instance = this;
}

void CameraShaker::StartShake(float duration, float strength, int force) {
    // An overlapping shake would record an already shaken rotation as its resting one and restore
    // the object to that.
    if (IsRoutineRunning(_shaking)) return;
    _shaking = StartRoutine(Shake(duration, strength, force));
}

engine::Routine CameraShaker::Shake(float duration, float strength, int force) {
    engine::Transform& self = GetTransform();
    const engine::Quaternion rotation = self.LocalRotation();
    engine::tween::ShakeOptions options;
    options.Vibrato = force; // randomness 90 and the fade-out are the shake's defaults
    engine::Tween shake = engine::tween::ShakeRotation(self, duration, engine::Vector3(strength), options)
                              .SetEase(engine::Ease::InOutSine);
    co_await Yielder::WaitForSeconds(duration);
    // Finishing the tween first keeps it from writing over the rotation restored on the next line.
    shake.Complete();
    self.SetLocalRotation(rotation);
}

} // namespace game
