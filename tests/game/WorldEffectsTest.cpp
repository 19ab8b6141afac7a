// The world's small presentation effects on a real scene, built from JSON templates through the
// content store: the hit blink, smoke and turbine polls, the explosion, heal sparkles, material
// swaps, scale shakes, the spinner and the ragdoll's bodies.
#include <string>

#include "CombatFixture.h"
#include "engine/content/ContentError.h"
#include "engine/core/Errors.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/units/Health.h"
#include "game/units/Movement.h"
#include "game/world/DamageBlinkEffect.h"
#include "game/world/ExhaustPipe.h"
#include "game/world/Explosion.h"
#include "game/world/MaterialChanger.h"
#include "game/world/RagdollBody.h"
#include "game/world/Rotator.h"
#include "game/world/Shaker.h"
#include "game/world/TreatmentEffect.h"
#include "game/world/Turbine.h"
#include "tests/support/TestContent.h"

using engine::Vector3;

namespace {

// The tests share one content store. They compare materials by address, which works because asking
// the store for the same name gives the same Material object.
testing_support::TestContent& Content() {
    return testing_support::TestContent::Shared();
}

// Gives null for a slot the renderer does not have, so a comparison with a real material fails in
// the test instead of reading past the end of the list.
engine::Material* MaterialOf(const engine::MeshRenderer& renderer, size_t slot = 0) {
    return renderer.Materials().size() > slot ? renderer.Materials()[slot].Get() : nullptr;
}

engine::Material& GameMaterial(const std::string& name) {
    return Content().Asset<engine::Material>("materials/" + name);
}

// The combat scene with the tweens advancing in its frames.
class WorldEffects : public combat_test::CombatFixture {
protected:
    // The tween manager is one instance for the whole process. Clearing it first keeps tweens left
    // by an earlier test out of the ActiveCount checks, and adding it to the loop is what makes
    // tweens advance in Frames and Seconds.
    WorldEffects() {
        engine::TweenManager::Instance().KillAll();
        loop.AddSystem(&engine::TweenManager::Instance());
    }
    // Runs before the base fixture is torn down, so no tween is left in the shared manager
    // pointing at an object of this test's scene.
    ~WorldEffects() override { engine::TweenManager::Instance().KillAll(); }
};

// --- Hit blink ----------------------------------------------------------------------------------

// A unit of two renderers, the second with two slots, blinking white for the default 0.15 s.
const char* BlinkingUnit = R"({"name": "Unit", "components": [
    {"type": "Health", "_currentHealthPoints": 100, "_maxHealthPoints": 100},
    {"type": "DamageBlinkEffect", "_health": {"ref": ".", "component": "Health"},
     "_blink": {"asset": "materials/Blink"},
     "_renderers": [{"ref": "Hull", "component": "MeshRenderer"}, {"ref": "Tower", "component": "MeshRenderer"}]}],
  "children": [
    {"name": "Hull", "components": [{"type": "MeshRenderer", "Primitive": "Box", "Materials": [{"asset": "materials/TeamBlue"}]}]},
    {"name": "Tower", "components": [{"type": "MeshRenderer", "Primitive": "Box",
        "Materials": [{"asset": "materials/Gunmetal"}, {"asset": "materials/Visor"}]}]}]})";

// Blinking and OwnLook each ask for all three material slots, the tower's second included, so a
// partly switched unit satisfies neither. They are not opposites: after a skin change both are
// false.
class Blink : public WorldEffects {
protected:
    Blink() {
        engine::SceneObject& unit = Content().InstantiateJson(BlinkingUnit);
        health = unit.GetComponent<game::Health>();
        effect = unit.GetComponent<game::DamageBlinkEffect>();
        hull = unit.GetTransform().Find("Hull")->GetSceneObject().GetComponent<engine::MeshRenderer>();
        tower = unit.GetTransform().Find("Tower")->GetSceneObject().GetComponent<engine::MeshRenderer>();
    }
    bool Blinking() const {
        engine::Material* blink = &GameMaterial("Blink");
        return MaterialOf(*hull) == blink && MaterialOf(*tower) == blink && MaterialOf(*tower, 1) == blink;
    }
    bool OwnLook() const {
        return MaterialOf(*hull) == &GameMaterial("TeamBlue") &&
               MaterialOf(*tower) == &GameMaterial("Gunmetal") &&
               MaterialOf(*tower, 1) == &GameMaterial("Visor");
    }
    game::Health* health;
    game::DamageBlinkEffect* effect;
    engine::MeshRenderer* hull;
    engine::MeshRenderer* tower;
};

