#pragma once
#include "engine/core/Event.h"

namespace game {

// A body or tower that is destroyed once its hit points run out: Destroyed is raised at that
// moment, before the object goes. The destruction effect and the squads listen to it.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual engine::Event<>& Destroyed() = 0;
};

} // namespace game
