#pragma once
#include "engine/core/Event.h"
#include "game/core/ILoadingOperation.h"

namespace game {

class GameEnvironment;

// The chain of level segments: the current one and the one before it.
class IEnvironmentSpawner : public virtual ILoadingOperation {
public:
    // The segment being played; none before loading.
    virtual GameEnvironment* CurrentEnvironment() const = 0;
    // The segment before the current one; the current one itself before any change.
    virtual GameEnvironment* LastEnvironment() const = 0;
    // Raised after the first segment is built at loading and after every SpawnNextEnvironment.
    virtual engine::Event<>& Changed() = 0;
    // Builds the next segment of the cycle beyond the current one and saves its id.
    virtual void SpawnNextEnvironment() = 0;
};

} // namespace game
