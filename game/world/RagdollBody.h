#pragma once
// RagdollBody: the rigid bodies of a ragdoll under one root, damped alike. When it wakes it
// collects every rigid body under the root (the root included, inactive ones too) and gives each
// the ragdoll's drag and angular drag. Activate stops every body (withFallDown changes nothing);
// Punch stops them, then gives each the force at the point as a change of velocity. Nothing in
// the game places one yet; a weapon held by a joint is left out, the engine having no joints.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

namespace game {

class RagdollBody : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RagdollBody>& t);

    void Activate(bool withFallDown);
    void Punch(engine::Vector3 force, engine::Vector3 position);

protected:
    void OnWake() override;

private:
    void ValidateLoaded();
    engine::Ref<engine::RigidBody> _ragdollRoot;
    float _drag = 2;
    float _angularDrag = 1;
    float _fallDelay = 0;
    std::vector<engine::Ref<engine::RigidBody>> _allRigidbodies;
};

} // namespace game
