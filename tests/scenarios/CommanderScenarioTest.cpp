// The commander on the real scene headless: the joystick reader, standing fire at his zone's
// target, death and the two revives, the token restore and pick-up.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/di/Container.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "game/core/IInputService.h"
#include "game/economy/TokensObjectPool.h"
#include "game/economy/TokensStack.h"
#include "game/units/AttackZone.h"
#include "game/units/AttackZoneView.h"
#include "game/units/Commander.h"
#include "game/units/CommanderHealth.h"
#include "game/units/ITargetFinderService.h"
#include "game/units/Player.h"
#include "game/units/SoldierAttack.h"
#include "tests/support/GameHarness.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

// An input service the tests drive by hand: they set Stick directly, and Player reads it at its
// next FixedTick. The switch can be turned through Disable and Enable, which also raise the
// matching event.
class StubInput : public game::IInputService {
public:
    engine::Vector2 Stick{0, 0};
    bool On = true;
    engine::Vector2 Axis() const override { return Stick; }
    bool IsEnable() const override { return On; }
    engine::Event<>& Enabled() override { return _enabled; }
    engine::Event<>& Disabled() override { return _disabled; }
    void Disable() override {
        // The flag changes before the event goes out, so a handler that asks IsEnable() already
        // gets the new answer.
        On = false;
        _disabled.Raise();
    }
    void Enable() override {
        On = true;
        _enabled.Raise();
    }

private:
    engine::Event<> _enabled, _disabled;
};

// A registered enemy with its own alive flag, aimed at its own transform.
class Dummy : public engine::Component, public game::ITarget {
public:
    bool Alive = true;
    bool IsAlive() const override { return Alive; }
    bool IsLowPriority() const override { return false; }
    engine::Transform& AimTransform() const override { return GetTransform(); }
    game::ITargetIndicator* TargetIndicator() const override { return nullptr; }
    // Ignores damage, so the enemy stays a valid target however long he fires at it.
    void Damage(float) override {}
};

// Holds the commander at the start screen, outside play, with a stubbed stick. Boot has to run
// first in every test, since the accessors reach into the loaded scene. Tests that steer make
// their own Player from the commander and input, and tick it by hand or through Steer.
struct CommanderScene : ::testing::Test {
    std::unique_ptr<GameHarness> game;
    StubInput input;

    // Without a record the game starts on an empty data directory; with one, the directory already
    // holds it under the Commander key before the game is created and loads it.
    void Boot(const std::string& name, const std::string& record = "") {
        game.reset(); // one game at a time: the preference store and the log sink are global
        const std::string dir = record.empty() ? FreshDataDir(name)
                                               : testing_support::FreshDataDirWith(name, "Commander", record);
        game = std::make_unique<GameHarness>(dir);
        game->Load();
        ASSERT_EQ(game->AcceptConsent(), "");
        ASSERT_TRUE(game->RunUntilState("WaitStartGameState"));
        // The commander alone: the revive offer would answer his death before the test does.
        game->Scene().Find("ReviveOffer")->SetActive(false);
    }
    template <class T> T& Resolve() { return game->Scene().GetSystem<engine::di::Container>()->Resolve<T>(); }
    // An unchecked downcast: it holds only while the container binds ICommander to
    // game::Commander.
    game::Commander& Commander() { return static_cast<game::Commander&>(Resolve<game::ICommander>()); }
    engine::RigidBody& Body() { return *Commander().GetComponent<engine::RigidBody>(); }
    engine::Collider& Collider() { return *Commander().GetComponent<engine::Collider>(); }
    std::string AnimatorState() {
        auto* animator = game->Scene().Find("Commander/Model")->GetComponent<engine::Animator>();
        return animator->CurrentStateName();
    }
    // Runs `seconds` of frames with `player` reading at every physics step, as the container's
    // own reader does.
    void Steer(game::Player& player, double seconds) {
        // Adding 0.5 rounds to the nearest frame. With a step of 0.02 s, one second could divide
        // to 49.999 and would be cut to 49 frames; this way it gives 50.
        const int frames = int(seconds / engine::Application::FixedFrameDelta() + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The reader runs before the frame, so the frame's physics moves him by the velocity
            // just set.
            player.FixedTick();
            game->RunFrames(1);
        }
    }
    // Puts the enemy straight ahead along z and registers it with the target finder. The attack
    // zone learns of it at its next search, not at once, so callers must run some frames before
    // expecting a target.
    Dummy& EnemyAhead(float distance) {
        engine::SceneObject& o = game->Scene().CreateObject("Enemy");
        o.GetTransform().SetPosition(Commander().GetTransform().Position() + engine::Vector3(0, 0, distance));
        Dummy& d = o.AddComponent<Dummy>();
        Resolve<game::ITargetFinderService>().AddEnemyArmy({&d});
        return d;
    }
    void Kill() {
        auto& health = Commander().Health();
        // The added 1000 keeps the hit large even when little health is left: 100 points take
        // 2000, 1 point takes 1010.
        health.Damage(health.CurrentHealthPoints() * 10 + 1000);
    }
};

} // namespace

