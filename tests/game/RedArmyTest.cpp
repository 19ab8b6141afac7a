// RedArmy and RedArmySquad built from squad templates as the segments place them (the game's own
// soldier, vehicle and tower templates, the squad's unit lists as references; recording doubles
// where only the ticks matter):
// deaths counted into Destroyed and Defeated exactly once, squads and armies that could never fall
// refused at load, losses while hidden not counted, units
// whose objects are gone skipped by every walk, the token count that ends in the interstitial,
// the two tick orders, target lists and the air strike's aim point.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdsDoubles.h"
#include "CombatFixture.h"
#include "EnemyBuilder.h"
#include "PoolFixture.h"
#include "SoldierBuilder.h"
#include "TokenFixture.h"
#include "UnitDoubles.h"
#include "engine/content/ContentError.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/units/RedArmy.h"
#include "game/units/RedArmySquad.h"

using combat_test::CombatFixture;
using namespace game;

namespace {

using combat_test::FakeAds;

// What a squad is made of: soldiers, transport drivers, tank drivers, towers, each by the tokens
// it drops (a tank's count is not read: tanks carry no token holder).
struct SquadMakeup {
    std::vector<int> Soldiers = {}, Transports = {}, Tanks = {}, Towers = {};
    bool HasBoss = false;
    bool Doubles = false; // vehicles and towers as the recording doubles of UnitDoubles.h
};

// "S3": a prefix and a number.
std::string Numbered(const char* prefix, int n) {
    std::string name = prefix;
    name += std::to_string(n);
    return name;
}

// Adds `item` to a comma-separated JSON list.
void Append(std::string& list, const std::string& item) {
    if (!list.empty()) list += ", ";
    list += item;
}

// The squad node of a makeup, named `name` and standing at `at` ("" for a template's root, or
// "Squad0/" under an army): its units as children S0.., V.., K.., T.. (numbered through).
std::string SquadJson(const SquadMakeup& m, const std::string& name = "Squad", const std::string& at = "") {
    std::string children, soldiers, transports, tanks, towers;
    int i = 0;
    auto add = [&](std::string& list, const std::string& unit, const std::string& type) {
        Append(list, R"({"ref": ")" + at + unit + R"(", "component": ")" + type + R"("})");
    };
    auto node = [&](const std::string& json) { Append(children, json); };
    for (int tokens : m.Soldiers) {
        const std::string unit = Numbered("S", i++);
        node(R"({"template": "units/RedSoldier", "name": ")" + unit +
             R"(", "overrides": {".": {"fields": {"TokensHolder": {"_tokensDropCount": )" +
             std::to_string(tokens) + "}}}}}");
        add(soldiers, unit, "AISoldier");
    }
    // The game's own vehicles and towers, each with its drop count (tanks carry no holder), spread
    // along x so their bodies stand apart.
    auto unit = [&](const std::vector<int>& counts, const char* letter, const char* file, const char* type,
                    std::string& list) {
        for (int tokens : counts) {
            const std::string name = Numbered(letter, i++);
            if (m.Doubles) {
                const std::string recording =
                    "Recording" +
                    (std::string(type) == "Tower" ? std::string("Tower") : std::string(type).substr(2));
                node(R"({"name": ")" + name + R"(", "components": [{"type": ")" + recording + R"("}]})");
                add(list, name, recording);
                continue;
            }
            const std::string holder =
                std::string(file) == "units/RedTank"
                    ? ""
                    : R"(, "overrides": {".": {"fields": {"TokensHolder": {"_tokensDropCount": )" +
                          std::to_string(tokens) + "}}}}";
            node(R"({"template": ")" + std::string(file) + R"(", "name": ")" + name +
                 R"(", "transform": {"position": [)" + std::to_string(10 * i) + R"(, 0, 0]})" + holder + "}");
            add(list, name, type);
        }
    };
    unit(m.Transports, "V", "units/BTR", "AITransportDriver", transports);
    unit(m.Tanks, "K", "units/RedTank", "AITankDriver", tanks);
    unit(m.Towers, "T", "units/Tower", "Tower", towers);
    return R"({"name": ")" + name + R"(", "components": [{"type": "RedArmySquad", "_soldiers": [)" +
           soldiers + R"(], "_transportDrivers": [)" + transports + R"(], "_tankDrivers": [)" + tanks +
           R"(], "_towers": [)" + towers + R"(], "_hasBoss": )" + (m.HasBoss ? "true" : "false") +
           R"(}], "children": [)" + children + "]}";
}

struct BuiltSquad {
    RedArmySquad* Squad = nullptr;
    std::vector<AISoldier*> Soldiers;
    std::vector<AITransportDriver*> Transports;
    std::vector<AITankDriver*> Tanks;
    std::vector<Tower*> Towers;
    int DestroyedRaised = 0;
};

class RedArmyFixture : public combat_test::PoolFixture {
protected:
    RedArmyFixture() {
        combat_test::UseGameUnits(content);
        combat_test::RegisterUnitDoubles(content.Registry());
    }

