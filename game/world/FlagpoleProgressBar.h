#pragma once
// FlagpoleProgressBar: the world-space bar over a flagpole that fills while the flag is captured:
// the first half while the flag goes down, the second while it goes up. The fill follows the
// squared distances the capture passes (see Flagpole), so it is not proportional to the flag's
// travel; it is set only when the flag moves and never reset. Fade tweens the bar's group to an
// alpha over the fade duration, killing a fade still running where it stands; the bar starts
// invisible when it wakes. The image and the group are required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace game {

class FlagpoleProgressBar : public engine::Component {
public:
    // Content fields: "_bar" (filled image), "_canvasGroup", "_fadeDuration" (seconds, at least 0,
    // default 0.5).
    static void Reflect(engine::TypeBuilder<FlagpoleProgressBar>& t);

    void Fade(float alpha);
    // 0.5 - progress / maxProgress: 0 with the flag at the top, 0.5 at the bottom.
    void FillFirstHalf(float progress, float maxProgress);
    // 1 - progress / maxProgress: 0.5 with the flag at the bottom, 1 at the top.
    void FillSecondHalf(float progress, float maxProgress);

protected:
    void OnWake() override;

private:
    void CheckLoaded();

    engine::Ref<engine::Image> _bar;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _fadeDuration = 0.5f;
    engine::Tween _fadeTweener;
};

} // namespace game
