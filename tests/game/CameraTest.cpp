// The follow camera, its shaker and the caretakers that face it: the follow step, the start
// flight, trips to a view point and back, the look-at, the shake and the static instance.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Errors.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/world/CameraShaker.h"
#include "game/world/CameraTarget.h"
#include "game/world/CaretakerInCamera.h"
#include "game/world/MainCamera.h"
#include "tests/game/WorldFixture.h"

namespace {
using engine::Quaternion;
using engine::Vector3;
using game::MainCamera;
namespace math = engine::math;

// A follow target that can die, as the tank and the commander do.
class MortalTarget : public engine::Component, public game::ICameraTarget {
public:
    // Tests flip this to make the target die or live again in place, without destroying its
    // object.
    bool Alive = true;
    bool IsAlive() const override { return Alive; }
    engine::Transform& CameraTargetTransform() override { return GetTransform(); }
};

// These repeat the start pose written in Rig's JSON and must change with it. The position is also
// the follow offset: a camera that has caught up with a target at (4, 0, 0) stands at (4, 14,
// -16).
const Vector3 StartPoint{0, 14, -16};
const Vector3 StartRotation{28, 0, 0};

class CameraTest : public worldtest::WorldFixture {
protected:
    // A camera rig as the scene has it: the camera object with MainCamera, its child with the
    // rendering camera and the shaker; the start flight lasts `flight` seconds.
    MainCamera& Rig(const std::string& name, float smooth = 0.1f, float flight = 0.4f) {
        // The rig stands away from the start pose in place and in angle, so a flight that did
        // nothing would show. The name is also how Get finds the rig again, so each rig in a test
        // needs its own.
        Load(R"({"objects": [{"name": ")" + name +
             R"(", "transform": {"position": [0, 30, -30], "rotation": [45, 10, 0]},
            "components": [{"type": "MainCamera", "_startPointPosition": [0, 14, -16], "_startPointRotation": [28, 0, 0],
                            "_moveToStartPointDuration": )" +
             std::to_string(flight) + R"(, "_followSmooth": )" + std::to_string(smooth) + R"(}],
            "children": [{"name": "View", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraShaker"}]}]}]})");
        return Get<MainCamera>(name);
    }
    game::CameraTarget& Target(const std::string& name, Vector3 at = {}) {
        Load(R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "CameraTarget"}]}]})");
        Find(name).GetTransform().SetPosition(at);
        return Get<game::CameraTarget>(name);
    }
    engine::Transform& ViewPoint(const std::string& name, Vector3 at, Vector3 euler) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetEulerAngles(euler);
        return o.GetTransform();
    }
    // The container's fixed-step dispatch for these cameras, as the location installer binds them.
    void Dispatch(std::initializer_list<MainCamera*> cameras) {
        // The bindings go in before Start(), so a test hands over its cameras in one call. A test
        // that leaves this call out gets no following from the container, which keeps its trips
        // free of any other pull.
        auto& c = scene.EnsureSystem<engine::di::Container>();
        for (MainCamera* camera : cameras)
            c.BindInstance(*camera).ToContracts<engine::di::IFixedTickable>();
        c.Start();
    }
    // Flies `camera` to the start pose behind `target` and lets the flight end: it follows from then on.
    void FlyIn(MainCamera& camera, game::ICameraTarget& target) {
        // The target has to come first, as a start flight without one throws.
        camera.SetTarget(&target);
        bool moved = false;
        camera.MoveToStartPoint([&moved] { moved = true; });
        // The cap of 200 frames turns a flight that never lands into a failure instead of an
        // endless loop. The assertion after it leaves just this helper; the calling test runs on.
        for (int i = 0; i < 200 && !moved; ++i)
            Frame();
        ASSERT_TRUE(moved);
    }
    static float Yaw(const engine::Transform& t) { return t.EulerAngles().y; }
};