    // A copy of the template `file`, every squad in it injected as the container injects it (the
    // advertising service, analytics and the commander's token stack) before anything wakes.
    engine::SceneObject& SpawnInjected(const std::string& file) {
        engine::InstantiateOptions options;
        options.BeforeWake = [this](engine::SceneObject& root) {
            for (RedArmySquad* squad : root.GetComponentsInChildren<RedArmySquad>(true)) {
                squad->Construct(&Ads, nullptr, &Tokens);
                squad->MarkInjected();
            }
        };
        return engine::Instantiate(content.Store().Template(file), nullptr, options);
    }
    // What the squad object `o` holds, and a count of its Destroyed.
    std::unique_ptr<BuiltSquad> Built(engine::SceneObject& o) {
        auto b = std::make_unique<BuiltSquad>();
        b->Squad = o.GetComponent<RedArmySquad>();
        for (engine::Transform* unit : o.GetTransform().Children()) {
            engine::SceneObject& u = unit->GetSceneObject();
            if (auto* s = u.GetComponent<AISoldier>()) b->Soldiers.push_back(s);
            if (auto* v = u.GetComponent<AITransportDriver>()) b->Transports.push_back(v);
            if (auto* k = u.GetComponent<AITankDriver>()) b->Tanks.push_back(k);
            if (auto* t = u.GetComponent<Tower>()) b->Towers.push_back(t);
        }
        BuiltSquad* raw = b.get();
        b->Squad->Destroyed.Subscribe([raw](RedArmySquad* s) {
            EXPECT_EQ(s, raw->Squad);
            ++raw->DestroyedRaised;
        });
        return b;
    }
    std::unique_ptr<BuiltSquad> Squad(const SquadMakeup& makeup) {
        const std::string file = "Squad" + std::to_string(_templates++);
        content.Template(file, SquadJson(makeup));
        return Built(SpawnInjected(file));
    }

    // An army of squads, its children as in a segment template.
    RedArmy& Army(const std::vector<SquadMakeup>& makeups, std::vector<std::unique_ptr<BuiltSquad>>& squads) {
        std::string refs, children;
        for (size_t i = 0; i < makeups.size(); ++i) {
            const std::string name = "Squad" + std::to_string(i);
            Append(refs, R"({"ref": ")" + name + R"(", "component": "RedArmySquad"})");
            Append(children, SquadJson(makeups[i], name, name + "/"));
        }
        const std::string file = "Army" + std::to_string(_templates++);
        content.Template(file, R"({"name": "Army", "components": [{"type": "RedArmy", "_squads": [)" + refs +
                                   R"(]}], "children": [)" + children + "]}");
        engine::SceneObject& o = SpawnInjected(file);
        for (engine::Transform* squad : o.GetTransform().Children())
            squads.push_back(Built(squad->GetSceneObject()));
        RedArmy& army = *o.GetComponent<RedArmy>();
        army.Defeated().Subscribe([this] { ++DefeatedRaised; });
        return army;
    }

    // Every unit dies by damage through its health (a driver's goes to its vehicle's).
    static void Kill(ITarget* unit) { unit->Damage(1e6f); }

    static void KillAll(BuiltSquad& b) {
        for (ITarget* u : b.Squad->GetAllTargets())
            Kill(u);
    }

