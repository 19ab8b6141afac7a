// RedArmy and RedArmySquad: deaths counted into Destroyed and Defeated exactly once, losses while
// hidden not counted, units whose objects are gone skipped by every walk, the token count that
// ends in the interstitial, tick orders, target lists and the air strike's aim point.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "PoolFixture.h"
#include "SoldierBuilder.h"
#include "engine/content/ContentStore.h"
#include "engine/scene/Instantiate.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/shells/ServiceShells.h"
#include "game/units/RedArmy.h"
#include "game/units/RedArmySquad.h"
#include "tests/support/GameHarness.h"

using combat_test::CombatFixture;
using namespace game;

namespace {

class FakeInterstitial : public IInterstitialAd {
public:
    bool CanShow = true;
    std::vector<std::string> Shown;
    bool IsCanShow() override { return CanShow; }
    void Show(const std::string& type, const std::string& placement) override {
        Shown.push_back(type + "|" + placement);
    }
};

// The commander's stack as the squads hear it: its Added, raised by the test. A component of the
// scene, so it outlives the squads' disable hooks at teardown as the real stack does.
class AddedOnlyStack : public engine::Component, public ITokensStack {
public:
    int Count() const override { return 0; }
    engine::Event<>& Spended() override { return _spended; }
    engine::Event<IResource*>& Added() override { return _added; }
    std::vector<Token*> Spend(int) override { return {}; }

private:
    engine::Event<> _spended;
    engine::Event<IResource*> _added;
};

class FakeAds : public IAdvertisingService {
public:
    FakeInterstitial Ad;
    engine::Task<> LoadAsync() override { co_return; }
    IInterstitialAd& Interstitial() override { return Ad; }
    IRewardedAd& Rewarded() override { throw std::logic_error("not used"); }
    IBannerAd& Banner() override { throw std::logic_error("not used"); }
};

// What a squad is made of: soldiers, transport drivers, tank drivers, towers; a negative token
// count means the unit has no token holder.
struct SquadMakeup {
    std::vector<int> Soldiers = {}, Transports = {}, Tanks = {}, Towers = {};
    bool HasBoss = false;
};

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
    template <class T> T* MakeUnit(const std::string& name, int tokens, engine::Vector3 position = {}) {
        engine::SceneObject& o = Object(name, position);
        T& unit = o.AddComponent<T>();
        TokensHolder* holder = tokens >= 0 ? &combat_test::TokensHolderOn(o, tokens) : nullptr;
        // An attack zone that never searches: only what clearing does to its target matters.
        engine::SceneObject& zoneObject = Object(name + "Zone");
        zoneObject.SetActive(false);
        unit.SetParts(&zoneObject.AddComponent<AttackZone>(), holder);
        return &unit;
    }

    // A real soldier; with no registry in the scene its zone finds nothing by itself.
    AISoldier* MakeSoldier(const std::string& name, int tokens) {
        return combat_test::BuildSoldier(Object(name), 10, tokens).Soldier;
    }

    std::unique_ptr<BuiltSquad> Squad(const std::string& name, const SquadMakeup& makeup, bool activate = true) {
        auto b = std::make_unique<BuiltSquad>();
        int i = 0;
        for (int t : makeup.Soldiers)
            b->Soldiers.push_back(MakeSoldier(name + "S" + std::to_string(i++), t));
        for (int t : makeup.Transports)
            b->Transports.push_back(MakeUnit<AITransportDriver>(name + "V" + std::to_string(i++), t));
        for (int t : makeup.Tanks)
            b->Tanks.push_back(MakeUnit<AITankDriver>(name + "K" + std::to_string(i++), t));
        for (int t : makeup.Towers)
            b->Towers.push_back(MakeUnit<Tower>(name + "T" + std::to_string(i++), t));
        engine::SceneObject& o = Object(name);
        o.SetActive(false);
        b->Squad = &o.AddComponent<RedArmySquad>();
        b->Squad->SetUnits(b->Soldiers, b->Transports, b->Tanks, b->Towers);
        b->Squad->SetHasBoss(makeup.HasBoss);
        b->Squad->Construct(&Ads, nullptr, &Tokens);
        b->Squad->MarkInjected();
        BuiltSquad* raw = b.get();
        b->Squad->Destroyed.Subscribe([raw](RedArmySquad* s) {
            EXPECT_EQ(s, raw->Squad);
            ++raw->DestroyedRaised;
        });
        if (activate) o.SetActive(true);
        return b;
    }

