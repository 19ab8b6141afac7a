// The target registry and the attack zone: the nearest live target on the ground plane, low
// priority last, ties to the earlier entry, the circle included; the zone's search at once and
// every 0.2 s, its restart on enable; units destroyed while listed read as gone.
#include "CombatFixture.h"
#include "engine/core/Errors.h"
#include "game/units/AttackZone.h"
#include "game/units/TargetFinderService.h"

using combat_test::CombatFixture;
using combat_test::TestTarget;
using game::AttackZone;
using game::ITarget;
using game::TargetFinderService;
using game::TeamIndex;

namespace {

// Places small armies by hand and checks which target the registry and the attack zone answer
// with. Make turns TargetSpec rows into TestTarget components, AsTargets hands them over as the
// enemy army, and a query by centre, range and team gives back a pointer to compare. Row order is
// registry order, so it decides ties and which index a case expects. Zone reuses this setup and
// passes no registry to the zone; where a target is expected, the armies are registered before
// MakeZone, because the zone searches as it is enabled.
struct TargetSpec {
    float X, Y, Z;
    // The defaults make a row of three numbers a live, ordinary target. A low-priority row has to
    // spell out this flag too, as in {2, 0, 0, true, true}.
    bool Alive = true;
    bool LowPriority = false;
};

struct NearestCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* Name;
    std::vector<TargetSpec> Targets; // enemies, in registry order
    float Range;
    int Expected; // index into Targets, -1 for none
};

class Registry : public CombatFixture {
protected:
    // Built after the base fixture and destroyed before it. Each test gets a fresh one, with no
    // team registered yet.
    TargetFinderService registry;
    // Creates one object per spec, named T0, T1 and so on after the number made so far, so index i
    // of the result is row i of the case. The pointers are plain: once a test destroys an object,
    // its pointer may be compared by position in the list but not followed.
    std::vector<TestTarget*> Make(const std::vector<TargetSpec>& specs) {
        std::vector<TestTarget*> made;
        for (const TargetSpec& s : specs) {
            std::string name = "T";
            name += std::to_string(made.size());
            TestTarget& t = Object(name, {s.X, s.Y, s.Z}).AddComponent<TestTarget>();
            t.Alive = s.Alive;
            t.LowPriority = s.LowPriority;
            made.push_back(&t);
        }
        return made;
    }
    // Building the vector from the range converts each pointer to its ITarget base. Comparing an
    // answer with a TestTarget* later applies the same conversion, so identity checks hold.
    static std::vector<ITarget*> AsTargets(const std::vector<TestTarget*>& v) { return {v.begin(), v.end()}; }
};

class RegistryNearest : public Registry, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(RegistryNearest, PicksTheNearestLiveTarget) {
    const NearestCase& c = GetParam();
    std::vector<TestTarget*> targets = Make(c.Targets);
    registry.AddEnemyArmy(AsTargets(targets));
    registry.AddPlayerArmy({});
    // The centre is the origin, so a row's distance can be read off its X and Z: {-4, 0, 3} is 5
    // away and beats the rows at 6 and 9.
    ITarget* found = registry.GetNearestAliveEnemyInRadius({0, 0, 0}, c.Range, TeamIndex::Enemy);
    // The index is cast only after -1 has been ruled out; a cast -1 would be a huge index.
    EXPECT_EQ(found, c.Expected < 0 ? nullptr : targets[size_t(c.Expected)]);
}

