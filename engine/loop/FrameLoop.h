#pragma once
// FrameLoop: runs one frame of the current scene and the global systems, in this order:
//
//   1. Input         poll input; platform stand-in events (FramePhase::Input)
//   2. Starts        pending OnStart hooks (objects created or activated since the last frame)
//   3. Fixed steps   the scaled delta is accumulated and whole 0.02 s steps taken, at most 8 per
//                    frame (the remainder carries over); none at time scale 0. Each step: fixed
//                    hooks, FixedTick systems, Physics systems, then fixed-step routine waits
//   4. Update        update hooks, then Tick systems
//   5. Routines      next-frame, seconds and condition waits
//   6. Tasks         async continuations (FramePhase::Tasks)
//   7. Tweens        (FramePhase::Tweens)
//   8. Late update   late-update hooks
//   9. Destruction   deferred Destroy requests; then the end-of-frame callback (scene load, quit)
//  10. Render        (FramePhase::Render)
#include <functional>
#include <vector>

#include "engine/scene/FrameSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

class FrameLoop {
public:
    static constexpr int MaxFixedStepsPerFrame = 8;

    void SetScene(Scene* scene) { _scene = scene; }
    Scene* GetScene() const { return _scene; }

    // Global systems, not owned; run before the scene's systems in each phase.
    void AddSystem(IFrameSystem* system);
    void RemoveSystem(IFrameSystem* system);

    // Runs after destruction, before rendering; the application loads scenes and quits here.
    void SetEndOfFrame(std::function<void()> callback) { _endOfFrame = std::move(callback); }

    // One frame with this unscaled delta in seconds.
    void RunFrame(double unscaledDelta);

    // True from the start of RunFrame until its end-of-frame callback: the scene is being run and
    // must not be replaced (scene loads are requested and take effect in the callback).
    bool InFrame() const { return _inFrame; }

    int LastFixedSteps() const { return _lastFixedSteps; }
    double FixedAccumulator() const { return _accumulator; }
    void ResetAccumulator() { _accumulator = 0; }

private:
    void RunSystems(FramePhase phase);

    Scene* _scene = nullptr;
    std::vector<IFrameSystem*> _systems;
    std::function<void()> _endOfFrame;
    double _accumulator = 0;
    int _lastFixedSteps = 0;
    bool _inFrame = false;
};

} // namespace engine
