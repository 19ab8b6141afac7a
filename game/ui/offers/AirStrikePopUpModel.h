#pragma once
// AirStrikePopUpModel: what the air-strike pop-up asks of the game: the carried tokens, whether
// the current segment still has a live squad to strike, whether a rewarded ad is ready, and the
// purchase with tokens.
#include "engine/di/Contracts.h"

namespace game {

class IAdvertisingService;
class IEnvironmentSpawner;
class ITokensStack;

class AirStrikePopUpModel {
public:
    using Contracts = engine::di::Contracts<>;
    using Inject = engine::di::Inject<ITokensStack*, IEnvironmentSpawner*, IAdvertisingService*>;
    AirStrikePopUpModel(ITokensStack* tokensStack, IEnvironmentSpawner* environmentSpawner,
                        IAdvertisingService* advertisingService)
        : _tokensStack(tokensStack), _environmentSpawner(environmentSpawner),
          _advertisingService(advertisingService) {}

    int TokensCount() const;
    // The current segment's red army has a live squad.
    bool CanLaunchRocket() const;
    // The rewarded unit can show an ad now.
    bool IsRewardReady() const;
    // Spends `price` tokens (each one back to the token pool) and returns true; returns false,
    // spending nothing, when no squad is alive or the carried tokens are fewer than `price`.
    bool TryBuy(int price);

private:
    ITokensStack* _tokensStack;
    IEnvironmentSpawner* _environmentSpawner;
    IAdvertisingService* _advertisingService;
};

} // namespace game