// The first case sets a low-priority target 2 away against an ordinary one exactly 30 away:
// priority outweighs distance, and the circle counts as inside. In height_is_ignored the target
// 500 up has ground distance 0 and beats the one at 1. 30.01 is just past the limit of 30.
INSTANTIATE_TEST_SUITE_P(
    Table, RegistryNearest,
    ::testing::Values(NearestCase{"tower_beats_a_closer_soldier", {{2, 0, 0, true, true}, {30, 0, 0}}, 30, 1},
                      NearestCase{
                          "soldier_when_only_dead_others", {{3, 0, 0, false}, {5, 0, 0, true, true}}, 30, 1},
                      NearestCase{"equal_distance_keeps_the_earlier", {{0, 0, 10}, {10, 0, 0}}, 30, 0},
                      NearestCase{"height_is_ignored", {{0, 500, 0}, {1, 0, 0}}, 30, 0},
                      NearestCase{"on_the_circle_is_found", {{30, 0, 0}}, 30, 0},
                      NearestCase{"beyond_the_circle_is_not", {{30.01f, 0, 0}}, 30, -1},
                      NearestCase{"nearest_of_several", {{9, 0, 0}, {-4, 0, 3}, {6, 0, 0}}, 30, 1},
                      NearestCase{"dead_low_priority_is_never_picked", {{1, 0, 0, false, true}}, 30, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Registry, AnswersNoneBeforeAnythingIsRegisteredAndAfterClearAll) {
    std::vector<TestTarget*> t = Make({{1, 0, 0}});
    EXPECT_EQ(registry.GetNearestAliveEnemyInRadius({}, 10, TeamIndex::Enemy), nullptr);
    registry.AddEnemyArmy(AsTargets(t));
    registry.AddPlayerArmy({});
    EXPECT_EQ(registry.GetNearestAliveEnemyInRadius({}, 10, TeamIndex::Enemy), t[0]);
    registry.ClearAll();
    EXPECT_EQ(registry.GetNearestAliveEnemyInRadius({}, 10, TeamIndex::Enemy), nullptr);
    registry.AddEnemyArmy(AsTargets(t)); // cleared: the team may be registered again
}

TEST_F(Registry, ATeamRegisteredTwiceIsRefused) {
    // An empty list counts as a registration, so the second call is refused although no unit was
    // ever listed.
    registry.AddPlayerArmy({});
    EXPECT_THROW(registry.AddPlayerArmy({}), engine::ArgumentError);
}

TEST_F(Registry, ATeamWithNoListAnswersNothing) {
    std::vector<TestTarget*> t = Make({{1, 0, 0}});
    registry.AddEnemyArmy(AsTargets(t));
    // The enemy team holds a target 1 away, well inside the radius, so an answer here could only
    // have leaked from the wrong team.
    EXPECT_EQ(registry.GetNearestAliveEnemyInRadius({}, 10, TeamIndex::Player), nullptr);
    EXPECT_FALSE(registry.FindEnemyInDetectRadius({}, 10, TeamIndex::Player));
    EXPECT_TRUE(registry.FindAllUnitsInRadius(10, {}, TeamIndex::Player).empty());
    // A position has no null, so the query gives back the point it was asked from.
    EXPECT_EQ(registry.GetNearestEnemyPosition({4, 0, 4}, TeamIndex::Player), engine::Vector3(4, 0, 4));
}

TEST_F(Registry, TheOtherQueriesCountDeadTargetsAndUseStrictRadii) {
    std::vector<TestTarget*> t = Make({{3, 0, 0, false}, {5, 7, 0}, {-2, 0, 0}});
    registry.AddEnemyArmy(AsTargets(t));
    // T0 is 3 away and T2 is 2 away; T1 stands at exactly 5 on the ground, and a radius of 5
    // leaves it out.
    EXPECT_EQ(registry.FindAllUnitsInRadius(5, {}, TeamIndex::Enemy), (std::vector<ITarget*>{t[0], t[2]}))
        << "strictly inside, in registry order, dead ones too";
    // T2, 2 away, is the nearest: 2 is less than 2.5, but not less than 2 in the next check.
    EXPECT_TRUE(registry.FindEnemyInDetectRadius({}, 2.5f, TeamIndex::Enemy));
    EXPECT_FALSE(registry.FindEnemyInDetectRadius({}, 2, TeamIndex::Enemy));
    // From x = 4, T0 and T1 are both 1 away on the ground, since T1's height of 7 does not count.
    // T0 is listed first and wins although it is dead.
    EXPECT_EQ(registry.GetNearestEnemyPosition({4, 0, 0}, TeamIndex::Enemy), engine::Vector3(3, 0, 0))
        << "the first of two at equal distance, alive or not";
}

TEST_F(Registry, AUnitDestroyedWhileListedReadsAsGone) {
    std::vector<TestTarget*> t = Make({{1, 0, 0}, {5, 0, 0}});
    registry.AddEnemyArmy(AsTargets(t));
    engine::Destroy(t[0]->GetSceneObject());
    // Lets the destroy take effect. The registry is not told, so its list still has the entry and
    // the queries have to pass over it.
    Frames(1);
    EXPECT_EQ(registry.GetNearestAliveEnemyInRadius({}, 10, TeamIndex::Enemy), t[1]);
    EXPECT_EQ(registry.FindAllUnitsInRadius(10, {}, TeamIndex::Enemy).size(), 1u);
}

TEST_F(Registry, TheConstructorPublishesTheInstanceAndTheDestructorWithdrawsIt) {
    EXPECT_EQ(TargetFinderService::Instance(), &registry);
    {
        // The newer service takes the instance over. When it goes, the instance becomes null and
        // does not fall back to the older service, which is still alive.
        TargetFinderService newer;
        EXPECT_EQ(TargetFinderService::Instance(), &newer);
    }
    EXPECT_EQ(TargetFinderService::Instance(), nullptr);
}

// --- AttackZone --------------------------------------------------------------------------------

class Zone : public Registry {
protected:
    // The zone searches the default team (Enemy); its range is set before it wakes.
    AttackZone& MakeZone(float range) {
        engine::SceneObject& o = scene.CreateObject("Zone");
        // On an active object the zone would wake inside AddComponent and run its first search
        // before ChangeRange had set the range.
        o.SetActive(false);
        AttackZone& z = o.AddComponent<AttackZone>();
        z.ChangeRange(range);
        o.SetActive(true);
        return z;
    }
};

TEST_F(Zone, SearchesAtOnceAndThenEveryFifthOfASecond) {
    std::vector<TestTarget*> t = Make({{5, 0, 0}, {8, 0, 0}});
    registry.AddEnemyArmy(AsTargets(t));
    registry.AddPlayerArmy({});
    AttackZone& zone = MakeZone(10);
    EXPECT_EQ(zone.CurrentTarget(), t[0]) << "the first search runs when the zone is enabled";
    t[0]->Alive = false;
    Seconds(0.1);
    EXPECT_EQ(zone.CurrentTarget(), t[0]) << "a target that died keeps being held until the next search";
    // 0.1 + 0.12 = 0.22 s since the zone was enabled, just past the search due at 0.2 s.
    Seconds(0.12);
    EXPECT_EQ(zone.CurrentTarget(), t[1]);
}

TEST_F(Zone, ClearingForgetsTheTargetUntilTheNextSearch) {
    std::vector<TestTarget*> t = Make({{5, 0, 0}});
    registry.AddEnemyArmy(AsTargets(t));
    registry.AddPlayerArmy({});
    AttackZone& zone = MakeZone(10);
    zone.ClearAllTargetsInZone();
    EXPECT_EQ(zone.CurrentTarget(), nullptr);
    Seconds(0.22);
    EXPECT_EQ(zone.CurrentTarget(), t[0]);
}

TEST_F(Zone, DisablingKeepsTheTargetAndEnablingSearchesAtOnceWithOneSearchOnly) {
    std::vector<TestTarget*> t = Make({{5, 0, 0}, {8, 0, 0}});
    registry.AddEnemyArmy(AsTargets(t));
    registry.AddPlayerArmy({});
    AttackZone& zone = MakeZone(10);
    zone.SetEnabled(false);
    t[0]->Alive = false;
    // Long enough for two searches, had the zone still been running.
    Seconds(0.5);
    EXPECT_EQ(zone.CurrentTarget(), t[0]) << "a disabled zone does not search";
    zone.SetEnabled(true);
    // No frame has run since the zone was enabled, so the new target comes from the enabling call
    // itself.
    EXPECT_EQ(zone.CurrentTarget(), t[1]);
    EXPECT_EQ(zone.RoutineCount(), 1u);
    // Off and on again with no frame between: the old routine must be stopped at once, or it would
    // run beside the new one.
    zone.SetEnabled(false);
    zone.SetEnabled(true);
    EXPECT_EQ(zone.RoutineCount(), 1u) << "never two searches";
}

TEST_F(Zone, ATargetDestroyedBetweenSearchesReadsAsNone) {
    std::vector<TestTarget*> t = Make({{5, 0, 0}});
    registry.AddEnemyArmy(AsTargets(t));
    registry.AddPlayerArmy({});
    AttackZone& zone = MakeZone(10);
    engine::Destroy(t[0]->GetSceneObject());
    // The next search is not due after one frame, so the null comes from the held reference
    // noticing that its target is gone.
    Frames(1);
    EXPECT_EQ(zone.CurrentTarget(), nullptr);
}

TEST_F(Zone, RangeChangedIsRaisedAtStartAndOnEveryChange) {
    AttackZone& zone = MakeZone(10);
    int changed = 0;
    // MakeZone's own ChangeRange came before this subscription and is not counted. The start step
    // waits for the first frame, so it is.
    zone.RangeChanged.Subscribe([&] { ++changed; });
    Frames(1);
    EXPECT_EQ(changed, 1) << "the start step draws the configured range";
    zone.ChangeRange(12);
    EXPECT_EQ(changed, 2);
    EXPECT_FLOAT_EQ(zone.Range(), 12);
}

} // namespace