// The blink lasts 0.15 s from the latest hit. At 0.22 s the first hit's time is over but the
// second's has run only 0.12 s, and 0.04 s later it stands at 0.16 s and ends. An effect that took
// the look at the second hit for the unit's own would bring the blink material back here.
TEST_F(Blink, TwoHitsApartKeepTheBlinkUntilItsTimeAfterTheSecondThenEachSlotGetsItsOwnBack) {
    Frames(1);
    health->Damage(1);
    EXPECT_TRUE(Blinking());
    Seconds(0.1);
    health->Damage(1);
    Seconds(0.12);
    EXPECT_TRUE(Blinking()) << "0.22 s after the first hit, 0.12 s after the second";
    Seconds(0.04);
    EXPECT_TRUE(OwnLook());
}

// ChangeMaterial replaces what the effect will put back, not what is shown. When the blink ends,
// each slot gets the new material, including the two tower slots that differed before.
TEST_F(Blink, ASkinChangeDuringABlinkEndsItOnTheNewLookWithoutTouchingTheRenderers) {
    Frames(1);
    health->Damage(1);
    effect->ChangeMaterial(&GameMaterial("Silver"));
    EXPECT_TRUE(Blinking()) << "the renderers are not touched";
    Seconds(0.2);
    EXPECT_EQ(MaterialOf(*hull), &GameMaterial("Silver"));
    EXPECT_EQ(MaterialOf(*tower), &GameMaterial("Silver"));
    EXPECT_EQ(MaterialOf(*tower, 1), &GameMaterial("Silver"));
}

TEST_F(Blink, ADisabledEffectNeitherBlinksNorEndsABlink) {
    Frames(1);
    health->Damage(1);
    effect->SetEnabled(false);
    // Twice the length of a blink, so a timer that kept running would have ended it by now. After
    // the effect is enabled again, 0.2 s covers a whole blink, however much of it was left.
    Seconds(0.3);
    EXPECT_TRUE(Blinking()) << "its timer stands while it is disabled";
    health->Damage(1);
    effect->SetEnabled(true);
    Seconds(0.2);
    EXPECT_TRUE(OwnLook());
}

// --- Movement polls -----------------------------------------------------------------------------

// Which part follows the movement, how often it asks, and what it shows while moving.
struct PollCase {
    const char* Name;
    const char* Part; // the component JSON on the pipe's object
    float Period;     // seconds between polls
    bool FanFollows;  // the turbine's fan spins with its wind
};

// Both cases build the same unit: a movement on the root, the polling part on "Pipe", and smoke
// and a fan below it. The exhaust pipe has no reference to the fan, so there the fan spins all the
// time, and the tests expect it enabled wherever FanFollows is false.
class Polls : public WorldEffects, public ::testing::WithParamInterface<PollCase> {
protected:
    Polls() {
        const std::string json =
            std::string(R"({"name": "Unit", "components": [{"type": "TransformMovement"}],
          "children": [{"name": "Pipe", "components": [)") +
            GetParam().Part + R"(], "children": [
            {"name": "Smoke", "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}]},
            {"name": "Fan", "components": [{"type": "Rotator", "_axis": [0, 0, 1], "_speed": 90}]}]}]})";
        unit = &Content().InstantiateJson(json);
        // The content places a TransformMovement; asking for the base type finds it, and the tests
        // need no more than the moving flag.
        movement = unit->GetComponent<game::Movement>();
        smoke =
            unit->GetTransform().Find("Pipe/Smoke")->GetSceneObject().GetComponent<engine::ParticleSystem>();
        fan = unit->GetTransform().Find("Pipe/Fan")->GetSceneObject().GetComponent<game::Rotator>();
    }
    engine::SceneObject* unit;
    game::Movement* movement;
    engine::ParticleSystem* smoke;
    game::Rotator* fan;
};

