// The segment chain: templates loaded from content, built by the factory through the container
// and chained by the spawner in a real scene and frame loop.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "engine/content/ContentError.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "game/units/RedArmySquad.h"
#include "tests/game/SegmentFixture.h"
#include "tests/game/TokenFixture.h"

using namespace game;
using segmenttest::SegmentFixture;
using segmenttest::Template;

namespace {

// One chain run. Built[0] is the id the load must give, and each later entry is the result of one
// SpawnNextEnvironment call, so five entries mean one load and four spawns.
struct ChainCase {
    const char* Name;
    std::vector<Template> Templates;
    int SavedId;
    std::vector<int> Built; // ids in build order: the load, then each level change
};

class Chain : public SegmentFixture, public ::testing::WithParamInterface<ChainCase> {};

// Walks the chain one spawn at a time while keeping its own sum of lengths to predict each place.
// For ThreeFromSavedOne the load gives id 1 (length 120), then id 2 must stand at z 120, id 0 at
// 200, id 1 at 300 and id 2 at 420.
TEST_P(Chain, BuildsTheNextIdBeyondTheLastAndKeepsOnlyTheSegmentBefore) {
    const ChainCase& c = GetParam();
    Compose(c.Templates);
    // Looks the length up by id, not by index, because IdsNotInArrayOrder lists id 2 first. An id
    // missing from the case would count as length 0.
    auto lengthOf = [&](int id) {
        for (const Template& t : c.Templates)
            if (t.Id == id) return t.Length;
        return 0.0f;
    };
    int changed = 0;
    // Subscribed before the load, so that the load's own change is counted. That is why the count
    // is 1 afterwards and k + 1 after spawn k.
    Spawner->Changed().Subscribe([&] { ++changed; });
    Load(c.SavedId);

    // Held as Ref and not as plain pointers: the loop later asks whether a segment has been
    // destroyed, and a Ref can be tested for that after its object is gone.
    std::vector<engine::Ref<GameEnvironment>> built{Spawner->CurrentEnvironment()};
    ASSERT_TRUE(built[0]);
    EXPECT_EQ(built[0]->Id(), c.Built[0]);
    EXPECT_EQ(built[0]->GetTransform().Position(), engine::Vector3(1, 0.5f, 0)) << "the first keeps its place";
    // With a single segment built there is none before it, so the last and the current one are the
    // same object.
    EXPECT_EQ(Spawner->LastEnvironment(), built[0].Get());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(SavedRecord(), "(none)") << "the load saves nothing";
    EXPECT_TRUE(built[0]->CurrentLevelRockWall().GetSceneObject().ActiveSelf()) << "the first segment is closed behind";

    // The z at which the next segment must begin. The first stands at z 0, so this starts as its
    // length and grows by each new segment's length at the end of the loop.
    float start = lengthOf(c.Built[0]);
    for (size_t k = 1; k < c.Built.size(); ++k) {
        Spawner->SpawnNextEnvironment();
        GameEnvironment* next = Spawner->CurrentEnvironment();
        built.emplace_back(next);
        EXPECT_EQ(next->Id(), c.Built[k]) << "build " << k;
        // Later segments are put at height 0, unlike the first, which stays at 0.5. Only x is the
        // same for both.
        EXPECT_EQ(next->GetTransform().Position(), engine::Vector3(1, 0, start)) << "build " << k;
        EXPECT_EQ(Spawner->LastEnvironment(), built[k - 1].Get());
        // Each spawn saves the id of the new current segment, so a later launch can resume from
        // it.
        EXPECT_EQ(SavedRecord(), engine::Format(R"({"Id":{0}})", c.Built[k]));
        EXPECT_FALSE(next->CurrentLevelRockWall().GetSceneObject().ActiveSelf()) << "only the first is closed at once";
        EXPECT_EQ(changed, int(k) + 1);
        Frame(); // destruction takes effect at the end of the frame
        // After the first spawn there is no segment two back, so the check starts with the second.
        if (k >= 2) {
            EXPECT_FALSE(built[k - 2]) << "the segment two back is gone after build " << k;
        }
        EXPECT_TRUE(built[k - 1]);
        start += lengthOf(c.Built[k]);
    }
    // The current segment and the one before it remain, however long the chain was. The min covers
    // a case that builds just one.
    EXPECT_EQ(scene.FindObjectsOfType<GameEnvironment>().size(), std::min<size_t>(2, c.Built.size()));
}

// After the highest id the chain wraps to 0: saved id 1 of three gives 1, 2, 0, 1, 2. With a
// single template the wrap leads back to the same id, so a new copy of segment 0 follows the old
// one, at z 60 and then 120.
INSTANTIATE_TEST_SUITE_P(Segments, Chain,
                         ::testing::Values(ChainCase{"ThreeFromSavedOne", {{0, 100}, {1, 120}, {2, 80}}, 1, {1, 2, 0, 1, 2}},
                                           ChainCase{"ThreeFromZero", {{0, 100}, {1, 120}, {2, 80}}, 0, {0, 1, 2, 0}},
                                           ChainCase{"IdsNotInArrayOrder", {{2, 50}, {0, 30}, {1, 40}}, 2, {2, 0, 1}},
                                           ChainCase{"SingleTemplate", {{0, 60}}, 0, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A record edited by hand or left from a build with more segments must not block every launch.
class BadStoredId : public SegmentFixture, public ::testing::WithParamInterface<int> {};

// A stored id without a template falls back to id 0. Unlike a normal load this one does save, so
// the bad record is replaced, and it leaves one warning and no error.
TEST_P(BadStoredId, BuildsTheFirstTemplateSavesItsIdAndWarns) {
    Compose({{0, 100}, {1, 120}, {2, 80}});
    Load(GetParam());
    ASSERT_NE(Spawner->CurrentEnvironment(), nullptr);
    EXPECT_EQ(Spawner->CurrentEnvironment()->Id(), 0);
    EXPECT_EQ(SavedRecord(), R"({"Id":0})");
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_NE(Warnings[0].find(engine::Format("segment id {0} names no segment template", GetParam())),
              std::string::npos)
        << Warnings[0];
    EXPECT_TRUE(Errors.empty());
    Spawner->SpawnNextEnvironment();
    EXPECT_EQ(Spawner->CurrentEnvironment()->Id(), 1) << "the cycle goes on from there";
}

// With ids 0 to 2 these are one below the range, the first one past it and one further out.
INSTANTIATE_TEST_SUITE_P(Segments, BadStoredId, ::testing::Values(-1, 3, 7));

using Factory = SegmentFixture;

// Uses the factory directly, without the spawner's loading step, so the test calls Load itself.
// Before that call Count is 0.
TEST_F(Factory, CountIsZeroUntilLoadAndAnUnknownIdBuildsNothing) {
    Compose({{0, 100}, {1, 120}});
    auto& factory = Container->Resolve<IEnvironmentFactory>();
    EXPECT_EQ(factory.Count(), 0);
    factory.Load();
    EXPECT_EQ(factory.Count(), 2);
    // Id 2 is the boundary: it equals the count, one past the last valid id.
    for (int id : {-1, 2, 99}) {
        try {
            factory.Create(id, nullptr);
            ADD_FAILURE() << "id " << id << " built a segment";
        } catch (const engine::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "environmentId");
        }
    }
    // The refused calls must leave no half-built segment in the scene.
    EXPECT_TRUE(scene.FindObjectsOfType<GameEnvironment>().empty());
    GameEnvironment& built = factory.Create(1, &Spawner->GetTransform());
    EXPECT_EQ(built.Id(), 1);
    EXPECT_EQ(built.GetTransform().Parent(), &Spawner->GetTransform());
}

// Problem is a fragment looked for inside the error text, so the words around it may change.
struct IdsCase {
    const char* Name;
    std::vector<Template> Templates;
    const char* Problem;
};

class FactoryIds : public SegmentFixture, public ::testing::WithParamInterface<IdsCase> {};

// A refused load must not leave part of the list behind: Count is still 0 afterwards.
TEST_P(FactoryIds, LoadRefusesACycleWithAGapOrATwice) {
    Compose(GetParam().Templates);
    auto& factory = Container->Resolve<IEnvironmentFactory>();
    try {
        factory.Load();
        ADD_FAILURE() << "loaded";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().Problem), std::string::npos) << e.what();
    }
    EXPECT_EQ(factory.Count(), 0);
}

// In Twice both templates are called Segment1, so the message needs the index [2] to tell them
// apart. In Gap two templates allow the ids 0 and 1, and the 2 found at [1] breaks that.
INSTANTIATE_TEST_SUITE_P(
    Segments, FactoryIds,
    ::testing::Values(IdsCase{"Twice", {{0, 10}, {1, 10}, {1, 10}}, "'Segment1' and 'Segment1' (at [2]) both have id 1"},
                      IdsCase{"Gap", {{0, 10}, {2, 10}}, "[1] 'Segment2' has id 2; the ids must run 0 to 1"},
                      IdsCase{"Negative", {{-1, 10}}, "has id -1"}, IdsCase{"None", {}, "no segment templates"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two templates share id 0, and the error must come out of the awaited LoadAsync. The failed step
// leaves neither a current segment nor a saved record.
TEST_F(Factory, TheLoadingStepFailsWhenTheCycleIsBroken) {
    Compose({{0, 10}, {0, 10}});
    bool failed = false;
    [&]() -> engine::Task<> {
        try {
            co_await Spawner->LoadAsync();
        } catch (const engine::InvalidOperationError&) {
            failed = true;
        }
    }().Forget();
    Frames(2);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Spawner->CurrentEnvironment(), nullptr);
    EXPECT_EQ(SavedRecord(), "(none)");
}

struct BrokenCase {
    const char* Name;
    std::string Json;
    const char* Field;
};

class BrokenTemplate : public SegmentFixture, public ::testing::WithParamInterface<BrokenCase> {};

// The file is called Broken while the object in it is Segment0, so the checks for the file and for
// the object can't pass on the same word.
TEST_P(BrokenTemplate, FailsToLoadNamingThePartAndTheField) {
    Write("Broken", GetParam().Json);
    try {
        Content().Template("Broken");
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().Field), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Segment0"), std::string::npos) << e.what();
        EXPECT_NE(e.File().find("Broken.json"), std::string::npos) << e.what();
        EXPECT_NE(e.JsonPath().find("components["), std::string::npos) << e.what();
    }
}

// Removes the first occurrence of part. If part isn't found the text comes back unchanged, so
// NoBase depends on matching SegmentJson's spelling and spacing exactly.
std::string Without(std::string json, const std::string& part) {
    size_t at = json.find(part);
    return at == std::string::npos ? json : json.erase(at, part.size());
}

INSTANTIATE_TEST_SUITE_P(
    Segments, BrokenTemplate,
    ::testing::Values(BrokenCase{"NoRoutePoint", segmenttest::SegmentJson(0, 10, 0), "_pathes"},
                      BrokenCase{"NoRock", segmenttest::SegmentJson(0, 10, 2, 0), "_rocks"},
                      BrokenCase{"NoLength", segmenttest::SegmentJson(0, 0), "_lenght"},
                      BrokenCase{"NoBase",
                                 Without(segmenttest::SegmentJson(0, 10),
                                         R"("_militaryBase": {"ref": "Base", "component": "MilitaryBase"}, )"),
                                 "_militaryBase"}),
    [](const auto& info) { return std::string(info.param.Name); });

class Ticks : public SegmentFixture {
protected:
    // The frame ticks and physics steps that reached the tower of the segment's army.
    struct Count {
        int Frames = 0, Steps = 0;
    };
    // Counts from the moment of the call, on the tower of the first squad, so the segment must
    // already be built. The handlers write to the returned Count through a reference.
    Count& Watch(GameEnvironment& segment) {
        auto& tower = *segment.RedArmy().Squads().front()->GetSceneObject().GetComponentInChildren<
            combat_test::RecordingTower>();
        Count& count = _counts.emplace_back();
        tower.Ticked.Subscribe([&count] { ++count.Frames; });
        tower.FixedTicked.Subscribe([&count] { ++count.Steps; });
        return count;
    }

private:
    // A deque because adding at its end leaves references to earlier elements valid. In a vector
    // the second Watch could move the first Count away from its handlers.
    std::deque<Count> _counts;
};

TEST_F(Ticks, OnlyTheCurrentSegmentsArmyIsTicked) {
    Compose({{0, 10}, {1, 10}});
    Spawner->Tick(); // nothing built yet: nothing to tick
    Spawner->FixedTick();
    Load(0);
    Count& first = Watch(*Spawner->CurrentEnvironment());
    Frame(0.05);
    EXPECT_EQ(first.Frames, 1) << "the container ticks the spawner every frame";
    EXPECT_GE(first.Steps, 2);
    // A copy, since first is a live reference that would change along with the count it is
    // compared to.
    const Count before = first;
    // One spawn leaves the previous segment in the scene, so its unchanged counts below mean that
    // it isn't ticked, not that it is gone.
    Spawner->SpawnNextEnvironment();
    Count& second = Watch(*Spawner->CurrentEnvironment());
    Frame(0.05); // two or three physics steps
    EXPECT_EQ(first.Frames, before.Frames) << "the previous army stands still";
    EXPECT_EQ(first.Steps, before.Steps);
    EXPECT_EQ(second.Frames, 1);
    EXPECT_GE(second.Steps, 2);
}

} // namespace
