// Mines from the game's own template: the countdown set off by the tank and its late explosion,
// one countdown per mine, the defuse countdown that restarts at every entry, a defuse that beats
// the explosion and an explosion that beats the defuse, a mine that is over ignoring its zone,
// the commander's death in the zone, the effects that remove themselves, the outline's blink and
// the lamp's fade.
#include <string>

#include "AdsDoubles.h"
#include "CombatFixture.h"
#include "EnemyBuilder.h"
#include "PoolFixture.h"
#include "TokenFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/units/Health.h"
#include "game/units/IDefuser.h"
#include "game/units/IMineridden.h"
#include "game/units/Mine.h"
#include "game/units/MineDetectZone.h"

using namespace game;

namespace {

// The tank as a mine sees it: its health.
class TestMineridden : public engine::Component, public IMineridden {
public:
    game::Health* Hp = nullptr;
    IHealth& Health() const override { return *Hp; }
};

// The commander as a mine sees him: a body whose presence defuses.
class TestDefuser : public engine::Component, public IDefuser {};

class MineTest : public combat_test::PoolFixture {
protected:
    MineTest() {
        combat_test::UseGameUnits(content);
        combat_test::TokenPool();
        engine::platform::Haptics::Reset();
        engine::InstantiateOptions options;
        options.BeforeWake = [this](engine::SceneObject& root) {
            Mine& mine = *root.GetComponent<game::Mine>();
            mine.Construct(&Ads, nullptr);
            mine.MarkInjected();
        };
        engine::SceneObject& o =
            engine::Instantiate(content.Store().Template("units/Mine"), nullptr, options);
        MineObject = &o;
        Zone = o.GetTransform().Find("DetectZone")->GetSceneObject().GetComponent<MineDetectZone>();
        Outline = o.GetTransform().Find("Outline")->GetSceneObject().GetComponent<engine::SpriteRenderer>();
        Lamp = o.GetTransform().Find("Skin/Lamp")->GetSceneObject().GetComponent<engine::SpriteRenderer>();
        Timer = &o.GetTransform().Find("Caretaker/Canvas/DefuseTimer")->GetSceneObject();
        Explosion = &o.GetTransform().Find("Explosion")->GetSceneObject();
        Defused = &o.GetTransform().Find("Defused")->GetSceneObject();
        engine::SceneObject& tank = Unit("Tank", "BlueTeam", {0, 0, 50}, 1000);
        Tank = &tank.AddComponent<TestMineridden>();
        Tank->Hp = tank.GetComponent<game::Health>();
    }
    float TankHp() const { return Tank->Hp->CurrentHealthPoints(); }
    float TimerAlpha() const { return Timer->GetComponent<engine::CanvasGroup>()->Alpha; }
    int Lying() const { return int(combat_test::LyingTokens(scene).size()); }
    void SetOff() { Zone->Detected.Raise(Tank); }
    void Enter() { Zone->DefuserEnter().Raise(&Defuser); }
    void Leave() { Zone->DefuserExit().Raise(&Defuser); }

