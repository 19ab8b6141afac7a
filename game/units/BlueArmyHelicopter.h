#pragma once
// BlueArmyHelicopter: the support helicopter a helicopter phone calls. It flies the phone's route,
// stops to fire at every live target of its own attack zone, and once its fuel has ended flies
// the rest of the route home faster without fighting and idles at the end. Its behaviour is a
// machine of four states (movement, fuel ended, attack, idle) that Init registers; no state runs
// until StartMovement, and the phone is its only ticker (a tick before that does nothing).
//
// The camera follows it while IsAlive: from StartMovement until EndFuel. It owns its states; the
// parts it hands them are its own (checked when the content loads) and the route is the phone's.
// Nothing in its own code destroys it.
#include <memory>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/world/ICamera.h"

namespace game {

class AttackZone;
class AudioPlayer;
class HelicopterAttackState;
class HelicopterFuelEndedState;
class HelicopterIdleState;
class HelicopterMovementState;
class Movement;
class Rotator;
class StateMachine;
class Waypath;
class Weapon;

class BlueArmyHelicopter : public engine::Component, public ICameraTarget {
public:
    // Content fields: "_movement", "_attackZone", "_weapon", "_bodyTransform", "_sound" (all
    // required), "_rotators", "_moveToHeliportSpeed" (the movement's speed once the fuel ended).
    static void Reflect(engine::TypeBuilder<BlueArmyHelicopter>& t);
    BlueArmyHelicopter();
    BlueArmyHelicopter(const BlueArmyHelicopter& other);
    ~BlueArmyHelicopter() override;

    // Gives it its route and registers its four states; enters none.
    void Init(Waypath& waypath);
    // Flies (and fights) on; the camera may follow it again. Init must have run.
    void StartMovement();
    // Hovers, rotors stopped and sound paused, until the next StartMovement.
    void StopMovement();
    // Out of fuel: home along the rest of the route at the heliport speed, ignoring targets.
    void EndFuel();
    // One frame of the current state.
    void Tick();

    bool IsAlive() const override { return _isAlive; }
    engine::Transform& CameraTargetTransform() override { return GetTransform(); }

private:
    void CheckLoaded();
    void RegisterStates();

    engine::Ref<Movement> _movement;
    engine::Ref<AttackZone> _attackZone;
    engine::Ref<Weapon> _weapon;
    engine::Ref<engine::SceneObject> _bodyTransform;
    std::vector<engine::Ref<Rotator>> _rotators;
    engine::Ref<AudioPlayer> _sound;
    float _moveToHeliportSpeed = 1500;
    engine::Ref<Waypath> _waypath;
    bool _isAlive = true;

    std::unique_ptr<StateMachine> _stateMachine;
    std::unique_ptr<HelicopterMovementState> _movementState;
    std::unique_ptr<HelicopterFuelEndedState> _fuelEndedState;
    std::unique_ptr<HelicopterAttackState> _attackState;
    std::unique_ptr<HelicopterIdleState> _idleState;
};

} // namespace game