// With a period P, polls fall at about 0, P and 2P. Movement starts just after the first, and the
// waits add up to P - 0.06, still off, then P + 0.02, on. Movement stops there, and the next waits
// reach 2P - 0.02, still on, and 2P + 0.04, off. The waits thus bracket each poll closely, and a
// change to one of them shifts the later checks too.
TEST_P(Polls, ThePartFollowsTheMovementAtItsNextPollAtTheLatest) {
    const float period = GetParam().Period;
    EXPECT_FALSE(smoke->IsPlaying()) << "standing at the first poll";
    EXPECT_EQ(fan->IsEnabled(), !GetParam().FanFollows);
    movement->SetIsMoving(true);
    Seconds(period - 0.06);
    EXPECT_FALSE(smoke->IsPlaying()) << "not before the next poll";
    Seconds(0.08);
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_TRUE(fan->IsEnabled());
    movement->SetIsMoving(false);
    Seconds(period - 0.04);
    EXPECT_TRUE(smoke->IsPlaying()) << "runs on until the next poll";
    Seconds(0.06);
    EXPECT_FALSE(smoke->IsPlaying());
    EXPECT_EQ(fan->IsEnabled(), !GetParam().FanFollows);
}

TEST_P(Polls, AUnitShownAgainPollsAgain) {
    Frames(1);
    unit->SetActive(false);
    unit->SetActive(true);
    // Moving begins after the object is shown again, so a poll made at the moment of activation
    // still finds the unit standing. The smoke can only start from a later poll, which proves the
    // routine is running again.
    movement->SetIsMoving(true);
    Seconds(GetParam().Period + 0.04);
    EXPECT_TRUE(smoke->IsPlaying()) << "its routine ended with its object and began again";
}

// The periods are read from the components' own constants, so the waits follow when an interval is
// changed. The last argument makes the case name part of the test name, so names must be unique
// and made of characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    WorldEffects, Polls,
    ::testing::Values(
        PollCase{
            "ExhaustPipe",
            R"({"type": "ExhaustPipe", "_smokes": [{"ref": "Pipe/Smoke", "component": "ParticleSystem"}]})",
            game::ExhaustPipe::PollSeconds, false},
        PollCase{"Turbine",
                 R"({"type": "Turbine", "_wind": {"ref": "Pipe/Smoke", "component": "ParticleSystem"},
                  "_fanRotator": {"ref": "Pipe/Fan", "component": "Rotator"}})",
                 game::Turbine::PollSeconds, true}),
    [](const ::testing::TestParamInfo<PollCase>& info) { return std::string(info.param.Name); });

TEST_F(WorldEffects, APollPlacedWithoutAMovementAboveFailsWhenItWakesNamingItsObject) {
    // The turbine gets valid references for both its fields, because an unset field would already
    // fail as a content error, as a later test shows. With the fields in order the missing
    // movement is found when the part wakes, and that is a different exception type; any other
    // type would escape the catch and fail the test.
    for (const char* part : {R"({"type": "ExhaustPipe"})",
                             R"({"type": "Turbine", "_wind": {"ref": "Pipe", "component": "ParticleSystem"},
                                 "_fanRotator": {"ref": "Pipe", "component": "Rotator"}})"}) {
        const std::string json = std::string(R"({"name": "Unit", "children": [{"name": "Pipe", "components": [
            {"type": "ParticleSystem"}, {"type": "Rotator"}, )") +
                                 part + "]}]}";
        try {
            Content().InstantiateJson(json);
            ADD_FAILURE() << part << " woke without a movement";
        } catch (const engine::InvalidOperationError& e) {
            EXPECT_NE(std::string(e.what()).find("'Unit/Pipe'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Movement"), std::string::npos) << e.what();
        }
    }
}