    combat_test::AddedOnlyStack& Tokens = Object("Stack").AddComponent<combat_test::AddedOnlyStack>();
    FakeAds Ads;
    int DefeatedRaised = 0;

private:
    int _templates = 0;
};

// The order of deaths does not matter: Destroyed comes with the last one, once.
struct DeathCase {
    const char* Name;
    std::vector<char> Order; // S soldier, V transport, T tower, in turn over each kind
};

class SquadDeaths : public RedArmyFixture, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(SquadDeaths, DestroyedAtTheLastDeathOnly) {
    auto b = Squad({{1, 1, 1}, {1}, {}, {1}});
    size_t s = 0, v = 0, t = 0;
    const auto& order = GetParam().Order;
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_TRUE(b->Squad->IsAlive());
        EXPECT_EQ(b->DestroyedRaised, 0) << "before death " << i + 1;
        if (order[i] == 'S') Kill(b->Soldiers[s++]);
        if (order[i] == 'V') Kill(b->Transports[v++]);
        if (order[i] == 'T') Kill(b->Towers[t++]);
    }
    EXPECT_EQ(b->DestroyedRaised, 1);
    EXPECT_FALSE(b->Squad->IsAlive());
    EXPECT_EQ(b->Squad->SquadUnitsCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(Table, SquadDeaths,
                         ::testing::Values(DeathCase{"soldiers_first", {'S', 'S', 'S', 'T', 'V'}},
                                           DeathCase{"transport_first", {'V', 'T', 'S', 'S', 'S'}},
                                           DeathCase{"mixed", {'S', 'V', 'S', 'T', 'S'}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RedArmyFixture, ArmyIsDefeatedOnceWhenItsLastSquadIsDestroyed) {
    std::vector<std::unique_ptr<BuiltSquad>> squads;
    RedArmy& army = Army({{{1, 1, 1}, {1}, {}, {1}}, {{1, 1, 1}, {1}, {}, {1}}}, squads);
    BuiltSquad& first = *squads[0];
    BuiltSquad& second = *squads[1];
    EXPECT_EQ(army.GetAliveSquad(), first.Squad);
    KillAll(first);
    EXPECT_EQ(DefeatedRaised, 0);
    EXPECT_EQ(army.GetAliveSquad(), second.Squad);
    EXPECT_TRUE(army.HasAliveSquad());
    KillAll(second);
    EXPECT_EQ(DefeatedRaised, 1);
    EXPECT_EQ(army.GetAliveSquad(), nullptr) << "all squads destroyed: none";
    EXPECT_FALSE(army.HasAliveSquad());
}

// A squad with no units, or an army with no squads, could never be defeated: the load refuses
// them, naming the file and the field; and so it refuses a driver that would outlive its vehicle
// and a transport driver counting another holder than the one its vehicle drops from.
struct RefusedCase {
    const char* Name;
    std::function<std::string()> Json;
    const char* File; // where the refused part was read: the unit's own template for a unit
    const char* Path;
    const char* Reason;
};

class RefusedSquad : public RedArmyFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSquad, FailsToLoadNamingTheFileAndThePath) {
    const RefusedCase& c = GetParam();
    content.Template("Refused", c.Json());
    try {
        content.Store().Template("Refused");
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(e.File().find(c.File), std::string::npos) << e.what();
        EXPECT_NE(e.JsonPath().find(c.Path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSquad,
    ::testing::Values(
        RefusedCase{"squad_without_units", [] { return SquadJson({}); }, "Refused.json",
                    "components[0]._soldiers", "never destroyed"},
        RefusedCase{"army_without_squads",
                    [] { return std::string(R"({"name": "Army", "components": [{"type": "RedArmy"}]})"); },
                    "Refused.json", "components[0]._squads", "never be defeated"},
        RefusedCase{"tank_driver_beside_its_tank",
                    [] {
                        return std::string(
                            R"({"name": "Squad", "children": [{"template": "units/RedTank", "name": "K",
                            "overrides": {".": {"fields": {"AITankDriver": {"_controlledTransport": {"ref": "Other",
                            "component": "RedArmyTank"}}}}}}, {"template": "units/RedTank", "name": "Other"}]})");
                    },
                    "RedTank.json", "_controlledTransport",
                    "goes when its owner is destroyed (game::AITankDriver on 'Squad/K')"},
        RefusedCase{"tank_driver_without_a_zone",
                    [] {
                        return std::string(
                            R"({"name": "Squad", "children": [{"template": "units/RedTank", "name": "K",
                            "overrides": {".": {"fields": {"AITankDriver": {"_attackZone": null}}}}}]})");
                    },
                    "RedTank.json", "_attackZone", "the field is not set"},
        RefusedCase{"transport_driver_counting_another_holder",
                    [] {
                        return std::string(
                            R"({"name": "Squad", "children": [{"template": "units/BTR", "name": "V",
                            "overrides": {".": {"fields": {"AITransportDriver": {"_tokensHolder": {"ref": "Holder",
                            "component": "TokensHolder"}}}}}}, {"name": "Holder", "components": [
                            {"type": "TokensHolder"}]}]})");
                    },
                    "BTR.json", "_tokensHolder", "token holder of its vehicle"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RedArmyFixture, LossesWhileHiddenAreNotCounted) {
    std::vector<std::unique_ptr<BuiltSquad>> squads;
    RedArmy& army = Army({{{1, 1}}}, squads);
    BuiltSquad& b = *squads[0];
    army.Hide();
    EXPECT_FALSE(b.Squad->GetSceneObject().ActiveInHierarchy());
    Kill(b.Soldiers[0]);
    army.Show();
    Kill(b.Soldiers[1]);
    EXPECT_EQ(b.DestroyedRaised, 0);
    EXPECT_EQ(DefeatedRaised, 0);
    EXPECT_TRUE(b.Squad->IsAlive());
}