    // An army object holding the squads' objects as children, as in a segment template.
    RedArmy& Army(const std::vector<BuiltSquad*>& squads) {
        engine::SceneObject& o = Object("Army");
        o.SetActive(false);
        RedArmy& army = o.AddComponent<RedArmy>();
        std::vector<RedArmySquad*> list;
        for (BuiltSquad* b : squads) {
            b->Squad->GetTransform().SetParent(&o.GetTransform());
            b->Squad->GetSceneObject().SetActive(true);
            list.push_back(b->Squad);
        }
        army.SetSquads(list);
        army.Defeated().Subscribe([this] { ++DefeatedRaised; });
        o.SetActive(true);
        return army;
    }

    // Soldiers die by damage through their health, the other units through their stand-in hook.
    static void Kill(AISoldier* soldier) { soldier->Damage(1000); }
    static void Kill(DeadReportingUnitShell* unit) { unit->Kill(); }
    static void Kill(Tower* tower) { tower->Kill(); }

    static void KillAll(BuiltSquad& b) {
        for (auto* u : b.Soldiers)
            Kill(u);
        for (auto* u : b.Transports)
            u->Kill();
        for (auto* u : b.Tanks)
            u->Kill();
        for (auto* u : b.Towers)
            u->Kill();
    }

    AddedOnlyStack& Tokens = Object("Stack").AddComponent<AddedOnlyStack>();
    FakeAds Ads;
    int DefeatedRaised = 0;
};

// The order of deaths does not matter: Destroyed comes with the last one, once.
struct DeathCase {
    const char* Name;
    std::vector<char> Order; // S soldier, V transport, T tower, in turn over each kind
};

class SquadDeaths : public RedArmyFixture, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(SquadDeaths, DestroyedAtTheLastDeathOnly) {
    auto b = Squad("Squad", {{1, 1, 1}, {1}, {}, {1}});
    size_t s = 0, v = 0, t = 0;
    const auto& order = GetParam().Order;
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_TRUE(b->Squad->IsAlive());
        EXPECT_EQ(b->DestroyedRaised, 0) << "before death " << i + 1;
        if (order[i] == 'S') Kill(b->Soldiers[s++]);
        if (order[i] == 'V') b->Transports[v++]->Kill();
        if (order[i] == 'T') b->Towers[t++]->Kill();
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
    auto first = Squad("A", {{1, 1, 1}, {1}, {}, {1}});
    auto second = Squad("B", {{1, 1, 1}, {1}, {}, {1}});
    RedArmy& army = Army({first.get(), second.get()});
    EXPECT_EQ(army.GetAliveSquad(), first->Squad);
    KillAll(*first);
    EXPECT_EQ(DefeatedRaised, 0);
    EXPECT_EQ(army.GetAliveSquad(), second->Squad);
    EXPECT_TRUE(army.HasAliveSquad());
    KillAll(*second);
    EXPECT_EQ(DefeatedRaised, 1);
    EXPECT_EQ(army.GetAliveSquad(), nullptr) << "all squads destroyed: none";
    EXPECT_FALSE(army.HasAliveSquad());
}

TEST_F(RedArmyFixture, EmptySquadOrArmyIsNeverDestroyed) {
    auto empty = Squad("Empty", {});
    auto full = Squad("Full", {{1}});
    RedArmy& army = Army({empty.get(), full.get()});
    KillAll(*full);
    EXPECT_EQ(empty->DestroyedRaised, 0);
    EXPECT_EQ(DefeatedRaised, 0) << "a squad with no units keeps its army undefeated";
    EXPECT_EQ(army.GetAliveSquad(), nullptr) << "yet it is not alive either";
}

TEST_F(RedArmyFixture, LossesWhileHiddenAreNotCounted) {
    auto b = Squad("A", {{1, 1}});
    RedArmy& army = Army({b.get()});
    army.Hide();
    EXPECT_FALSE(b->Squad->GetSceneObject().ActiveInHierarchy());
    Kill(b->Soldiers[0]);
    army.Show();
    Kill(b->Soldiers[1]);
    EXPECT_EQ(b->DestroyedRaised, 0);
    EXPECT_EQ(DefeatedRaised, 0);
    EXPECT_TRUE(b->Squad->IsAlive());
}

