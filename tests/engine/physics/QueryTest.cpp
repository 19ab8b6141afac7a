// Sphere overlap and ray cast: layer masks, triggers, deterministic order, and colliders moved by
// transform writes since the last step.
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace engine::test {
namespace {

using QueryTest = PhysicsFixture;

// Keeps the order of the query's result, so comparing the names also checks the order.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs)
        out.push_back(c->Name());
    return out;
}

class QueryScene : public PhysicsFixture {
protected:
    QueryScene() {
        // Creation order differs from distance order on purpose.
        Sphere("Far", {4, 0, 0}, 0.5f).GetSceneObject().SetLayer(3);
        Sphere("Near", {1, 0, 0}, 0.5f).GetSceneObject().SetLayer(2);
        Box("Zone", {0, 0, 2}, {1, 1, 1}, true).GetSceneObject().SetLayer(2);
        Box("Outside", {20, 0, 0}, {1, 1, 1});
        auto& unit = Sphere("Unit", {-2, 0, 0}, 0.5f);
        // Without gravity the unit keeps its height during the step below, and the distances
        // expected by the ray tests hold.
        unit.GetSceneObject().AddComponent<RigidBody>().SetUseGravity(false);
        Steps(1);
    }
};

// The nearest surfaces lie 3.5, 0.5, 1.5 and 1.5 from the origin in creation order, so sorting by
// distance would put Near first. Outside begins at 19.5, beyond the radius.
TEST_F(QueryScene, OverlapSphereFindsEachColliderOnceInCreationOrder) {
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5)),
              (std::vector<std::string>{"Far", "Near", "Zone", "Unit"}));
}

TEST_F(QueryScene, OverlapSphereHonoursTheLayerMaskAndTriggerSetting) {
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5, Physics::LayerMask({2}))),
              (std::vector<std::string>{"Near", "Zone"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5, Physics::LayerMask({2}), TriggerQuery::Ignore)),
              (std::vector<std::string>{"Near"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 5, Physics::LayerMask({7})).empty());
}

// No step runs between the moves and the query. Both shapes reach 0.5 from their centres, so at
// 0.9 they come within 0.4 of the origin, inside 0.45; Near stays out at 0.5. One of the two has a
// body and the other has none, so both kinds are covered.
TEST_F(QueryScene, OverlapSphereSeesATransformWrittenSinceTheLastStep) {
    scene.Find("Outside")->GetTransform().SetPosition({0, 0, -0.9f});
    scene.Find("Unit")->GetTransform().SetPosition({0, -0.9f, 0});
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.45f)), (std::vector<std::string>{"Outside", "Unit"}));
}

// Unit's surface is at x = -2.5, 7.5 from the start. The mask for layer 3 lets the ray pass Unit
// and Near and reach Far. A length of 5 ends at x = -5, short of everything, and a zero direction
// hits nothing.
TEST_F(QueryScene, RaycastHitsTheNearestAcceptedCollider) {
    auto hit = Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->HitCollider->Name(), "Unit");
    EXPECT_NEAR(hit->Distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit->Normal.x, -1, 1e-3f);
    auto masked = Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 100, Physics::LayerMask({3}));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->HitCollider->Name(), "Far");
    EXPECT_FALSE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 5));
    EXPECT_FALSE(Physics::Raycast({-10, 0, 0}, {0, 0, 0}, 100));
}

// The hits lie at 7.5, 10.5, 13.5 and 29.5, though Far was made before Near. Zone starts at z =
// 1.5, beside the ray.
TEST_F(QueryScene, RaycastAllListsHitsNearestFirst) {
    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll({-10, 0, 0}, {1, 0, 0}, 100))
        names.push_back(h.HitCollider->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Unit", "Near", "Far", "Outside"}));
}

// Both balls sit at the zone's centre, so only their layers can tell them apart. The pair is
// switched off as (4, 5) and read back as (5, 4): the order of the two layers doesn't matter.
TEST_F(QueryTest, LayerMatrixKeepsLayersApart) {
    World().SetLayerCollision(4, 5, false);
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    zone.GetSceneObject().SetLayer(4);
    Listen(zone);
    Sphere("Ignored", {0, 0, 0}, 0.5f).GetSceneObject().SetLayer(5);
    Sphere("Seen", {0, 0, 0}, 0.5f).GetSceneObject().SetLayer(6);
    Steps(1);
    EXPECT_EQ(At(1), (std::vector<std::string>{"Zone:Begin:Seen"}));
    EXPECT_FALSE(World().LayersCollide(5, 4));
    EXPECT_TRUE(World().LayersCollide(4, 6));
}

} // namespace
} // namespace engine::test