TEST_F(CameraTest, EachPhysicsStepCoversItsShareOfTheWayToTheTarget) {
    struct Case {
        const char* Name;
        float Smooth;
        bool Dead;
        float Share; // of the way covered in one step
    };
    const Case cases[] = {{"half", 0.5f, false, 0.5f},
                          {"above one snaps", 1.7f, false, 1},
                          {"zero stays", 0, false, 0},
                          {"negative stays", -0.3f, false, 0},
                          {"dead target", 0.5f, true, 0}};
    std::vector<MainCamera*> cameras;
    std::vector<MortalTarget*> targets;
    for (const Case& c : cases) {
        cameras.push_back(&Rig(c.Name, c.Smooth));
        targets.push_back(&scene.CreateObject(std::string(c.Name) + " target").AddComponent<MortalTarget>());
    }
    Dispatch({cameras[0], cameras[1], cameras[2], cameras[3], cameras[4]});
    // A start flight that lands switches following on, so each camera flies in first; the poses
    // for the measured step are set afterwards.
    for (size_t i = 0; i < cameras.size(); ++i)
        FlyIn(*cameras[i], *targets[i]);
    const Vector3 from{1, 2, 3}, target{10, 0, 20};
    for (size_t i = 0; i < cameras.size(); ++i) {
        cameras[i]->GetTransform().SetPosition(from);
        cameras[i]->GetTransform().SetEulerAngles({5, 6, 7});
        targets[i]->GetTransform().SetPosition(target);
        targets[i]->Alive = !cases[i].Dead;
    }
    Frame(); // one physics step
    for (size_t i = 0; i < cameras.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        // The goal is the target plus the start offset, (10, 14, 4), and the way there from (1, 2,
        // 3) is (9, 12, 1). A share of 0.5 lands on (5.5, 8, 3.5), and a smoothing of 1.7 counts
        // as 1 and lands on the goal itself.
        const Vector3 expected = from + (target + StartPoint - from) * cases[i].Share;
        EXPECT_LT(math::Magnitude(cameras[i]->GetTransform().Position() - expected), 1e-4f);
        EXPECT_LT(math::Angle(cameras[i]->GetTransform().Rotation(), math::Euler(5, 6, 7)), 1e-3f)
            << "following never turns the camera";
    }

    // Under a full-screen advertisement the time scale is 0: no physics step, no following.
    engine::Time::SetTimeScale(0);
    const Vector3 stood = cameras[0]->GetTransform().Position();
    Frames(5);
    EXPECT_EQ(cameras[0]->GetTransform().Position(), stood);
    engine::Time::SetTimeScale(1);
    // A dead target that lives again is followed again.
    targets[4]->Alive = true;
    Frame();
    // This camera stayed at (1, 2, 3) while its target was dead, so this first step covers half of
    // the whole way.
    EXPECT_LT(
        math::Magnitude(cameras[4]->GetTransform().Position() - (from + (target + StartPoint - from) * 0.5f)),
        1e-4f);
}

TEST_F(CameraTest, TheStartFlightTurnsInHalfItsTimeAndFollowsOnceItArrives) {
    MainCamera& camera = Rig("Camera", 0.5f, 1.0f);
    game::CameraTarget& target = Target("Target", {4, 0, 0});
    Dispatch({&camera});
    camera.SetTarget(&target);
    int moved = 0;
    Vector3 followedTo;
    camera.MoveToStartPoint([&] {
        ++moved;
        // Following is already on when the caller hears of the arrival.
        camera.FixedTick();
        // The manual tick runs inside the callback, so it moves the camera only if following was
        // switched on before the call. From (0, 14, -16) toward (4, 14, -16) it must reach (2, 14,
        // -16).
        followedTo = camera.GetTransform().Position();
    });
    Seconds(0.5);
    engine::Transform& t = camera.GetTransform();
    EXPECT_LT(math::Angle(t.Rotation(), math::Euler(StartRotation)), 1e-3f)
        << "the rotation takes half the flight";
    EXPECT_GT(math::Magnitude(t.Position() - StartPoint), 1.0f) << "the position is still on its way";
    EXPECT_EQ(moved, 0);
    // Together 1.02 seconds, just past the flight's one second.
    Seconds(0.52);
    EXPECT_EQ(moved, 1);
    EXPECT_LT(math::Magnitude(followedTo - (StartPoint + Vector3(2, 0, 0))), 1e-4f)
        << "from the start point half way to the target's place";
    // Each step halves what is left, so from 4 units about a dozen steps bring it below the
    // tolerance of 0.001.
    Seconds(1);
    EXPECT_EQ(moved, 1);
    EXPECT_LT(math::Magnitude(t.Position() - (StartPoint + Vector3(4, 0, 0))), 1e-3f)
        << "following ever since";
    EXPECT_LT(math::Angle(t.Rotation(), math::Euler(StartRotation)), 1e-3f);
}

