#pragma once
// Stand-ins for the services until they are built: advertising (ready after one frame, no ad
// ever ready), analytics (keeps the level number only), resources and the token stack (empty)
// and the two upgraders (nothing to replay).
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/scene/Component.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/economy/ITokensStack.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/IUpgraders.h"

namespace game {

class AdvertisingConfig : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<AdvertisingConfig>&) {}
};

class NotReadyAd : public IInterstitialAd, public IRewardedAd {
public:
    bool IsCanShow() const override {
        ++InterstitialQueries;
        return false;
    }
    // Across scenes, so a test can read it after the scene that asked is gone.
    static inline int InterstitialQueries = 0;
    bool CanShow() const override { return false; }
    void Show(const std::string&, const std::string&) override {}
};

class AdvertisingService : public IAdvertisingService, public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<IAdvertisingService, ILoadingOperation, engine::di::IDisposable>;
    engine::Task<> LoadAsync() override;
    IInterstitialAd& Interstitial() override { return _ad; }
    IRewardedAd& Rewarded() override { return _ad; }
    void Dispose() override {}

private:
    NotReadyAd _ad;
};

class AnalyticsService : public IAnalyticsService {
public:
    using Contracts = engine::di::Contracts<IAnalyticsService>;
    static inline const std::string LevelKey = "LevelKey";
    int Level() const override;
    void SendGameStart() override {}
    void SendLevelStart() override {}
    void SendLevelFinish(bool win) override;
};

class IGameResourcesService {
public:
    virtual ~IGameResourcesService() = default;
    virtual int Count() const = 0;
};
class GameResourcesService : public IGameResourcesService {
public:
    using Contracts = engine::di::Contracts<IGameResourcesService>;
    int Count() const override { return 0; }
};

class TankUpgrader : public engine::Component, public ITankUpgrader {
public:
    static void Reflect(engine::TypeBuilder<TankUpgrader>&) {}
    void Construct(ZorvikGames::Save::ISaveLoadService* saveLoadService);
    void Initialize() override { ++InitializeCount; }
    // Writes the tank-upgrade record.
    void Save();
    int InitializeCount = 0;

private:
    ZorvikGames::Save::TankUpgradeStorage* _storage = nullptr;
};

class CommanderUpgrader : public engine::Component, public ICommanderUpgrader {
public:
    static void Reflect(engine::TypeBuilder<CommanderUpgrader>&) {}
    void Initialize() override { ++InitializeCount; }
    int InitializeCount = 0;
};

} // namespace game
