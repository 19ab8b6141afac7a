// The supply drop and the tokens gift from the game's own templates on a real scene with real
// physics and tweens, answered through a recording stand-in of the shared reward pop-up (its own
// behaviour is the reward pop-up's tests' business): one crate per zone, its descent, life time and
// shrink, the first-use keys, a crate opened while it falls, the column handed out or ended with the
// crate, double contacts, and an answer that comes after its offer has gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "TokenFixture.h"
#include "ZoneFixture.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Transform.h"
#include "game/economy/Token.h"
#include "game/ui/IPopUps.h"
#include "game/ui/PopUps.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/ui/offers/AirDrop.h"
#include "game/ui/offers/AirDropSpawner.h"
#include "game/ui/offers/TokensGift.h"
#include "tests/support/TestContent.h"

using combat_test::TestCommander;
using engine::Vector3;

namespace {

// The shared reward pop-up as the offers meet it: what was shown, and the answer the test gives.
class RecordingPopUp : public game::IRewardPopUpPresenter {
public:
    struct Shown {
        std::string Description;
        bool IsFirst;
    };
    engine::Event<>& Watched() override { return _watched; }
    engine::Event<>& Declined() override { return _declined; }
    // The description is copied at the moment of the show, since it lives in a shared asset that
    // an offer can rewrite later.
    void Show(game::RewardPopUpContent& content, bool isFirst) override {
        Shows.push_back({content.Description(), isFirst});
    }
    void Hide() override {}
    void Watch() { _watched.Raise(); }
    void Decline() { _declined.Raise(); }
    // One waiting offer counts as 2, a Watched and a Declined handler. After an answer, or once
    // the offer is gone, the sum has to be back at 0.
    size_t Listeners() const { return _watched.HandlerCount() + _declined.HandlerCount(); }
    std::vector<Shown> Shows;

private:
    engine::Event<> _watched, _declined;
};

// The info lines of the log while the test runs.
class LogLines {
public:
    // The old level is read before it is changed, so the destructor can put it back. The sink
    // receives this object's address, so the object must stay where it is while it is installed.
    LogLines() : _level(engine::Log::Level()) {
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::Log::SetSink(&LogLines::Sink, this);
    }
    ~LogLines() {
        engine::Log::SetSink(nullptr, nullptr);
        engine::Log::SetLevel(_level);
    }
    // Counts whole lines that match exactly; a line that merely contains the text adds nothing.
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : _lines)
            n += l == line;
        return n;
    }

private:
    // The view is copied into a string, because the lines are read long after the call that
    // delivered them.
    static void Sink(engine::LogLevel, std::string_view line, void* user) {
        static_cast<LogLines*>(user)->_lines.emplace_back(line);
    }
    engine::LogLevel _level;
    std::vector<std::string> _lines;
};

// Must agree with the position written in DropZone's template text, which places the zone at 20,
// 0, 0.
constexpr Vector3 Zone{20, 0, 0};
// Some 58 units from Zone (50 along x, 30 along z), well clear of the offers' triggers.
constexpr Vector3 Away{-30, 0, -30};

class Offers : public combat_test::CombatFixture {
protected:
    // The members below are built before this body runs, so popUp can be handed to the component.
    // Construct and MarkInjected both have to happen before the creation batch closes.
    Offers() {
        engine::Prefs::Close(); // a fresh in-memory store: no offer used yet
        engine::SceneObject& o = Object("PopUps");
        {
            engine::Scene::CreationBatch batch(scene);
            auto& popUps = o.AddComponent<game::PopUps>();
            popUps.Construct(&popUp, nullptr);
            popUps.MarkInjected();
        }
    }
    // popUp is a member of this class and would be destroyed before the base's scene. Tearing the
    // scene down in this body keeps the pop-up alive for offers that still have handlers on it.
    ~Offers() override {
        // The offers still waiting let go of the pop-up as the scene goes, while it lives.
        loop.SetScene(nullptr);
        scene.Teardown();
        engine::Prefs::Close();
    }