    combat_test::TweenClock tweens{loop};
    combat_test::FakeAds Ads;
    TestDefuser Defuser;
    engine::Ref<engine::SceneObject> MineObject, Timer, Explosion, Defused;
    MineDetectZone* Zone = nullptr;
    engine::SpriteRenderer* Outline = nullptr;
    engine::SpriteRenderer* Lamp = nullptr;
    TestMineridden* Tank = nullptr;
};

TEST_F(MineTest, SetOffItHurtsTheTankLateWhereverItIsAndExplodes) {
    SetOff();
    Tank->GetTransform().SetPosition({0, 0, 500}); // it drove on at once
    Seconds(1.95);
    EXPECT_FLOAT_EQ(TankHp(), 1000);
    SetOff(); // a second detection while counting down starts nothing
    Seconds(0.1);
    EXPECT_FLOAT_EQ(TankHp(), 940) << "the mine's damage, once";
    ASSERT_TRUE(Explosion);
    EXPECT_EQ(Explosion->GetTransform().Parent(), nullptr) << "detached from the mine";
    EXPECT_TRUE(Explosion->GetComponent<engine::ParticleSystem>()->IsPlaying());
    Frames(1);
    EXPECT_FALSE(MineObject) << "the mine is gone";
    EXPECT_EQ(Lying(), 0) << "an exploded mine drops nothing";
    Seconds(3);
    EXPECT_FLOAT_EQ(TankHp(), 940);
    EXPECT_FALSE(Explosion) << "the effect removed itself once played";
    EXPECT_TRUE(Ads.Ad.Shown.empty());
}

TEST_F(MineTest, DefuseCountdownStartsFromZeroAtEveryEntry) {
    Enter();
    Seconds(1.5);
    Leave();
    Enter();
    Seconds(1.5);
    EXPECT_EQ(Lying(), 0) << "3 s in the zone, but never 2 s at once";
    Seconds(0.6);
    EXPECT_EQ(Lying(), 3);
}

TEST_F(MineTest, DefusedWhileCountingDownItCancelsTheExplosionThrowsItsTokensAndShrinksAway) {
    Enter();
    Seconds(0.5);
    SetOff();
    EXPECT_GT(TimerAlpha(), 0) << "the radial fill shows";
    Seconds(1.55);
    EXPECT_EQ(Lying(), 3) << "defused at 2 s";
    EXPECT_EQ(engine::platform::Haptics::SuccessCount(), 1u);
    EXPECT_EQ(Lamp->GetColor().G, 1);
    EXPECT_EQ(Lamp->GetColor().R, 0) << "the lamp turned green";
    EXPECT_FALSE(Zone->IsEnabled());
    EXPECT_EQ(Outline->GetColor().G, 1) << "the outline too";
    EXPECT_EQ(Defused->GetTransform().Parent(), nullptr);
    SetOff(); // the tank in the zone while it shrinks: the mine is over
    Seconds(0.5);
    EXPECT_TRUE(MineObject) << "still shrinking";
    EXPECT_LT(Outline->GetTransform().LocalScale().x, 3);
    EXPECT_TRUE(Ads.Ad.Shown.empty()) << "the interstitial waits for the shrink";
    Seconds(0.55);
    Frames(1);
    EXPECT_FALSE(MineObject);
    EXPECT_EQ(Ads.Ad.Shown, std::vector<std::string>{"interstitial.mine.defused|mine_defused"});
    Seconds(3);
    EXPECT_FLOAT_EQ(TankHp(), 1000) << "no damage, however long";
    EXPECT_EQ(Lying(), 3);
    EXPECT_FALSE(Defused) << "the defused effect removed itself";
}

TEST_F(MineTest, ExplodingFirstFadesTheRadialFillAndDropsNothing) {
    Ads.Ad.CanShow = true;
    SetOff();
    Seconds(1);
    Enter();
    Seconds(1.05);
    EXPECT_FLOAT_EQ(TankHp(), 940);
    Frames(1);
    EXPECT_FALSE(MineObject);
    Seconds(3);
    EXPECT_EQ(Lying(), 0);
    EXPECT_EQ(engine::platform::Haptics::SuccessCount(), 0u);
    EXPECT_TRUE(Ads.Ad.Shown.empty());
}

TEST_F(MineTest, NoInterstitialWhenTheUnitCannotShowOne) {
    Ads.Ad.CanShow = false;
    Enter();
    Seconds(3.2);
    EXPECT_FALSE(MineObject);
    EXPECT_TRUE(Ads.Ad.Shown.empty());
}

// His death switches his collider off in the zone: he counts as gone at the next physics step, the
// defuse stops and its progress is lost; his revive switches it on and starts it from zero.
TEST_F(MineTest, ACommanderWhoseColliderGoesOffInTheZoneDoesNotFinishTheDefuse) {
    engine::SceneObject& commander = Object("Commander", {0, 0, 0});
    commander.AddComponent<TestDefuser>();
    commander.AddComponent<engine::RigidBody>().SetIsKinematic(true);
    auto& body = commander.AddComponent<engine::CapsuleCollider>();
    body.Radius = 0.4f;
    body.Height = 2;
    Seconds(1.5);
    body.SetEnabled(false);
    Seconds(1);
    EXPECT_EQ(Lying(), 0) << "a dead commander does not defuse";
    body.SetEnabled(true);
    Seconds(1.5);
    EXPECT_EQ(Lying(), 0) << "revived, he starts from zero";
    Seconds(0.6);
    EXPECT_EQ(Lying(), 3);
}

TEST_F(MineTest, OutlineBlinksRedAndWhiteFromTheDetection) {
    SetOff();
    const engine::Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
    EXPECT_EQ(Outline->GetColor(), red);
    Seconds(0.18);
    EXPECT_EQ(Outline->GetColor(), red);
    Seconds(0.04);
    EXPECT_EQ(Outline->GetColor(), white) << "after 0.2 s";
    Seconds(0.16);
    EXPECT_EQ(Outline->GetColor(), white);
    Seconds(0.06);
    EXPECT_EQ(Outline->GetColor(), red) << "after 0.4 s and one frame";
}

TEST_F(MineTest, LampFadesToAFifthIn0_8SecondsAndBackEndlessly) {
    Frames(1); // its start step begins the fade
    const float start = Lamp->GetColor().A;
    EXPECT_GT(start, 0.9f);
    Seconds(0.4);
    EXPECT_LT(Lamp->GetColor().A, start);
    EXPECT_GT(Lamp->GetColor().A, 0.3f) << "half-way";
    Seconds(0.4);
    EXPECT_NEAR(Lamp->GetColor().A, 0.2f, 0.04f) << "0.8 units of alpha at 1 per second";
    Seconds(0.8);
    EXPECT_NEAR(Lamp->GetColor().A, 1, 0.04f) << "and back";
    Seconds(0.8 * 9);
    EXPECT_NEAR(Lamp->GetColor().A, 0.2f, 0.04f) << "and on";
}

} // namespace
