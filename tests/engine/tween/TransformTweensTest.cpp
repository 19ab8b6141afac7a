// The transform kinds: move, rotate, scale, jump, punch and shake.
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using engine::test::ExpectNear;

namespace {

class TransformTweens : public engine::test::TweenFixture {};

TEST_F(TransformTweens, MoveWorldLocalAndPerAxis) {
    Transform& parent = NewTransform("Parent");
    // The parent's offset makes world and local x differ by 100, so a tween that mixes up the two
    // spaces misses its target.
    parent.SetPosition(Vector3(100, 0, 0));
    Transform& child = NewTransform("Child");
    child.SetParent(&parent, false);
    child.SetLocalPosition(Vector3(1, 2, 3));

    tween::MoveLocal(child, Vector3(5, 2, 3), 1).SetEase(Ease::Linear);
    Frames(5);
    // Halfway from 1 to 5 on x; y and z already equal their end values and must stay put.
    ExpectNear(child.LocalPosition(), Vector3(3, 2, 3));
    Frames(5);
    ExpectNear(child.Position(), Vector3(105, 2, 3));

    tween::Move(child, Vector3(0, 0, 0), 1);
    Frames(10);
    // World zero seen from a parent at x = 100.
    ExpectNear(child.LocalPosition(), Vector3(-100, 0, 0));

    // One axis moves; the others stay free for other writers.
    tween::MoveY(child, 8, 1).SetEase(Ease::Linear);
    Frames(5);
    // Writes x and z in the middle of the tween while passing y through; a tween that wrote the
    // whole position would undo this on its next frame.
    child.SetPosition(Vector3(7, child.Position().y, 7));
    Frames(5);
    ExpectNear(child.Position(), Vector3(7, 8, 7));
    tween::MoveLocalZ(child, -1, 0.5f);
    Frames(5);
    EXPECT_NEAR(child.LocalPosition().z, -1, 1e-4f);
    // The parent is offset on x alone, so the world y of 8 is also the local y, which the z tween
    // must leave alone.
    EXPECT_NEAR(child.LocalPosition().y, 8, 1e-4f);
}

TEST_F(TransformTweens, EulerRotationTakesTheShortestWay) {
    Transform& t = NewTransform();
    // From 350 to 10 is 20 degrees through 0 and 340 the other way, so the halfway rotation tells
    // the two apart: 0 or 180.
    t.SetEulerAngles(Vector3(0, 350, 0));
    tween::Rotate(t, Vector3(0, 10, 0), 1).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(math::Angle(t.Rotation(), math::Identity()), 0, 1e-2f); // through 0, not through 180
    Frames(5);
    EXPECT_NEAR(math::Angle(t.Rotation(), math::Euler(0, 10, 0)), 0, 1e-2f);

    // Beyond360 spins the way the angles say.
    t.SetEulerAngles(Vector3(0));
    // 360 degrees is the same rotation as the start, so going the shortest way would not turn at
    // all; here halfway must be 180.
    tween::LocalRotate(t, Vector3(0, 360, 0), 1, tween::RotateMode::Beyond360).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(math::Angle(t.LocalRotation(), math::Euler(0, 180, 0)), 0, 1e-2f);
    Frames(5);
    EXPECT_NEAR(math::Angle(t.LocalRotation(), math::Identity()), 0, 1e-2f);

    // The quaternion overload. The full turn above left the rotation at identity, so halfway to 90
    // is 45.
    tween::Rotate(t, math::Euler(0, 90, 0), 1).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(math::Angle(t.Rotation(), math::Euler(0, 45, 0)), 0, 1e-2f);
}

TEST_F(TransformTweens, ScaleUniformAndPerAxis) {
    Transform& t = NewTransform();
    t.SetLocalScale(Vector3(0));
    tween::Scale(t, 1.3f, 1).SetEase(Ease::OutBack);
    // Out-back at 0.6 is about 1.099, so the scale is near 1.43 here, above the end value of 1.3.
    Frames(6);
    EXPECT_GT(t.LocalScale().x, 1.3f); // out-back overshoots before it settles
    Frames(4);
    ExpectNear(t.LocalScale(), Vector3(1.3f));
    tween::Scale(t, Vector3(1, 2, 3), 0.5f);
    Frames(5);
    ExpectNear(t.LocalScale(), Vector3(1, 2, 3));
}

TEST_F(TransformTweens, JumpHopsOverTheLineAndLandsOnTheEnd) {
    Transform& t = NewTransform();
    // One hop of height 4 over 1 s: the line is at x = 5 halfway, and the hop adds its full height
    // there.
    tween::Jump(t, Vector3(10, 0, 0), 4, 1, 1).SetEase(Ease::Linear);
    Frames(5);
    ExpectNear(t.Position(), Vector3(5, 4, 0), 1e-3f); // top of the hop halfway
    Frames(5);
    ExpectNear(t.Position(), Vector3(10, 0, 0));

    // Two hops: back on the line at the middle, up at the quarters.
    tween::JumpLocal(t, Vector3(0, 0, 0), 2, 2, 1).SetEase(Ease::Linear);
    Frames(5);
    ExpectNear(t.LocalPosition(), Vector3(5, 0, 0), 1e-3f);
    Frames(5);
    ExpectNear(t.LocalPosition(), Vector3(0, 0, 0));
}

TEST_F(TransformTweens, PunchesSwingAndDieOutOnTheStartValue) {
    // The three punch functions share one signature, so a row pairs a function pointer with a
    // reader for the property it swings; the readers capture nothing and so convert to plain
    // pointers.
    struct Case {
        const char* Name;
        Tween (*Start)(Transform&, const Vector3&, float, int, float);
        Vector3 (*Read)(const Transform&);
    };
    const Case cases[] = {
        {"position", tween::PunchPosition, [](const Transform& t) { return t.LocalPosition(); }},
        {"scale", tween::PunchScale, [](const Transform& t) { return t.LocalScale(); }},
        {"rotation", tween::PunchRotation,
         [](const Transform& t) { return math::EulerAngles(t.LocalRotation()); }},
    };
    for (const Case& c : cases) {
        for (float elasticity : {0.0f, 1.0f}) {
            Transform& t = NewTransform(c.Name);
            // None of the three start values is the default, so a punch that ended on zero, one or
            // identity instead of the start would be caught.
            t.SetLocalPosition(Vector3(1, 2, 3));
            t.SetLocalScale(Vector3(1.5f));
            t.SetLocalEulerAngles(Vector3(0, 20, 0));
            const Vector3 start = c.Read(t);
            // All three properties are kept for each row, so a punch that disturbs one of the
            // others fails as well.
            const Vector3 startPosition = t.LocalPosition(), startScale = t.LocalScale();
            const Quaternion startRotation = t.LocalRotation();
            c.Start(t, Vector3(0, 10, 0), 1, 10, elasticity);
            float most = 0, least = 0;
            // A hundred steps of 0.01 s cover the whole second, finely enough to catch the highest
            // and lowest swing.
            for (int i = 0; i < 100; ++i) {
                Frames(1, 0.01);
                float dy = c.Read(t).y - start.y;
                // From a start of 20 a swing to -5 reads back as 355: 355 - 20 = 335, and 335 -
                // 360 gives the true -25.
                if (dy > 180) dy -= 360; // Euler angles read back in [0, 360)
                if (dy < -180) dy += 360;
                most = std::max(most, dy);
                least = std::min(least, dy);
            }
            EXPECT_GT(most, 8.0f) << c.Name;
            // With elasticity 0 the swing stays on the punched side; with 1 it must also go
            // clearly behind the start.
            if (elasticity == 0)
                EXPECT_GE(least, -1e-3f) << c.Name << ": never swings behind the start";
            else
                EXPECT_LT(least, -5.0f) << c.Name;
            // Exactly back, not merely near.
            EXPECT_EQ(t.LocalPosition(), startPosition) << c.Name;
            EXPECT_EQ(t.LocalScale(), startScale) << c.Name;
            EXPECT_EQ(t.LocalRotation(), startRotation) << c.Name;
        }
    }
}

TEST_F(TransformTweens, ShakesStayWithinStrengthAndEndExactlyOnTheStart) {
    Transform& t = NewTransform();
    t.SetLocalPosition(Vector3(3, 3, 3));
    // Strength is set per axis, and the 0 on y means that axis must not move at all, which is why
    // it is compared exactly below.
    tween::ShakePosition(t, 1, Vector3(2, 0, 1),
                         {.Vibrato = 20, .Randomness = 90, .Snapping = false, .FadeOut = true});
    float late = 0;
    bool moved = false;
    for (int i = 0; i < 100; ++i) {
        Frames(1, 0.01);
        Vector3 d = t.LocalPosition() - Vector3(3, 3, 3);
        EXPECT_LE(std::fabs(d.x), 2.0f + 1e-4f);
        EXPECT_EQ(d.y, 0.0f);
        EXPECT_LE(std::fabs(d.z), 1.0f + 1e-4f);
        moved = moved || glm::length(d) > 0.5f;
        // Collects the largest offset over the last tenth of the shake; at full strength it could
        // reach about 2.2.
        if (i >= 90) late = std::max(late, glm::length(d));
    }
    EXPECT_TRUE(moved);
    EXPECT_LT(late, 0.5f); // faded out toward the end
    // The end must restore the start itself, because small errors would add up over repeated
    // shakes.
    EXPECT_EQ(t.LocalPosition(), Vector3(3, 3, 3));

    // Snapping lands on whole units; rotation and scale shakes end on their start too.
    tween::ShakePosition(t, 1, 3.0f, {.Vibrato = 10, .Randomness = 90, .Snapping = true, .FadeOut = false});
    // Stops at 0.37 s, in the middle of the shake, because whole units at the end would prove
    // nothing: the start is whole already.
    for (int i = 0; i < 37; ++i)
        Frames(1, 0.01);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.LocalPosition()[i], std::round(t.LocalPosition()[i])) << i;
    tween::CompleteAll(t);
    EXPECT_EQ(t.LocalPosition(), Vector3(3, 3, 3));

