#pragma once
// UIContent: the scaling body of a pop-up. Show sets the local scale to 0 at once and tweens it to
// 1.3 (the shown panel ends there); Hide sets it to 1 at once and tweens it to 0. Each runs its
// completion (may be empty) when its tween completes. A Show or a Hide ends the other's tween that
// is still running, without that one's completion, so a pop-up hidden while it scales in is never
// destroyed by a late show, nor one shown again by a late hide.
#include <functional>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

class UIContent : public engine::Component {
public:
    static constexpr float ShownScale = 1.3f;
    static void Reflect(engine::TypeBuilder<UIContent>& t);

    void Show(std::function<void()> completed = {});
    void Hide(std::function<void()> completed = {});

private:
    void ScaleTo(float from, float to, float duration, engine::Ease ease, std::function<void()> completed);

    float _showDuration = 0.3f;
    float _hideDuration = 0.2f;
    engine::Ease _showEase = engine::Ease::OutBack;
    engine::Ease _hideEase = engine::Ease::Linear;
    engine::Tween _scaleTween;
};

} // namespace game
