#pragma once
// SceneFixture: a real Scene driven by a real FrameLoop with a frame delta the test chooses.
// Every test starts from fresh clocks and an empty routine scheduler, so no state leaks between
// tests through the engine's process-wide singletons.
//
// Recorder: a component that appends "Label:Hook" to a shared log for every lifecycle hook it
// receives, and can run a test-given action inside any hook. The label defaults to the object's
// name. Frame hooks (fixed step, update, late update) can be left out of the log to keep
// lifecycle expectations short.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Behaviour.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

namespace engine::test {

using HookLog = std::vector<std::string>;

enum class Hook { Wake, Enable, Start, FixedStep, Update, LateUpdate, Disable, Destroy, Count };

inline const char* HookName(Hook h) {
    static constexpr const char* names[] = {"Wake",   "Enable",     "Start",   "FixedStep",
                                            "Update", "LateUpdate", "Disable", "Destroy"};
    return names[size_t(h)];
}

class Recorder : public Behaviour {
public:
    explicit Recorder(HookLog& log, std::string label = {}, int order = 0)
        : _log(&log), _label(std::move(label)), _order(order) {}

    int ExecutionOrder() const override { return _order; }

    // Runs `action` each time `hook` is called, after the hook is logged.
    Recorder& On(Hook hook, std::function<void(Recorder&)> action) {
        _actions[size_t(hook)] = std::move(action);
        return *this;
    }
    bool RecordFrameHooks = true;

protected:
    void OnWake() override { Record(Hook::Wake); }
    void OnEnable() override { Record(Hook::Enable); }
    void OnStart() override { Record(Hook::Start); }
    void OnFixedStep() override { Record(Hook::FixedStep); }
    void OnUpdate() override { Record(Hook::Update); }
    void OnLateUpdate() override { Record(Hook::LateUpdate); }
    void OnDisable() override { Record(Hook::Disable); }
    void OnDestroy() override { Record(Hook::Destroy); }

private:
    void Record(Hook hook) {
        const bool frameHook = hook == Hook::FixedStep || hook == Hook::Update || hook == Hook::LateUpdate;
        if (!frameHook || RecordFrameHooks)
            _log->push_back((_label.empty() ? Name() : _label) + ":" + HookName(hook));
        if (auto& action = _actions[size_t(hook)]) action(*this);
    }

    HookLog* _log;
    std::string _label;
    int _order;
    std::array<std::function<void(Recorder&)>, size_t(Hook::Count)> _actions;
};

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        Time::Reset();
        RoutineScheduler::Instance().Clear();
        Scene::SetActive(&scene);
        loop.SetScene(&scene);
    }
    ~SceneFixture() override {
        loop.SetScene(nullptr);
        scene.Teardown();
        RoutineScheduler::Instance().Clear();
        Scene::SetActive(nullptr);
        Time::Reset();
    }

    // One frame of `delta` unscaled seconds (FrameDelta when not given).
    void Frame() { loop.RunFrame(FrameDelta); }
    void Frame(double delta) { loop.RunFrame(delta); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // An object with a Recorder on it; `parent` null makes it a root.
    Recorder& AddRecorded(std::string name, SceneObject* parent = nullptr, int order = 0) {
        SceneObject& o = scene.CreateObject(std::move(name), parent);
        return o.AddComponent<Recorder>(log, std::string(), order);
    }

    // The log entries whose hook is `hook` ("A:Update" for Hook::Update), in order.
    HookLog Only(Hook hook) const {
        HookLog out;
        const std::string suffix = std::string(":") + HookName(hook);
        for (const std::string& e : log)
            if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(e);
        return out;
    }

    // Exactly representable in binary, so clocks add up without rounding drift.
    double FrameDelta = 1.0 / 64;
    HookLog log;
    Scene scene{"Test"};
    FrameLoop loop;
};

} // namespace engine::test
