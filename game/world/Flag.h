#pragma once
// Flag: the flag of a flagpole, moved between its top point (where it stands when it wakes) and
// its bottom point. A move goes straight toward the target's world position by at most the move
// speed times the frame's game time, landing exactly on the target when that close. The two
// distances are SQUARED world distances (no root is taken), and MaxDistance, fixed when the flag
// wakes, is twice the squared distance from top to bottom: the capture bar's scale. The renderer
// and both points are required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class Flag : public engine::Component {
public:
    // Content fields: "_meshRenderer", "_defaultPoint" (the top), "_downPoint" (the bottom),
    // "_moveSpeed" (units per second, at least 0, default 10).
    static void Reflect(engine::TypeBuilder<Flag>& t);

    void Move(engine::Transform& target);
    void MoveDown();
    void MoveUp();
    // Puts `material` on the flag's renderer.
    void ChangeFlag(engine::Material* material);

    float DistanceToDownPoint() const;
    float DistanceToDefaultPoint() const;
    float MaxDistance() const { return _maxDistance; }

protected:
    void OnWake() override;

private:
    void CheckLoaded();
    float SquaredDistanceTo(const engine::SceneObject& point) const;

    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::SceneObject> _defaultPoint;
    engine::Ref<engine::SceneObject> _downPoint;
    float _moveSpeed = 10.0f;
    float _maxDistance = 0.0f;
};

} // namespace game
