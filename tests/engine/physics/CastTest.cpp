// Sphere triggers cast along their path (CastAlongPath): what the path of one step touches, on
// every kind of shape, exactly at the edge; begin, stay and end like any trigger; the nearest
// along the path reported first, so a receiver that switches the shot off keeps it from what lies
// behind; the path's start at the last step or where StartPathHere put it; layers; the queries
// see them; two of them never meet. (A thin wall between two steps, and a pooled shot placed far
// away, are in TriggerTest's table of moved triggers.)
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

class CastFixture : public PhysicsFixture {
protected:
    SphereCollider& Shot(const std::string& name, const Vector3& at, float radius = 0.1f) {
        SphereCollider& s = Sphere(name, at, radius, true);
        s.CastAlongPath = true;
        return s;
    }
    // Moves `shot` to each x in turn (y and z kept), one step each.
    void Fly(SphereCollider& shot, std::initializer_list<float> xs) {
        for (float x : xs) {
            Vector3 p = shot.GetTransform().Position();
            shot.GetTransform().SetPosition({x, p.y, p.z});
            Steps(1);
        }
    }
};

// --- Shapes ----------------------------------------------------------------------------------

struct ShapeCase {
    const char* Name;
    std::function<Collider&(Scene&)> Make; // the shape, around the origin
    float PassY;                           // the shot's height as it flies along x
    bool Touches;
    float FromX = -10, ToX = 10; // where the step's path starts and ends
    float PassZ = 0;
};

class CastShape : public CastFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CastShape, ThePathTouchesWhatComesWithinTheSphere) {
    const ShapeCase& c = GetParam();
    Collider& target = c.Make(scene);
    Listen(target);
    SphereCollider& shot = Shot("Shot", {c.FromX, c.PassY, c.PassZ}, 0.25f);
    Steps(1);
    Fly(shot, {c.ToX}); // one step straight through (or past) the shape
    EXPECT_EQ(At(2), c.Touches ? Log{"Target:Begin:Shot"} : Log{}) << c.Name;
    Steps(1);
    EXPECT_EQ(At(3), c.Touches ? Log{"Target:End:Shot"} : Log{}) << c.Name;
}

