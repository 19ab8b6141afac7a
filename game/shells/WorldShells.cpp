#include "game/shells/WorldShells.h"

#include "game/shells/NextFrameCallback.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/scene/Instantiate.h"
#include "game/ui/Windows.h"

namespace game {

void GameEnvironment::Reflect(engine::TypeBuilder<GameEnvironment>& t) {
    t.Field("Id", &GameEnvironment::Id)
        .Field("_militaryBase", &GameEnvironment::_militaryBase)
        .Field("_redArmy", &GameEnvironment::_redArmy)
        .Field("_tankWaypath", &GameEnvironment::_tankWaypath)
        .Field("_currentLevelRockWall", &GameEnvironment::_currentLevelRockWall)
        .Field("_nextLevelRockWall", &GameEnvironment::_nextLevelRockWall)
        .Field("_tankRespawnPoint", &GameEnvironment::_tankRespawnPoint);
}

EnvironmentFactory::EnvironmentFactory(std::vector<engine::Ref<GameEnvironment>> environments)
    : _environments(std::move(environments)) {}

GameEnvironment& EnvironmentFactory::Create(int id) {
    for (auto& t : _environments) {
        GameEnvironment* e = t.Get();
        if (e && e->Id == id) {
            engine::SceneObject& copy = engine::Instantiate(e->GetSceneObject());
            return *copy.GetComponent<GameEnvironment>();
        }
    }
    throw engine::ArgumentError(engine::Format("Invalide id {0}", id));
}

void EnvironmentSpawner::Construct(IEnvironmentFactory* factory, ZorvikGames::Save::ISaveLoadService* saveLoadService) {
    _factory = factory;
    _storage = &saveLoadService->GetStorage<ZorvikGames::Save::EnvironmentStorage>();
}

engine::Task<> EnvironmentSpawner::LoadAsync() {
    _current = &_factory->Create(_storage->EnvironmentData().Id);
    _last = _current;
    co_await engine::NextFrame();
}

void EnvironmentSpawner::SpawnNextEnvironment() {
    if (GameEnvironment* before = _last.Get(); before && before != _current.Get()) engine::Destroy(before->GetSceneObject());
    int next = (_storage->EnvironmentData().Id + 1) % std::max(1, _factory->Count());
    _last = _current;
    _current = &_factory->Create(next);
    // Each segment lies beyond the one before it.
    if (GameEnvironment* last = _last.Get())
        _current->GetTransform().SetPosition(last->GetTransform().Position() + engine::Vector3(0, 0, SegmentLength));
    _storage->EnvironmentData().Id = next;
    _storage->Save();
}

namespace {
engine::Ref<TutorialService> g_tutorial;
engine::Ref<OffersNotificationManager> g_offers;
} // namespace

void MainCamera::MoveToStartPoint(std::function<void()> moved) { CallNextFrame(*this, std::move(moved)).Forget(); }

OffersNotificationManager* OffersNotificationManager::Instance() { return g_offers.Get(); }

void OffersNotificationManager::OnWake() {
    // The first live one stays registered; the previous scene's reads as none after a reload.
    if (!g_offers) g_offers = this;
}

void TutorialArrow::Show(engine::Transform* target, std::function<void()> completed) {
    Target = target;
    Completed = std::move(completed);
}

void TutorialArrow::ReportArrived() {
    auto completed = std::move(Completed);
    Completed = nullptr;
    if (completed) completed();
}

void TutorialService::Reflect(engine::TypeBuilder<TutorialService>& t) {
    t.Field("_tutorialWindow", &TutorialService::_tutorialWindow).Field("_arrow", &TutorialService::_arrow);
}

TutorialService* TutorialService::Instance() { return g_tutorial.Get(); }
void TutorialService::Initialize() { g_tutorial = this; }

} // namespace game
