#pragma once
// Physics: queries and settings of the active scene's PhysicsWorld (Scene::Active()), for game
// code that has no scene at hand. With no active scene the queries find nothing.
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                uint32_t layerMask = AllLayers,
                                                TriggerQuery triggers = TriggerQuery::Include);
    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = 1e6f, uint32_t layerMask = AllLayers,
                                             TriggerQuery triggers = TriggerQuery::Include);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = 1e6f, uint32_t layerMask = AllLayers,
                                              TriggerQuery triggers = TriggerQuery::Include);
    // Mask of the given layers.
    static uint32_t LayerMask(std::initializer_list<int> layers);
};

} // namespace engine
