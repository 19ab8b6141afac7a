#pragma once
// BlueArmyDrone: the flying ally of the player's tank. The tank's model makes one from a template
// and hands it the tank's patrol route and attack zone (Init); from then on the drone runs three
// states, ticked every frame: it patrols the points around the tank while the zone holds no live
// target, flies at a live target until within 25 of it, then hovers, turns toward it and fires.
//
// The movement, the weapon, the body and the material changer are parts of the drone's own
// template, checked when it loads. The route and the zone belong to the tank and are held by Ref.
// Before Init the drone does nothing; a second Init starts over (the running state exits first).
// Destroying the drone exits its state, so a held patrol point is freed.
#include <memory>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/core/StateMachine.h"
#include "game/units/AttackZone.h"
#include "game/units/DroneAttackState.h"
#include "game/units/DroneMovementToTargetState.h"
#include "game/units/DronePatrolState.h"
#include "game/units/DronePatrolWaypath.h"
#include "game/units/Movement.h"
#include "game/units/Weapon.h"
#include "game/world/MaterialChanger.h"

namespace game {

class BlueArmyDrone : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BlueArmyDrone>& t);

    BlueArmyDrone() = default;
    // A copy (a drone made from its template) has the original's parts and is not started yet,
    // whatever the original runs.
    BlueArmyDrone(const BlueArmyDrone& other);
    BlueArmyDrone& operator=(const BlueArmyDrone&) = delete;
    ~BlueArmyDrone() override;

    // Throws InvalidOperationError naming the drone when either is null.
    void Init(DronePatrolWaypath* waypath, AttackZone* attackZone);
    // Destroys the drone's object at the end of the frame.
    void Destroy();

    // Swaps the body's look (the golden outfit paints its drones).
    game::MaterialChanger& MaterialChanger() const { return *_materialChanger; }
    // The running state; null before Init.
    IState* CurrentState() const { return _stateMachine ? _stateMachine->CurrentState() : nullptr; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ValidateLoaded();
    void RegisterStates();
    void DisposeStates();

    engine::Ref<Movement> _movement;
    engine::Ref<Weapon> _weapon;
    engine::Ref<engine::SceneObject> _bodyTransform;
    engine::Ref<game::MaterialChanger> _materialChanger;
    engine::Ref<AttackZone> _attackZone;
    engine::Ref<DronePatrolWaypath> _waypath;
    std::unique_ptr<StateMachine> _stateMachine;
    std::unique_ptr<DroneMovementToTargetState> _movementToTarget;
    std::unique_ptr<DronePatrolState> _patrol;
    std::unique_ptr<DroneAttackState> _attack;
};

} // namespace game
