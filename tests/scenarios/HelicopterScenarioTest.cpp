// The support helicopter on the real scene headless: the commander walks to the first segment's
// helicopter phone and stands in it, the helicopter comes and fights along the phone's route, and
// its fuel ends as the ads profile lets it: refuelled once for a watched ad, or sent home.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/SoundSource.h"
#include "engine/loop/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "game/ui/offers/HelicopterPhone.h"
#include "game/ui/offers/OfferNotification.h"
#include "game/ui/offers/OffersNotificationManager.h"
#include "game/units/BlueArmyHelicopter.h"
#include "game/units/ICommander.h"
#include "game/units/Movement.h"
#include "game/units/Weapon.h"
#include "game/world/Rotator.h"
#include "game/world/Waypath.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using engine::Vector3;
using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

// Drives a whole game through one fixture whose helpers look everything up in the live scene, so
// each call sees the state of the current frame. Start has to come first, as it builds the harness
// and brings play to the running level; CallHelicopter, or a test's own way of standing the
// commander in the zone, comes next, because the rotor, sound and gun helpers dereference the
// helicopter without a check. The tests then advance game time and tell fuel states apart by three
// signs: IsAlive for fuel left or not, the rotors for flying or idle, and the indicator for a
// countdown on screen.
struct HelicopterCall : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    // The stick is static state that outlives the harness: a walk that ran out of time would leave
    // it pushed for the next test.
    void TearDown() override { engine::Input::Reset(); }

    void Start(const std::string& name, const std::string& ads) {
        // Reset here as well as in TearDown, because one test calls Start twice in its body and
        // TearDown runs only after the whole test.
        engine::Input::Reset();
        engine::AppOptions options;
        options.AdsProfile = ads;
        game = std::make_unique<GameHarness>(FreshDataDir(name), options);
        // A failed ASSERT in a helper leaves only the helper, so the calling test goes on; the
        // failure is still recorded.
        ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
        ASSERT_EQ(testing_support::StartPlaying(*game), "");
    }
    // Built from the current segment at each call, so a path taken after the level has moved on
    // may name another segment's phone.
    std::string PhonePath() {
        return testing_support::CurrentSegment(*game).GetSceneObject().Path() + "/HelicopterPhone";
    }
    engine::SceneObject& Phone() { return *game->Scene().Find(PhonePath()); }
    engine::Transform& PhonePart(const std::string& part) {
        return game->Scene().Find(PhonePath() + "/" + part)->GetTransform();
    }
    game::Waypath& Route() { return *PhonePart("Route").GetSceneObject().GetComponent<game::Waypath>(); }
    // Null until the call has succeeded, which the tests use as the sign that the helicopter has
    // come.
    game::BlueArmyHelicopter* Helicopter() {
        return game->Scene().FindObjectOfType<game::BlueArmyHelicopter>();
    }
    // Finds by type alone and would return any offer button, so it is read while the fuel
    // indicator is the one expected on screen.
    game::OfferNotification* FuelIndicator() {
        return game->Scene().FindObjectOfType<game::OfferNotification>();
    }
    Vector3 CommanderAt() { return game->Resolve<game::ICommander>().GetTransform().Position(); }
    // True only with both rotors enabled. A wait for !RotorsSpin() therefore ends as soon as
    // either one stops.
    bool RotorsSpin() {
        for (const char* rotor : {"Body/MainRotor", "Body/TailRotor"})
            if (!Helicopter()
                     ->GetTransform()
                     .Find(rotor)
                     ->GetSceneObject()
                     .GetComponent<game::Rotator>()
                     ->IsEnabled())
                return false;
        return true;
    }
    bool Sounding() {
        return Helicopter()->GetSceneObject().GetComponent<engine::SoundSource>()->IsPlaying();
    }
    game::Weapon& Gun() {
        return *Helicopter()->GetTransform().Find("Body/Gun")->GetSceneObject().GetComponent<game::Weapon>();
    }
    // CanPress answers with an empty string when the button can be pressed, so empty means the
    // pop-up is open and reachable.
    bool RefuelOffered() { return game->CanPress("RewardWatchButton").empty(); }
    engine::Vector3 CameraAt() { return game->Scene().Find("Main Camera")->GetTransform().Position(); }

    // Walks the commander into the phone and keeps him there until the helicopter has come.
    void CallHelicopter() {
        ASSERT_EQ(game->WalkTo(PhonePath(), 20), "");
        // The limit leaves half a second over the 2 s the zone asks for.
        ASSERT_TRUE(game->RunUntil([&] { return Helicopter() != nullptr; }, 2.5))
            << "called after 2 s in the zone";
    }
};

} // namespace

