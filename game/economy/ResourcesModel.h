#pragma once
// ResourcesModel<TResource>: amounts of resources by kind, empty when made. Add adds with no sign
// test; SetResourceValue refuses a negative amount with the game's own message; TrySpend never
// spends an amount down to zero (spending exactly what is stored answers false). Nothing observes
// it. The kind is named in messages through ToString(kind).
#include <map>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "game/economy/IResourcesModel.h"

namespace game {

template <class TResource> class ResourcesModel : public virtual IResourcesModel<TResource> {
public:
    const std::map<TResource, int>& Resources() const override { return _resources; }

    void Add(TResource resource, int value) override { _resources[resource] += value; }

    void SetResourceValue(TResource resource, int value) override {
        if (value < 0)
            throw engine::ArgumentError(
                engine::Format("Resource {0} value {1} cant be less then zero", ToString(resource), value));
        _resources[resource] = value;
    }

    bool TrySpend(TResource resource, int value) override {
        auto it = _resources.find(resource);
        if (it == _resources.end() || value >= it->second) return false;
        it->second -= value;
        return true;
    }

private:
    std::map<TResource, int> _resources;
};

} // namespace game
