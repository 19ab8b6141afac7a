/*
 * Turns segment ids into live segments. Load validates the whole template list and only then
 * publishes the count that the spawner uses to wrap its ids, so Load has to run before Count means
 * anything. Create looks a template up by id and has the container instantiate it under the given
 * parent.
 */
#include "game/world/EnvironmentFactory.h"

#include <map>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"

namespace game {

EnvironmentFactory::EnvironmentFactory(engine::di::Container& container,
                                       std::vector<engine::Ref<GameEnvironment>> environments)
    : _container(&container), _environments(std::move(environments)) {}

// N templates, each with an id inside 0 to N - 1 and no id used twice, must cover every id, so no
// separate search for gaps is needed. Ids 0, 2, 2 fail at index 2, where the map already holds 2.
std::string EnvironmentFactory::CheckIds(const std::vector<engine::Ref<GameEnvironment>>& environments) {
    if (environments.empty()) return "there are no segment templates";
    std::map<int, std::string> byId;
    for (size_t i = 0; i < environments.size(); ++i) {
        const GameEnvironment* e = environments[i].Get();
        if (!e) return engine::Format("segment template [{0}] names nothing", i);
        const std::string name = e->GetSceneObject().Name();
        if (e->Id() < 0 || e->Id() >= int(environments.size()))
            return engine::Format("segment template [{0}] '{1}' has id {2}; the ids must run 0 to {3}", i, name,
                                  e->Id(), environments.size() - 1);
        auto [at, added] = byId.emplace(e->Id(), name);
        if (!added)
            return engine::Format("segment templates '{0}' and '{1}' (at [{2}]) both have id {3}", at->second, name, i,
                                  e->Id());
    }
    return {};
}

void EnvironmentFactory::Load() {
    if (std::string problem = CheckIds(_environments); !problem.empty())
        throw engine::InvalidOperationError("EnvironmentFactory: " + problem);
    // Set only after the check passes, so a failed Load leaves the count as it was.
    _count = int(_environments.size());
}

const GameEnvironment& EnvironmentFactory::Find(int id) const {
    for (const engine::Ref<GameEnvironment>& e : _environments)
        if (e && e->Id() == id) return *e;
    throw engine::ArgumentError("id");
}

GameEnvironment& EnvironmentFactory::Create(int environmentId, engine::Transform* parent) {
    try {
        const GameEnvironment& source = Find(environmentId);
        engine::SceneObject& copy = _container->InstantiateWithInjection(source.GetSceneObject(), parent);
        return *copy.GetComponent<GameEnvironment>();
    } catch (const engine::ArgumentError&) {
        // Find names its own parameter; rethrowing reports the argument under the name Create's
        // caller knows.
        throw engine::ArgumentError("environmentId");
    }
}

} // namespace game
