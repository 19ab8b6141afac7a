// The trigger zone through real physics, built from content: who it lists and what it raises on
// the physics layer's reports, one entry per touching collider; the zone switched off and on
// around the commander; a commander whose collider goes off (his death) or whose object goes
// inactive leaving at the next physics step, and entering again when it comes back; and the tank
// station's zone switching its sprite and label with its collider.
#include <functional>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "ZoneFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/world/CheckpointTrigger.h"
#include "game/world/UpgradeTankTrigger.h"
#include "tests/support/TestContent.h"

using combat_test::TestCommander;
using engine::Vector3;
using game::ICommander;

namespace {

// Fixture around one sphere trigger of radius 2, built from JSON. A test puts a walker in it,
// steps time with Frames, then compares the zone's list with what was raised. Entered and Exit
// share one log, so their order is checked as well as their number. Stay is only counted, since it
// repeats for as long as someone is inside.
class TriggerZone : public combat_test::CombatFixture {
protected:
    // Subscribing here, before a test runs any frame, means even the first enter report reaches
    // the log. The members are already built when this body runs, so the handlers can use log and
    // stays.
    TriggerZone() {
        zone.Entered().Subscribe([this](ICommander* c) { log.push_back("Entered " + NameOf(c)); });
        zone.Stay().Subscribe([this](ICommander*) { ++stays; });
        zone.Exit().Subscribe([this](ICommander* c) { log.push_back("Exit " + NameOf(c)); });
    }
    // Casts across from the interface to the engine component that implements it. The result is
    // not checked, so pass only a live commander that is a component.
    static std::string NameOf(ICommander* c) { return dynamic_cast<engine::Component*>(c)->Name(); }

    // Someone at `at`, with a commander on his object or without.
    engine::SceneObject& Walker(const std::string& name, Vector3 at, bool commander = true) {
        engine::SceneObject& o = Object(name);
        // The namespace is needed: inside this method the plain name finds the method itself,
        // which takes a name and not an object.
        combat_test::Walker(o, at);
        if (commander) o.AddComponent<TestCommander>();
        return o;
    }
    // Gives null while the object has no commander.
    static ICommander* As(engine::SceneObject& o) { return o.GetComponent<ICommander>(); }
    std::vector<ICommander*> Listed() const { return zone.EnteredObjects(); }
    // Looked up by the base type, which finds the sphere collider beside the zone.
    engine::Collider& Own() { return *zone.GetSceneObject().GetComponent<engine::Collider>(); }

    // The "." in the reference means the zone's own object, so the collider that Disable and
    // Enable switch is the one Own returns.
    game::CheckpointTrigger& zone = *testing_support::TestContent::Shared()
                                         .InstantiateJson(R"({"name": "Zone", "components": [
        {"type": "SphereCollider", "IsTrigger": true, "Radius": 2},
        {"type": "CheckpointTrigger", "_collider": {"ref": ".", "component": "SphereCollider"}}]})")
                                         .GetComponent<game::CheckpointTrigger>();
    std::vector<std::string> log;
    int stays = 0;
};

// What each kind of visit lists and raises, from coming in to leaving.
struct VisitCase {
    const char* Name;
    // When false, nothing is listed and none of the three events may come.
    bool Commander;   // the walker's object carries the zone's T
    // Each one inside adds its own entry for the same commander, so two give a list of 2.
    int Colliders;    // on the walker's object
    bool AddedInside; // the commander is put on his object only once he stands inside
    // The second count is taken after one collider has left: 2 becomes 1 with two colliders, and 1
    // becomes 0 with one.
    size_t ListedWhileInside, ListedAfterOneLeaves;
    std::vector<std::string> Log;
};

class Visits : public TriggerZone, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(Visits, ListAndEventsFollowTheReports) {
    const VisitCase& c = GetParam();
    // With AddedInside he walks in as a plain object, so the enter reports find no commander to
    // list.
    engine::SceneObject& w = Walker("W", {0, 0, 0}, c.Commander && !c.AddedInside);
    // Starts at 1 because the walker already has one capsule; a case with Colliders 2 adds just
    // one more.
    for (int i = 1; i < c.Colliders; ++i) {
        auto& second = w.AddComponent<engine::CapsuleCollider>();
        second.Center = {0, 1, 0};
    }
    Frames(3);
    EXPECT_EQ(Listed().size(), c.ListedWhileInside);
    // Too late for the enter report, so he stays unlisted, but the exit report below finds him on
    // the object and raises Exit.
    if (c.AddedInside) w.AddComponent<TestCommander>();
    // The first of his colliders leaves: its shape moves far off.
    w.GetComponent<engine::CapsuleCollider>()->Center = {0, 1, 50};
    Frames(2);
    EXPECT_EQ(Listed().size(), c.ListedAfterOneLeaves);
    // One commander may fill several entries, so every entry still listed must be the same
    // pointer.
    for (ICommander* listed : Listed())
        EXPECT_EQ(listed, As(w));
    EXPECT_EQ(log, c.Log);
    // The log does not record Stay, so its silence needs a check of its own.
    if (!c.Commander) {
        EXPECT_EQ(stays, 0);
    }
}