    t.SetLocalEulerAngles(Vector3(10, 20, 30));
    const Quaternion rotation = t.LocalRotation();
    Tween r = tween::ShakeRotation(t, 0.5f, 15.0f).SetEase(Ease::InOutSine);
    Frames(2);
    // Shows that the shake really turned the object, so the exact match at the end means
    // something.
    EXPECT_GT(math::Angle(t.LocalRotation(), rotation), 0.1f);
    Frames(5);
    EXPECT_FALSE(r.IsActive());
    EXPECT_EQ(t.LocalRotation(), rotation);

    // An endless scale shake, stopped by Complete, rests on the start scale.
    Tween s = tween::ShakeScale(t, 0.3f, 0.2f).SetLoops(-1);
    // 1.7 s is partway through the sixth 0.3 s loop, so the scale is not at a loop boundary when
    // Complete is called.
    Frames(17);
    s.Complete();
    EXPECT_EQ(t.LocalScale(), Vector3(1));
}

TEST_F(TransformTweens, ShakeIsRepeatableForASeed) {
    auto run = [this] {
        // Seeded inside run so that both runs draw the same numbers; seeding once outside would
        // let the second go on from where the first stopped.
        Random::Seed(42);
        Transform& t = NewTransform();
        tween::ShakePosition(t, 1, 1.0f);
        Frames(33, 0.01);
        Vector3 p = t.LocalPosition();
        // Stops this shake so that it does not keep playing during the second run's frames.
        tween::KillAll(t);
        return p;
    };
    Vector3 a = run(), b = run();
    EXPECT_EQ(a, b);
    // Two shakes that never moved would be equal too, so the offset must not be zero.
    EXPECT_GT(glm::length(a), 0.0f);
}

} // namespace
