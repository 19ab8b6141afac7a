#pragma once

namespace game {

// A unit's target marker, shown while some zone aims at the unit.
class ITargetIndicator {
public:
    virtual ~ITargetIndicator() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace game
