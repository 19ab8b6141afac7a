/*
 * Reads the token stack, the current environment and the ad service anew on each call and keeps no
 * copy of the answers, so the pop-up acts on present values.
 */
#include "game/ui/offers/AirStrikePopUpModel.h"

#include "game/ads_analytics/IAdvertisingService.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/Token.h"
#include "game/units/IRedArmy.h"
#include "game/world/GameEnvironment.h"
#include "game/world/IEnvironmentSpawner.h"

namespace game {

int AirStrikePopUpModel::TokensCount() const {
    return _tokensStack->Count();
}

bool AirStrikePopUpModel::CanLaunchRocket() const {
    GameEnvironment* environment = _environmentSpawner->CurrentEnvironment();
    // Having no current environment counts as having no squad.
    return environment && environment->RedArmy().HasAliveSquad();
}

bool AirStrikePopUpModel::IsRewardReady() const {
    return _advertisingService->Rewarded().CanShow();
}

bool AirStrikePopUpModel::TryBuy(int price) {
    // Equality pays: a price of 5 passes with 5 tokens.
    if (!CanLaunchRocket() || TokensCount() < price) return false;
    for (Token* token : _tokensStack->Spend(price))
        token->BackToPool();
    return true;
}

} // namespace game