TEST_F(CameraTest, AStartFlightWithoutATargetFailsAndChangesNothing) {
    MainCamera& camera = Rig("Camera");
    const Vector3 at = camera.GetTransform().Position();
    bool moved = false;
    try {
        camera.MoveToStartPoint([&moved] { moved = true; });
        FAIL() << "flew without a target";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "Set Camera Target before use it");
    }
    // Time passes here so that a tween started before the throw would have moved the camera by
    // now.
    Seconds(1);
    EXPECT_EQ(camera.GetTransform().Position(), at);
    EXPECT_FALSE(moved);
    EXPECT_EQ(engine::tween::ActiveCount(), 0);
}

TEST_F(CameraTest, ATripRemembersThePoseAndTheReturnTurnsBackTheShortWay) {
    MainCamera& camera = Rig("Camera", 1.0f);
    game::CameraTarget& target = Target("Target", {4, 0, 0});
    Dispatch({&camera});
    FlyIn(camera, target);
    engine::Transform& t = camera.GetTransform();
    // The pose is set with no frame before the trip, because at a smoothing of 1 the next physics
    // step would snap the camera back behind its target.
    t.SetPosition({1, 2, 3});
    t.SetEulerAngles({20, -30, 0});
    engine::Transform& station = ViewPoint("Station", {10, 5, 10}, {10, 40, 0});

    int atStation = 0;
    camera.MoveToPosition(station, 1, [&] { ++atStation; });
    // Half a second longer than the trip, so a follow step coming back on after the arrival would
    // show.
    Seconds(1.5);
    EXPECT_EQ(atStation, 1);
    EXPECT_LT(math::Magnitude(t.Position() - station.Position()), 1e-4f)
        << "following stays off at the view point";
    EXPECT_LT(math::Angle(t.Rotation(), station.Rotation()), 1e-2f);

    int back = 0;
    Vector3 backAt;
    camera.MoveToTempPosition(1, [&] {
        ++back;
        // The pose is read inside the callback, since following resumes with the arrival and
        // carries the camera off before the loop below ends.
        backAt = t.Position();
    });
    float widest = 0; // how far the yaw strays from the two ends' short arc of 70 degrees
    for (int i = 0; i < 52; ++i) {
        Frame();
        // On the short arc the two distances add up to 70: at yaw 0 they are 40 and 30. Going
        // round the back they would grow, to 140 and 150 at yaw 180.
        widest = std::max(widest,
                          std::fabs(math::DeltaAngle(Yaw(t), 40)) + std::fabs(math::DeltaAngle(Yaw(t), 330)));
    }
    EXPECT_LT(widest, 70.5f) << "330 is reached through 0, not round the back";
    EXPECT_EQ(back, 1);
    EXPECT_NEAR(math::DeltaAngle(Yaw(t), 330), 0, 1e-2f) << "a yaw of -30 is remembered as 330";
    EXPECT_LT(math::Magnitude(backAt - Vector3(1, 2, 3)), 1e-3f);
    EXPECT_LT(math::Magnitude(t.Position() - (StartPoint + Vector3(4, 0, 0))), 1e-3f)
        << "then following again, which snaps at a smoothing of 1";

    camera.MoveToTempPosition(0.5f, [&] { backAt = t.Position(); });
    Seconds(0.6);
    EXPECT_LT(math::Magnitude(backAt - Vector3(1, 2, 3)), 1e-3f) << "a second return goes to the same pose";
}