// Each shape reaches 1 above its centre (the capsule, cylinder and box along y): a sphere of 0.25
// touches it when its path passes below 1.25.
Collider& MakeBox(Scene& scene) {
    auto& box = scene.CreateObject("Target").AddComponent<BoxCollider>();
    box.Size = {0.5f, 2, 0.5f};
    return box;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CastShape,
    ::testing::Values(
        ShapeCase{"box_through", [](Scene& sc) -> Collider& { return MakeBox(sc); }, 0, true},
        ShapeCase{"box_grazed", [](Scene& sc) -> Collider& { return MakeBox(sc); }, 1.2f, true},
        ShapeCase{"box_missed", [](Scene& sc) -> Collider& { return MakeBox(sc); }, 1.3f, false},
        ShapeCase{"box_through_backwards", [](Scene& sc) -> Collider& { return MakeBox(sc); }, 0, true, 10,
                  -10},
        ShapeCase{"box_corner_grazed",
                  [](Scene& sc) -> Collider& {
                      auto& box = MakeBox(sc);
                      box.GetTransform().SetPosition({0, 0, 0.25f + 0.18f});
                      return box;
                  },
                  1.17f, true}, // 0.2546 from the edge
        ShapeCase{"box_corner_missed",
                  [](Scene& sc) -> Collider& {
                      auto& box = MakeBox(sc);
                      box.GetTransform().SetPosition({0, 0, 0.25f + 0.2f}); // the path passes the corner
                      return box;
                  },
                  1.2f, false},
        ShapeCase{"sphere_grazed",
                  [](Scene& sc) -> Collider& {
                      auto& s = sc.CreateObject("Target").AddComponent<SphereCollider>();
                      s.Radius = 1;
                      return s;
                  },
                  1.2f, true},
        ShapeCase{"sphere_missed",
                  [](Scene& sc) -> Collider& {
                      auto& s = sc.CreateObject("Target").AddComponent<SphereCollider>();
                      s.Radius = 1;
                      return s;
                  },
                  1.3f, false},
        ShapeCase{"capsule_over_its_cap",
                  [](Scene& sc) -> Collider& {
                      auto& c = sc.CreateObject("Target").AddComponent<CapsuleCollider>();
                      c.Radius = 0.3f;
                      return c;
                  },
                  1.2f, true},
        ShapeCase{"capsule_missed",
                  [](Scene& sc) -> Collider& {
                      auto& c = sc.CreateObject("Target").AddComponent<CapsuleCollider>();
                      c.Radius = 0.3f;
                      return c;
                  },
                  1.3f, false},
        ShapeCase{"capsule_cap_grazed_by_a_hair",
                  [](Scene& sc) -> Collider& {
                      auto& c = sc.CreateObject("Target").AddComponent<CapsuleCollider>();
                      c.Radius = 0.3f;
                      return c;
                  },
                  1.254f, true},
        ShapeCase{"capsule_cap_missed_by_a_hair",
                  [](Scene& sc) -> Collider& {
                      auto& c = sc.CreateObject("Target").AddComponent<CapsuleCollider>();
                      c.Radius = 0.3f;
                      return c;
                  },
                  1.256f, false},
        // Laid along z: the path along x passes over its end, inside the bounds either way.
        ShapeCase{"capsule_along_z_over_its_end",
                  [](Scene& sc) -> Collider& {
                      auto& c = sc.CreateObject("Target").AddComponent<CapsuleCollider>();
                      c.Radius = 0.3f;
                      c.Direction = 2;
                      return c;
                  },
                  0, true, -10, 10, 0.9f},
        ShapeCase{"capsule_along_z_past_its_end",
                  [](Scene& sc) -> Collider& {
                      auto& c = sc.CreateObject("Target").AddComponent<CapsuleCollider>();
                      c.Radius = 0.3f;
                      c.Direction = 2;
                      return c;
                  },
                  0, false, -10, 10, 1.3f},
        ShapeCase{"cylinder_along_z_over_its_end",
                  [](Scene& sc) -> Collider& {
                      auto& c = sc.CreateObject("Target").AddComponent<CylinderCollider>();
                      c.Radius = 0.3f;
                      c.Direction = 2;
                      return c;
                  },
                  0, true, -10, 10, 1.2f},
        ShapeCase{"cylinder_along_z_past_its_end",
                  [](Scene& sc) -> Collider& {
                      auto& c = sc.CreateObject("Target").AddComponent<CylinderCollider>();
                      c.Radius = 0.3f;
                      c.Direction = 2;
                      return c;
                  },
                  0, false, -10, 10, 1.27f},
        ShapeCase{"cylinder_grazed",
                  [](Scene& sc) -> Collider& {
                      auto& c = sc.CreateObject("Target").AddComponent<CylinderCollider>();
                      c.Radius = 0.3f;
                      return c;
                  },
                  1.2f, true},
        // Wider than the casts' grid keeps by cell (a ground, a wall): still in every cast's way.
        ShapeCase{"wall_wider_than_the_grid_keeps_by_cell",
                  [](Scene& sc) -> Collider& {
                      auto& wall = sc.CreateObject("Target").AddComponent<BoxCollider>();
                      wall.Size = {0.5f, 100, 100};
                      return wall;
                  },
                  0, true},
        ShapeCase{"mesh_through",
                  [](Scene& sc) -> Collider& {
                      auto& m = sc.CreateObject("Target").AddComponent<MeshCollider>();
                      m.SetTriangles({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}, {0, 1, 2, 0, 2, 3});
                      return m;
                  },
                  0, true},
        ShapeCase{"mesh_missed",
                  [](Scene& sc) -> Collider& {
                      auto& m = sc.CreateObject("Target").AddComponent<MeshCollider>();
                      m.SetTriangles({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}, {0, 1, 2, 0, 2, 3});
                      return m;
                  },
                  1.5f, false},
        ShapeCase{"body_part_through",
                  [](Scene& sc) -> Collider& {
                      SceneObject& unit = sc.CreateObject("Unit");
                      unit.AddComponent<RigidBody>().SetUseGravity(false);
                      SceneObject& part = sc.CreateObject("Target", &unit);
                      return part.AddComponent<BoxCollider>();
                  },
                  0, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Reports ---------------------------------------------------------------------------------

using CastTest = CastFixture;

TEST_F(CastTest, AShotStandingOnAMeshTouchesIt) {
    auto& mesh = scene.CreateObject("Target").AddComponent<MeshCollider>();
    mesh.SetTriangles({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}, {0, 1, 2, 0, 2, 3});
    Listen(mesh);
    Shot("Shot", {0.2f, 0, 0}, 0.25f);
    Shot("Away", {0.3f, 0, 0}, 0.25f);
    Steps(2);
    EXPECT_EQ(At(1), Log{"Target:Begin:Shot"}) << "0.2 from the mesh, inside its 0.25; the other 0.3";
    EXPECT_EQ(At(2), Log{"Target:Stay:Shot"});
}

TEST_F(CastTest, AShapeAlongThePathCountsFromWhereThePathFirstComesNearIt) {
    // A long capsule below the path, from x = -4 to 4: the path comes within reach of it at about
    // x = -3.9, before the wall at -2, though most of its length lies beyond the wall.
    auto& rail = scene.CreateObject("Rail").AddComponent<CapsuleCollider>();
    rail.Radius = 0.3f;
    rail.Height = 8;
    rail.Direction = 0;
    Box("Wall", {-2, 0, 0}, {0.1f, 4, 4});
    auto& shot = Shot("Shot", {-10, 0.5f, 0}, 0.25f);
    Listen(shot);
    Steps(1);
    Fly(shot, {10});
    EXPECT_EQ(At(2), (Log{"Shot:Begin:Rail", "Shot:Begin:Wall"}));
}

TEST_F(CastTest, AMeshIsReportedInItsPlaceAlongThePath) {
    auto& mesh = scene.CreateObject("Mesh").AddComponent<MeshCollider>();
    mesh.SetTriangles({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}, {0, 1, 2, 0, 2, 3});
    Box("Wall", {-5, 0, 0}, {0.1f, 2, 2});
    auto& shot = Shot("Shot", {-10, 0.5f, 0});
    Listen(shot);
    Steps(1);
    Fly(shot, {10});
    EXPECT_EQ(At(2), (Log{"Shot:Begin:Wall", "Shot:Begin:Mesh"})) << "the wall comes first along the path";
}

TEST_F(CastTest, ResolvesBeginStayAndEndOverTheSteps) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    Listen(zone);
    auto& shot = Shot("Shot", {-5, 0, 0});
    Steps(1);
    Fly(shot, {-1, -0.5f, -0.5f, 5});
    EXPECT_EQ(At(2), Log{"Zone:Begin:Shot"});
    EXPECT_EQ(At(3), Log{"Zone:Stay:Shot"});
    EXPECT_EQ(At(4), Log{"Zone:Stay:Shot"}) << "standing still inside still touches";
    EXPECT_EQ(At(5), Log{"Zone:Stay:Shot"}) << "its path out still crossed the zone";
    Steps(1);
    EXPECT_EQ(At(6), Log{"Zone:End:Shot"});
}

TEST_F(CastTest, TheNearestAlongThePathIsReportedFirstAndASwitchedOffShotReachesNothingBehind) {
    // A hull inside a shield, made before the shots, so creation order is the opposite of the
    // path's. Only what the shots are part of is looked at.
    auto& hull = Box("Hull", {6, 0, 0}, {2, 2, 2});
    Listen(hull);
    auto& shield = Sphere("Shield", {5, 0, 0}, 2.5f, true);
    auto& shot = Shot("Shot", {0, 0, 0});
    Listen(shot);
    Steps(1);
    Fly(shot, {9});
    auto shots = [this](int s) {
        Log out;
        for (const std::string& e : At(s))
            if (e.find("Shot") != std::string::npos) out.push_back(e);
        return out;
    };
    EXPECT_EQ(shots(2), (Log{"Shot:Begin:Shield", "Hull:Begin:Shot", "Shot:Begin:Hull"}));

    // Now the shield swallows every shot it meets.
    Listen(shield).OnReport = [&](const std::string& hook, Collider& other) {
        if (hook == "Begin") other.GetSceneObject().SetActive(false);
    };
    auto& second = Shot("SecondShot", {0, 0, 1});
    Listen(second);
    Steps(1);
    second.GetTransform().SetPosition({9, 0, 1});
    Steps(1);
    EXPECT_EQ(shots(4), Log{"Shield:Begin:SecondShot"}) << "the hull behind hears nothing";
}

TEST_F(CastTest, EachShotsReportsComeTogetherInTheOrderTheShotsWereMade) {
    auto& near = Box("Near", {2, 0, 0}, {0.1f, 4, 8});
    Listen(near);
    auto& far = Box("Far", {6, 0, 0}, {0.1f, 4, 8});
    Listen(far);
    auto& first = Shot("First", {0, 0, -2});
    auto& second = Shot("Second", {0, 0, 2});
    Steps(1);
    // Along their paths the walls come at 0.25 and 0.75 for the first shot, 0.1 and 0.9 for the
    // second: nearest first for each shot, not across them.
    first.GetTransform().SetPosition({8, 0, -2});
    second.GetTransform().SetPosition({1.5f, 0, 2});
    second.StartPathHere();
    second.GetTransform().SetPosition({6.5f, 0, 2});
    Steps(1);
    EXPECT_EQ(At(2), (Log{"Near:Begin:First", "Far:Begin:First", "Near:Begin:Second", "Far:Begin:Second"}));
}

TEST_F(CastTest, APlacedShotStartsItsPathWhereItWasPlaced) {
    auto& behind = Box("Behind", {0, 0, 0}, {0.05f, 2, 2});
    Listen(behind);
    auto& plate = Box("Plate", {10.5f, 0, 0}, {0.05f, 2, 2});
    Listen(plate);
    auto& shot = Shot("Shot", {-50, 0, 0});
    Steps(1);
    // As a weapon does with a pooled shot: placed at its muzzle, then the first move of its flight,
    // all before the next step.
    shot.GetTransform().SetPosition({10, 0, 0});
    shot.StartPathHere();
    shot.GetTransform().SetPosition({11.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(At(2), Log{"Plate:Begin:Shot"})
        << "the plate between the muzzle and the shot, not the one before";

    // Without the placement the whole way from where it stood is its path.
    auto& far = Box("Far", {30, 0, 5}, {0.05f, 2, 2});
    Listen(far);
    shot.GetTransform().SetPosition({20, 0, 5});
    Steps(1);
    shot.GetTransform().SetPosition({40, 0, 5});
    Steps(1);
    EXPECT_EQ(At(4), Log{"Far:Begin:Shot"});
}

TEST_F(CastTest, AShotSwitchedOffAndOnInsideAZoneBeginsAgain) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    Listen(zone);
    auto& shot = Shot("Shot", {0, 0, 0});
    Steps(2);
    ASSERT_EQ(At(2), Log{"Zone:Stay:Shot"});
    shot.GetSceneObject().SetActive(false);
    shot.GetSceneObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(At(3), Log{"Zone:Begin:Shot"}) << "no end for leaving the world, a fresh begin";
}

TEST_F(CastTest, LayersThatDoNotCollideDoNotTouch) {
    World().SetLayerCollision(4, 5, false);
    auto& wall = Box("Wall", {5, 0, 0}, {0.1f, 4, 4});
    wall.GetSceneObject().SetLayer(4);
    Listen(wall);
    auto& shot = Shot("Shot", {0, 0, 0});
    shot.GetSceneObject().SetLayer(5);
    Steps(1);
    Fly(shot, {10});
    EXPECT_TRUE(log.empty());
}

TEST_F(CastTest, TwoCastShotsNeverMeetButAnOrdinaryTriggerDoes) {
    auto& a = Shot("A", {0, 0, 0}, 0.5f);
    Listen(a);
    Shot("B", {0.2f, 0, 0}, 0.5f);
    Sphere("Plain", {0, 0.3f, 0}, 0.5f, true);
    Steps(1);
    EXPECT_EQ(At(1), Log{"A:Begin:Plain"});
}

TEST_F(CastTest, ShotsTakenOutOfTheWorldInAnyOrderBeginAgainWhenBack) {
    auto& zone = Box("Zone", {0, 0, 0}, {8, 4, 4}, true);
    Listen(zone);
    auto& a = Shot("A", {-1, 0, 0});
    auto& b = Shot("B", {1, 0, 0});
    Steps(2);
    ASSERT_EQ(At(2), (Log{"Zone:Stay:A", "Zone:Stay:B"}));
    b.GetSceneObject().SetActive(false); // the later-made one first
    a.GetSceneObject().SetActive(false);
    a.GetSceneObject().SetActive(true);
    b.GetSceneObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(At(3), (Log{"Zone:Begin:A", "Zone:Begin:B"}));
}

TEST_F(CastTest, QueriesFindCastShots) {
    Shot("Shot", {3, 0, 0}, 0.5f).GetSceneObject().SetLayer(2);
    Steps(1);
    std::vector<Collider*> near = Physics::OverlapSphere({0, 0, 0}, 2.6f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->Name(), "Shot");
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2.4f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 5, AllLayers, TriggerQuery::Ignore).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 5, Physics::LayerMask({3})).empty());
    auto hit = Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->HitCollider->Name(), "Shot");
    EXPECT_NEAR(hit->Distance, 12.5f, 1e-3f);
    EXPECT_NEAR(hit->Normal.x, -1, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {1, 0, 0}, 100)) << "from inside, the ray leaves it";
}

TEST_F(CastTest, QueriesBesideCastShotsSeeTheOtherShapesAsTheyAre) {
    Shot("Shot", {50, 0, 0});
    // A long box turned across the ray: its near face is 0.5 before its centre, not 5.
    auto& beam = Box("Beam", {0, 0, 0}, {1, 1, 10});
    beam.GetTransform().SetEulerAngles({0, 90, 0});
    Steps(1);
    auto hit = Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->HitCollider->Name(), "Beam");
    EXPECT_NEAR(hit->Distance, 9.5f, 1e-3f);
}

} // namespace
} // namespace engine::test
