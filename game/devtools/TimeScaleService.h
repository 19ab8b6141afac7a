#pragma once
// TimeScaleService: two buttons that run the game twice as fast and back at normal speed. The
// time scale set here stays until something else sets it (every closing advertisement sets it
// back to 1). While the time scale is 0 a full-screen advertisement holds the clock, and the
// presses do nothing, so the clock stays held under the ad.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace game {

class TimeScaleService : public engine::Component {
public:
    static constexpr float FastTimeScale = 2.0f;
    static constexpr float NormalTimeScale = 1.0f;

    // Content fields: "_changeTimeScale", "_resetTimeScale" (both required).
    static void Reflect(engine::TypeBuilder<TimeScaleService>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnChangeClicked();
    void OnResetClicked();
    static void SetUnlessHeld(float scale);

    engine::Ref<engine::Button> _changeTimeScale;
    engine::Ref<engine::Button> _resetTimeScale;
};

} // namespace game
