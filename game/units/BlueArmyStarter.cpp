#include "game/units/BlueArmyStarter.h"

#include <memory>

#include "engine/core/Errors.h"
#include "game/core/Yielder.h"
#include "game/shells/IndicatorShells.h"
#include "game/shells/ServiceShells.h"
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

// Below this speed the commander is taken to be stopped on his way in.
constexpr float StoppedSpeed = 1e-4f;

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

void BlueArmyStarter::SetPoints(engine::SceneObject* tankStartPoint, engine::SceneObject* commanderStartPoint,
                                EnvironmentSpawner* environmentFactory) {
    _tankStartPoint = tankStartPoint;
    _commanderStartPoint = commanderStartPoint;
    _environmentFactory = environmentFactory;
}

void BlueArmyStarter::StartMovement(std::function<void()> started) {
    StartRoutine(StartingMovement(std::move(started)));
}

engine::Routine BlueArmyStarter::StartingMovement(std::function<void()> started) {
    BlueArmyTank* tank = _tank;
    tank->Movement().MoveToPoint(Required(_tankStartPoint, *this, "_tankStartPoint").GetTransform(),
                                 TankSpeed, [tank] { tank->Animator().SetIdleState(); });
    tank->Effects().ActivteTurbines(TurbineSeconds);
    tank->Animator().SetWalkState(WalkAnimationSpeed);
    co_await Yielder::WaitForSeconds(CommanderDelay);

    engine::Transform& point = Required(_commanderStartPoint, *this, "_commanderStartPoint").GetTransform();
    auto arrived = std::make_shared<bool>(false);
    auto walk = [this, &point, arrived, started] {
        _commander->Animation().PlayMovement(true);
        _commander->Movement().MoveToPoint(point, CommanderSpeed, [this, arrived, started] {
            *arrived = true;
            OnCommanderArrived(started);
        });
    };
    walk();
    // Whatever stops him on the way (input switched off stops the commander) does not keep the
    // level from starting: the walk goes on from where he stands.
    while (!*arrived) {
        co_await Yielder::FixedUpdate();
        if (!*arrived && _commander->Movement().Velocity() < StoppedSpeed) walk();
    }
}

void BlueArmyStarter::OnCommanderArrived(const std::function<void()>& started) {
    GameEnvironment* environment =
        Required(_environmentFactory, *this, "_environmentFactory").CurrentEnvironment();
    if (!environment)
        throw engine::InvalidOperationError("BlueArmyStarter on '" + GetSceneObject().Path() +
                                            "': the spawner has no current segment");
    _tank->MoveToWaypath(&environment->TankWaypath());
    _commander->AttackZoneView().ShowLine();
    _tank->AttackZoneView().ShowLine();
    if (TankUpgrader* upgrader = _tank->Upgrader())
        if (UpgradeTankTrigger* trigger = upgrader->Trigger()) trigger->Enable();
    if (started) started();
}

} // namespace game