TEST_F(CommanderScene, TheJoystickMovesHimAtFullSpeedOutsideTheDeadZone) {
    Boot("joystick");
    game::Player player(&Commander(), &input);
    // Speed() divided by 60 gives units per second, the measure of the body's velocity: a Speed()
    // of 600 would mean 10.
    const float speed = Commander().Movement().Speed() / 60.0f;
    struct Case {
        engine::Vector2 axis;
        bool moves;
        engine::Vector3 direction;
    };
    // The stick's length decides whether he moves, and its direction alone sets the velocity. The
    // edge 0.01 itself still counts as rest; (0.006, -0.006) is about 0.0085 long and stays
    // inside, (0.0071, 0.0071) is about 0.01004 and gets out. (0.3, -0.4) has length 0.5 and is
    // scaled up to (0.6, -0.8), so half a push is as fast as a full one.
    const Case cases[] = {
        {{0.01f, 0}, false, {}},                           // exactly on the dead zone's edge
        {{0.006f, -0.006f}, false, {}},                    // inside it
        {{0.0071f, 0.0071f}, true, {0.7071f, 0, 0.7071f}}, // just outside: full speed all the same
        {{0.3f, -0.4f}, true, {0.6f, 0, -0.8f}},
        {{0, 1}, true, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis.x << ", " << c.axis.y);
        input.Stick = {1, 0};
        player.FixedTick(); // moving beforehand, so a stop shows
        input.Stick = c.axis;
        player.FixedTick();
        EXPECT_EQ(Commander().Movement().IsMoving(), c.moves);
        const engine::Vector3 v = Body().Velocity();
        if (c.moves) {
            EXPECT_NEAR(v.x, c.direction.x * speed, 1e-3f);
            EXPECT_NEAR(v.y, 0.0f, 1e-3f);
            EXPECT_NEAR(v.z, c.direction.z * speed, 1e-3f);
        } else {
            EXPECT_NEAR(glm::length(v), 0.0f, 1e-5f);
        }
    }
}

TEST_F(CommanderScene, HeWalksAndTurnsTheWayTheStickPoints) {
    Boot("walk");
    game::Player player(&Commander(), &input);
    const engine::Vector3 from = Commander().GetTransform().Position();
    input.Stick = {1, 0};
    Steer(player, 1.0);
    const engine::Vector3 moved = Commander().GetTransform().Position() - from;
    // One second at Speed() / 60 units per second, with a unit of slack.
    EXPECT_NEAR(moved.x, Commander().Movement().Speed() / 60.0f, 1.0f);
    EXPECT_NEAR(moved.z, 0.0f, 0.2f);
    // A forward x above 0.95 means he has turned to within about 18 degrees of the stick's
    // direction.
    EXPECT_GT(Commander().GetTransform().Forward().x, 0.95f) << "he faces his walk";
    EXPECT_EQ(AnimatorState(), "Run");

    input.Stick = {0, 0};
    Steer(player, 0.05);
    EXPECT_FALSE(Commander().Movement().IsMoving());
    EXPECT_EQ(AnimatorState(), "Idle");
}

