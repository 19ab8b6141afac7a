#pragma once
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace game {

class RedArmySquad;

// A segment's red army as the rest of the game sees it: the play state registers its targets and
// listens to Defeated, the level change hides and shows it, the air strike asks for a live squad.
class IRedArmy {
public:
    virtual ~IRedArmy() = default;
    // Whether some squad still has a unit alive.
    virtual bool HasAliveSquad() const = 0;
    // The army's own transform.
    virtual engine::Transform& Center() const = 0;
    // The squads still there, in their fixed order.
    virtual std::vector<RedArmySquad*> Squads() const = 0;
    // Raised once, when the last squad is destroyed.
    virtual engine::Event<>& Defeated() = 0;
    // The first squad still alive, or none.
    virtual RedArmySquad* GetAliveSquad() const = 0;
    // Switch the army's object, and with it every squad and unit, off and on.
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

} // namespace game