TEST_F(RedArmyFixture, WalksSkipUnitsWhoseObjectsAreGone) {
    std::vector<std::unique_ptr<BuiltSquad>> squads;
    RedArmy& army = Army({{{1, 1}, {1}, {0}, {1}}}, squads);
    BuiltSquad& b = *squads[0];
    Kill(b.Towers[0]); // both destroy their own objects
    Kill(b.Transports[0]);
    Frames(1);
    army.Tick(0.02f);
    army.FixedTick();
    b.Squad->SquadClearTargets();
    EXPECT_EQ(b.Squad->GetAllTargets().size(), 3u);
    army.Hide(); // removes handlers from the units still there only
    army.Show();
    Kill(b.Soldiers[0]);
    Kill(b.Soldiers[1]);
    Kill(b.Tanks[0]);
    EXPECT_EQ(b.DestroyedRaised, 1);
    EXPECT_EQ(DefeatedRaised, 1);
}

// The squad's token total, and which token ends the count.
struct TokenCase {
    const char* Name;
    SquadMakeup Makeup;
    int Total;
    bool CanShow;
    int TokensBeforeFirstLoss, TokensAfter;
    std::vector<std::string> Shown;
};

class SquadTokens : public RedArmyFixture, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(SquadTokens, CountsFromTheFirstLossToTheTotal) {
    const TokenCase& c = GetParam();
    Ads.Ad.CanShow = c.CanShow;
    auto b = Squad(c.Makeup);
    EXPECT_EQ(b->Squad->SquadTokensCount(), c.Total);
    for (int i = 0; i < c.TokensBeforeFirstLoss; ++i)
        Tokens.Added().Raise(nullptr);
    EXPECT_TRUE(Ads.Ad.Shown.empty());
    Kill(b->Soldiers[0]);
    for (int i = 0; i < c.TokensAfter; ++i) {
        EXPECT_TRUE(Ads.Ad.Shown.empty()) << "token " << i + 1;
        Tokens.Added().Raise(nullptr);
    }
    for (int i = 0; i < 20; ++i)
        Tokens.Added().Raise(nullptr); // counting has ended
    EXPECT_EQ(Ads.Ad.Shown, c.Shown);
}

const std::vector<std::string> SquadAd{"interstitial.squad.dead|squad_destroyed"};

