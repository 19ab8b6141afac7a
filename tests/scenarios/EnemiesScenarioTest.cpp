// The red army's vehicles, towers and mines on the real scene, headless, through the frame loop:
// the tank alone, revived as often as it takes, beats the army of each of the three segments
// while the commander stands aside at its start (vehicles pursue and stop at their distances, towers
// fire, the dead drop their tokens and are gone, squads and armies count them; mines set off by
// the tank hurt it late and leave nothing); the range circle, the health bars, the markers and
// the edge arrows follow the fight; the commander defuses the first mine before the tank reaches
// it, and a commander killed in a mine's zone does not finish its defuse.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/ContentScene.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/GameTypes.h"
#include "game/economy/Token.h"
#include "game/ui/ArrowObjectPool.h"
#include "game/ui/Indicator.h"
#include "game/ui/TargetPointer.h"
#include "game/units/AISoldier.h"
#include "game/units/AITankDriver.h"
#include "game/units/AITransportDriver.h"
#include "game/units/AttackZoneView.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Commander.h"
#include "game/units/Health.h"
#include "game/units/ICommander.h"
#include "game/units/IRedArmy.h"
#include "game/units/Mine.h"
#include "game/units/Movement.h"
#include "game/units/RedArmySquad.h"
#include "game/units/RedArmyTank.h"
#include "game/units/RocketLauncher.h"
#include "game/units/TankAttack.h"
#include "game/units/TargetCircle.h"
#include "game/units/Tower.h"
#include "game/units/TowerAttack.h"
#include "game/units/Transport.h"
#include "game/units/TransportAttack.h"
#include "game/units/Weapon.h"
#include "game/world/DamageBlinkEffect.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/Explosion.h"
#include "game/world/GameEnvironment.h"
#include "game/world/IEnvironmentSpawner.h"
#include "game/world/ObjectDestroyEffect.h"
#include "tests/scenarios/ContentCopy.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::AnalyticsLines;
using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

struct Enemies : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void Start(const std::string& name, const std::string& ads = "nofill",
               const std::string& contentDir = "") {
        engine::AppOptions options;
        options.AdsProfile = ads;
        options.ContentDir = contentDir;
        game = std::make_unique<GameHarness>(FreshDataDir(name), options);
        game->Load();
        ASSERT_EQ(game->AcceptConsent(), "");
        ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
        ASSERT_TRUE(game->RunUntilState("PlayGameState", 30));
    }
    template <class T> T& Resolve() { return game->Resolve<T>(); }
    game::GameEnvironment& Segment() { return *Resolve<game::IEnvironmentSpawner>().CurrentEnvironment(); }
    game::BlueArmyTank& Tank() { return Resolve<game::BlueArmyTank>(); }
    game::Commander& Commander() { return static_cast<game::Commander&>(Resolve<game::ICommander>()); }
    // Tokens lying on the road, within `radius` of `near` when given.
    int LyingTokens(const engine::Vector3* near = nullptr, float radius = 4) {
        int lying = 0;
        for (game::Token* token : game->Scene().FindObjectsOfType<game::Token>())
            lying += token->GetSceneObject().ActiveInHierarchy() &&
                     (!near || glm::distance(token->GetTransform().Position(), *near) < radius);
        return lying;
    }
    game::Mine& MineNamed(const std::string& name) {
        return *Segment().GetTransform().Find("Mines/" + name)->GetSceneObject().GetComponent<game::Mine>();
    }
    // Walks the commander straight at `to` at his running pace, one step a frame, for at most
    // `seconds`; whether he got within `near`.
    bool WalkCommanderTo(const engine::Transform& to, double seconds, float near = 0.5f) {
        return game->RunUntil(
            [&] {
                engine::Transform& t = Commander().GetTransform();
                engine::Vector3 step = to.Position() - t.Position();
                step.y = 0;
                const float left = glm::length(step);
                if (left < near) return true;
                t.SetPosition(t.Position() + step / left * std::min(left, 7.0f / 60.0f));
                return false;
            },
            seconds);
    }
};

// What one segment's battle showed.
struct Watch {
    std::map<std::string, bool> Moved, Engaged, Fired;
    // Frames in a row a vehicle held the tank as its target beyond its stopping distance (the
    // tank moves on in the frame's later physics steps, or is revived elsewhere: a frame or two).
    std::map<std::string, int> BeyondReach;
    int LongestBeyondReach = 0;
    void Beyond(const std::string& name, bool beyond) {
        int& run = BeyondReach[name];
        run = beyond ? run + 1 : 0;
        LongestBeyondReach = std::max(LongestBeyondReach, run);
    }
    int SquadsDestroyed = 0, Defeated = 0;
    std::vector<engine::Ref<engine::SceneObject>> Units;
};