TEST_F(CameraTest, AReturnBeforeAnyTripFails) {
    MainCamera& camera = Rig("Camera");
    const Vector3 at = camera.GetTransform().Position();
    try {
        camera.MoveToTempPosition(1, nullptr);
        FAIL() << "returned to nowhere";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "TempPosition is not set");
    }
    Seconds(0.5);
    EXPECT_EQ(camera.GetTransform().Position(), at);
}

TEST_F(CameraTest, AReturnStartedDuringATripEndsTheTripFirst) {
    MainCamera& camera = Rig("Camera");
    engine::Transform& t = camera.GetTransform();
    // There is no target and no Dispatch in this test, so the trips alone move the camera and (1,
    // 2, 3) is the pose they remember.
    t.SetPosition({1, 2, 3});
    engine::Transform& a = ViewPoint("A", {10, 5, 10}, {10, 40, 0});
    int atA = 0;
    Vector3 whenEnded;
    camera.MoveToPosition(a, 1, [&] {
        ++atA;
        whenEnded = t.Position();
    });
    Seconds(0.3);
    camera.MoveToTempPosition(0.5f, nullptr);
    // No frame has passed since the return was asked for: the first trip is completed inside the
    // call, which puts the camera at A before the way back begins.
    EXPECT_EQ(atA, 1) << "the trip's callback runs at once";
    EXPECT_LT(math::Magnitude(whenEnded - a.Position()), 1e-4f) << "with its tweens completed";
    // This ends 0.9 seconds after the trip began, so tweens of its full second would still be
    // running and pulling if they had been left alive.
    Seconds(0.6);
    EXPECT_LT(math::Magnitude(t.Position() - Vector3(1, 2, 3)), 1e-3f) << "and no longer pulling the camera";
}

