#pragma once
// TargetPointer: the marker of an object that the screen points at with an edge arrow while the
// object is off screen. Enabled and disabled it tells OffScreenIndicator (TargetStateChanged), which
// tracks it from its enabling to its disabling; it holds the arrow the indicator gave it
// (Indicator) until then. Its switches: whether the arrow goes off while the object is on screen
// (NeedBoxIndicator), whether it shows an arrow off screen (NeedArrowIndicator) and whether the
// arrow carries the distance (NeedDistanceText).
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class Indicator;

class TargetPointer : public engine::Component {
public:
    // Units of distance the labels start counting from: 100 units away reads "85 m".
    static constexpr float DistanceOffset = 15;

    // Content fields: "_targetColor", "_needBoxIndicator", "_needArrowIndicator",
    // "_needDistanceText".
    static void Reflect(engine::TypeBuilder<TargetPointer>& t);

    engine::Color TargetColor() const { return _targetColor; }
    bool NeedBoxIndicator() const { return _needBoxIndicator; }
    bool NeedArrowIndicator() const { return _needArrowIndicator; }
    bool NeedDistanceText() const { return _needDistanceText; }
    // The distance in space from `commanderPosition`, less the offset.
    float GetDistanceFromCommander(const engine::Vector3& commanderPosition) const;

    // The arrow this marker holds, or null; written by OffScreenIndicator.
    engine::Ref<game::Indicator> Indicator;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color _targetColor{1, 0, 0, 1};
    bool _needBoxIndicator = true;
    bool _needArrowIndicator = true;
    bool _needDistanceText = true;
};

} // namespace game
