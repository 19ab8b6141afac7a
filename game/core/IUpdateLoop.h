#pragma once

namespace game {

// The frame passed down by an owner to its parts.
class IUpdateLoop {
public:
    virtual ~IUpdateLoop() = default;
    virtual void Tick(float deltaTime) = 0;
};

// The physics step passed down by an owner to its parts.
class IFixedUpdateLoop {
public:
    virtual ~IFixedUpdateLoop() = default;
    virtual void FixedTick() = 0;
};

} // namespace game
