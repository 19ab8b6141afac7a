// The red foot soldier of the game's own template in a real scene with real physics, a real
// registry and pools: its death (Dead once, tokens once, switched off in the same step, the death
// played first), the chase to the stopping distance and the aim delay before the first shot, the
// return to idle when the target dies or leaves the zone, and the errors of a template that lacks
// a part.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "SoldierBuilder.h"
#include "TokenFixture.h"
#include "engine/core/Errors.h"
#include "engine/render/MeshRenderer.h"
#include "game/units/TargetFinderService.h"
#include "game/world/SoldierDestroyEffect.h"

using combat_test::SoldierParts;
using combat_test::TestTarget;
using engine::Vector3;
using game::ParticleType;
using game::ProjectileType;

namespace {

class SoldierTest : public combat_test::PoolFixture {
protected:
    SoldierTest() {
        ShotTemplate("Bullet");
        EffectTemplate("Flash");
        ProjectilePool({{"Automate", "Bullet", 8}});
        ParticlePool({{"BulletExplosion", "Flash", 4}});
        auto& ground = Object("Ground", {0, -0.5f, 0}).AddComponent<engine::BoxCollider>();
        ground.Size = {200, 1, 200};
        combat_test::TokenPool();
        combat_test::UseGameSoldier(content);
        parts = combat_test::SpawnSoldier(content);
        soldier = parts.Soldier;
        parts.Attack->Fired.Subscribe([this] { ShotSteps.push_back(step); });
    }
    // Physics steps as the squad drives the soldier: the frame's tick for it, alive or dead, and
    // its physics step while it lives.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            ++step;
            Frames(1);
            soldier->Tick(0.02f);
            if (soldier->IsAlive()) soldier->FixedTick();
        }
    }
    // Targets the soldier's zone finds (a red soldier's zone searches the player's team); the
    // registry takes a team's list once.
    std::vector<TestTarget*> Targets(const std::vector<std::pair<Vector3, bool>>& placesAndLowPriority) {
        std::vector<TestTarget*> out;
        for (auto [at, lowPriority] : placesAndLowPriority) {
            TestTarget& t = Object("Target", at).AddComponent<TestTarget>();
            t.LowPriority = lowPriority;
            out.push_back(&t);
        }
        registry.AddPlayerArmy({out.begin(), out.end()});
        return out;
    }
    TestTarget& Target(Vector3 at) { return *Targets({{at, false}})[0]; }
    Vector3 Position() const { return soldier->GetTransform().Position(); }
    bool Walking() const { return parts.Animator->GetBool("Movement"); }
    bool Aiming() const { return parts.Animator->GetBool("Shooting"); }

    game::TargetFinderService registry;
    SoldierParts parts;
    game::AISoldier* soldier = nullptr;
    std::vector<int> ShotSteps;
    int step = 0;
};

// The same death whichever way the hit arrives: through the soldier or straight at its health
// (a shell hurts the health of the collider's object).
struct DeathCase {
    const char* Name;
    void (*Hit)(SoldierParts&, float);
};

class SoldierDeath : public SoldierTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(SoldierDeath, RaisesDeadOnceDropsTokensOnceAndIsSwitchedOffAtOnce) {
    int dead = 0, dropsAtDead = -1;
    bool deathPlayedAtDead = false;
    soldier->Dead.Subscribe([&] {
        ++dead;
        dropsAtDead = int(combat_test::LyingTokens(scene).size());
        deathPlayedAtDead = parts.Animator->GetBool("Dead");
    });
    Target({0, 0, 20});
    Steps(5);
    GetParam().Hit(parts, 59); // of its 60
    Steps(1);
    EXPECT_TRUE(soldier->IsAlive());
    EXPECT_EQ(dead, 0);

