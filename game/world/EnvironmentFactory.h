#pragma once
// EnvironmentFactory: the segment templates of the scene (the location installer's array) and
// their instantiation through the container, so every component of a new segment is injected
// before it wakes. Load checks the cycle of ids: every id from 0 to Count - 1 carried by exactly
// one template (InvalidOperationError naming the templates otherwise), so the spawner's "next id"
// always names a template. Made by the container; it keeps references to the templates, which
// the content store owns.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/Contracts.h"
#include "game/world/GameEnvironment.h"
#include "game/world/IEnvironmentFactory.h"

namespace game {

class EnvironmentFactory : public IEnvironmentFactory {
public:
    using Contracts = engine::di::Contracts<IEnvironmentFactory>;
    using Inject = engine::di::Inject<engine::di::Container&, std::vector<engine::Ref<GameEnvironment>>>;
    EnvironmentFactory(engine::di::Container& container,
                       std::vector<engine::Ref<GameEnvironment>> environments);

    int Count() const override { return _count; }
    GameEnvironment& Create(int environmentId, engine::Transform* parent) override;
    void Load() override;

    // What is wrong with the ids of `environments` (empty when they run 0 .. size - 1, once each).
    static std::string CheckIds(const std::vector<engine::Ref<GameEnvironment>>& environments);

private:
    const GameEnvironment& Find(int id) const;

    engine::di::Container* _container;
    std::vector<engine::Ref<GameEnvironment>> _environments;
    int _count = 0;
};

} // namespace game
