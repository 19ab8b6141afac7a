/*
 * Declares how integer amounts keyed by resource kind are read, added, set and spent, leaving
 * storage and limits to the implementer.
 */
#pragma once
#include <map>

namespace game {

// Amounts of resources by kind.
template <class TResource> class IResourcesModel {
public:
    virtual ~IResourcesModel() = default;
    virtual const std::map<TResource, int>& Resources() const = 0;
    virtual void Add(TResource resource, int value) = 0;
    virtual void SetResourceValue(TResource resource, int value) = 0;
    virtual bool TrySpend(TResource resource, int value) = 0;
};

} // namespace game
