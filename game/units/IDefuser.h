#pragma once

namespace game {

// Marks the unit whose presence in a mine's zone defuses it.
class IDefuser {
public:
    virtual ~IDefuser() = default;
};

} // namespace game
