// Sequences: layout (append, join, insert, intervals, callbacks), loops and control.
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using engine::test::ExpectNear;

namespace {

class Sequences : public engine::test::TweenFixture {
protected:
    std::vector<std::string> _log;
    // The callback copies the text but keeps a pointer to the fixture, so it may run only while
    // the fixture exists.
    std::function<void()> Note(std::string what) {
        return [this, what] { _log.push_back(what); };
    }
};

TEST_F(Sequences, LaysOutAppendJoinInsertIntervalsAndCallbacks) {
    Transform& t = NewTransform();
    // The layout in seconds: move x 0 to 1 with the scale joined at 0 to 0.5, interval to 1.5,
    // callback at 1.5, move y 1.5 to 2.5. The rotation is inserted at 0.2 to 0.4 and a callback at
    // 0.1; neither reaches past the end, so the length stays 2.5.
    Sequence s = tween::NewSequence();
    s.Append(tween::MoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete(Note("moved")))
        .Join(tween::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after interval"))
        .Append(tween::MoveY(t, 4, 1).SetEase(Ease::Linear))
        .Insert(0.2f, tween::LocalRotate(t, Vector3(0, 90, 0), 0.2f).SetEase(Ease::Linear))
        .InsertCallback(0.1f, Note("early"))
        .OnComplete(Note("sequence"));
    EXPECT_NEAR(s.Length(), 2.5f, 1e-5f);
    // The members are not counted on their own, only the sequence.
    EXPECT_EQ(tween::ActiveCount(), 1);

    Frames(3); // 0.3 s
    ExpectNear(t.Position(), Vector3(3, 0, 0), 1e-3f);
    // 0.3 s of the 0.5 s scale from 1 to 2 gives 1 + 0.6; the rotation is halfway through its own
    // 0.2 s.
    EXPECT_NEAR(t.LocalScale().x, 1.6f, 1e-3f);
    EXPECT_NEAR(math::Angle(t.LocalRotation(), math::Euler(0, 45, 0)), 0, 0.1f);
    EXPECT_EQ(_log, (std::vector<std::string>{"early"}));
    Frames(9); // 1.2 s: in the interval
    ExpectNear(t.Position(), Vector3(10, 0, 0), 1e-3f);
    EXPECT_EQ(_log, (std::vector<std::string>{"early", "moved"}));
    Frames(9); // 2.1 s
    // Move y has run 0.6 s of its 1 s: 4 * 0.6 = 2.4.
    EXPECT_NEAR(t.Position().y, 2.4f, 1e-3f);
    EXPECT_EQ(_log, (std::vector<std::string>{"early", "moved", "after interval"}));
    Frames(5);
    ExpectNear(t.Position(), Vector3(10, 4, 0), 1e-3f);
    EXPECT_EQ(_log, (std::vector<std::string>{"early", "moved", "after interval", "sequence"}));
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(Sequences, MembersBelongToTheSequence) {
    Transform& t = NewTransform();
    Tween member = tween::MoveX(t, 10, 1);
    Sequence s = tween::NewSequence().Append(member);
    // While a sequence holds the tween, Kill and Complete on the member's own handle change
    // nothing.
    member.Kill();
    member.Complete();
    EXPECT_TRUE(member.IsActive());
    EXPECT_EQ(tween::KillAll(t), 0); // kill-all by target finds only top-level tweens
    EXPECT_THROW(tween::NewSequence().Append(member), InvalidOperationError);
    // Ending the sequence ends its members too, and their end signals fire so that nobody waits on
    // them forever.
    s.Kill();
    EXPECT_FALSE(member.IsActive());
    EXPECT_TRUE(member.EndSignal()->Fired());
}

TEST_F(Sequences, RestartAndYoyoLoops) {
    float a = 0;
    // Only the end value is given; the start is read through the getter, so a second member goes
    // on from where the first left a.
    auto value = [&](float end, float d) {
        return tween::To<float>(
                   nullptr, [&] { return a; }, [&](float v) { a = v; }, end, d)
            .SetEase(Ease::Linear);
    };
    int callbacks = 0;
    Sequence restart =
        tween::NewSequence().Append(value(10, 1)).AppendCallback([&] { ++callbacks; }).Append(value(20, 1));
    restart.SetLoops(2, LoopType::Restart);
    // Each loop lasts 2 s and the restart goes back to 0, so halfway to 10 is 5. The callback sits
    // 1 s into each loop and has run only in the first.
    Frames(25, 0.1); // 2.5 s: the second loop, halfway through its first member
    EXPECT_NEAR(a, 5, 1e-3f);
    EXPECT_EQ(callbacks, 1);
    Frames(20);
    EXPECT_NEAR(a, 20, 1e-3f);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(restart.IsActive());

    // The first sequence left a at 20, which the next one would otherwise read as its start.
    a = 0;
    Sequence yoyo = tween::NewSequence().Append(value(10, 1)).Append(value(20, 1));
    yoyo.SetLoops(2, LoopType::Yoyo);
    // Forward to 1.5 s, then 2.5 s mirrors back to 1.5 s and 3.5 s to 0.5 s, hence 15, 15 and 5.
    Frames(15);
    EXPECT_NEAR(a, 15, 1e-3f);
    Frames(10); // on the way back, through the second member
    EXPECT_NEAR(a, 15, 1e-3f);
    Frames(10); // and the first
    EXPECT_NEAR(a, 5, 1e-3f);
    Frames(5);
    EXPECT_NEAR(a, 0, 1e-3f);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(Sequences, CompleteRunsEveryRemainingCallbackInOrder) {
    float a = 0;
    auto value = [&](float end, float d) {
        return tween::To<float>(
            nullptr, [&] { return a; }, [&](float v) { a = v; }, end, d);
    };
    Sequence s = tween::NewSequence()
                     .Append(value(1, 1).OnComplete(Note("first")))
                     .AppendCallback(Note("middle"))
                     .Append(value(2, 1).OnComplete(Note("second")));
    s.OnComplete(Note("sequence"));
    // Only 0.3 s have played, so all four callbacks are still due when Complete is called.
    Frames(3);
    s.Complete();
    EXPECT_EQ(a, 2.0f);
    EXPECT_EQ(_log, (std::vector<std::string>{"first", "middle", "second", "sequence"}));

    // An endless sequence completes back at its start.
    a = 0;
    Sequence endless = tween::NewSequence().Append(value(5, 1)).Append(value(9, 1));
    endless.SetLoops(-1);
    // At 1.3 s the second member is playing; Complete must go back to the whole sequence's start,
    // 0, not to the 5 where that member began.
    Frames(13);
    endless.Complete();
    EXPECT_EQ(a, 0.0f);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(Sequences, KillFromAMemberCallbackStopsTheSequenceThere) {
    float a = 0;
    // Declared before it is assigned so that the callback can capture it by reference and find the
    // finished handle when it runs.
    Sequence s;
    s = tween::NewSequence()
            .Append(tween::To<float>(
                        nullptr, [&] { return a; }, [&](float v) { a = v; }, 1, 0.2f)
                        .OnComplete([&] { s.Kill(); }))
            .AppendCallback(Note("never"));
    // "never" is due at 0.2 s, the very moment the member ends, so the kill has to take effect
    // within the same step.
    Frames(5);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(_log.empty());
}

} // namespace
