#pragma once
// Frame systems: engine services that run in named phases of the frame (physics, dependency
// injection ticks, tasks, tweens, rendering). A global system lives in the FrameLoop; a scene
// system lives in its Scene and is torn down with it. The frame order is documented in
// engine/loop/FrameLoop.h.
#include <cstdint>

namespace engine {

enum class FramePhase : uint32_t {
    Input = 1u << 0,      // poll input; deliver platform stand-in events
    FixedTick = 1u << 1,  // each fixed step, after component fixed hooks (container fixed ticks)
    Physics = 1u << 2,    // each fixed step: sync moved transforms, step, trigger/collision callbacks
    Tick = 1u << 3,       // after update hooks (container ticks)
    Tasks = 1u << 4,      // async task continuations
    Tweens = 1u << 5,     // tweens advanced
    Render = 1u << 6,     // render, UI, present
};

class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    // The phases this system wants, as a mask of FramePhase bits; read once when added.
    virtual uint32_t Phases() const = 0;
    virtual void RunPhase(FramePhase phase) = 0;
};

class Scene;

class SceneSystem : public IFrameSystem {
public:
    explicit SceneSystem(Scene& scene) : _scene(&scene) {}
    Scene& GetScene() const { return *_scene; }
    uint32_t Phases() const override { return 0; }
    void RunPhase(FramePhase) override {}
    // Teardown, step 1: every scene object is still alive (dependency-injection dispose runs here).
    virtual void OnBeforeTeardown() {}
    // Teardown, step 3: every scene object has been destroyed and freed.
    virtual void OnAfterTeardown() {}

private:
    Scene* _scene;
};

} // namespace engine
