// One fixed physics step of a scene with dynamic bodies and trigger zones, through the engine
// (components, sync, write-back, pair diff, delivery to components) and through bare Bullet doing
// the same work by hand (ghost zones, pose write-back to plain structs, pair-cache diff, counting
// reports). Compare the two rows of a pair: engine time / bare time is the engine's overhead.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

using namespace engine;

constexpr int WarmUpSteps = 20;

// Bodies on a grid above a floor, zones in a row on the floor; the same layout for both runs.
Vector3 BodyPosition(int i) { return Vector3(float(i % 20) * 1.5f - 15, 1 + float(i / 20) * 1.2f, float((i / 20) % 10) * 1.5f - 7); }
Vector3 ZonePosition(int i) { return Vector3(float(i % 10) * 3 - 15, 0.5f, float(i / 10) * 3 - 7); }

struct CountReports : Component {
    long* Count;
    explicit CountReports(long& c) : Count(&c) {}
    void OnTriggerBegin(Collider&) override { ++*Count; }
    void OnTriggerStay(Collider&) override { ++*Count; }
    void OnTriggerEnd(Collider&) override { ++*Count; }
};

void EngineStep(benchmark::State& state) {
    const int bodies = int(state.range(0)), zones = int(state.range(1));
    long reports = 0;
    Scene scene("Bench");
    SceneObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().Size = {60, 1, 60};
    for (int i = 0; i < zones; ++i) {
        SceneObject& z = scene.CreateObject("Zone");
        z.GetTransform().SetPosition(ZonePosition(i));
        auto& box = z.AddComponent<BoxCollider>();
        box.Size = {2, 1, 2};
        box.IsTrigger = true;
        z.AddComponent<CountReports>(reports);
    }
    for (int i = 0; i < bodies; ++i) {
        SceneObject& b = scene.CreateObject("Body");
        b.GetTransform().SetPosition(BodyPosition(i));
        b.AddComponent<SphereCollider>().Radius = 0.4f;
        b.AddComponent<RigidBody>();
    }
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    for (int i = 0; i < WarmUpSteps; ++i) world.Step();
    for (auto _ : state) world.Step();
    state.counters["reports/step"] = benchmark::Counter(double(reports), benchmark::Counter::kAvgIterations);
}

struct BarePose {
    btVector3 Position;
    btQuaternion Rotation;
};

struct BarePair {
    const btCollisionObject* A;
    const btCollisionObject* B;
    friend bool operator<(const BarePair& x, const BarePair& y) { return x.A != y.A ? x.A < y.A : x.B < y.B; }
    friend bool operator==(const BarePair& x, const BarePair& y) { return x.A == y.A && x.B == y.B; }
};

void BareStep(benchmark::State& state) {
    const int bodies = int(state.range(0)), zones = int(state.range(1));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostCallback;
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});
    world.setForceUpdateAllAabbs(false);

    btBoxShape floorShape({30, 0.5f, 30});
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
    world.addCollisionObject(&floor, 1, -1);
    floor.forceActivationState(ISLAND_SLEEPING);

    btBoxShape zoneShape({1, 0.5f, 1});
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
    for (int i = 0; i < zones; ++i) {
        auto g = std::make_unique<btPairCachingGhostObject>();
        g->setCollisionShape(&zoneShape);
        Vector3 p = ZonePosition(i);
        g->setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
        g->setCollisionFlags(g->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(g.get(), 1, -1);
        g->forceActivationState(DISABLE_DEACTIVATION);
        ghosts.push_back(std::move(g));
    }
    btSphereShape ball(0.4f);
    btVector3 inertia;
    ball.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> rigid;
    for (int i = 0; i < bodies; ++i) {
        auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &ball, inertia));
        Vector3 p = BodyPosition(i);
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
        b->setCcdMotionThreshold(0.4f);
        b->setCcdSweptSphereRadius(0.36f);
        world.addRigidBody(b.get(), 1, -1);
        rigid.push_back(std::move(b));
    }
    std::vector<BarePose> poses(static_cast<size_t>(bodies));
    std::vector<BarePair> previous, current;
    btAlignedObjectArray<btPersistentManifold*> manifolds;
    long reports = 0;
    auto step = [&] {
        world.stepSimulation(0.02f, 0);
        for (size_t i = 0; i < rigid.size(); ++i)
            if (rigid[i]->isActive())
                poses[i] = {rigid[i]->getWorldTransform().getOrigin(), rigid[i]->getWorldTransform().getRotation()};
        current.clear();
        for (auto& g : ghosts) {
            btBroadphasePairArray& pairs = g->getOverlappingPairCache()->getOverlappingPairArray();
            for (int p = 0; p < pairs.size(); ++p) {
                btBroadphasePair* pair = world.getPairCache()->findPair(pairs[p].m_pProxy0, pairs[p].m_pProxy1);
                if (!pair || !pair->m_algorithm) continue;
                manifolds.resize(0);
                pair->m_algorithm->getAllContactManifolds(manifolds);
                for (int m = 0; m < manifolds.size(); ++m)
                    for (int c = 0; c < manifolds[m]->getNumContacts(); ++c)
                        if (manifolds[m]->getContactPoint(c).getDistance() <= 0.005f) {
                            const btCollisionObject* other =
                                manifolds[m]->getBody0() == g.get() ? manifolds[m]->getBody1() : manifolds[m]->getBody0();
                            current.push_back({g.get(), other});
                            break;
                        }
            }
        }
        std::sort(current.begin(), current.end());
        current.erase(std::unique(current.begin(), current.end()), current.end());
        // Begin, stay and end reports: every pair of either list once.
        std::vector<BarePair> all;
        std::set_union(current.begin(), current.end(), previous.begin(), previous.end(), std::back_inserter(all));
        reports += long(all.size());
        previous.swap(current);
    };
    for (int i = 0; i < WarmUpSteps; ++i) step();
    reports = 0;
    for (auto _ : state) step();
    benchmark::DoNotOptimize(poses.data());
    for (auto& b : rigid) world.removeRigidBody(b.get());
    for (auto& g : ghosts) world.removeCollisionObject(g.get());
    world.removeCollisionObject(&floor);
    state.counters["reports/step"] = benchmark::Counter(double(reports), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(EngineStep)->Args({200, 50})->Args({500, 50})->Unit(benchmark::kMicrosecond);
BENCHMARK(BareStep)->Args({200, 50})->Args({500, 50})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