    // A commander standing at `at` (a kinematic capsule carrying the commander's interface).
    TestCommander& Commander(Vector3 at) {
        engine::SceneObject& o = Object("Commander");
        combat_test::Walker(o, at);
        return o.AddComponent<TestCommander>();
    }
    // Only moves the transform. The contact it causes or ends shows up when frames run, so the
    // tests follow it with Frames or Seconds.
    static void Place(TestCommander& commander, Vector3 at) { commander.GetTransform().SetPosition(at); }
    // Runs frames until `done` holds, for at most `seconds`; whether it came to hold.
    bool RunUntilTrue(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += engine::Time::FixedDeltaTime()) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // A supply-drop zone as the segments hold it: the game's crate template, 8 tokens, the landing
    // point at the zone and the spawn point 14 above it.
    game::AirDropSpawner& DropZone() {
        return *testing_support::TestContent::Shared()
                    .InstantiateJson(R"({"name": "AirDropZone", "transform": {"position": [20, 0, 0]},
            "components": [
             {"type": "CylinderCollider", "IsTrigger": true, "Center": [0, 1, 0], "Radius": 1.2, "Height": 2},
             {"type": "AirDropSpawner", "_template": {"template": "offers/AirDrop"}, "_amount": 8,
              "_targetPoint": {"ref": "TargetPoint"}, "_spawnPoint": {"ref": "SpawnPoint"}}],
            "children": [{"name": "TargetPoint"}, {"name": "SpawnPoint", "transform": {"position": [0, 14, 0]}}]})")
                    .GetComponent<game::AirDropSpawner>();
    }
    // The gift is moved to its place before a frame runs, so it is first simulated at `at`.
    game::TokensGift& Gift(Vector3 at = Zone) {
        engine::SceneObject& o = testing_support::TestContent::Shared().Instantiate("offers/TokensGift");
        o.GetTransform().SetPosition(at);
        return *o.GetComponent<game::TokensGift>();
    }
    // Runs until the zone's crate has landed (its descent lasts 3 s); the crate.
    game::AirDrop& Landed(game::AirDropSpawner& zone) {
        for (int i = 0; i < 400 && !(zone.SpawnedAirDrop() &&
                                     Parashute(*zone.SpawnedAirDrop()).GetTransform().LocalScale().x < 1);
             ++i)
            Frames(1);
        EXPECT_NE(zone.SpawnedAirDrop(), nullptr);
        return *zone.SpawnedAirDrop();
    }
    static engine::SceneObject& Parashute(game::AirDrop& crate) {
        return crate.GetTransform().Find("Parashute")->GetSceneObject();
    }
    size_t Crates() const { return scene.FindObjectsOfType<game::AirDrop>(true).size(); }
    size_t TokenObjects() const { return scene.FindObjectsOfType<game::Token>(true).size(); }

    RecordingPopUp popUp;
    combat_test::TweenClock tweens{loop};
    game::TokensObjectPool& pool = combat_test::TokenPool();
    // Installed before the test body starts and removed when the fixture is destroyed, so it also
    // catches lines written while the zone is being set up.
    LogLines log;
};

// --- The supply drop -----------------------------------------------------------------------------

TEST_F(Offers, AZoneDropsOneCrateThatComesDownInThreeSecondsAndGoesTwentyOneSecondsAfterLanding) {
    game::AirDropSpawner& zone = DropZone();
    TestCommander& commander = Commander(Away);
    // Frames run with nobody near show that the zone makes its crate on a contact and not when it
    // loads.
    Frames(2);
    EXPECT_EQ(Crates(), 0u);

    // 1.5 is outside the trigger's radius of 1.2, so the contact comes from the width of the
    // commander's capsule. Standing off centre also keeps him from the landing point itself.
    Place(commander, Zone + Vector3(1.5f, 0, 0)); // the zone's edge
    Frames(1);
    ASSERT_EQ(Crates(), 1u);
    game::AirDrop& crate = *zone.SpawnedAirDrop();
    EXPECT_EQ(&crate.GetTransform().Parent()->GetSceneObject(), &zone.GetSceneObject())
        << "it goes with its segment";
    EXPECT_NEAR(crate.GetTransform().Position().y, 14, 0.5f);
    Place(commander, Away);

    // Read after the crate's first frame, which is why the 3 s are checked with a tolerance of
    // 0.05.
    const double dropped = engine::Time::GameTime();
    Landed(zone);
    EXPECT_NEAR(engine::Time::GameTime() - dropped, 3.0, 0.05) << "the descent";
    EXPECT_NEAR(glm::distance(crate.GetTransform().Position(), Zone), 0, 1e-3f) << "on the landing point";
    EXPECT_TRUE(crate.GetTransform()
                    .Find("RedTrail")
                    ->GetSceneObject()
                    .GetComponent<engine::ParticleSystem>()
                    ->IsPlaying());
    Seconds(0.55);
    EXPECT_FALSE(Parashute(crate).ActiveSelf()) << "the parachute shrinks away in 0.5 s";

    // Walking in again drops nothing: he meets the crate that lies there, and turns it down.
    Place(commander, Zone + Vector3(1.5f, 0, 0));
    Frames(2);
    EXPECT_EQ(popUp.Shows.size(), 1u) << "where he walks into the zone, the landed crate reaches him";
    popUp.Decline();
    Place(commander, Away);
    Frames(2);
    EXPECT_EQ(Crates(), 1u);

    // 19.27 s. The 0.55 s above and 0.08 s for the four frames since are already used, and 0.1 s
    // is kept as a margin, so this stops 19.9 s after landing. The next 0.2 s cross the 20 s mark
    // into the shrinking, and 1.0 s more reaches 21.1 s, past the end of the 1 s shrink.
    Seconds(20.0 - 0.55 - 0.08 - 0.1); // just before the life time's end
    EXPECT_EQ(Crates(), 1u);
    Seconds(0.2);
    EXPECT_LT(crate.GetTransform().LocalScale().x, 1.0f) << "shrinking once the life time has ended";
    Seconds(1.0);
    EXPECT_EQ(Crates(), 0u) << "gone 21 s after landing";
    EXPECT_EQ(zone.SpawnedAirDrop(), nullptr);

    // He now stands in the middle of an empty zone, so the missing second crate is the zone's
    // doing and not a missed contact.
    Place(commander, Zone);
    Frames(2);
    EXPECT_EQ(Crates(), 0u) << "a zone drops one crate in its life";
}