// In the two-collider row, both shapes enter (list 2, two Entered), then one moves 50 away (list
// 1, one Exit) while the other still touches the zone.
INSTANTIATE_TEST_SUITE_P(
    Table, Visits,
    ::testing::Values(
        VisitCase{"no_commander_changes_nothing", false, 1, false, 0, 0, {}},
        VisitCase{"one_collider", true, 1, false, 1, 0, {"Entered W", "Exit W"}},
        VisitCase{"two_colliders_listed_twice", true, 2, false, 2, 1, {"Entered W", "Entered W", "Exit W"}},
        VisitCase{"leaving_unlisted_still_raises_exit", true, 1, true, 0, 0, {"Exit W"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every zone of the game is a closed form of the one zone, read from content under its own name.
class ClosedForms : public combat_test::CombatFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClosedForms, EachListsTheCommanderWhoComesIn) {
    const std::string type = GetParam();
    // The type name is spliced between two raw strings, so one template serves all the listed
    // types.
    engine::SceneObject& o = testing_support::TestContent::Shared().InstantiateJson(
        R"({"name": "Zone", "components": [{"type": "SphereCollider", "IsTrigger": true, "Radius": 2},
            {"type": ")" +
        type + R"(", "_collider": {"ref": ".", "component": "SphereCollider"}}]})");
    // Found through the shared base, so the test needs no header or cast for each closed form.
    auto* zone = o.GetComponent<game::Trigger<ICommander>>();
    ASSERT_NE(zone, nullptr);
    // The registered name carries the namespace, while the JSON above uses the short name.
    EXPECT_EQ(zone->TypeName(), "game::" + type);
    int entered = 0;
    zone->Entered().Subscribe([&](ICommander*) { ++entered; });
    engine::SceneObject& w = Object("W");
    combat_test::Walker(w, {0, 0, 0});
    // Added before the first frame, so the enter report already finds a commander on the object.
    w.AddComponent<TestCommander>();
    Frames(2);
    EXPECT_EQ(zone->EnteredObjects().size(), 1u);
    EXPECT_EQ(entered, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ClosedForms,
                         ::testing::Values("CheckpointTrigger", "FlagpoleTrigger", "TokensDispencerTrigger",
                                           "PowerUpTrigger"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(TriggerZone, StayComesAtEveryPhysicsStepWhileInside) {
    Walker("W", {0, 0, 0});
    Frames(1);
    // Taking a baseline after the first frame keeps the result independent of whether the entering
    // step also raises Stay. The exact 10 relies on one physics step per frame.
    const int first = stays;
    Frames(10);
    EXPECT_EQ(stays - first, 10);
}

TEST_F(TriggerZone, SwitchedOffAndOnAroundTheCommanderListsHimOnceAndHisOneExitEmptiesTheList) {
    engine::SceneObject& w = Walker("W", {0, 0, 0});
    Frames(2);
    // This switches off the zone's collider but leaves the list alone, so the commander stays
    // listed although reports stop.
    zone.Disable();
    EXPECT_FALSE(Own().IsEnabled());
    Frames(3);
    EXPECT_EQ(Listed().size(), 1u) << "switching off keeps the list";
    // Read after three frames with the collider off, so a late report from the switch cannot
    // disturb the comparison.
    const int staysWhileOff = stays;
    Frames(3);
    EXPECT_EQ(stays, staysWhileOff) << "no reports while off";
    // The collider comes back around him and is reported as a new entry: Entered is raised a
    // second time with no Exit between, yet the list stays at 1.
    zone.Enable();
    Frames(2);
    EXPECT_EQ(Listed().size(), 1u) << "the enter report around him does not list him twice";
    EXPECT_EQ(log, (std::vector<std::string>{"Entered W", "Entered W"})) << "owners hear him come in again";
    // Well outside the radius of 2. A second entry left from the switching would survive this
    // single exit and keep the list from being empty.
    w.GetTransform().SetPosition({30, 0, 0});
    Frames(2);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(log.back(), "Exit W");
}

// Gone without a report from the physics layer: the zone lets him out at the next step.
struct GoneCase {
    const char* Name;
    // Go takes the walker away without moving him, and Back must undo exactly that, so that he
    // stands inside again.
    std::function<void(engine::SceneObject&)> Go, Back;
};

class Gone : public TriggerZone, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(Gone, HeLeavesAtTheNextPhysicsStepAndEntersAnewWhenHeComesBack) {
    engine::SceneObject& w = Walker("W", {0, 0, 0});
    Frames(2);
    // Stops the test here if he never entered, since the later checks would then prove nothing.
    ASSERT_EQ(Listed().size(), 1u);
    GetParam().Go(w);
    EXPECT_EQ(Listed().size(), 1u) << "nothing before the step";
    Frames(1);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"Entered W", "Exit W"}));
    // Further steps must not raise Exit again for someone already dropped.
    Frames(3);
    EXPECT_EQ(log.size(), 2u) << "once";
    // He counts as a newcomer, so the log ends as Entered, Exit, Entered.
    GetParam().Back(w);
    Frames(2);
    EXPECT_EQ(Listed().size(), 1u);
    EXPECT_EQ(log.back(), "Entered W");
}

// The first row turns off only the collider and leaves the object active; the second turns off the
// whole object.
INSTANTIATE_TEST_SUITE_P(Table, Gone,
                         ::testing::Values(GoneCase{"his_collider_off_as_at_his_death",
                                                    [](engine::SceneObject& w) {
                                                        w.GetComponent<engine::Collider>()->SetEnabled(false);
                                                    },
                                                    [](engine::SceneObject& w) {
                                                        w.GetComponent<engine::Collider>()->SetEnabled(true);
                                                    }},
                                           GoneCase{"his_object_inactive",
                                                    [](engine::SceneObject& w) { w.SetActive(false); },
                                                    [](engine::SceneObject& w) { w.SetActive(true); }}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TriggerZone, ADestroyedCommanderIsDroppedWithoutExit) {
    engine::SceneObject& w = Walker("W", {0, 0, 0});
    Frames(2);
    // Unlike going inactive, destruction empties the list with no Exit, so a subscriber that pairs
    // Entered with Exit gets no second call here.
    engine::Destroy(w);
    Frames(2);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"Entered W"}));
}