TEST_F(CommanderScene, NothingSteersHimWhileInputIsOffAndTurningItOffStopsHim) {
    Boot("input-off");
    game::Player player(&Commander(), &input);
    input.Stick = {0, 1};
    player.FixedTick();
    ASSERT_TRUE(Commander().Movement().IsMoving());
    // No tick runs between this and the next check, so only the event's handler can have stopped
    // him.
    input.Disable();
    EXPECT_FALSE(Commander().Movement().IsMoving()) << "the Disabled event stops him at once";
    // The stick still points forward, so this tick shows that the reader respects the switch and
    // does not set him moving again.
    player.FixedTick();
    EXPECT_FALSE(Commander().Movement().IsMoving());
}

TEST_F(CommanderScene, HeFiresAtTheZonesTargetOnlyWhileStandingStill) {
    Boot("fire");
    // Not ticked until the stick moves further down; until then he simply stands.
    game::Player player(&Commander(), &input);
    Dummy& enemy = EnemyAhead(10);
    int shots = 0;
    Commander().Attack().Fired.Subscribe([&] { ++shots; }, &Commander());

    game->RunSeconds(0.3); // the zone's next search finds the enemy
    ASSERT_EQ(Commander().AttackZone().CurrentTarget(), &enemy);
    game->RunSeconds(1.0);
    EXPECT_GT(shots, 0) << "standing, he fires after the aim delay";
    EXPECT_EQ(Commander().Attack().Target(), &enemy);

    input.Stick = {1, 0};
    // A short walk first, so a shot already under way when he sets off falls before the baseline
    // count is taken.
    Steer(player, 0.05);
    const int whileWalkingFrom = shots;
    // The enemy is still alive and registered during this second, so it is the walking that keeps
    // the count unchanged.
    Steer(player, 1.0);
    EXPECT_EQ(shots, whileWalkingFrom) << "every move stops his fire";
    EXPECT_EQ(Commander().Attack().Target(), nullptr);

    input.Stick = {0, 0};
    Steer(player, 1.0);
    EXPECT_GT(shots, whileWalkingFrom) << "standing again, he fires again";
}

TEST_F(CommanderScene, DeathStopsHimAndKilledFollowsThreeSecondsLater) {
    Boot("death");
    game::Player player(&Commander(), &input);
    Dummy& enemy = EnemyAhead(10);
    int killed = 0, shots = 0;
    Commander().Killed().Subscribe([&] { ++killed; }, &Commander());
    Commander().Attack().Fired.Subscribe([&] { ++shots; }, &Commander());
    // He is set moving before the fatal hit; otherwise the stop checked below would hold even if
    // death did nothing.
    input.Stick = {0, 1};
    player.FixedTick();

    Kill();
    EXPECT_TRUE(Commander().IsDead());
    EXPECT_FALSE(Commander().Movement().IsMoving());
    EXPECT_NEAR(glm::length(Body().Velocity()), 0.0f, 1e-5f);
    EXPECT_FALSE(Collider().IsEnabled());
    EXPECT_EQ(Commander().Attack().Target(), nullptr);
    // Taken right after the hit, before any frame has run, so the slightest later slide shows up.
    const engine::Vector3 fell = Commander().GetTransform().Position();

    Steer(player, 1.0); // the stick still held: he lies still and his attack stays silent
    EXPECT_EQ(Commander().GetTransform().Position().z, fell.z);
    // No frame ran before his death, so a single shot here would have to come from a dead man.
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(Commander().AttackZoneView().Line().IsEnabled()) << "his range line has shrunk away";
    (void)enemy;
    EXPECT_EQ(AnimatorState(), "Dead");
    // Together with the second steered above this makes 2.9 s, just short of the three; the next
    // 0.2 s passes the mark at 3.1.
    game->RunSeconds(1.9);
    EXPECT_EQ(killed, 0) << "2.9 s after the fatal hit";
    game->RunSeconds(0.2);
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(Commander().GetSceneObject().ActiveSelf()) << "he lies where he fell";
}