TEST_F(HelicopterCall, TheTutorialPointsAtThePhoneAsHeComesNearAndTheCallBringsTheHelicopterOnItsRoute) {
    Start("helicopter-call", "nofill");
    engine::SceneObject& arrow = *game->Scene().Find("Commander/TutorialArrow/Arrow");
    // The start must lie beyond the 23 units checked below, or the arrow could be showing before
    // the walk begins and its first appearance would say nothing about the distance.
    EXPECT_GT(glm::distance(CommanderAt(), Phone().GetTransform().Position()), 23.0f)
        << "he starts out of its reach";
    // Steered straight at the phone, counting each time the arrow appears and where he is then.
    int shown = 0;
    // Last frame's state, so that only a change from hidden to shown counts; an arrow that stays
    // up for 100 frames still counts once.
    bool wasShown = false;
    float shownAt = 0;
    const Vector3 phone = Phone().GetTransform().Position();
    Vector3 offset{};
    // The predicate runs as the game advances, so it both samples the arrow and steers; its result
    // only says when to stop.
    game->RunUntil(
        [&] {
            const Vector3 to = phone - CommanderAt();
            // Measured on the ground plane, so a height difference between him and the phone
            // cannot keep the distance above the 0.5 stop below.
            const float distance = glm::length(engine::Vector2(to.x, to.z));
            if (arrow.ActiveInHierarchy() && !wasShown) {
                ++shown;
                shownAt = distance;
            }
            wasShown = arrow.ActiveInHierarchy();
            // Where the camera stands over him, settled while he waits in the zone.
            if (!Helicopter()) offset = CameraAt() - CommanderAt();
            // Within half a unit he lets go of the stick and waits for the call. Returning here
            // also keeps a near-zero vector from normalize, which would give NaN for a length of
            // zero.
            if (distance < 0.5f) {
                engine::Input::SetGamepadStick({0, 0});
                return Helicopter() != nullptr;
            }
            const Vector3 d = glm::normalize(Vector3(to.x, 0, to.z));
            engine::Input::SetGamepadStick({d.x, d.z});
            return false;
        },
        10);
    EXPECT_EQ(shown, 1) << "the tutorial fires once on the way";
    // The two bounds allow for the step between frames: first seen at 22.8 passes, while 19 would
    // mean the arrow came late.
    EXPECT_GT(shownAt, 20.0f);
    EXPECT_LT(shownAt, 23.0f);
    // Fatal, because the next statement dereferences the pointer.
    ASSERT_NE(Helicopter(), nullptr) << "called after 2 s in the zone";

    game::BlueArmyHelicopter& helicopter = *Helicopter();
    EXPECT_FALSE(Phone().GetComponent<engine::SphereCollider>()->IsEnabled()) << "the phone calls once";
    // Checked before any more time runs, while the helicopter has hardly left the point it was
    // made at.
    EXPECT_LT(glm::distance(helicopter.GetTransform().Position(), PhonePart("SpawnPoint").Position()), 1.0f)
        << "made at the spawn point";
    EXPECT_TRUE(helicopter.IsAlive());
    EXPECT_TRUE(RotorsSpin());
    EXPECT_TRUE(Sounding()) << "the engine sound, looped";
    ASSERT_NE(FuelIndicator(), nullptr) << "the fuel counts down among the offer buttons";
    // A tenth of a second over the shrink time, since the scale is compared with exactly zero.
    game->RunSeconds(0.6);
    for (const char* part : {"Skin/Booth", "Skin/Pad"})
        EXPECT_EQ(PhonePart(part).LocalScale(), Vector3(0)) << part << " shrank away in 0.5 s";

    // The camera shows the helicopter for 1.5 s, then the commander again.
    EXPECT_LT(glm::distance(CameraAt(), helicopter.GetTransform().Position() + offset), 3.0f)
        << "following the helicopter";
    // Together with the 0.6 s above this is 3.1 s after the call, which leaves the camera about
    // 1.6 s to travel back once its shot ends.
    game->RunSeconds(2.5);
    EXPECT_LT(glm::distance(CameraAt(), CommanderAt() + offset), 1.0f) << "back on the commander after 1.5 s";
}