TEST_F(TriggerZone, TheTankStationsZoneSwitchesItsSpriteAndLabelWithItsCollider) {
    // The zone reaches its sprite and label by child name and component type, so the names in the
    // references must match the children below.
    engine::SceneObject& o = testing_support::TestContent::Shared().InstantiateJson(R"({
     "name": "UpgradeZone",
     "components": [
      {"type": "CylinderCollider", "IsTrigger": true, "Radius": 2},
      {"type": "UpgradeTankTrigger", "_collider": {"ref": ".", "component": "CylinderCollider"},
       "_spriteRenderer": {"ref": "Sprite", "component": "SpriteRenderer"},
       "_label": {"ref": "Label", "component": "Text"}}],
     "children": [
      {"name": "Sprite", "components": [{"type": "SpriteRenderer", "Primitive": "Plane"}]},
      {"name": "Label", "components": [{"type": "UiRect"}, {"type": "Text", "Value": "UPGRADE"}]}]
    })");
    auto& station = *o.GetComponent<game::UpgradeTankTrigger>();
    auto& collider = *o.GetComponent<engine::Collider>();
    auto& sprite = *o.GetTransform().Find("Sprite")->GetSceneObject().GetComponent<engine::SpriteRenderer>();
    auto& label = *o.GetTransform().Find("Label")->GetSceneObject().GetComponent<engine::Text>();
    // No frame is run between the calls and the checks: all three parts must switch within the
    // call itself.
    station.Disable();
    EXPECT_FALSE(collider.IsEnabled());
    EXPECT_FALSE(sprite.IsEnabled());
    EXPECT_FALSE(label.IsEnabled());
    station.Enable();
    EXPECT_TRUE(collider.IsEnabled());
    EXPECT_TRUE(sprite.IsEnabled());
    EXPECT_TRUE(label.IsEnabled());
}

} // namespace
