#pragma once
// Connect: adds or removes one network handler of an ad unit, so a unit lists its handlers once
// and the same list attaches and detaches them.
#include "engine/core/Event.h"

namespace game {

template <class T, class... A>
void Connect(engine::Event<A...>& event, T* unit, void (T::*handler)(A...), bool connect) {
    if (connect) {
        event.Add(unit, handler);
    } else {
        event.Remove(unit, handler);
    }
}

} // namespace game
