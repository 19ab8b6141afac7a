#pragma once
// TargetIndicator: a unit's target marker, handed out by the unit as an ITarget; Show and Hide go
// to its circle. The circle is required (the load fails naming the field without it).
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/units/ITargetIndicator.h"

namespace game {

class TargetCircle;

class TargetIndicator : public engine::Component, public ITargetIndicator {
public:
    // Content field: "_targetCircle".
    static void Reflect(engine::TypeBuilder<TargetIndicator>& t);

    // Both do nothing once the circle is gone with a unit being destroyed.
    void Show() override;
    void Hide() override;
    TargetCircle* Circle() const { return _targetCircle.Get(); }

private:
    void CheckLoaded();

    engine::Ref<TargetCircle> _targetCircle;
};

} // namespace game
