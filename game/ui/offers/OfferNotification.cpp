/*
 * Passes two signals on to an outside owner: the button's click becomes Clicked and the timer's
 * end becomes TimeOut. The listeners exist only between OnEnable and OnDisable, so neither signal
 * gets through while the component is disabled. The countdown and the pulse are started separately
 * and do not depend on each other.
 */
#include "game/ui/offers/OfferNotification.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ui/RadianTimer.h"
#include "game/world/LoadChecks.h"

namespace game {

namespace {
constexpr float PulseScale = 1.2f;
constexpr float PulseHalfPeriod = 0.3f;
} // namespace

void OfferNotification::Reflect(engine::TypeBuilder<OfferNotification>& t) {
    t.Field("_button", &OfferNotification::_button)
        .Field("_timer", &OfferNotification::_timer)
        .OnLoaded(&OfferNotification::CheckLoaded);
}

void OfferNotification::CheckLoaded() {
    RequireSet(*this, bool(_button), "_button");
    RequireSet(*this, bool(_timer), "_timer");
}

void OfferNotification::OnEnable() {
    _button->OnClick.AddListener(this, &OfferNotification::OnButtonClicked);
    _timer->Completed.Add(this, &OfferNotification::OnTimerCompleted);
}

void OfferNotification::OnDisable() {
    // The button and the timer may be gone with the notification's own subtree.
    if (engine::Button* button = _button.Get())
        button->OnClick.RemoveListener(this, &OfferNotification::OnButtonClicked);
    // Looked up separately from the button, since either one may be gone while the other is still
    // alive.
    if (RadianTimer* timer = _timer.Get())
        timer->Completed.Remove(this, &OfferNotification::OnTimerCompleted);
}

void OfferNotification::StartTimer(float seconds) {
    _timer->Begin(seconds);
}

void OfferNotification::StartScalingButton() {
    StopScaling();
    // The loop count of -1 means endless, and Yoyo plays every second pass backwards, so one full
    // pulse takes 0.6 s.
    engine::tween::Scale(_button->GetTransform(), PulseScale, PulseHalfPeriod)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void OfferNotification::StopScaling() {
    // Completing comes before the reset because a completed scale tween leaves its end value
    // behind; in the opposite order that value would replace the 1.
    engine::tween::CompleteAll(GetTransform());
    GetTransform().SetLocalScale(engine::Vector3(1.0f));
}

void OfferNotification::OnButtonClicked() {
    Clicked.Raise();
}

void OfferNotification::OnTimerCompleted() {
    TimeOut.Raise();
}

} // namespace game
