/*
 * Adds the screen, indicator, widget and offer types to the type registry in one call. Scene parts
 * go in as components and shared data as assets, in line with the base class of each. Types such
 * as RewardButtonView and RewardPopUpContent supply a static Reflect, which names their loadable
 * fields and the check to run once they are loaded. Presenters and models have no line here, since
 * they declare their dependencies through Contracts and Inject instead.
 */
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/ui/ArrowObjectPool.h"
#include "game/ui/BoxObjectPool.h"
#include "game/ui/BuyButtonView.h"
#include "game/ui/BuyOrRewardButtonView.h"
#include "game/ui/GDPRPopUp.h"
#include "game/ui/Indicator.h"
#include "game/ui/LevelProgressView.h"
#include "game/ui/LoadingScreenView.h"
#include "game/ui/OffScreenIndicator.h"
#include "game/ui/Pointer.h"
#include "game/ui/RadianTimer.h"
#include "game/ui/RateUsPopUp.h"
#include "game/ui/RewardButtonView.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/ui/RewardPopUpView.h"
#include "game/ui/SettingsScreenView.h"
#include "game/ui/SettingsToggleButton.h"
#include "game/ui/SquadIcon.h"
#include "game/ui/TargetPointer.h"
#include "game/ui/UIContent.h"
#include "game/units/BlueArmyHelicopter.h"
#include "game/ui/offers/AirDrop.h"
#include "game/ui/offers/AirDropConfig.h"
#include "game/ui/offers/AirDropSpawner.h"
#include "game/ui/offers/GoldenTankOffer.h"
#include "game/ui/offers/HelicopterPhone.h"
#include "game/ui/offers/HelicopterPhoneSkin.h"
#include "game/ui/offers/OfferNotification.h"
#include "game/ui/offers/OffersNotificationManager.h"
#include "game/ui/offers/ReviveOffer.h"
#include "game/ui/offers/TokensGift.h"

namespace game {

void RegisterScreenTypes(engine::TypeRegistry& r) {
    // Screens.
    r.RegisterComponent<LoadingScreenView>();
    r.RegisterComponent<RewardPopUpView>();
    r.RegisterComponent<SettingsScreenView>();
    r.RegisterComponent<SettingsToggleButton>();
    r.RegisterComponent<LevelProgressView>();
    r.RegisterComponent<SquadIcon>();
    // FinishIcon has no include under its own name above; its declaration arrives through another
    // of the headers.
    r.RegisterComponent<FinishIcon>();
    // Registered as an asset because it derives from engine::Asset, while RewardPopUpView, which
    // displays it, is a component.
    r.RegisterAsset<RewardPopUpContent>();
    // Off-screen target indicator.
    r.RegisterComponent<TargetPointer>();
    r.RegisterComponent<Indicator>();
    r.RegisterComponent<ArrowObjectPool>();
    r.RegisterComponent<BoxObjectPool>();
    r.RegisterComponent<OffScreenIndicator>();
    // Shared widgets.
    r.RegisterComponent<RadianTimer>();
    r.RegisterComponent<BuyButtonView>();
    r.RegisterComponent<BuyOrRewardButtonView>();
    // Its Reflect names ButtonView as the base type, and ButtonView itself gets no line in this
    // function.
    r.RegisterComponent<RewardButtonView>();
    r.RegisterComponent<Pointer>();
    r.RegisterComponent<UIContent>();
    // Offer buttons.
    r.RegisterComponent<OfferNotification>();
    r.RegisterComponent<OffersNotificationManager>();
    // The support helicopter's phone and the helicopter it calls.
    r.RegisterComponent<HelicopterPhone>();
    r.RegisterComponent<HelicopterPhoneSkin>();
    r.RegisterComponent<BlueArmyHelicopter>();
    // The pop-ups the view factory makes.
    r.RegisterComponent<GDPRPopUp>();
    r.RegisterComponent<RateUsPopUp>();
    // The offers of the shared reward pop-up.
    r.RegisterComponent<AirDropSpawner>();
    r.RegisterComponent<AirDrop>();
    r.RegisterAsset<AirDropConfig>();
    r.RegisterComponent<ReviveOffer>();
    r.RegisterComponent<TokensGift>();
    r.RegisterComponent<GoldenTankOffer>();
}

} // namespace game