TEST_F(RedArmyFixture, WalksSkipUnitsWhoseObjectsAreGone) {
    auto b = Squad("A", {{1, 1}, {1}, {-1}, {1}});
    RedArmy& army = Army({b.get()});
    b->Towers[0]->Kill();
    b->Transports[0]->Kill();
    engine::Destroy(b->Towers[0]->GetSceneObject());
    engine::Destroy(b->Transports[0]->GetSceneObject());
    Frames(1);
    army.Tick(0.02f);
    army.FixedTick();
    b->Squad->SquadClearTargets();
    EXPECT_EQ(b->Squad->GetAllTargets().size(), 3u);
    army.Hide(); // removes handlers from the units still there only
    army.Show();
    Kill(b->Soldiers[0]);
    Kill(b->Soldiers[1]);
    b->Tanks[0]->Kill();
    EXPECT_EQ(b->DestroyedRaised, 1);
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
    auto b = Squad("A", c.Makeup);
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
        TokenCase{"tank_drivers_and_holderless_add_nothing", {{1, -1}, {}, {1}, {}}, 1, true, 0, 1, SquadAd},
        TokenCase{"cannot_show_ends_the_count_too", {{1}}, 1, false, 0, 1, {}},
        TokenCase{"boss_squad_never_counts", {{1}, {}, {}, {}, true}, 1, true, 0, 30, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RedArmyFixture, HiddenWhileCountingStopsCountingForGood) {
    auto b = Squad("A", {{1, 1}});
    Kill(b->Soldiers[0]);
    b->Squad->GetSceneObject().SetActive(false);
    b->Squad->GetSceneObject().SetActive(true);
    for (int i = 0; i < 5; ++i)
        Tokens.Added().Raise(nullptr);
    EXPECT_TRUE(Ads.Ad.Shown.empty());
}

TEST_F(RedArmyFixture, TicksReachUnitsInTheirOrderAndLiveSoldiersOnlyStep) {
    auto b = Squad("A", {{1, 1}, {1}, {-1}, {1}});
    RedArmy& army = Army({b.get()});
    // A far target makes a soldier's physics step show: it walks.
    combat_test::TestTarget& far = Object("Far", {0, 0, 100}).AddComponent<combat_test::TestTarget>();
    for (AISoldier* s : b->Soldiers)
        s->AttackZone()->SetCurrentTarget(&far);
    Kill(b->Soldiers[1]);
    army.Tick(123.f);
    army.FixedTick();
    auto stepped = [](AISoldier* s) { return s->Movement().IsMoving(); };
    EXPECT_FALSE(stepped(b->Soldiers[1])) << "a dead soldier takes no physics step";
    EXPECT_TRUE(stepped(b->Soldiers[0]));
    for (ArmyUnitShell* u : std::vector<ArmyUnitShell*>{b->Transports[0], b->Tanks[0], b->Towers[0]}) {
        EXPECT_EQ(u->TickCount, 1);
        EXPECT_EQ(u->FixedTickCount, 1);
    }

    // The frame tick reaches the live soldier's attack: with a target in reach, the army's tick
    // runs out his aim delay and his next step fires.
    ProjectilePool({{ProjectileType::Automate, &ProjectileTemplate("Bullet"), 4}});
    ParticlePool({{ParticleType::BulletExplosion, &ParticleTemplate("Flash"), 2}});
    AISoldier& soldier = *b->Soldiers[0];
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
    auto b = Squad("A", {{1, 1}, {1}, {-1}, {1}});
    std::vector<ITarget*> expected{b->Soldiers[0], b->Soldiers[1], b->Transports[0], b->Towers[0],
                                   b->Tanks[0]};
    EXPECT_EQ(b->Squad->GetAllTargets(), expected) << "soldiers, transports, towers, tanks";
    combat_test::TestTarget& target = Object("Target").AddComponent<combat_test::TestTarget>();
    std::vector<std::pair<AttackZone*, const char*>> zones{
        {b->Soldiers[0]->AttackZone(), "soldier 0"}, {b->Soldiers[1]->AttackZone(), "soldier 1"},
        {b->Transports[0]->AttackZone(), "transport"}, {b->Tanks[0]->AttackZone(), "tank"},
        {b->Towers[0]->AttackZone(), "tower"}};
    for (auto [zone, name] : zones)
        zone->SetCurrentTarget(&target);
    Kill(b->Soldiers[1]);
    b->Squad->SquadClearTargets();
    for (auto [zone, name] : zones)
        EXPECT_EQ(zone->CurrentTarget() != nullptr, zone == b->Soldiers[1]->AttackZone()) << name;
}

TEST_F(RedArmyFixture, AliveUnitPositionPrefersTransportsThenTanksSoldiersTowers) {
    auto b = Squad("A", {{1}, {1}, {-1}, {1}});
    b->Soldiers[0]->GetTransform().SetPosition({1, 0, 0});
    b->Transports[0]->GetTransform().SetPosition({100, 0, 0});
    b->Tanks[0]->GetTransform().SetPosition({200, 0, 0});
    b->Towers[0]->GetTransform().SetPosition({300, 0, 0});
    b->Squad->GetTransform().SetPosition({0, 0, 9});
    std::vector<std::pair<std::function<void()>, float>> steps{
        {[] {}, 100},
        {[&] { b->Transports[0]->Alive = false; }, 200},
        {[&] { b->Tanks[0]->Alive = false; }, 1},
        {[&] { Kill(b->Soldiers[0]); }, 300},
        {[&] { b->Towers[0]->Alive = false; }, 0}};
    for (auto& [kill, x] : steps) {
        kill();
        EXPECT_FLOAT_EQ(b->Squad->GetAliveUnitPosition().x, x);
    }
    EXPECT_FLOAT_EQ(b->Squad->GetAliveUnitPosition().z, 9) << "nobody alive: the squad itself";
}

// The soldier template as the segments place it: a squad of three dies by damage alone.
TEST_F(RedArmyFixture, SquadOfTemplateSoldiersIsDestroyedOnceByDamage) {
    static engine::TypeRegistry& registry = *[] {
        static engine::TypeRegistry r;
        engine::RegisterEngineTypes(r);
        game::RegisterGameTypes(r);
        return &r;
    }();
    // Kept for the run: the copies share its assets.
    static engine::ContentStore content(registry, testing_support::SourceContentDir());
    const engine::SceneObject& source = content.Template("units/RedSoldier");
    std::vector<AISoldier*> soldiers;
    for (float x : {-3.f, 0.f, 3.f})
        soldiers.push_back(engine::Instantiate(source, {x, 0, 0}, engine::math::Identity()).GetComponent<AISoldier>());
    engine::SceneObject& o = Object("Squad");
    o.SetActive(false);
    auto& squad = o.AddComponent<RedArmySquad>();
    squad.SetUnits(soldiers, {}, {}, {});
    squad.Construct(&Ads, nullptr, &Tokens);
    squad.MarkInjected();
    int destroyed = 0;
    squad.Destroyed.Subscribe([&](RedArmySquad*) { ++destroyed; });
    o.SetActive(true);
    EXPECT_EQ(squad.SquadTokensCount(), 3);
    combat_test::TweenClock tweens{loop};
    combat_test::TokenPool();
    size_t dropped = 0;

    for (AISoldier* s : soldiers) {
        engine::SceneObject& unit = s->GetSceneObject();
        EXPECT_EQ(unit.Tag(), "RedTeam") << "shells hurt the collider's object by tag";
        EXPECT_NE(unit.GetComponent<engine::CapsuleCollider>(), nullptr);
        const float hp = s->Health().CurrentHealthPoints();
        ASSERT_GT(hp, 0);
        s->Damage(hp / 2);
        Frames(1);
        EXPECT_TRUE(s->IsAlive());
        EXPECT_EQ(destroyed, 0);
        s->Damage(hp / 2);
        EXPECT_FALSE(unit.ActiveSelf());
        EXPECT_EQ(combat_test::LyingTokens(scene).size(), ++dropped) << "one token taken from the pool";
        engine::Transform* model = unit.GetTransform().Find("Model");
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->GetSceneObject().GetComponent<engine::Animator>()->GetBool("Dead"))
            << "the death plays on the model's animator";
        Frames(1);
    }
    Seconds(3.1); // the tokens' jumps
    for (AISoldier* s : soldiers) {
        const engine::Vector3 fell = s->GetTransform().Position();
        int there = 0;
        for (Token* token : combat_test::LyingTokens(scene))
            there += glm::distance(token->GetTransform().Position(), fell) < 1e-3f;
        EXPECT_EQ(there, 1) << "a token lies where each soldier fell";
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(squad.IsAlive());
}

} // namespace
