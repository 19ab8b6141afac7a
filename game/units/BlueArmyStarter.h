#pragma once
// BlueArmyStarter: the blue army's entrance when play begins. The tank rolls to its start point
// with its turbines burning; 0.8 s later the commander walks to his own start point; when he
// arrives the tank starts along the current segment's route, both range lines appear, the tank's
// upgrade zone is switched on and the caller is told the level can begin.
//
// The commander's walk-in always reaches its end: a walk stopped on the way (input switched off,
// which stops him) is sent on again at the next physics step, so the level always starts; a walk
// still on its way is never sent twice, so his arrival starts the level once. The starter keeps no state
// between calls; each call starts a new entrance. The start points and the spawner are
// editor-set; the commander and the tank come from the container and belong to the scene.
#include <functional>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/units/ICommander.h"

namespace game {

class BlueArmyTank;
class EnvironmentSpawner;

class BlueArmyStarter : public engine::Behaviour, public IBlueArmyStarter {
public:
    using Contracts = engine::di::Contracts<IBlueArmyStarter>;
    static void Reflect(engine::TypeBuilder<BlueArmyStarter>& t);
    static constexpr float TankSpeed = 1800;
    static constexpr float CommanderSpeed = 1500;
    static constexpr float TurbineSeconds = 1.9f;
    static constexpr float WalkAnimationSpeed = 30;
    static constexpr float CommanderDelay = 0.8f;

    void Construct(ICommander* commander, BlueArmyTank* tank);
    // Starts the entrance and returns at once; `started` (may be empty) is called at its end.
    void StartMovement(std::function<void()> started) override;

private:
    engine::Routine StartingMovement(std::function<void()> started);
    void OnCommanderArrived(const std::function<void()>& started);

    engine::Ref<engine::SceneObject> _tankStartPoint;
    engine::Ref<engine::SceneObject> _commanderStartPoint;
    engine::Ref<EnvironmentSpawner> _environmentFactory;
    engine::Ref<BlueArmyTank> _tank;
    engine::Ref<ICommander> _commander;
};

} // namespace game