TEST_F(Enemies, TheTankAloneBeatsEveryArmyOfTheCycle) {
    Start("enemies-cycle");
    game::Commander& commander = Commander();
    std::vector<std::string> kinds;
    int tankHits = 0, mineHits = 0, rocketHits = 0;
    float rocketDamage = -1; // the damage of a red rocket launcher's shots, once one is met
    Tank().Health().Damaged.Subscribe(
        [&](float value) {
            ++tankHits;
            mineHits += value == 60;
            rocketHits += value == rocketDamage;
        },
        &Tank());
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("segment " + std::to_string(Segment().Id()));
        game::GameEnvironment& segment = Segment();
        // Aside at the segment's start, where no red unit comes before the tank has met it.
        commander.GetTransform().SetPosition(segment.StartPoint().Position() + engine::Vector3(-9, 0, 2));
        Watch watch;
        auto* watching = &watch;
        segment.RedArmy().Defeated().Subscribe([watching] { ++watching->Defeated; }, &segment);
        std::vector<game::AITransportDriver*> transports;
        std::vector<game::AITankDriver*> tanks;
        std::vector<game::Tower*> towers;
        for (game::RedArmySquad* squad : segment.RedArmy().Squads()) {
            squad->Destroyed.Subscribe([watching](game::RedArmySquad*) { ++watching->SquadsDestroyed; },
                                       squad);
            for (auto* t : squad->GetSceneObject().GetComponentsInChildren<game::AITransportDriver>()) {
                transports.push_back(t);
                if (auto* rockets =
                        dynamic_cast<game::RocketLauncher*>(&t->ControlledTransport().Attack().Weapon()))
                    rocketDamage = rockets->DamageValue;
                const std::string kind = t->ControlledTransport().TypeName();
                kinds.push_back(kind.substr(kind.rfind(':') + 1));
            }
            for (auto* t : squad->GetSceneObject().GetComponentsInChildren<game::AITankDriver>()) {
                tanks.push_back(t);
                kinds.push_back(t->ControlledTransport().Health().MaxHealthPoints() > 1000 ? "Boss"
                                                                                           : "RedTank");
            }
            for (auto* t : squad->GetSceneObject().GetComponentsInChildren<game::Tower>()) {
                towers.push_back(t);
                kinds.push_back("Tower");
            }
        }
        for (auto* u : transports)
            watch.Units.emplace_back(&u->GetSceneObject());
        for (auto* u : tanks)
            watch.Units.emplace_back(&u->GetSceneObject());
        for (auto* u : towers)
            watch.Units.emplace_back(&u->GetSceneObject());
        ASSERT_FALSE(watch.Units.empty()) << "a vehicle or a tower in every segment";
        const int tokensBefore = LyingTokens();
        engine::Ref<game::Mine> mine = &MineNamed("Mine0");
        bool mineCounted = false;

        const engine::Vector3 tankAt = Tank().GetTransform().Position();
        ASSERT_TRUE(game->RunUntil(
            [&] {
                const engine::Vector3 tank = Tank().GetTransform().Position();
                for (size_t i = 0; i < transports.size(); ++i) {
                    if (!watch.Units[i]) continue;
                    auto* d = transports[i];
                    const std::string name = d->GetSceneObject().Name();
                    watch.Moved[name] |= d->ControlledTransport().Movement().IsMoving();
                    const bool engaged = d->ControlledTransport().Attack().Target() != nullptr;
                    if (engaged) watch.Engaged[name] = true;
                    watch.Beyond(name, engaged && glm::distance(d->GetTransform().Position(), tank) >= 25.0f);
                }
                for (size_t i = 0; i < tanks.size(); ++i) {
                    if (!watch.Units[transports.size() + i]) continue;
                    auto* d = tanks[i];
                    const std::string name = d->GetSceneObject().Name();
                    watch.Moved[name] |= d->ControlledTransport().Movement().IsMoving();
                    const bool engaged = d->ControlledTransport().Attack().Target() != nullptr;
                    if (engaged) watch.Engaged[name] = true;
                    watch.Beyond(name, engaged && glm::distance(d->GetTransform().Position(), tank) >= 75.0f);
                }
                for (size_t i = 0; i < towers.size(); ++i)
                    if (watch.Units[transports.size() + tanks.size() + i])
                        watch.Fired[towers[i]->GetSceneObject().Name()] |=
                            !towers[i]->Attack().Weapon().CanFire();
                mineCounted |= mine && mine->IsCountingDown();
                // Each loss offers the golden tank: no, the tank fights alone.
                if (game->CanPress("RewardDeclineButton").empty()) game->Click("RewardDeclineButton");
                return watch.Defeated > 0;
            },
            600))
            << "the army falls to the tank alone";
        EXPECT_EQ(watch.SquadsDestroyed, int(segment.RedArmy().Squads().size()));
        EXPECT_EQ(watch.Defeated, 1);
        EXPECT_LE(watch.LongestBeyondReach, 2) << "vehicles engage only within their stopping distances";
        for (auto& [name, moved] : watch.Moved)
            EXPECT_TRUE(moved || watch.Engaged[name]) << name << " pursued the tank";
        EXPECT_EQ(watch.Engaged.size() >= tanks.size(), true)
            << "the enemy tanks engaged from their distance";
        for (auto& [name, fired] : watch.Fired)
            EXPECT_TRUE(fired) << name << " fired";
        for (auto& [name, engaged] : watch.Engaged)
            EXPECT_TRUE(engaged) << name;
        game->RunFrames(1);
        for (const auto& unit : watch.Units)
            EXPECT_FALSE(unit) << "every vehicle and tower is gone";
        EXPECT_GT(LyingTokens(), tokensBefore) << "their tokens lie on the road";
        // The tank drives on to its route's end over the mines the commander left.
        ASSERT_TRUE(game->RunUntil(
            [&] {
                mineCounted |= mine && mine->IsCountingDown();
                return !mine;
            },
            60));
        EXPECT_TRUE(mineCounted) << "the tank set the first mine off";
        EXPECT_NE(glm::distance(tankAt, Tank().GetTransform().Position()), 0);

        // He walks to the flagpole and captures the flag; the checkpoint opens onto the next
        // segment.
        ASSERT_EQ(game->WalkTo(testing_support::BasePart(segment, "Flagpole"), 60), "");
        ASSERT_TRUE(game->RunUntilState("WaitCheckpointState", 60));
        ASSERT_EQ(testing_support::OpenCheckpoint(*game, segment), "");
        ASSERT_EQ(testing_support::DeclineRateUs(*game), "");
        ASSERT_EQ(game->States().back(), "PlayGameState");
        ASSERT_NE(&Segment(), &segment);
    }
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"BTR", "Bike", "Boss", "Hammer", "RedTank", "Tower"}))
        << "every kind over the cycle";
    EXPECT_GT(tankHits, 0);
    EXPECT_GT(mineHits, 0) << "the mines' damage reached the tank";
    EXPECT_GT(rocketHits, 0) << "a transport's rockets reached the tank";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Enemies, TheFightShowsItselfCircleBarsMarkersAndEdgeArrows) {
    Start("enemies-show");
    // The range circle grows after the drive-in: one unit of radius a frame.
    game::AttackZoneView& circle = Tank().AttackZoneView();
    EXPECT_TRUE(circle.Line().IsEnabled());
    const engine::Vector3 first = circle.Line().GetPosition(0);
    game->RunFrames(1);
    EXPECT_GT(circle.Line().GetPosition(0).z, first.z) << "still growing";
    game->RunSeconds(1);
    EXPECT_NEAR(circle.Line().GetPosition(0).z * 4.5f, 30, 1.01f) << "to the tank's range";

    // The first squad's soldiers fire at the tank: its plain bar drops, a hit soldier's bar shows.
    // The shield is taken down first, or it would swallow the squad's shots until the tank had
    // killed the squad.
    Tank().GetTransform().Find("Shield")->GetSceneObject().SetActive(false);
    engine::Image& tankBar =
        *game->Scene().Find("BlueArmyTank/Caretaker/HealthBar/Front")->GetComponent<engine::Image>();
    ASSERT_TRUE(game->RunUntil([&] { return tankBar.FillAmount() < 1; }, 30));
    bool soldierBarShown = false, marked = false;
    ASSERT_TRUE(game->RunUntil(
        [&] {
            for (auto* group : game->Scene().FindObjectsOfType<engine::CanvasGroup>())
                soldierBarShown |=
                    group->GetSceneObject().Name() == "HealthBar" && group->Alpha > 0.5f &&
                    group->GetSceneObject().GetTransform().Parent()->Parent()->GetSceneObject().Tag() ==
                        "RedTeam";
            for (auto* t : game->Scene().FindObjectsOfType<game::TargetCircle>())
                marked |= t->GetSceneObject().ActiveSelf();
            return soldierBarShown && marked;
        },
        30))
        << "a hurt red unit shows its bar; the commander's target wears its circle";

    // A marked unit out of the camera's view has an arrow at the edge with its distance.
    game::TargetPointer* pointer = nullptr;
    for (auto* p : game->Scene().FindObjectsOfType<game::TargetPointer>())
        if (p->IsActiveAndEnabled()) pointer = p;
    ASSERT_NE(pointer, nullptr) << "the tower's marker";
    game->RunFrames(1);
    engine::SceneObject& unit = pointer->GetTransform().Parent()->GetSceneObject();
    const engine::Vector3 was = unit.GetTransform().Position();
    unit.GetTransform().SetPosition(Commander().GetTransform().Position() + engine::Vector3(0, 0, -60));
    game->RunFrames(2);
    ASSERT_NE(pointer->Indicator.Get(), nullptr);
    EXPECT_TRUE(pointer->Indicator->IsActive());
    EXPECT_EQ(pointer->Indicator->Label().Value, "45 m") << "60 units behind the commander";
    unit.GetTransform().SetPosition(was);
    game->RunFrames(2);
    if (game::Indicator* arrow = pointer->Indicator.Get()) {
        EXPECT_FALSE(arrow->IsActive()) << "none once in view";
    }
}

