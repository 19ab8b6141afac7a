/*
 * Collects the rigid bodies under an authored root and acts on them as one group. OnWake fills the
 * list that Activate and Punch walk, so before it both do nothing; a body destroyed since then is
 * skipped.
 */
#include "game/world/RagdollBody.h"

#include "engine/scene/SceneObject.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void RagdollBody::Reflect(engine::TypeBuilder<RagdollBody>& t) {
    t.Field("_ragdollRoot", &RagdollBody::_ragdollRoot)
        .Field("_drag", &RagdollBody::_drag, engine::AtLeast(0))
        .Field("_angularDrag", &RagdollBody::_angularDrag, engine::AtLeast(0))
        .Field("_fallDelay", &RagdollBody::_fallDelay, engine::AtLeast(0))
        .OnLoaded(&RagdollBody::ValidateLoaded);
}

void RagdollBody::ValidateLoaded() {
    RequireSet(*this, bool(_ragdollRoot), "_ragdollRoot");
}

void RagdollBody::OnWake() {
    engine::RigidBody& root = RequiredPart(_ragdollRoot, *this, "RagdollBody", "_ragdollRoot");
    // Cleared first, so that running this again would not list a body twice.
    _allRigidbodies.clear();
    for (engine::RigidBody* body : root.GetSceneObject().GetComponentsInChildren<engine::RigidBody>(true)) {
        body->SetDrag(_drag);
        body->SetAngularDrag(_angularDrag);
        _allRigidbodies.emplace_back(body);
    }
}

void RagdollBody::Activate(bool) {
    for (const engine::Ref<engine::RigidBody>& body : _allRigidbodies)
        if (engine::RigidBody* b = body.Get()) b->SetVelocity({0, 0, 0});
}

void RagdollBody::Punch(engine::Vector3 force, engine::Vector3 position) {
    // Linear velocity is zeroed first, so the punch does not add to earlier motion. As a velocity
    // change it ignores mass: a force of (0, 5, 0) gives light and heavy bodies the same upward 5.
    Activate(false);
    for (const engine::Ref<engine::RigidBody>& body : _allRigidbodies)
        if (engine::RigidBody* b = body.Get())
            b->AddForceAtPosition(force, position, engine::ForceMode::VelocityChange);
}

} // namespace game
