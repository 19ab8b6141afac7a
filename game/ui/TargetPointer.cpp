/*
 * Announces the marker through a static event of OffScreenIndicator, true on enabling and false on
 * disabling, so the two need no reference to each other beforehand.
 */
#include "game/ui/TargetPointer.h"

#include "game/ui/Indicator.h"
#include "game/ui/OffScreenIndicator.h"

namespace game {

void TargetPointer::Reflect(engine::TypeBuilder<TargetPointer>& t) {
    t.Field("_targetColor", &TargetPointer::_targetColor)
        .Field("_needBoxIndicator", &TargetPointer::_needBoxIndicator)
        .Field("_needArrowIndicator", &TargetPointer::_needArrowIndicator)
        .Field("_needDistanceText", &TargetPointer::_needDistanceText);
}

// The result is not clamped: at 40 units it is 25, but at 10 units it is -5.
float TargetPointer::GetDistanceFromCommander(const engine::Vector3& commanderPosition) const {
    return glm::distance(commanderPosition, GetTransform().Position()) - DistanceOffset;
}

void TargetPointer::OnEnable() {
    OffScreenIndicator::TargetStateChanged.Raise(this, true);
}

void TargetPointer::OnDisable() {
    OffScreenIndicator::TargetStateChanged.Raise(this, false);
}

} // namespace game
