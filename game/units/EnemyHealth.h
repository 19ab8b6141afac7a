#pragma once
// The one hit rule of every weapon and blast: a collider is hurt only when its own object carries
// the enemy tag and an IHealth beside it. An empty tag hurts nothing.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/units/IHealth.h"

namespace game {

inline IHealth* EnemyHealth(engine::Collider& collider, const std::string& enemyTag) {
    engine::SceneObject& object = collider.GetSceneObject();
    if (enemyTag.empty() || !object.CompareTag(enemyTag)) return nullptr;
    return object.GetComponent<IHealth>();
}

} // namespace game
