#pragma once
// The per-type records of the projectile and effect pools: the scene object the type's copies
// live under and the copies made so far, prewarmed ones first. A copy is free while its own
// active flag is off; the records hold Refs, so a copy someone destroyed is skipped.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

class Projectile;
class Particle;

class Pool {
public:
    explicit Pool(engine::Transform& container) : _container(&container) {}
    virtual ~Pool() = default;
    engine::Transform& Container() const { return *_container; }

private:
    engine::Transform* _container;
};

class ProjectilePool : public Pool {
public:
    using Pool::Pool;
    std::vector<engine::Ref<Projectile>> Projectiles;
};

class ParticlePool : public Pool {
public:
    using Pool::Pool;
    std::vector<engine::Ref<Particle>> Particles;
};

namespace pool_detail {

// The most copies a pool entry may make at start: far above any authored count (tens), far below
// what takes gigabytes or minutes to build.
inline constexpr int MaxStartCount = 10000;

// Refuses the pool entry being checked at load with a ContentError naming its file and field.
[[noreturn]] void FailEntryCheck(const std::string& field, const std::string& reason);

// The first listed copy whose own active flag is off, activated; null when every copy is in use.
template <class T> T* ActivateFirstFree(const std::vector<engine::Ref<T>>& copies) {
    for (const engine::Ref<T>& ref : copies) {
        T* copy = ref.Get();
        if (!copy || copy->GetSceneObject().ActiveSelf()) continue;
        copy->GetSceneObject().SetActive(true);
        return copy;
    }
    return nullptr;
}

} // namespace pool_detail

} // namespace game
