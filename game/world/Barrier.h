#pragma once
// Barrier: a gate of a military base that the level flow opens once: the base's entry barrier,
// which the level-change cut-scene opens for the tank, and (as ExitBarrier) the checkpoint's.
// Open switches the blocking collider off at once and turns the barrier's own transform to its
// open rotation over the open duration (the shortest way, on game time); IsOpened is true from
// the call on, while the turn still runs. A barrier never closes again: a new segment brings new
// barriers. The component sits on the turning part (the boom's pivot), so the turn leaves the
// posts where they stand. The collider is required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

class Barrier : public engine::Component {
public:
    // Content fields: "_openDuration" (seconds, at least 0, default 1), "_openRotation" (local
    // Euler degrees of the open barrier, default (0, 0, -90)), "_collider" (required).
    static void Reflect(engine::TypeBuilder<Barrier>& t);

    void Open();
    bool IsOpened() const { return _isOpened; }

private:
    void CheckLoaded();

    float _openDuration = 1.0f;
    engine::Vector3 _openRotation{0, 0, -90};
    engine::Ref<engine::Collider> _collider;
    bool _isOpened = false;
};

} // namespace game
