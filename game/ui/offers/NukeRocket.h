#pragma once
// NukeRocket: the air strike's rocket. FlyToTarget plays the flying sound and steers it, at every
// physics step, straight at the aim point at _movementSpeed x the step's duration (40 units per
// second at 0.02 s with the default 2000), turning its nose toward the point by at most
// _rotationSpeed degrees a step; within 1 unit of the point it stops steering and coasts on
// with its last velocity. The first pass runs inside FlyToTarget, with that frame's delta.
//
// Explode leaves a NukeExplosion at the rocket's place (and starts it), leaves the camera target
// there with no parent so the camera keeps looking at the blast, raises Destroyed and removes the
// rocket's object. It happens exactly once, on whichever comes first:
// - the first contact of the rocket's trigger with a collider whose object carries Ground
//   (anything else is flown through); a second contact in the same step makes no second blast;
// - the rocket falling below its aim point's height, or 10 s of game time after FlyToTarget,
//   so a rocket that finds no ground never flies on for ever.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/physics/RigidBody.h"

namespace game {

class AudioPlayer;
class CameraTarget;
class ICameraTarget;
class NukeExplosion;

class NukeRocket : public engine::Behaviour {
public:
    static constexpr float StopSteeringDistance = 1.0f;
    static constexpr float MaxFlightSeconds = 10.0f;
    static void Reflect(engine::TypeBuilder<NukeRocket>& t);

    ICameraTarget& CameraTarget() const;
    void FlyToTarget(engine::Vector3 targetPosition);
    void Explode();
    bool IsExploded() const { return _isExploded; }

    engine::Event<> Destroyed;

protected:
    void OnFixedStep() override;
    void OnTriggerBegin(engine::Collider& other) override;

private:
    void ValidateLoaded();
    engine::Routine Fly(engine::Vector3 targetPosition);

    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Ref<NukeExplosion> _explosionTemplate;
    engine::Ref<game::CameraTarget> _cameraTarget;
    float _movementSpeed = 2000;
    float _rotationSpeed = 1;
    engine::Ref<AudioPlayer> _flyingSound;

    bool _isFlying = false;
    bool _isExploded = false;
    float _targetHeight = 0;
    float _flightSeconds = 0;
    engine::RoutineHandle _flight;
};

} // namespace game
