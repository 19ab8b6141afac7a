#pragma once
#include "engine/scene/Transform.h"
#include "game/economy/ResourceType.h"

namespace game {

// Anything a ResourcesStack carries: an object of the scene that adds its height to a column,
// may be taken while it lies free, and goes back to its pool when it is done with.
class IResource {
public:
    virtual ~IResource() = default;
    // The height the object adds to a column.
    virtual float Height() const = 0;
    // Whether the commander may pick it up.
    virtual bool CanTake() const = 0;
    virtual game::ResourceType ResourceType() const = 0;
    virtual engine::Transform& GetTransform() const = 0;
    // Untakeable, its pick-up collider off: it belongs to a column or a flight now.
    virtual void Take() = 0;
    // Handed back to its pool (inactive there), takeable again with its collider on.
    virtual void BackToPool() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace game