TEST_F(CameraTest, ATripStartedDuringATripEndsTheFirstOneFirst) {
    MainCamera& camera = Rig("Camera");
    engine::Transform& a = ViewPoint("A", {10, 5, 10}, {10, 40, 0});
    engine::Transform& b = ViewPoint("B", {-10, 8, 0}, {30, 300, 0});
    engine::Transform& t = camera.GetTransform();
    std::vector<std::string> calls;
    Vector3 whenFirstEnded;
    camera.MoveToPosition(a, 1, [&] {
        calls.push_back("a");
        whenFirstEnded = t.Position();
    });
    Seconds(0.3);
    // Kept before the second trip starts, because that call moves the camera on to A.
    const Vector3 halfWay = t.Position();
    camera.MoveToPosition(b, 1, [&] { calls.push_back("b"); });
    EXPECT_EQ(calls, std::vector<std::string>{"a"}) << "the first trip's callback runs at once";
    EXPECT_LT(math::Magnitude(whenFirstEnded - a.Position()), 1e-4f) << "with its tweens completed";
    Seconds(1.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_LT(math::Magnitude(t.Position() - b.Position()), 1e-3f);
    // The second trip remembered the pose it was asked from: the first trip's half-way pose.
    camera.MoveToTempPosition(0.2f, nullptr);
    Seconds(0.3);
    // MoveToPosition has to note the pose before it completes the earlier trip; noted after, it
    // would be A's and this return would end there.
    EXPECT_LT(math::Magnitude(t.Position() - halfWay), 1e-3f);
}

// A skin-shop visit closed before its trip ends: the camera follows with its own angle, not the
// shop's, for the rest of the run.
TEST_F(CameraTest, FollowCommanderDuringATripEndsTheTripAndTurnsBackToTheFollowAngle) {
    MainCamera& camera = Rig("Camera", 1.0f, 1.0f);
    game::CameraTarget& commander = Target("Commander", {0, 0, 0});
    // Twenty units from the commander, so following the wrong target could not pass the last
    // check.
    game::CameraTarget& other = Target("Other", {20, 0, 0});
    Dispatch({&camera});
    camera.SetTarget(&other);
    engine::Transform& shop = ViewPoint("Shop", {10, 5, 10}, {10, 80, 0});
    int atShop = 0;
    camera.MoveToPosition(shop, 2, [&] { ++atShop; });
    Seconds(0.4);
    camera.FollowCommander(&commander);
    EXPECT_EQ(atShop, 1) << "the trip ends at once, with its callback";
    Seconds(0.5); // half the start flight's length
    engine::Transform& t = camera.GetTransform();
    EXPECT_LT(math::Angle(t.Rotation(), math::Euler(StartRotation)), 1e-3f);
    // After this wait 2.9 seconds have passed since the two-second trip began; a turn left running
    // would have ended at the shop's yaw of 80.
    Seconds(2);
    EXPECT_LT(math::Angle(t.Rotation(), math::Euler(StartRotation)), 1e-3f)
        << "the shop's turn is over for good";
    EXPECT_LT(math::Magnitude(t.Position() - StartPoint), 1e-3f)
        << "following the commander, not the other target";
}

TEST_F(CameraTest, TheLookAtTurnsAShareOfTheRemainingAngleEachFrame) {
    MainCamera& camera = Rig("Camera");
    engine::Transform& t = camera.GetTransform();
    engine::Transform& tank = ViewPoint("Tank", {30, 0, 10}, {});
    auto angle = [&] { return math::Angle(t.Forward(), tank.Position() - t.Position()); };
    camera.StopLookAtTarget(); // without a look-at: nothing
    Frame();
    const float a0 = angle();
    camera.StartLookAtTarget(tank); // its first step turns at once, by the last frame's delta
    const float share = float(FrameDelta) * MainCamera::LookAtSpeed;
    const float a1 = angle();
    EXPECT_NEAR(a1, a0 * (1 - share), 0.05f);
    Frame();
    EXPECT_NEAR(angle(), a1 * (1 - share), 0.05f);
    // At time scale 0 it stands still.
    engine::Time::SetTimeScale(0);
    const float a2 = angle();
    Frames(3);
    EXPECT_NEAR(angle(), a2, 1e-3f);
    engine::Time::SetTimeScale(1);
    // A long frame's share is clamped: it faces the tank and does not swing past it.
    Frame(0.5);
    EXPECT_LT(angle(), 0.05f);
    // Stopped, it turns no more.
    tank.SetPosition({-30, 0, 10});
    camera.StopLookAtTarget();
    // The tank has moved to the other side, so there is a wide angle left to close and a look-at
    // still running would show in three frames.
    const float stopped = angle();
    Frames(3);
    EXPECT_NEAR(angle(), stopped, 1e-3f);
}

TEST_F(CameraTest, TheShakeIgnoresASecondStartAndRestoresTheRotationExactly) {
    Rig("Camera");
    game::CameraShaker& shaker = Get<game::CameraShaker>("Camera/View");
    EXPECT_EQ(game::CameraShaker::Instance(), &shaker);
    engine::Transform& view = shaker.GetTransform();
    // A resting rotation other than zero, so that a shake which ends by clearing the rotation
    // fails.
    view.SetLocalEulerAngles({1, 2, 3});
    const Quaternion before = view.LocalRotation();
    shaker.StartShake(0.5f, 10, 10);
    shaker.StartShake(3, 90, 50); // ignored, whatever it asks
    float strayed = 0;
    for (int i = 0; i < 24; ++i) {
        Frame();
        strayed = std::max(strayed, math::Angle(view.LocalRotation(), before));
    }
    EXPECT_GT(strayed, 1.0f) << "it shook";
    EXPECT_LT(strayed, 30.0f) << "by the first start's strength, not the second's";
    Frames(2);
    EXPECT_EQ(view.LocalRotation(), before) << "over after the first start's 0.5 s, exactly as before";
    // The ignored shake asked for 3 seconds. It would still be running here, so an unchanged
    // rotation also rules out that it was queued.
    Seconds(1);
    EXPECT_EQ(view.LocalRotation(), before);
    shaker.StartShake(0.2f, 10, 10); // a new shake once the last has ended
    Frames(3);
    EXPECT_GT(math::Angle(view.LocalRotation(), before), 0.01f);
}

// The force is the shake's vibrato: moves per second, each turning away from the last.
TEST_F(CameraTest, AStrongerForceShakesMoreOften) {
    Rig("Camera");
    game::CameraShaker& shaker = Get<game::CameraShaker>("Camera/View");
    engine::Transform& view = shaker.GetTransform();
    auto turns = [&](int force) {
        Seconds(0.2);
        shaker.StartShake(1, 10, force);
        int count = 0;
        float previous = 0;
        for (int i = 0; i < 40; ++i) {
            Frame();
            const float x = math::DeltaAngle(0, view.LocalEulerAngles().x);
            // Counts changes of sign, that is swings through the middle. DeltaAngle first turns
            // 350 into -10, without which the sign would not change. A previous value of 0, as on
            // the first frame, counts nothing.
            if (x * previous < 0) ++count;
            previous = x;
        }
        // Waits the shake out, because a start during a running one is ignored and the next call
        // would count the wrong force.
        Seconds(0.3);
        return count;
    };
    const int calm = turns(2), wild = turns(20);
    EXPECT_GT(wild, 2 * calm + 2) << calm << " against " << wild;
}

TEST_F(CameraTest, TheShakerInstanceIsTheFirstLiveOne) {
    Rig("First");
    Rig("Second");
    game::CameraShaker& first = Get<game::CameraShaker>("First/View");
    EXPECT_EQ(game::CameraShaker::Instance(), &first) << "a second one does not take over";
    engine::Destroy(&Find("First"));
    Frame();
    // Second's shaker has been awake all along and still is not taken: a shaker registers when it
    // wakes, not when the place falls free.
    EXPECT_EQ(game::CameraShaker::Instance(), nullptr) << "a destroyed one reads as none";
    Rig("Third");
    EXPECT_EQ(game::CameraShaker::Instance(), &Get<game::CameraShaker>("Third/View"))
        << "the next to wake registers";
}

TEST_F(CameraTest, ACaretakerFacesTheWayTheMainCameraLooks) {
    Load(R"({"objects": [{"name": "Loose", "transform": {"rotation": [0, 70, 0]},
        "children": [{"name": "Bar", "components": [{"type": "CaretakerInCamera"}]}]}]})");
    engine::Transform& loose = Find("Loose/Bar").GetTransform();
    const Quaternion before = loose.Rotation();
    loose.GetSceneObject().GetComponent<game::CaretakerInCamera>()->Tick(1); // its owner's tick does nothing
    Frames(2);
    EXPECT_EQ(loose.Rotation(), before) << "no main camera when it woke: it does nothing";

    MainCamera& camera = Rig("Camera");
    camera.GetTransform().SetEulerAngles({30, 120, 0});
    Load(R"({"objects": [{"name": "Unit", "transform": {"rotation": [0, 10, 0]},
        "children": [{"name": "Bar", "components": [{"type": "CaretakerInCamera"}]}]}]})");
    engine::Transform& bar = Find("Unit/Bar").GetTransform();
    Frame();
    // The main camera here is the rig's child, which has no turn of its own, so it looks the way
    // the rig does; the last check compares with the rig directly.
    EXPECT_LT(math::Angle(bar.Forward(), engine::Camera::Main()->GetTransform().Forward()), 1e-3f);
    camera.GetTransform().SetEulerAngles({10, 200, 0});
    Find("Unit").GetTransform().SetEulerAngles({0, 90, 0});
    // Both the camera and the bar's parent have turned since the last frame, so the bar must take
    // its heading from the camera and not merely keep its angle to the parent.
    Frame();
    EXPECT_LT(math::Angle(bar.Forward(), camera.GetTransform().Forward()), 1e-3f) << "every frame";
}

} // namespace
