#pragma once
// OfferNotification: the small timed button with which an offer announces itself during play (the
// helicopter's fuel, the air strike, the golden tank). It reports a click and the end of its
// radial countdown to the offer that made it, and does nothing else: neither event hides or
// destroys it, the countdown fades itself out and the button stays on screen until its owner
// withdraws it through OffersNotificationManager.
//
// Ownership: the offer that instantiated the button holds a Ref to it and is the only subscriber
// of its events; the manager destroys it. The click and countdown handlers are on the button and
// the timer while the notification is enabled.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace game {

class RadianTimer;

class OfferNotification : public engine::Component {
public:
    // Content fields: "_button" and "_timer", both required.
    static void Reflect(engine::TypeBuilder<OfferNotification>& t);

    // Starts the countdown of `seconds` of game time; a countdown already running starts again
    // from zero.
    void StartTimer(float seconds);
    // Makes the button pulse without end (to 1.2 and back, 0.3 s each way), after StopScaling.
    void StartScalingButton();
    // Completes every tween of this notification's own transform (their callbacks run) and sets
    // its local scale back to 1.
    void StopScaling();

    engine::Event<> Clicked;
    engine::Event<> TimeOut;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnButtonClicked();
    void OnTimerCompleted();

    engine::Ref<engine::Button> _button;
    engine::Ref<RadianTimer> _timer;
};

} // namespace game
