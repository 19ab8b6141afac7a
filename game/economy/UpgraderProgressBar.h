#pragma once
// UpgraderProgressBar: the segmented bar of an upgrade line's view. Each Upgrade counts one
// segment on, 1, 2, ... up to one below the segment count and then back to 0, and tweens the
// current segment's image to count / segments and the next one's to (count + 1) / segments.
// Both images are required; the segment count is at least 1.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace game {

class UpgraderProgressBar : public engine::Component {
public:
    // Content fields: "_currentSegmentBar", "_nextSegmentBar", "_segmentsCount" (at least 1),
    // "_currentSegmentFillDuration", "_nextSegmentFillDuration" (seconds, at least 0).
    static void Reflect(engine::TypeBuilder<UpgraderProgressBar>& t);

    void Upgrade();

private:
    void CheckLoaded();

    engine::Ref<engine::Image> _currentSegmentBar;
    engine::Ref<engine::Image> _nextSegmentBar;
    int _segmentsCount = 1;
    float _currentSegmentFillDuration = 0.0f;
    float _nextSegmentFillDuration = 0.0f;
    int _countUpgradedSegments = 0;
};

} // namespace game
