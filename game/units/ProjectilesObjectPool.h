#pragma once
// ProjectilesObjectPool: the scene's pool of Projectile copies keyed by ProjectileType (see
// TypedObjectPool for the rules). Every user reaches it through the static Container; a copy is
// handed back by deactivating it (Projectile::Destroy).
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "game/units/Projectile.h"
#include "game/units/ProjectileObjectInPool.h"
#include "game/units/TypedObjectPool.h"

namespace game {

class ProjectilesObjectPool : public TypedObjectPool<ProjectilesObjectPool, ProjectileObjectInPool,
                                                     Projectile, ProjectilePool, ProjectileType> {
public:
    static void Reflect(engine::TypeBuilder<ProjectilesObjectPool>& t) {
        t.Field("_object", &ProjectilesObjectPool::_object);
    }

    Projectile& GetProjectile(ProjectileType type) { return Take(type); }

    // The configured entries, in order.
    const std::vector<engine::Ref<ProjectileObjectInPool>>& Entries() const { return _object; }
    static std::vector<engine::Ref<Projectile>>& CopiesOf(ProjectilePool& record) {
        return record.Projectiles;
    }

private:
    std::vector<engine::Ref<ProjectileObjectInPool>> _object;
};

} // namespace game
