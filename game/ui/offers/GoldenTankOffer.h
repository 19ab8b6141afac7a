#pragma once
// GoldenTankOffer: answers the player's tank's destructions with the golden tank. Each Destroyed
// (while destructions are answered) counts and asks the shared reward pop-up, free exactly when
// "GoldenTankFirst" is absent or 0. Accepting writes 1 there, zeroes the count, stops answering
// destructions and starts the golden period: the outfit goes on, the tank is put back where it
// last blew up with the camera on it for 1.5 s, and an indicator counts the period down; its
// time-out (or the level's end, through the tank) takes the outfit off and answers destructions
// again. Declining applies the offer-button rule: at the threshold count a timed offer button
// appears (one at a time), above it the button also pulses, below it nothing; the button's click
// asks again, its time-out withdraws it and keeps the count. The boss hook applies the same rule.
//
// Rules beyond the plain steps:
// - One period at a time: an acceptance or a developer start during a period changes only the
//   count, the flag and whether destructions are answered (a developer start changes nothing).
// - A developer start leaves destructions answered, so a destruction during it still asks.
// - The tank shot is a routine of the offer's own object: a tank destroyed again within the shot
//   does not strand the camera on it, the camera goes back to the commander on time.
// - The buttons are held as Refs: once a won level has withdrawn them, the period's end touches
//   no indicator and the next decline makes a new button.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/economy/GoldenTankEquipper.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/ui/offers/RewardPopUpRequest.h"

namespace game {

class BlueArmyTank;
class Commander;
class MainCamera;
class OfferNotification;
class OffersNotificationManager;

class GoldenTankOffer : public engine::Behaviour {
public:
    static constexpr const char* GoldenTankFirst = "GoldenTankFirst";
    static constexpr float TankShotDuration = 1.5f;

    // Content fields (every reference required): "_equipper", "_popUpContent",
    // "_tankOfferNotification" (the offer button's template), "_progressNotification" (the period
    // indicator's template), "_offerNotificationManager", "_tank", "_commander", "_camera"; tunables
    // "_tankDestroyCountToShow" (destructions at which a decline leaves the button, default 1),
    // "_showButtonTime" (s, 60) and "_actionTime" (s of the period, 30).
    static void Reflect(engine::TypeBuilder<GoldenTankOffer>& t);
    void Construct(IAdvertisingService* advertising);

    bool GoldenTankOfferActive() const { return _isActive; }
    // Ends the period: the indicator withdrawn, destructions answered again, the outfit off.
    // Nothing when no period runs.
    void OnOfferCompleted();
    // The offer-button rule with the current count.
    void CreateOfferBeginningOfTheBoss();
    // Starts a period with no advertisement; nothing while one runs.
    void CreateGoldenTank();
    // The golden values now; the tank calls it at every drive step of a period.
    void SetGoldenTankAttributes();

    // Reads for the screen's tests and the developer tools.
    int TankDestroyedCount() const { return _tankDestroyedCount; }
    bool CanShowOffer() const { return _canShowOffer; }
    OfferNotification* OfferButton() const { return _createdTankOfferNotification.Get(); }
    OfferNotification* ProgressIndicator() const { return _createdProgressOfferNotification.Get(); }
    const GoldenTankEquipper& Equipper() const { return _equipper; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnTankDestroyed();
    void OnRewardPopUpDeclined();
    void OnRewardWatched();
    void ApplyOfferButtonRule();
    void CreateOfferNotification();
    // Adds (or removes) the offer's handlers on the button or the indicator it has on screen.
    void SubscribeOfferButton(bool subscribe);
    void DestroyOfferButton();
    void OnOfferButtonClicked();
    void StartPeriod();
    engine::Routine TankShot();
    void CreateProgressNotification();
    void SubscribeProgress(bool subscribe);

    GoldenTankEquipper _equipper;
    engine::Ref<RewardPopUpContent> _popUpContent;
    int _tankDestroyCountToShow = 1;
    float _showButtonTime = 60;
    float _actionTime = 30;
    engine::Ref<OfferNotification> _tankOfferNotification;
    engine::Ref<OfferNotification> _progressNotification;
    engine::Ref<OffersNotificationManager> _offerNotificationManager;
    engine::Ref<BlueArmyTank> _tank;
    engine::Ref<Commander> _commander;
    engine::Ref<MainCamera> _camera;

    RewardPopUpRequest _offer{GoldenTankFirst};
    bool _canShowOffer = true;
    int _tankDestroyedCount = 0;
    engine::Ref<OfferNotification> _createdTankOfferNotification;
    engine::Ref<OfferNotification> _createdProgressOfferNotification;
    bool _isActive = false;
};

} // namespace game