    GetParam().Hit(parts, 1);
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(dropsAtDead, 1) << "tokens drop before the squad hears of the death";
    EXPECT_TRUE(deathPlayedAtDead) << "the death animation is triggered before Dead";
    EXPECT_FALSE(soldier->GetSceneObject().ActiveSelf()) << "switched off in the same step";
    EXPECT_FALSE(soldier->IsAlive());

    GetParam().Hit(parts, 100);
    Steps(10);
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(combat_test::LyingTokens(scene).size(), 1u) << "one token, taken from the pool, lies there";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoldierDeath,
    ::testing::Values(DeathCase{"through_the_soldier", [](SoldierParts& p, float v) { p.Soldier->Damage(v); }},
                      DeathCase{"through_its_health", [](SoldierParts& p, float v) { p.Health->Damage(v); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SoldierTest, ADeadSoldiersBodyLiesGreyForTwoSecondsThenSinksThreeUnitsInOneAndGoes) {
    combat_test::TweenClock tweens{loop};
    engine::SceneObject& body = parts.Animator->GetSceneObject();
    soldier->GetTransform().SetPosition({4, 0, 6});
    Steps(1);
    const Vector3 at = body.GetTransform().Position();
    parts.Health->Damage(60);
    EXPECT_FALSE(soldier->GetSceneObject().ActiveSelf());
    EXPECT_EQ(body.GetTransform().Parent(), nullptr) << "the body lies on where the soldier fell";
    EXPECT_TRUE(body.ActiveInHierarchy());
    EXPECT_EQ(body.GetTransform().Position(), at);
    const std::vector<engine::MeshRenderer*> renderers =
        body.GetComponentsInChildren<engine::MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (engine::MeshRenderer* renderer : renderers)
        EXPECT_EQ(renderer->GetMaterial()->AssetPath(), "materials/Dead") << renderer->GetSceneObject().Path();
    const engine::Ref<engine::SceneObject> ref = &body;
    Seconds(1.98);
    EXPECT_EQ(body.GetTransform().Position(), at) << "still lying";
    Seconds(0.52);
    EXPECT_LT(body.GetTransform().Position().y, at.y - 0.5f) << "sinking";
    Seconds(0.46);
    ASSERT_TRUE(ref.Get());
    EXPECT_NEAR(body.GetTransform().Position().y, at.y - 3, 0.05f);
    Seconds(0.06);
    EXPECT_FALSE(ref.Get()) << "destroyed once it has sunk";
}

TEST_F(SoldierTest, ADisabledBodyEffectLeavesTheBodyWithItsSoldier) {
    engine::SceneObject& body = parts.Animator->GetSceneObject();
    body.GetComponent<game::SoldierDestroyEffect>()->SetEnabled(false);
    parts.Health->Damage(60);
    EXPECT_EQ(body.GetTransform().Parent(), &soldier->GetTransform()) << "it no longer hears the death";
}

TEST_F(SoldierTest, WalksAtAFarTargetStopsInsideTheStoppingDistanceAndShootsAfterTheAimDelay) {
    TestTarget& target = Target({0, 0, 30});
    Steps(12); // the zone's next search
    EXPECT_TRUE(Walking());
    EXPECT_EQ(parts.Attack->Target(), nullptr) << "no aim while walking";
    EXPECT_GT(Position().z, 0.1f);
    int stopStep = 0;
    for (int i = 0; i < 300 && !stopStep; ++i) {
        Steps(1);
        if (!Walking()) stopStep = step;
    }
    ASSERT_NE(stopStep, 0) << "never stopped";
    const float distance = glm::distance(Position(), target.GetTransform().Position());
    EXPECT_LT(distance, 25.f);
    EXPECT_GT(distance, 24.5f) << "stops as soon as it is inside";
    EXPECT_EQ(parts.Attack->Target(), &target);
    EXPECT_TRUE(ShotSteps.empty());
    const Vector3 stoppedAt = Position();
    Steps(40);
    ASSERT_FALSE(ShotSteps.empty());
    EXPECT_NEAR(ShotSteps[0] - stopStep, 25, 1) << "0.5 s of aiming first";
    EXPECT_NEAR(glm::distance(Position(), stoppedAt), 0, 0.05f) << "stands while it shoots";
}

TEST_F(SoldierTest, AFarLowPriorityTargetChangesNothingANearOneIsShot) {
    std::vector<TestTarget*> targets = Targets({{{0, 0, 30}, true}, {{0, 0, 100}, true}});
    Steps(20);
    EXPECT_FALSE(Walking());
    EXPECT_NEAR(Position().z, 0, 0.05f);
    EXPECT_EQ(parts.Attack->Target(), nullptr);
    targets[1]->GetTransform().SetPosition({10, 0, 0});
    Steps(12);
    EXPECT_EQ(parts.Attack->Target(), targets[1]);
}

// Losing the target: the attack goes idle (a dead one at the very next step, before the zone
// searches again) and the soldier stands.
struct LossCase {
    const char* Name;
    void (*Lose)(TestTarget&);
    int StepsToIdle;
};

class SoldierLosesTarget : public SoldierTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(SoldierLosesTarget, StopsShootingAndStands) {
    const LossCase& c = GetParam();
    TestTarget& target = Target({0, 0, 20});
    Steps(40);
    ASSERT_FALSE(ShotSteps.empty());
    ASSERT_TRUE(Aiming());
    c.Lose(target);
    Steps(c.StepsToIdle);
    EXPECT_FALSE(Aiming());
    const size_t shots = ShotSteps.size();
    const Vector3 at = Position();
    Steps(30);
    EXPECT_EQ(ShotSteps.size(), shots);
    EXPECT_FALSE(Walking());
    EXPECT_NEAR(glm::distance(Position(), at), 0, 0.05f);
    EXPECT_EQ(parts.Attack->Target(), nullptr) << "and forgets it once the zone answers none";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoldierLosesTarget,
    ::testing::Values(
        LossCase{"dies_idle_at_the_next_step", [](TestTarget& t) { t.Alive = false; }, 1},
        LossCase{"leaves_the_zone", [](TestTarget& t) { t.GetTransform().SetPosition({0, 0, 60}); }, 11}),
    [](const auto& info) { return std::string(info.param.Name); });

// A soldier template that lacks a part names the unit's object and the part: when it is enabled
// (its health) or when the part is first needed.
struct MissingCase {
    const char* Name;
    const char* Field; // the AISoldier field the broken template leaves out
    void (*Use)(game::AISoldier&);
    const char* Part;
};

class SoldierMissingPart : public SoldierTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(SoldierMissingPart, ThrowsNullReferenceNamingTheObject) {
    const MissingCase& c = GetParam();
    nlohmann::json broken;
    std::ifstream(content.Dir() / "templates/units/RedSoldier.json") >> broken;
    broken["name"] = "Broken";
    for (auto& component : broken["components"])
        if (component["type"] == "AISoldier") component.erase(c.Field);
    content.Template("units/Broken", broken.dump());
    engine::SceneObject& squad = Object("Squad");
    try {
        engine::SceneObject& unit = content.Spawn("units/Broken", {5, 0, 0}, &squad.GetTransform());
        c.Use(*unit.GetComponent<game::AISoldier>());
        FAIL() << "no error";
    } catch (const engine::NullReferenceError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Squad/Broken"), std::string::npos) << what;
        EXPECT_NE(what.find(c.Part), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoldierMissingPart,
    ::testing::Values(
        MissingCase{"health", "_health", [](game::AISoldier& s) { (void)s.IsAlive(); }, "health"},
        MissingCase{"movement", "_movement", [](game::AISoldier& s) { s.StopMovement(); }, "movement"},
        MissingCase{"animation", "_animation",
                    [](game::AISoldier& s) {
                        s.Move({0, 0, 1});
                    },
                    "animation"},
        MissingCase{"attack_zone", "_attackZone", [](game::AISoldier& s) { s.FixedTick(); }, "attack zone"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
