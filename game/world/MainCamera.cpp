/*
 * Moves one camera transform in two ways: a step toward the target on each fixed tick, and tweens
 * for the start flight, trips and returns. _canFollowing decides whether the fixed tick acts; the
 * start flight and the return switch it on when their move ends, FollowCommander does so at once.
 * MoveToPosition stores the pose that MoveToTempPosition flies back to, so a trip has to come
 * before a return. The look-at is a separate routine that only turns the camera.
 */
#include "game/world/MainCamera.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace tween = engine::tween;
namespace math = engine::math;

void MainCamera::Reflect(engine::TypeBuilder<MainCamera>& t) {
    t.Field("_startPointPosition", &MainCamera::_startPointPosition)
        .Field("_startPointRotation", &MainCamera::_startPointRotation)
        .Field("_moveToStartPointDuration", &MainCamera::_moveToStartPointDuration)
        .Field("_followSmooth", &MainCamera::_followSmooth);
}

// Leaves _canFollowing alone, so the target can be exchanged without starting or stopping the
// follow.
void MainCamera::SetTarget(ICameraTarget* target) {
    _target = target;
    _offset = _startPointPosition;
}

void MainCamera::FixedTick() {
    if (_canFollowing) Follow();
}

void MainCamera::Follow() {
    ICameraTarget* target = _target.Get();
    if (!target || !target->IsAlive()) return;
    engine::Transform& camera = GetTransform();
    const engine::Vector3 desired = target->CameraTargetTransform().Position() + _offset;
    const engine::Vector3 position = camera.Position();
    // Covers a share of the gap: at 0.1 with 10 units to go the step is 1, and the next one 0.9.
    // The clamp keeps a value above 1 from overshooting and a negative one from backing away.
    camera.SetPosition(position + (desired - position) * std::clamp(_followSmooth, 0.0f, 1.0f));
}

void MainCamera::MoveToStartPoint(std::function<void()> moved) {
    if (!_target) throw engine::NullReferenceError("Set Camera Target before use it");
    engine::Transform& camera = GetTransform();
    tween::Rotate(camera, _startPointRotation, _moveToStartPointDuration * 0.5f);
    tween::Move(camera, _startPointPosition, _moveToStartPointDuration)
        .OnComplete([this, moved = std::move(moved)] {
            // Set before the callback runs, so the callback finds following already on and a
            // change it makes to the flag is not overwritten here.
            _canFollowing = true;
            if (moved) moved();
        });
}

void MainCamera::CompleteTweens() {
    tween::CompleteAll(GetTransform());
}

void MainCamera::MoveToPosition(engine::Transform& target, float duration, std::function<void()> moved) {
    _canFollowing = false;
    engine::Transform& camera = GetTransform();
    _tempPosition = camera.Position();
    _tempRotation = camera.EulerAngles();
    CompleteTweens();
    tween::Rotate(camera, target.EulerAngles(), duration);
    tween::Move(camera, target.Position(), duration).OnComplete([moved = std::move(moved)] {
        if (moved) moved();
    });
}

void MainCamera::MoveToTempPosition(float duration, std::function<void()> moved) {
    // The zero vector that _tempPosition starts with stands for "no trip yet". The squared length
    // is compared, so 1e-10 means 1e-5 units.
    if (math::SqrMagnitude(_tempPosition) < 1e-10f)
        throw engine::InvalidOperationError("TempPosition is not set");
    _canFollowing = false;
    CompleteTweens();
    engine::Transform& camera = GetTransform();
    tween::Rotate(camera, _tempRotation, duration);
    tween::Move(camera, _tempPosition, duration).OnComplete([this, moved = std::move(moved)] {
        _canFollowing = true;
        if (moved) moved();
    });
}

void MainCamera::FollowCommander(ICameraTarget* target) {
    // A trip still under way would otherwise keep turning the camera to its view angle while it
    // follows: its tweens end first, as a trip's do.
    CompleteTweens();
    // Completing the tweens can run callbacks that touch this flag, so it is set after them.
    _canFollowing = true;
    // Only the angle is tweened; the position is left to the fixed ticks, which close the gap to
    // the new target.
    tween::Rotate(GetTransform(), _startPointRotation, _moveToStartPointDuration * 0.5f);
    SetTarget(target);
}

void MainCamera::StartLookAtTarget(engine::Transform& target) {
    if (_lookingAtTarget) StopRoutine(_lookingAtTarget);
    // The routine holds the scene object by Ref, which reads as null once the object is destroyed,
    // so no dangling transform is kept between frames.
    _lookingAtTarget = StartRoutine(LookingAtTarget(&target.GetSceneObject()));
}

void MainCamera::StopLookAtTarget() {
    if (_lookingAtTarget) StopRoutine(_lookingAtTarget);
}

engine::Routine MainCamera::LookingAtTarget(engine::Ref<engine::SceneObject> target) {
    engine::Transform& camera = GetTransform();
    // A target destroyed under the look-at ends it where the camera stands.
    while (engine::SceneObject* t = target.Get()) {
        engine::Vector3 direction = t->GetTransform().Position() - camera.Position();
        const float length = math::Magnitude(direction);
        // Dividing by a length near zero would give huge or invalid numbers, so the zero vector is
        // passed on instead.
        direction = length > 1e-5f ? direction / length : engine::Vector3(0);
        // At 60 frames per second the share is 3 / 60 = 0.05 of the remaining angle, so the turn
        // slows as it nears the target.
        camera.SetRotation(math::Slerp(camera.Rotation(), math::LookRotation(direction),
                                       engine::Time::DeltaTime() * LookAtSpeed));
        co_await engine::NextFrame();
    }
}

} // namespace game