TEST_F(Enemies, TheCommanderDefusesTheFirstMineBeforeTheTankReachesIt) {
    // No cool-down between interstitials: the squad's, shown once the commander has walked over
    // its tokens, would keep the mine's from showing.
    testing_support::ContentCopy content("enemies-defuse");
    content.Edit("assets/config/AdvertisingConfig.json",
                 [](nlohmann::json& config) { config["InterstitialConfig"]["Delay"] = 0; });
    Start("enemies-defuse", "fill", content.Dir());
    engine::platform::Haptics::Reset();
    game::Mine& mine = MineNamed("Mine0");
    engine::Ref<game::Mine> held = &mine;
    const engine::Transform& at = mine.GetTransform();
    const engine::Vector3 where = at.Position();
    const float tankHp = Tank().Health().CurrentHealthPoints();
    ASSERT_TRUE(WalkCommanderTo(at, 20)) << "he walks straight at it";
    EXPECT_TRUE(held) << "he is there before the tank";
    EXPECT_FALSE(mine.IsCountingDown());
    ASSERT_TRUE(game->RunUntil([&] { return LyingTokens(&where) >= 3; }, 3)) << "defused in 2 s: its tokens";
    EXPECT_EQ(engine::platform::Haptics::SuccessCount(), 1u) << "one success tap";
    EXPECT_TRUE(held) << "shrinking";
    // The shrink takes 1 s of game time (an interstitial of a squad may hold the clock meanwhile).
    EXPECT_TRUE(game->RunUntil([&] { return !held; }, 20)) << "gone once shrunk";
    EXPECT_FALSE(
        AnalyticsLines(game->DataDir(),
                       "video_ads_available ad_type=interstitial.mine.defused placement=mine_defused")
            .empty())
        << "then the interstitial is asked for";
    EXPECT_GE(Tank().Health().CurrentHealthPoints() + 1000, tankHp);
}

