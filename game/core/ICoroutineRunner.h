#pragma once
#include "engine/loop/Routine.h"

namespace game {

// Runs per-frame routines for objects that have no scene object of their own.
class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;
    virtual engine::RoutineHandle StartCoroutine(engine::Routine routine) = 0;
    virtual void StopCoroutine(engine::RoutineHandle handle) = 0;
};

// The engine facade as the game states and presenters receive it.
class IGameEngine : public virtual ICoroutineRunner {};

} // namespace game
