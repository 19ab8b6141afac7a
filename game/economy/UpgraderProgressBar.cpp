/*
 * Advances a segmented progress bar by one step per call, animating two fills: one for the
 * segments done and one a segment ahead as a preview of the next.
 */
#include "game/economy/UpgraderProgressBar.h"

#include "engine/ui/UiTweens.h"
#include "game/world/LoadChecks.h"

namespace game {

void UpgraderProgressBar::Reflect(engine::TypeBuilder<UpgraderProgressBar>& t) {
    t.Field("_currentSegmentBar", &UpgraderProgressBar::_currentSegmentBar)
        .Field("_nextSegmentBar", &UpgraderProgressBar::_nextSegmentBar)
        .Field("_segmentsCount", &UpgraderProgressBar::_segmentsCount, engine::AtLeast(1))
        .Field("_currentSegmentFillDuration", &UpgraderProgressBar::_currentSegmentFillDuration,
               engine::AtLeast(0))
        .Field("_nextSegmentFillDuration", &UpgraderProgressBar::_nextSegmentFillDuration, engine::AtLeast(0))
        .OnLoaded(&UpgraderProgressBar::CheckLoaded);
}

void UpgraderProgressBar::CheckLoaded() {
    RequireSet(*this, bool(_currentSegmentBar), "_currentSegmentBar");
    RequireSet(*this, bool(_nextSegmentBar), "_nextSegmentBar");
}

void UpgraderProgressBar::Upgrade() {
    // Wraps to 0 instead of reaching the full count. With 5 segments, a step from 3 to 4 fills the
    // bars to 0.8 and 1.0, and the next step returns them to 0 and 0.2. The current bar therefore
    // never targets a full fill, and the next bar never goes above 1.
    _countUpgradedSegments = _countUpgradedSegments + 1 < _segmentsCount ? _countUpgradedSegments + 1 : 0;
    // Converted to float so the fractions below aren't cut to whole numbers; the minimum of 1 on
    // the field rules out division by zero.
    const float segments = float(_segmentsCount);
    engine::tween::FillAmount(*_currentSegmentBar, float(_countUpgradedSegments) / segments,
                              _currentSegmentFillDuration);
    engine::tween::FillAmount(*_nextSegmentBar, float(_countUpgradedSegments + 1) / segments,
                              _nextSegmentFillDuration);
}

} // namespace game
