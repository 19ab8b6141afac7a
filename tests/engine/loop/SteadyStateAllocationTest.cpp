// The frame loop's steady state allocates nothing: hook lists, routine queues and event raises
// reuse their storage frame after frame. Counted with a replaced global operator new.
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class Busy : public Behaviour {
public:
    explicit Busy(Event<int>* ping) : _ping(ping) {}
    int Calls = 0;
    void OnPing(int n) { Calls += n; }

protected:
    void OnEnable() override { _ping->Add(this, &Busy::OnPing); }
    void OnDisable() override { _ping->Remove(this, &Busy::OnPing); }
    void OnFixedStep() override { ++Calls; }
    void OnUpdate() override {
        ++Calls;
        _ping->Raise(1);
    }
    void OnLateUpdate() override { ++Calls; }

private:
    Event<int>* _ping;
};

Routine Forever(const WaitForSeconds* wait, int kind) {
    for (;;) {
        if (kind == 0)
            co_await NextFrame();
        else if (kind == 1)
            co_await *wait;
        else
            co_await WaitForFixedStep();
    }
}

using SteadyState = SceneFixture;

TEST_F(SteadyState, FramesAllocateNothingOnceWarm) {
    Event<int> ping;
    long captured[4] = {0, 0, 0, 0};
    // A capture larger than any small-buffer optimisation, so copying it per raise would allocate.
    ping.Subscribe([&captured, a = captured, b = captured, c = captured](int n) {
        captured[0] += n + (a == b) + (b == c);
    });
    const WaitForSeconds tenth(0.1f);
    for (int i = 0; i < 64; ++i) {
        SceneObject& o = scene.CreateObject("Busy" + std::to_string(i));
        Busy& b = o.AddComponent<Busy>(&ping);
        b.StartRoutine(Forever(&tenth, i % 3));
    }
    Frames(30);
    ASSERT_GT(Allocations(), 0) << "the counter sees the set-up's allocations";
    const long before = Allocations();
    Frames(200);
    EXPECT_EQ(Allocations() - before, 0);
    EXPECT_GT(captured[0], 0);
    scene.Teardown(); // the components unsubscribe from `ping` while it still exists
}

} // namespace