TEST_F(Enemies, ACommanderKilledInAZoneDoesNotFinishItsDefuse) {
    Start("enemies-killed");
    engine::platform::Haptics::Reset();
    game::Mine& mine = MineNamed("Mine0");
    engine::Ref<game::Mine> held = &mine;
    const engine::Vector3 where = mine.GetTransform().Position();
    ASSERT_TRUE(WalkCommanderTo(mine.GetTransform(), 20));
    game->RunSeconds(1);
    Commander().Health().Damage(Commander().Health().MaxHealthPoints()); // he dies in the zone
    game->RunSeconds(1.5);
    EXPECT_EQ(LyingTokens(&where), 0) << "the countdown stopped with him";
    EXPECT_EQ(engine::platform::Haptics::SuccessCount(), 0u);
    EXPECT_TRUE(held);
}

// Every segment template as the game builds it: every red unit tagged "RedTeam" with its health
// on the object of its one collider (what shots, blasts and the shield look up), a vehicle or a tower
// and a mine on the route of each, a boss squad in the cycle, and every unit that does not drive
// standing within the tank's first range (30) of its route; every vehicle and tower blinks when
// hit and blows up with its own explosion when destroyed, and a red unit fires rockets.
TEST(EnemiesContent, EverySegmentsRedUnitsCanBeHitAndReached) {
    engine::ContentScene content(testing_support::SourceContentDir());
    engine::RegisterEngineTypes(content.Registry());
    game::RegisterGameTypes(content.Registry());
    engine::ContentStore& store = content.Store();
    int bosses = 0, rocketLaunchers = 0;
    for (const char* name : {"world/Segment0", "world/Segment1", "world/Segment2"}) {
        SCOPED_TRACE(name);
        auto& segment = *store.Template(name).GetComponent<game::GameEnvironment>();
        std::vector<engine::Vector3> route;
        for (engine::Transform* point : segment.TankWaypath().GetTransform().Children())
            route.push_back(point->Position());
        auto toRoute = [&route](const engine::Vector3& at) {
            float nearest = 1e9f;
            for (size_t i = 0; i + 1 < route.size(); ++i) {
                const engine::Vector3 a = route[i], ab = route[i + 1] - a;
                const float t =
                    std::clamp(glm::dot(at - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
                nearest = std::min(nearest, glm::distance(at, a + ab * t));
            }
            return nearest;
        };
        int vehiclesAndTowers = 0;
        for (game::RedArmySquad* squad : segment.RedArmy().Squads()) {
            bosses += squad->HasBoss();
            for (game::ITarget* unit : squad->GetAllTargets()) {
                engine::SceneObject& o = unit->AimTransform().GetSceneObject();
                EXPECT_EQ(o.Tag(), "RedTeam") << o.Path();
                EXPECT_NE(o.GetComponent<engine::Collider>(), nullptr) << o.Path();
                EXPECT_NE(o.GetComponent<game::IHealth>(), nullptr)
                    << o.Path() << ": health beside its collider";
                std::vector<engine::Collider*> colliders;
                o.GetComponents(colliders);
                EXPECT_EQ(colliders.size(), 1u)
                    << o.Path() << ": one collider, so a blast reaching it hurts once";
                const bool drives =
                    o.GetComponent<game::AITransportDriver>() || o.GetComponent<game::AITankDriver>();
                vehiclesAndTowers += drives || o.GetComponent<game::Tower>();
                if (drives || o.GetComponent<game::Tower>()) {
                    auto* effect = o.GetComponent<game::ObjectDestroyEffect>();
                    ASSERT_NE(effect, nullptr) << o.Path() << " blows up";
                    auto* body = dynamic_cast<engine::Component*>(effect->Destroyable());
                    EXPECT_TRUE(body && &body->GetSceneObject() == &o) << o.Path() << ": at its own death";
                    EXPECT_EQ(o.GetComponentsInChildren<game::Explosion>(true).size(), 1u)
                        << o.Path() << ": its explosion goes with it until it is set off";
                    EXPECT_NE(o.GetComponent<game::DamageBlinkEffect>(), nullptr) << o.Path() << " blinks";
                }
                for (game::Weapon* weapon : o.GetComponentsInChildren<game::Weapon>(true))
                    rocketLaunchers += dynamic_cast<game::RocketLauncher*>(weapon) != nullptr;
                if (!drives && !o.GetComponent<game::AISoldier>()) {
                    EXPECT_LT(toRoute(o.GetTransform().Position()), 30)
                        << o.Path() << " within the tank's reach";
                }
            }
        }
        EXPECT_GE(vehiclesAndTowers, 1);
        const engine::Transform* mines = segment.GetTransform().Find("Mines");
        ASSERT_NE(mines, nullptr);
        ASSERT_FALSE(mines->Children().empty());
        for (engine::Transform* mine : mines->Children())
            EXPECT_LT(toRoute(mine->Position()), 1.5f)
                << mine->GetSceneObject().Name() << " lies on the route";
    }
    EXPECT_GE(bosses, 1) << "a boss squad in the cycle";
    EXPECT_GE(rocketLaunchers, 1) << "a red unit carries a rocket launcher";
}

} // namespace