INSTANTIATE_TEST_SUITE_P(
    Table, SquadTokens,
    ::testing::Values(
        TokenCase{"tenth_token_shows", {{2, 2, 2}, {}, {}, {4}}, 10, true, 0, 10, SquadAd},
        TokenCase{"tokens_before_the_fight_do_not_count", {{2, 2, 2}, {}, {}, {4}}, 10, true, 7, 10, SquadAd},
        TokenCase{"zero_count_holder_still_drops_one", {{0, 1}, {3}, {}, {}}, 5, true, 0, 5, SquadAd},
        TokenCase{"tank_drivers_add_nothing", {{1}, {}, {1}, {}}, 1, true, 0, 1, SquadAd},
        TokenCase{"cannot_show_ends_the_count_too", {{1}}, 1, false, 0, 1, {}},
        TokenCase{"boss_squad_never_counts", {{1}, {}, {}, {}, true}, 1, true, 0, 30, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RedArmyFixture, HiddenWhileCountingStopsCountingForGood) {
    auto b = Squad({{1, 1}});
    Kill(b->Soldiers[0]);
    b->Squad->GetSceneObject().SetActive(false);
    b->Squad->GetSceneObject().SetActive(true);
    for (int i = 0; i < 5; ++i)
        Tokens.Added().Raise(nullptr);
    EXPECT_TRUE(Ads.Ad.Shown.empty());
}

// The two orders a squad passes its ticks in: each frame soldiers, tank drivers, transport
// drivers, towers; each physics step live soldiers, transport drivers, tank drivers, towers.
TEST_F(RedArmyFixture, FrameTicksAndPhysicsStepsReachTheUnitsInTheirOwnOrders) {
    std::vector<std::unique_ptr<BuiltSquad>> squads;
    RedArmy& army = Army({SquadMakeup{{1, 1}, {1}, {1}, {1}, false, true}}, squads);
    BuiltSquad& b = *squads[0];
    // A far target makes a soldier's physics step show: it walks.
    combat_test::TestTarget& far = Object("Far", {0, 0, 100}).AddComponent<combat_test::TestTarget>();
    for (AISoldier* s : b.Soldiers)
        s->AttackZone()->SetCurrentTarget(&far);
    Kill(b.Soldiers[1]);
    std::vector<std::string> order;
    auto record = [&](auto& unit, const std::string& name) {
        unit.Ticked.Subscribe([&order, name] { order.push_back("tick " + name); });
        unit.FixedTicked.Subscribe([&order, name, &b] {
            order.push_back("step " + name +
                            (b.Soldiers[0]->Movement().IsMoving() ? " after the soldier" : ""));
        });
    };
    record(static_cast<combat_test::RecordingTransportDriver&>(*b.Transports[0]), "transport");
    record(static_cast<combat_test::RecordingTankDriver&>(*b.Tanks[0]), "tank");
    record(static_cast<combat_test::RecordingTower&>(*b.Towers[0]), "tower");
    army.Tick(123.f);
    army.FixedTick();
    EXPECT_EQ(order, (std::vector<std::string>{
                         "tick tank", "tick transport", "tick tower", "step transport after the soldier",
                         "step tank after the soldier", "step tower after the soldier"}));
    EXPECT_FALSE(b.Soldiers[1]->Movement().IsMoving()) << "a dead soldier takes no physics step";

    // The frame tick reaches the live soldier's attack: with a target in reach, the army's tick
    // runs out his aim delay and his next step fires.
    ShotTemplate("Bullet");
    EffectTemplate("Flash");
    ProjectilePool({{"Automate", "Bullet", 4}});
    ParticlePool({{"BulletExplosion", "Flash", 2}});
    AISoldier& soldier = *b.Soldiers[0];
    combat_test::TestTarget& near =
        Object("Near", soldier.GetTransform().Position() + engine::Vector3(0, 0, 1))
            .AddComponent<combat_test::TestTarget>();
    soldier.AttackZone()->SetCurrentTarget(&near);
    int shots = 0;
    soldier.GetSceneObject().GetComponent<SoldierAttack>()->Fired.Subscribe([&shots] { ++shots; });
    army.FixedTick(); // he stops and aims: the delay starts
    Frames(1);        // the army passes down the frame's delta, a fixed step here
    for (int i = 0; i < 24; ++i)
        army.Tick(0);
    army.FixedTick();
    EXPECT_EQ(shots, 0) << "not before the 0.5 s delay";
    army.Tick(0);
    army.FixedTick();
    EXPECT_EQ(shots, 1);
}

TEST_F(RedArmyFixture, TargetsInOrderAndClearingSkipsDeadSoldiers) {
    auto b = Squad({{1, 1}, {1}, {0}, {1}});
    std::vector<ITarget*> expected{b->Soldiers[0], b->Soldiers[1], b->Transports[0], b->Towers[0],
                                   b->Tanks[0]};
    EXPECT_EQ(b->Squad->GetAllTargets(), expected) << "soldiers, transports, towers, tanks";
    combat_test::TestTarget& target = Object("Target").AddComponent<combat_test::TestTarget>();
    std::vector<std::pair<AttackZone*, const char*>> zones{{b->Soldiers[0]->AttackZone(), "soldier 0"},
                                                           {b->Soldiers[1]->AttackZone(), "soldier 1"},
                                                           {b->Transports[0]->AttackZone(), "transport"},
                                                           {b->Tanks[0]->AttackZone(), "tank"},
                                                           {b->Towers[0]->AttackZone(), "tower"}};
    for (auto [zone, name] : zones)
        zone->SetCurrentTarget(&target);
    Kill(b->Soldiers[1]);
    b->Squad->SquadClearTargets();
    for (auto [zone, name] : zones)
        EXPECT_EQ(zone->CurrentTarget() != nullptr, zone == b->Soldiers[1]->AttackZone()) << name;
}

TEST_F(RedArmyFixture, AliveUnitPositionPrefersTransportsThenTanksSoldiersTowers) {
    auto b = Squad({{1}, {1}, {0}, {1}});
    b->Soldiers[0]->GetTransform().SetPosition({1, 0, 0});
    b->Transports[0]->GetTransform().SetPosition({100, 0, 0});
    b->Tanks[0]->GetTransform().SetPosition({200, 0, 0});
    b->Towers[0]->GetTransform().SetPosition({300, 0, 0});
    b->Squad->GetTransform().SetPosition({0, 0, 9});
    std::vector<std::pair<std::function<void()>, float>> steps{{[] {}, 100},
                                                               {[&] { Kill(b->Transports[0]); }, 200},
                                                               {[&] { Kill(b->Tanks[0]); }, 1},
                                                               {[&] { Kill(b->Soldiers[0]); }, 300},
                                                               {[&] { Kill(b->Towers[0]); }, 0}};
    for (auto& [kill, x] : steps) {
        kill();
        EXPECT_FLOAT_EQ(b->Squad->GetAliveUnitPosition().x, x);
    }
    EXPECT_FLOAT_EQ(b->Squad->GetAliveUnitPosition().z, 9) << "nobody alive: the squad itself";
}

// The soldier template as the segments place it: a squad of three dies by damage alone.
TEST_F(RedArmyFixture, SquadOfTemplateSoldiersIsDestroyedOnceByDamage) {
    combat_test::TweenClock tweens{loop};
    combat_test::TokenPool();
    auto b = Squad({{1, 1, 1}});
    EXPECT_EQ(b->Squad->SquadTokensCount(), 3);
    size_t dropped = 0;
    for (AISoldier* s : b->Soldiers) {
        engine::SceneObject& unit = s->GetSceneObject();
        EXPECT_EQ(unit.Tag(), "RedTeam") << "shells hurt the collider's object by tag";
        EXPECT_NE(unit.GetComponent<engine::CapsuleCollider>(), nullptr);
        const float hp = s->Health().CurrentHealthPoints();
        ASSERT_GT(hp, 0);
        s->Damage(hp / 2);
        Frames(1);
        EXPECT_TRUE(s->IsAlive());
        EXPECT_EQ(b->DestroyedRaised, 0);
        engine::Transform* model = unit.GetTransform().Find("Model");
        ASSERT_NE(model, nullptr);
        s->Damage(hp / 2);
        EXPECT_FALSE(unit.ActiveSelf());
        EXPECT_EQ(combat_test::LyingTokens(scene).size(), ++dropped) << "one token taken from the pool";
        EXPECT_EQ(model->Parent(), nullptr) << "the body lies on, detached";
        EXPECT_TRUE(model->GetSceneObject().GetComponent<engine::Animator>()->GetBool("Dead"))
            << "the death plays on the model's animator";
        Frames(1);
    }
    Seconds(3.1); // the tokens' jumps
    for (AISoldier* s : b->Soldiers) {
        const engine::Vector3 fell = s->GetTransform().Position();
        int there = 0;
        for (Token* token : combat_test::LyingTokens(scene))
            there += glm::distance(token->GetTransform().Position(), fell) < 1e-3f;
        EXPECT_EQ(there, 1) << "a token lies where each soldier fell";
    }
    EXPECT_EQ(b->DestroyedRaised, 1);
    EXPECT_FALSE(b->Squad->IsAlive());
}

} // namespace
