/*
 * Plays the entrance as one routine: it starts the tank's roll, waits, sends the commander walking
 * and polls until he has arrived. His arrival callback sets a flag shared with the polling loop
 * and then hands over to normal play. Construct must have supplied the commander and the tank
 * before StartMovement, because each part is looked up when it is needed, not when the scene
 * loads.
 */
#include "game/units/BlueArmyStarter.h"

#include <memory>

#include "engine/core/Errors.h"
#include "game/core/Yielder.h"
#include "game/economy/TankUpgrader.h"
#include "game/units/AttackZoneView.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Movement.h"
#include "game/units/RequiredPart.h"
#include "game/units/RobotAnimator.h"
#include "game/units/SoldierAnimation.h"
#include "game/units/TankVFX.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/GameEnvironment.h"
#include "game/world/Waypath.h"

namespace game {

namespace {

// Adds the class name to the shared lookup, so the call sites pass just the reference, the owner
// and the field's name.
template <class T> T& Required(const engine::Ref<T>& ref, const BlueArmyStarter& owner, const char* field) {
    return RequiredPart(ref, owner, "BlueArmyStarter", field);
}

} // namespace

void BlueArmyStarter::Reflect(engine::TypeBuilder<BlueArmyStarter>& t) {
    t.Field("_tankStartPoint", &BlueArmyStarter::_tankStartPoint)
        .Field("_commanderStartPoint", &BlueArmyStarter::_commanderStartPoint)
        .Field("_environmentFactory", &BlueArmyStarter::_environmentFactory);
}

void BlueArmyStarter::Construct(ICommander* commander, BlueArmyTank* tank) {
    _commander = commander;
    _tank = tank;
}

void BlueArmyStarter::StartMovement(std::function<void()> started) {
    StartRoutine(StartingMovement(std::move(started)));
}

engine::Routine BlueArmyStarter::StartingMovement(std::function<void()> started) {
    BlueArmyTank& tank = Required(_tank, *this, "_tank");
    // The callback holds a Ref instead of the tank's reference, so a tank freed before it arrives
    // is skipped.
    engine::Ref<BlueArmyTank> tankRef = &tank;
    tank.Movement().MoveToPoint(Required(_tankStartPoint, *this, "_tankStartPoint").GetTransform(), TankSpeed,
                                [tankRef] {
                                    if (BlueArmyTank* t = tankRef.Get()) t->Animator().SetIdleState();
                                });
    tank.Effects().ActivteTurbines(TurbineSeconds);
    tank.Animator().SetWalkState(WalkAnimationSpeed);
    // The delay counts from the start of the tank's roll, not from its arrival, so both can be on
    // the move at once.
    co_await Yielder::WaitForSeconds(CommanderDelay);

    engine::Transform& point = Required(_commanderStartPoint, *this, "_commanderStartPoint").GetTransform();
    // The flag is shared by the routine and the walk callbacks, which may run after this
    // coroutine's frame is gone.
    auto arrived = std::make_shared<bool>(false);
    auto walk = [this, &point, arrived, started] {
        ICommander& commander = Required(_commander, *this, "_commander");
        commander.Animation().PlayMovement(true);
        commander.Movement().MoveToPoint(point, CommanderSpeed, [this, arrived, started] {
            *arrived = true;
            // The flag is already set here, so the loop sends no further walk even if the handover
            // throws.
            OnCommanderArrived(started);
        });
    };
    walk();
    // Whatever stops him on the way (input switched off stops the commander) does not keep the
    // level from starting: the walk goes on from where he stands. Only a walk that is over is
    // sent again; one still on its way must not be doubled, or its arrival would start the level
    // twice.
    while (!*arrived) {
        co_await Yielder::FixedUpdate();
        if (!*arrived && !Required(_commander, *this, "_commander").Movement().IsMovingToPoint()) walk();
    }
}

void BlueArmyStarter::OnCommanderArrived(const std::function<void()>& started) {
    // The route comes from the segment that is current at the commander's arrival, not the one at
    // the start of the entrance.
    GameEnvironment* environment =
        Required(_environmentFactory, *this, "_environmentFactory").CurrentEnvironment();
    // Tested before anything is changed: without a segment the tank gets no route and no range
    // line is shown.
    if (!environment)
        throw engine::InvalidOperationError("BlueArmyStarter on '" + GetSceneObject().Path() +
                                            "': the spawner has no current segment");
    BlueArmyTank& tank = Required(_tank, *this, "_tank");
    tank.MoveToWaypath(&environment->TankWaypath());
    Required(_commander, *this, "_commander").AttackZoneView().ShowLine();
    tank.AttackZoneView().ShowLine();
    if (TankUpgrader* upgrader = tank.Upgrader())
        if (UpgradeTankTrigger* trigger = upgrader->Trigger()) trigger->Enable();
    // Called last, so the caller finds the tank's route, the range lines and the upgrade trigger
    // already set up. Calling an empty std::function would throw, hence the test.
    if (started) started();
}

} // namespace game
