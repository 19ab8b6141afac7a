#pragma once
// RewardedAd: the game's one rewarded unit over the ad network.
//
// CanShow: false when not in use; otherwise whether the network has an ad ready, asking for a
// load when it has not (callers' polls are what reload a unit that failed outside a show).
// A show runs: available "success", started "start", then the network's events: displayed (time
// scale exactly 0), reward received (result "watched", Watched(placement)), clicked (result
// "clicked"; the later of reward and click decides), hidden (watch report with the result, time
// scale exactly 1, Hidden, a new load). Watched always comes before Hidden of the same show.
//
// A show that does not start still ends with Hidden and never with Watched, on a later frame than
// the Show call, so every caller removes its handlers: a display failure reports watch "fail",
// sets the time scale to 1, raises Hidden and reloads at once; a show call that throws reports
// "GRAND_FAIL_ADS_SHOW_EXCEPTION", sets the time scale to 1 and raises Hidden on the next frame.
// A show refused as "not_available" raises nothing (callers test CanShow first).
//
// The seven network handlers are attached from a show until its hiding (longer after a display
// failure: the next show reuses them); at most one set is attached. Load results outside that
// window reach neither the back-off nor its count. A load failure while attached sets the time
// scale to 1 and reloads with the back-off of AdLoadBackOff.
//
// Lifetime: made and disposed by the advertising service; Dispose removes the handlers. Pending
// reloads and the deferred Hidden end with the unit.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/loop/Task.h"
#include "engine/platform/AdTypes.h"
#include "game/ads_analytics/AdLoadBackOff.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/ads_analytics/IRewardedAd.h"

namespace game {

class RewardedAd : public IRewardedAd {
public:
    RewardedAd(bool isUse, std::string key, IAnalyticsService* analyticsService);
    ~RewardedAd() override;
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    bool CanShow() override;
    engine::Event<const std::string&>& Watched() override { return _watched; }
    engine::Event<>& Hidden() override { return _hidden; }
    void Show(const std::string& typeAd, const std::string& placement) override;
    // Whether the network has an ad ready; asks for a load when it has not.
    bool IsLoaded();
    // Asks the network for an ad when in use.
    void Load();
    void Dispose();

    bool HandlersAttached() const { return _attached; }
    int RetryAttempt() const { return _rewardedRetry.RetryAttempt(); }

private:
    void Attach();
    void Detach();
    // Adds (or removes) the set of seven network handlers.
    void SetAttached(bool connect);
    engine::Task<> RaiseHiddenNextFrame();
    void OnDisplayed(const std::string& unitId);
    void OnLoaded(const std::string& unitId);
    void OnLoadFailed(const std::string& unitId, const engine::platform::AdError& error);
    void OnDisplayFailed(const std::string& unitId, const engine::platform::AdError& error);
    void OnHidden(const std::string& unitId);
    void OnRewardReceived(const std::string& unitId, const engine::platform::AdReward& reward);
    void OnClicked(const std::string& unitId);

    std::string _key;
    IAnalyticsService* _analyticsService;
    bool _isUse;
    AdLoadBackOff _rewardedRetry;
    std::string _placement;
    std::string _typeAd;
    std::string _watchResult;
    engine::Event<const std::string&> _watched;
    engine::Event<> _hidden;
    bool _attached = false;
    // Owns the deferred Hidden of a failed show call: it ends with the unit.
    std::shared_ptr<char> _lifetime = std::make_shared<char>();
};

} // namespace game