// --- Explosion ----------------------------------------------------------------------------------

TEST_F(WorldEffects, AnExplosionDetachesShowsItsPartsAndGoesFourSecondsLaterWithoutItsHolder) {
    // The holder stands at (5, 0, 7) and the blast one unit above it, which gives the expected
    // world place (5, 1, 7). Destroying the holder would take its children along, so the blast
    // survives only because Explode has detached it. The checks at 3.9 s and 4.1 s enclose its
    // four seconds.
    engine::SceneObject& holder = Object("Vehicle", {5, 0, 7});
    engine::SceneObject& blast = Content().Instantiate("effects/TankExplosion", &holder.GetTransform());
    blast.GetTransform().SetLocalPosition({0, 1, 0});
    engine::SceneObject& parts = blast.GetTransform().Find("Parts")->GetSceneObject();
    ASSERT_FALSE(parts.ActiveSelf()) << "hidden until it explodes";
    // The plain reference dangles once the blast is destroyed. This handle reads as empty from
    // then on, so the end of the test can ask it.
    engine::Ref<engine::SceneObject> blastRef = &blast;
    blast.GetComponent<game::Explosion>()->Explode();
    EXPECT_EQ(blast.GetTransform().Parent(), nullptr);
    EXPECT_EQ(blast.GetTransform().Position(), Vector3(5, 1, 7)) << "keeps its place in the world";
    EXPECT_TRUE(parts.ActiveInHierarchy());
    engine::Destroy(holder);
    Seconds(3.9);
    ASSERT_TRUE(blastRef.Get()) << "still burning";
    Seconds(0.2);
    EXPECT_FALSE(blastRef.Get());
}

TEST_F(WorldEffects, ContentWithoutAPartSomeEffectNeedsFailsNamingTheField) {
    struct Case {
        const char* Components;
        const char* Field;
    };
    // Where a component needs more than the field under test, the row supplies it so that the
    // expected field is the one reported. The treatment effect gets its health, the blink its
    // material, and the turbine a movement, without which it could fail on waking instead.
    const Case cases[] = {
        {R"({"type": "Explosion"})", "_parts"},
        {R"({"type": "DamageBlinkEffect", "_blink": {"asset": "materials/Blink"}})", "_health"},
        {R"({"type": "Health"}, {"type": "TreatmentEffect", "_health": {"ref": ".", "component": "Health"}})",
         "_treatmentEffect"},
        {R"({"type": "TransformMovement"}, {"type": "Turbine"})", "_wind"},
        {R"({"type": "TankSheild"})", "_collider"},
        {R"({"type": "RagdollBody"})", "_ragdollRoot"},
    };
    for (const Case& c : cases) {
        try {
            Content().InstantiateJson(std::string(R"({"name": "Part", "components": [)") + c.Components +
                                      "]}");
            ADD_FAILURE() << c.Components << " loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Field), std::string::npos) << e.what();
        }
    }
}

// --- Heal sparkles, material swaps --------------------------------------------------------------

TEST_F(WorldEffects, TheSparklesPlayAtEveryResetOfTheHealthWhileEnabled) {
    engine::SceneObject& unit = Content().InstantiateJson(R"({"name": "Unit", "components": [
        {"type": "Health", "_currentHealthPoints": 100, "_maxHealthPoints": 100},
        {"type": "TreatmentEffect", "_health": {"ref": ".", "component": "Health"},
         "_treatmentEffect": {"ref": "Sparkles", "component": "ParticleSystem"}}],
      "children": [{"name": "Sparkles", "components": [{"type": "ParticleSystem",
          "Settings": {"PlayOnAwake": false, "Loop": false, "Duration": 0.5, "StartLifetime": {"Min": 0.2, "Max": 0.2}}}]}]})");
    auto* health = unit.GetComponent<game::Health>();
    auto* sparkles =
        unit.GetTransform().Find("Sparkles")->GetSceneObject().GetComponent<engine::ParticleSystem>();
    health->Damage(50);
    EXPECT_FALSE(sparkles->IsPlaying());
    health->ResetHealthPoints();
    EXPECT_TRUE(sparkles->IsPlaying());
    Seconds(1.5);
    unit.GetComponent<game::TreatmentEffect>()->SetEnabled(false);
    health->ResetHealthPoints();
    EXPECT_FALSE(sparkles->IsPlaying());
}

