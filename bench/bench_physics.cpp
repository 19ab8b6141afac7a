// One fixed physics step of a scene with dynamic bodies and trigger zones, through the engine
// (components, sync, write-back, pair diff, delivery to components) and through bare Bullet doing
// the same work by hand (ghost zones, pose write-back to plain structs, pair-cache diff, counting
// reports). Compare the two rows of a pair: engine time / bare time is the engine's overhead.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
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
Vector3 BodyPosition(int i) {
    return Vector3(float(i % 20) * 1.5f - 15, 1 + float(i / 20) * 1.2f, float((i / 20) % 10) * 1.5f - 7);
}
Vector3 ZonePosition(int i) {
    return Vector3(float(i % 10) * 3 - 15, 0.5f, float(i / 10) * 3 - 7);
}

struct CountReports : Component {
    long* Count;
    explicit CountReports(long& c) : Count(&c) {}
    void OnTriggerBegin(Collider&) override { ++*Count; }
    void OnTriggerStay(Collider&) override { ++*Count; }
    void OnTriggerEnd(Collider&) override { ++*Count; }
};

// The engine's scene: floor, zones with a component counting reports, bodies.
struct EngineScene {
    EngineScene(int bodies, int zones) {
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
        world = &PhysicsWorld::Of(scene);
    }
    void Step() { world->Step(); }
    long reports = 0;
    Scene scene{"Bench"};
    PhysicsWorld* world = nullptr;
};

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

// Bare Bullet doing the same work by hand: the same layout with ghost zones, poses written to
// plain structs, the ghosts' pairs read through the world's pair cache and diffed per step.
struct BareScene {
    BareScene(int bodies, int zones)
        : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
        world.addCollisionObject(&floor, 1, -1);
        floor.forceActivationState(ISLAND_SLEEPING);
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
        btVector3 inertia;
        ball.calculateLocalInertia(1, inertia);
        for (int i = 0; i < bodies; ++i) {
            auto b = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &ball, inertia));
            Vector3 p = BodyPosition(i);
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
            b->setCcdMotionThreshold(0.4f);
            b->setCcdSweptSphereRadius(0.36f);
            world.addRigidBody(b.get(), 1, -1);
            rigid.push_back(std::move(b));
        }
        poses.resize(rigid.size());
    }
    ~BareScene() {
        for (auto& b : rigid)
            world.removeRigidBody(b.get());
        for (auto& g : ghosts)
            world.removeCollisionObject(g.get());
        world.removeCollisionObject(&floor);
    }

    void Step() {
        world.stepSimulation(0.02f, 0);
        for (size_t i = 0; i < rigid.size(); ++i)
            if (rigid[i]->isActive())
                poses[i] = {rigid[i]->getWorldTransform().getOrigin(),
                            rigid[i]->getWorldTransform().getRotation()};
        current.clear();
        for (auto& g : ghosts)
            ReadGhost(*g);
        std::sort(current.begin(), current.end());
        current.erase(std::unique(current.begin(), current.end()), current.end());
        // Begin, stay and end reports: every pair of either list once.
        merged.clear();
        std::set_union(current.begin(), current.end(), previous.begin(), previous.end(),
                       std::back_inserter(merged));
        reports += long(merged.size());
        previous.swap(current);
    }

    void ReadGhost(btPairCachingGhostObject& g) {
        btBroadphasePairArray& pairs = g.getOverlappingPairCache()->getOverlappingPairArray();
        for (int p = 0; p < pairs.size(); ++p) {
            btBroadphasePair* pair = world.getPairCache()->findPair(pairs[p].m_pProxy0, pairs[p].m_pProxy1);
            if (!pair || !pair->m_algorithm) continue;
            manifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m)
                for (int c = 0; c < manifolds[m]->getNumContacts(); ++c)
                    if (manifolds[m]->getContactPoint(c).getDistance() <= 0.005f) {
                        const btCollisionObject* a = manifolds[m]->getBody0();
                        const btCollisionObject* b = manifolds[m]->getBody1();
                        current.push_back({&g, a == &g ? b : a});
                        break;
                    }
        }
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostCallback;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape floorShape{btVector3(30, 0.5f, 30)};
    btBoxShape zoneShape{btVector3(1, 0.5f, 1)};
    btSphereShape ball{0.4f};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
    std::vector<std::unique_ptr<btRigidBody>> rigid;
    std::vector<BarePose> poses;
    std::vector<BarePair> previous, current, merged;
    btAlignedObjectArray<btPersistentManifold*> manifolds;
    long reports = 0;
};

// Steps a scene; every StepsPerScene steps a fresh one is built (untimed), so both runs measure
// the same stretch of simulation (bodies falling, landing, settling among the zones).
template <class S> void StepScene(benchmark::State& state) {
    constexpr int StepsPerScene = 100;
    std::unique_ptr<S> scene;
    long reports = 0;
    int steps = 0;
    for (auto _ : state) {
        if (steps % StepsPerScene == 0) {
            state.PauseTiming();
            if (scene) reports += scene->reports;
            scene.reset();
            scene = std::make_unique<S>(int(state.range(0)), int(state.range(1)));
            for (int i = 0; i < WarmUpSteps; ++i)
                scene->Step();
            scene->reports = 0;
            state.ResumeTiming();
        }
        scene->Step();
        ++steps;
    }
    reports += scene->reports;
    state.counters["reports/step"] = benchmark::Counter(double(reports) / double(steps));
}
// Both scenes stepped in turn, each step timed on its own, so machine load hits both alike;
// reports the engine's time over bare Bullet's as "engine/bare".
void EngineOverBare(benchmark::State& state) {
    constexpr int StepsPerScene = 100;
    std::unique_ptr<EngineScene> engineScene;
    std::unique_ptr<BareScene> bareScene;
    double engineSeconds = 0, bareSeconds = 0;
    int steps = 0;
    auto timed = [](auto& scene) {
        auto start = std::chrono::steady_clock::now();
        scene.Step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        if (steps % StepsPerScene == 0) {
            engineScene = std::make_unique<EngineScene>(int(state.range(0)), int(state.range(1)));
            bareScene = std::make_unique<BareScene>(int(state.range(0)), int(state.range(1)));
            for (int i = 0; i < WarmUpSteps; ++i) {
                engineScene->Step();
                bareScene->Step();
            }
        }
        engineSeconds += timed(*engineScene);
        bareSeconds += timed(*bareScene);
        ++steps;
    }
    state.counters["engine/bare"] = engineSeconds / bareSeconds;
}

} // namespace

BENCHMARK(EngineOverBare)->Args({200, 50})->Args({500, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(StepScene<EngineScene>)
    ->Name("EngineStep")
    ->Args({200, 50})
    ->Args({500, 50})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(StepScene<BareScene>)
    ->Name("BareStep")
    ->Args({200, 50})
    ->Args({500, 50})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
