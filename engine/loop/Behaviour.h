#pragma once
// Behaviour: a component that can own routines. Game scripts derive from it.
#include "engine/loop/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    // Runs `routine` to its first wait now; see engine/loop/Routine.h for the rules.
    RoutineHandle StartRoutine(Routine routine) { return RoutineScheduler::Instance().Start(*this, std::move(routine)); }
    void StopRoutine(RoutineHandle handle) { RoutineScheduler::Instance().Stop(handle); }
    void StopAllRoutines() { RoutineScheduler::Instance().StopAll(*this); }
    bool IsRoutineRunning(RoutineHandle handle) const { return RoutineScheduler::Instance().IsRunning(handle); }
};

} // namespace engine
