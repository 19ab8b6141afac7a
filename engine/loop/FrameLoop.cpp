#include "engine/loop/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Input.h"
#include "engine/core/Errors.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"

namespace engine {

void FrameLoop::AddSystem(IFrameSystem* system) {
    if (std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void FrameLoop::RemoveSystem(IFrameSystem* system) { std::erase(_systems, system); }

void FrameLoop::RunSystems(FramePhase phase) {
    for (size_t i = 0; i < _systems.size(); ++i)
        if (_systems[i]->Phases() & uint32_t(phase)) _systems[i]->RunPhase(phase);
    if (_scene) _scene->RunSystems(phase);
}

void FrameLoop::RunFrame(double unscaledDelta) {
    if (_inFrame) throw InvalidOperationError("RunFrame: a frame is already running");
    struct FrameScope {
        bool& Flag;
        explicit FrameScope(bool& f) : Flag(f) { Flag = true; }
        ~FrameScope() { Flag = false; }
    } scope(_inFrame);
    Time::BeginFrame(unscaledDelta);
    Input::BeginFrame();
    RoutineScheduler& routines = RoutineScheduler::Instance();

    RunSystems(FramePhase::Input);
    if (_scene) _scene->RunPendingStarts();

    // Fixed steps on scaled time. Whole steps only; what is left carries into the next frame.
    const double fixed = Time::FixedDeltaTime();
    _accumulator += double(Time::DeltaTime());
    int steps = 0;
    while (_accumulator + 1e-9 >= fixed && steps < MaxFixedStepsPerFrame) {
        _accumulator -= fixed;
        ++steps;
        Time::BeginFixedStep();
        if (_scene) _scene->RunFixedHooks();
        RunSystems(FramePhase::FixedTick);
        RunSystems(FramePhase::Physics);
        routines.RunFixedWaits();
        Time::EndFixedStep();
    }
    // The excess over the cap carries over too, but never more than one frame's worth of
    // steps, so a long stall cannot snowball into every following frame.
    _accumulator = std::clamp(_accumulator, 0.0, MaxFixedStepsPerFrame * fixed);
    _lastFixedSteps = steps;

    if (_scene) _scene->RunUpdateHooks();
    RunSystems(FramePhase::Tick);
    routines.RunFrameWaits();
    RunSystems(FramePhase::Tasks);
    RunSystems(FramePhase::Tweens);
    if (_scene) _scene->RunLateHooks();
    if (_scene) _scene->FlushDestroyed();
    _inFrame = false;
    if (_endOfFrame) _endOfFrame();
    RunSystems(FramePhase::Render);
}

} // namespace engine
