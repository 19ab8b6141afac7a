#pragma once
// TweenFixture: a real scene and frame loop with the global tween manager (and the task
// scheduler) in it. Every test starts with no tweens, fresh clocks and a fixed random seed.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace engine::test {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Random::Seed(7);
        TweenManager::Instance().KillAll();
        _loop.SetScene(&_scene);
        _loop.AddSystem(&TaskScheduler::Instance());
        _loop.AddSystem(&TweenManager::Instance());
    }
    void TearDown() override {
        TweenManager::Instance().KillAll();
        TaskScheduler::Instance().Clear();
        Time::SetTimeScale(1);
    }

    // Frames of `delta` seconds through the real frame loop.
    void Frames(int count, double delta = 0.1) {
        for (int i = 0; i < count; ++i)
            _loop.RunFrame(delta);
    }
    Transform& NewTransform(const char* name = "Target") { return _scene.CreateObject(name).GetTransform(); }

    Scene _scene{"TweenTest"};
    FrameLoop _loop;
};

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

} // namespace engine::test