// ResetMaterial puts the default material on each slot; it does not bring back the authored ones.
// The body began with Gunmetal and Visor and ends with TeamBlue on both. The number of slots stays
// at 2, as the changer fills the slots a renderer has and adds none.
TEST_F(WorldEffects, AMaterialChangerPutsOneMaterialOnEverySlotAndItsDefaultBack) {
    engine::SceneObject& drone = Content().InstantiateJson(R"({"name": "Drone", "components": [
        {"type": "MaterialChanger", "_defaultMaterial": {"asset": "materials/TeamBlue"},
         "_meshRenderers": [{"ref": "Body", "component": "MeshRenderer"}, {"ref": "Rotor", "component": "MeshRenderer"}]}],
      "children": [
        {"name": "Body", "components": [{"type": "MeshRenderer", "Primitive": "Box",
            "Materials": [{"asset": "materials/Gunmetal"}, {"asset": "materials/Visor"}]}]},
        {"name": "Rotor", "active": false, "components": [{"type": "MeshRenderer", "Primitive": "Box",
            "Materials": [{"asset": "materials/Gunmetal"}]}]}]})");
    auto* changer = drone.GetComponent<game::MaterialChanger>();
    auto* body = drone.GetTransform().Find("Body")->GetSceneObject().GetComponent<engine::MeshRenderer>();
    auto* rotor = drone.GetTransform().Find("Rotor")->GetSceneObject().GetComponent<engine::MeshRenderer>();
    changer->ChangeMaterial(&GameMaterial("Silver"));
    EXPECT_EQ(body->Materials().size(), 2u);
    EXPECT_EQ(MaterialOf(*body, 1), &GameMaterial("Silver"));
    EXPECT_EQ(MaterialOf(*rotor), &GameMaterial("Silver")) << "an inactive renderer too";
    changer->ResetMaterial();
    EXPECT_EQ(MaterialOf(*body), &GameMaterial("TeamBlue"));
    EXPECT_EQ(MaterialOf(*body, 1), &GameMaterial("TeamBlue"));
    EXPECT_EQ(MaterialOf(*rotor), &GameMaterial("TeamBlue"));
}

// --- Shaker -------------------------------------------------------------------------------------

class Shakes : public WorldEffects {
protected:
    Shakes() {
        card = &Content().InstantiateJson(
            R"({"name": "Card", "components": [{"type": "Shaker", "_strength": 0.3, "_vibrato": 10}]})");
        shaker = card->GetComponent<game::Shaker>();
    }
    Vector3 Scale() const { return card->GetTransform().LocalScale(); }
    engine::SceneObject* card;
    game::Shaker* shaker;
};

// StopShake sets the scale to one, whatever it was before, so a card authored at another size
// would not get that size back from it.
TEST_F(Shakes, StopShakeWithoutAShakeOnlyResetsTheScale) {
    card->GetTransform().SetLocalScale({2, 3, 4});
    shaker->StopShake();
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    EXPECT_EQ(engine::tween::ActiveCount(), 0);
}

TEST_F(Shakes, StartShakeRunsOneEndlessShakeUntilStopShakeEndsItAtScaleOne) {
    shaker->StartShake();
    shaker->StartShake();
    EXPECT_EQ(engine::tween::ActiveCount(), 1) << "the first shake ended with the second start";
    Seconds(2.3);
    EXPECT_NE(Scale(), Vector3(1, 1, 1)) << "still shaking after two loops";
    shaker->StopShake();
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    // A shake still alive would move the scale again in these frames, so they show that the tween
    // has ended and not just that the scale was reset.
    Frames(2);
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    EXPECT_EQ(engine::tween::ActiveCount(), 0);
}

