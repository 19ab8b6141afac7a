#pragma once
#include <string>

namespace game {

// Whoever sends a projectile: its own side's tag and the tag a collider must bear to be hurt.
class IProjectileSender {
public:
    virtual ~IProjectileSender() = default;
    virtual const std::string& SelftTag() const = 0;
    virtual const std::string& EnemyTag() const = 0;
};

} // namespace game