TEST_F(Offers, TheCratesDescriptionShowsItsCount) {
    DropZone();
    Commander(Zone);
    // One frame is enough: the count is in the text as soon as the crate has been made, long
    // before it lands. The # is replaced in Description only, while BaseDescription keeps it for
    // the next offer.
    Frames(1);
    auto& content = testing_support::TestContent::Shared().Asset<game::RewardPopUpContent>("rewards/AirDrop");
    EXPECT_EQ(content.BaseDescription(), "A crate of # tokens drops beside you.");
    EXPECT_EQ(content.Description(), "A crate of 8 tokens drops beside you.");
}

// Shared by the crate's and the gift's suites. The use is free when nothing or 0 is stored;
// watching leaves 1 behind, and declining leaves the store as it was.
struct FirstUseCase {
    const char* Name;
    int Stored; // -1: absent
    bool Watch;
    bool Free;
    int StoredAfter; // -1: absent
};
// Found by GoogleTest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const FirstUseCase& c, std::ostream* os) {
    *os << c.Name;
}
// The three stored states, absent, 0 and 1, each met with both answers.
const FirstUseCase FirstUseCases[] = {
    {"AbsentWatched", -1, true, true, 1}, {"ZeroWatched", 0, true, true, 1},
    {"OneWatched", 1, true, false, 1},    {"AbsentDeclined", -1, false, true, -1},
    {"ZeroDeclined", 0, false, true, 0},  {"OneDeclined", 1, false, false, 1},
};

// HasKey is asked first, because GetInt's default of 0 would make an absent key look like a stored
// zero, and the cases tell the two apart.
int Stored(const std::string& key) {
    return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key, 0) : -1;
}

class CrateFirstUse : public Offers, public ::testing::WithParamInterface<FirstUseCase> {};

TEST_P(CrateFirstUse, FreeExactlyWhenTheKeyIsAbsentOrZeroAndEveryAcceptanceWritesOne) {
    const FirstUseCase& c = GetParam();
    // Written before the zone exists, so the offer finds it at its first contact. For -1 nothing
    // is written and the fresh store stays without the key.
    if (c.Stored >= 0) engine::Prefs::SetInt(game::AirDrop::AirDropFirst, c.Stored);
    game::AirDropSpawner& zone = DropZone();
    Commander(Zone);
    game::AirDrop& crate = Landed(zone);
    ASSERT_EQ(popUp.Shows.size(), 1u) << "he stands where the crate lands";
    EXPECT_EQ(popUp.Shows[0].IsFirst, c.Free);
    c.Watch ? popUp.Watch() : popUp.Decline();
    EXPECT_EQ(Stored(game::AirDrop::AirDropFirst), c.StoredAfter);
    // The crate opens on the acceptance whether the use was free or not; the stored value decides
    // only what the pop-up is told.
    EXPECT_EQ(crate.IsOpened(), c.Watch);
    EXPECT_EQ(popUp.Listeners(), 0u) << "both handlers removed on either answer";
    EXPECT_EQ(log.Count("offer granted: SupplyDrop"), c.Watch ? 1 : 0);
}
// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, CrateFirstUse, ::testing::ValuesIn(FirstUseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Offers, ADeclinedCrateStaysClosedAndIsOfferedAgainAtTheNextContact) {
    game::AirDropSpawner& zone = DropZone();
    TestCommander& commander = Commander(Zone);
    game::AirDrop& crate = Landed(zone);
    ASSERT_EQ(popUp.Shows.size(), 1u);
    popUp.Decline();
    // He has to leave and come back: the crate is offered again at a new contact, not while he
    // goes on standing in it.
    Place(commander, Away);
    Frames(2);
    Place(commander, Zone);
    Frames(2);
    ASSERT_EQ(popUp.Shows.size(), 2u);
    EXPECT_FALSE(crate.IsOpened());
}

