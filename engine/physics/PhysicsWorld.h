#pragma once
// PhysicsWorld: the Bullet simulation of one scene, a SceneSystem created the first time a
// collider or body of the scene is enabled (or by PhysicsWorld::Of). Bullet types stay inside
// the physics module.
//
// Each fixed step (FramePhase::Physics, after fixed hooks and container fixed ticks):
//   1. Sync     bodies and colliders whose transforms were written since the last step are
//               moved (teleported) to them; changed shape fields rebuild their shapes
//   2. Step     Bullet advances exactly Time::FixedDeltaTime, in one internal step
//   3. Write    poses of moved bodies are written back to their transforms
//   4. Report   touching pairs are diffed against the previous step and delivered: trigger
//               begin/stay/end (any pair with a trigger in it, static ones included) and
//               collision begin (solid pairs with a dynamic body on one side), in pair order
//               (lower collider sequence first, then the partner's). Both sides of a pair are
//               told, the lower sequence first; each side's object (and its body's object) hears
//               it on every component, enabled or not. A report whose collider left the world,
//               or whose receiver's object became inactive or destroyed earlier in the same
//               delivery, is skipped. Sphere triggers cast along their path (SphereCollider)
//               find their contacts by that cast, after the step; their reports come after all
//               the others, trigger by trigger in sequence order, each one's nearest along its
//               path first and what it left last.
// Queries (OverlapSphere, Raycast) see every collider as its transform stands now.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"

namespace engine {

class Collider;
class RigidBody;
struct PhysicsWorldImpl;

// Layers are SceneObject layers 0..31; a mask has bit n set for layer n.
inline constexpr uint32_t AllLayers = 0xFFFFFFFFu;
enum class TriggerQuery { Include, Ignore };

struct RaycastHit {
    Collider* HitCollider = nullptr;
    Vector3 Point{0, 0, 0};
    Vector3 Normal{0, 0, 0};
    float Distance = 0;
};

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // The scene's world, created on first use.
    static PhysicsWorld& Of(Scene& scene) { return scene.EnsureSystem<PhysicsWorld>(); }

    uint32_t Phases() const override { return uint32_t(FramePhase::Physics); }
    void RunPhase(FramePhase phase) override;
    void OnBeforeTeardown() override;

    // One fixed step as described above (the frame loop calls it through RunPhase).
    void Step();

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);

    // Whether colliders on these two layers touch (default: every pair does). Applies to pairs
    // that meet after the change, in this world.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Colliders whose shape overlaps the sphere, in sequence order, each once.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = AllLayers,
                                         TriggerQuery triggers = TriggerQuery::Include);
    // The nearest hit along the ray within maxDistance (direction need not be unit length; a zero
    // direction hits nothing).
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      uint32_t layerMask = AllLayers,
                                      TriggerQuery triggers = TriggerQuery::Include);
    // Every collider hit, nearest first (ties in sequence order), each once.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       uint32_t layerMask = AllLayers,
                                       TriggerQuery triggers = TriggerQuery::Include);

    // Brings moved transforms and changed shapes into the world now (queries do it themselves).
    void SyncTransforms();

    // Counts, for tests and benchmarks.
    size_t ColliderCount() const;
    size_t BodyCount() const;

    // --- For Collider and RigidBody only. ---
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    PhysicsWorldImpl& Impl() { return *_impl; }

private:
    std::unique_ptr<PhysicsWorldImpl> _impl;
};

} // namespace engine