TEST_F(HelicopterCall, ItFightsAlongTheRouteAndWithNoAdReadyGoesHomeAtItsFirstFuelEnd) {
    Start("helicopter-nofill", "nofill");
    CallHelicopter();
    game::BlueArmyHelicopter& helicopter = *Helicopter();
    // A Ref turns false when its object is destroyed, so it can be tested after the withdrawal,
    // where a plain pointer would dangle.
    engine::Ref<game::OfferNotification> indicator(FuelIndicator());
    engine::Ref<game::BlueArmyHelicopter> ref(&helicopter);
    ASSERT_TRUE(indicator);
    // Noted before the flight, so the later comparison shows progress made on this call's fuel.
    int cursor = Route().GetPathIndex();
    bool fought = false;
    ASSERT_TRUE(game->RunUntil(
        [&] {
            // Gathered over all frames with |=, since the gun may be ready again by the time the
            // fuel ends; one frame in which it cannot fire is enough.
            fought |= !Gun().CanFire();
            return !helicopter.IsAlive();
        },
        16))
        << "15 s of fuel";
    EXPECT_TRUE(fought) << "it stopped to fire on the way";
    EXPECT_GT(Route().GetPathIndex(), cursor) << "and flew on along its route";
    EXPECT_FALSE(RefuelOffered()) << "no ad ready: no pop-up";
    // The indicator is read one frame later, to let its removal take effect.
    game->RunFrames(1);
    EXPECT_FALSE(indicator) << "the indicator is withdrawn";
    // Home along the rest of the route at 25 units a second, then idle for good.
    ASSERT_TRUE(game->RunUntil([&] { return !RotorsSpin(); }, 10));
    // The rotors stopped because the route was used up, not because it halted partway.
    EXPECT_FALSE(Route().HasNextPath());
    EXPECT_FALSE(Sounding());
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(HelicopterCall, AWatchedRefuelGivesFifteenSecondsMoreAndTheNextFuelEndSendsItHome) {
    Start("helicopter-fill", "fill");
    CallHelicopter();
    game::BlueArmyHelicopter& helicopter = *Helicopter();
    engine::Ref<game::OfferNotification> indicator(FuelIndicator());
    // Unlike the run without ads, the end of fuel here leaves the helicopter alive until the
    // pop-up is answered.
    ASSERT_TRUE(game->RunUntil([&] { return RefuelOffered(); }, 16)) << "the fuel end offers the refuel";
    EXPECT_FALSE(RotorsSpin()) << "it hovers, idle, while the pop-up is open";
    EXPECT_FALSE(Sounding());
    EXPECT_TRUE(helicopter.IsAlive());
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    ASSERT_TRUE(game->RunUntil([&] { return RotorsSpin(); }, 10)) << "the ad was watched: it flies again";
    EXPECT_TRUE(Sounding());
    EXPECT_TRUE(indicator) << "the same indicator counts the new period";

    // 15 s more, then home without a second offer.
    game->RunSeconds(14.0);
    // With the wait below this brackets the new period: alive at 14 s and gone by 16.5 s, so
    // neither a leftover of the old fuel nor a doubled period would pass.
    EXPECT_TRUE(helicopter.IsAlive()) << "still on fuel";
    ASSERT_TRUE(game->RunUntil([&] { return !helicopter.IsAlive(); }, 2.5));
    EXPECT_FALSE(RefuelOffered()) << "one refuel per call";
    game->RunFrames(1);
    EXPECT_FALSE(indicator);
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(HelicopterCall, AFuelEndWithTheRouteOverSendsItHomeWithNoOffer) {
    // Ads are available in this run, so a missing pop-up can only come from the finished route and
    // not from an empty ad supply.
    Start("helicopter-route-over", "fill");
    CallHelicopter();
    game::BlueArmyHelicopter& helicopter = *Helicopter();
    // The route runs out before the fuel: it idles at the end, and the fuel end offers nothing.
    Route().SetPathIndex(10);
    ASSERT_TRUE(game->RunUntil([&] { return !RotorsSpin(); }, 3)) << "no point after the cursor: idle";
    // Idling does not stop the fuel: the countdown goes on while it hangs at the end of the route.
    ASSERT_TRUE(game->RunUntil([&] { return !helicopter.IsAlive(); }, 16)) << "sent home at the fuel end";
    // Gives a pop-up, or a flight home, the time to show itself before both are ruled out.
    game->RunFrames(2);
    EXPECT_FALSE(RefuelOffered()) << "no advertisement for a helicopter that would only idle";
    EXPECT_FALSE(RotorsSpin()) << "home is where it hangs: idle again at once";
}

TEST_F(HelicopterCall, AWonLevelWithdrawsTheFuelIndicatorAndTheHelicopterFliesOn) {
    Start("helicopter-won", "nofill");
    CallHelicopter();
    game::BlueArmyHelicopter& helicopter = *Helicopter();
    engine::Ref<game::OfferNotification> indicator(FuelIndicator());
    ASSERT_EQ(testing_support::DefeatArmy(*game), "");
    // Taken before the walk to the flagpole, so the path still names the segment that was won.
    game::GameEnvironment& won = testing_support::CurrentSegment(*game);
    ASSERT_EQ(game->WalkTo(testing_support::BasePart(won, "Flagpole")), "");
    ASSERT_TRUE(game->RunUntil([&] { return !indicator; }, 30)) << "withdrawn with the finished level";
    // This tells the two causes apart: a fuel end would also remove the indicator, but with no ad
    // ready it would leave IsAlive false.
    EXPECT_TRUE(helicopter.IsAlive()) << "its fuel never ends now: it keeps its state";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(HelicopterCall, LeavingTheZoneAfter1_9SecondsMeansAFull2SecondsMoreOnReturn) {
    Start("helicopter-leave", "nofill");
    engine::Transform& commander = game->Resolve<game::ICommander>().GetTransform();
    const Vector3 inside = Phone().GetTransform().Position();
    // Four units away is out of the zone, and setting the position directly spends no time
    // walking, so the seconds in the zone are exact.
    const Vector3 outside = inside + Vector3(0, 0, -4);
    commander.SetPosition(inside);
    game->RunSeconds(1.9);
    commander.SetPosition(outside);
    game->RunSeconds(0.5);
    EXPECT_EQ(Helicopter(), nullptr) << "left before the countdown ended";
    commander.SetPosition(inside);
    game->RunSeconds(1.9);
    // Added up, the two stays make 3.8 s, so a countdown that merely paused would have called the
    // helicopter by now.
    EXPECT_EQ(Helicopter(), nullptr) << "the countdown began again from zero";
    // Brings the second stay to 2.2 s, just past the 2 s needed.
    game->RunSeconds(0.3);
    EXPECT_NE(Helicopter(), nullptr);
}

TEST_F(HelicopterCall, ADeclinedRefuelSendsItHomeAtOnceAndTakesTheIndicatorAway) {
    Start("helicopter-decline", "fill");
    CallHelicopter();
    game::BlueArmyHelicopter& helicopter = *Helicopter();
    engine::Ref<game::OfferNotification> indicator(FuelIndicator());
    ASSERT_TRUE(game->RunUntil([&] { return RefuelOffered(); }, 16));
    ASSERT_EQ(game->Click("RewardDeclineButton"), "");
    // Read with no further frames run by the test: the decline acts within the click itself,
    // without waiting for a later update.
    EXPECT_FALSE(helicopter.IsAlive()) << "home at once";
    game->RunFrames(1);
    EXPECT_FALSE(indicator);
    EXPECT_TRUE(RotorsSpin()) << "flying home";
    ASSERT_TRUE(game->RunUntil([&] { return !RotorsSpin(); }, 10)) << "and idle at its route's end";
    EXPECT_FALSE(Route().HasNextPath());
}

// The level's end withdraws every offer button (the play state's RemoveAll) while the refuel
// pop-up may still be open: its late answer finds the indicator gone.
TEST_F(HelicopterCall, ALateAnswerAfterTheIndicatorWasWithdrawnStillStartsOrSendsHomeTheHelicopter) {
    for (const char* answer : {"RewardWatchButton", "RewardDeclineButton"}) {
        SCOPED_TRACE(answer);
        // Each answer gets its own data directory, so nothing saved in the first round reaches the
        // second.
        Start(std::string("helicopter-late-") + answer, "fill");
        CallHelicopter();
        game::BlueArmyHelicopter& helicopter = *Helicopter();
        engine::Ref<game::OfferNotification> indicator(FuelIndicator());
        ASSERT_TRUE(game->RunUntil([&] { return RefuelOffered(); }, 16));
        // Stands in for the level's end without having to win it, while the pop-up stays open.
        game::OffersNotificationManager::Instance()->RemoveAll();
        game->RunFrames(1);
        ASSERT_FALSE(indicator);
        ASSERT_EQ(game->Click(answer), "");
        const bool watched = std::string(answer) == "RewardWatchButton";
        // Both answers set the rotors turning, one to fly on and one to fly home, so only IsAlive
        // separates them.
        ASSERT_TRUE(game->RunUntil([&] { return RotorsSpin(); }, 10));
        EXPECT_EQ(helicopter.IsAlive(), watched) << "flying on, or home";
        // Longer than a full 15 s period, so a countdown that had restarted would have ended and
        // changed the state.
        game->RunSeconds(16);
        EXPECT_EQ(helicopter.IsAlive(), watched) << "no countdown runs: its fuel never ends again";
        EXPECT_FALSE(RefuelOffered());
        EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
        // Ends this game before the next Start; the assignment there would otherwise build the new
        // harness while the old one still exists.
        game.reset();
    }
}
