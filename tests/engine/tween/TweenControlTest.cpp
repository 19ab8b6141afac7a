// The tween core through the real frame loop: clock, loops, delay, speed, control, targets.
#include <string>
#include <vector>

#include "engine/loop/Task.h"
#include "engine/scene/Component.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using engine::test::ExpectNear;

namespace {

class TweenControl : public engine::test::TweenFixture {
protected:
    float _value = 0;
    // Tweens the fixture's _value from whatever it holds when the tween starts. Two live tweens
    // made here write the same variable, which some tests rely on. Without a target, calls by
    // target cannot find them.
    Tween Float(float end, float duration, TweenTarget target = {}) {
        return tween::To(
            target, [this] { return _value; }, [this](float v) { _value = v; }, end, duration);
    }
};

TEST_F(TweenControl, AdvancesOnGameTimeWithTheDefaultEase) {
    Tween t = Float(10, 1);
    Frames(5);
    // 1 - (1 - 0.5)^2 = 0.75 of the way to 10.
    EXPECT_NEAR(_value, 7.5f, 1e-3f); // out-quad at one half
    EXPECT_TRUE(t.IsActive());
    Time::SetTimeScale(0);
    // Two seconds of frames, enough to finish the tween had it not followed game time.
    Frames(20);
    EXPECT_NEAR(_value, 7.5f, 1e-3f);
    Time::SetTimeScale(1);
    Frames(5);
    EXPECT_EQ(_value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControl, LoopModes) {
    struct Case {
        LoopType Type;
        int Loops;
        int FramesPlayed; // of 0.25 s, linear 0 -> 10 over 1 s per loop
        float Expected;
        bool Active;
    };
    // Yoyo after 5 frames is 1.25 s, a quarter into the way back: 7.5. Incremental starts each
    // loop where the last one ended, so 42 frames, or 10.5 loops, give 105. Endless yoyo gives 7.5
    // at 43 frames (forward, 0.75) and again at 45 (backward, 0.25). A finished restart rests on
    // 10 rather than jumping back to 0.
    const Case cases[] = {
        {LoopType::Restart, 2, 6, 5, true},      {LoopType::Restart, 2, 8, 10, false},
        {LoopType::Yoyo, 2, 5, 7.5f, true},      {LoopType::Yoyo, 2, 6, 5, true},
        {LoopType::Yoyo, 2, 8, 0, false},        {LoopType::Yoyo, 3, 12, 10, false},
        {LoopType::Incremental, 3, 6, 15, true}, {LoopType::Incremental, 3, 12, 30, false},
        {LoopType::Restart, -1, 41, 2.5f, true}, {LoopType::Yoyo, -1, 43, 7.5f, true},
        {LoopType::Yoyo, -1, 45, 7.5f, true},    {LoopType::Incremental, -1, 42, 105, true},
    };
    for (const Case& c : cases) {
        // The tween reads its start from here, so each row has to begin at 0.
        _value = 0;
        Tween t = Float(10, 1).SetEase(Ease::Linear).SetLoops(c.Loops, c.Type);
        Frames(c.FramesPlayed, 0.25);
        EXPECT_NEAR(_value, c.Expected, 1e-3f)
            << int(c.Type) << " loops " << c.Loops << " frames " << c.FramesPlayed;
        EXPECT_EQ(t.IsActive(), c.Active) << int(c.Type) << " loops " << c.Loops;
        // Rows that end while still active, above all the endless ones, would otherwise keep
        // writing _value during the next row.
        t.Kill();
    }
}

TEST_F(TweenControl, CompleteJumpsToTheEndOfTheLastLoopAndRunsCallbacksAtOnce) {
    struct Case {
        int Loops;
        LoopType Type;
        float Expected;
    };
    // Endless tweens stop at the start value, where every restart begins and every yoyo pair ends.
    const Case cases[] = {{1, LoopType::Restart, 10},     {3, LoopType::Yoyo, 10},    {2, LoopType::Yoyo, 0},
                          {3, LoopType::Incremental, 30}, {-1, LoopType::Restart, 0}, {-1, LoopType::Yoyo, 0},
                          {-1, LoopType::Incremental, 0}};
    for (const Case& c : cases) {
        _value = 0;
        int completed = 0, updated = 0;
        Tween t = Float(10, 1).SetLoops(c.Loops, c.Type).OnComplete([&] { ++completed; }).OnUpdate([&] {
            ++updated;
        });
        SignalPtr end = t.EndSignal();
        // At 1.75 s the single-loop row has already finished by itself, so Complete must add
        // nothing there; the other rows are in their second loop.
        Frames(7, 0.25);
        t.Complete();
        EXPECT_NEAR(_value, c.Expected, 1e-4f) << c.Loops << " " << int(c.Type);
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(end->Fired());
        EXPECT_FALSE(t.IsActive());
        // A tween that has ended ignores further Complete and Kill(true) calls, so neither counter
        // may move from here on.
        int updatesBefore = updated;
        t.Complete();
        t.Kill(true);
        Frames(2);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(updated, updatesBefore);
    }
}

TEST_F(TweenControl, CompleteBeforeTheFirstFrameReadsTheStartThen) {
    _value = 3;
    int completed = 0;
    Tween t = Float(10, 1).SetDelay(5).OnComplete([&] { ++completed; });
    // No frame has run and the 5 s delay is still ahead; Complete skips both and runs the callback
    // before it returns.
    t.Complete();
    EXPECT_EQ(_value, 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenControl, KillStopsWhereItStandsWithoutCallbacksButFiresTheSignal) {
    int completed = 0;
    Tween t = Float(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    SignalPtr end = t.EndSignal();
    Frames(5);
    t.Kill();
    // Remembered so that the frames after the kill can be shown to leave the value alone.
    float where = _value;
    Frames(10);
    EXPECT_NEAR(where, 5, 1e-3f);
    EXPECT_EQ(_value, where);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(end->Fired());
    EXPECT_FALSE(t.IsActive());

    Tween k = Float(20, 1).OnComplete([&] { ++completed; });
    // With true the tween completes before it ends: the value jumps to 20 and the callback runs,
    // unlike the plain Kill above, which left the count at 0.
    k.Kill(true);
    EXPECT_EQ(_value, 20.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenControl, ControlFromInsideCallbacks) {
    // Completing from inside on-update ends the tween in that same frame, once.
    int completed = 0;
    // Declared first so that the callbacks can capture the handle by reference; it is assigned
    // before any frame can run them.
    Tween a;
    // Complete and Kill from inside on-complete must be ignored, or the callback would run itself
    // again.
    a = Float(10, 1).OnUpdate([&] { a.Complete(); }).OnComplete([&] {
        ++completed;
        a.Complete();
        a.Kill();
    });
    Frames(1);
    EXPECT_EQ(_value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(a.IsActive());

    // An on-complete that completes every other tween of its target runs theirs synchronously.
    Transform& t = NewTransform();
    std::vector<std::string> order;
    Tween rest = tween::Move(t, Vector3(5, 0, 0), 3).OnComplete([&] { order.push_back("move"); });
    tween::Scale(t, 2.0f, 1).OnComplete([&] {
        order.push_back("scale");
        // Returns 1, not 2: the scale tween that is just completing no longer counts, only the
        // move does.
        EXPECT_EQ(tween::CompleteAll(t), 1);
        order.push_back("after");
    });
    Frames(11);
    // "move" stands between "scale" and "after" because its callback ran inside the CompleteAll
    // call.
    EXPECT_EQ(order, (std::vector<std::string>{"scale", "move", "after"}));
    ExpectNear(t.Position(), Vector3(5, 0, 0));
    EXPECT_FALSE(rest.IsActive());
}

TEST_F(TweenControl, CompleteAllAndKillAllActOnOneTargetOnly) {
    Transform& a = NewTransform("A");
    Transform& b = NewTransform("B");
    int callbacks = 0;
    tween::Move(a, Vector3(1, 0, 0), 1).OnComplete([&] { ++callbacks; });
    tween::Scale(a, 3.0f, 1).OnComplete([&] { ++callbacks; });
    Tween other = tween::Move(b, Vector3(9, 0, 0), 1);
    // Both calls return how many tweens they ended, and the callbacks have run by then without a
    // frame.
    EXPECT_EQ(tween::CompleteAll(a), 2);
    EXPECT_EQ(callbacks, 2);
    ExpectNear(a.Position(), Vector3(1, 0, 0));
    ExpectNear(a.LocalScale(), Vector3(3));
    EXPECT_TRUE(other.IsActive());

    tween::Move(a, Vector3(2, 0, 0), 1).OnComplete([&] { ++callbacks; });
    Frames(2);
    EXPECT_EQ(tween::KillAll(a), 1);
    // Still 2, because a plain KillAll skips on-complete.
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(tween::KillAll(a), 0);
    // With true the killed tween jumps to its end first, so b stands at 9 although it had played
    // only 0.2 s.
    EXPECT_EQ(tween::KillAll(b, true), 1);
    ExpectNear(b.Position(), Vector3(9, 0, 0));
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenControl, InactiveTargetsKeepPlayingDestroyedOnesEndSilently) {
    SceneObject& hidden = _scene.CreateObject("Hidden");
    SceneObject& doomed = _scene.CreateObject("Doomed");
    int callbacks = 0;
    Tween onHidden = tween::Move(hidden.GetTransform(), Vector3(4, 0, 0), 1).OnComplete([&] { ++callbacks; });
    Tween onDoomed = tween::Move(doomed.GetTransform(), Vector3(4, 0, 0), 1)
                         .OnComplete([&] { ++callbacks; })
                         .OnUpdate([&] { ++callbacks; });
    SignalPtr doomedEnd = onDoomed.EndSignal();
    hidden.SetActive(false);
    Frames(1);
    // One so far, from doomed's first update. Destroy takes effect at the end of the next frame,
    // which gives one more update, and hidden's completion makes three; doomed's on-complete never
    // runs.
    int beforeDestroy = callbacks;
    Destroy(doomed);
    Frames(12);                                  // the destruction frame, then the target is gone
    EXPECT_EQ(callbacks, beforeDestroy + 1 + 1); // hidden's completion and doomed's last update
    ExpectNear(hidden.GetTransform().Position(), Vector3(4, 0, 0));
    EXPECT_FALSE(onDoomed.IsActive());
    EXPECT_TRUE(doomedEnd->Fired());
    EXPECT_FALSE(onHidden.IsActive());
}

TEST_F(TweenControl, TwoTweensOnOnePropertyTheLaterCreatedWins) {
    Float(10, 1).SetEase(Ease::Linear);
    Float(-10, 2).SetEase(Ease::Linear);
    // The first tween writes 1 in the first frame and the second starts from that, 11 above its
    // end. After 0.5 of its 2 s it stands at 1 - 2.75 = -1.75, and after 1 s at 1 - 5.5 = -4.5.
    Frames(5);
    // Both started in the first frame; the second read the 1 the first had just written.
    EXPECT_NEAR(_value, 1.0f - 11.0f * 0.25f, 1e-3f);
    Frames(5);
    // The first ended writing 10 in this frame; the second wrote over it.
    EXPECT_NEAR(_value, 1.0f - 11.0f * 0.5f, 1e-3f);
}

TEST_F(TweenControl, HandlesStaySafeAfterTheirTweenEnded) {
    Tween old = Float(1, 0.1f);
    Frames(2);
    EXPECT_FALSE(old.IsActive());
    // Slots are reused by later tweens; the old handle never reaches them.
    std::vector<Tween> fresh;
    // Several tweens, so that one of them is likely to take the slot the old one left.
    for (int i = 0; i < 8; ++i)
        fresh.push_back(Float(5, 1));
    old.Kill();
    old.Complete();
    // Setters on an ended handle do nothing but still return a handle, so chained calls keep
    // working.
    old.SetLoops(-1).OnComplete([] { FAIL() << "stale handle reached a new tween"; });
    EXPECT_EQ(old.Duration(), 0.0f);
    // The signal of an ended tween exists and has already fired, so a task awaiting it goes
    // straight on instead of waiting forever.
    EXPECT_TRUE(old.EndSignal()->Fired());
    for (Tween& t : fresh)
        EXPECT_TRUE(t.IsActive());
    // A default-constructed handle refers to no tween and behaves like an ended one.
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill();
}

TEST_F(TweenControl, GenericValuesOfEveryType) {
    Color color(1, 0, 0, 1);
    Vector3 v(0);
    Quaternion q = math::Identity();
    tween::To(
        nullptr, [&] { return color; }, [&](Color c) { color = c; }, Color(0, 0, 1, 0), 1)
        .SetEase(Ease::Linear);
    tween::To(
        nullptr, [&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(1, 2, 3), 1)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Incremental);
    tween::To(
        nullptr, [&] { return q; }, [&](Quaternion x) { q = x; }, math::Euler(0, 90, 0), 1)
        .SetEase(Ease::Linear);
    Frames(5);
    // Halfway from red (1, 0, 0, 1) to (0, 0, 1, 0); alpha is blended like the other channels.
    EXPECT_NEAR(color.R, 0.5f, 1e-4f);
    EXPECT_NEAR(color.B, 0.5f, 1e-4f);
    EXPECT_NEAR(color.A, 0.5f, 1e-4f);
    EXPECT_NEAR(math::Angle(q, math::Euler(0, 45, 0)), 0, 1e-2f);
    Frames(10);
    // 1.5 s is halfway through the second loop, and each loop adds (1, 2, 3), so the value is 1.5
    // times that.
    ExpectNear(v, Vector3(3, 6, 9) * 0.5f, 1e-3f);
    Frames(5);
    ExpectNear(v, Vector3(2, 4, 6), 1e-4f);
    EXPECT_EQ(color, Color(0, 0, 1, 0));
}

TEST_F(TweenControl, DelayAndSpeedBasedDuration) {
    Tween delayed = Float(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    // 0.4 s is still inside the delay; at 1 s the tween itself has played 0.5 s and stands at 5.
    Frames(4);
    EXPECT_EQ(_value, 0.0f);
    Frames(6);
    EXPECT_NEAR(_value, 5.0f, 1e-3f);
    delayed.Kill();

    Transform& t = NewTransform();
    t.SetPosition(Vector3(0, 0, 2));
    // With SetSpeedBased the 5 is units per second instead of seconds.
    Tween bySpeed = tween::Move(t, Vector3(0, 0, 12), 5).SetSpeedBased().SetEase(Ease::Linear);
    // The duration follows from the distance, so a frame runs first to let the tween read its
    // start position.
    Frames(1);
    EXPECT_NEAR(bySpeed.Duration(), 2.0f, 1e-5f); // 10 units at 5 per second
    Frames(9);
    EXPECT_NEAR(t.Position().z, 7.0f, 1e-3f);
    Frames(10);
    EXPECT_FALSE(bySpeed.IsActive());
}

TEST_F(TweenControl, EndSignalFiresOnCompletionAndOnKill) {
    std::vector<std::string> seen;
    Tween done = Float(1, 0.2f).OnComplete([&] { seen.push_back("complete"); });
    // OnFired callbacks run inside the firing call, unlike awaiting tasks, which wait for the
    // Tasks phase; so "killed-signal" is there right after Kill with no frame between.
    done.EndSignal()->OnFired([&] { seen.push_back("done-signal"); });
    Tween killed = Float(1, 5);
    killed.EndSignal()->OnFired([&] { seen.push_back("killed-signal"); });
    Frames(3);
    killed.Kill();
    EXPECT_EQ(seen, (std::vector<std::string>{"complete", "done-signal", "killed-signal"}));
}

// The handle is copied into the coroutine, but log is a reference, so the caller's vector must
// outlive the task.
Task<void> AwaitEnd(Tween t, std::vector<std::string>& log) {
    log.push_back("await");
    co_await t.EndSignal();
    log.push_back("resumed");
}

TEST_F(TweenControl, TasksAwaitATweenAndResumeWhenItIsKilled) {
    std::vector<std::string> log;
    Tween runs = Float(1, 0.3f);
    Task<void> first = AwaitEnd(runs, log);
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"await"}));
    // Brings the clock to 0.5 s, past the tween's 0.3 s, with room for the Tasks phase to resume
    // the waiter.
    Frames(3);
    EXPECT_TRUE(first.IsDone());

    // An endless tween never completes by itself, so only the kill can wake this task.
    Tween endless = Float(1, 1).SetLoops(-1);
    Task<void> second = AwaitEnd(endless, log);
    Frames(3);
    EXPECT_FALSE(second.IsDone());
    endless.Kill();
    // The kill fires the signal at once, but the task goes on only in the next frame.
    Frames(1);
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(log, (std::vector<std::string>{"await", "resumed", "await", "resumed"}));
}

} // namespace
