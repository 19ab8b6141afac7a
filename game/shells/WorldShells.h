#pragma once
// Stand-ins for the world until it is built: the segment chain (one empty segment object per
// template id, the id saved at each spawn), the follow camera and the tutorial arrow and service.
#include <functional>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Behaviour.h"
#include "game/core/SaveLoadService.h"
#include "game/shells/WorldParts.h"
#include "game/world/ICamera.h"
#include "game/world/IEnvironmentSpawner.h"
#include "game/world/ITutorial.h"

namespace game {

class GameEnvironment : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<GameEnvironment>& t);
    int Id = 0;
    game::MilitaryBase& MilitaryBase() const { return *_militaryBase.operator->(); }
    IRedArmy& RedArmy() const { return *_redArmy.operator->(); }
    Waypath& TankWaypath() const { return *_tankWaypath.operator->(); }
    RockWall& CurrentLevelRockWall() const { return *_currentLevelRockWall.operator->(); }
    RockWall& NextLevelRockWall() const { return *_nextLevelRockWall.operator->(); }
    engine::Transform& TankRespawnPoint() const { return _tankRespawnPoint->GetTransform(); }

private:
    engine::Ref<game::MilitaryBase> _militaryBase;
    engine::Ref<game::RedArmy> _redArmy;
    engine::Ref<Waypath> _tankWaypath;
    engine::Ref<RockWall> _currentLevelRockWall;
    engine::Ref<RockWall> _nextLevelRockWall;
    engine::Ref<engine::SceneObject> _tankRespawnPoint;
};

class IEnvironmentFactory {
public:
    virtual ~IEnvironmentFactory() = default;
    // Builds the segment template whose Id is `id`; throws when there is none.
    virtual GameEnvironment& Create(int id) = 0;
    virtual int Count() const = 0;
};

class EnvironmentFactory : public IEnvironmentFactory {
public:
    using Contracts = engine::di::Contracts<IEnvironmentFactory>;
    using Inject = engine::di::Inject<std::vector<engine::Ref<GameEnvironment>>>;
    explicit EnvironmentFactory(std::vector<engine::Ref<GameEnvironment>> environments);
    GameEnvironment& Create(int id) override;
    int Count() const override { return int(_environments.size()); }

private:
    std::vector<engine::Ref<GameEnvironment>> _environments;
};

class EnvironmentSpawner : public engine::Behaviour,
                           public IEnvironmentSpawner,
                           public engine::di::ITickable,
                           public engine::di::IFixedTickable {
public:
    using Contracts = engine::di::Contracts<IEnvironmentSpawner, ILoadingOperation, engine::di::ITickable,
                                            engine::di::IFixedTickable>;
    static void Reflect(engine::TypeBuilder<EnvironmentSpawner>&) {}
    void Construct(IEnvironmentFactory* factory, ZorvikGames::Save::ISaveLoadService* saveLoadService);

    engine::Task<> LoadAsync() override;
    GameEnvironment* CurrentEnvironment() const override { return _current.Get(); }
    GameEnvironment* LastEnvironment() const override { return _last.Get(); }
    void SpawnNextEnvironment() override;
    static constexpr float SegmentLength = 100.0f;
    void Tick() override {}
    void FixedTick() override {}

private:
    IEnvironmentFactory* _factory = nullptr;
    ZorvikGames::Save::EnvironmentStorage* _storage = nullptr;
    engine::Ref<GameEnvironment> _current;
    engine::Ref<GameEnvironment> _last;
};

class MainCamera : public engine::Behaviour, public ICamera, public engine::di::IFixedTickable {
public:
    using Contracts = engine::di::Contracts<ICamera, engine::di::IFixedTickable>;
    static void Reflect(engine::TypeBuilder<MainCamera>&) {}
    engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    void SetTarget(ICameraTarget* target) override { Target = target; }
    void MoveToStartPoint(std::function<void()> moved) override;
    void StartLookAtTarget(engine::Transform& target) override { LookAt = &target; }
    void StopLookAtTarget() override { LookAt = nullptr; }
    void FixedTick() override {}

    ICameraTarget* Target = nullptr;
    engine::Transform* LookAt = nullptr;
};

// The offer buttons' holder: the level flow only withdraws them all.
class OffersNotificationManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<OffersNotificationManager>&) {}
    static OffersNotificationManager* Instance();
    void RemoveAll() { ++RemoveAllCount; }
    int RemoveAllCount = 0;

protected:
    void OnWake() override;
};

class TutorialArrow : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TutorialArrow>&) {}
    // Points at the target; `completed` runs once the commander has come near it (a later Show
    // replaces the target, whose `completed` then never runs).
    void Show(engine::Transform* target, std::function<void()> completed);
    void Hide() { Target = nullptr; }
    void ReportArrived(); // test hook
    engine::Transform* Target = nullptr;
    std::function<void()> Completed;
};

class TutorialService : public engine::Component, public ITutorial, public engine::di::IInitializable {
public:
    using Contracts = engine::di::Contracts<ITutorial, engine::di::IInitializable>;
    static void Reflect(engine::TypeBuilder<TutorialService>& t);
    static TutorialService* Instance();
    void Initialize() override;
    TutorialWindow* GetTutorialWindow() override { return _tutorialWindow.Get(); }
    TutorialArrow* Arrow() override { return _arrow.Get(); }

private:
    engine::Ref<TutorialWindow> _tutorialWindow;
    engine::Ref<TutorialArrow> _arrow;
};

} // namespace game
