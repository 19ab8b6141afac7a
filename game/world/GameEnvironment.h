#pragma once
// GameEnvironment: the root of one level segment, an instance of a segment template: its red
// army, its military base, the tank's route, the two rock walls that close it, the tank's respawn
// point and its start point. Everything is authored in the template and checked when it loads
// (every part set, a positive length); the component sets no values of its own. Templates are
// authored with their start at the origin and run along +z for Lenght units.
// Owned by its scene object; Destroy() removes the segment with everything in it.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IUpdateLoop.h"
#include "game/economy/MilitaryBase.h"
#include "game/units/RedArmy.h"
#include "game/world/RockWall.h"
#include "game/world/Waypath.h"

namespace game {

class GameEnvironment : public engine::Component, public IUpdateLoop, public IFixedUpdateLoop {
public:
    static void Reflect(engine::TypeBuilder<GameEnvironment>& t);

    int Id() const { return _id; }
    float Lenght() const { return _lenght; }
    game::MilitaryBase& MilitaryBase() const { return *_militaryBase.operator->(); }
    IRedArmy& RedArmy() const { return *_redArmy.operator->(); }
    Waypath& TankWaypath() const { return *_tankWaypath.operator->(); }
    RockWall& NextLevelRockWall() const { return *_nextLevelRockWall.operator->(); }
    RockWall& CurrentLevelRockWall() const { return *_currentLevelRockWall.operator->(); }
    engine::Transform& TankRespawnPoint() const { return _tankRespawnPoint->GetTransform(); }
    engine::Transform& StartPoint() const { return _startPoint->GetTransform(); }

    // Forward to the red army.
    void Tick(float deltaTime) override;
    void FixedTick() override;
    // Destroys the segment's object with everything in it (at the end of the frame).
    void Destroy();

private:
    void ValidateLoaded();

    int _id = 0;
    float _lenght = 0;
    engine::Ref<game::MilitaryBase> _militaryBase;
    engine::Ref<game::RedArmy> _redArmy;
    engine::Ref<Waypath> _tankWaypath;
    engine::Ref<RockWall> _nextLevelRockWall;
    engine::Ref<RockWall> _currentLevelRockWall;
    engine::Ref<engine::SceneObject> _tankRespawnPoint;
    engine::Ref<engine::SceneObject> _startPoint;
};

} // namespace game