TEST_F(Offers, AnOpenedCrateFoldsItsWallsHidesItsLidAndHandsItsEightTokensThenGoesOnce) {
    game::AirDropSpawner& zone = DropZone();
    TestCommander& commander = Commander(Zone);
    game::AirDrop& crate = Landed(zone);
    // Counted after the landing and before the answer, when nothing has been handed out yet.
    const size_t tokens = TokenObjects();
    popUp.Watch();
    EXPECT_FALSE(crate.GetTransform().Find("Lid")->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(crate.GetTransform().Find("RedTrail")->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(crate.GetComponent<engine::Collider>()->IsEnabled()) << "it offers no more";
    // Time for the walls to finish folding; at 90 degrees each lies open.
    Seconds(0.6);
    for (const char* wall : {"WallFront", "WallBack", "WallRight", "WallLeft"})
        EXPECT_NEAR(crate.GetTransform().Find(wall)->LocalEulerAngles().x, 90, 0.5f) << wall;

    bool emptied = false;
    // Subscribed 0.6 s into the hand-out, which is still running then. The lambda refers to a
    // local, and the crate is gone before this test returns.
    crate.Emptied.Subscribe([&] { emptied = true; });
    ASSERT_TRUE(RunUntilTrue([&] { return emptied; }, 4));
    EXPECT_EQ(commander.Tokens.size(), 8u);
    const double at = engine::Time::GameTime();
    ASSERT_TRUE(RunUntilTrue([&] { return Crates() == 0; }, 3));
    EXPECT_NEAR(engine::Time::GameTime() - at, 1.0, 0.05) << "it shrinks away at once, in 1 s";
    // Longer than the 20 s life time with its 1 s shrink, so an end still scheduled from the
    // landing would fall inside this wait and could show itself by a second payment.
    Seconds(25);
    EXPECT_EQ(commander.Tokens.size(), 8u);
    // Up to eight token objects may have gone, the ones he took. With 8 added on the left no
    // unsigned count is subtracted.
    EXPECT_GE(TokenObjects() + 8, tokens) << "the pool lost only what the commander took";
}

TEST_F(Offers, ACrateOpenedWhileFallingLandsAtOnceAndItsLifeTimeStartsThen) {
    game::AirDropSpawner& zone = DropZone();
    TestCommander& commander = Commander(Zone + Vector3(1.5f, 0, 0));
    Frames(1);
    game::AirDrop& crate = *zone.SpawnedAirDrop();
    // Sent away at once, so he is not there when the crate comes down and the opening below is the
    // one thing that happens to it.
    Place(commander, Away);
    Seconds(1);
    // Called directly, with no pop-up and no answer, about one second into the three-second
    // descent.
    crate.Open();
    EXPECT_NEAR(glm::distance(crate.GetTransform().Position(), Zone), 0, 1e-3f);
    EXPECT_LT(Parashute(crate).GetTransform().LocalScale().x, 1.01f);
    EXPECT_EQ(log.Count("offer granted: SupplyDrop"), 1);
    Seconds(20.0 - 0.1);
    EXPECT_EQ(Crates(), 1u) << "its life time started at the opening, two seconds before the descent's end";
    // 21.1 s after the opening, just past 20 s of life and 1 s of shrinking. Counted from the end
    // of a full descent, two seconds later, the crate would still be there.
    Seconds(1.2);
    EXPECT_EQ(Crates(), 0u);
}

TEST_F(Offers, TheLifeTimeStandsStillWhileTheCratesOfferWaitsForItsAnswer) {
    game::AirDropSpawner& zone = DropZone();
    Commander(Zone);
    game::AirDrop& crate = Landed(zone);
    ASSERT_TRUE(crate.IsOffered());
    // Twice the life time of 20 s, so a clock that ran on during the offer would have removed the
    // crate long ago.
    Seconds(40);
    EXPECT_EQ(Crates(), 1u) << "nobody watches an ad for a crate that is gone";
    popUp.Watch();
    EXPECT_TRUE(crate.IsOpened());
}

TEST_F(Offers, TwoContactsBeforeTheAnswerOpenTheCrateOnce) {
    game::AirDropSpawner& zone = DropZone();
    TestCommander& commander = Commander(Zone);
    auto& second =
        commander.GetSceneObject().AddComponent<engine::CapsuleCollider>(); // two reports in one step
    second.Center = {0, 1, 0};
    second.Radius = 0.3f;
    Landed(zone);
    // The number of shows is left open here; what has to hold is that the handlers do not pile up
    // with them.
    ASSERT_GE(popUp.Shows.size(), 1u);
    EXPECT_EQ(popUp.Listeners(), 2u) << "one Watched and one Declined handler";
    popUp.Watch();
    EXPECT_EQ(log.Count("offer granted: SupplyDrop"), 1);
    // The first answer took the handlers off, so the second one reaches nobody and grants nothing.
    popUp.Watch();
    EXPECT_EQ(log.Count("offer granted: SupplyDrop"), 1);
}

TEST_F(Offers, ACrateRemovedWhileItsOfferIsOpenNeverHearsTheAnswer) {
    game::AirDropSpawner& zone = DropZone();
    Commander(Zone);
    game::AirDrop& crate = Landed(zone);
    // The frame after Destroy lets the removal take effect before the handlers are counted.
    engine::Destroy(crate.GetSceneObject());
    Frames(1);
    EXPECT_EQ(popUp.Listeners(), 0u);
    popUp.Watch();
    EXPECT_EQ(Stored(game::AirDrop::AirDropFirst), -1);
    EXPECT_EQ(log.Count("offer granted: SupplyDrop"), 0);
}

TEST_F(Offers, ACrateWhoseEndComesWhileItHandsOutGivesTheRestAtOnce) {
    game::AirDropSpawner& zone = DropZone();
    TestCommander& commander = Commander(Zone);
    game::AirDrop& crate = Landed(zone);
    // Turning it down is needed for the timing: while the offer waits, the life time stands still.
    // After 18.5 s about 1.5 s are left, less than the 1.8 s that handing out eight tokens takes,
    // so the end falls inside the hand-out.
    popUp.Decline(); // the life time runs again
    Place(commander, Away);
    Seconds(18.5);
    Place(commander, Zone);
    Frames(2);
    ASSERT_TRUE(crate.IsOffered());
    popUp.Watch(); // 1.8 s of hand-out left, 1.5 s of life
    Seconds(1.6);
    EXPECT_EQ(commander.Tokens.size(), 8u) << "the rest of the column at the crate's end";
    // Covers the 1 s shrink. The count is compared again after it, since tokens given at the end
    // must not be handed out a second time by the column.
    Seconds(1.5);
    EXPECT_EQ(Crates(), 0u);
    EXPECT_EQ(commander.Tokens.size(), 8u);
}

TEST_F(Offers, AColumnNobodyCameForGoesBackToThePoolWithTheCrate) {
    game::AirDropSpawner& zone = DropZone();
    TestCommander& commander = Commander(Zone);
    ASSERT_TRUE(Landed(zone).IsOffered());
    // Compared for equality at the end, unlike in the test of the opened crate: here nobody takes
    // a token, so none may be missing.
    const size_t tokens = TokenObjects();
    popUp.Watch();
    // No frame runs between the answer and this move, so the hand-out never finds him in reach.
    Place(commander, Away); // gone before the dispenser's zone can see him
    Frames(1);
    EXPECT_EQ(combat_test::LyingTokens(scene).size(), 0u);
    // The crate's 20 s of life and 1 s of shrinking, with a second to spare.
    Seconds(22);
    EXPECT_EQ(Crates(), 0u);
    EXPECT_TRUE(commander.Tokens.empty());
    EXPECT_EQ(TokenObjects(), tokens) << "none lost with the crate";
    for (game::Token* token : scene.FindObjectsOfType<game::Token>())
        EXPECT_FALSE(token->GetSceneObject().ActiveInHierarchy()) << "none left standing";
}

// --- The tokens gift -----------------------------------------------------------------------------

TEST_F(Offers, TheGiftIsOfferedOnceWithItsCountAndADeclineTakesItAwayForGood) {
    game::TokensGift& gift = Gift();
    TestCommander& commander = Commander(Away);
    // He is still away, so the count of 12 is written into the shared description before anyone
    // meets the gift.
    Frames(2);
    EXPECT_EQ(testing_support::TestContent::Shared()
                  .Asset<game::RewardPopUpContent>("rewards/TokensGift")
                  .Description(),
              "Take 12 tokens as a gift.");
    Place(commander, Zone);
    Frames(2);
    ASSERT_EQ(popUp.Shows.size(), 1u);
    EXPECT_TRUE(popUp.Shows[0].IsFirst);
    // The collider goes off with the offer, before any answer; that is what keeps a second contact
    // from offering the gift again.
    EXPECT_FALSE(gift.GetComponent<engine::Collider>()->IsEnabled());
    popUp.Decline();
    Frames(1);
    EXPECT_TRUE(scene.FindObjectsOfType<game::TokensGift>(true).empty());
    EXPECT_EQ(Stored(game::TokensGift::TokensGiftFirst), -1);
    // Out and in again, the same move that brings a declined crate's offer back; for the gift it
    // must bring nothing.
    Place(commander, Away);
    Frames(2);
    Place(commander, Zone);
    Frames(2);
    EXPECT_EQ(popUp.Shows.size(), 1u);
}

TEST_F(Offers, AWatchedGiftHandsAllTwelveEvenIfHeLeavesAfterTheFirstAndGoesWhenDone) {
    game::TokensGift& gift = Gift();
    // Taken before the answer. It stays valid for the check below, because the gift is destroyed
    // only after its column has been handed out.
    engine::SceneObject& skin = gift.GetTransform().Find("Skin")->GetSceneObject();
    TestCommander& commander = Commander(Zone);
    Frames(2);
    popUp.Watch();
    EXPECT_EQ(Stored(game::TokensGift::TokensGiftFirst), 1);
    EXPECT_FALSE(skin.ActiveSelf());
    EXPECT_EQ(log.Count("offer granted: TokensGift"), 1);
    ASSERT_TRUE(RunUntilTrue([&] { return !commander.Tokens.empty(); }, 2));
    // He is moved after the first token has reached him, so the rest of the twelve have to arrive
    // without him in the zone.
    Place(commander, Away);
    Seconds(3);
    EXPECT_EQ(commander.Tokens.size(), 12u);
    EXPECT_TRUE(scene.FindObjectsOfType<game::TokensGift>(true).empty()) << "gone after the column";
}

TEST_F(Offers, TwoContactsOfOneStepOfferTheGiftOnceAndPayOnce) {
    Gift();
    TestCommander& commander = Commander(Zone);
    auto& second = commander.GetSceneObject().AddComponent<engine::CapsuleCollider>();
    second.Center = {0, 1, 0};
    second.Radius = 0.3f;
    Frames(2);
    // Exactly one show, stricter than for the crate, because the gift's collider is switched off
    // at the first contact.
    EXPECT_EQ(popUp.Shows.size(), 1u);
    EXPECT_EQ(popUp.Listeners(), 2u);
    popUp.Watch();
    // The second answer comes while the gift still hands out and must not start another payment.
    popUp.Watch();
    EXPECT_EQ(log.Count("offer granted: TokensGift"), 1);
}

class GiftFirstUse : public Offers, public ::testing::WithParamInterface<FirstUseCase> {};

TEST_P(GiftFirstUse, FreeExactlyWhenTheKeyIsAbsentOrZeroAndEveryAcceptanceWritesOne) {
    const FirstUseCase& c = GetParam();
    if (c.Stored >= 0) engine::Prefs::SetInt(game::TokensGift::TokensGiftFirst, c.Stored);
    Gift();
    Commander(Zone);
    // The gift lies in place from the start, so two frames bring the contact and there is no
    // descent to wait for.
    Frames(2);
    ASSERT_EQ(popUp.Shows.size(), 1u);
    EXPECT_EQ(popUp.Shows[0].IsFirst, c.Free);
    c.Watch ? popUp.Watch() : popUp.Decline();
    EXPECT_EQ(Stored(game::TokensGift::TokensGiftFirst), c.StoredAfter);
    EXPECT_EQ(popUp.Listeners(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Keys, GiftFirstUse, ::testing::ValuesIn(FirstUseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
