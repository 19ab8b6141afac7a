#pragma once
// RateUsPopUp: the rate-us pop-up, made by the view factory at every opened checkpoint (its canvas
// group authored hidden). Open shows it only if the player has never agreed to rate ("HasRated"
// not 1) and any postponement has run out (no "DayToShowRateUs", or DaysInGame has reached it);
// it then scales the body in and disables input. A pop-up whose Open returns early is destroyed
// at once: nothing uses it again.
//
// The pop-up answers once: the first tap on yes or no is the answer; later taps (during the
// scale-out) do nothing. Yes stores "HasRated" 1, reports rate_us 5 and opens the store page; no
// reports rate_us 1 and stores DaysInGame + _waitDays under "DayToShowRateUs". Either then hides
// it: input is enabled at once, and the object is destroyed when the scale-out completes.
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/core/IInputService.h"
#include "game/ui/IPopUps.h"
#include "game/ui/UIContent.h"

namespace game {

class RateUsPopUp : public engine::Component, public IRateUsPopUp {
public:
    static inline const std::string HasRated = "HasRated";
    static inline const std::string DayToShowRateUs = "DayToShowRateUs";
    static void Reflect(engine::TypeBuilder<RateUsPopUp>& t);
    void Construct(IAnalyticsService* analyticsService, IInputService* inputService);

    void Open() override;
    void Hide() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ValidateLoaded();
    void OnYesButtonClicked();
    void OnNoButtonClicked();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<UIContent> _content;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::Button> _yesButton;
    int _waitDays = 1;
    IAnalyticsService* _analyticsService = nullptr;
    IInputService* _inputService = nullptr;
    bool _answered = false;
};

} // namespace game
