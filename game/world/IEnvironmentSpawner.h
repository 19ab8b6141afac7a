#pragma once
#include "game/core/ILoadingOperation.h"

namespace game {

class GameEnvironment;

// The chain of level segments: the current one and the one before it.
class IEnvironmentSpawner : public virtual ILoadingOperation {
public:
    virtual GameEnvironment* CurrentEnvironment() const = 0;
    // The segment before the current one; the current one itself before any change.
    virtual GameEnvironment* LastEnvironment() const = 0;
    virtual void SpawnNextEnvironment() = 0;
};

} // namespace game
