/*
 * Turns the trigger's stay reports into shots, passing Fire the position of the collider that met
 * every test.
 */
#include "game/units/TriggerZoneWeapon.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace game {

void TriggerZoneWeapon::OnTriggerStay(engine::Collider& other) {
    if (!IsActiveAndEnabled() || !CanFire() || !other.GetSceneObject().CompareTag(EnemyTag())) return;
    Fire(other.GetTransform().Position());
}

} // namespace game