TEST_F(CommanderScene, BothRevivesGetHimUpAndTellWhichOneItWas) {
    Boot("revive");
    int normal = 0, better = 0;
    Commander().OnNormalRevive().Subscribe([&] { ++normal; }, &Commander());
    Commander().OnBetterRevive().Subscribe([&] { ++better; }, &Commander());
    // Both revives run on the same commander, one after the other. The counters are checked after
    // the loop, so a revive that raised the other's event too would leave a count of 2.
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "better revive" : "normal revive");
        Kill();
        // Just past the three seconds after which Killed is raised, so his death has run its full
        // course.
        game->RunSeconds(3.1);
        const engine::Vector3 fell = Commander().GetTransform().Position();
        watched ? Commander().BetterRevive() : Commander().NormalRevive();
        // Lets the animator and the other components take one update after the revive before they
        // are read.
        game->RunFrames(1);
        EXPECT_FALSE(Commander().IsDead());
        // At least full health; a revive that gives more than the maximum also passes.
        EXPECT_GE(Commander().Health().CurrentHealthPoints(), Commander().Health().MaxHealthPoints());
        EXPECT_TRUE(Collider().IsEnabled());
        EXPECT_TRUE(Commander().AttackZoneView().Line().IsEnabled());
        EXPECT_EQ(AnimatorState(), "Idle") << "the animation starts over";
        EXPECT_EQ(Commander().GetTransform().Position(), fell) << "outside play no one moves him";
    }
    EXPECT_EQ(normal, 1);
    EXPECT_EQ(better, 1);
}

TEST_F(CommanderScene, TheStoredCountIsRestoredWithNoMoreObjectsThanTheColumnShows) {
    struct Case {
        const char* record;
        int count, objects;
    };
    // The count and the visible column part ways at 99: a stored 250 keeps its value but shows 99
    // tokens. A negative record is read as 0 instead of being carried on.
    const Case cases[] = {
        {R"({"TokensInStorage":0})", 0, 0},
        {R"({"TokensInStorage":5})", 5, 5},
        {R"({"TokensInStorage":250})", 250, 99},
        {R"({"TokensInStorage":-3})", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Each case boots a whole game of its own, because the record is read while the game
        // loads.
        Boot("restore", c.record);
        EXPECT_EQ(Commander().TokensStack().Count(), c.count);
        EXPECT_EQ(int(Commander().Stack().Column().size()), c.objects);
        // The number of tokens the pool creates up front. If the scene holds exactly that many
        // after the restore, none was made in addition; for the 250 case the pool must therefore
        // start with at least 99.
        const size_t startCount =
            size_t(game::TokensObjectPool::Container()->Entries().front()->StartCount());
        EXPECT_EQ(game->Scene().FindObjectsOfType<game::Token>(true).size(), startCount)
            << "the restored tokens come from the pool's idle ones";
    }
}

TEST_F(CommanderScene, HePicksUpTakeableTokensHeTouches) {
    Boot("pick-up");
    // Draws a token from the pool and places it relative to where he stands now. Taking it
    // beforehand makes it one that already belongs to somebody.
    auto token = [&](engine::Vector3 offset, bool takeable) -> game::Token& {
        game::Token& t = game::TokensObjectPool::Container()->GetToken(game::TokenType::Silver);
        t.GetTransform().SetPosition(Commander().GetTransform().Position() + offset);
        if (!takeable) t.Take();
        return t;
    };
    game::Token& free = token({0, 1, 0}, true);
    // Lies on the same spot as the free one, so only its being taken already can keep it off his
    // stack.
    game::Token& carried = token({0, 1, 0}, false);
    game::Token& far = token({0, 1, 8}, true);
    // A trigger that carries no token: touching it must neither count nor cause an error.
    engine::SceneObject& plain = game->Scene().CreateObject("Stone");
    plain.AddComponent<engine::SphereCollider>().IsTrigger = true;
    plain.GetTransform().SetPosition(Commander().GetTransform().Position());
    game->RunSeconds(0.5); // the pick-up and its flight onto the column
    // Of the four things placed, only the free token may count: one was already taken, one lies 8
    // units away and one is a stone.
    EXPECT_EQ(Commander().TokensStack().Count(), 1);
    EXPECT_FALSE(free.CanTake());
    EXPECT_FALSE(carried.CanTake());
    EXPECT_TRUE(far.CanTake());

    Kill();
    // One frame passes between his death and the new token, so the token meets a commander whose
    // death has taken effect.
    game->RunFrames(1);
    token({0, 1, 0}, true);
    game->RunSeconds(0.5);
    EXPECT_EQ(Commander().TokensStack().Count(), 1) << "a dead commander picks nothing up";
}
