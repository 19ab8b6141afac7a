/*
 * Decides from stored preferences whether to ask for a rating, then records the one answer. Open
 * either destroys the object or shows it and disables input; both button handlers end in Hide,
 * which gives input back. Construct must run before Open, which uses both services.
 */
#include "game/ui/RateUsPopUp.h"

#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/core/Constants.h"
#include "game/world/LoadChecks.h"

namespace game {

void RateUsPopUp::Reflect(engine::TypeBuilder<RateUsPopUp>& t) {
    t.Field("_canvasGroup", &RateUsPopUp::_canvasGroup)
        .Field("_content", &RateUsPopUp::_content)
        .Field("_noButton", &RateUsPopUp::_noButton)
        .Field("_yesButton", &RateUsPopUp::_yesButton)
        .Field("_waitDays", &RateUsPopUp::_waitDays)
        .OnLoaded(&RateUsPopUp::ValidateLoaded);
}

void RateUsPopUp::ValidateLoaded() {
    auto required = [this](bool set, const char* field) {
        if (!set) FailLoadCheck(*this, field, "the rate-us pop-up's part is not set");
    };
    required(bool(_canvasGroup), "_canvasGroup");
    required(bool(_content), "_content");
    required(bool(_noButton), "_noButton");
    required(bool(_yesButton), "_yesButton");
}

void RateUsPopUp::Construct(IAnalyticsService* analyticsService, IInputService* inputService) {
    _analyticsService = analyticsService;
    _inputService = inputService;
}

void RateUsPopUp::OnEnable() {
    _noButton->OnClick.AddListener(this, &RateUsPopUp::OnNoButtonClicked);
    _yesButton->OnClick.AddListener(this, &RateUsPopUp::OnYesButtonClicked);
}

void RateUsPopUp::OnDisable() {
    // The buttons may already be gone when the pop-up is disabled during teardown, so each is
    // tested first.
    if (auto* no = _noButton.Get()) no->OnClick.RemoveListener(this, &RateUsPopUp::OnNoButtonClicked);
    if (auto* yes = _yesButton.Get()) yes->OnClick.RemoveListener(this, &RateUsPopUp::OnYesButtonClicked);
}

void RateUsPopUp::Open() {
    const bool rated = engine::Prefs::GetInt(HasRated, 0) == 1;
    // The key is tested first, so a player who never said no is not held back by a default day.
    const bool postponed = engine::Prefs::HasKey(DayToShowRateUs) &&
                           _analyticsService->DaysInGame() < engine::Prefs::GetInt(DayToShowRateUs);
    if (rated || postponed) {
        // Hide is not used here, because it would enable input that this pop-up has not disabled.
        engine::Destroy(GetSceneObject());
        return;
    }
    CanvasGroupExtensions::Show(*_canvasGroup);
    _content->Show();
    // Paired with the Enable in Hide; a shown pop-up that went away without Hide would leave input
    // off.
    _inputService->Disable();
}

void RateUsPopUp::Hide() {
    _content->Hide([this] { engine::Destroy(GetSceneObject()); });
    _inputService->Enable();
}

void RateUsPopUp::OnYesButtonClicked() {
    // The buttons keep their listeners during the scale-out, so without this test a second tap
    // would report another answer.
    if (_answered) return;
    _answered = true;
    // Stored before the store page opens, since the game may go to the background there.
    engine::Prefs::SetInt(HasRated, 1);
    _analyticsService->SendRateUs(true);
    engine::platform::Device::OpenUrl(Constants::Links::StorePage);
    Hide();
}

void RateUsPopUp::OnNoButtonClicked() {
    if (_answered) return;
    _answered = true;
    const int daysInGame = _analyticsService->DaysInGame();
    _analyticsService->SendRateUs(false);
    // A no on day 3 with _waitDays 1 stores 4: Open still declines on day 3 and asks again from
    // day 4. HasRated is left alone, so the question can return.
    engine::Prefs::SetInt(DayToShowRateUs, daysInGame + _waitDays);
    Hide();
}

} // namespace game