// The growth to 5 would take 3 s and has run for one frame when ShakeOnce completes it, callback
// included. That would leave the scale at 5, yet the shake ends at one, so ShakeOnce shakes around
// scale one and not around the size it finds. The checks at 0.3 s and 0.6 s lie on either side of
// its 0.5 s.
TEST_F(Shakes, ShakeOnceCompletesEveryRunningTweenWithItsCallbackAndEndsAtScaleOne) {
    bool grown = false;
    engine::tween::Scale(card->GetTransform(), 5.0f, 3).OnComplete([&] { grown = true; });
    Frames(1);
    shaker->ShakeOnce(0.5f);
    EXPECT_TRUE(grown);
    Seconds(0.3);
    EXPECT_NE(Scale(), Vector3(1, 1, 1));
    Seconds(0.3);
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    shaker->ShakeOnce(0.5f);
    shaker->StopShake();
    Seconds(0.2);
    EXPECT_NE(Scale(), Vector3(1, 1, 1)) << "a single shake is not remembered, so StopShake leaves it";
}

// --- Spinner, ragdoll ---------------------------------------------------------------------------

TEST_F(WorldEffects, ARotatorAt90DegreesASecondTurns45DegreesInHalfASecond) {
    engine::SceneObject& fan = Content().InstantiateJson(
        R"({"name": "Fan", "components": [{"type": "Rotator", "_axis": [0, 1, 0], "_speed": 90}]})");
    // 90 degrees a second for 0.5 s is 45 degrees. The angle is measured against the identity
    // rotation, from which the fan starts because its content sets no rotation.
    Seconds(0.5);
    EXPECT_NEAR(engine::math::Angle(fan.GetTransform().LocalRotation(), engine::math::Identity()), 45, 0.01);
}

// The arm is an inactive child of the hips and still gets the damping, so the search under the
// root must include inactive objects. The crate is a sibling of the hips, outside the root though
// inside the soldier, and keeps its own drag.
TEST_F(WorldEffects, ARagdollDampsEveryBodyUnderItsRootAndAPunchReplacesTheirVelocities) {
    engine::SceneObject& soldier = Content().InstantiateJson(R"({"name": "Soldier", "components": [
        {"type": "RagdollBody", "_ragdollRoot": {"ref": "Hips", "component": "RigidBody"}, "_drag": 2, "_angularDrag": 1}],
      "children": [{"name": "Hips", "components": [{"type": "RigidBody", "UseGravity": false}], "children": [
          {"name": "Arm", "active": false, "components": [{"type": "RigidBody", "UseGravity": false}]}]},
        {"name": "Crate", "components": [{"type": "RigidBody", "UseGravity": false}]}]})");
    auto* hips = soldier.GetTransform().Find("Hips")->GetSceneObject().GetComponent<engine::RigidBody>();
    auto* arm = soldier.GetTransform().Find("Hips/Arm")->GetSceneObject().GetComponent<engine::RigidBody>();
    auto* crate = soldier.GetTransform().Find("Crate")->GetSceneObject().GetComponent<engine::RigidBody>();
    for (engine::RigidBody* body : {hips, arm}) {
        EXPECT_FLOAT_EQ(body->Drag(), 2);
        EXPECT_FLOAT_EQ(body->AngularDrag(), 1);
    }
    EXPECT_NE(crate->Drag(), 2) << "outside the root";
    // This speed along z is what the punch has to remove. Were the punch added to the running
    // motion, z would still be 9 afterwards; instead the velocity is about (3, 0, 0), the punch
    // alone.
    hips->SetVelocity({0, 0, 9});
    soldier.GetComponent<game::RagdollBody>()->Punch({3, 0, 0}, hips->GetTransform().Position());
    EXPECT_NEAR(hips->Velocity().x, 3, 1e-4f);
    EXPECT_NEAR(hips->Velocity().z, 0, 1e-4f) << "stopped before the punch";
}

} // namespace
