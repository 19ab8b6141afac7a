/*
 * Flies a rocket toward a point and turns it into a blast. FlyToTarget sets the flight state and
 * starts the Fly routine, which only steers; OnFixedStep and OnTriggerBegin watch for the end
 * independently of it, and both lead to Explode. _isFlying arms the fixed-step check, and
 * _isExploded lets the ending run once.
 */
#include "game/ui/offers/NukeRocket.h"

#include "engine/loop/Time.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "game/core/TransformExtensions.h"
#include "game/core/Yielder.h"
#include "game/ui/offers/NukeExplosion.h"
#include "game/world/AudioPlayer.h"
#include "game/world/CameraTarget.h"
#include "game/world/Ground.h"
#include "game/world/LoadChecks.h"

namespace game {

void NukeRocket::Reflect(engine::TypeBuilder<NukeRocket>& t) {
    t.Field("_rigidbody", &NukeRocket::_rigidbody)
        .Field("_explosionTemplate", &NukeRocket::_explosionTemplate)
        .Field("_cameraTarget", &NukeRocket::_cameraTarget)
        .Field("_movementSpeed", &NukeRocket::_movementSpeed, engine::AtLeast(0))
        .Field("_rotationSpeed", &NukeRocket::_rotationSpeed, engine::AtLeast(0))
        .Field("_flyingSound", &NukeRocket::_flyingSound)
        .OnLoaded(&NukeRocket::ValidateLoaded);
}

void NukeRocket::ValidateLoaded() {
    RequireSet(*this, bool(_rigidbody), "_rigidbody");
    RequireSet(*this, bool(_explosionTemplate), "_explosionTemplate");
    RequireSet(*this, bool(_cameraTarget), "_cameraTarget");
    RequireSet(*this, bool(_flyingSound), "_flyingSound");
    if (_rigidbody) RequireOnOrUnder(*_rigidbody, *this, "_rigidbody");
    if (_cameraTarget) RequireOnOrUnder(*_cameraTarget, *this, "_cameraTarget");
}

ICameraTarget& NukeRocket::CameraTarget() const {
    return *_cameraTarget;
}

void NukeRocket::FlyToTarget(engine::Vector3 targetPosition) {
    _flyingSound->Play();
    _isFlying = true;
    _targetHeight = targetPosition.y;
    _flightSeconds = 0;
    // A second call must stop the earlier routine, or two of them would set the velocity toward
    // different points. The clock was reset above, so the new flight gets its full time.
    if (_flight) StopRoutine(_flight);
    _flight = StartRoutine(Fly(targetPosition));
}

engine::Routine NukeRocket::Fly(engine::Vector3 targetPosition) {
    engine::Transform& self = GetTransform();
    for (;;) {
        const engine::Vector3 toTarget = targetPosition - self.Position();
        const float distance = glm::length(toTarget);
        // Close enough: the rocket keeps its last velocity and coasts into the ground.
        if (distance < StopSteeringDistance) co_return;
        const engine::Vector3 direction = distance > 1e-5f ? toTarget / distance : engine::Vector3(0);
        // Direction has length 1, so distance does not change the speed: an offset of (0, -30, 40)
        // is 50 long and gives (0, -0.6, 0.8), which at speed 2000 and a delta of 0.02 becomes (0,
        // -24, 32).
        _rigidbody->SetVelocity(direction * _movementSpeed * engine::Time::DeltaTime());
        TransformExtensions::LookAtSmooth(self, targetPosition, _rotationSpeed);
        co_await Yielder::FixedUpdate();
    }
}

// The fail-safe: a rocket that passed its aim point's height or flew too long explodes where it
// is, so the offer always gets its Destroyed and gives the camera and input back.
void NukeRocket::OnFixedStep() {
    // Until FlyToTarget runs, _targetHeight is still 0, so without the _isFlying test a rocket
    // waiting below that height would explode.
    if (!_isFlying || _isExploded) return;
    _flightSeconds += engine::Time::FixedDeltaTime();
    if (GetTransform().Position().y < _targetHeight || _flightSeconds >= MaxFlightSeconds) Explode();
}

void NukeRocket::OnTriggerBegin(engine::Collider& other) {
    if (other.GetSceneObject().GetComponent<Ground>()) Explode();
}

void NukeRocket::Explode() {
    if (_isExploded) return;
    // Set before the rest because Destroyed runs handlers below, and a call from one of them back
    // into Explode must return at once.
    _isExploded = true;
    if (_flight) StopRoutine(_flight);
    engine::SceneObject& blast = engine::Instantiate(_explosionTemplate->GetSceneObject(),
                                                     GetTransform().Position(), engine::math::Identity());
    blast.GetComponent<NukeExplosion>()->Explode();
    // Detached before the destroy, which would take a child along with the rocket. Destroyed is
    // raised in between, while the rocket object can still be used by its handlers.
    _cameraTarget->GetTransform().SetParent(nullptr, true);
    Destroyed.Raise();
    engine::Destroy(GetSceneObject());
}

} // namespace game
