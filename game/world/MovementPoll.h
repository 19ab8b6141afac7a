#pragma once
// MovementPoll: the base of the effects that follow whether their unit moves (exhaust smoke,
// turbine wind). When it wakes it finds the Movement on its own object or a parent; a poll placed
// without one fails then with InvalidOperationError naming its type and object. While its object
// is active it asks the movement every Period seconds of game time, first at once, and hands the
// answer to Apply, so a unit that stops is seen at the next poll at the latest.
//
// The poll starts each time the object becomes active: a unit deactivated and shown again (the
// player's tank after it exploded) polls again, since a routine ends with its object.
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"

namespace game {

class Movement;

class MovementPoll : public engine::Behaviour {
protected:
    MovementPoll(const char* typeName, float period) : _typeName(typeName), _period(period) {}

    virtual void Apply(bool moving) = 0;

    void OnWake() override;
    void OnEnable() override;

private:
    engine::Routine Polling();

    const char* _typeName;
    float _period;
    engine::Ref<Movement> _movement;
};

} // namespace game
