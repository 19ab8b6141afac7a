/*
 * Builds the first segment from the saved id, then adds one segment per SpawnNextEnvironment call
 * while dropping the oldest. The total length built so far is the z offset of the next segment,
 * and the current id drives both the cycle and the save record. Construct must come before
 * LoadAsync, and LoadAsync before any spawn. Listeners of Changed are told after the current
 * segment has been replaced.
 */
#include "game/world/EnvironmentSpawner.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"

namespace game {

void EnvironmentSpawner::Construct(IEnvironmentFactory* environmentFactory,
                                   ZorvikGames::Save::ISaveLoadService* saveLoadService) {
    _environmentFactory = environmentFactory;
    _storage = &saveLoadService->GetStorage<ZorvikGames::Save::EnvironmentStorage>();
}

// Gives the segment before the current one; until the first spawn, or once that segment is gone,
// it falls back to the current one.
GameEnvironment* EnvironmentSpawner::LastEnvironment() const {
    if (!_temp.empty())
        if (GameEnvironment* last = _temp.front().Get()) return last;
    return _current.Get();
}

int EnvironmentSpawner::FirstEnvironmentId() {
    int id = _storage->EnvironmentData().Id;
    if (id >= 0 && id < _environmentFactory->Count()) return id;
    // An edited or stale record: start the cycle over rather than fail every launch.
    engine::Log::Warning("EnvironmentData: segment id {0} names no segment template (there are {1}); "
                         "building segment 0 and saving its id",
                         id, _environmentFactory->Count());
    _storage->EnvironmentData().Id = 0;
    _storage->Save();
    return 0;
}

engine::Task<> EnvironmentSpawner::LoadAsync() {
    // Load comes first because Count, which the id check below relies on, is 0 until then.
    _environmentFactory->Load();
    if (_environmentFactory->Count() == 0) throw engine::InvalidOperationError("EnvironmentSpawner: no segment templates");
    _currentEnvironmentId = FirstEnvironmentId();
    _current = &_environmentFactory->Create(_currentEnvironmentId, &GetTransform());
    _current->CurrentLevelRockWall().Show();
    _lastEnvironmentLenght += _current->Lenght();
    _changed.Raise();
    co_await engine::Delay(1);
}

void EnvironmentSpawner::SpawnNextEnvironment() {
    // The queue holds at most one segment. It is emptied before the current one moves in, so the
    // segment just left survives until the following spawn.
    if (!_temp.empty()) {
        if (GameEnvironment* before = _temp.front().Get()) before->Destroy();
        _temp.pop_front();
    }
    _temp.push_back(_current);
    // With 3 templates the ids run 0, 1, 2, 0.
    _currentEnvironmentId = _currentEnvironmentId + 1 < _environmentFactory->Count() ? _currentEnvironmentId + 1 : 0;
    GameEnvironment& next = _environmentFactory->Create(_currentEnvironmentId, &GetTransform());
    _current = &next;
    engine::Vector3 at = next.GetTransform().Position();
    // For templates at z 0 with lengths 100, 80 and 120, the second segment lands at 100 and the
    // third at 180. The new length is added only after placing, or the segment would be pushed out
    // by its own length.
    next.GetTransform().SetPosition({at.x, 0.0f, at.z + _lastEnvironmentLenght});
    _lastEnvironmentLenght += next.Lenght();
    _storage->EnvironmentData().Id = _currentEnvironmentId;
    _storage->Save();
    _changed.Raise();
}

void EnvironmentSpawner::Tick() {
    if (GameEnvironment* current = _current.Get()) current->Tick(engine::Time::DeltaTime());
}

void EnvironmentSpawner::FixedTick() {
    if (GameEnvironment* current = _current.Get()) current->FixedTick();
}

} // namespace game
