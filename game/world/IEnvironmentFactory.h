#pragma once
#include "engine/scene/Transform.h"

namespace game {

class GameEnvironment;

// Turns a segment template id into a segment.
class IEnvironmentFactory {
public:
    virtual ~IEnvironmentFactory() = default;
    // The number of templates; 0 until Load.
    virtual int Count() const = 0;
    // Builds the template whose Id is `environmentId` under `parent`, every component injected;
    // ArgumentError "environmentId" when no template carries it (nothing is built).
    virtual GameEnvironment& Create(int environmentId, engine::Transform* parent) = 0;
    virtual void Load() = 0;
};

} // namespace game
