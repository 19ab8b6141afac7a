#pragma once
// EnvironmentSpawner: owns the endless chain of level segments. At loading it builds the segment
// whose template id the environment record holds (an id that names no template builds segment 0
// and saves that id, with a warning, so a stale record cannot block every launch). Each level
// change builds the next id of the cycle (current + 1, back to 0 at Count), lays it beyond
// everything built so far (z + the sum of the earlier lengths, at height 0), keeps the segment
// before it, destroys the one before that and saves the new id: at most two segments exist.
// Only the current segment's red army is ticked. One per scene, bound by the location installer.
#include <deque>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Behaviour.h"
#include "game/core/SaveLoadService.h"
#include "game/world/GameEnvironment.h"
#include "game/world/IEnvironmentFactory.h"
#include "game/world/IEnvironmentSpawner.h"

namespace game {

class EnvironmentSpawner : public engine::Behaviour,
                           public IEnvironmentSpawner,
                           public engine::di::ITickable,
                           public engine::di::IFixedTickable {
public:
    using Contracts = engine::di::Contracts<IEnvironmentSpawner, ILoadingOperation, engine::di::ITickable,
                                            engine::di::IFixedTickable>;
    static void Reflect(engine::TypeBuilder<EnvironmentSpawner>&) {}
    void Construct(IEnvironmentFactory* environmentFactory,
                   ZorvikGames::Save::ISaveLoadService* saveLoadService);

    engine::Task<> LoadAsync() override;
    GameEnvironment* CurrentEnvironment() const override { return _current.Get(); }
    GameEnvironment* LastEnvironment() const override;
    engine::Event<>& Changed() override { return _changed; }
    void SpawnNextEnvironment() override;

    void Tick() override;
    void FixedTick() override;

private:
    int FirstEnvironmentId();

    int _currentEnvironmentId = 0;
    float _lastEnvironmentLenght = 0;
    IEnvironmentFactory* _environmentFactory = nullptr;
    ZorvikGames::Save::EnvironmentStorage* _storage = nullptr;
    std::deque<engine::Ref<GameEnvironment>> _temp;
    engine::Ref<GameEnvironment> _current;
    engine::Event<> _changed;
};

} // namespace game
